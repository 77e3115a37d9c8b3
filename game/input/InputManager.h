// InputManager: what the on-screen buttons are doing, per action, for everyone to read.
//
//   ActionPress(a)    pointer went down on a button: pressed this frame (unless already held), held
//   ActionRelease(a)  pointer went up: released this frame (only if it was held), not held
//   TriggerAction(a)  a tap in one call: pressed and released this frame
//   GetActionDown(a)  GetAction(a)  GetActionUp(a)   pressed this frame / held / released this frame
//   ShowShowPanel() / HideShowPanel() / showPanelVisible()   the panel of on-screen play buttons
//   EndOfFrame()      clears pressed/released flags (the game's input system calls it after every
//                     frame's updates), so a press is seen by every reader for the rest of its frame
//   ResetState()      everything released (fresh runtime)
//
// One state for the program; the on-screen button components drive it.
#pragma once

#include "game/input/InputActionType.h"

class InputManager {
public:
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

    static void EndOfFrame();
    static void ResetState();

private:
    static int Index(InputActionType action);

    static bool _actionDown[kInputActionTypeCount];
    static bool _actionHold[kInputActionTypeCount];
    static bool _actionUp[kInputActionTypeCount];
    static bool _showPanelVisible;
};
