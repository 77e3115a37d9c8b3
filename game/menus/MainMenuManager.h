#pragma once
// MainMenuManager: the main menu ("MainMenu"): the title over the character running on a short
// stretch of the last played world, and the Start, Settings and Exit buttons.
//
//   Start()                    the channel's screen change 1 and the menu move sound; selects
//                              `_firstSelected` (Start) for keyboard and pad players
//   StartButtonPressed()       screen change 5, trigger "Outro", move sound, to "WorldSelection"
//   SettingsButtonPressed()    trigger "Outro", move sound, to "SettingsNS"
//   GameExitButtonPressed()    quits the program (the progress is saved on quit)
//   GameCenterButtonPressed()  the platform game service's own screen: not linked in this
//                              edition, so it only logs (the button is not shown)
// Transitions last at least kTransitionDuration game seconds. The buttons have no guard of their
// own: a second press during a transition is dropped by the scene manager (the animation and the
// sound do play again).
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class Animator;
class GameObject;
template <class T> class TypeInfo;
}

class MainMenuManager : public engine::Behaviour {
public:
    static constexpr const char* kOutroTriggerID = "Outro";
    static constexpr float kTransitionDuration = 0.4f;  // game seconds
    static constexpr int kMainMenuScreen = 1;           // channel screen numbers
    static constexpr int kWorldSelectionScreen = 5;

    static void Describe(engine::TypeInfo<MainMenuManager>& t);

    void Start() override;

    void StartButtonPressed();
    void SettingsButtonPressed();
    void GameExitButtonPressed();
    void GameCenterButtonPressed();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _firstSelected;

private:
    void Outro(const char* sceneName);
};
