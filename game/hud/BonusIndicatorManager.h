#pragma once
// BonusIndicatorManager: shows short-lived tilted bonus labels, copies of one template taken from
// the object pool.
//
//   ShowBonus(text, color)   one indicator under this object (local placement), turned about the
//                            screen axis by a random angle: −4° to 0° and 0° to 4° alternately
//                            (the side flips with every call). The look comes from the template;
//                            text and colour are accepted for callers and not shown.
//   LastIndicator()          the indicator shown last (tests, tools)
// Each indicator returns itself to the pool after its life (BonusIndicator).
//
// Fields (scene data): `_bonusIndicatorTemplate` (a prefab).
#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class GameObject;
}

class BonusIndicatorManager : public engine::Behaviour {
public:
    // Largest lean of an indicator, degrees.
    static constexpr float kMaxAngle = 4.0f;

    static void Describe(engine::TypeInfo<BonusIndicatorManager>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void ShowBonus(std::string_view text, engine::Color color);
    engine::GameObject* LastIndicator() const { return _lastIndicator.Get(); }

    engine::Ref<engine::GameObject> _bonusIndicatorTemplate;

private:
    bool _sideSwitch = false;
    engine::Ref<engine::GameObject> _lastIndicator;
};
