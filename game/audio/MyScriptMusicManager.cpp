/*
 * Applies a stored on/off value by polling: setMusic writes the key and Update reads it back each
 * frame. The component keeps no copy of the value, so a change written to the key by other code
 * takes effect in the same way.
 */
#include "game/audio/MyScriptMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/platform/KeyValueStore.h"

namespace My::Script {

void MusicManager::Describe(engine::TypeInfo<MusicManager>& t) {
    t.Field("music_on", &MusicManager::music_on)
        .Field("music_off", &MusicManager::music_off)
        .Method("setMusic", &MusicManager::setMusic);
}

void MusicManager::Awake() {
    engine::KeyValueStore& store = engine::KeyValueStore::Main();
    if (!store.HasKey(kMusicKey)) store.SetInt(kMusicKey, 1);
}

void MusicManager::Update() {
    // The default of -1 sends a missing key into the early return below, which leaves the volume
    // and both objects as they are.
    const int music = engine::KeyValueStore::Main().GetInt(kMusicKey, -1);
    if (music != 0 && music != 1) return;
    const bool on = music == 1;
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    if (engine::GameObject* go = music_on.Get()) go->SetActive(on);
    if (engine::GameObject* go = music_off.Get()) go->SetActive(!on);
}

void MusicManager::setMusic(int num) { engine::KeyValueStore::Main().SetInt(kMusicKey, num); }

}  // namespace My::Script

DICHROMA_COMPONENT(My::Script::MusicManager)
