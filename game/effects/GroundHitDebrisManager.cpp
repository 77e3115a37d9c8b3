/*
 * Awake builds the ring of floors and Start fills the pool; the burst form of SpawnGroundDebris
 * then draws on both. It takes a floor from NextFloor and leaves it in _currentFloor, where the
 * single-piece form finds its parent, so a piece spawned outside a burst gets none. Update empties
 * the shared particle system before the pieces' late updates write into it again.
 */
#include "game/effects/GroundHitDebrisManager.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/effects/GroundHitDebris.h"

void GroundHitDebrisManager::Describe(engine::TypeInfo<GroundHitDebrisManager>& t) {
    t.Field("_blueDebris", &GroundHitDebrisManager::_blueDebris)
        .Field("_redDebris", &GroundHitDebrisManager::_redDebris)
        .Field("_debrisPS", &GroundHitDebrisManager::_debrisPS)
        .Field("_prewarmCount", &GroundHitDebrisManager::_prewarmCount);
}

DICHROMA_COMPONENT(GroundHitDebrisManager)

void GroundHitDebrisManager::Awake() {
    engine::Scene* scene = gameObject().scene();
    for (int i = 0; i < kFloorCount; ++i) _floors[i] = engine::GameObject::Create("DebrisFloor" + std::to_string(i), scene);
    // Each floor holds a largest burst once now (stand-ins, passed from floor to floor and then
    // dropped), so its list of children never grows during play.
    engine::GameObject* standIns[kLargestBurst] = {};
    for (engine::GameObject*& s : standIns) {
        s = engine::GameObject::Create("DebrisStandIn", scene);
        s->SetActive(false);
    }
    for (engine::Ref<engine::GameObject>& floor : _floors)
        for (engine::GameObject* s : standIns) s->transform().SetParent(&floor->transform(), false);
    for (engine::GameObject* s : standIns) engine::Object::Destroy(s);
}

void GroundHitDebrisManager::Start() {
    // Debris only shows on screen: a run that nobody sees spawns none, so it needs no pool.
    if (_prewarmCount <= 0 || engine::Renderer::unseen()) return;
    engine::ObjectPool& pool = engine::ObjectPool::Main();
    // Each piece is switched on once now, so its creation work (its mesh, its subscriptions) is
    // done before play and taking it later allocates nothing.
    std::vector<engine::GameObject*> pieces;
    pieces.reserve(static_cast<size_t>(_prewarmCount));
    for (const engine::GameObject* templ : {_blueDebris.Get(), _redDebris.Get()}) {
        if (!templ) continue;
        pool.Prewarm(*templ, _prewarmCount);
        pieces.clear();
        // All pieces are taken before the first goes back; returning each at once could hand out
        // the same piece again and leave the others never switched on.
        for (int i = 0; i < _prewarmCount; ++i) pieces.push_back(pool.Spawn(*templ));
        for (engine::GameObject* piece : pieces)
            if (piece) pool.Recycle(*piece);
    }
}

void GroundHitDebrisManager::Update() {
    // The pieces emit themselves anew each frame, so without this the copies from earlier frames
    // would pile up.
    if (engine::ParticleSystem* ps = _debrisPS.Get()) ps->Clear();
}

int GroundHitDebrisManager::DebrisCountForHit(float hitVelocity) {
    // The cast drops the fraction: 3.2 gives 3.4 and so 3 pieces. Speeds under 1.5 can give a
    // negative count, as 0 gives -3, which the caller treats as none.
    return static_cast<int>((hitVelocity - 1.5f) * 2.0f);
}

engine::Transform* GroundHitDebrisManager::NextFloor(float height) {
    engine::GameObject* floor = _floors[_nextFloor].Get();
    // The index advances even when this floor is gone, so a missing floor costs only its own turn.
    // After eight bursts the first floor is moved again, along with any piece still parented to
    // it.
    _nextFloor = (_nextFloor + 1) % kFloorCount;
    if (!floor) return nullptr;
    floor->transform().SetPosition(engine::Vector3{0.0f, height, 0.0f});
    return &floor->transform();
}

void GroundHitDebrisManager::SpawnGroundDebris(TessilColor color, engine::Vector3 p, engine::Vector3 n, float h,
                                               engine::Vector2 w) {
    const int count = DebrisCountForHit(h);
    if (count < 1 || engine::Renderer::unseen()) return;
    // t is the normal turned by a quarter, so it runs along the surface. On a floor with normal
    // (0, 1, 0) it is (1, 0, 0), and a player velocity of (5, -4) leaves s = (5, 0, 0): only the
    // sliding part is carried over.
    const engine::Vector3 t{n.y, -n.x, 0.0f};
    const engine::Vector3 s = engine::Vector3::Project(engine::Vector3{w.x, w.y, 0.0f}, t);
    _currentFloor = NextFloor(p.y);
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 r = engine::ParticleRandom::onUnitSphere();
        // Taking absolute values turns the random direction towards positive x and y before the
        // normal is added. It is then scaled by the hit speed, for example 6 * 0.23 + 0.4 = 1.78.
        const engine::Vector3 d = engine::Vector3{std::fabs(r.x), std::fabs(r.y), r.z} + n;
        engine::Vector3 v = d * (h * 0.23f + 0.4f) + s * engine::ParticleRandom::Range(0.6f, 0.8f);
        // Replaces the depth speed computed above with a fixed one, towards or away from the
        // viewer with equal chance.
        v.z = engine::ParticleRandom::value() < 0.5f ? 0.7f : -0.7f;
        const engine::Vector2 c = engine::ParticleRandom::insideUnitCircle();
        SpawnGroundDebris(color, p, v, engine::Vector3{c.x * 360.0f, c.y * 360.0f, 0.0f});
    }
    // Cleared so that a later single spawn does not attach itself to this burst's floor.
    _currentFloor = nullptr;
}

engine::GameObject* GroundHitDebrisManager::SpawnGroundDebris(TessilColor color, engine::Vector3 pos,
                                                              engine::Vector3 velocity, engine::Vector3 torque) {
    engine::GameObject* templ = color == TessilColor::Blue ? _blueDebris.Get() : _redDebris.Get();
    if (!templ) return nullptr;
    engine::Transform* parent = _currentFloor;
    engine::GameObject* piece =
        engine::ObjectPool::Main().Spawn(*templ, pos, engine::Quaternion::Identity(), parent);
    if (!piece) return nullptr;
    if (GroundHitDebris* debris = piece->GetComponent<GroundHitDebris>()) {
        // The piece moves in its parent's coordinates, so its start is read back from the local
        // position instead of pos: under a floor at height 3, a world height of 3 becomes 0.
        debris->SetPosition(piece->transform().localPosition());
        debris->SetVelocity(velocity);
        debris->SetTorque(torque);
        debris->SetDrawSystem(_debrisPS.Get());
    }
    return piece;
}
