/*
 * Spawns a pooled copy of the template under this object, tilts it and remembers it. Returning the
 * copy to the pool is left to the copy itself.
 */
#include "game/hud/BonusIndicatorManager.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/ObjectPool.h"

void BonusIndicatorManager::Describe(engine::TypeInfo<BonusIndicatorManager>& t) {
    t.Field("_bonusIndicatorTemplate", &BonusIndicatorManager::_bonusIndicatorTemplate);
}

DICHROMA_COMPONENT(BonusIndicatorManager)

void BonusIndicatorManager::ShowBonus(std::string_view, engine::Color) {
    const engine::GameObject* templ = _bonusIndicatorTemplate.Get();
    if (!templ) {
        engine::Log::Warning("object '" + gameObject().name + "': BonusIndicatorManager has no indicator template");
        return;
    }
    engine::GameObject* indicator = engine::ObjectPool::Main().Spawn(*templ, &transform());
    // Leaving here keeps `_sideSwitch` as it was, so the alternation follows labels shown, not
    // calls made.
    if (!indicator) return;
    // `_sideSwitch` starts false, so the first label leans 0 to 4 degrees, the second -4 to 0, and
    // so on.
    const float angle = _sideSwitch ? engine::Random::Range(-kMaxAngle, 0.0f) : engine::Random::Range(0.0f, kMaxAngle);
    indicator->transform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
    _sideSwitch = !_sideSwitch;
    _lastIndicator = indicator;
}
