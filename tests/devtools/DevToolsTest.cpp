// The developer tools: the beta-test screen's four ways in, the frame-rate text, the frame
// counter, the screenshot recorder's file names and folder rule, and the icon tool's camera and
// time controls.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"
#include "game/core/GameDataManager.h"
#include "game/core/WorldStaticData.h"
#include "game/devtools/BetatestManager.h"
#include "game/devtools/FPSText.h"
#include "game/devtools/FrameCounter.h"
#include "game/devtools/IconCreator.h"
#include "game/devtools/ScreenshotRecorder.h"
#include "game/menus/GameScenesManager.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// Gives each test a new headless engine and its own temporary data folder, so saved progress and
// screenshots do not carry over from one test to the next.
class DevToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp before an engine exists, and the test body is then
        // skipped. TearDown still runs, and resetting the empty pointer does nothing.
        ASSERT_TRUE(engine::Platform::SetPersistentDataPath(_folder.Path().string()));
        engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
        _engine = std::make_unique<engine::HeadlessEngine>();
        engine::SceneDocument::Install();
    }
    void TearDown() override {
        // The engine goes first, so whatever it does while shutting down still sees the temporary
        // data path.
        _engine.reset();
        engine::Platform::ResetPersistentDataPath();
    }

    // Looks only in the active scene, so the same path can give another object after a scene
    // change. The result is null when the object found is not a GameObject.
    static GameObject* Find(const std::string& path) {
        std::vector<GameObject*> roots;
        engine::SceneManager::GetActiveScene()->GetRootGameObjects(roots);
        return dynamic_cast<GameObject*>(engine::FindByPath(roots, path));
    }

    // Every level of every world, with the current and the presented record checked by `check`.
    template <class Check>
    static void ForEveryLevel(Check check) {
        // Indexes start at 0, and the level count is asked for each world, so worlds may differ in
        // length.
        GameDataManager* data = GameDataManager::Instance();
        for (int w = 0; w < data->NumberOfWorlds(); ++w)
            for (int l = 0; l < data->WorldStaticData(w)->NumberOfLevels(); ++l) check(*data, w, l);
    }
    // Counts by running the same walk with a check that only adds one, so the total matches the
    // levels the other checks visit.
    static int NumberOfLevels() {
        int n = 0;
        ForEveryLevel([&n](GameDataManager&, int, int) { ++n; });
        return n;
    }

    // Declared before the engine, so it is destroyed after it; members go in reverse order of
    // declaration.
    TempFolder _folder;
    std::unique_ptr<engine::HeadlessEngine> _engine;
};

