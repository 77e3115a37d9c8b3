/*
 * Runs one frame: finds which mesh renderers are visible, then draws the enabled cameras in depth
 * order, the UI and the overlays. Draw calls Cull, which fires visibility callbacks even without a
 * GPU, then RenderCamera per camera, which sets up target and effects around DrawCamera, where the
 * sky, batches, queued meshes, projectors and particles are drawn. Callbacks may draw another
 * camera in the middle, so the target, current camera and nesting level are put back after each
 * one. Nothing reaches GL until SetGpuAvailable(true) has been called.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SkyRenderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/UiRenderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
bool g_gpu = false;
bool g_unseen = false;  // see SetUnseen
int g_width = 1280, g_height = 720;
bool g_installed = false;
bool g_invertCulling = false;
}  // namespace

// ---- mesh upload ------------------------------------------------------------------------------

void ReleaseMeshGpu(Mesh::GpuState& s) {
  if (!g_gpu) return;  // the context is gone; the driver freed everything with it
  if (s.ibo) glDeleteBuffers(1, &s.ibo);
  if (s.vbo) glDeleteBuffers(1, &s.vbo);
  if (s.vao) glDeleteVertexArrays(1, &s.vao);
}

namespace {

// Vertex layout: four tightly packed blocks in one buffer (positions, normals, colours, uvs).
void Upload(Mesh& mesh) {
  // With n = 100, 12-byte vectors, 16-byte colours and 8-byte uvs the blocks start at 0, 1200,
  // 2400 and 4000, and the buffer holds 4800 bytes. The vertex array records these offsets, so
  // they are set again at each upload, when n may have changed.
  Mesh::GpuState& s = mesh.gpu();
  if (!s.vao) {
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ibo);
  }
  const size_t n = mesh.positions.size();
  const size_t posBytes = n * sizeof(Vector3), nrmBytes = n * sizeof(Vector3), colBytes = n * sizeof(Color),
               uvBytes = n * sizeof(Vector2);
  const GLenum usage = mesh.dynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(s.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  // Storage for all four blocks is allocated first, with no data, and then filled piece by piece;
  // a block the mesh lacks keeps its place, so the later offsets hold.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(posBytes + nrmBytes + colBytes + uvBytes), nullptr, usage);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(posBytes), mesh.positions.data());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(0));
  // A normals array whose length differs from the positions counts as absent: attribute 1 then
  // takes one constant value for the whole mesh. The same goes for colours (white) and uvs (0, 0).
  if (mesh.normals.size() == n) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(posBytes), static_cast<GLsizeiptr>(nrmBytes), mesh.normals.data());
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(posBytes));
  } else {
    glDisableVertexAttribArray(1);
    glVertexAttrib3f(1, 0, 0, -1);
  }
  if (mesh.colors.size() == n) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(posBytes + nrmBytes), static_cast<GLsizeiptr>(colBytes),
                    mesh.colors.data());
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(posBytes + nrmBytes));
  } else {
    glDisableVertexAttribArray(2);
    glVertexAttrib4f(2, 1, 1, 1, 1);
  }
  if (mesh.uvs.size() == n) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(posBytes + nrmBytes + colBytes),
                    static_cast<GLsizeiptr>(uvBytes), mesh.uvs.data());
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(posBytes + nrmBytes + colBytes));
  } else {
    glDisableVertexAttribArray(3);
    glVertexAttrib2f(3, 0, 0);
  }
  // The vertex array is still bound here and remembers this index buffer; glDrawElements relies on
  // that, as the draw code binds only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), usage);
  s.uploadedVertices = n;
  s.uploadedIndices = mesh.indices.size();
  s.dirty = false;
}

void Notify(GameObject& go, void (Component::*hook)()) {
  for (int i = 0; i < go.componentCount(); ++i)
    if (Component* c = go.GetComponentAt(i)) (c->*hook)();
}

}  // namespace

// The static batcher uploads its merged meshes through the same vertex layout.
void UploadMeshIfChanged(Mesh& mesh) {
  if (mesh.gpu().dirty) Upload(mesh);
}

// Uploads a mesh that no camera has drawn yet (a projector's receiver drawn through a batch).
void UploadMeshGpu(Mesh& mesh) { Upload(mesh); }

// ---- frustum ----------------------------------------------------------------------------------

FrustumPlanes FrustumPlanes::FromMatrix(const Matrix4x4& m) {
  FrustumPlanes f;
  // A clip-space point is inside when -w <= x <= w, and likewise for y and z, so w + x >= 0 is the
  // left plane: row 3 plus row 0. For a row 0 of (2, 0, 0, 0) and a row 3 of (0, 0, 0, 1) that
  // gives 2x + 1 >= 0, or x >= -0.5. The planes are not normalised, so only the sign of a result
  // is meaningful, not its size.
  const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  f.planes[0] = r3 + r0;  // left
  f.planes[1] = r3 - r0;  // right
  f.planes[2] = r3 + r1;  // bottom
  f.planes[3] = r3 - r1;  // top
  f.planes[4] = r3 + r2;  // near
  f.planes[5] = r3 - r2;  // far
  return f;
}

bool FrustumPlanes::Intersects(const Bounds& b) const {
  for (const Vector4& p : planes) {
    // The corner of the box farthest along the plane normal.
    const Vector3 v{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
    // If even that corner lies behind one plane, the box is outside: against 2x + 1 >= 0, a box
    // from x = -3 to -1 yields -2 + 1 = -1. A box just outside a frustum edge may still pass,
    // which costs a draw but loses nothing.
    if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
  }
  return true;
}

// ---- system -----------------------------------------------------------------------------------

Renderer& Renderer::Instance() {
  static Renderer renderer;
  return renderer;
}

void Renderer::Install() {
  Systems::Add(&Instance());
  g_installed = true;
}

void Renderer::SetGpuAvailable(bool available) { g_gpu = available; }
bool Renderer::gpuAvailable() { return g_gpu; }
void Renderer::SetUnseen(bool unseen) { g_unseen = unseen; }
bool Renderer::unseen() { return g_unseen; }
void Renderer::SetFramebufferSize(int w, int h) {
  g_width = std::max(1, w);
  g_height = std::max(1, h);
}
int Renderer::framebufferWidth() { return g_width; }
int Renderer::framebufferHeight() { return g_height; }
void Renderer::Clear(bool clearDepth, bool clearColor, Color c) {
  if (!g_gpu || (!clearDepth && !clearColor)) return;
  glClearColor(c.r, c.g, c.b, c.a);
  glDepthMask(GL_TRUE);
  glClear((clearDepth ? GL_DEPTH_BUFFER_BIT : 0u) | (clearColor ? GL_COLOR_BUFFER_BIT : 0u));
}
void Renderer::SetInvertCulling(bool invert) { g_invertCulling = invert; }
bool Renderer::invertCulling() { return g_invertCulling; }

void Renderer::OnReset() {
  _drawCalls = 0;
  _triangles = 0;
  StaticBatcher::Instance().Clear();
  RenderSettings::Reset();
}

// A renderer is visible when it passes for at least one enabled camera. The callbacks run after
// all cameras are tested, so an object that leaves one view and enters another in the same frame
// gets none.
void Renderer::Cull() {
  const auto& cameras = Camera::allCameras();
  for (MeshRenderer* r : MeshRenderer::allRenderers()) r->_visibleThisFrame = false;
  for (Camera* cam : cameras) {
    if (!cam->isActiveAndEnabled()) continue;
    // The aspect goes in before projectionMatrix is read below, and the drawing that follows Cull
    // relies on it too. A 1024 x 512 target gives 2.
    if (cam->targetTexture)
      cam->SetAspect(static_cast<float>(cam->targetTexture->width()) / static_cast<float>(cam->targetTexture->height()));
    else
      cam->SetAspect(static_cast<float>(g_width) / static_cast<float>(g_height));
    const FrustumPlanes f = FrustumPlanes::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
      if (r->_visibleThisFrame || !r->isActiveAndEnabled() || !r->mesh) continue;
      // `& 31` keeps the shift within the 32 bits of the mask: layer 33 would count as layer 1.
      if (!(cam->cullingMask & (1 << (r->gameObject().layer & 31)))) continue;
      if (f.Intersects(r->worldBounds())) r->_visibleThisFrame = true;
    }
  }
  // Notifications may add or remove renderers: walk a stable copy held in a reused buffer.
  _queue.assign(MeshRenderer::allRenderers().begin(), MeshRenderer::allRenderers().end());
  for (MeshRenderer* r : _queue) {
    if (r->_visibleThisFrame == r->_visible) continue;
    r->_visible = r->_visibleThisFrame;
    Notify(r->gameObject(), r->_visible ? &Component::OnBecameVisible : &Component::OnBecameInvisible);
  }
}

void Renderer::Draw() {
  // Runs before the GPU check, so visibility callbacks come headless too.
  Cull();
  _drawCalls = 0;
  _triangles = 0;
  if (!g_gpu) return;
  StaticBatcher::Instance().Update();
  glViewport(0, 0, g_width, g_height);
  // Cameras by depth, in a reused buffer.
  _cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
  // Stable insertion sort: std::stable_sort would take a temporary buffer from the heap every frame.
  for (size_t i = 1; i < _cameras.size(); ++i)
    for (size_t j = i; j > 0 && _cameras[j - 1]->depth > _cameras[j]->depth; --j) std::swap(_cameras[j - 1], _cameras[j]);
  // With no camera nothing else here would clear the screen before the UI is drawn.
  if (_cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* cam : _cameras)
    if (cam->isActiveAndEnabled()) RenderCamera(*cam);
  RenderTexture::SetActive(nullptr);
  UiRenderer& ui = UiRenderer::Instance();
  ui.Draw(g_width, g_height);
  _drawCalls += ui.drawCalls();
  _triangles += ui.triangles();
  DrawOverlays();
  RenderTexture::CollectTemporaries();
}

void Renderer::RenderCamera(Camera& cam) {
  if (!g_gpu) return;
  // Counts cameras drawn from inside the callbacks of other cameras, such as two mirrors that see
  // each other. The limit also bounds the index into _cameraQueues. Nothing has been changed yet,
  // so returning here needs no restore.
  if (_cameraNesting >= kMaxCameraNesting) {
    static bool warned = false;
    if (!warned) Log::Warning("Renderer: camera '{}' drawn from within {} nested cameras; skipped",
                              cam.gameObject().name, kMaxCameraNesting);
    warned = true;
    return;
  }
  RenderTexture* const outerTarget = RenderTexture::active();
  Camera* const outerCamera = Camera::current();
  RenderTexture* const finalTarget = cam.targetTexture.get();
  ImageEffect* effects[ImageEffect::kMaxImageEffects];
  const int effectCount = ImageEffect::Collect(cam, effects, ImageEffect::kMaxImageEffects);
  RenderTexture* target = finalTarget;
  if (effectCount > 0) {
    const int w = finalTarget ? finalTarget->width() : g_width, h = finalTarget ? finalTarget->height() : g_height;
    // Effects need the picture as a texture, so the camera draws into a temporary of the same
    // size, with depth to sample, and RunChain is given the final target as well.
    target = RenderTexture::GetTemporary(w, h, 24);
  }
  ++_cameraNesting;
  Camera::SetCurrent(&cam);
  // The target is bound before OnPreRender; a listener that draws another camera gets it back from
  // that camera's restore at the end.
  RenderTexture::SetActive(target);
  GameObject& go = cam.gameObject();
  for (int i = 0; i < go.componentCount(); ++i)
    if (auto* listener = dynamic_cast<CameraListener*>(go.GetComponentAt(i)); listener && listener->isActiveAndEnabled())
      listener->OnPreRender();
  DrawCamera(cam, target);
  if (effectCount > 0) {
    Texture::SetGlobal("_CameraDepthTexture", target->depthTexture());
    ImageEffect::RunChain(effects, effectCount, target, finalTarget);
    Texture::SetGlobal("_CameraDepthTexture", nullptr);
  }
  for (int i = 0; i < go.componentCount(); ++i)
    if (auto* listener = dynamic_cast<CameraListener*>(go.GetComponentAt(i)); listener && listener->isActiveAndEnabled())
      listener->OnPostRender();
  Camera::SetCurrent(outerCamera);
  // A nested call must leave the outer camera's target bound, or its remaining draws would land in
  // this one.
  RenderTexture::SetActive(outerTarget);
  --_cameraNesting;
}

void Renderer::DrawOverlays() {
  const auto& overlays = ScreenOverlay::allOverlays();
  if (overlays.empty()) return;
  Shader* shader = Shader::Find("overlay");
  if (!shader) return;
  // Core profiles refuse to draw without a vertex array, so an empty one is bound; the three
  // corners have to come from the shader, as no attributes are set.
  if (!_overlayVao) glGenVertexArrays(1, &_overlayVao);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  shader->Use();
  glBindVertexArray(_overlayVao);
  for (ScreenOverlay* overlay : overlays) {
    if (!overlay->isActiveAndEnabled() || overlay->color.a <= 0) continue;
    shader->Set("_Color", overlay->color);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
    ++_triangles;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void Renderer::DrawCamera(Camera& cam, RenderTexture* target) {
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      // Skybox clears the colour as well, so the background colour shows when SkyRenderer draws
      // nothing.
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  const Matrix4x4 view = cam.worldToCameraMatrix();
  const Matrix4x4 proj = cam.projectionMatrix();
  const Matrix4x4 viewProj = proj * view;
  const FrustumPlanes frustum = FrustumPlanes::FromMatrix(viewProj);
  const Vector3 camPos = cam.transform().position();
  if (cam.clearFlags == CameraClearFlags::Skybox && SkyRenderer::Draw(viewProj)) {
    ++_drawCalls;
    ++_triangles;
  }

  // A queue per nesting level: a will-render notification may draw another camera meanwhile.
  std::vector<MeshRenderer*>& queue = _cameraQueues[_cameraNesting > 0 ? _cameraNesting - 1 : 0];
  // RenderCamera has already raised the level: the outermost camera has level 1 and uses queue 0.
  queue.clear();
  for (MeshRenderer* r : MeshRenderer::allRenderers()) {
    if (!r->isActiveAndEnabled() || !r->mesh || !r->material) continue;
    if (!(cam.cullingMask & (1 << (r->gameObject().layer & 31)))) continue;
    // Batched renderers are left to StaticBatcher's own draw below; queueing them too would draw
    // them twice.
    if (StaticBatcher::Instance().IsBatched(*r)) continue;
    if (!frustum.Intersects(r->worldBounds())) continue;
    queue.push_back(r);
  }
  for (MeshRenderer* r : queue) Notify(r->gameObject(), &Component::OnWillRenderObject);
  // Notifications may have drawn elsewhere (reflections): bind this camera's target again, and drop
  // renderers they switched off.
  RenderTexture::SetActive(target);
  queue.erase(std::remove_if(queue.begin(), queue.end(), [](MeshRenderer* r) { return !r->isActiveAndEnabled(); }),
              queue.end());
  // Opaque front to back, then transparent by sorting order and back to front. Transparent ones
  // measure from their bounds' centre: a mesh built in world space (a trail) sits far from its
  // object's origin.
  for (MeshRenderer* r : queue)
    r->_sortDistance = r->material->renderQueue >= 3000 ? (r->worldBounds().center() - camPos).sqrMagnitude()
                                                        : (r->transform().position() - camPos).sqrMagnitude();
  // Opaque order lets the depth test reject hidden pixels early; transparent surfaces have to
  // blend over what is behind them. Transparent ones with sorting orders 0 and 5 draw 0 first,
  // whatever their distance; within one order, squared distance 9 goes before 4.
  std::sort(queue.begin(), queue.end(), [](MeshRenderer* a, MeshRenderer* b) {
    const bool ta = a->material->renderQueue >= 3000, tb = b->material->renderQueue >= 3000;
    if (ta != tb) return !ta;
    if (!ta) return a->_sortDistance < b->_sortDistance;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->_sortDistance > b->_sortDistance;
  });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // A mirrored view reverses the winding of triangles; flipping the front face through
  // SetInvertCulling keeps the visible sides from being culled.
  glFrontFace(g_invertCulling ? GL_CW : GL_CCW);
  // Globals go in before the queue is drawn, whose shaders pick them up through ApplyGlobals. At
  // 10 seconds _Time is (0.5, 10, 20, 30).
  Shader::SetGlobal("_Time", Vector4{Time::time() / 20, Time::time(), Time::time() * 2, Time::time() * 3});
  Shader::SetGlobal("_WorldSpaceCameraPos", camPos);
  _drawCalls += StaticBatcher::Instance().Draw(viewProj, frustum, cam.cullingMask, &_triangles);
  Shader* current = nullptr;
  for (MeshRenderer* r : queue) {
    Shader* shader = Shader::Find(r->material->shaderName);
    if (!shader) continue;
    // Uniforms belong to the program, so the camera's matrix is sent once per run of renderers
    // sharing a shader; the sort by distance decides how long the runs are.
    if (shader != current) {
      shader->Use();
      shader->ApplyGlobals();
      shader->Set("u_viewProjection", viewProj);
      current = shader;
    }
    const bool transparent = r->material->renderQueue >= 3000;
    // Transparent surfaces test depth but do not write it, so they cannot hide one another.
    if (transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    if (r->material->doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    shader->Set("u_model", r->transform().localToWorldMatrix());
    for (const auto& [name, value] : r->material->values()) shader->Set(name, value);
    Texture::BindForDraw(*shader, r->material.get());
    Mesh& mesh = *r->mesh;
    if (mesh.gpu().dirty) Upload(mesh);
    glBindVertexArray(mesh.gpu().vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.gpu().uploadedIndices), GL_UNSIGNED_INT, nullptr);
    ++_drawCalls;
    _triangles += static_cast<int>(mesh.gpu().uploadedIndices / 3);
  }
  glEnable(GL_CULL_FACE);  // as the projectors and particles expect it
  _drawCalls += Projector::DrawAll(cam, viewProj, frustum);
  _drawCalls += ParticleSystem::DrawAll(cam, viewProj, frustum);
  // The depth mask must be on again: glClear obeys it, so the next camera's clear would otherwise
  // leave the old depth in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba) {
  if (!g_gpu) return false;
  const int w = g_width, h = g_height;
  std::vector<uint8_t> flipped(static_cast<size_t>(w) * h * 4);
  // The source is whichever framebuffer is bound, read at the screen's size.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  rgba.resize(flipped.size());
  // GL returns the bottom row first and images start at the top: with h = 3, output rows 0, 1, 2
  // come from rows 2, 1, 0.
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(flipped.data() + static_cast<size_t>(h - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
  return true;
}

bool Renderer::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                        std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    error = "bad image size";
    return false;
  }
  // Expects the top row first, as ReadPixels delivers it.
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
