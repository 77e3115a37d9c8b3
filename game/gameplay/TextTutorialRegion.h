// TextTutorialRegion: a tutorial region with a text for the HUD.
//
//   LocalizedText()   "" when `_key` is empty; otherwise the localised string for `_key` with every
//                     "#COLOR1" replaced by "#D49911" and every "#COLOR2" by "#FF3390" (the colour
//                     codes of the text markup, so translators write <color=#COLOR1>...</color>)
//
// Fields (scene data): those of TutorialRegion, `_text` (a designer note, never shown), `_key`
// (the localisation key), `_localizedString` (a designer value, not read).
#pragma once

#include <string>

#include "game/gameplay/TutorialRegion.h"

class TextTutorialRegion : public TutorialRegion {
public:
    static void Describe(engine::TypeInfo<TextTutorialRegion>& t);

    // Looked up once, when the region wakes (the level loads), so crossing into the region during
    // play allocates nothing.
    const std::string& LocalizedText() const { return _cachedText; }
    // Looks the text up again (a test that changes the key or the tables).
    void RefreshLocalizedText();

    void Awake() override { RefreshLocalizedText(); }

    std::string _text;
    std::string _key;
    std::string _localizedString;

private:
    std::string _cachedText;
};
