#pragma once
// Layout groups: place the children of an element in a row, a column or a grid, and size an
// element to what it holds. Layouts are rebuilt on demand, not every frame:
//   - at once: LayoutRebuilder::ForceRebuildLayoutImmediate(rect) (a screen that filled a list
//     and must know the sizes now: "rebuild the layout at once");
//   - by itself before the frame is drawn, when a group's children were added, removed,
//     activated, deactivated or resized, or the group's own rectangle changed size.
// Children placed by a group get top-left anchors and offsets; inactive children and children
// with LayoutElement.ignoreLayout are skipped.
//
//   HorizontalLayoutGroup / VerticalLayoutGroup
//     padding (left, right, top, bottom), spacing, childAlignment (where the children sit when
//     they do not fill the group), childControlWidth / childControlHeight (the group sets the
//     children's sizes: preferred size, or the whole cross size with childForceExpand...),
//     childForceExpandWidth / childForceExpandHeight (spare room is shared among the children:
//     they grow when the group controls their size, else each gets an equal slot)
//   GridLayoutGroup
//     cellSize, spacing (x, y), padding, childAlignment (of the whole block), constraint
//     (Flexible: as many columns as fit; FixedColumnCount; FixedRowCount) and constraintCount;
//     cells fill row by row from the top left
//   LayoutElement
//     what a child asks for: minWidth/minHeight, preferredWidth/preferredHeight (-1: its current
//     size), flexibleWidth/flexibleHeight (share of spare room, 0: none), ignoreLayout
//   ContentSizeFitter
//     horizontalFit / verticalFit (Unconstrained, MinSize, PreferredSize): sizes its own
//     rectangle to the group on the same object (or its LayoutElement), about its pivot. A scroll
//     view's content uses it to grow with its list.
// Preferred size of a row: padding + the children's preferred widths + spacing between them,
// by the tallest child plus padding; a column likewise; a grid: its cells.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/ui/UIText.h"

namespace engine {

template <class T>
class TypeInfo;
class RectTransform;

struct RectPadding {
  static void Describe(TypeInfo<RectPadding>& t);
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Behaviour {
 public:
  static void Describe(TypeInfo<LayoutElement>& t);
  bool ReceivesFrameCalls() const override { return false; }
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Behaviour {
 public:
  static void Describe(TypeInfo<LayoutGroup>& t);
  bool ReceivesFrameCalls() const override { return false; }

  RectPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside this element's current rectangle.
  virtual void ArrangeChildren(const Rect& own) = 0;
  // The size this group asks for (canvas units); `minimum` gives the smallest it accepts.
  virtual Vector2 PreferredSize(bool minimum) const = 0;

  // Called when children or sizes may have changed (also done by itself: see above).
  void SetLayoutDirty() { _signature = 0; }

  void OnEnable() override;
  void OnDisable() override;

  static const std::vector<LayoutGroup*>& allGroups();
  uint64_t signature() const { return _signature; }
  void SetSignature(uint64_t s) { _signature = s; }

 protected:
  // Active children that take part, in order (buffer reused).
  void CollectChildren(std::vector<RectTransform*>& out) const;

 private:
  uint64_t _signature = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static void Describe(TypeInfo<HorizontalOrVerticalLayoutGroup>& t);
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void ArrangeChildren(const Rect& own) override;
  Vector2 PreferredSize(bool minimum) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

 private:
  bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Describe(TypeInfo<HorizontalLayoutGroup>& t);
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Describe(TypeInfo<VerticalLayoutGroup>& t);
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  static void Describe(TypeInfo<GridLayoutGroup>& t);
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void ArrangeChildren(const Rect& own) override;
  Vector2 PreferredSize(bool minimum) const override;

 private:
  void Grid(int count, float availableWidth, int& columns, int& rows) const;
};

enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour {
 public:
  static void Describe(TypeInfo<ContentSizeFitter>& t);
  bool ReceivesFrameCalls() const override { return false; }
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void OnEnable() override;
};

class LayoutRebuilder {
 public:
  // Sizes and places everything under `root` now: fitters and groups, nested ones included.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Asks for a rebuild before the next frame is drawn.
  static void MarkLayoutForRebuild(RectTransform& root);
  // The frame hook: rebuilds the groups whose children or size changed.
  static void RebuildChanged();
  // The preferred (or minimum) size of an element as a layout sees it.
  static Vector2 PreferredSizeOf(const GameObject& object, bool minimum);
};

}  // namespace engine
