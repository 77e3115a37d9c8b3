/*
 * Builds a region's tutorial text from its localisation key once, then hands out the cached copy
 * until the text is refreshed.
 */
#include "game/gameplay/TextTutorialRegion.h"

#include "engine/data/Reflection.h"
#include "game/localization/LocalizationManager.h"

#include <string_view>

namespace {

// The search resumes after the inserted text, so a replacement that contains `from` is not matched
// again. `from` must not be empty: an empty match never runs out.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void TextTutorialRegion::Describe(engine::TypeInfo<TextTutorialRegion>& t) {
    t.Base<TutorialRegion>()
        .Field("_text", &TextTutorialRegion::_text)
        .Field("_key", &TextTutorialRegion::_key)
        .Field("_localizedString", &TextTutorialRegion::_localizedString);
}

DICHROMA_COMPONENT(TextTutorialRegion)

void TextTutorialRegion::RefreshLocalizedText() {
    _cachedText.clear();
    if (_key.empty()) return;
    _cachedText = QXLocalization::LocalizationManager::LocalizedString(_key);
    ReplaceAll(_cachedText, "#COLOR1", "#D49911");
    ReplaceAll(_cachedText, "#COLOR2", "#FF3390");
}
