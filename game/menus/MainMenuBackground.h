#pragma once
// MainMenuBackground: the main menu's living background: the character skating along an endless
// stretch of track in the world the player last played, under that world's sky, fog and scenery.
//
//   Awake    sets `_environment` to the last played world's environment (its world name, "Ocean",
//            "Green", "Jungle" or "Halloween"; anything else is the ocean), so the sky, fog and
//            scenery that read it at creation follow, and lays kSegments track segments of
//            `_segmentLength` units (neutral stone, now and then the character's red), top at y = 0
//   Update   moves `_character` and `_cameraRig` along +x at `_speed` units per second and moves
//            every segment that fell behind the camera to the front of the track
// Nothing is made after Awake: the segments are reused, so a frame allocates nothing.
#include <array>
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
template <class T> class TypeInfo;
}
class EnvironmentManager;

class MainMenuBackground : public engine::Behaviour {
public:
    static constexpr int kSegments = 10;
    static constexpr float kBehindCamera = 14.0f;  // units behind the rig before a segment moves on

    static void Describe(engine::TypeInfo<MainMenuBackground>& t);

    bool ReceivesFrameCalls() const override { return true; }
    void Awake() override;
    void Update() override;

    // The environment for a world's name (Ocean for an unknown one), as EnvironmentManager numbers it.
    static int EnvironmentForWorldName(const std::string& name);

    engine::Ref<EnvironmentManager> _environment;
    engine::Ref<engine::GameObject> _character;
    engine::Ref<engine::GameObject> _cameraRig;
    float _speed = 4.5f;           // units per second, the character's top running speed
    float _segmentLength = 4.0f;   // units

private:
    std::array<engine::Ref<engine::GameObject>, kSegments> _segmentObjects;
};
