/*
 * Registers a builder for a scene made wholly in code, with no level file behind it. The builder
 * sets the global fog, lays out seven boxes, adds a capsule and a camera, and ends by putting the
 * HUD into the same scene. From then on the only motion made here is the camera's sideways drift,
 * which runs on frame time.
 */
#include "app/Showcase.h"

#include "app/ShowcaseHud.h"

#include <memory>

#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

using namespace engine;

namespace {

// The palette: a warm red and a cool blue far apart in lightness as well as hue, and a neutral grey.
constexpr Color kRed{0.93f, 0.27f, 0.30f, 1};
constexpr Color kBlue{0.20f, 0.48f, 0.95f, 1};
constexpr Color kNeutral{0.62f, 0.64f, 0.68f, 1};

// Makes a new material on each call, so boxes given the same pointer share one look, while a
// separate call can be altered alone.
std::shared_ptr<Material> SurfaceMaterial(Color c, float pattern) {
  auto m = std::make_shared<Material>("lit");
  m->SetColor("_Color", c);
  m->SetFloat("_Pattern", pattern);
  return m;
}

// The size goes into the mesh and the transform keeps its scale: centre y -0.5 with height 1 puts
// the top at y 0.
void AddBox(Scene& scene, const std::shared_ptr<Material>& material, Vector3 centre, Vector3 size) {
  GameObject* go = GameObject::Create("Platform", &scene);
  go->transform().SetPosition(centre);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<Mesh>(Mesh::Box(size));
  r->material = material;
}

// Drifts the camera along the course so the window shows motion.
class ShowcaseCameraDrift : public Behaviour {
 public:
  void Update() override {
    Vector3 p = transform().position();
    p.x += 2.5f * Time::deltaTime();
    // The first pass starts at x 8 and lasts 6.4 s; later ones start at 0 and last 9.6 s.
    if (p.x > 24) p.x = 0;
    transform().SetPosition(p);
  }
};

}  // namespace

void RegisterShowcaseScene() {
  SceneManager::RegisterScene("Showcase", [](Scene& scene) {
    // The same colour as the camera's background, so distant boxes fade into the sky.
    Shader::SetGlobal("_FogColor", Color{0.66f, 0.80f, 0.92f, 1});
    Shader::SetGlobal("_FogStart", 18.0f);
    Shader::SetGlobal("_FogEnd", 60.0f);
    auto red = SurfaceMaterial(kRed, 1), blue = SurfaceMaterial(kBlue, 2), grey = SurfaceMaterial(kNeutral, 0);
    AddBox(scene, grey, {2, -0.5f, 0}, {8, 1, 3});
    AddBox(scene, red, {9, 0.5f, 0}, {4, 1, 3});
    AddBox(scene, blue, {15, 1.5f, 0}, {4, 1, 3});
    AddBox(scene, grey, {21, 0.5f, 0}, {5, 1, 3});
    AddBox(scene, red, {27, 2.0f, 0}, {4, 1, 3});
    AddBox(scene, blue, {33, 0.0f, 0}, {6, 1, 3});
    AddBox(scene, red, {12, 5.0f, 0}, {1, 3, 3});

    GameObject* character = GameObject::Create("Character", &scene);
    // Half the capsule's height of 1.1, so it stands on the first box's top at y 0.
    character->transform().SetPosition({1, 0.55f, 0});
    auto* body = character->AddComponent<MeshRenderer>();
    body->mesh = std::make_shared<Mesh>(Mesh::Capsule(0.3f, 1.1f));
    body->material = SurfaceMaterial(kBlue, 0);
    body->material->SetFloat("_Emission", 0.25f);

    GameObject* camObject = GameObject::Create("Main Camera", &scene);
    camObject->tag = "MainCamera";
    auto* cam = camObject->AddComponent<Camera>();
    cam->fieldOfView = 40;
    cam->backgroundColor = Color{0.66f, 0.80f, 0.92f, 1};
    camObject->transform().SetPosition({8, 3.5f, -17});
    camObject->transform().SetRotation(Quaternion::Euler(8, 0, 0));
    camObject->AddComponent<ShowcaseCameraDrift>();
    AddShowcaseHud(scene);
  });
}
