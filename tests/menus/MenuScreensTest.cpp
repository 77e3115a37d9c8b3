// The menu screens on the shipped scenes: the main menu's ways out, the settings' controls and
// their settings, the reset dialog, the credits' text and auto-scroll, the help and hint screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Event.h"
#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelDynamicData.h"
#include "game/core/LocalSettings.h"
#include "game/hud/AchievementsReset.h"
#include "game/hud/SettingsMenuManager.h"
#include "game/hud/VolumeSliderController.h"
#include "game/input/ButtonHelperBarManagerState.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/CreditsController.h"
#include "game/menus/CreditsText.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/HintMenuManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/InfoScreenManager.h"
#include "game/menus/MainMenuBackground.h"
#include "game/menus/MainMenuManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "support/TempFolder.h"

namespace {

// Counts the one-shots of each menu sound while it lives.
struct SoundLog {
    // The subscription captures this log's address, so a log has to stay where it was made and
    // must not be copied. Its counters start at zero with it: a log made before a scene is opened
    // also hears the opening, one made afterwards hears just what the test does next.
    SoundLog() {
        _token = engine::AudioDevice::OneShotDidStartEvent.Add([this](std::string_view clip, float) {
            if (clip == "menu/ButtonClick") ++clicks;
            if (clip == "menu/MenuMove") ++moves;
        });
    }
    // Removing the token ends the calls into this object before its counters are gone; without it
    // the next one-shot, perhaps in another test, would write to a dead log.
    ~SoundLog() { engine::AudioDevice::OneShotDidStartEvent.Remove(_token); }
    int clicks = 0;
    int moves = 0;
    engine::EventToken _token;
};

class MenuScreens : public ::testing::Test {
protected:
    // The data path is set before the engine and the game data manager come up, so that progress
    // is saved to the test's own folder, where later checks look for GameDynamicData. Resources
    // and localization are emptied as well, since both are held outside the engine object and
    // would carry over from an earlier test.
    void SetUp() override {
        ASSERT_TRUE(engine::Platform::SetPersistentDataPath(_folder.Path().string()));
        engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
        engine::Resources::UnloadAll();
        QXLocalization::LocalizationManager::Reset();
        _engine = std::make_unique<engine::HeadlessEngine>();
        ASSERT_NE(GameDataManager::Instance(), nullptr);
        GameDataManager::CurrentPlayerData()->SetFirstGameStart(false);
    }
    // The achievements target goes first because tests install lambdas that write into their own
    // variables. The engine is destroyed while the content and the data path are still in place,
    // and the path is reset last.
    void TearDown() override {
        AchievementsReset::SetTarget(nullptr);
        _engine.reset();
        engine::Resources::UnloadAll();
        engine::Platform::ResetPersistentDataPath();
    }
    static std::string Active() { return GameScenesManager::ActiveSceneName(); }
    // A failed load ends this helper but not the calling test, since a gtest ASSERT returns from
    // the function it stands in. The frames stepped afterwards let the new scene start up; tests
    // that look at a scene's first moments pass 1.
    void Open(const char* scene, int frames = 2) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene)) << scene;
        _engine->Step(frames);
    }
    template <class T>
    static T* Find(const char* objectName) {
        engine::GameObject* object = engine::GameObject::Find(objectName);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Marks a level finished in memory, so a reset shows.
    static void FinishALevel() {
        // What a test can read back afterwards is the last played level: it becomes 2 here, stays
        // 2 when nothing is erased and reads 0 once the progress has been reset.
        GameDataManager* data = GameDataManager::Instance();
        LevelDynamicData::Ptr level = data->LevelDynamicDataForCurrentPlayer(0, 2);
        ASSERT_NE(level, nullptr);
        data->SetLastPlayedLevelForCurrentPlayer(0, 2);
    }

    TempFolder _folder;
    std::unique_ptr<engine::HeadlessEngine> _engine;
};

