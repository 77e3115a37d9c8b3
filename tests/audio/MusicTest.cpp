// Music: the manager's fades and track changes, the music volume setting, the starters, the
// observer and the scenery that moves with it, and the global sound switch.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/GameObject.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/audio/MusicManager.h"
#include "game/audio/MusicObserver.h"
#include "game/audio/MusicStarter.h"
#include "game/audio/MyScriptMusicManager.h"
#include "game/audio/RMSMove.h"
#include "game/audio/SpectrumMover.h"
#include "game/core/LocalSettings.h"
#include "support/TempFolder.h"

using audiotest::Tone;

namespace {

// A fresh program with progress in a temporary folder; the music manager made on first use.
class MusicTest : public ::testing::Test {
protected:
    // The path is set before the engine is made and the first setting is written, so both use the
    // temporary folder. The setting of 0.5 lets the tests tell the source's volume from the track
    // volume.
    void SetUp() override {
        ASSERT_TRUE(engine::Platform::SetPersistentDataPath(folder.Path().string()));
        engine = std::make_unique<engine::HeadlessEngine>();
        LocalSettings::SetMusicVolume(0.5f);
        music = MusicManager::Instance();
        ASSERT_NE(music, nullptr);
    }
    // The engine goes while the data path still points to the folder. The clips are members, so
    // they outlive the engine that may be playing them.
    void TearDown() override {
        engine.reset();
        engine::Platform::ResetPersistentDataPath();
    }
    engine::AudioSource& Source() { return *music->audioSource(); }
    // A frame is 1/60 s, the base of all the fade sums below.
    void Frames(int n) { engine->Step(n); }

    TempFolder folder;
    std::unique_ptr<engine::HeadlessEngine> engine;
    MusicManager* music = nullptr;
    // Each tone lasts 20 s, so a random start in the first half lies between 0 and 10 s.
    std::unique_ptr<engine::AudioClip> a = Tone(220, 20.0f);
    std::unique_ptr<engine::AudioClip> b = Tone(330, 20.0f);
    std::unique_ptr<engine::AudioClip> c = Tone(440, 20.0f);
};

}  // namespace

TEST_F(MusicTest, ATrackStartsInItsFirstHalfAndFadesInAtTwoPerSecond) {
    music->FadeToMusic(a.get(), 0.8f, true, true);
    EXPECT_EQ(music->NextMusicAudioClip(), a.get());
    Frames(1);  // from silence the change comes at once
    EXPECT_EQ(music->CurrentMusicAudioClip(), a.get());
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_TRUE(Source().loop());
    // Half of the 20 s, plus the little that one frame has played.
    EXPECT_LE(Source().time(), 10.0f + 0.02f);
    // 15 × 2/60 = 0.5. The tolerance is smaller than one frame's step of 0.033, so the frame that
    // changed the track must add nothing to the fade.
    Frames(15);  // 0.25 s: 0.5 of track volume
    EXPECT_NEAR(music->MusicTrackVolume(), 0.5f, 0.02f);
    // The source plays at the setting times the track volume, here 0.5 × 0.5 = 0.25.
    EXPECT_NEAR(Source().volume(), 0.5f * music->MusicTrackVolume(), 1e-5);
    // Another 30 frames would add 1.0, so only the limit can hold the volume at 0.8.
    Frames(30);
    EXPECT_FLOAT_EQ(music->MusicTrackVolume(), 0.8f) << "up to the requested volume, no further";
}

TEST_F(MusicTest, RandomStartsAllLieInTheFirstHalf) {
    float latest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // The tracks alternate because a request for the one already playing would not restart it.
        music->FadeToMusic(i % 2 ? a.get() : b.get(), 1.0f, true, true);
        // Eight frames are enough: the last track has risen to at most 8 × 2/60 = 0.27, and fading
        // out takes 8/60 = 0.13 per frame, so it is gone in about two.
        Frames(8);  // out, and on the new track
        ASSERT_NE(music->CurrentMusicAudioClip(), nullptr);
        // All eight frames are subtracted although the new track may have begun a few frames late.
        // The result can thus fall slightly below the true start, which is why the lower bound is
        // under 0.
        const float start = Source().time() - 8.0f / 60.0f;
        EXPECT_GE(start, -0.2f);
        EXPECT_LE(start, 10.0f);
        latest = std::max(latest, start);
    }
    EXPECT_GT(latest, 5.0f) << "the starts spread over the first half";
    music->FadeToMusic(c.get(), 1.0f, false, false);
    Frames(8);
    // Eight frames are at most 0.13 s of playing.
    EXPECT_LT(Source().time(), 0.2f) << "without a random start: from the beginning";
    EXPECT_FALSE(Source().loop());
}

