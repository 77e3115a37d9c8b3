// Player sounds: the character's events as sounds, the landing and wall rules, and the four
// players of continuous and series sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioTestSupport.h"
#include "audio/SoundWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/PlayerSounds.h"
#include "game/audio/SingleLongSoundPlayer.h"
#include "game/audio/SkatingSoundController.h"
#include "game/core/LocalSettings.h"
#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

using audiotest::OneShotLog;
using audiotest::Tone;

// The impact is the speed against the normal, so sliding along the surface adds nothing: {4, -2}
// on the floor counts as 2. Landings subtract 2 first and walls do not; both then multiply by 0.6,
// square, and stop at 1.
TEST(PlayerSoundsRules, LandingsAndWallHitsFollowTheImpactAlongTheNormal) {
    const engine::Vector2 floor{0, 1};
    const engine::Vector2 wall{-1, 0};
    // Angles are measured from straight up, so the normal of such a slope is {sin, cos}.
    const float slope79 = 79.0f * 3.14159265f / 180.0f;
    const float slope80 = 80.0f * 3.14159265f / 180.0f;
    struct Case {
        const char* what;
        engine::Vector2 normal;
        engine::Vector2 velocity;
        bool wall;
        // A negative value means that only the wall rule is checked for this case.
        float gain;
    };
    const Case cases[] = {
        {"soft landing (2 along the normal) is silent", floor, {4, -2}, false, 0.0f},
        {"landing at 3", floor, {4, -3}, false, 0.36f},   // ((3 - 2) × 0.6)²
        {"landing at 2 + 1/0.6: full", floor, {0, -(2 + 1 / 0.6f)}, false, 1.0f},
        {"hard landing stays at 1", floor, {0, -12}, false, 1.0f},
        {"a slope of 79°: still a landing", {std::sin(slope79), std::cos(slope79)}, {0, -5}, false, 0.0f},
        {"a slope of 80°: a wall", {std::sin(slope80), std::cos(slope80)}, {-5, 0}, true, -1.0f},
        {"wall at 1", wall, {1, 0}, true, 0.36f},         // (1 × 0.6)²
        {"wall brushed at 0: gain 0, still a hit", wall, {0, -3}, true, 0.0f},
        {"ceiling", {0, -1}, {0, 2}, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The limit lies between 79° and 80°, and ceilings count as walls too.
        EXPECT_EQ(PlayerSounds::IsWall(c.normal), c.wall);
        if (c.gain >= 0) {
            EXPECT_NEAR(PlayerSounds::ImpactGain(c.normal, c.velocity, c.wall), c.gain, 1e-4);
        }
    }
}

namespace {
// The player's parts in the shipped prefab, standing on the fixture's floor.
struct PlayerParts {
    // The pointers belong to the scene, so the parts must not be used after their SoundWorld is
    // gone. EXPECT is used because ASSERT cannot be used in a constructor.
    explicit PlayerParts(SoundWorld& world) {
        engine::GameObject* player = engine::GameObject::Find("Player");
        EXPECT_NE(player, nullptr);
        jump = player->GetComponent<PlayerJump>();
        ground = player->GetComponent<GroundedCheck>();
        color = player->GetComponent<PlayerColor>();
        controller = player->GetComponent<PlayerController>();
        boost = player->GetComponent<SpeedUpPickupPlayerBoost>();
        // Gives the player time to settle, so that the tests begin on the ground and the arrival
        // is not in their logs.
        world.Frames(20);
    }
    PlayerJump* jump = nullptr;
    GroundedCheck* ground = nullptr;
    PlayerColor* color = nullptr;
    PlayerController* controller = nullptr;
    SpeedUpPickupPlayerBoost* boost = nullptr;
};
}  // namespace

TEST(PlayerSoundsTest, JumpsSoundByCountAndGroundAndStartTheWhoosh) {
    SoundWorld world;
    PlayerParts p(world);
    ASSERT_TRUE(p.ground->IsGrounded());
    OneShotLog log;
    // The events are raised by hand, which tests the choice of sounds without input or physics.
    // The argument counts the jumps since the ground, 0 being the first.
    p.jump->PlayerDidJumpEvent.Raise(0);
    EXPECT_TRUE(world.flying->Flying());
    p.jump->PlayerDidJumpEvent.Raise(1);
    p.jump->PlayerDidFinishJumpEvent.Raise();
    EXPECT_FALSE(world.flying->Flying());
    // Off the ground: the first jump is one from nowhere, the next a double jump.
    p.controller->TeleportToPosition({p.controller->transform().position().x, 8.0f, 0.0f}, std::nullopt);
    // The ground check needs frames to notice that the floor is gone; until then a jump would
    // still count as one from the ground.
    world.Frames(3);
    ASSERT_FALSE(p.ground->IsGrounded());
    p.jump->PlayerDidJumpEvent.Raise(0);
    p.jump->PlayerDidJumpEvent.Raise(1);
    // The log also holds the whoosh and whatever else was started, so only clips with "Jump" in
    // the name are compared, in order.
    std::vector<std::string> clips;
    for (const auto& e : log.entries)
        if (e.clip.find("Jump") != std::string::npos) clips.push_back(e.clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"game/JumpStart", "game/DoubleJump", "game/JumpFromNowhere",
                                               "game/DoubleJump"}));
}

