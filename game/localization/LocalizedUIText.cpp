#include "game/localization/LocalizedUIText.h"

#include "engine/data/Reflection.h"
#include "engine/ui/UIText.h"
#include "game/localization/LocalizationManager.h"

namespace QXLocalization {

void LocalizedUIText::Describe(engine::TypeInfo<LocalizedUIText>& t) { t.Field("_key", &LocalizedUIText::_key); }

void LocalizedUIText::Awake() {
    if (auto* text = GetComponent<engine::UIText>()) text->SetText(LocalizationManager::LocalizedString(_key));
}

}  // namespace QXLocalization

DICHROMA_COMPONENT(QXLocalization::LocalizedUIText)
