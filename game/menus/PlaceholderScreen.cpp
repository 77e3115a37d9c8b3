/*
 * Shows a simple text screen and moves the player on from it. `_screen` selects both the text that
 * Start writes and the destination that Continue picks: a finished level leads to the level
 * selection, a hint to the scene named in its setup, and the other kinds to the last played level.
 * Update turns a jump or submit press into Continue, which is also exposed by name. Start must run
 * first, because it records the time from which Continue measures its input guard.
 */
#include "game/menus/PlaceholderScreen.h"

#include <cstdio>
#include <string>

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIText.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelStaticData.h"
#include "game/core/WorldStaticData.h"
#include "game/input/GeneralInput.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/LevelCompleteSetup.h"
#include "game/menus/LevelSelectionSetup.h"
#include "game/menus/MainGameSceneLoader.h"

void PlaceholderScreen::Describe(engine::TypeInfo<PlaceholderScreen>& t) {
    t.Field("_screen", &PlaceholderScreen::_screen)
        .Field("_title", &PlaceholderScreen::_title)
        .Field("_detail", &PlaceholderScreen::_detail)
        .Method("Continue", &PlaceholderScreen::Continue);
}

DICHROMA_ENUM(PlaceholderScreen::ScreenEnum, {"MainMenu", PlaceholderScreen::ScreenEnum::MainMenu},
              {"WorldSelection", PlaceholderScreen::ScreenEnum::WorldSelection},
              {"LevelSelection", PlaceholderScreen::ScreenEnum::LevelSelection},
              {"LevelComplete", PlaceholderScreen::ScreenEnum::LevelComplete},
              {"HintMenu", PlaceholderScreen::ScreenEnum::HintMenu})
DICHROMA_COMPONENT(PlaceholderScreen)

namespace {
// Falls back to an empty string when the data manager or the level is missing, so the `%s` formats
// in Start are never given a null pointer.
const char* LevelName(int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    const LevelStaticData* level = data ? data->LevelStaticData(worldNum, levelNum) : nullptr;
    return level ? level->SceneName().c_str() : "";
}
}  // namespace

bool PlaceholderScreen::HasRun() {
    // A finished run handed over, or the record's test values put in place from scene data.
    return LevelCompleteSetup::IsSet() || LevelCompleteSetup::IsUsingTestSetup();
}

// Steps to the next level of the same world, then to level 0 of the following world. In a world of
// 10 levels, level 8 leads to 9, and level 9 leads to the next world's level 0. The outputs are
// set to the inputs first, so without data, or after the last level of the last world, the result
// is the same level again.
void PlaceholderScreen::NextLevel(int worldNum, int levelNum, int& nextWorld, int& nextLevel) {
    nextWorld = worldNum;
    nextLevel = levelNum;
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    const WorldStaticData* world = data->WorldStaticData(worldNum);
    if (world && levelNum + 1 < world->NumberOfLevels()) {
        nextLevel = levelNum + 1;
        return;
    }
    const WorldStaticData* following = data->WorldStaticData(worldNum + 1);
    if (following && following->NumberOfLevels() > 0) {
        nextWorld = worldNum + 1;
        nextLevel = 0;
    }
}

void PlaceholderScreen::Start() {
    engine::Time::SetTimeScale(1.0f);  // a level may have ended in slow motion
    // Unscaled time keeps the input guard in real seconds, whatever the time scale is.
    _shownAt = engine::Time::unscaledTime();
    // Every branch of the switch must fill this buffer, since it is shown afterwards. `snprintf`
    // cuts longer text to fit and still terminates it.
    char detail[256];
    const char* title = "Dichroma";
    switch (_screen) {
        case ScreenEnum::LevelComplete: {
            title = "Level complete";
            if (HasRun()) {
                std::snprintf(detail, sizeof detail,
                              "%s   %.2f s   coins %d / %d   crystals %d / %d%s\nJump or tap to continue",
                              LevelName(LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum()),
                              static_cast<double>(LevelCompleteSetup::Time()), LevelCompleteSetup::PickedCoinsCount(),
                              LevelCompleteSetup::TotalCoins(), LevelCompleteSetup::PickedCrystalsCount(),
                              LevelCompleteSetup::TotalCrystals(),
                              LevelCompleteSetup::ExtraStarPicked() ? "   extra star" : "");
            } else {
                // Without a run there are no results to print, so just the prompt is shown.
                std::snprintf(detail, sizeof detail, "Jump or tap to play");
            }
            break;
        }
        case ScreenEnum::HintMenu:
            title = "A hint";
            std::snprintf(detail, sizeof detail, "%s\nJump or tap to play",
                          HintMenuSetup::Hint() == HintsManager::HintsEnum::SpeedUpPickups
                              ? "Boost pickups appear as you earn the objectives of the levels"
                              : "You can switch colour just after landing on the other colour");
            break;
        // The main menu, world selection and level selection share this text: the name of the
        // level that Continue would load.
        default: {
            GameDataManager* data = GameDataManager::Instance();
            std::snprintf(detail, sizeof detail, "%s\nJump or tap to play",
                          data ? LevelName(data->LastPlayedWorldNumForCurrentPlayer(), data->LastPlayedLevelNumForCurrentPlayer())
                               : "");
            break;
        }
    }
    // Both text references are optional; a missing one is skipped.
    if (engine::UIText* text = _title.Get()) text->SetText(title);
    if (engine::UIText* text = _detail.Get()) text->SetText(detail);
}

void PlaceholderScreen::Update() {
    // Jump and submit pressed in the same frame make a single call.
    if (GeneralInput::GetButtonDown(GeneralInput::Action::Jump) || GeneralInput::GetButtonDown(GeneralInput::Action::Submit))
        Continue();
}

void PlaceholderScreen::Continue() {
    // Ignores presses within `kInputGuard` of the screen appearing, such as one left over from
    // play, and any press after a load has been requested. `_continued` is set below once a branch
    // has what it needs, so an attempt that returns early can be repeated.
    if (_continued || engine::Time::unscaledTime() - _shownAt < kInputGuard) return;
    MainGameSceneLoader* loader = MainGameSceneLoader::Instance();
    switch (_screen) {
        case ScreenEnum::HintMenu:
            // With no scene to go to, the screen stays up and still accepts later presses.
            if (HintMenuSetup::NextSceneName().empty()) return;
            _continued = true;
            GameScenesManager::LoadSceneAfterDelay(HintMenuSetup::NextSceneName(), 0.4f);
            return;
        case ScreenEnum::LevelComplete: {
            // Continue: back to the level selection, which presents the run's results.
            const int world = HasRun() ? LevelCompleteSetup::WorldNum() : 0;
            // Without a run, world 0 and level 0 are handed over instead.
            const int level = HasRun() ? LevelCompleteSetup::LevelNum() : 0;
            _continued = true;
            // The setup is filled in before the transition is requested, so it is in place when
            // the level selection scene starts.
            LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, world, level, true);
            GameScenesManager::TransitionToScene(GameScenesManager::kLevelSelectionSceneName, 0.4f);
            return;
        }
        default: {
            GameDataManager* data = GameDataManager::Instance();
            // Needs both the loader and the player's data; if either is missing, nothing is loaded
            // and a later press tries again.
            if (!loader || !data) return;
            _continued = true;
            loader->LoadMainGameScene(data->LastPlayedWorldNumForCurrentPlayer(), data->LastPlayedLevelNumForCurrentPlayer(), 0.4f);
            return;
        }
    }
}
