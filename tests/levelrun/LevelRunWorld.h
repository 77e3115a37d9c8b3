#pragma once
// LevelRunWorld: a whole level run, headless. A level scene built in code (floor, start, finish,
// pickups, an optional checkpoint and an optional deadly block) whose MainLoader brings in a
// code-built game scene "Main" (the real player and camera follower, the run managers, a
// recording HUD and pause screen, no effects). Progress lives in a temporary data folder; the static data is
// tests/fixtures/levelrun (world 0: tutorial "LevelT-0-0", "Level-0-1"; world 1: "Level-1-0").
// With the game scene document the shipped content and static data are used instead. Every frame
// lasts one physics step (0.02 s).
//
//   LevelRunWorld world;
//   world.layout.coinXs = {4, 6};
//   world.Open(0, 1);                     // MainGameSetup + load "Level-0-1"; one frame runs
//   world.FramesUntil([&] { return world.State() == GameplayManager::GameStateEnum::Finished; }, 600);
//   world.calls                           // "Hud.HideAll(1)", "Pause.PauseGame" ... in order
//   world.states                          // every GameStateDidChangeEvent of every run
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/HeadlessEngine.h"
#include "game/core/GameDataManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/LevelRunHud.h"
#include "game/gameplay/LevelRunPauseScreen.h"
#include "game/gameplay/LevelRunScoreReporter.h"
#include "game/gameplay/TessilColor.h"
#include "support/TempFolder.h"

class GameCameraFollow;
class PlayerController;
namespace engine {
class Rigidbody2D;
}

// Records what the run asks of the HUD.
class RecordingHud : public LevelRunHud {
public:
    std::vector<std::string>* calls = nullptr;
    void SetDisableInteraction(bool v) override { Record("Hud.DisableInteraction", v); }
    void SetHideAll(bool v) override { Record("Hud.HideAll", v); }
    void SetStopUpdatingTimeLabel(bool v) override { Record("Hud.StopUpdatingTimeLabel", v); }

private:
    void Record(const char* what, bool v) {
        if (calls) calls->push_back(std::string(what) + "(" + (v ? "1" : "0") + ")");
    }
};

class RecordingPauseScreen : public LevelRunPauseScreen {
public:
    std::vector<std::string>* calls = nullptr;
    void PauseGame() override {
        if (calls) calls->push_back("Pause.PauseGame");
    }
    void ResumeGame() override {
        if (calls) calls->push_back("Pause.ResumeGame");
    }
};

class RecordingScoreReporter : public LevelRunScoreReporter {
public:
    std::vector<std::pair<std::string, int32_t>> scores;
    void ReportScore(const std::string& leaderboardID, int32_t score) override { scores.emplace_back(leaderboardID, score); }
};

struct LevelLayout {
    float startX = 0.0f;
    float finishX = 12.0f;
    TessilColor startColor = TessilColor::Red;
    bool coinManager = true;
    std::vector<float> coinXs;
    bool crystalManager = true;
    std::vector<float> crystalXs;
    bool extraStarManager = true;
    bool extraStar = false;
    float extraStarX = 5.0f;
    float checkpointX = -1.0f;    // < 0: no checkpoint
    float deadlyBlockX = -1.0f;   // < 0: nothing deadly before the finish
    bool hideAllObjectivePickups = false;
    bool unlockExtraStar = false;
    bool showAllSpeedUpPickups = false;
    bool unlockAllPlatforms = false;
};

class LevelRunWorld {
public:
    // mainFromDocument: the game scene comes from content/scenes/Main.scene.json (with its own
    // HUD and pause screen, so Hud() and PauseScreen() find no recording stand-ins) instead of
    // the code-built one.
    explicit LevelRunWorld(bool mainFromDocument = false);
    ~LevelRunWorld();

    // MainGameSetup::Setup(world, level), then loads that level's scene (built from `layout`,
    // under the level's scene name); runs one frame (the run's first frame: Playing afterwards).
    void Open(int worldNum, int levelNum);
    void Frames(int n = 1);
    template <class Predicate>
    bool FramesUntil(Predicate done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    GameDataManager& Data();
    // The current run's parts (found anew after each reload).
    GameplayManager* Run() const;
    GameplayManager::GameStateEnum State() const;
    PlayerController* Player() const;
    engine::Rigidbody2D* PlayerBody() const;
    GameCameraFollow* Camera() const;
    RecordingHud* Hud() const;
    RecordingPauseScreen* PauseScreen() const;
    std::string ActiveScene() const;
    // Number of times the code-built game scene "Main" was built.
    int mainBuilds = 0;

    std::string SaveFile() const;

    LevelLayout layout;
    std::vector<std::string> calls;
    std::vector<GameplayManager::GameStateEnum> states;
    RecordingScoreReporter* scores = nullptr;

    TempFolder folder;
    engine::HeadlessEngine engine;
};
