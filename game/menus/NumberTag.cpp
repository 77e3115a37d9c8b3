/*
 * Exposes the tag's `number` to reflection and registers the component.
 */
#include "game/menus/NumberTag.h"

#include "engine/data/Reflection.h"

void NumberTag::Describe(engine::TypeInfo<NumberTag>& t) { t.Field("number", &NumberTag::number); }

DICHROMA_COMPONENT(NumberTag)
