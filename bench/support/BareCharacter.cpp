/*
 * Builds a circle body whose origin lies at its feet, and drives it by rewriting its velocity
 * before each world step.
 */
#include "support/BareCharacter.h"

#include "game/gameplay/PlayerFactory.h"

b2Body* CreateBareCharacter(b2World& world, float x, float y) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x, y);
    def.fixedRotation = true;
    def.gravityScale = PlayerFactory::kGravityScale;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = PlayerFactory::kBodyRadius;
    circle.m_p.Set(0.0f, PlayerFactory::kBodyRadius);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    body->CreateFixture(&fixture);
    // Comes after CreateFixture, which computes the mass from the density and would overwrite this
    // one.
    b2MassData mass;
    body->GetMassData(&mass);
    mass.mass = PlayerFactory::kMass;
    body->SetMassData(&mass);
    return body;
}

void StepBareCharacter(b2Body& body, float step, int stepIndex, int jumpPeriod) {
    b2Vec2 v = body.GetLinearVelocity();
    // Levels off at 9 * kForce * step, where the gain equals the tenth lost.
    v.x = (v.x + PlayerFactory::kForce * step) * 0.9f;
    if (stepIndex % jumpPeriod == 0) v.y = v.y > 4.0f ? v.y : 4.0f;
    body.SetLinearVelocity(v);
}
