#pragma once
// GroundHitDebrisManager: spawns debris pieces (GroundHitDebris) from the object pool, blue or
// red by the character's colour.
//
//   SpawnGroundDebris(color, contactPoint, contactNormal, hitVelocity, playerVelocity)
//       a burst for one impact: (hitVelocity - 1.5) x 2 pieces, truncated (none below one),
//       thrown off the surface along its normal and carried along the player's motion
//   SpawnGroundDebris(color, pos, velocity, torque)   one piece (Blue: blue template, else red)
//
// The pieces' floor plane is a fixed height in their parent's coordinates. Each burst gets a
// parent of its own at the impact's height (a ring of kFloorCount floor objects under this
// one, reused in turn), so the pieces bounce on the surface they came from.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/gameplay/TessilColor.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class TypeInfo;
}  // namespace engine

class GroundHitDebrisManager : public engine::Behaviour {
public:
    static constexpr int kFloorCount = 8;
    static void Describe(engine::TypeInfo<GroundHitDebrisManager>& t);

    // Pieces a burst spawns for a hit speed (the rule of SpawnGroundDebris).
    static int DebrisCountForHit(float hitVelocity);

    void SpawnGroundDebris(TessilColor color, engine::Vector3 contactPoint, engine::Vector3 contactNormal,
                           float hitVelocity, engine::Vector2 playerVelocity);
    engine::GameObject* SpawnGroundDebris(TessilColor color, engine::Vector3 pos, engine::Vector3 velocity,
                                          engine::Vector3 torque);

    void Awake() override;

    engine::Ref<engine::GameObject> _blueDebris;
    engine::Ref<engine::GameObject> _redDebris;

private:
    engine::Transform* NextFloor(float height);
    engine::Ref<engine::GameObject> _floors[kFloorCount];
    int _nextFloor = 0;
    engine::Transform* _currentFloor = nullptr;  // parent of the burst being spawned
};
