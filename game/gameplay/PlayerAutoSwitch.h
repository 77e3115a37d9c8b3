#pragma once
// PlayerAutoSwitch: colour gates. When the player's shape enters a trigger area on a layer
// in _autoSwitchGateLayerMask, the colour flips (a gate switch: it does not count as the
// player's own switch).
#include "engine/base/Component.h"
#include "engine/base/Object.h"

class PlayerColor;

namespace engine {
template <class T> class TypeInfo;
}

class PlayerAutoSwitch : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<PlayerAutoSwitch>& t);

    void SetGateLayerMask(int mask) { _autoSwitchGateLayerMask = mask; }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    int _autoSwitchGateLayerMask = 0;
    engine::Ref<PlayerColor> _playerColor;
};
