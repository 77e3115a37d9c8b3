#pragma once
// PlayerTestWorld: a small headless scene around the real player character, for the gameplay
// tests. Every frame lasts exactly one physics step (0.02 s), so "frame n" and "physics step n"
// are the same count: in frame n the player's FixedUpdate runs, then Box2D step n and its
// contact callbacks, then Update (where a switch press acts), animators and LateUpdate.
//
//   PlayerTestWorld world;                                   // engine, input, controls, time
//   world.AddBox("Floor", world.kRed, {0, -0.5f}, {40, 1});  // static box on the Ground layer
//   world.SpawnPlayer({0, 0.02f, 0}, TessilColor::Blue);     // built by PlayerFactory, Playing
//   world.HoldJump(true); world.Frames(3); world.PressSwitch();
//   world.deathFrames                                        // frame numbers of each death report
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Math.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/gameplay/PlayerFactory.h"
#include "game/gameplay/TessilColor.h"

class GameControlsManager;
class TimeManager;

class PlayerTestWorld {
public:
    static constexpr const char* kRed = "RedPlatform";
    static constexpr const char* kBlue = "BluePlatform";
    static constexpr const char* kNeutral = "NeutralPlatform";

    PlayerTestWorld();
    ~PlayerTestWorld();

    // A static box collider centred at `center`, of full size `size`, on the named layer
    // ("Ground" unless given); a trigger when `trigger` is set.
    engine::GameObject* AddBox(const std::string& name, const std::string& tag, engine::Vector2 center,
                               engine::Vector2 size, const char* layer = "Ground", bool trigger = false);
    // Builds the player with its feet at `position`, gives it `color` as the start colour and
    // sets it Playing (what the level run does at the first frame). Deaths are recorded.
    PlayerParts& SpawnPlayer(engine::Vector3 position, TessilColor color = TessilColor::Blue,
                             bool playing = true);

    // Runs n frames of one physics step each.
    void Frames(int n = 1);
    // Runs frames until `done` returns true or `limit` frames ran; returns whether it became true.
    template <class Predicate>
    bool FramesUntil(Predicate done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    void HoldJump(bool held);
    // A switch press that the controls manager reports in the next frame's Update.
    void PressSwitch();

    float StepLength() const;
    // Number of frames (= physics steps) run so far.
    int frame = 0;
    std::vector<int> deathFrames;

    engine::HeadlessEngine engine;
    engine::ScriptedInput input;
    GameControlsManager* controls = nullptr;
    TimeManager* timeManager = nullptr;
    PlayerParts player;
};
