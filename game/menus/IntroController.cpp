/*
 * Runs the start-up steps as one sequence and then opens the first real screen. Start launches the
 * sequence, which readies the game service and the replay recorder, reads the player's first-start
 * flag, waits, and picks the scene by build mode and that flag. Everything ends in a single
 * LoadScene call, so each path must leave a valid name in its local variable.
 */
#include "game/menus/IntroController.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelStaticData.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/menus/GameScenesManager.h"
#include "game/online/GameCenterManager.h"
#include "game/recording/ReplayRecordingManager.h"

void IntroController::Describe(engine::TypeInfo<IntroController>& t) {
    t.Field("_animator", &IntroController::_animator).Field("_buildMode", &IntroController::_buildMode);
}

DICHROMA_ENUM(IntroController::BuildModeEnum, {"Normal", IntroController::BuildModeEnum::Normal},
              {"FullDemo", IntroController::BuildModeEnum::FullDemo},
              {"AppleDemo", IntroController::BuildModeEnum::AppleDemo},
              {"Betatest", IntroController::BuildModeEnum::Betatest})
DICHROMA_COMPONENT(IntroController)

// This edition always runs as a normal build, whatever the scene data says.
void IntroController::Awake() { _buildMode = BuildModeEnum::Normal; }

void IntroController::Start() { StartSequence(IntroSequence(), "IntroSequence"); }

engine::Sequence IntroController::IntroSequence() {
    engine::Time::SetTimeScale(1.0f);
    // The game service signs the local player in (at once in this edition) and the recorder is
    // made ahead of its first use.
    if (QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance()) service->Init();
    ReplayRecordingManager::TouchInstance();
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    // Without player data this counts as a later start, which also makes the player access in the
    // first-start branch below valid.
    const bool firstStart = player && player->FirstGameStart();
    if (engine::Animator* animator = _animator.Get()) animator->SetBool("FadeToBlack", firstStart);
    // The wait matches the fade chosen just above; a later start only gives up one frame.
    if (firstStart) co_await engine::WaitForSeconds{kFirstStartDelay};
    else co_await engine::NextFrame{};

    const char* next = GameScenesManager::kMainMenuSceneName;
    // Owns the characters that the raw pointer above may refer to, so it has to live until
    // LoadScene has been called.
    std::string firstLevel;
    if (_buildMode == BuildModeEnum::Betatest) {
        next = GameScenesManager::kBetatestSceneName;
    } else if (_buildMode == BuildModeEnum::FullDemo) {
        // AppleDemo has no branch of its own and would continue like Normal.
        next = GameScenesManager::kDemoSceneName;
    } else if (firstStart) {
        player->SetFirstGameStart(false);
        // Selects world 0, level 0 for the game scene before that scene is opened.
        MainGameSetup::Setup(0, 0);
        GameDataManager* data = GameDataManager::Instance();
        const ::LevelStaticData* level = data ? data->LevelStaticData(0, 0) : nullptr;
        if (level) {
            firstLevel = level->SceneName();
            next = firstLevel.c_str();
        } else {
            engine::Log::Error("Intro: the game data has no world 0, level 0; opening the main menu");
        }
    }
    GameScenesManager::LoadScene(next);
}
