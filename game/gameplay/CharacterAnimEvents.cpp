/*
 * Registers the two footstep methods by name so that they can be called through reflection; both
 * raise the same event.
 */
#include "game/gameplay/CharacterAnimEvents.h"

#include "engine/data/Reflection.h"

void CharacterAnimEvents::Describe(engine::TypeInfo<CharacterAnimEvents>& t) {
    t.Method("LeftFootDidTouchTheGround", &CharacterAnimEvents::LeftFootDidTouchTheGround)
        .Method("RightFootDidTouchTheGround", &CharacterAnimEvents::RightFootDidTouchTheGround);
}

DICHROMA_COMPONENT(CharacterAnimEvents)
