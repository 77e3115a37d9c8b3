/*
 * Starts a sequence that waits one frame and ends without changing anything.
 */
#include "game/devtools/SupportID.h"

#include "engine/data/Reflection.h"

void SupportID::Describe(engine::TypeInfo<SupportID>&) {}

DICHROMA_COMPONENT(SupportID)

void SupportID::Start() { StartSequence(ShowIdentifier(), "ShowIdentifier"); }

engine::Sequence SupportID::ShowIdentifier() { co_await engine::NextFrame{}; }
