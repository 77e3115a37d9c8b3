#include "game/input/Touchable.h"

#include "engine/data/Reflection.h"

// Only the image's hit switch is scene data: the colour stays transparent.
void Touchable::Describe(engine::TypeInfo<Touchable>& t) { t.Field("raycastTarget", static_cast<bool Touchable::*>(&engine::UIImage::raycastTarget)); }

DICHROMA_COMPONENT(Touchable)