TEST(PlayerSoundsTest, ASoftLandingIsSilentButStillEndsTheWhooshAndRestartsSkating) {
    SoundWorld world;
    PlayerParts p(world);
    CastHitInfo2D hit;
    hit.normal = {0, 1};
    // The boost is started and its sound then stopped by hand. The boost goes on in silence, so
    // only the landing can bring the loop back.
    p.boost->SkatingDidStartEvent.Raise();
    world.sounds->StopSkatingSound();
    world.sounds->StartFlyingSound();
    OneShotLog log;
    // An impact of 1.5 is under the 2 that a landing must exceed to be heard.
    p.ground->GroundCollisionEnterEvent.Raise(hit, {4.0f, -1.5f}, 1);
    EXPECT_EQ(log.Count("game/Landing"), 0);
    EXPECT_FALSE(world.flying->Flying());
    EXPECT_TRUE(world.skating->Skating()) << "the skate boost still runs";
    world.Frames(4);
    // (5 - 2) × 0.6 = 1.8, limited to 1, so the 0.7 in the log is the scale of a landing at full
    // gain.
    p.ground->GroundCollisionEnterEvent.Raise(hit, {4.0f, -5.0f}, 1);
    ASSERT_EQ(log.Count("game/Landing"), 1);
    EXPECT_NEAR(log.entries.back().volumeScale, 0.7f, 1e-5);
    // Leaving the ground ends the loop although the boost has not ended.
    p.ground->NotGroundedEvent.Raise();
    EXPECT_FALSE(world.skating->Skating());
}

TEST(PlayerSoundsTest, TheInitialColourIsSilentAndSwitchesSoundByColour) {
    SoundWorld world;
    PlayerParts p(world);
    OneShotLog log;
    // The second argument marks the initial colour. The same colour raised with false does sound,
    // so the flag decides and not the colour.
    p.color->PlayerColorDidChangeEvent.Raise(TessilColor::Blue, true);
    EXPECT_EQ(log.Count("game/ColorSwitch"), 0);
    p.color->PlayerColorDidChangeEvent.Raise(TessilColor::Blue, false);
    p.color->PlayerColorDidChangeEvent.Raise(TessilColor::Red, false);
    std::vector<std::string> switches;  // (the late switch boost listens to colour changes too)
    for (const auto& e : log.entries)
        if (e.clip.rfind("game/ColorSwitch", 0) == 0) switches.push_back(e.clip);
    EXPECT_EQ(switches, (std::vector<std::string>{"game/ColorSwitchBlue", "game/ColorSwitchRed"}));
}

TEST(PlayerSoundsTest, DyingWhileSkatingStopsBothSoundsBeforeTheDeathSound) {
    SoundWorld world;
    PlayerParts p(world);
    p.boost->SkatingDidStartEvent.Raise();
    world.sounds->StartFlyingSound();
    ASSERT_TRUE(world.skating->Skating());
    // Both start as true, so they can only become false if the death clip really came.
    bool flyingAtDeath = true, skatingAtDeath = true;
    int deaths = 0;
    // The players are looked at in the moment the death clip starts. Looking after Raise would
    // show that both had stopped, but not that they stopped first.
    auto token = engine::AudioDevice::OneShotDidStartEvent.Add([&](std::string_view clip, float) {
        if (clip != "game/Death") return;
        ++deaths;
        flyingAtDeath = world.flying->Flying();
        skatingAtDeath = world.skating->Skating();
    });
    p.controller->PlayerDidHitDeadlyElementEvent.Raise(*p.controller);
    // The lambda writes to locals of this test, so it must not stay subscribed.
    engine::AudioDevice::OneShotDidStartEvent.Remove(token);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(flyingAtDeath);
    EXPECT_FALSE(skatingAtDeath);
}

