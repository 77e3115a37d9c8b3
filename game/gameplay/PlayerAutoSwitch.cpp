/*
 * Flips the player's colour when it enters a trigger whose layer is in the gate mask.
 */
#include "game/gameplay/PlayerAutoSwitch.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/PlayerColor.h"

void PlayerAutoSwitch::Awake() {
    if (!_playerColor) _playerColor = GetComponent<PlayerColor>();
}

void PlayerAutoSwitch::OnTriggerEnter2D(engine::Collider2D& other) {
    // Layer 9 is tested as bit 9, value 512; the default mask of 0 matches no layer.
    if ((_autoSwitchGateLayerMask & (1 << other.gameObject().layer)) == 0) return;
    if (_playerColor) _playerColor->SwitchColor();
}

void PlayerAutoSwitch::Describe(engine::TypeInfo<PlayerAutoSwitch>& t) {
    t.Field("_autoSwitchGateLayerMask", &PlayerAutoSwitch::_autoSwitchGateLayerMask)
        .Field("_playerColor", &PlayerAutoSwitch::_playerColor);
}

DICHROMA_COMPONENT(PlayerAutoSwitch)
