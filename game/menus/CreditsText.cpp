/*
 * Builds the credits as one rich-text string from localised headings and lists of names, then fits
 * the text's rectangle to it. Start gathers the lists in section order and passes them to
 * BuildText, which joins them through Heading and Body. The height is measured only after the text
 * is set, since it depends on it.
 */
#include "game/menus/CreditsText.h"

#include <string_view>

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/localization/LocalizationManager.h"

void CreditsText::Describe(engine::TypeInfo<CreditsText>& t) {
    t.Field("_text", &CreditsText::_text)
        .Field("_mainNames", &CreditsText::_mainNames)
        .Field("_verySpecialThanksNames", &CreditsText::_verySpecialThanksNames)
        .Field("_specialThanksNames", &CreditsText::_specialThanksNames)
        .Field("_localizationNames", &CreditsText::_localizationNames)
        .Field("_betatesterNames", &CreditsText::_betatesterNames)
        .Field("_fontNames", &CreditsText::_fontNames);
}

DICHROMA_COMPONENT(CreditsText)

namespace {
// The order must match the bodies array in Start, because BuildText pairs headings and lists by
// index; kBetatesters is an index into the same order.
constexpr const char* kSectionKeys[6] = {"CreditsMain",         "CreditsVerySpecialThanksTo",
                                         "CreditsSpecialThanksTo", "CreditsLocalization",
                                         "CreditsBetatesters",  "CreditsFont"};
constexpr int kBetatesters = 4;

// The names A and B give "A\nB\n\n"; an empty list still gives the blank line that parts it from
// the next heading.
std::string Body(const std::vector<std::string>& names, bool endsWithEllipsis) {
    std::string body;
    for (const std::string& name : names) body += name + "\n";
    if (endsWithEllipsis) body += "...\n";
    body += "\n";
    return body;
}

std::string Heading(std::string_view title) {
    std::string heading = CreditsText::kHeadingFormat;
    // The 3 is the length of "{0}". The format must contain it, or replace throws
    // std::out_of_range.
    heading.replace(heading.find("{0}"), 3, title);
    return heading;
}
}  // namespace

std::string CreditsText::BuildText(const std::vector<std::string>* const bodies[6]) {
    using QXLocalization::LocalizationManager;
    std::string text = LocalizationManager::LocalizedString("CreditsTitle");
    for (int i = 0; i < 6; ++i) {
        // Each pass writes the previous section's body before its own heading: pass 0 has only the
        // line breaks, pass 5 writes the betatesters. The last body is therefore left for after
        // the loop.
        text += i == 0 ? std::string("\n\n") : Body(*bodies[i - 1], i - 1 == kBetatesters);
        text += Heading(LocalizationManager::LocalizedString(kSectionKeys[i]));
    }
    text += "<size=35>" + Body(*bodies[5], false) + "</size>";
    return text;
}

void CreditsText::Start() {
    const std::vector<std::string>* const bodies[6] = {&_mainNames,         &_verySpecialThanksNames,
                                                       &_specialThanksNames, &_localizationNames,
                                                       &_betatesterNames,   &_fontNames};
    engine::UIText* text = _text.Get();
    if (text == nullptr) return;
    text->SetText(BuildText(bodies));
    // The content is as tall as the text at its width, so the scroll view scrolls all of it.
    auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
    // With different horizontal anchors the width would also depend on the parent, and the offsets
    // alone would not give it.
    if (rect == nullptr || rect->anchorMin.x != rect->anchorMax.x) return;
    const float width = rect->offsetMax.x - rect->offsetMin.x;
    const float height = text->preferredHeight(width);
    // Keeps the top edge and moves the bottom one: with offsetMax.y at 0 and a height of 1500, the
    // lower offset becomes -1500.
    rect->SetOffsets({rect->offsetMin.x, rect->offsetMax.y - height}, rect->offsetMax);
}
