#pragma once
// BoxCollider2D: a rectangle of `size` (metres, before the Transform's scale) centred
// on `offset`. `edgeRadius` rounds it: the surface moves out by that many metres.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);
    float edgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius);

    static void Describe(TypeInfo<BoxCollider2D>& t);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    Vector2 _size = Vector2(1.0f, 1.0f);
    float _edgeRadius = 0.0f;
};

} // namespace engine
