#include "engine/ui/RectMask.h"

#include "engine/data/Reflection.h"

namespace engine {

void RectMask::Describe(TypeInfo<RectMask>&) {}

}  // namespace engine

DICHROMA_COMPONENT(engine::RectMask, "RectMask")
