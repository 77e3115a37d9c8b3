/*
 * Looks up the key's text, swaps the colour placeholders for hex colours, writes the result to the
 * UIText on the same object and then applies the language's font. Awake and SetKey both end in
 * Refresh, so a key set later goes through the same steps as the first one.
 */
#include "game/localization/LocalizedColorUIText.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIText.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUIText.h"

namespace QXLocalization {
namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement is not scanned again and the
  // loop would end even if `to` contained `from`.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

void LocalizedColorUIText::Describe(engine::TypeInfo<LocalizedColorUIText>& t) {
  t.Field("_key", &LocalizedColorUIText::_key).Method("key", &LocalizedColorUIText::SetKey);
}

std::string LocalizedColorUIText::ReplaceColorPlaceholders(std::string text) {
  ReplaceAll(text, "#COLOR1", "#D49911");
  ReplaceAll(text, "#COLOR2", "#FF3390");
  ReplaceAll(text, "#COLOR3", "#5f8db8");
  return text;
}

void LocalizedColorUIText::Awake() { Refresh(); }

void LocalizedColorUIText::SetKey(const std::string& key) {
  _key = key;
  Refresh();
}

void LocalizedColorUIText::Refresh() {
  engine::UIText* text = gameObject().GetComponent<engine::UIText>();
  if (!text) {
    engine::Log::Warning("LocalizedColorUIText on '{}' has no UIText beside it; the key '{}' shows nowhere",
                         gameObject().name, _key);
    return;
  }
  text->SetText(ReplaceColorPlaceholders(LocalizationManager::LocalizedString(_key)));
  ApplyCurrentLanguageFont(*text);
}

}  // namespace QXLocalization

DICHROMA_COMPONENT(QXLocalization::LocalizedColorUIText)
