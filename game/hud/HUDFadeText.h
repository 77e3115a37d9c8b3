#pragma once
// HUDFadeText: a text element that cross-fades from one message to the next (tutorial messages,
// the level complete screen's lines).
//
//   PresentText(text)   fades the current message out and `text` in; an empty text on an
//                       already hidden element does nothing (a running fade is stopped)
//   HideText()          fades the current message out and leaves the element hidden
//   IsFading()          a fade runs
//   ReserveText(n)      room for messages of up to n bytes, made now instead of during play
// The fade runs on real time, once per frame after drawing: the group's alpha falls by kFadeRate
// (3) per second to 0, the text is replaced (an empty text hides the element and ends there), and
// the alpha rises by the same rate to 1; a whole cross-fade takes about 2/3 s. A new PresentText
// during a fade starts again from the alpha reached. The text colour is kept as it was when the
// fade began. The text is empty from creation.
//
// Fields (scene data): `_text` (the text element), `_canvasGroup` (the group whose alpha fades).
#include <string>
#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"

namespace engine {
template <class T> class TypeInfo;
class CanvasGroup;
class UIText;
}

class HUDFadeText : public engine::Behaviour {
public:
    // Alpha per second of real time.
    static constexpr float kFadeRate = 3.0f;

    static void Describe(engine::TypeInfo<HUDFadeText>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void PresentText(std::string_view text);
    void HideText();
    bool IsFading() const;
    // Makes room for messages up to `bytes` long (the element's text and the waiting message), so
    // that presenting them later allocates nothing (tutorial texts shown during play).
    void ReserveText(size_t bytes);

    void Awake() override;

    engine::Ref<engine::UIText> _text;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

private:
    void StartFade(std::string_view text);
    engine::Sequence Fade();
    std::string _nextText;  // the message the running fade puts up
};
