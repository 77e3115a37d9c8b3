#pragma once
// CharacterAnimEvents: receives the run animation's footstep events.
//
//   LeftFootDidTouchTheGround(), RightFootDidTouchTheGround()   called from the clip's timeline
//   CharacterFootDidTouchGroundEvent()                          raised by either (footstep sounds)
#include "engine/base/Component.h"
#include "engine/base/Event.h"

namespace engine {
template <class T> class TypeInfo;
}

class CharacterAnimEvents : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<CharacterAnimEvents>& t);

    void LeftFootDidTouchTheGround() { CharacterFootDidTouchGroundEvent.Raise(); }
    void RightFootDidTouchTheGround() { CharacterFootDidTouchGroundEvent.Raise(); }

    engine::Event<void()> CharacterFootDidTouchGroundEvent;
};
