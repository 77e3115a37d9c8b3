#pragma once
// QXTrail: a ribbon behind a moving object. A ring of `_maxSegments` segments in world space follows
// the object's path in the play plane; each segment is narrow when new (`_startWidth`) and widens as
// it ages (`_endWidth`), takes its colour from `_gradient` over its life, and fades with the object's
// speed. Segments freeze in place one by one (every `_addNewSegmentTimeInterval` s while moving),
// expire after `_startSegmentLifeTime` s of game time and are dropped once their younger neighbour
// has expired too. One dynamic mesh is rebuilt every frame from arrays allocated at creation.
//
// After ResetTrail() the ribbon is silent for three frames and its head is first drawn in the late
// update of the fourth.
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
template <class T>
class TypeInfo;
class MeshRenderer;
}  // namespace engine

class QXTrail : public engine::Behaviour {
 public:
  struct Segment {
    float LifeTime = 0;
    float PrevLifeTime = 0;
    float Intensity = 0;
    bool ShouldDeactivate = false;
    bool Active = false;
    engine::Vector3 Pos{0, 0, 0};
    engine::Vector3 Normal{0, 0, 0};
  };

  static void Describe(engine::TypeInfo<QXTrail>& t);

  // Empties the ribbon and restarts it at the followed object's current position.
  void ResetTrail();

  // Read-only views for tests and tools.
  const std::vector<Segment>& segments() const { return _segments; }
  int lastSegmentNum() const { return _lastSegmentNum; }
  const engine::Mesh* mesh() const { return _mesh.get(); }
  float filteredSpeed() const { return _filteredSpeed; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  engine::Ref<engine::Transform> _followedObject;  // none: the trail's own object
  int _maxSegments = 30;
  float _startWidth = 0.1f;
  float _endWidth = 0.5f;
  float _startSegmentLifeTime = 0.7f;
  float _addNewSegmentTimeInterval = 0.05f;
  float _speedSmooth = 3;
  float _speedSensitivity = 0.1f;
  float _speedOffset = 0.1f;
  engine::Vector3 _maxBounds{5, 5, 5};
  engine::Gradient _gradient;
  std::shared_ptr<engine::Material> _material;
  std::string _sortingLayerName;
  int _sortingOrder = 0;

 private:
  engine::Vector3 FollowedPosition();
  void UpdateGeometry(float dt);
  void AddSegment(engine::Vector3 p, engine::Vector3 n);
  void SetQuad(int i, bool visible);
  void SetSegmentVertices(int i, float halfWidth);
  void SetSegmentColor(int i, engine::Color c);

  std::shared_ptr<engine::Mesh> _mesh;
  engine::Ref<engine::GameObject> _rendererObject;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  engine::Vector3 _prevPos{0, 0, 0};
  float _filteredSpeed = 0;
  int _lastSegmentNum = 0;
  std::vector<Segment> _segments;
  int _numberOfFramesSinceReset = 0;
  float _addNewSegmentTimer = 0;
  bool _trianglesChanged = false;
};
