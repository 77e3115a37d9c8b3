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
      .Field("_footTint", &SceneryMesh::_footTint)
      .Field("_bakeColor", &SceneryMesh::_bakeColor)
      .Field("_staticBatching", &SceneryMesh::_staticBatching)
      .Field("_oceanColor", &SceneryMesh::_oceanColor)
      .Field("_greenColor", &SceneryMesh::_greenColor)
      .Field("_jungleColor", &SceneryMesh::_jungleColor)
      .Field("_halloweenColor", &SceneryMesh::_halloweenColor);
}

DICHROMA_COMPONENT(SceneryMesh)
DICHROMA_ENUM(SceneryMesh::SceneryShapeEnum, {"Mountains", SceneryMesh::SceneryShapeEnum::Mountains},
              {"Rock", SceneryMesh::SceneryShapeEnum::Rock}, {"Pillar", SceneryMesh::SceneryShapeEnum::Pillar},
              {"Tree", SceneryMesh::SceneryShapeEnum::Tree}, {"RoundTree", SceneryMesh::SceneryShapeEnum::RoundTree},
              {"Palm", SceneryMesh::SceneryShapeEnum::Palm}, {"DeadTree", SceneryMesh::SceneryShapeEnum::DeadTree},
              {"Grave", SceneryMesh::SceneryShapeEnum::Grave}, {"Lantern", SceneryMesh::SceneryShapeEnum::Lantern},
              {"Ruin", SceneryMesh::SceneryShapeEnum::Ruin})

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

// Parts appended with `foot` set are the shape's foot (a trunk, a post): Build tints them with the
// foot tint. The flags ride in the colour array until Build writes the real colours.
void Append(Mesh& into, const Mesh& part, bool foot = false) {
  const uint32_t base = static_cast<uint32_t>(into.positions.size());
  into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
  into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
  into.colors.resize(into.positions.size() - part.positions.size(), engine::Color{0, 0, 0, 0});
  into.colors.insert(into.colors.end(), part.positions.size(), engine::Color{foot ? 1.0f : 0.0f, 0, 0, 0});
  for (uint32_t i : part.indices) into.indices.push_back(base + i);
}

Mesh Moved(Mesh m, Vector3 offset) {
  for (Vector3& p : m.positions) p = p + offset;
  return m;
}

// A box of `size` turned by `degrees` about z around its foot's middle, the foot at `at`.
Mesh Beam(Vector3 size, Vector3 at, float degrees) {
  Mesh m = Mesh::Box(size);
  const float a = degrees * engine::Mathf::kPI / 180.0f, c = std::cos(a), sn = std::sin(a);
  for (Vector3& p : m.positions) {
    const Vector3 q{p.x, p.y + size.y / 2, p.z};
    p = Vector3{q.x * c - q.y * sn, q.x * sn + q.y * c, q.z} + at;
  }
  for (Vector3& n : m.normals) n = Vector3{n.x * c - n.y * sn, n.x * sn + n.y * c, n.z};
  return m;
}

