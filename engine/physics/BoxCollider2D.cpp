#include "engine/physics/BoxCollider2D.h"

#include "engine/base/Log.h"
#include "engine/physics/TransformBridge.h"

#include <box2d/box2d.h>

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
    if (!std::isfinite(_size.x) || !std::isfinite(_size.y) || !std::isfinite(_edgeRadius)) {
        Log::Error("BoxCollider2D on '{}': size or edge radius is not a finite number; no shape was made",
                   ObjectName(*this));
        return;
    }
    // Half extents after scaling. Box2D welds corners closer than half a linear slop,
    // so a flat or tiny box is kept at the smallest size it still accepts.
    const float minHalf = b2_linearSlop;
    float halfX = std::fabs(_size.x * frame.scaleX) * 0.5f;
    float halfY = std::fabs(_size.y * frame.scaleY) * 0.5f;
    if (halfX < minHalf || halfY < minHalf) {
        Log::Warning("BoxCollider2D on '{}': size ({}, {}) is too small after scaling; using the smallest solid box",
                     ObjectName(*this), _size.x, _size.y);
        halfX = std::max(halfX, minHalf);
        halfY = std::max(halfY, minHalf);
    }
    // Corners in the collider's scaled frame, then turned and moved into the body's frame.
    float centreX = offset().x * frame.scaleX;
    float centreY = offset().y * frame.scaleY;
    const float corners[4][2] = {{-halfX, -halfY}, {halfX, -halfY}, {halfX, halfY}, {-halfX, halfY}};
    b2Vec2 vertices[4];
    for (int i = 0; i < 4; ++i) {
        float x = centreX + corners[i][0];
        float y = centreY + corners[i][1];
        vertices[i].Set(frame.positionX + frame.cosAngle * x - frame.sinAngle * y,
                        frame.positionY + frame.sinAngle * x + frame.cosAngle * y);
    }
    b2PolygonShape shape;
    shape.Set(vertices, 4);
    shape.m_radius = b2_polygonRadius + _edgeRadius * frame.RadiusScale();
    AddShape(shape);
}

} // namespace engine
