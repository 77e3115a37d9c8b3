#include "engine/physics/PhysicsSystem.h"

#include "engine/base/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace engine {

PhysicsSystem& PhysicsSystem::Instance() {
    // Never destroyed: Systems keeps a pointer to it for the whole run.
    static PhysicsSystem* system = new PhysicsSystem();
    return *system;
}

bool PhysicsSystem::Start(const std::string& projectSettingsPath, std::string* error) {
    bool loaded = PhysicsSettings::Load(projectSettingsPath, error);
    Time::SetFixedDeltaTime(PhysicsSettings::Current().fixedTimestep);
    PhysicsWorld::Instance(); // registers the system
    Physics2D::ResetToSettings();
    return loaded;
}

void PhysicsSystem::PhysicsStep(float dt) {
    PhysicsWorld::Instance().Step(dt);
    _remainder -= dt;
}

void PhysicsSystem::AfterPhysicsStep() {
    PhysicsWorld::Instance().Dispatch();
}

void PhysicsSystem::AdvanceAnimators(float dt) {
    // Mirrors the frame loop's accumulator: it gained dt this frame and lost one fixed
    // step per PhysicsStep, which ran earlier in the same frame.
    _remainder += dt;
    float step = Time::fixedDeltaTime();
    _remainder = std::clamp(_remainder, 0.0f, step);
    _alpha = step > 0.0f ? _remainder / step : 1.0f;
    for (Rigidbody2D* body : PhysicsWorld::Instance().InterpolatedBodies()) {
        body->Interpolate(_alpha);
    }
}

void PhysicsSystem::OnReset() {
    _remainder = 0.0f;
    _alpha = 0.0f;
    PhysicsWorld::Instance().Reset();
    Physics2D::ResetToSettings();
    // The runtime put Time back to its defaults; the project's step length stays in force.
    Time::SetFixedDeltaTime(PhysicsSettings::Current().fixedTimestep);
}

} // namespace engine
