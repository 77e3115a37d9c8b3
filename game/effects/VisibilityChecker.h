#pragma once
// VisibilityChecker: tells others when its object's renderer becomes visible to any camera
// (BecameVisibleEvent) and when it becomes invisible to all (BecameInvisibleEvent). Put it on an
// object with a MeshRenderer; the renderer's culling raises the notifications, headless runs too.
#include "engine/base/Component.h"
#include "engine/base/Event.h"

class VisibilityChecker : public engine::Behaviour {
public:
    engine::Event<void()> BecameVisibleEvent;
    engine::Event<void()> BecameInvisibleEvent;

    bool ReceivesFrameCalls() const override { return false; }
    void OnBecameVisible() override { BecameVisibleEvent.Raise(); }
    void OnBecameInvisible() override { BecameInvisibleEvent.Raise(); }
};
