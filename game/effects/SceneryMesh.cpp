#include "game/effects/SceneryMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/EnvironmentManager.h"

void SceneryMesh::Describe(engine::TypeInfo<SceneryMesh>& t) {
  t.Field("_shape", &SceneryMesh::_shape)
      .Field("_size", &SceneryMesh::_size)
      .Field("_count", &SceneryMesh::_count)
      .Field("_seed", &SceneryMesh::_seed)
      .Field("_baseShade", &SceneryMesh::_baseShade)
      .Field("_emission", &SceneryMesh::_emission)
      .Field("_staticBatching", &SceneryMesh::_staticBatching)
      .Field("_oceanColor", &SceneryMesh::_oceanColor)
      .Field("_greenColor", &SceneryMesh::_greenColor)
      .Field("_jungleColor", &SceneryMesh::_jungleColor)
      .Field("_halloweenColor", &SceneryMesh::_halloweenColor);
}

DICHROMA_COMPONENT(SceneryMesh)
DICHROMA_ENUM(SceneryMesh::SceneryShapeEnum, {"Mountains", SceneryMesh::SceneryShapeEnum::Mountains},
              {"Rock", SceneryMesh::SceneryShapeEnum::Rock}, {"Pillar", SceneryMesh::SceneryShapeEnum::Pillar},
              {"Tree", SceneryMesh::SceneryShapeEnum::Tree})

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// A small generator of its own, so shapes do not draw from (and shift) the game's random stream.
struct ShapeRandom {
  uint32_t state;
  explicit ShapeRandom(int seed) : state(static_cast<uint32_t>(seed) * 2654435761u + 0x9E3779B9u) {}
  float Next() {  // [0, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

void Append(Mesh& into, const Mesh& part) {
  const uint32_t base = static_cast<uint32_t>(into.positions.size());
  into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
  into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
  for (uint32_t i : part.indices) into.indices.push_back(base + i);
}

std::vector<Vector2> MountainOutline(Vector3 size, int peaks, ShapeRandom& rnd) {
  // Base corners, then the ridge from right to left (counter-clockwise): peaks and saddles, with a
  // few small bumps between them so the silhouette does not read as a zigzag.
  const float w = size.x, h = size.y;
  std::vector<Vector2> outline{{-w / 2, 0}, {w / 2, 0}};
  const int n = std::max(peaks, 1);
  const float step = w / static_cast<float>(n);
  std::vector<Vector2> ridge;
  ridge.push_back({w / 2, h * rnd.Range(0.05f, 0.2f)});
  for (int i = n - 1; i >= 0; --i) {
    const float cx = -w / 2 + step * (static_cast<float>(i) + rnd.Range(0.3f, 0.7f));
    const float peak = h * rnd.Range(0.45f, 1.0f);
    const float saddle = peak * rnd.Range(0.35f, 0.7f);
    ridge.push_back({cx + step * rnd.Range(0.18f, 0.3f), peak * rnd.Range(0.72f, 0.86f)});
    ridge.push_back({cx, peak});
    ridge.push_back({cx - step * rnd.Range(0.12f, 0.22f), peak * rnd.Range(0.8f, 0.9f)});
    const float left = -w / 2 + step * static_cast<float>(i);
    if (i > 0) ridge.push_back({left + step * rnd.Range(-0.05f, 0.05f), saddle});
  }
  ridge.push_back({-w / 2, h * rnd.Range(0.05f, 0.2f)});
  // Keep x strictly decreasing so the outline stays simple.
  float lastX = w / 2 + 1;
  for (Vector2 p : ridge) {
    p.x = std::min(p.x, lastX - w * 1e-4f);
    p.x = std::max(p.x, -w / 2);
    if (p.x >= lastX) continue;
    outline.push_back(p);
    lastX = p.x;
  }
  return outline;
}

std::vector<Vector2> RockOutline(Vector3 size, int corners, ShapeRandom& rnd) {
  // A convex-ish blob around the upper half of an ellipse, flat at the foot.
  const int n = std::max(corners, 4);
  std::vector<Vector2> outline{{-size.x / 2, 0}, {size.x / 2, 0}};
  for (int i = 1; i < n; ++i) {
    const float a = engine::Mathf::kPI * static_cast<float>(i) / static_cast<float>(n);
    const float r = rnd.Range(0.82f, 1.0f);
    outline.push_back({std::cos(a) * size.x / 2 * r, std::sin(a) * size.y * r});
  }
  return outline;
}

Mesh Extruded(const std::vector<Vector2>& outline, float depth) { return Mesh::ExtrudedPolygon(outline, depth); }

}  // namespace

Mesh SceneryMesh::Build(SceneryShapeEnum shape, Vector3 size, int count, int seed, float baseShade) {
  ShapeRandom rnd(seed);
  size.x = std::max(size.x, 0.01f);
  size.y = std::max(size.y, 0.01f);
  size.z = std::max(size.z, 0.01f);
  Mesh mesh;
  switch (shape) {
    case SceneryShapeEnum::Mountains:
      mesh = Extruded(MountainOutline(size, count, rnd), size.z);
      break;
    case SceneryShapeEnum::Rock:
      mesh = Extruded(RockOutline(size, count, rnd), size.z);
      break;
    case SceneryShapeEnum::Pillar: {
      const float w = size.x, h = size.y, cap = std::min(h * 0.12f, w);
      Mesh column = Mesh::Box({w * 0.8f, h - cap, size.z * 0.8f});
      for (Vector3& p : column.positions) p.y += (h - cap) / 2;
      Mesh top = Mesh::Box({w, cap, size.z});
      for (Vector3& p : top.positions) p.y += h - cap / 2;
      Append(mesh, column);
      Append(mesh, top);
      break;
    }
    case SceneryShapeEnum::Tree: {
      const float h = size.y, trunkH = h * 0.25f;
      Mesh trunk = Mesh::Box({size.x * 0.14f, trunkH, size.z * 0.3f});
      for (Vector3& p : trunk.positions) p.y += trunkH / 2;
      Append(mesh, trunk);
      const int crowns = std::clamp(count, 1, 6);
      const float crownH = (h - trunkH) / (0.6f * static_cast<float>(crowns) + 0.4f);
      for (int i = 0; i < crowns; ++i) {
        const float base = trunkH * 0.8f + crownH * 0.6f * static_cast<float>(i);
        const float half = size.x / 2 * (1.0f - 0.22f * static_cast<float>(i)) * rnd.Range(0.9f, 1.0f);
        Append(mesh, Extruded({{-half, base}, {half, base}, {0, base + crownH}}, size.z));
      }
      break;
    }
  }
  // Foot-to-top shading in the vertex colours.
  mesh.colors.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const float t = engine::Mathf::Clamp01(mesh.positions[i].y / size.y);
    const float shade = baseShade + (1 - baseShade) * t;
    mesh.colors[i] = engine::Color{shade, shade, shade, 1};
  }
  mesh.uvs.clear();
  mesh.name = "Scenery";
  mesh.MarkChanged();
  return mesh;
}

