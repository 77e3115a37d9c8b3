#pragma once
// UIText: a line or block of text drawn with a font and its fallbacks (DejaVu, then Noto fonts for
// Arabic, CJK and other scripts; see Font.h). With richText, the tags <size=N>...</size>,
// <color=#RRGGBB[AA]>...</color> and <b>...</b> change the look of the characters between them;
// unknown or unbalanced tags are drawn as written. Layout rules: TextLayout.h.
//
//   horizontalOverflow  Wrap: lines break to the rectangle's width; Overflow (default): they run on
//   verticalOverflow    Truncate: lines that do not fit the height are dropped; Overflow (default)
//   lineSpacing         distance between baselines, in line heights (1 = the font's own)
//   resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize
//                       the largest size in [min, max] at which the text fits its rectangle
//
// SetText replaces the text without allocating when it fits the capacity already held (the HUD's
// clock is refreshed every other frame). `text` may also be assigned directly. The text's shaping
// and lines are kept with the element and made again only when its text or a setting changes.
//
// Measuring (canvas units, at fontSize, with this element's font, style and rich text):
//   text->preferredWidth()            the widest line when nothing wraps
//   text->PreferredWidthOf("Name...") the same for another text, leaving this one as it is
//   text->preferredHeight(width)      the height of the block wrapped at `width`
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {

template <class T>
class TypeInfo;
class TextLayout;

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : uint8_t { Truncate, Overflow };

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
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1.0f;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void SetText(std::string_view value);
  void MarkChanged() { ++_changeCount; }
  uint32_t changeCount() const { return _changeCount; }

  // Canvas units; 0 when the font is missing.
  float preferredWidth();
  float PreferredWidthOf(std::string_view other);
  float preferredHeight(float width);

  // The element's own layout (made on first use), kept between frames by the interface drawing.
  TextLayout& layout();

 private:
  // A layout made on demand; a copied element starts without one.
  struct LayoutSlot {
    std::unique_ptr<TextLayout> layout;
    LayoutSlot();
    LayoutSlot(const LayoutSlot&);
    LayoutSlot& operator=(const LayoutSlot&);
    ~LayoutSlot();
    TextLayout& Get();
  };
  uint32_t _changeCount = 0;
  LayoutSlot _layout, _measure;
};

}  // namespace engine