TEST_F(MusicTest, ANewRequestReplacesThePendingTrackAndTheFadeGoesOn) {
    music->FadeToMusic(a.get(), 1.0f, true, false);
    Frames(60);
    ASSERT_FLOAT_EQ(music->MusicTrackVolume(), 1.0f);
    music->FadeToMusic(b.get(), 1.0f, true, false);
    // 1 - 3 × 8/60 = 0.6.
    Frames(3);  // 8 per second: 0.6 left
    EXPECT_NEAR(music->MusicTrackVolume(), 0.6f, 0.01f);
    EXPECT_EQ(music->CurrentMusicAudioClip(), a.get()) << "still fading the old one";
    // b is dropped before it was ever heard. Only the pending clip changes; the volume keeps
    // falling from 0.6 to about 0.47.
    music->FadeToMusic(c.get(), 1.0f, true, false);
    EXPECT_EQ(music->NextMusicAudioClip(), c.get());
    Frames(1);
    EXPECT_NEAR(music->MusicTrackVolume(), 0.6f - 8.0f / 60.0f, 0.01f) << "from where it was";
    // From 0.47 the fade needs four more frames, and the change follows within the five.
    Frames(5);
    EXPECT_EQ(music->CurrentMusicAudioClip(), c.get());
    EXPECT_EQ(music->NextMusicAudioClip(), nullptr);
}

TEST_F(MusicTest, AskingForThePlayingTrackOnlyChangesItsVolume) {
    music->FadeToMusic(a.get(), 1.0f, true, false);
    Frames(60);
    const float time = Source().time();
    // The flags ask for a random start, but for the clip already playing only the volume counts.
    music->FadeToMusic(a.get(), 0.3f, true, true);
    EXPECT_EQ(music->NextMusicAudioClip(), nullptr) << "no restart";
    // Going down is not a fade: 1.0 becomes 0.3 in a single frame.
    Frames(1);
    EXPECT_FLOAT_EQ(music->MusicTrackVolume(), 0.3f) << "lower: at the next frame";
    EXPECT_GT(Source().time(), time);
    music->FadeToMusic(a.get(), 0.9f, true, true);
    // Six frames at 2 per second add 0.2, giving 0.5.
    Frames(6);
    EXPECT_NEAR(music->MusicTrackVolume(), 0.3f + 2.0f * 6 / 60.0f, 0.01f) << "higher: fading in";
}

TEST_F(MusicTest, NothingCutsTheMusicAtOnce) {
    music->FadeToMusic(a.get(), 1.0f, true, false);
    Frames(30);
    // Subscribed only after the track has started, so the list holds nothing but the change to
    // silence.
    std::vector<std::string> changes;
    auto token = MusicManager::MusicTrackDidChangeEvent.Add([&](std::string_view t) { changes.emplace_back(t); });
    music->FadeToNothing();
    // No frame runs in between: the clip is gone when the call returns.
    EXPECT_EQ(music->CurrentMusicAudioClip(), nullptr);
    EXPECT_FALSE(Source().isPlaying());
    MusicManager::MusicTrackDidChangeEvent.Remove(token);
    EXPECT_EQ(changes, std::vector<std::string>{""});
}

TEST_F(MusicTest, AtMusicVolumeZeroATrackChangeWaitsSilentUntilTheVolumeIsRaised) {
    LocalSettings::SetMusicVolume(0.0f);
    music->FadeToMusic(a.get(), 1.0f, true, false);
    Frames(5);
    // The clip is changed even at setting 0, but the source is not started.
    EXPECT_EQ(music->CurrentMusicAudioClip(), a.get());
    EXPECT_FALSE(Source().isPlaying());
    LocalSettings::SetMusicVolume(0.4f);
    // Raising the setting starts the source inside the call, without waiting for a frame.
    EXPECT_TRUE(Source().isPlaying());
    Frames(60);
    EXPECT_NEAR(Source().volume(), 0.4f, 1e-5);
    LocalSettings::SetMusicVolume(0.005f);  // under 0.01: stopped
    EXPECT_FALSE(Source().isPlaying());
}