void SceneryMesh::Awake() {
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>(Build(_shape, _size, _count, _seed, _baseShade));
  renderer->castShadows = false;
  renderer->staticBatching = _staticBatching;
  renderer->material = SharedMaterial(_oceanColor, _emission);
}

std::shared_ptr<engine::Material> SceneryMesh::SharedMaterial(engine::Color color, float emission) {
  struct Entry {
    engine::Color color;
    float emission;
    std::shared_ptr<engine::Material> material;
  };
  static std::vector<Entry> materials;
  for (const Entry& e : materials)
    if (e.color == color && e.emission == emission) return e.material;
  auto material = std::make_shared<engine::Material>("lit");
  material->SetColor("_Color", color);
  material->SetFloat("_Emission", emission);
  material->SetFloat("_Pattern", 0);  // plain: uniforms keep the last draw's value otherwise
  materials.push_back({color, emission, material});
  return material;
}

void SceneryMesh::Start() {
  engine::Color color = _oceanColor;
  if (const EnvironmentManager* environment = EnvironmentManager::Instance()) {
    switch (environment->EnvironmentType()) {
      case EnvironmentManager::EnvironmentTypeEnum::Green:
        color = _greenColor;
        break;
      case EnvironmentManager::EnvironmentTypeEnum::Jungle:
        color = _jungleColor;
        break;
      case EnvironmentManager::EnvironmentTypeEnum::Halloween:
        color = _halloweenColor;
        break;
      default:
        break;
    }
  }
  if (engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>())
    renderer->material = SharedMaterial(color, _emission);
}
