// TutorialTrigger: a trigger area that tells when the player enters it. Each time a collision
// shape on one of `_playerLayerMask`'s layers enters, it raises TutorialTriggerWasHitByPlayerEvent
// with itself, and so does the scene's TutorialTriggerManager once the trigger has registered
// there (at its first frame).
//
// Fields (scene data): `_ID`, `_playerLayerMask` (a bit per layer).
#pragma once

#include <string>

#include "engine/base/Component.h"
#include "engine/base/Event.h"

namespace engine {
template <class T> class TypeInfo;
}

class TutorialTrigger : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<TutorialTrigger>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    std::string _ID;
    int _playerLayerMask = 0;
    engine::Event<void(TutorialTrigger&)> TutorialTriggerWasHitByPlayerEvent;

private:
    bool _registered = false;
};
