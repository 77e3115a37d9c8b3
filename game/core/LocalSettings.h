#pragma once
// LocalSettings: the player's settings, one static access point with change events.
// The values live in the current player's progress record
// (GameDataManager::CurrentPlayerData()->LocalSettings), so they are saved with the save
// file and reset with the progress. Every read and write goes to the current player at
// the time of the call; writing does not save.
//
//   LevelSelelectionLeaderboardScope() / Set...(scope)  raises LevelSelelectionLeaderboardScopeHasChangedEvent
//   MusicVolume() / SetMusicVolume(v)    0..1, raises MusicVolumeHasChangedEvent
//   SoundVolume() / SetSoundVolume(v)    0..1, raises SoundVolumeHasChangedEvent
//   FlipControls() / SetFlipControls(b)  no event
//   GraphicsQuality()                    always Good (keeps the dithering effect on)
//   ScreenRecording() / SetScreenRecording(b)   always false; writing is ignored
//
// A write stores the value first and then raises its event with it, also when the value
// did not change, so a listener that reads the setting sees the new value. ResetProgress
// tells no listener. A new player reads music 0.5, sound 0.5, scope Everyone, no flip.
// kDefaultMusicVolume / kDefaultSoundVolume are what the settings menu's on/off toggles set
// when switched on (off sets 0).
// While the program shuts down (no game data manager any more) reads give the new-player
// values and writes are dropped without an event.
#include <cstdint>

#include "engine/base/Event.h"
#include "game/core/LeaderboardScope.h"

class LocalSettings {
public:
    enum class GraphicsQualityEnum : int32_t { Poor = 0, Good = 1 };

    static constexpr float kDefaultMusicVolume = 0.4f;
    static constexpr float kDefaultSoundVolume = 1.0f;

    static inline engine::Event<void(LeaderboardScope)> LevelSelelectionLeaderboardScopeHasChangedEvent;
    static inline engine::Event<void(float)> MusicVolumeHasChangedEvent;
    static inline engine::Event<void(float)> SoundVolumeHasChangedEvent;

    static LeaderboardScope LevelSelelectionLeaderboardScope();
    static void SetLevelSelelectionLeaderboardScope(LeaderboardScope scope);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);
    static bool FlipControls();
    static void SetFlipControls(bool flipControls);

    static GraphicsQualityEnum GraphicsQuality() { return GraphicsQualityEnum::Good; }
    static bool ScreenRecording() { return false; }
    static void SetScreenRecording(bool /*screenRecording*/) {}
};
