#pragma once
// Surface response of a collider: friction (Coulomb coefficient, 0 = ice) and
// bounciness (restitution, 0 = no bounce, 1 = keeps all speed). Shared by value:
// assigning a material to a collider copies it into the collider's fixtures.

namespace engine {

template <class T>
class TypeInfo;

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;

    static void Describe(TypeInfo<PhysicsMaterial2D>& t);
};

} // namespace engine