// The screen as shipped: its texts come from the string table, Continue is selected for keyboard
// and controller, and each button leads to the main menu with the progress it promises.
TEST_F(DevToolsTest, BetatestButtonsLeadToTheMainMenuWithTheProgressTheyPromise) {
    struct Case {
        const char* button;
        // A pointer to the handler lets each row call its button's action directly, without going
        // through a simulated click.
        void (BetatestManager::*press)();
        bool keepsEarlierProgress;
        bool everyLevelFinished;
        bool everyObjective;
    };
    // The flags separate the two shortcuts: UnlockAll finishes every level but completes no
    // objective, while CompleteAll does both. Only Continue keeps the record seeded in the loop.
    const Case cases[] = {
        {"StartFromTheBeginningButton", &BetatestManager::StartFromTheBeginningButtonPressed, false, false, false},
        {"ContinueButton", &BetatestManager::ContinueButtonPressed, true, false, false},
        {"UnlockAllButton", &BetatestManager::UnlockAllButtonPressed, false, true, false},
        {"CompleteAllButton", &BetatestManager::CompleteAllButtonPressed, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each row starts from a new engine, so one button's progress cannot leak into the next
        // row. The new engine is constructed before the assignment destroys the old one, and the
        // scene document support is installed again afterwards, as in SetUp.
        _engine = std::make_unique<engine::HeadlessEngine>();
        engine::SceneDocument::Install();
        // Earlier progress: the first level finished with two objectives.
        GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(
            0, 0, std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, false, false, 12.0f));
        ASSERT_TRUE(engine::SceneManager::LoadScene(GameScenesManager::kBetatestSceneName));
        _engine->Step(2);

        GameObject* button = Find(std::string("Screen/") + c.button);
        // A fatal failure leaves the whole test, so the remaining rows are not run.
        ASSERT_NE(button, nullptr);
        auto* label = Find(std::string("Screen/") + c.button + "/Label")->GetComponent<engine::UIText>();
        EXPECT_FALSE(label->text.empty());
        // Keys of the string table for this screen contain "devtools.", so finding that text in a
        // label means the lookup did not replace the key.
        EXPECT_EQ(label->text.find("devtools."), std::string::npos) << "a key shown instead of its text: " << label->text;
        EXPECT_EQ(engine::EventSystem::currentSelectedGameObject(), Find("Screen/ContinueButton"));

        BetatestManager* manager = Find("Screen")->GetComponent<BetatestManager>();
        ASSERT_NE(manager, nullptr);
        (manager->*c.press)();
        (manager->*c.press)();  // a second press while fading out changes nothing more

        // Fetched after the presses, so the checks below see the progress that the button left
        // behind.
        PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
        if (c.everyLevelFinished) {
            ForEveryLevel([&](GameDataManager& data, int w, int l) {
                // The current and the presented record are checked alike, since a button that
                // updated just one of them would leave the two in disagreement.
                for (const auto& record : {data.LevelDynamicDataForCurrentPlayer(w, l),
                                           data.PresentedLevelDynamicDataForCurrentPlayer(w, l)}) {
                    EXPECT_TRUE(record->IsFinished()) << w << "-" << l;
                    EXPECT_EQ(record->Progress(), 1.0f);
                    EXPECT_EQ(record->Time(), 100.0f);
                }
                EXPECT_EQ(data.LevelStateForCurrentPlayer(w, l), LevelStateEnum::Finished) << w << "-" << l;
            });
            EXPECT_TRUE(player->SpeedUpPickupsHintWasShown());
            const int tessils = player->NumberOfCompletedObjectives();
            if (c.everyObjective) {
                // A level has four objectives, so 10 levels would have to give 40 completed ones.
                EXPECT_EQ(tessils, 4 * NumberOfLevels());
                // The total may exceed the game's own count but must not fall short of it.
                EXPECT_GE(tessils, GameDataManager::Instance()->AllTessilsCount()) << "every tessil of the game";
            } else {
                EXPECT_EQ(tessils, 0);
            }
        } else {
            const bool firstFinished = GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(0, 0)->IsFinished();
            EXPECT_EQ(firstFinished, c.keepsEarlierProgress);
            // The 2 comes from the two objectives set in the seeded record; starting from the
            // beginning must bring it back to 0.
            EXPECT_EQ(player->NumberOfCompletedObjectives(), c.keepsEarlierProgress ? 2 : 0);
        }

        EXPECT_TRUE(GameScenesManager::IsInTransition());
        // The press only begins the change of scene; one second of steps has to be enough to
        // finish it.
        _engine->StepSeconds(1.0f);
        EXPECT_EQ(GameScenesManager::ActiveSceneName(), GameScenesManager::kMainMenuSceneName);
    }
}

TEST_F(DevToolsTest, FrameRateTextShowsFramesPerSecondOfEachInterval) {
    GameObject* go = GameObject::Create("FPS");
    auto* text = go->AddComponent<engine::UIText>();
    go->AddComponent<FPSText>();
    // 119 frames of 1/240 second come to about 0.496 seconds, just under the half-second interval.
    // The next frame completes it, and 120 frames in 0.5 seconds give 240.
    _engine->Step(119, 0.5f / 120);
    EXPECT_EQ(text->text, "") << "nothing before the first half second has passed";
    _engine->Step(1, 0.5f / 120);
    EXPECT_EQ(text->text, "240.00 FPS");

    // The interval is game time, the rate real time: in slow motion a figure takes longer to come
    // but still gives the real rate.
    engine::Time::SetTimeScale(0.5f);
    // At half speed these 120 frames last 2 real seconds but 1 game second, so two intervals pass.
    // Each holds 60 frames in 1 real second, which gives 60.
    _engine->Step(120, 1.0f / 60);
    EXPECT_EQ(text->text, "60.00 FPS");
}

TEST_F(DevToolsTest, FrameCounterLogsTheFramesItLivedThroughWhenDestroyed) {
    GameObject* go = GameObject::Create("Counter");
    go->AddComponent<FrameCounter>();
    _engine->Step(5);
    // Capturing starts after the five counted frames, so the message must come from the
    // destruction that follows.
    LogCapture log;
    engine::Object::Destroy(go);
    // The destruction is carried out during this step. The count has to stay at 5, not 6, because
    // the object gets no update in it.
    _engine->Step();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "NUMBER OF FRAMES: 5")) << "a destroyed object is not updated again";
}