TEST_F(MenuScreens, MainMenuButtonsLeaveForTheirScreens) {
    struct Case {
        const char* button;
        const char* destination;
    } cases[] = {{"StartButton", "WorldSelection"}, {"SettingsButton", "SettingsNS"}};
    for (const Case& c : cases) {
        Open("MainMenu");
        EXPECT_EQ(engine::EventSystem::currentSelectedGameObject(), engine::GameObject::Find("StartButton"))
            << "keyboard and pad players start on Start";
        SoundLog sounds;
        engine::Button* button = Find<engine::Button>(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        button->Press();
        // The press starts the transition at once, while the scene itself changes some frames
        // later. The 30 frames below are half a second at the 60 frames per second that these
        // tests count with.
        EXPECT_TRUE(GameScenesManager::IsInTransition());
        EXPECT_EQ(sounds.moves, 1) << c.button;
        _engine->Step(30);
        EXPECT_EQ(Active(), c.destination) << c.button;
    }
}

// The background is the last played world's: its environment, with the character skating on.
TEST_F(MenuScreens, MainMenuBackgroundIsTheLastPlayedWorld) {
    using Type = EnvironmentManager::EnvironmentTypeEnum;
    ASSERT_GE(GameDataManager::Instance()->NumberOfWorlds(), 2);
    struct Case {
        int world;
        Type environment;
    } cases[] = {{0, Type::Ocean}, {1, Type::Green}};
    for (const Case& c : cases) {
        GameDataManager::Instance()->SetLastPlayedLevelForCurrentPlayer(c.world, 0);
        Open("MainMenu", 1);
        ASSERT_NE(EnvironmentManager::Instance(), nullptr);
        EXPECT_EQ(EnvironmentManager::Instance()->EnvironmentType(), c.environment) << c.world;
        engine::GameObject* character = engine::GameObject::Find("Character");
        ASSERT_NE(character, nullptr);
        // The start is read after the first frame, so the 60 frames that follow are one second of
        // skating: 60 steps of 4.5 / 60 = 0.075 units. The tolerance of 0.1 therefore forgives
        // about one frame too many or too few.
        const float x = character->transform().position().x;
        _engine->Step(60);
        EXPECT_NEAR(character->transform().position().x - x, 4.5f, 0.1f) << "skates on at 4.5 units a second";
    }
    EXPECT_EQ(MainMenuBackground::EnvironmentForWorldName("Somewhere"), static_cast<int>(Type::Ocean));
}

TEST_F(MenuScreens, VolumeTogglesSetTheirOnVolumes) {
    struct Case {
        const char* toggle;
        float (*volume)();
        float onVolume;
    } cases[] = {{"MusicToggle", &LocalSettings::MusicVolume, 0.4f}, {"SoundToggle", &LocalSettings::SoundVolume, 1.0f}};
    // Both saved volumes differ from the volumes that switching on sets, 0.4 and 1.0. A toggle
    // that brought back the former volume would give 0.7 or 0.8 and fail the check in the loop.
    LocalSettings::SetMusicVolume(0.7f);
    LocalSettings::SetSoundVolume(0.8f);
    Open("SettingsNS");
    EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.7f) << "a saved volume is kept when the screen opens";
    EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), 0.8f);
    for (const Case& c : cases) {
        engine::Toggle* toggle = Find<engine::Toggle>(c.toggle);
        ASSERT_NE(toggle, nullptr) << c.toggle;
        EXPECT_TRUE(toggle->isOn());
        toggle->SetIsOn(false);
        EXPECT_EQ(c.volume(), 0.0f) << c.toggle;
        toggle->SetIsOn(true);
        EXPECT_FLOAT_EQ(c.volume(), c.onVolume) << c.toggle << ": whatever the slider was before";
    }
    // The slider beside a toggle shows what the toggle set, and the toggle follows the slider.
    engine::Slider* music = Find<engine::Slider>("MusicVolumeSlider");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->value(), 0.4f);
    // Pulling the slider to zero switches the toggle off, and that change must not write back an
    // on volume: the setting is still exactly 0 afterwards.
    music->SetValue(0.0f);
    EXPECT_FALSE(Find<engine::Toggle>("MusicToggle")->isOn());
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.0f);
}