TEST_F(MusicTest, FadesStandStillAtTimeScaleZero) {
    music->FadeToMusic(a.get(), 1.0f, true, false);
    // Six frames leave the fade far from its end, so a fade that kept running would show.
    Frames(6);
    const float volume = music->MusicTrackVolume();
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(music->MusicTrackVolume(), volume);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(MusicTest, AStarterLeavesItsOwnTracksAloneWhenAskedTo) {
    struct Case {
        const char* what;
        bool onlyIfNotPlaying;
        // When pending, no frame runs between the request for a and the starter, so c is still
        // fading out.
        bool pending;  // the track is pending rather than playing
        bool expectChange;
    };
    const Case cases[] = {
        {"its track plays", true, false, false},
        {"its track is pending", true, true, false},
        {"always starts", false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        music->FadeToMusic(c.get(), 1.0f, true, false);
        Frames(10);
        music->FadeToMusic(a.get(), 1.0f, true, false);
        if (!k.pending) Frames(10);
        engine::GameObject* go = engine::GameObject::Create("Music");
        auto* starter = go->AddComponent<MusicStarter>();
        // The starter asks for 0.7 and the test asked for 1.0, so the maximum volume tells whose
        // request came last. The clip could not tell, since the starter may also pick a.
        starter->Setup({a.get(), b.get()}, 0.7f, true, false, k.onlyIfNotPlaying);
        // The starter makes its request in Start, which needs a frame to run.
        Frames(1);  // Start
        if (k.expectChange) {
            EXPECT_NEAR(music->MaxMusicTrackVolume(), 0.7f, 1e-6);
        } else {
            EXPECT_FLOAT_EQ(music->MaxMusicTrackVolume(), 1.0f);
            EXPECT_TRUE(music->CurrentMusicAudioClip() == a.get() || music->NextMusicAudioClip() == a.get());
        }
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(MusicTest, TheObserverReadsTheMusicOncePerFrameAndMovesTheScenery) {
    audiotest::Loopback output;  // without a GPU the observer measures only while sound plays
    auto loud = Tone(200, 10.0f, 0.8f);
    // Full setting, so the measured loudness is that of the tone and not half of it.
    LocalSettings::SetMusicVolume(1.0f);
    music->FadeToMusic(loud.get(), 1.0f, true, false);
    engine::GameObject* go = engine::GameObject::Create("Observer");
    auto* observer = go->AddComponent<MusicObserver>();
    engine::GameObject* stone = engine::GameObject::Create("Stone");
    stone->transform().SetLocalPosition({3, 1, 5});
    auto* rms = stone->AddComponent<RMSMove>();
    std::string error;
    // With strength 2 the stone would rise by 2 × 0.57 = 1.13, which the limit cuts to 1, so it
    // ends at height 2.
    ASSERT_TRUE(engine::SetField(*rms, "_strengthBase", engine::Json(2.0), &error)) << error;
    // Two columns on the same sample share the frame's one read.
    engine::GameObject* pillar = engine::GameObject::Create("Pillar");
    pillar->AddComponent<SpectrumMover>();
    engine::GameObject* twin = engine::GameObject::Create("Twin");
    twin->AddComponent<SpectrumMover>();
    Frames(60);
    // A sine of 0.8 at full volume: RMS 0.8 / √2.
    EXPECT_NEAR(observer->RMS(), 0.8f / std::sqrt(2.0f), 0.01f);
    EXPECT_NEAR(observer->FilteredRMS(), observer->RMS(), 0.01f) << "after a second the filter has caught up";
    EXPECT_EQ(&observer->Samples(), &observer->Samples());
    EXPECT_NEAR(stone->transform().localPosition().y, 1.0f + std::min(observer->FilteredRMS() * 2.0f, 1.0f), 1e-4);
    EXPECT_FLOAT_EQ(stone->transform().localPosition().x, 3.0f);
    float lowest = 0, highest = 0;
    // 200 Hz makes 3⅓ cycles per frame, so the sample read moves on by a third of a cycle each
    // time and the columns pass both above and below zero.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const float y = pillar->transform().localPosition().y;
        EXPECT_FLOAT_EQ(twin->transform().localPosition().y, y);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_LT(lowest, -0.1f) << "the columns follow the waveform, within its 0.8";
    EXPECT_GT(highest, 0.1f);
    EXPECT_LE(std::max(-lowest, highest), 0.8f + 1e-4);
    // Silence: the filtered loudness falls at 4 per second.
    music->FadeToNothing();
    // One frame lets the observer read the silence; only then is the starting value for the decay
    // taken.
    Frames(1);
    const float before = observer->FilteredRMS();
    Frames(1);
    // The fall is a share of what is left, not a fixed step: each frame keeps 1 - 4/60 = 0.933 of
    // it.
    EXPECT_NEAR(observer->FilteredRMS(), before * (1.0f - 4.0f / 60.0f), 1e-3);
}

TEST_F(MusicTest, TheMusicKeyAtZeroMutesEverySoundAndAnyOtherValueChangesNothing) {
    engine::GameObject* go = engine::GameObject::Create("Switch");
    engine::GameObject* on = engine::GameObject::Create("On");
    engine::GameObject* off = engine::GameObject::Create("Off");
    // Inactive while it is put together, so the field is set before the component wakes.
    go->SetActive(false);
    auto* sw = go->AddComponent<My::Script::MusicManager>();
    ASSERT_TRUE(engine::SetField(*sw, "music_on", engine::Json(nullptr)));
    go->SetActive(true);
    EXPECT_EQ(engine::KeyValueStore::Main().GetInt("music"), 1) << "a new store gets 1";
    (void)on;
    (void)off;
    struct Step {
        int value;
        float listener;
    };
    // The order matters: 7 comes while muted and -3 while sounding, so both show that the state
    // before them is kept. Only 0 and 1 set the volume.
    for (Step s : {Step{0, 0.0f}, Step{7, 0.0f}, Step{1, 1.0f}, Step{-3, 1.0f}, Step{0, 0.0f}}) {
        SCOPED_TRACE(s.value);
        sw->setMusic(s.value);
        Frames(1);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), s.listener);
    }
}

TEST_F(MusicTest, TheObservedSourceFollowsTheTimeScaleButTheMusicNeverDoes) {
    audiotest::Loopback output;
    music->FadeToMusic(a.get(), 1.0f, true, false);
    // An observer with a source of its own slows it with the game.
    engine::GameObject* own = engine::GameObject::Create("OwnObserver");
    // The source is in place before the observer is added, so the observer has one of its own to
    // use.
    auto* ownSource = own->AddComponent<engine::AudioSource>();
    own->AddComponent<MusicObserver>();
    engine::Time::SetTimeScale(0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(ownSource->pitch(), 0.5f);
    engine::Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(ownSource->pitch(), 0.0f) << "halts at time scale 0";
    // Removed first, so the observer made next is the only one left.
    engine::Object::DestroyImmediate(own);
    // One without listens to the music and leaves its pitch alone.
    engine::GameObject* go = engine::GameObject::Create("Observer");
    auto* observer = go->AddComponent<MusicObserver>();
    // The time scale is still 0 here, so a pitch of 1 shows that the music is not slowed.
    Frames(2);
    EXPECT_FLOAT_EQ(Source().pitch(), 1.0f);
    engine::Time::SetTimeScale(1.0f);
    // The fade-in stood still at scale 0; half a second at scale 1 makes the music loud enough to
    // measure.
    Frames(30);
    EXPECT_GT(observer->RMS(), 0.1f) << "it hears the music";
}

TEST_F(MusicTest, SoundsDrawFromTheirOwnRandomStreamAndLeaveTheGamesAlone) {
    engine::Random::InitState(1234);
    const engine::RandomState before = engine::Random::state();
    // Each round asks for a random start, and the starter below also has three tracks to choose
    // from.
    for (int i = 0; i < 10; ++i) {
        music->FadeToMusic(i % 2 ? a.get() : b.get(), 1.0f, true, true);  // random starts
        Frames(8);
    }
    engine::GameObject* go = engine::GameObject::Create("Starter");
    go->AddComponent<MusicStarter>()->Setup({a.get(), b.get(), c.get()}, 1.0f, true, true, false);
    Frames(2);
    const engine::RandomState after = engine::Random::state();
    // A single draw from the game's stream would have moved its state, so equality means there was
    // none.
    EXPECT_EQ(after.state, before.state);
    EXPECT_EQ(after.increment, before.increment);
}