TEST_F(DevToolsTest, ScreenshotNamesCarryTheFrameWithAtLeastFourDigits) {
    struct Case {
        int frame;
        const char* name;
    };
    // Four is a minimum width, not a limit: 7 is padded to 0007, while 98765 keeps all five
    // digits.
    for (const Case& c : {Case{7, "ScreenshotFolder/0007 shot.png"}, Case{0, "ScreenshotFolder/0000 shot.png"},
                          Case{1234, "ScreenshotFolder/1234 shot.png"}, Case{98765, "ScreenshotFolder/98765 shot.png"}})
        EXPECT_EQ(ScreenshotRecorder::ShotName("ScreenshotFolder", c.frame), c.name);
}

TEST_F(DevToolsTest, ScreenshotFolderStaysInsideTheDataFolder) {
    struct Case {
        const char* folder;
        const char* inside;  // null: refused
    };
    // What counts is where the path ends up, not whether it contains "..": "a/../b" stays inside
    // and becomes "b", while "a/../../elsewhere" climbs out. Paths that name the data folder
    // itself, such as "" and ".", are refused too, as is an absolute path. A trailing slash is
    // dropped from the result.
    const Case cases[] = {
        {"ScreenshotFolder", "/data/ScreenshotFolder"},
        {"shots/trailer/", "/data/shots/trailer"},
        {"a/../b", "/data/b"},
        {"./shots", "/data/shots"},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"../elsewhere", nullptr},
        {"a/../../elsewhere", nullptr},
        {"/tmp/shots", nullptr},
    };
    for (const Case& c : cases) {
        std::string path, error;
        const bool ok = ScreenshotRecorder::FolderInside("/data", c.folder, path, error);
        EXPECT_EQ(ok, c.inside != nullptr) << "'" << c.folder << "' -> " << path;
        // An accepted folder must come back in its normalized form, and a refused one must come
        // with an error text.
        if (c.inside) EXPECT_EQ(path, c.inside);
        else EXPECT_FALSE(error.empty());
    }
}

TEST_F(DevToolsTest, ScreenshotRecorderSavesByModeAndPausesWithP) {
    engine::ScriptedInput input;
    // No block sets _folder, so this expects the recorder's default folder name under the
    // persistent data path.
    const std::string folder = (_folder / "ScreenshotFolder").string();
    {
        // Sequence: a shot every frame, game time at the capture rate; frame 7 is "0007 shot.png".
        LogCapture log;
        GameObject* go = GameObject::Create("Recorder");
        auto* recorder = go->AddComponent<ScreenshotRecorder>();
        // Set before the first step, so the recorder already has its mode when it starts.
        recorder->_recordingType = ScreenshotRecorder::RecordingType::Sequence;
        while (engine::Time::frameCount() < 7) _engine->Step(1, 0.1f);
        EXPECT_EQ(engine::ScreenCapture::lastRequestedPath(), folder + "/0007 shot.png");
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Screenshot capturing is enabled."));
        EXPECT_EQ(engine::Time::captureFramerate(), 60);
        // The steps ask for 0.1 seconds, but the capture rate overrides that, and each frame
        // counts as 1/60 second.
        EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 60);
        engine::Object::Destroy(go);
        // Destroy takes effect during a step, so the capture rate is checked only after this one.
        _engine->Step();
        EXPECT_EQ(engine::Time::captureFramerate(), 0) << "capture time ends with the recorder";
    }
    {
        // Interval: every third frame; Delete only counts in its own mode.
        GameObject* go = GameObject::Create("Recorder");
        auto* recorder = go->AddComponent<ScreenshotRecorder>();
        recorder->_recordingType = ScreenshotRecorder::RecordingType::Interval;
        recorder->_interval = 3;
        _engine->Step();  // Start: counter 3, then counted down to 2
        const int started = engine::Time::frameCount();
        _engine->Step(2);
        // Compared with one exact name rather than with an empty path, because the last request of
        // the sequence block may still be stored.
        EXPECT_NE(engine::ScreenCapture::lastRequestedPath(), ScreenshotRecorder::ShotName(folder, started + 2));
        _engine->Step();
        // With an interval of 3, a recorder started on frame 10 saves "0013 shot.png", not "0012
        // shot.png".
        EXPECT_EQ(engine::ScreenCapture::lastRequestedPath(), ScreenshotRecorder::ShotName(folder, started + 3));
        engine::Object::Destroy(go);
        _engine->Step();
    }
    {
        // DeleteForScreenshot: one shot per press; P stops game time and brings it back.
        GameObject* go = GameObject::Create("Recorder");
        // The recording type is left alone here, so this block relies on DeleteForScreenshot being
        // the default.
        go->AddComponent<ScreenshotRecorder>();
        _engine->Step();
        input.Press(engine::KeyCode::Delete);
        _engine->Step();
        // Released after a single step, so the key is down for one frame only.
        input.Release(engine::KeyCode::Delete);
        EXPECT_EQ(engine::ScreenCapture::lastRequestedPath(), ScreenshotRecorder::ShotName(folder, engine::Time::frameCount()));
        // A value other than 0 or 1 shows that the second P restores the earlier scale and does
        // not simply set normal speed.
        engine::Time::SetTimeScale(0.75f);
        input.Press(engine::KeyCode::P);
        _engine->Step();
        input.Release(engine::KeyCode::P);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // A frame with P up separates the two presses, so the second counts as a new one.
        _engine->Step();
        input.Press(engine::KeyCode::P);
        _engine->Step();
        input.Release(engine::KeyCode::P);
        EXPECT_EQ(engine::Time::timeScale(), 0.75f);
    }
}

