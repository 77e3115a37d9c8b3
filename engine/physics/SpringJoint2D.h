#pragma once
// SpringJoint2D: a spring between this object's Rigidbody2D and `connectedBody` (or a
// fixed point of the world when there is none).
//
//   anchor / SetAnchor                    local point on this body, metres
//   connectedAnchor / SetConnectedAnchor  local point on the connected body, or a world
//                                         point when there is no connected body
//   connectedBody / SetConnectedBody
//   distance / SetDistance                rest length, metres
//   autoConfigureDistance                 (default true) the rest length is the anchors'
//                                         distance when the joint is made; SetDistance
//                                         switches it off
//   frequency / SetFrequency              Hz (default 1): the spring oscillates with this
//                                         frequency for the pair's mass; 0 makes a rigid rod
//   dampingRatio / SetDampingRatio        0 (none) .. 1 (critical)
//   enableCollision                       whether the two bodies still collide (default false)
// The joint exists while the component is enabled; changing a field rebuilds it.

#include "engine/base/Component.h"
#include "engine/base/Math.h"

class b2Joint;

namespace engine {

class Rigidbody2D;
template <class T>
class TypeInfo;

class SpringJoint2D : public Behaviour {
public:
    SpringJoint2D() = default;
    // Instantiate: the same settings, no Box2D joint.
    SpringJoint2D(const SpringJoint2D& other);
    ~SpringJoint2D() override;
    void RemapReferences(const InstantiateMap& map) override { map.Remap(_connectedBody); }

    Vector2 anchor() const { return _anchor; }
    void SetAnchor(Vector2 anchor);
    Vector2 connectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    Rigidbody2D* connectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    float distance() const { return _distance; }
    void SetDistance(float metres);
    bool autoConfigureDistance() const { return _autoConfigureDistance; }
    void SetAutoConfigureDistance(bool automatic);
    float frequency() const { return _frequency; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return _dampingRatio; }
    void SetDampingRatio(float ratio);
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool collide);

    // Anchor positions in world space, metres.
    Vector2 WorldAnchor() const;
    Vector2 WorldConnectedAnchor() const;

    static void Describe(TypeInfo<SpringJoint2D>& t);

    // Engine side: Box2D destroyed the joint together with one of its bodies.
    void ForgetJoint() { _joint = nullptr; }
    bool HasJoint() const { return _joint != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateJoint();
    void DestroyJoint();
    void Rebuild();

    Vector2 _anchor;
    Vector2 _connectedAnchor;
    Ref<Rigidbody2D> _connectedBody;
    float _distance = 1.0f;
    bool _autoConfigureDistance = true;
    float _frequency = 1.0f;
    float _dampingRatio = 0.0f;
    bool _enableCollision = false;
    b2Joint* _joint = nullptr;
};

} // namespace engine
