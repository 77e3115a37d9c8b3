#pragma once
// PauseMenuManager: the pause menu screen: the level's four objective rows and the continue,
// home and restart buttons. Made by PauseManager from its template on the first pause.
//
//   ShowMenu(world, level, pickedCoins, totalCoins, pickedCrystals, totalCrystals)
//       ignored while shown; else marks the real time, fills the rows from the player's stored
//       record and the level's static record, sets the animator bool "ShowMenu" (and fires
//       "Tutorial" on a tutorial level) and advances the animator by 0.01 s at once
//       and selects the continue button (`_nonTouchContinueButton`), so arrows, Return / pad A
//       and Escape / pad B work at once
//   HideMenu()              ignored while hidden; else the animator bool "ShowMenu" = false, and
//                           the selection is cleared when it lies in the menu
//   OnCancel                the event system's cancel (Escape, pad B) on the menu: continue
//   IsShown()               true from ShowMenu to HideMenu
//   CanInteractWithMenu()   shown, and more than kInteractionDelay (0.5 s) of real time since
//   ContinueButtonPressed(), HomeButtonPressed(), RestartButtonPressed()
//       the buttons' calls: each raises its event only when CanInteractWithMenu(). Once home or
//       restart has answered, the menu answers no button until it is shown again: the run is
//       leaving, and a second press must not turn it to another destination or back into play.
// Rows: coins and crystals show a check mark when the objective is completed, else the detail
// "{picked}<size=30> / {total}</size>" (a completed row keeps the detail text of its design); the
// no-colour-switch row is locked until the record can complete it; the extra-star row exists only
// once the player can complete that objective at all.
//
// Fields (scene data): `_animator`, `_objective0` … `_objective3` (coins, crystals, no colour
// switch, extra star), `_nonTouchContinueButton` (the control selected when the menu shows) and
// `_previouslySelectedGameObject` (kept, not used).
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
template <class T> class TypeInfo;
class Animator;
class GameObject;
}
class PauseObjective;

class PauseMenuManager : public engine::Behaviour, public engine::ICancelHandler {
public:
    static constexpr const char* kShowMenuParameter = "ShowMenu";
    static constexpr const char* kTutorialTrigger = "Tutorial";
    // Real seconds after showing before the buttons answer.
    static constexpr float kInteractionDelay = 0.5f;
    // Animation advanced at once when the menu shows.
    static constexpr float kShowAdvance = 0.01f;

    static void Describe(engine::TypeInfo<PauseMenuManager>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void ShowMenu(int worldNum, int levelNum, int pickedCoinsCount, int totalCoins, int pickedCrystalsCount,
                  int totalCrystals);
    void HideMenu();
    bool IsShown() const { return _showMenu; }
    bool CanInteractWithMenu() const;

    void ContinueButtonPressed();
    void HomeButtonPressed();
    void RestartButtonPressed();

    void OnCancel(engine::BaseEventData& e) override;

    // The detail text of a counted objective: "3<size=30> / 10</size>".
    static std::string ObjectiveText(int picked, int total);

    engine::Event<void()> HomeButtonPressedEvent;
    engine::Event<void()> RestartButtonPressedEvent;
    engine::Event<void()> ContinueButtonPressedEvent;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<PauseObjective> _objective0;
    engine::Ref<PauseObjective> _objective1;
    engine::Ref<PauseObjective> _objective2;
    engine::Ref<PauseObjective> _objective3;
    engine::Ref<engine::GameObject> _nonTouchContinueButton;
    engine::Ref<engine::GameObject> _previouslySelectedGameObject;

private:
    bool _showMenu = false;
    bool _leaving = false;
    float _showMenuTime = 0.0f;
};
