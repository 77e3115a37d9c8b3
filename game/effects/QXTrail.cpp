/*
 * Keeps a ring of segments and mirrors it into one mesh with two vertices and six indices per
 * segment. Update measures the speed, freezes the head at intervals, ages the live segments and
 * hides expired quads; LateUpdate then moves the head to the object's latest position and requests
 * the upload. Both work on the head named by _lastSegmentNum. Awake has to size the arrays before
 * a reset or an update touches them.
 */
#include "game/effects/QXTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/MaterialField.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::Mathf;
using engine::Vector3;

void QXTrail::Describe(engine::TypeInfo<QXTrail>& t) {
  t.Field("_followedObject", &QXTrail::_followedObject)
      .Field("_maxSegments", &QXTrail::_maxSegments)
      .Field("_startWidth", &QXTrail::_startWidth)
      .Field("_endWidth", &QXTrail::_endWidth)
      .Field("_startSegmentLifeTime", &QXTrail::_startSegmentLifeTime)
      .Field("_addNewSegmentTimeInterval", &QXTrail::_addNewSegmentTimeInterval)
      .Field("_speedSmooth", &QXTrail::_speedSmooth)
      .Field("_speedSensitivity", &QXTrail::_speedSensitivity)
      .Field("_speedOffset", &QXTrail::_speedOffset)
      .Field("_maxBounds", &QXTrail::_maxBounds)
      .Field("_gradient", &QXTrail::_gradient)
      .Field("_material", &QXTrail::_material)
      .Field("_sortingLayerName", &QXTrail::_sortingLayerName)
      .Field("_sortingOrder", &QXTrail::_sortingOrder)
      .Method("ResetTrail", &QXTrail::ResetTrail);
}

DICHROMA_COMPONENT(QXTrail)

namespace {
// Colours are kept at 8 bits per channel, as the mesh stores them.
Color Quantized(Color c) {
  // Rounds to the nearest of 256 levels: 0.5 becomes 127.5, then 128, and is stored as about
  // 0.502.
  auto q = [](float v) { return std::round(Mathf::Clamp01(v) * 255.0f) / 255.0f; };
  return Color{q(c.r), q(c.g), q(c.b), q(c.a)};
}
}  // namespace

Vector3 QXTrail::FollowedPosition() {
  engine::Transform* t = _followedObject.Get();
  return t ? t->position() : transform().position();
}

void QXTrail::Awake() {
  // A quad joins two neighbouring segments, so a ring of one would join a segment to itself.
  _maxSegments = std::max(_maxSegments, 2);
  // The vertices are in world space, so the renderer gets an object of its own; on this one, the
  // transform would move them a second time.
  engine::GameObject* holder = engine::GameObject::Create("QXTrailMeshRenderer", gameObject().scene());
  holder->layer = gameObject().layer;
  _rendererObject = holder;
  engine::MeshRenderer* renderer = holder->AddComponent<engine::MeshRenderer>();
  renderer->castShadows = false;
  renderer->material = _material;
  // This engine has no named sorting layers: the order alone places the ribbon among the
  // transparent renderers (the layer name is kept as the designer's value).
  renderer->sortingOrder = _sortingOrder;
  _meshRenderer = renderer;
  if (!_followedObject) _followedObject = &transform();

  const size_t m = static_cast<size_t>(_maxSegments);
  _segments.assign(m, Segment{});
  _mesh = std::make_shared<engine::Mesh>();
  _mesh->name = "QXTrail";
  // The arrays keep this size for good: the default 30 segments give 60 vertices and 180 indices.
  _mesh->positions.assign(2 * m, Vector3{0, 0, 0});
  _mesh->normals.assign(2 * m, Vector3{0, 0, -1});
  _mesh->colors.assign(2 * m, Color{0, 0, 0, 0});
  _mesh->uvs.resize(2 * m);
  for (size_t i = 0; i < m; ++i) {
    _mesh->uvs[2 * i] = engine::Vector2{0, 0};
    _mesh->uvs[2 * i + 1] = engine::Vector2{1, 1};
  }
  // A quad whose indices are all zero has no area and draws nothing, so quads are hidden without
  // resizing the array.
  _mesh->indices.assign(6 * m, 0);
  _mesh->MarkDynamic();
  _mesh->MarkUploadNeeded();
  renderer->mesh = _mesh;
}

