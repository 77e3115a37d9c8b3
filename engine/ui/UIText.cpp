/*
 * Holds a text element's settings, counts changes to its text and measures it with the font chain
 * its font name resolves to. Measuring and drawing both describe the element through TextStyleOf
 * and share the layout kept in _layout, while other texts are measured in the separate _measure
 * layout. Both layouts are created on first use.
 */
#include "engine/ui/UIText.h"

#include "engine/data/Reflection.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// These members are defined here rather than in the header because destroying the unique_ptr needs
// the complete TextLayout type.
UIText::LayoutSlot::LayoutSlot() = default;
UIText::LayoutSlot::LayoutSlot(const LayoutSlot&) {}
// Copies nothing: the target drops its own layout, which was made for its old contents, and Get
// creates a fresh one on the next use.
UIText::LayoutSlot& UIText::LayoutSlot::operator=(const LayoutSlot&) {
  layout.reset();
  return *this;
}
UIText::LayoutSlot::~LayoutSlot() = default;
TextLayout& UIText::LayoutSlot::Get() {
  if (!layout) layout = std::make_unique<TextLayout>();
  return *layout;
}

void UIText::Describe(TypeInfo<UIText>& t) {
  t.Field("text", &UIText::text)
      .Field("font", &UIText::font)
      .Field("fontSize", &UIText::fontSize)
      .Field("color", &UIText::color)
      .Field("alignment", &UIText::alignment)
      .Field("richText", &UIText::richText)
      .Field("raycastTarget", &UIText::raycastTarget)
      .Field("horizontalOverflow", &UIText::horizontalOverflow)
      .Field("verticalOverflow", &UIText::verticalOverflow)
      .Field("lineSpacing", &UIText::lineSpacing)
      .Field("resizeTextForBestFit", &UIText::resizeTextForBestFit)
      .Field("resizeTextMinSize", &UIText::resizeTextMinSize)
      .Field("resizeTextMaxSize", &UIText::resizeTextMaxSize);
}

void UIText::SetText(std::string_view value) {
  // An equal text leaves changeCount as it was, so repeated calls with the same value don't count
  // as changes.
  if (value == std::string_view(text)) return;
  text.assign(value.data(), value.size());  // reuses the held capacity when it fits
  ++_changeCount;
}

TextLayout& UIText::layout() { return _layout.Get(); }

TextStyle TextStyleOf(const UIText& text) {
  TextStyle style;
  style.fontSize = static_cast<float>(text.fontSize);
  style.color = text.color;
  style.alignment = text.alignment;
  style.richText = text.richText;
  style.horizontalOverflow = text.horizontalOverflow;
  style.verticalOverflow = text.verticalOverflow;
  style.lineSpacing = text.lineSpacing;
  style.bestFit = text.resizeTextForBestFit;
  style.minSize = static_cast<float>(text.resizeTextMinSize);
  style.maxSize = static_cast<float>(text.resizeTextMaxSize);
  return style;
}

float UIText::preferredWidth() {
  FontChain* fonts = FontChain::For(font);
  if (fonts == nullptr || fontSize <= 0) return 0;
  return layout().PreferredWidth(text, TextStyleOf(*this), *fonts);
}

float UIText::PreferredWidthOf(std::string_view other) {
  FontChain* fonts = FontChain::For(font);
  if (fonts == nullptr || fontSize <= 0) return 0;
  // Uses _measure because layout() would run a foreign text through the layout that is kept for
  // drawing this element.
  return _measure.Get().PreferredWidth(other, TextStyleOf(*this), *fonts);
}

float UIText::preferredHeight(float width) {
  FontChain* fonts = FontChain::For(font);
  if (fonts == nullptr || fontSize <= 0) return 0;
  return layout().PreferredHeight(text, TextStyleOf(*this), width, *fonts);
}

}  // namespace engine

DICHROMA_ENUM(engine::HorizontalWrapMode, {"Wrap", engine::HorizontalWrapMode::Wrap},
              {"Overflow", engine::HorizontalWrapMode::Overflow})
DICHROMA_ENUM(engine::VerticalWrapMode, {"Truncate", engine::VerticalWrapMode::Truncate},
              {"Overflow", engine::VerticalWrapMode::Overflow})
