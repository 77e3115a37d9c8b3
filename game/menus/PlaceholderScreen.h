#pragma once
// PlaceholderScreen: a plain stand-in for a menu screen that is not built yet, so the game runs
// from the intro to a level, through the level complete screen to the next level, and back from
// the pause menu's home button. It shows a title and a line of detail, and continues on Jump,
// Submit (Space, Return, pad A) or a tap on its full-screen button (bound to Continue):
//
//   MainMenu        plays the player's last played level
//   LevelComplete   the finished level's time and pickups (LevelCompleteSetup), then the level
//                   selection of its world (MoveUp, world, level, true), which presents the run
//   HintMenu        the hint that is due, then the level it was shown for (HintMenuSetup)
// Presses in the first kInputGuard seconds are ignored (a jump held from the level that ended),
// and the screen continues once.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class UIText;
template <class T> class TypeInfo;
}

class PlaceholderScreen : public engine::Behaviour {
public:
    enum class ScreenEnum : int32_t { MainMenu = 0, WorldSelection = 1, LevelSelection = 2, LevelComplete = 3, HintMenu = 4 };
    static constexpr float kInputGuard = 0.4f;  // real seconds

    static void Describe(engine::TypeInfo<PlaceholderScreen>& t);

    void Start() override;
    void Update() override;
    void Continue();

    // Where LevelComplete goes after (world, level): the next level of the world, or the first
    // level of the next world, or (after the last level of the last world) the same level again.
    static void NextLevel(int worldNum, int levelNum, int& nextWorld, int& nextLevel);
    // LevelComplete has a run to show: one was handed over, or the record's test values are in place.
    static bool HasRun();

    ScreenEnum _screen = ScreenEnum::MainMenu;
    engine::Ref<engine::UIText> _title;
    engine::Ref<engine::UIText> _detail;

private:
    float _shownAt = 0;
    bool _continued = false;
};
