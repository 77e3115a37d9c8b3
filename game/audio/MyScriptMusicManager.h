#pragma once
// My::Script::MusicManager: the global sound switch. It mutes or restores all sound of the program
// (effects and music, whatever the sound and music settings) through the key "music" of the engine's
// key-value store: 1 on, 0 off, anything else changes nothing.
//
// At creation a store without the key gets 1. Every frame the key is read: 1 sets the listener's
// master volume to 1, shows music_on and hides music_off; 0 sets it to 0 and shows music_off.
// setMusic(num) stores num (the switch's buttons call it); the next frame applies it.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
template <class T> class TypeInfo;
}

namespace My::Script {

class MusicManager : public engine::Behaviour {
public:
    static constexpr const char* kMusicKey = "music";

    static void Describe(engine::TypeInfo<MusicManager>& t);

    void setMusic(int num);

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> music_on;
    engine::Ref<engine::GameObject> music_off;
};

}  // namespace My::Script
