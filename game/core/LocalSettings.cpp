/*
 * Reads and writes the settings held in the current player's record. Each call asks
 * GameDataManager for the player again, so nothing is cached here and a change of player takes
 * effect at once. Getters fall back to a constant new-player record when there is no player, while
 * setters return before they store or raise anything.
 */
#include "game/core/LocalSettings.h"

#include "game/core/GameDataManager.h"

namespace {

// The settings of a player that has never changed any.
const PlayerDynamicData::LocalSettingsData kNewPlayerSettings(PlayerDynamicData::kNewPlayerMusicVolume,
                                                              PlayerDynamicData::kNewPlayerSoundVolume);

// The result refers into the player's record, so the getters copy one field out within the same
// expression and keep no reference.
const PlayerDynamicData::LocalSettingsData& Read(const PlayerDynamicData::Ptr& player) {
    return player ? player->LocalSettings : kNewPlayerSettings;
}

} // namespace

LeaderboardScope LocalSettings::LevelSelelectionLeaderboardScope() {
    return Read(GameDataManager::CurrentPlayerData()).LevelSelelectionLeaderboardScope;
}

void LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope scope) {
    const PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    if (!player) return;
    player->LocalSettings.LevelSelelectionLeaderboardScope = scope;
    LevelSelelectionLeaderboardScopeHasChangedEvent.Raise(scope);
}

float LocalSettings::MusicVolume() { return Read(GameDataManager::CurrentPlayerData()).MusicVolume; }

void LocalSettings::SetMusicVolume(float volume) {
    const PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    if (!player) return;
    // Stored as given, without clamping: the caller keeps the 0..1 range.
    player->LocalSettings.MusicVolume = volume;
    MusicVolumeHasChangedEvent.Raise(volume);
}

float LocalSettings::SoundVolume() { return Read(GameDataManager::CurrentPlayerData()).SoundVolume; }

void LocalSettings::SetSoundVolume(float volume) {
    const PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    if (!player) return;
    player->LocalSettings.SoundVolume = volume;
    SoundVolumeHasChangedEvent.Raise(volume);
}

bool LocalSettings::FlipControls() { return Read(GameDataManager::CurrentPlayerData()).FlipControls; }

// With no event to listen to, dependent code has to read FlipControls() when it needs the value.
void LocalSettings::SetFlipControls(bool flipControls) {
    const PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    if (!player) return;
    player->LocalSettings.FlipControls = flipControls;
}