TEST(PitchIncreasingSoundControllerTest, CoinsInQuickSuccessionClimbAndAPauseStartsAgain) {
    SoundWorld world;
    engine::GameObject::Find("Player")->SetActive(false);  // no coins of its own
    PitchIncreasingSoundController& coins = *world.coins;
    engine::AudioSource* source = coins.GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // 40 frames are longer than the 36 that start the series again below, so the first coin is
    // sure to begin at pitch 1.
    world.Frames(40);
    std::vector<float> pitches;
    // Each number is the wait before a coin. Gaps of 12 frames add 0.1 to the pitch, and the gap
    // of 36 brings it back to 1.
    for (int gapFrames : {0, 12, 12, 36, 12}) {  // 0.2 s apart, then 0.6 s
        world.Frames(gapFrames);
        // A new log for each coin, so the count of 1 is for this call alone.
        OneShotLog log;
        coins.PlaySound();
        EXPECT_EQ(log.Count("game/Coin"), 1);
        pitches.push_back(source->pitch());
    }
    ASSERT_EQ(pitches.size(), 5u);
    EXPECT_NEAR(pitches[0], 1.0f, 1e-5);
    EXPECT_NEAR(pitches[1], 1.1f, 1e-5);
    EXPECT_NEAR(pitches[2], 1.2f, 1e-5);
    EXPECT_NEAR(pitches[3], 1.0f, 1e-5);
    EXPECT_NEAR(pitches[4], 1.1f, 1e-5);
    // Too close for the picker: no clip, but the pitch climbs all the same.
    OneShotLog log;
    // No frame has passed since the last coin. The pitch goes from 1.1 to 1.2 unheard, which is
    // why the next coin, six frames later, is at 1.3 and not 1.2.
    coins.PlaySound();
    EXPECT_EQ(log.Count("game/Coin"), 0);
    world.Frames(6);
    coins.PlaySound();
    EXPECT_NEAR(source->pitch(), 1.3f, 1e-5);
}

TEST(LoopingPlayersTest, SkatingFadesToItsMaximumAndStopsWhenFadedOut) {
    SoundWorld world;
    SkatingSoundController& skating = *world.skating;
    // The source plays at the gain times the setting: 0.8 × 0.5 = 0.4.
    LocalSettings::SetSoundVolume(0.5f);
    skating.StartSound();
    world.Frames(60);
    EXPECT_NEAR(skating.Gain(), 0.8f, 1e-3);
    EXPECT_NEAR(skating.audioSource()->volume(), 0.4f, 1e-3);
    EXPECT_TRUE(skating.audioSource()->isPlaying());
    skating.StopSound();
    // After 0.1 s the loop must still be heard; a stop without a fade would fail here.
    world.Frames(6);
    EXPECT_TRUE(skating.audioSource()->isPlaying()) << "still fading";
    world.Frames(30);
    EXPECT_FALSE(skating.audioSource()->isPlaying());
    // The source stops once the gain is small enough, so the gain need not be exactly 0.
    EXPECT_LT(skating.Gain(), 0.05f);
}

TEST(LoopingPlayersTest, TheWhooshFadesOnRealTimeEvenWhenTheGameStandsStill) {
    SoundWorld world;
    FlyingSoundController& flying = *world.flying;
    OneShotLog log;
    flying.StartSound();
    ASSERT_EQ(log.Count("game/Flying"), 1);
    EXPECT_FLOAT_EQ(log.entries[0].volumeScale, 0.1f);
    // The pitch varies from start to start, so only its range can be checked.
    EXPECT_GE(flying.audioSource()->pitch(), 0.9f);
    EXPECT_LE(flying.audioSource()->pitch(), 1.1f);
    flying.StopSound();
    // From here on the game's time stands still, so a fade on game time would never end.
    engine::Time::SetTimeScale(0.0f);
    world.Frames(2);
    // Each frame keeps 1 - 8/60 of the gain, so two frames leave 0.867² = 0.75.
    EXPECT_NEAR(flying.Gain(), std::pow(1.0f - 8.0f / 60.0f, 2.0f), 1e-3);
    // After 32 frames in all about 0.01 is left, low enough for the source to stop.
    world.Frames(30);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(flying.audioSource()->isPlaying());
}

TEST(SingleLongSoundPlayerTest, FadesInToTheSettingAndAStopAlwaysEndsInSilence) {
    SoundWorld world;
    LocalSettings::SetSoundVolume(0.5f);
    engine::GameObject* go = engine::GameObject::Create("Jingle");
    // Inactive until both fields are set, so the component wakes with its clip and volume in
    // place.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>();
    auto* player = go->AddComponent<SingleLongSoundPlayer>();
    ASSERT_TRUE(engine::SetField(*player, "_audioClip", engine::Json("music/LevelComplete")));
    ASSERT_TRUE(engine::SetField(*player, "_volume", engine::Json(0.8)));
    go->SetActive(true);
    // Silent from the start, so the first PlaySound fades in from 0.
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    player->PlaySound();
    // Playing begins with the call, before any frame has raised the volume.
    EXPECT_TRUE(source->isPlaying());
    world.Frames(60);
    EXPECT_FLOAT_EQ(source->volume(), 0.4f) << "the setting × its volume";
    player->StopSound();
    world.Frames(60);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
    // Stopped while still fading in: the stop wins, no tug of war between two fades.
    player->PlaySound();
    // Three frames end well inside the fade-in, so the stop meets a fade that is still running.
    world.Frames(3);
    player->StopSound();
    // Longer than the 60 frames a full fade-in was given above, so a fade-in that survived the
    // stop would be heard by now.
    world.Frames(90);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}