// A closed irregular blob: an ellipse of half-axes (rx, ry) around (0, cy), `corners` corners.
std::vector<Vector2> BlobOutline(float rx, float ry, float cy, int corners, ShapeRandom& rnd) {
  const int n = std::max(corners, 5);
  std::vector<Vector2> outline;
  for (int i = 0; i < n; ++i) {
    const float a = 2 * engine::Mathf::kPI * static_cast<float>(i) / static_cast<float>(n);
    const float r = rnd.Range(0.85f, 1.0f);
    outline.push_back({std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
  }
  return outline;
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

Mesh SceneryMesh::Build(SceneryShapeEnum shape, Vector3 size, int count, int seed, float baseShade, engine::Color footTint) {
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
    case SceneryShapeEnum::RoundTree: {
      // A short trunk under a round, lumpy crown (an oak, a bush when the trunk is hidden).
      const float h = size.y, trunkH = h * 0.4f;
      Append(mesh, Moved(Mesh::Box({size.x * 0.12f, trunkH, size.z * 0.25f}), {0, trunkH / 2, 0}), true);
      const float ry = (h - trunkH * 0.8f) / 2;
      Append(mesh, Extruded(BlobOutline(size.x / 2, ry, h - ry, std::max(count, 7), rnd), size.z));
      break;
    }
    case SceneryShapeEnum::Palm: {
      // A leaning trunk of stacked segments and a crown of drooping fronds.
      const int segments = 7;
      const float h = size.y, segH = h * 0.9f / segments, lean = size.x * 0.3f * rnd.Range(0.6f, 1.0f);
      Vector3 at{0, 0, 0};
      for (int i = 0; i < segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float angle = -lean * 40.0f * t / std::max(size.x, 0.01f);
        Append(mesh, Beam({size.x * 0.07f * (1.0f - 0.3f * t), segH * 1.05f, size.z * 0.12f}, at, angle), true);
        const float a = angle * engine::Mathf::kPI / 180.0f;
        at = at + Vector3{-std::sin(a) * segH, std::cos(a) * segH, 0};
      }
      const int fronds = std::clamp(count, 3, 9);
      for (int i = 0; i < fronds; ++i) {
        const float a = engine::Mathf::kPI * (0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(fronds - 1));
        const float len = size.x / 2 * rnd.Range(0.8f, 1.0f);
        const Vector2 dir{std::cos(a), std::sin(a) * 0.55f - 0.25f};
        const Vector2 tip{at.x + dir.x * len, at.y + dir.y * len - len * 0.25f};
        const Vector2 side{-dir.y * len * 0.12f, dir.x * len * 0.12f};
        std::vector<Vector2> frond{{at.x - side.x, at.y - side.y}, {tip.x, tip.y},
                                   {at.x + side.x, at.y + side.y}};
        if ((tip.x - at.x) * side.y - (tip.y - at.y) * side.x > 0) std::swap(frond[0], frond[2]);
        Append(mesh, Extruded(frond, size.z * 0.3f));
      }
      break;
    }
    case SceneryShapeEnum::DeadTree: {
      // A bare trunk with crooked branches.
      const float h = size.y, w = size.x * 0.09f;
      Append(mesh, Beam({w, h * 0.75f, size.z * 0.2f}, {0, 0, 0}, rnd.Range(-4, 4)));
      const int branches = std::clamp(count, 2, 6);
      for (int i = 0; i < branches; ++i) {
        const float y = h * (0.35f + 0.4f * static_cast<float>(i) / static_cast<float>(branches));
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        const float len = h * rnd.Range(0.2f, 0.35f);
        Append(mesh, Beam({w * 0.6f, len, size.z * 0.15f}, {0, y, 0}, -side * rnd.Range(35, 60)));
      }
      break;
    }
    case SceneryShapeEnum::Grave: {
      // A headstone with a rounded top, leaning a little.
      std::vector<Vector2> stone{{-size.x / 2, 0}, {size.x / 2, 0}};
      const float shoulder = size.y - size.x / 2;
      for (int i = 0; i <= 8; ++i) {
        const float a = engine::Mathf::kPI * static_cast<float>(i) / 8.0f;
        stone.push_back({std::cos(a) * size.x / 2, shoulder + std::sin(a) * size.x / 2});
      }
      const float tilt = rnd.Range(-0.08f, 0.08f);
      for (Vector2& p : stone) p.x += p.y * tilt;
      Append(mesh, Extruded(stone, size.z));
      break;
    }
    case SceneryShapeEnum::Lantern: {
      // A post (the foot) with a lamp box on top; the material's emission makes the lamp glow.
      const float h = size.y, lamp = size.x;
      Append(mesh, Moved(Mesh::Box({lamp * 0.18f, h - lamp, lamp * 0.18f}), {0, (h - lamp) / 2, 0}), true);
      Append(mesh, Moved(Mesh::Box({lamp * 0.7f, lamp * 0.8f, lamp * 0.7f}), {0, h - lamp * 0.5f, 0}));
      Append(mesh, Moved(Mesh::Box({lamp, lamp * 0.12f, lamp}), {0, h - lamp * 0.06f, 0}), true);
      break;
    }
    case SceneryShapeEnum::Ruin: {
      // A broken wall: blocks of falling height, and a fallen block at its foot.
      const int blocks = std::clamp(count, 2, 6);
      const float bw = size.x / static_cast<float>(blocks + 1);
      for (int i = 0; i < blocks; ++i) {
        const float bh = size.y * (1.0f - 0.7f * static_cast<float>(i) / static_cast<float>(blocks)) * rnd.Range(0.8f, 1.0f);
        Append(mesh, Moved(Mesh::Box({bw * 0.96f, bh, size.z}), {-size.x / 2 + bw * (static_cast<float>(i) + 0.5f), bh / 2, 0}));
      }
      Append(mesh, Beam({bw * 0.9f, bw * 0.6f, size.z * 0.8f}, {size.x / 2 - bw * 0.6f, 0, 0}, rnd.Range(-20, 20)));
      break;
    }
    case SceneryShapeEnum::Tree: {
      const float h = size.y, trunkH = h * 0.25f;
      Mesh trunk = Mesh::Box({size.x * 0.14f, trunkH, size.z * 0.3f});
      for (Vector3& p : trunk.positions) p.y += trunkH / 2;
      Append(mesh, trunk, true);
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
  // Foot-to-top shading in the vertex colours, the foot parts tinted.
  mesh.colors.resize(mesh.positions.size(), engine::Color{0, 0, 0, 0});
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const float t = engine::Mathf::Clamp01(mesh.positions[i].y / size.y);
    const float shade = baseShade + (1 - baseShade) * t;
    const bool foot = mesh.colors[i].r > 0.5f;
    mesh.colors[i] = foot ? engine::Color{shade * footTint.r, shade * footTint.g, shade * footTint.b, 1}
                          : engine::Color{shade, shade, shade, 1};
  }
  mesh.uvs.clear();
  mesh.name = "Scenery";
  mesh.MarkChanged();
  return mesh;
}

void SceneryMesh::Awake() {
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>(Build(_shape, _size, _count, _seed, _baseShade, _footTint));
  _colorBaked = false;  // a fresh mesh, white until Start bakes it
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
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  if (!_bakeColor) {
    renderer->material = SharedMaterial(color, _emission);
    return;
  }
  // The colour goes into this copy's own vertices (the mesh Awake built for it, changed in place:
  // no allocation when a tile row places a copy mid-run) and the material stays white, so every
  // shape of a row (whatever its colour) shares one material and merges into one batch.
  if (renderer->mesh && !_colorBaked) {
    for (engine::Color& c : renderer->mesh->colors)
      c = engine::Color{c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    renderer->mesh->MarkChanged();
    _colorBaked = true;
  }
  renderer->material = SharedMaterial(engine::Color{1, 1, 1, 1}, _emission);
}
