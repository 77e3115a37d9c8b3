/*
 * Moves a mesh from its start offset to its local origin in a sequence that OnEnable starts afresh
 * each time.
 */
#include "game/effects/BGMountain.h"

#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void BGMountain::Describe(engine::TypeInfo<BGMountain>& t) {
  t.Field("_mesh", &BGMountain::_mesh)
      .Field("_startOffset", &BGMountain::_startOffset)
      .Field("_introDuration", &BGMountain::_introDuration)
      .Field("_animationCurve", &BGMountain::_animationCurve);
}

DICHROMA_COMPONENT(BGMountain)

void BGMountain::OnEnable() {
  engine::Transform* mesh = _mesh.Get();
  if (!mesh) return;
  mesh->SetLocalPosition(_startOffset);
  // A rise still running from an earlier enable would otherwise move the same mesh alongside the
  // new one.
  StopSequence("Rise");
  StartSequence(Rise(), "Rise");
}

engine::Sequence BGMountain::Rise() {
  float elapsed = 0;
  while (elapsed < _introDuration) {
    // Looked up again after each wait, as the mesh may have been destroyed meanwhile.
    engine::Transform* mesh = _mesh.Get();
    if (!mesh) co_return;
    const float c = engine::Mathf::Clamp01(_animationCurve.Evaluate(elapsed / _introDuration));
    // With an offset of -5 and c at 0.25, y is -3.75.
    mesh->SetLocalPosition(_startOffset * (1 - c));
    elapsed += engine::Time::deltaTime();
    co_await engine::EndOfFrame{};
  }
  // Also the whole effect when the duration is 0, where the loop and its division are skipped.
  if (engine::Transform* mesh = _mesh.Get()) mesh->SetLocalPosition(engine::Vector3{0, 0, 0});
}
