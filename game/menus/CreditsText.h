#pragma once
// CreditsText: fills the credits text when the screen starts, and sizes its own rectangle (the
// scroll view's content) to the text's height so the scroll view knows how far it can go.
//
// The text: the localised "CreditsTitle", two line breaks, then per section in the order
// "CreditsMain", "CreditsVerySpecialThanksTo", "CreditsSpecialThanksTo", "CreditsLocalization",
// "CreditsBetatesters", "CreditsFont": its heading (kHeadingFormat, the localised section key),
// then its body, one name a line and an empty line after; the betatesters end with a line "...";
// the fonts' body is drawn at size 35.
//
// The names are scene data, one list per section (`_mainNames` ... `_fontNames`); names are
// written as their owners write them and are not translated.
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class UIText;
template <class T> class TypeInfo;
}

class CreditsText : public engine::Behaviour {
public:
    static constexpr const char* kHeadingFormat = "<color=#000000><size=35>{0}</size></color>\n";

    static void Describe(engine::TypeInfo<CreditsText>& t);

    void Start() override;

    // The whole rich text for these section bodies (in section order, six lists).
    static std::string BuildText(const std::vector<std::string>* const bodies[6]);

    engine::Ref<engine::UIText> _text;
    std::vector<std::string> _mainNames;
    std::vector<std::string> _verySpecialThanksNames;
    std::vector<std::string> _specialThanksNames;
    std::vector<std::string> _localizationNames;
    std::vector<std::string> _betatesterNames;
    std::vector<std::string> _fontNames;
};