void QXTrail::Start() { _addNewSegmentTimer = _addNewSegmentTimeInterval; }

void QXTrail::OnEnable() {
  if (engine::MeshRenderer* r = _meshRenderer.Get()) r->SetEnabled(true);
  // The segments are empty until Awake has run, and ResetTrail() writes to the first one.
  if (!_segments.empty()) ResetTrail();
}

void QXTrail::OnDisable() {
  if (engine::MeshRenderer* r = _meshRenderer.Get()) r->SetEnabled(false);
}

void QXTrail::OnDestroy() {
  if (engine::GameObject* holder = _rendererObject.Get()) engine::Object::Destroy(holder);
}

// Hides all quads and makes slot 0 the head with a full life. The filtered speed and the segment
// timer carry over from before the reset.
void QXTrail::ResetTrail() {
  std::fill(_mesh->indices.begin(), _mesh->indices.end(), 0u);
  for (Segment& s : _segments) s.LifeTime = s.PrevLifeTime = 0;
  Segment& first = _segments[0];
  first.Active = true;
  first.ShouldDeactivate = false;
  first.LifeTime = first.PrevLifeTime = _startSegmentLifeTime;
  _prevPos = FollowedPosition();
  _lastSegmentNum = 0;
  _numberOfFramesSinceReset = 0;
  _trianglesChanged = true;
}

// Quad i joins segment i to the next slot, and the modulo closes the ring. With 30 segments, quad
// 29 uses vertices 58 and 59 together with 0 and 1, which belong to slot 0.
void QXTrail::SetQuad(int i, bool visible) {
  const uint32_t m2 = static_cast<uint32_t>(2 * _maxSegments);
  const uint32_t a = static_cast<uint32_t>(2 * i);
  uint32_t* q = &_mesh->indices[static_cast<size_t>(6 * i)];
  if (!visible) {
    std::fill(q, q + 6, 0u);
    return;
  }
  q[0] = a;
  q[1] = a + 1;
  q[2] = (a + 3) % m2;
  q[3] = a;
  q[4] = (a + 3) % m2;
  q[5] = (a + 2) % m2;
}

void QXTrail::SetSegmentVertices(int i, float halfWidth) {
  const Segment& s = _segments[static_cast<size_t>(i)];
  _mesh->positions[static_cast<size_t>(2 * i)] = s.Pos + s.Normal * halfWidth;
  _mesh->positions[static_cast<size_t>(2 * i + 1)] = s.Pos - s.Normal * halfWidth;
}

void QXTrail::SetSegmentColor(int i, Color c) {
  const Color q = Quantized(c);
  _mesh->colors[static_cast<size_t>(2 * i)] = q;
  _mesh->colors[static_cast<size_t>(2 * i + 1)] = q;
}

// Freezes the old head at p, makes the next slot the new head and shows the quad between them. The
// ring has to be longer than the number of live segments: by default 0.7 s of life at one segment
// per 0.05 s is about 14, well below 30.
void QXTrail::AddSegment(Vector3 p, Vector3 n) {
  Segment& old = _segments[static_cast<size_t>(_lastSegmentNum)];
  old.Pos = p;
  old.Normal = n;
  const int o = _lastSegmentNum;
  _lastSegmentNum = (o + 1) % _maxSegments;
  Segment& head = _segments[static_cast<size_t>(_lastSegmentNum)];
  head.LifeTime = head.PrevLifeTime = _startSegmentLifeTime;
  head.Active = true;
  head.ShouldDeactivate = false;
  SetQuad(o, true);
}

void QXTrail::Update() {
  // A run that nobody sees draws no ribbon (nothing else reads it).
  if (engine::Renderer::unseen()) return;
  UpdateGeometry(engine::Time::deltaTime());
}