TEST_F(DevToolsTest, ScreenshotRecorderWithAFolderOutsideTheDataFolderSavesNothing) {
    LogCapture log;
    GameObject* go = GameObject::Create("Recorder");
    auto* recorder = go->AddComponent<ScreenshotRecorder>();
    // Must be set before the first step, because the recorder has to find the bad folder when it
    // starts.
    recorder->_folder = "../outside";
    recorder->_recordingType = ScreenshotRecorder::RecordingType::Sequence;
    _engine->Step(3);
    EXPECT_EQ(engine::ScreenCapture::lastRequestedPath(), "");
    // Three frames pass in a mode that would save on each of them, yet the refusal is reported
    // once, not per frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // "../outside" would resolve to a sibling of the data folder, so that is the place that must
    // stay empty.
    EXPECT_FALSE(std::filesystem::exists(_folder.Path().parent_path() / "outside"));
}

TEST_F(DevToolsTest, IconCreatorCirclesTheTargetAndStepsTime) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({0, 0, 0});
    GameObject* cameraObject = GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    GameObject* tool = GameObject::Create("IconCreator");
    auto* icon = tool->AddComponent<IconCreator>();
    icon->_camera = camera;
    icon->_target = &target->transform();
    // A quarter turn at radius 0.5 puts the camera at x = 0.5 and z = 0. The tolerances below
    // allow for the rounding of pi.
    icon->_fi = engine::Mathf::kPI / 2;
    icon->_radius = 0.5f;
    icon->_zCameraOffset = 0.1f;
    _engine->Step();
    const engine::Vector3 at = cameraObject->transform().position();
    EXPECT_NEAR(at.x, 0.5f, 1e-5f);
    // Despite its name, _zCameraOffset raises the camera along y.
    EXPECT_NEAR(at.y, 0.1f, 1e-5f);
    EXPECT_NEAR(at.z, 0.0f, 1e-5f);
    const engine::Vector3 forward = cameraObject->transform().forward();
    // The vector from the camera to the target is (-0.5, -0.1, 0). Its length is the root of 0.25
    // + 0.01, so the normalized x is about -0.98.
    EXPECT_NEAR(forward.x, -0.5f / std::sqrt(0.26f), 1e-4f) << "looks at the target";
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the default time scale applies every pass";

    // Created after the step above, so the count at the end covers only the three direct calls
    // below.
    LogCapture log;
    // Holding step sets the tool's own scale to 0 while the engine runs at the step scale. That is
    // why letting go freezes time instead of returning to 0.5.
    icon->ApplyTimeControls(/*stepHeld=*/true, /*playPressed=*/false);
    EXPECT_EQ(icon->_timeScale, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), IconCreator::kStepTimeScale);
    icon->ApplyTimeControls(false, false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "released: the tool's own time scale, now 0";
    // Play replaces the stored scale, which ends the freeze left behind by stepping.
    icon->ApplyTimeControls(false, true);
    EXPECT_EQ(icon->_timeScale, IconCreator::kPlayTimeScale);
    EXPECT_EQ(log.Count(LogLevel::Info, "ÕâÀï£¿"), 3) << "one debug line per pass";
}

}  // namespace
