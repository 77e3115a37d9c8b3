#pragma once
// UIText: a line or block of text drawn with a font from the system's fonts (DejaVu by default).
// With richText, the tags <size=N>...</size>, <color=#RRGGBB[AA]>...</color> and <b>...</b> change
// the look of the characters between them; unknown or unbalanced tags are drawn as written.
//
// SetText replaces the text without allocating when it fits the capacity already held (the HUD's
// clock is refreshed every other frame). `text` may also be assigned directly; call MarkChanged.
#include <string>
#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {

template <class T>
class TypeInfo;

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class UIText : public Behaviour {
 public:
  static void Describe(TypeInfo<UIText>& t);
  bool ReceivesFrameCalls() const override { return false; }

  std::string text;
  std::string font = "DejaVuSans";  // a font file name without extension
  int fontSize = 32;                // em size in canvas units; lines are spaced by the font's line height
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool raycastTarget = true;  // the text's rectangle counts as a hit area for the pointer

  void SetText(std::string_view value);
  void MarkChanged() { ++_changeCount; }
  uint32_t changeCount() const { return _changeCount; }

 private:
  uint32_t _changeCount = 0;
};

}  // namespace engine