TEST_F(MenuScreens, SavedVolumeOpensSilentlyAndADragClicksAtMostThreeTimesASecond) {
    LocalSettings::SetSoundVolume(0.8f);  // the slider's scene value is 0.5
    // Listening starts before the scene loads, and 60 frames pass before the count is read, so a
    // click that came late from the slider's start-up assignment of 0.8 would still be caught.
    SoundLog sounds;
    Open("SettingsNS", 60);
    EXPECT_EQ(sounds.clicks, 0) << "the start-up assignment alone never clicks";
    engine::Slider* slider = Find<engine::Slider>("SoundVolumeSlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);

    slider->SetValue(0.7f);  // one change after the start-up one: a click
    _engine->Step(1);
    EXPECT_EQ(sounds.clicks, 1);
    // A drag of 1.2 s, moving every frame: at most one click per 0.3 s.
    for (int frame = 0; frame < 72; ++frame) {
        // The value alternates so that it changes on every frame. Frame 71 is odd and leaves the
        // slider at 0.6, the volume expected at the end.
        slider->SetValue(frame % 2 ? 0.6f : 0.65f);
        _engine->Step(1);
    }
    EXPECT_GE(sounds.clicks, 4);
    EXPECT_LE(sounds.clicks, 5);
    _engine->Step(30);  // the clicks stop 0.4 s after the last movement
    const int afterDrag = sounds.clicks;
    _engine->Step(60);
    EXPECT_EQ(sounds.clicks, afterDrag);
    EXPECT_FLOAT_EQ(LocalSettings::SoundVolume(), 0.6f);
}

TEST_F(MenuScreens, FlipControlsToggleFollowsAndWritesTheSetting) {
    LocalSettings::SetFlipControls(true);
    Open("SettingsNS");
    engine::Toggle* toggle = Find<engine::Toggle>("FlipControlsToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(false);
    EXPECT_FALSE(LocalSettings::FlipControls());
}

TEST_F(MenuScreens, BackWithTheResetDialogOpenClosesItWithoutResetting) {
    FinishALevel();
    int resets = 0;
    // The target lambda captures nothing and reaches the local counter through this static
    // pointer, which is aimed anew on each run of the test. TearDown clears the target, so the
    // pointer is not followed once the counter is gone.
    static int* resetsSeen;
    resetsSeen = &resets;
    AchievementsReset::SetTarget([] { ++*resetsSeen; });
    Open("SettingsNS");
    auto* settings = Find<SettingsMenuManager>("Screen");
    ASSERT_NE(settings, nullptr);
    settings->ResetProgressButtonPressed();
    EXPECT_TRUE(settings->ResetDialogIsShown());
    EXPECT_EQ(engine::EventSystem::currentSelectedGameObject(), engine::GameObject::Find("ResetDialogueCancelButton"));
    EXPECT_FALSE(Find<engine::CanvasGroup>("Buttons")->interactable) << "the screen's buttons are locked";

    settings->BackButtonPressed();
    EXPECT_FALSE(settings->ResetDialogIsShown());
    EXPECT_TRUE(Find<engine::CanvasGroup>("Buttons")->interactable);
    EXPECT_TRUE(GameScenesManager::IsInTransition());
    settings->BackButtonPressed();  // during the transition: nothing
    _engine->Step(30);
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(GameDataManager::Instance()->LastPlayedLevelNumForCurrentPlayer(), 2) << "nothing was erased";
    EXPECT_TRUE(std::filesystem::exists(_folder / "GameDynamicData")) << "leaving saved the progress";
}

TEST_F(MenuScreens, ConfirmingTheResetErasesProgressThenAchievementsThenLeaves) {
    FinishALevel();
    LocalSettings::SetMusicVolume(0.9f);
    // Tells three outcomes apart: -1 means the target was never called, 2 that it ran while the
    // progress was still there, and 0 that it ran after the erase. The last is the one asked for.
    static int lastPlayedSeenByAchievementsReset;
    lastPlayedSeenByAchievementsReset = -1;
    AchievementsReset::SetTarget(
        [] { lastPlayedSeenByAchievementsReset = GameDataManager::Instance()->LastPlayedLevelNumForCurrentPlayer(); });
    Open("SettingsNS");
    auto* settings = Find<SettingsMenuManager>("Screen");
    ASSERT_NE(settings, nullptr);
    settings->ResetProgressButtonPressed();
    _engine->Step(10);
    // The press carries out the whole reset by itself; the checks up to the dialog's closing
    // follow without a frame in between. The music volume goes from 0.9 to a new player's 0.5,
    // which also differs from the toggle's 0.4.
    Find<engine::Button>("ResetDialogueConfirmButton")->Press();
    EXPECT_EQ(lastPlayedSeenByAchievementsReset, 0) << "the achievements are reset after the progress";
    EXPECT_FLOAT_EQ(LocalSettings::MusicVolume(), 0.5f) << "the settings are a new player's";
    EXPECT_FALSE(settings->ResetDialogIsShown());
    _engine->Step(30);
    EXPECT_EQ(Active(), "MainMenu");
}

TEST_F(MenuScreens, SettingsWaysOutSaveAndLeave) {
    struct Case {
        const char* button;
        const char* destination;
    } cases[] = {{"CreditsButton", "Credits"}, {"HelpButton", "HelpAlternative"}, {"BackButton", "MainMenu"}};
    for (const Case& c : cases) {
        // Removed before each row, so the file found after the press was written in this round and
        // not by the button before it. It is looked for before a frame is stepped, so it must be
        // there as soon as the press returns.
        std::filesystem::remove(_folder / "GameDynamicData");
        Open("SettingsNS");
        Find<engine::Button>(c.button)->Press();
        EXPECT_TRUE(std::filesystem::exists(_folder / "GameDynamicData")) << c.button << " saves";
        _engine->Step(30);
        EXPECT_EQ(Active(), c.destination) << c.button;
    }
}

TEST_F(MenuScreens, BackTwiceOnCreditsAndHelpStartsOneTransition) {
    for (const char* scene : {"Credits", "HelpAlternative"}) {
        Open(scene);
        auto* screen = Find<InfoScreenManager>("Screen");
        ASSERT_NE(screen, nullptr) << scene;
        EXPECT_EQ(engine::EventSystem::currentSelectedGameObject(), engine::GameObject::Find("BackButton"));
        SoundLog sounds;
        // The second call comes while the transition started by the first is running and has to be
        // ignored. One move sound stands for one accepted press.
        screen->BackButtonPressed();
        screen->BackButtonPressed();
        EXPECT_EQ(sounds.moves, 1) << scene;
        _engine->Step(30);
        EXPECT_EQ(Active(), "SettingsNS") << scene;
    }
}

TEST_F(MenuScreens, CreditsTextHasTheSectionsInOrder) {
    // Each section gets its own short names, so swapped sections show in the text. The beta
    // testers get two, to show one line per name; their list is also the one that ends in "...",
    // and the fonts' names carry a size tag of their own.
    const std::vector<std::string> a{"Ann"}, b{"Bo"}, c{"Cy"}, d{"Di"}, e{"Ed", "Flo"}, f{"Font"};
    const std::vector<std::string>* const bodies[6] = {&a, &b, &c, &d, &e, &f};
    const std::string text = CreditsText::BuildText(bodies);
    const std::string expected =
        "<size=56><b>Dichroma</b></size>\n\n"
        "<color=#000000><size=35>Made by</size></color>\nAnn\n\n"
        "<color=#000000><size=35>Very special thanks to</size></color>\nBo\n\n"
        "<color=#000000><size=35>Built with</size></color>\nCy\n\n"
        "<color=#000000><size=35>Translations</size></color>\nDi\n\n"
        "<color=#000000><size=35>Beta testers</size></color>\nEd\nFlo\n...\n\n"
        "<color=#000000><size=35>Fonts</size></color>\n<size=35>Font\n\n</size>";
    EXPECT_EQ(text, expected);
}

// The shipped credits are longer than the view: they start at the top, scroll down, turn at the
// bottom and come back up.
TEST_F(MenuScreens, CreditsScrollDownAndTurnAtTheEnds) {
    Open("Credits", 1);
    auto* credits = Find<CreditsController>("CreditsView");
    ASSERT_NE(credits, nullptr);
    // Measured after a second frame, when the content has taken the height of its text. The
    // position counts down from the scroll height at the top to 0 at the bottom.
    _engine->Step(1);
    ASSERT_GT(credits->_scrollHeight, 200.0f) << "the content grew to the text";
    const float top = credits->_scrollHeight;
    EXPECT_NEAR(credits->Position(), top, 2.0f) << "starts at the top";
    // Six seconds at up to 40 units a second are 240 units at most. Asking for 100 leaves time for
    // a pause or a slow start. Advance is called directly, so the time passes without engine
    // frames.
    for (int i = 0; i < 60; ++i) credits->Advance(0.1f);
    EXPECT_LT(credits->Position(), top - 100.0f);
    EXPECT_NEAR(credits->_velocity, -40.0f, 0.01f) << "at most 40 units a second";
    bool turned = false;
    // The limit of 4000 steps, 400 s or about 16000 units at full speed, ends the test when the
    // scroll never turns. A positive velocity is the way back up.
    for (int i = 0; i < 4000 && !turned; ++i) {
        credits->Advance(0.1f);
        turned = credits->_velocity > 0.0f;
    }
    EXPECT_TRUE(turned) << "reverses at the bottom";
}

// A small scroll view of the given content height (the view is 100 high).
struct ScrollFixture {
    // The objects are made in the running engine's scene and not freed here, so a fixture needs
    // _engine alive. The scroll height is what the content has over the view: 500 gives 400, while
    // 80 fits into the view and leaves nothing to scroll.
    explicit ScrollFixture(float contentHeight) {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        view = engine::GameObject::Create("View");
        view->transform().SetParent(&canvas->transform(), false);
        auto* viewRect = view->AddComponent<engine::RectTransform>();
        viewRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        viewRect->SetOffsets({-100, -50}, {100, 50});
        view->AddComponent<engine::UIImage>();
        content = engine::GameObject::Create("Content");
        content->transform().SetParent(&view->transform(), false);
        auto* contentRect = content->AddComponent<engine::RectTransform>();
        // Hung from the view's top edge over its full width. With the pivot at the top as well,
        // the lower offset of -contentHeight sets the height, and an upper offset of 0 is the
        // position at the top.
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->pivot = {0.5f, 1.0f};
        contentRect->SetOffsets({0, -contentHeight}, {0, 0});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = contentRect;
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollMovementType::Clamped;
        controller = view->AddComponent<CreditsController>();
    }
    engine::GameObject* canvas;
    engine::GameObject* view;
    engine::GameObject* content;
    engine::ScrollRect* scroll;
    CreditsController* controller;
};

TEST_F(MenuScreens, ShortCreditsStayAtTheTop) {
    ScrollFixture f(80.0f);
    _engine->Step(1);
    const engine::Vector2 start = f.content->GetComponent<engine::RectTransform>()->offsetMax;
    for (int i = 0; i < 30; ++i) f.controller->Advance(0.1f);
    EXPECT_LE(f.controller->_scrollHeight, 1.0f);
    EXPECT_EQ(f.content->GetComponent<engine::RectTransform>()->offsetMax.y, start.y);
}

TEST_F(MenuScreens, ReleasingADragSendsTheScrollTheDragsWay) {
    struct Case {
        float pressAt, releaseAt, target;  // normalised positions; target as a share of the height
    } cases[] = {{0.5f, 0.3f, 0.0f}, {0.5f, 0.7f, 1.0f}, {0.5f, 0.5f, 0.0f}};
    ScrollFixture f(500.0f);
    _engine->Step(1);
    const float height = f.controller->_scrollHeight;
    ASSERT_FLOAT_EQ(height, 400.0f);
    for (const Case& c : cases) {
        engine::PointerEventData e;
        // The rows share one controller, so a press must stop what the release before set going.
        // Positions are normalised with 1 at the top: let go at 0.7 after a press at 0.5, the
        // scroll heads for 1.0 * 400 = 400, the top; let go at 0.3, or without having moved, it
        // heads for 0.
        f.scroll->SetVerticalNormalizedPosition(c.pressAt);
        f.controller->OnPointerDown(e);
        f.controller->Advance(0.1f);
        EXPECT_EQ(f.controller->_velocity, 0.0f) << "held still while pressed";
        f.scroll->SetVerticalNormalizedPosition(c.releaseAt);
        f.controller->OnPointerUp(e);
        EXPECT_FLOAT_EQ(f.controller->_targetYPos, c.target * height) << c.pressAt << " -> " << c.releaseAt;
    }
}

TEST_F(MenuScreens, HintScreenShowsTheHandedOverHintAndOpensTheLevel) {
    using Hint = HintsManager::HintsEnum;
    struct Case {
        Hint hint;
        bool speedUp, lateSwitch;
    } cases[] = {{Hint::None, false, false}, {Hint::SpeedUpPickups, true, false}, {Hint::LateColorSwitch, false, true}};
    for (const Case& c : cases) {
        // The record is filled before the scene loads, since the screen picks its hint panel on
        // opening and OK leads to the level named here. Hint::None shows neither panel and still
        // opens the level.
        HintMenuSetup::Setup(c.hint, "Level-0-2");
        Open("HintMenu");
        auto* hint = Find<HintMenuManager>("Screen");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->_speedUpPickupsHint->activeSelf(), c.speedUp) << static_cast<int>(c.hint);
        EXPECT_EQ(hint->_lateSolorSwitchHint->activeSelf(), c.lateSwitch) << static_cast<int>(c.hint);
        hint->OkButtonPressed();
        hint->OkButtonPressed();
        _engine->Step(30);
        EXPECT_EQ(Active(), "Level-0-2") << static_cast<int>(c.hint);
    }
}

// Each screen declares its controller hints when it opens; Back (which also shows the on-screen
// back button) is offered wherever there is a way back, and not on the main menu.
TEST_F(MenuScreens, ScreensOfferBackOnTheSharedHintBar) {
    using Buttons = ButtonHelperBarManagerState::Buttons;
    ButtonHelperBarManagerState* bar = ButtonHelperBarManagerState::Shared();
    const struct {
        const char* scene;
        bool back;
    } cases[] = {{"SettingsNS", true}, {"MainMenu", false}, {"Credits", true}, {"HelpAlternative", true},
                 {"SelectLanguage", true}, {"HintMenu", true}, {"WorldSelection", true}};
    for (const auto& c : cases) {
        // Preset to the opposite of what the row expects, so a screen that did not declare Back
        // would fail. The counter is subscribed after this, so that the change made here is not
        // counted as the screen's.
        bar->SetActive(Buttons::Back, !c.back);  // what the screen before left
        int published = 0;
        const auto token = bar->UpdateStateHandler.Add([&published] { ++published; });
        Open(c.scene);
        bar->UpdateStateHandler.Remove(token);
        EXPECT_EQ(bar->GetActive(Buttons::Back), c.back) << c.scene;
        EXPECT_GT(published, 0) << c.scene << ": the bar is told";
    }
}

TEST_F(MenuScreens, EveryScreenTextIsFound) {
    for (const char* scene : {"MainMenu", "SettingsNS", "Credits", "HelpAlternative", "HintMenu"}) {
        Open(scene, 1);
        // A scene need not have all four names; those it lacks are skipped, and what is found must
        // carry a text.
        for (const char* name : {"Title", "Text", "Heading", "Body"}) {
            engine::GameObject* object = engine::GameObject::Find(name);
            if (!object) continue;
            auto* text = object->GetComponent<engine::UIText>();
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(text->text.empty()) << scene << "/" << name;
            EXPECT_EQ(text->text.find("Title"), std::string::npos) << scene << "/" << name << ": a key shown as is";
        }
    }
}

}  // namespace
