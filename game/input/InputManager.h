// InputManager: what the on-screen buttons are doing, per action, for everyone to read, and the
// objects of the on-screen controls (the play buttons' panel, the pause and back buttons).
//
//   ActionPress(a)    pointer went down on a button: pressed this frame (unless already held), held;
//                     logs "down true " for a new press
//   ActionRelease(a)  pointer went up: released this frame (only if it was held), not held;
//                     logs "down false" for a release of a held action
//   TriggerAction(a)  a tap in one call: pressed and released this frame
//   GetActionDown(a)  GetAction(a)  GetActionUp(a)   pressed this frame / held / released this frame
//   ShowShowPanel() / HideShowPanel() / showPanelVisible()   the panel of on-screen play buttons
//   EndOfFrame()      clears pressed/released flags (the game's input system calls it after every
//                     frame's updates), so a press is seen by every reader for the rest of its frame
//   ResetState()      everything released (fresh runtime)
//
// The state is one for the program (static), so it reads the same with or without a component.
// Presses and releases that come after the frame's updates have run (the interface's pointer
// events are delivered after LateUpdate) are kept for the next frame instead of being cleared
// unseen: every Update and FixedUpdate sees each on-screen press exactly once.
//
// The component: one program-wide instance (Instance()). The first InputManager created keeps
// itself across scene changes; any later one (the on-screen controls are placed in several
// scenes) destroys its own object at creation. Fields (scene data): `ShowPanel` (the jump and
// switch buttons), `Pause` and `Esc` (the on-screen pause and back buttons, which the button bar
// shows and hides by scene).
#pragma once

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/input/InputActionType.h"

namespace engine {
template <class T> class TypeInfo;
class GameObject;
}

class InputManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<InputManager>& t);

    // The live program-wide instance, or nullptr.
    static InputManager* Instance();

    static void ActionPress(InputActionType action);
    static void ActionRelease(InputActionType action);
    static void TriggerAction(InputActionType action);

    static bool GetActionDown(InputActionType action);
    static bool GetAction(InputActionType action);
    static bool GetActionUp(InputActionType action);

    static void ShowShowPanel();
    static void HideShowPanel();
    static bool showPanelVisible();
    static void Reward() {}

    // Frame hooks (GameInputSystem): the updates of this frame are over (presses from now on
    // belong to the next frame); the frame ends.
    static void UpdatesDidFinish();
    static void EndOfFrame();
    static void ResetState();

    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCalls() const override { return false; }

    engine::Ref<engine::GameObject> ShowPanel;
    engine::Ref<engine::GameObject> Pause;
    engine::Ref<engine::GameObject> Esc;

private:
    static int Index(InputActionType action);
    static void ApplyShowPanel();

    static inline engine::Ref<InputManager> _instance;
    static bool _actionDown[kInputActionTypeCount];
    static bool _actionHold[kInputActionTypeCount];
    static bool _actionUp[kInputActionTypeCount];
    static bool _nextDown[kInputActionTypeCount];
    static bool _nextUp[kInputActionTypeCount];
    static bool _updatesFinished;
    static bool _showPanelVisible;
};
