/*
 * Builds a water quad with its own material when the component wakes, hands both to the
 * MeshRenderer on the same object, and can then keep the quad level with the main camera along x.
 * The fields for size, colour and waves are read in Awake alone, so later changes to them do not
 * reach the mesh or material.
 */
#include "game/effects/WaterSurface.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void WaterSurface::Describe(engine::TypeInfo<WaterSurface>& t) {
  t.Field("_size", &WaterSurface::_size)
      .Field("_followCamera", &WaterSurface::_followCamera)
      .Field("_deepColor", &WaterSurface::_deepColor)
      .Field("_waveScale", &WaterSurface::_waveScale)
      .Field("_distortion", &WaterSurface::_distortion);
}

DICHROMA_COMPONENT(WaterSurface)

void WaterSurface::Awake() {
  _mesh = std::make_shared<engine::Mesh>(engine::Mesh::Quad(_size));
  _mesh->name = "Water";
  _material = std::make_shared<engine::Material>("water");
  _material->renderQueue = 2500;  // after the opaque scene, before transparent effects
  _material->SetColor("_DeepColor", _deepColor);
  _material->SetColor("_TintColor", engine::Color{1, 1, 1, 1});
  _material->SetFloat("_WaveScale", _waveScale);
  _material->SetFloat("_Distortion", _distortion);
  // Without a MeshRenderer the mesh and material are still made, but nothing is assigned to draw
  // them.
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
    renderer->mesh = _mesh;
    renderer->material = _material;
    renderer->castShadows = false;
  }
}

void WaterSurface::LateUpdate() {
  if (!_followCamera) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vector3 p = transform().position();
  // Only x is replaced, so the surface keeps its height and depth however the camera moves.
  p.x = camera->transform().position().x;
  transform().SetPosition(p);
}
