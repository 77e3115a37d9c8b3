#pragma once
// CircleCollider2D: a circle of `radius` metres (times the larger of the Transform's
// |scale.x|, |scale.y|) centred on `offset`.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    static void Describe(TypeInfo<CircleCollider2D>& t);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    float _radius = 0.5f;
};

} // namespace engine
