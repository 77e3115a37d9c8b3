#pragma once
// FlexyFollow: eases an object toward its target plus `_offset` by frame time × `_followSpeed`
// after every frame's updates; an axis whose flag is set snaps instead. Placed exactly at the first
// frame. With `_useLocalPosition` positions are read and written in parent-local coordinates.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class FlexyFollow : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<FlexyFollow>& t);
  void Start() override;
  void LateUpdate() override;

  engine::Ref<engine::Transform> _followObject;
  float _followSpeed = 2;
  engine::Vector3 _offset{0, 0, 0};
  bool _fixedXOffset = false, _fixedYOffset = false, _fixedZOffset = false;
  bool _useLocalPosition = false;

 private:
  engine::Vector3 Goal() const;
  engine::Vector3 Current();
  void Place(engine::Vector3 p);
};
