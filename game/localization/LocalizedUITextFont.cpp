/*
 * Applies the current language's font once, at Awake, and leaves the text itself alone; without a
 * UIText on the object it does nothing, silently.
 */
#include "game/localization/LocalizedUITextFont.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIText.h"
#include "game/localization/LocalizedUIText.h"

namespace QXLocalization {

void LocalizedUITextFont::Describe(engine::TypeInfo<LocalizedUITextFont>&) {}

void LocalizedUITextFont::Awake() {
  if (engine::UIText* text = gameObject().GetComponent<engine::UIText>()) ApplyCurrentLanguageFont(*text);
}

}  // namespace QXLocalization

DICHROMA_COMPONENT(QXLocalization::LocalizedUITextFont)
