#pragma once
// PhysicsSystem: plugs 2D physics into the frame loop (an EngineSystem).
//   PhysicsStep(dt)       one Box2D step of dt seconds (8 velocity / 3 position iterations
//                         unless project.json says otherwise), Transforms synced both ways
//   AfterPhysicsStep()    collision and trigger enter/exit notifications of that step
//   AdvanceAnimators(dt)  once per frame: bodies with interpolation show the pose blended
//                         by the time left in the physics accumulator / fixedDeltaTime
//   OnReset()             drops the world, every body and contact; gravity, the layer
//                         matrix, the trigger rule and Time's fixed step go back to what
//                         project.json loaded
//
//   PhysicsSystem::Start(path, &error)  at engine start: loads project.json (defaults and
//                         an error naming the file and field when it cannot), applies its
//                         fixedTimestep to Time and its gravity to the world
// The system registers itself with Systems the first time the physics world is used.

#include "engine/base/System.h"

#include <string>

namespace engine {

class PhysicsSystem final : public EngineSystem {
public:
    static PhysicsSystem& Instance();
    static bool Start(const std::string& projectSettingsPath, std::string* error = nullptr);

    void PhysicsStep(float dt) override;
    void AfterPhysicsStep() override;
    void AdvanceAnimators(float dt) override;
    void OnReset() override;

    // Blend factor last used for interpolation, 0..1.
    float interpolationAlpha() const { return _alpha; }

private:
    PhysicsSystem() = default;
    float _remainder = 0.0f; // seconds of scaled time not yet stepped
    float _alpha = 0.0f;
};

} // namespace engine
