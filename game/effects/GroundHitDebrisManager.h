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
//
// With _debrisPS set (a Mesh-mode particle system) the live pieces are drawn through it, all in
// one draw call: it is cleared every Update and each piece writes itself in its late update.
//
// At start the pool is filled with _prewarmCount pieces of each colour (each switched on once)
// and each floor has held a largest burst, so bursts during play take parked pieces and
// allocate nothing (a larger pile of bursts makes more, once). In a run that nobody sees
// (Renderer::unseen) bursts spawn nothing and the pool is not filled.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"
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
    static constexpr int kLargestBurst = 12;  // pieces a floor is made ready for (a death spawns 11)
    static void Describe(engine::TypeInfo<GroundHitDebrisManager>& t);

    // Pieces a burst spawns for a hit speed (the rule of SpawnGroundDebris).
    static int DebrisCountForHit(float hitVelocity);

    void SpawnGroundDebris(TessilColor color, engine::Vector3 contactPoint, engine::Vector3 contactNormal,
                           float hitVelocity, engine::Vector2 playerVelocity);
    engine::GameObject* SpawnGroundDebris(TessilColor color, engine::Vector3 pos, engine::Vector3 velocity,
                                          engine::Vector3 torque);

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::GameObject> _blueDebris;
    engine::Ref<engine::GameObject> _redDebris;
    engine::Ref<engine::ParticleSystem> _debrisPS;
    int _prewarmCount = 24;

private:
    engine::Transform* NextFloor(float height);
    engine::Ref<engine::GameObject> _floors[kFloorCount];
    int _nextFloor = 0;
    engine::Transform* _currentFloor = nullptr;  // parent of the burst being spawned
};
