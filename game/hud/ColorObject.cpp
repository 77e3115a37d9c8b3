/*
 * Describes the colour as a single field, so data can set it by key.
 */
#include "game/hud/ColorObject.h"

#include "engine/data/Reflection.h"

void ColorObject::Describe(engine::TypeInfo<ColorObject>& t) { t.Field("color", &ColorObject::color); }

DICHROMA_DESCRIBED(ColorObject)
