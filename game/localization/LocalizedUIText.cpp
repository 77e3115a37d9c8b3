/*
 * Fills the UIText beside the component once, at Awake: first the text of the key, then the
 * language's font. Without a UIText it logs the object and the key and leaves.
 */
#include "game/localization/LocalizedUIText.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIText.h"
#include "game/localization/LocalizationManager.h"

namespace QXLocalization {

void ApplyCurrentLanguageFont(engine::UIText& text) {
  const std::string& font = LocalizationManager::CurrentLanguageFont();
  // A language without a font leaves the text its own, and a font already in place is not marked
  // as a change.
  if (font.empty() || text.font == font) return;
  text.font = font;
  text.MarkChanged();
}

void LocalizedUIText::Describe(engine::TypeInfo<LocalizedUIText>& t) { t.Field("_key", &LocalizedUIText::_key); }

void LocalizedUIText::Awake() {
  engine::UIText* text = gameObject().GetComponent<engine::UIText>();
  if (!text) {
    engine::Log::Warning("LocalizedUIText on '{}' has no UIText beside it; the key '{}' shows nowhere", gameObject().name, _key);
    return;
  }
  text->SetText(LocalizationManager::LocalizedStringView(_key));
  ApplyCurrentLanguageFont(*text);
}

}  // namespace QXLocalization

DICHROMA_COMPONENT(QXLocalization::LocalizedUIText)
