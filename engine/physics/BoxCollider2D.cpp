#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    _size = size;
    Rebuild();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    _edgeRadius = std::max(0.0f, radius);
    Rebuild();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame) {
    float halfX = std::fabs(_size.x) * 0.5f;
    float halfY = std::fabs(_size.y) * 0.5f;
    // Box2D welds corners closer than half a linear slop: keep a sliver box solid.
    float minHalf = b2_linearSlop;
    if (halfX * std::fabs(frame.scaleX) < minHalf || halfY * std::fabs(frame.scaleY) < minHalf) {
        Log::Warning("BoxCollider2D: size ({}, {}) is too small after scaling; using the smallest solid box",
                     _size.x, _size.y);
    }
    const float corners[4][2] = {{-halfX, -halfY}, {halfX, -halfY}, {halfX, halfY}, {-halfX, halfY}};
    b2Vec2 vertices[4];
    for (int i = 0; i < 4; ++i) {
        frame.Apply(corners[i][0] + offset().x, corners[i][1] + offset().y, vertices[i].x, vertices[i].y);
    }
    // Push apart corners that scaling collapsed.
    b2Vec2 centre = 0.25f * (vertices[0] + vertices[1] + vertices[2] + vertices[3]);
    for (b2Vec2& v : vertices) {
        b2Vec2 d = v - centre;
        if (std::fabs(d.x) < minHalf) d.x = d.x < 0.0f ? -minHalf : minHalf;
        if (std::fabs(d.y) < minHalf) d.y = d.y < 0.0f ? -minHalf : minHalf;
        v = centre + d;
    }
    b2PolygonShape shape;
    shape.Set(vertices, 4);
    shape.m_radius = b2_polygonRadius + _edgeRadius * frame.RadiusScale();
    AddShape(shape);
}

} // namespace engine
