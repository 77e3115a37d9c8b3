/*
 * Eases a stored pitch toward the player's elevation after the frame's updates and writes it to
 * the local x angle, leaving yaw and roll as they are. The stored pitch has the opposite sign to
 * the Euler angle.
 */
#include "game/gameplay/GameCameraAngle.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

using engine::Mathf;

void GameCameraAngle::Describe(engine::TypeInfo<GameCameraAngle>& t) {
  t.Field("_playerNode", &GameCameraAngle::_playerNode)
      .Field("_minAngle", &GameCameraAngle::_minAngle)
      .Field("_maxAngle", &GameCameraAngle::_maxAngle)
      .Field("_smooth", &GameCameraAngle::_smooth)
      .Field("_offset", &GameCameraAngle::_offset);
}

DICHROMA_COMPONENT(GameCameraAngle)

void GameCameraAngle::LateUpdate() {
  // Seeded before the player check, so the offset applies even while no player is set.
  if (!_started) {
    _angle = _offset;  // the pitch starts at the offset
    _started = true;
  }
  engine::Transform* player = _playerNode.Get();
  if (!player) return;
  const engine::Vector3 d = player->position() - transform().position();
  float target = std::atan2(d.y, d.z) * Mathf::kRad2Deg + _offset;
  // With the defaults the range is -15 to 5; a level player gives 0 - 5 = -5, so x becomes 5.
  target = Mathf::Clamp(target, -_maxAngle, -_minAngle);
  _angle = Mathf::Lerp(_angle, target, engine::Time::deltaTime() * _smooth);
  engine::Vector3 euler = transform().localEulerAngles();
  euler.x = -_angle;
  transform().SetLocalEulerAngles(euler);
}
