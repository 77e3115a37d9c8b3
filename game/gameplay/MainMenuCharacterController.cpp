/*
 * Sets up the menu character once in Awake: animator parameters first, then the colour.
 */
#include "game/gameplay/MainMenuCharacterController.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/PlayerColor.h"

void MainMenuCharacterController::Awake() {
    if (engine::Animator* animator = GetComponentInChildren<engine::Animator>(true)) {
        animator->SetBool("FloorGrounded", true);
        animator->SetFloat("SkateAngle", 0.5f);
        animator->SetTrigger("SwitchToSkating");
        // A zero-length update applies the parameters and the trigger now without advancing time.
        animator->Update(0.0f);
    }
    if (!_playerColor) _playerColor = GetComponent<PlayerColor>();
    // A new PlayerColor is Blue, so this flips it once and raises its change event.
    if (_playerColor) _playerColor->SetColor(TessilColor::Red);
}

void MainMenuCharacterController::Describe(engine::TypeInfo<MainMenuCharacterController>& t) {
    t.Field("_playerColor", &MainMenuCharacterController::_playerColor);
}

DICHROMA_COMPONENT(MainMenuCharacterController)