void QXTrail::UpdateGeometry(float dt) {
  const Vector3 p = FollowedPosition();
  // LateUpdate does the counting, so the first three updates after a reset see 0, 1 and 2 and only
  // track the position. The fourth then measures one frame of movement and not the jump.
  if (_numberOfFramesSinceReset < 3) {
    _prevPos = p;
    return;
  }
  const float dx = p.x - _prevPos.x, dy = p.y - _prevPos.y;
  const float dist = std::sqrt(dx * dx + dy * dy);
  // A resting object has no direction to divide out, so speed, timer and head stay as they are
  // while the segments below go on ageing.
  if (dist > 0.000001f) {
    // Moves the filtered speed part of the way to the measured one: with a smoothing of 3 and dt =
    // 0.02, 6% of the difference per frame.
    if (dt > 0.00001f) _filteredSpeed += (dist / dt - _filteredSpeed) * _speedSmooth * dt;
    // The direction of travel turned a quarter clockwise: moving right, (1, 0), gives (0, -1).
    const Vector3 n{dy / dist, -dx / dist, 0};
    _addNewSegmentTimer -= dt;
    if (_addNewSegmentTimer < 0) {
      _addNewSegmentTimer = _addNewSegmentTimeInterval;
      AddSegment(p, n);
      _trianglesChanged = true;
    }
    Segment& head = _segments[static_cast<size_t>(_lastSegmentNum)];
    head.Normal = n;
    head.Pos = p;
    // With the defaults, a filtered speed of 5.1 gives 0.1 x (5.1 - 0.1) = 0.5; 0.1 or less makes
    // the head fully transparent.
    head.Intensity = Mathf::Clamp01(_speedSensitivity * (_filteredSpeed - _speedOffset));
  }
  for (int i = 0; i < _maxSegments; ++i) {
    Segment& s = _segments[static_cast<size_t>(i)];
    if (!s.Active) continue;
    s.PrevLifeTime = s.LifeTime;
    if (s.LifeTime <= 0) continue;  // expired: keeps its last vertices and colours
    s.LifeTime -= dt;
    if (s.LifeTime <= 0) {
      s.LifeTime = 0;
      s.ShouldDeactivate = true;
    }
    // Halfway through its life, with 0.35 of 0.7 s left, age is 0.5 and the default width is 0.3,
    // so 0.15 goes to each side.
    const float age = 1 - s.LifeTime / _startSegmentLifeTime;
    // The head takes the gradient's end colour whatever its age, as LateUpdate does.
    Color c = _gradient.Evaluate(i == _lastSegmentNum ? 1.0f : age);
    c.a *= s.Intensity;
    SetSegmentColor(i, c);
    SetSegmentVertices(i, (_startWidth + (_endWidth - _startWidth) * age) * 0.5f);
  }
  for (int l = 0; l < _maxSegments; ++l) {
    Segment& s = _segments[static_cast<size_t>(l)];
    const Segment& next = _segments[static_cast<size_t>((l + 1) % _maxSegments)];
    // Quad l also uses the vertices of its younger neighbour, so it has to stay until that one has
    // expired too, or the visible end of the ribbon would be cut off.
    if (s.Active && s.ShouldDeactivate && (next.ShouldDeactivate || !next.Active)) {
      s.Active = false;
      s.ShouldDeactivate = false;
      SetQuad(l, false);
      _trianglesChanged = true;
    }
  }
  _prevPos = p;
}

void QXTrail::LateUpdate() {
  if (engine::Renderer::unseen()) return;
  ++_numberOfFramesSinceReset;
  if (_numberOfFramesSinceReset > 3) {
    Segment& head = _segments[static_cast<size_t>(_lastSegmentNum)];
    // Read again here because the object may have moved after Update; otherwise the ribbon's tip
    // would lag behind it.
    head.Pos = FollowedPosition();
    Color c = _gradient.Evaluate(1);
    c.a *= head.Intensity;
    SetSegmentColor(_lastSegmentNum, c);
    SetSegmentVertices(_lastSegmentNum, _startWidth * 0.5f);
  }
  // Vertices and colours go up every frame; the renderer re-sends the triangles with them.
  _mesh->MarkUploadNeeded();
  // The bounds are a fixed box around the object, not measured from the vertices: the default size
  // of 5 reaches 2.5 units each way.
  const Vector3 centre = FollowedPosition();
  _mesh->SetBounds(engine::Bounds{centre - _maxBounds * 0.5f, centre + _maxBounds * 0.5f});
  _trianglesChanged = false;
}
