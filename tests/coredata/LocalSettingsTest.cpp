// Local settings: new-player values, events raised once after the value is stored,
// the fixed settings, and their life inside the progress (save and reset).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "coredata/CoreDataFixture.h"
#include "game/core/LocalSettings.h"

namespace {

// Runs LocalSettings against the live game data manager: the values a new player starts with, the
// change events, the settings that ignore writes, and what saving, restarting and resetting do.
// The setters put values into the current player's progress, and for the two volumes and the
// leaderboard scope they also raise a static event that passes on the new value. Because those
// events are static, the tests that add listeners remove them by token before the locals they
// capture go out of scope. Writes stay in memory until the manager's Save runs.
TEST_F(CoreDataTest, NewPlayerSettingsAndTheToggleVolumes) {
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.5f);
    EXPECT_EQ(LocalSettings::SoundVolume(), 0.5f);
    EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Everyone);
    EXPECT_FALSE(LocalSettings::FlipControls());

    // What the settings menu's music toggle does: off sets 0, on sets the default.
    LocalSettings::SetMusicVolume(0.0f);
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.0f);
    // The toggle's default of 0.4 differs from the new player's 0.5, so switching music off and on
    // does not return to the starting volume. Sound differs too: it starts at 0.5 and its default
    // is 1.0.
    LocalSettings::SetMusicVolume(LocalSettings::kDefaultMusicVolume);
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.4f);
    LocalSettings::SetSoundVolume(LocalSettings::kDefaultSoundVolume);
    EXPECT_EQ(LocalSettings::SoundVolume(), 1.0f);

    LocalSettings::SetFlipControls(true);
    EXPECT_TRUE(LocalSettings::FlipControls());
    EXPECT_TRUE(GameDataManager::CurrentPlayerData()->LocalSettings.FlipControls) << "stored in the progress";
}

TEST_F(CoreDataTest, EachWriteRaisesItsEventOnceWithTheValueAlreadyStored) {
    // For each setting: raised value and the value read back inside the handler.
    struct Seen {
        // No case writes -1, so a handler that never ran fails the value checks as well as the
        // call count.
        float raised = -1, readInHandler = -1;
        int calls = 0;
    };
    // The events carry different argument types, float or LeaderboardScope. Wrapping subscribe,
    // unsubscribe and write in std::function with plain floats lets one loop drive them all.
    struct Case {
        const char* name;
        std::function<engine::EventToken(Seen&)> subscribe;
        std::function<void(engine::EventToken)> unsubscribe;
        std::function<void(float)> write;
        std::vector<float> values;  // includes a repeat of the current value
    };
    const Case cases[] = {
        {"music",
         [](Seen& seen) {
             return LocalSettings::MusicVolumeHasChangedEvent.Add([&seen](float v) {
                 // Reading through the getter inside the handler proves the order: if the event
                 // were raised before the value was stored, readInHandler would hold the previous
                 // volume.
                 seen.raised = v, seen.readInHandler = LocalSettings::MusicVolume(), ++seen.calls;
             });
         },
         [](engine::EventToken t) { LocalSettings::MusicVolumeHasChangedEvent.Remove(t); },
         [](float v) { LocalSettings::SetMusicVolume(v); }, {0.5f, 0.25f, 0.25f}},
        {"sound",
         [](Seen& seen) {
             return LocalSettings::SoundVolumeHasChangedEvent.Add([&seen](float v) {
                 seen.raised = v, seen.readInHandler = LocalSettings::SoundVolume(), ++seen.calls;
             });
         },
         [](engine::EventToken t) { LocalSettings::SoundVolumeHasChangedEvent.Remove(t); },
         [](float v) { LocalSettings::SetSoundVolume(v); }, {0.5f, 0.0f, 0.75f}},
        {"leaderboard scope",
         [](Seen& seen) {
             return LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Add([&seen](LeaderboardScope s) {
                 // The scope travels as a float in both directions. Small enum numbers are exact
                 // in a float, so 1.0 becomes a scope on writing and compares equal to 1.0 here.
                 seen.raised = static_cast<float>(s);
                 seen.readInHandler = static_cast<float>(LocalSettings::LevelSelelectionLeaderboardScope());
                 ++seen.calls;
             });
         },
         [](engine::EventToken t) { LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Remove(t); },
         [](float v) { LocalSettings::SetLevelSelelectionLeaderboardScope(static_cast<LeaderboardScope>(v)); },
         {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        // The handler holds a reference to seen, which lives for one pass of the loop, so it must
        // be unsubscribed before the pass ends.
        const engine::EventToken token = c.subscribe(seen);
        int expectedCalls = 0;
        for (float value : c.values) {
            c.write(value);
            ++expectedCalls;
            // Music writes 0.5, 0.25, 0.25 and expects 1, 2, 3 calls: writing the value already
            // held still raises the event.
            EXPECT_EQ(seen.calls, expectedCalls) << "value " << value;
            EXPECT_EQ(seen.raised, value);
            EXPECT_EQ(seen.readInHandler, value);
        }
        c.unsubscribe(token);
        // The first value differs from the last one written in each case (music goes from 0.25
        // back to 0.5), so the silence comes from the removal and not from an unchanged value.
        c.write(c.values.front());
        EXPECT_EQ(seen.calls, expectedCalls) << "removed listeners are not called";
    }
}

TEST_F(CoreDataTest, ListenerAddedTwiceIsCalledTwice) {
    int calls = 0;
    // Both registrations add to the same calls variable through the captured reference, so one
    // write gives 2.
    auto count = [&calls](float) { ++calls; };
    const engine::EventToken a = LocalSettings::SoundVolumeHasChangedEvent.Add(count);
    const engine::EventToken b = LocalSettings::SoundVolumeHasChangedEvent.Add(count);
    LocalSettings::SetSoundVolume(0.3f);
    EXPECT_EQ(calls, 2);
    LocalSettings::SoundVolumeHasChangedEvent.Remove(a);
    LocalSettings::SoundVolumeHasChangedEvent.Remove(b);
}

TEST_F(CoreDataTest, FixedSettingsIgnoreWrites) {
    EXPECT_EQ(LocalSettings::GraphicsQuality(), LocalSettings::GraphicsQualityEnum::Good);
    LocalSettings::SetScreenRecording(true);
    EXPECT_FALSE(LocalSettings::ScreenRecording());
}

TEST_F(CoreDataTest, SettingsAreSavedWithTheProgressAndResetSilently) {
    LocalSettings::SetMusicVolume(0.2f);
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends);
    LocalSettings::SetFlipControls(true);
    // Save must come before Restart, because the setters alone write no file and the checks below
    // are meant to see values read back from disk.
    Manager().Save();
    Restart();
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.2f);
    EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Friends);
    EXPECT_TRUE(LocalSettings::FlipControls());

    int musicCalls = 0;
    const engine::EventToken token = LocalSettings::MusicVolumeHasChangedEvent.Add([&](float) { ++musicCalls; });
    Manager().ResetProgress();
    // The reset does change the volume, from 0.2 to 0.5, and still raises no event, so code that
    // caches a setting has to read it again after a reset.
    EXPECT_EQ(musicCalls, 0) << "reset tells no listener";
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.5f);
    EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Everyone);
    EXPECT_FALSE(LocalSettings::FlipControls());
    LocalSettings::MusicVolumeHasChangedEvent.Remove(token);
}

TEST_F(CoreDataTest, WritingASettingDoesNotSave) {
    LocalSettings::SetMusicVolume(0.9f);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

} // namespace
