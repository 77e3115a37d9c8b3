// The sound managers: the level's effects and their volume scales, the pickers' limits, the volume
// setting reaching every player, the game sounds following the run, the menu sounds and clicks.
#include <gtest/gtest.h>

#include <functional>

#include "audio/AudioTestSupport.h"
#include "audio/SoundWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "game/audio/ButtonClickSoundEffect.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/MenuSoundManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/SkatingSoundController.h"
#include "game/core/LocalSettings.h"
#include "game/gameplay/GameplayManager.h"

using audiotest::OneShotLog;

// Each row triggers one effect and expects exactly one one-shot with the right clip and volume
// scale. The rows with a gain also check the arithmetic: a landing at gain 0.5 gives 0.35, while a
// body hit gives 0.5 at gain 1 and stops at 1.0 for gain 4, where plain multiplication would give
// 2.0.
TEST(GameSoundManagerTest, EachEffectPlaysItsClipAtItsVolumeScale) {
    SoundWorld world;
    ASSERT_NE(world.sounds, nullptr);
    GameSoundManager& s = *world.sounds;
    // The clip is given as a prefix, not a full name, because a picker may choose among several
    // variants of the same effect.
    struct Case {
        const char* what;
        std::function<void()> play;
        const char* clipPrefix;
        float scale;
    };
    const Case cases[] = {
        {"jump start", [&] { s.PlayJumpStart(); }, "game/JumpStart", 0.4f},
        {"double jump", [&] { s.PlayeDoubleJump(); }, "game/DoubleJump", 0.2f},
        {"jump from nowhere", [&] { s.PlayJumpFromNowhere(); }, "game/JumpFromNowhere", 0.4f},
        {"landing, gain 0.5", [&] { s.PlayLanding(0.5f); }, "game/Landing", 0.35f},
        {"body hit, gain 1", [&] { s.PlayBodyHit(1.0f); }, "game/BodyHit", 0.5f},
        {"body hit, gain 4 (limited)", [&] { s.PlayBodyHit(4.0f); }, "game/BodyHit", 1.0f},
        {"switch to blue", [&] { s.PlayColorSwitchSound0(); }, "game/ColorSwitchBlue", 0.15f},
        {"switch to red", [&] { s.PlayColorSwitchSound1(); }, "game/ColorSwitchRed", 0.15f},
        {"extra star", [&] { s.PlayExtraStarPickupSound(); }, "game/ExtraStar", 0.3f},
        {"crystal", [&] { s.PlayCrystalPickupSound(); }, "game/Crystal", 0.1f},
        {"late switch", [&] { s.PlayLateColorSwitchSound(); }, "game/LateSwitch", 0.4f},
        {"death", [&] { s.PlayDeathSound(); }, "game/Death", 0.4f},
        {"skate pickup", [&] { s.PlaySkatePickupSound(); }, "game/SkatePickup", 0.4f},
        {"bolt pickup", [&] { s.PlayBoltPickupSound(); }, "game/BoltPickup", 0.8f},
        {"finish", [&] { s.PlayFinishSound(); }, "game/Finish", 0.3f},
        {"coin", [&] { s.PlayCoinPickupSound(); }, "game/Coin", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Six frames of 1/60 s make 0.1 s. The log is created after this wait, so sounds the
        // running world makes meanwhile stay out of the count.
        world.Frames(6);  // past every picker's interval
        OneShotLog log;
        c.play();
        // Must be an ASSERT: the checks below index entries[0], which is invalid on an empty log.
        ASSERT_EQ(log.entries.size(), 1u);
        // rfind with position 0 can match only at the start of the name, so a result of 0 means
        // "starts with the prefix".
        EXPECT_EQ(log.entries[0].clip.rfind(c.clipPrefix, 0), 0u) << log.entries[0].clip;
        EXPECT_FLOAT_EQ(log.entries[0].volumeScale, c.scale);
    }
    engine::GameObject::Find("Player")->SetActive(false);  // its own steps would use the picker
    world.Frames(6);
    OneShotLog steps;
    // Steps come two frames (0.033 s) apart and all 20 must sound, so this spacing has to stay
    // outside the step picker's interval. Their scale varies, hence the range check instead of one
    // value.
    for (int i = 0; i < 20; ++i) {
        s.PlayStepSound();
        world.Frames(2);
    }
    ASSERT_EQ(steps.Count("game/Step"), 20);
    for (const auto& e : steps.entries) {
        EXPECT_GE(e.volumeScale, 0.1f);
        EXPECT_LE(e.volumeScale, 0.3f);
    }
}

// Covers two picker rules: a minimum time between sounds, shown with the crystal, and no clip
// twice in a row, shown with the landing. Each block has its own log, so its counts start at zero.
TEST(GameSoundManagerTest, PickersDropSoundsTooCloseTogetherAndNeverRepeatAClip) {
    SoundWorld world;
    ASSERT_NE(world.sounds, nullptr);
    engine::GameObject::Find("Player")->SetActive(false);  // its own steps and landings would use the pickers
    world.Frames(6);
    {
        OneShotLog log;
        world.sounds->PlayCrystalPickupSound();
        world.Frames(2);  // 0.033 s later: within 0.05 s
        world.sounds->PlayCrystalPickupSound();
        EXPECT_EQ(log.Count("game/Crystal"), 1) << "two crystals within 0.05 s give one sound";
        world.Frames(2);  // 0.067 s after the first
        world.sounds->PlayCrystalPickupSound();
        EXPECT_EQ(log.Count("game/Crystal"), 2);
    }
    {
        OneShotLog log;
        // Landings are four frames (0.067 s) apart so that none is dropped. Sixty draws make it
        // very unlikely that a picker allowing repeats would get through by luck.
        for (int i = 0; i < 60; ++i) {
            world.sounds->PlayLanding(1.0f);
            world.Frames(4);
        }
        ASSERT_EQ(log.Count("game/Landing"), 60);
        // Starts at 1 because each entry is compared with the one before it. The rule concerns
        // neighbours only; a clip may come back later.
        for (size_t i = 1; i < log.entries.size(); ++i)
            EXPECT_NE(log.entries[i].clip, log.entries[i - 1].clip) << "landing " << i;
    }
}

// No frame runs between the setting and the checks, so the new volume has to be passed on during
// the SetSoundVolume call itself, not picked up by a later update.
TEST(GameSoundManagerTest, TheSoundVolumeReachesEveryPlayerAndTheMenuSource) {
    SoundWorld world;
    ASSERT_NE(world.sounds, nullptr);
    MenuSoundManager* menu = MenuSoundManager::Instance();
    ASSERT_NE(menu, nullptr);
    // The order matters: going through 0 and up again to 0.3 catches a player that scales its
    // previous volume instead of replacing it, since such a player would stay at 0.
    for (float volume : {0.8f, 0.0f, 0.3f}) {
        SCOPED_TRACE(volume);
        LocalSettings::SetSoundVolume(volume);
        EXPECT_FLOAT_EQ(world.sounds->audioSource()->volume(), volume);
        EXPECT_FLOAT_EQ(world.flying->Volume, volume);
        EXPECT_FLOAT_EQ(world.skating->Volume, volume);
        EXPECT_FLOAT_EQ(world.coins->Volume(), volume);
        EXPECT_FLOAT_EQ(menu->audioSource()->volume(), volume);
    }
}

// Raises the state event by hand, so no level has to be played to its end. No frame runs before
// the checks, so the listeners must do their work inside Raise.
TEST(GameSoundControllerTest, FinishedPlaysTheFinishSoundAndCutsTheMusicInTheSameStep) {
    SoundWorld world;
    ASSERT_NE(world.music, nullptr);
    // Half a second lets the track start. Without a current clip here, the null check after the
    // finish would prove nothing.
    world.Frames(30);
    ASSERT_NE(world.music->CurrentMusicAudioClip(), nullptr) << "the world's track plays";
    auto* run = engine::Object::FindObjectOfType<GameplayManager>();
    ASSERT_NE(run, nullptr);
    // Started so that there is a flying sound for the finish to end; otherwise the last check
    // would hold trivially.
    world.sounds->StartFlyingSound();
    OneShotLog log;
    run->GameStateDidChangeEvent.Raise(GameplayManager::GameStateEnum::Finished);
    // Must be an ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(log.Count("game/Finish"), 1);
    EXPECT_FLOAT_EQ(log.entries.back().volumeScale, 0.3f);
    EXPECT_EQ(world.music->CurrentMusicAudioClip(), nullptr);
    EXPECT_FALSE(world.flying->Flying());
}

// Follows a fading sound through Paused, Resuming and Playing. The fade must stand still in the
// first two states and continue from the same gain in the third.
TEST(GameSoundControllerTest, AFlyingSoundPausedWithTheGameStaysSilentThroughTheCountdown) {
    SoundWorld world;
    auto* run = engine::Object::FindObjectOfType<GameplayManager>();
    ASSERT_NE(run, nullptr);
    world.sounds->StartFlyingSound();
    // Stopping begins a fade-out and does not silence the source at once: three frames later the
    // gain is still above 0.2 and the source plays. That half-faded state is what the pause has to
    // preserve.
    world.sounds->StopFlyingSound();
    world.Frames(3);
    const float gain = world.flying->Gain();
    ASSERT_GT(gain, 0.2f);
    ASSERT_TRUE(world.flying->audioSource()->isPlaying());
    run->GameStateDidChangeEvent.Raise(GameplayManager::GameStateEnum::Paused);
    world.Frames(30);
    EXPECT_FALSE(world.flying->audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(world.flying->Gain(), gain) << "the fade stands while paused";
    run->GameStateDidChangeEvent.Raise(GameplayManager::GameStateEnum::Resuming);
    world.Frames(30);
    EXPECT_FALSE(world.flying->audioSource()->isPlaying()) << "silent through the countdown";
    EXPECT_FLOAT_EQ(world.flying->Gain(), gain);
    // Checked before a frame runs, so the source must start again inside Raise. The gain needs the
    // following frame to fall further.
    run->GameStateDidChangeEvent.Raise(GameplayManager::GameStateEnum::Playing);
    EXPECT_TRUE(world.flying->audioSource()->isPlaying());
    world.Frames(1);
    EXPECT_LT(world.flying->Gain(), gain) << "and fades on";
}

// Menu clips are matched by full name. Scales above 1, such as 1.2 for the objectives, must reach
// the source unclamped.
TEST(MenuSoundManagerTest, PlaysTheElevenClipsAtTheirScales) {
    SoundWorld world;
    MenuSoundManager* m = MenuSoundManager::Instance();
    ASSERT_NE(m, nullptr);
    struct Case {
        std::function<void()> play;
        const char* clip;
        float scale;
    };
    const Case cases[] = {
        {[&] { m->PlayButtonClick(); }, "menu/ButtonClick", 1.0f},
        {[&] { m->PlayMenuMoveTransition(); }, "menu/MenuMove", 0.1f},
        {[&] { m->PlayWoosh0Sound(); }, "menu/Woosh0", 0.9f},
        {[&] { m->PlayWoosh1Sound(); }, "menu/Woosh1", 0.9f},
        {[&] { m->PlayObjective0Sound(); }, "menu/Objective0", 1.2f},
        {[&] { m->PlayObjective3Sound(); }, "menu/Objective3", 1.2f},
        {[&] { m->PlayObjectiveSound(1); }, "menu/Objective1", 1.2f},
        {[&] { m->PlayObjectiveSound(2); }, "menu/Objective2", 1.2f},
        {[&] { m->PlayLevelProgress(); }, "menu/LevelProgress", 0.5f},
        {[&] { m->PlayRevealObjectives(); }, "menu/RevealObjectives", 0.7f},
        {[&] { m->PlayUnlockLock(); }, "menu/UnlockLock", 1.1f},
    };
    // No frames run between rows, so each menu sound has to play at once, however recently the
    // previous one did.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        OneShotLog log;
        c.play();
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].clip, c.clip);
        EXPECT_FLOAT_EQ(log.entries[0].volumeScale, c.scale);
    }
    OneShotLog none;
    // The objective clips are numbered 0 to 3, so -1 and 4 lie just outside on either side. Such
    // an index is ignored silently.
    for (int i : {-1, 4, 100}) m->PlayObjectiveSound(i);
    EXPECT_TRUE(none.entries.empty());
}

// The frame before the presses lets Start run on the new components. Both presses must return
// true, so the plain button's silence cannot come from a refused press.
TEST(MenuSoundManagerTest, AButtonWithTheEffectClicksAndOneWithoutStaysSilent) {
    SoundWorld world;
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<ButtonClickSoundEffect>();
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    auto* plainButton = plain->AddComponent<engine::Button>();
    world.Frames(1);  // Start
    OneShotLog log;
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(plainButton->Press());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].clip, "menu/ButtonClick");
}
