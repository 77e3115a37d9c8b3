#pragma once
// PauseKeyController: the pause key of a keyboard or controller (GeneralInput's Pause action:
// Escape, the pad's Start button) acts on the game scene's pause flow as the on-screen buttons do.
//
//   While the pause menu is shown:  the key presses the menu's continue button (with the
//                                   menu's own 0.5 s guard)
//   Otherwise:                      the key presses the HUD's pause button (ignored while the
//                                   HUD is hidden: countdown, death, finish, leaving)
// One per game scene, beside the HUD; it finds the HUD and the pause controller through
// CoreManagers. Checked every frame, on real time (it works while the game is paused).
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}
class HUDManager;
class PauseManager;

class PauseKeyController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<PauseKeyController>& t);

    // What one press of the key does now (also the simulation's "pause" / "resume" path).
    static void PressPauseKey();

    void Update() override;
};
