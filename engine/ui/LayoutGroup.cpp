/*
 * Sizes and places UI elements from the components on their objects: groups arrange their children
 * in a row, a column or a grid, and fitters size an object to its contents. Enabled groups sit in
 * one shared list. RebuildChanged walks it, compares a hash of a group's inputs with the stored
 * one, and on a mismatch rebuilds from the topmost connected layout object. A rebuild sizes
 * fitters from the leaves up, arranges groups from the root down, does both once more and stores
 * the new hashes last. Measuring goes through PreferredSizeOf, which recurses into nested groups.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The list holds raw, non-owning pointers: OnEnable adds a group and OnDisable takes it out. Being
// a function-local static, it is built on first use, whatever order other statics are initialised
// in.
std::vector<LayoutGroup*>& Groups() {
  static std::vector<LayoutGroup*> groups = [] {
    std::vector<LayoutGroup*> g;
    g.reserve(64);
    return g;
  }();
  return groups;
}

float ScreenW() { return static_cast<float>(Renderer::framebufferWidth()); }
float ScreenH() { return static_cast<float>(Renderer::framebufferHeight()); }

// A disabled or inactive group counts as absent, so measuring and arranging treat its object as a
// plain element. The two helpers below do the same for fitters and layout elements.
LayoutGroup* GroupOn(const GameObject& object) {
  LayoutGroup* g = object.GetComponent<LayoutGroup>();
  return g != nullptr && g->isActiveAndEnabled() ? g : nullptr;
}

ContentSizeFitter* FitterOn(const GameObject& object) {
  ContentSizeFitter* f = object.GetComponent<ContentSizeFitter>();
  return f != nullptr && f->isActiveAndEnabled() ? f : nullptr;
}

const LayoutElement* ElementOn(const GameObject& object) {
  const LayoutElement* e = object.GetComponent<LayoutElement>();
  return e != nullptr && e->isActiveAndEnabled() ? e : nullptr;
}

// Fractions of the cross space at which children sit for an alignment: x 0 / 0.5 / 1 for left,
// centre, right; y 0 / 0.5 / 1 for upper, middle, lower (measured down from the top).
Vector2 AlignmentFractions(TextAnchor a) {
  // Relies on the anchors being numbered row by row, three to a row, from the upper left: value 5
  // gives 5 % 3 = 2 and 5 / 3 = 1, so (1, 0.5), right and middle.
  const int i = static_cast<int>(a);
  return Vector2{static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// Places a child at (x, y) from the parent's top-left corner, w x h (canvas units).
void Place(RectTransform& child, float x, float y, float w, float h) {
  // Both anchors go to the parent's top-left corner, so the offsets alone define the rectangle.
  // Offsets have y up while the caller's y runs down, hence the signs: x 10, y 20, w 100, h 30
  // gives offsets (10, -50) and (110, -20).
  child.SetAnchors(Vector2{0.0f, 1.0f}, Vector2{0.0f, 1.0f});
  child.SetOffsets(Vector2{x, -(y + h)}, Vector2{x + w, -y});
}

// Gives 0 x 0 when the object has no canvas rectangle, so callers need no failure path of their
// own.
void CurrentSize(const GameObject& object, float& w, float& h) {
  Rect r;
  if (RectTransform::CanvasRect(object, ScreenW(), ScreenH(), r)) {
    w = r.width;
    h = r.height;
  } else {
    w = h = 0.0f;
  }
}

// Sets the size of an element about its pivot, whatever its anchors.
void SetSize(RectTransform& rt, const Rect& current, int axis, float size) {
  const float now = axis == 0 ? current.width : current.height;
  const float d = size - now;
  // A size that is already right is left unwritten, so the second pass of a rebuild does not touch
  // settled elements.
  if (std::fabs(d) < 1e-4f) return;
  Vector2 mn = rt.offsetMin, mx = rt.offsetMax;
  if (axis == 0) {
    // The growth is split by the pivot so that the pivot point stays put: growing by 40 with
    // pivot.x 0.25 moves the left edge 10 outwards and the right edge 30.
    mn.x -= d * rt.pivot.x;
    mx.x += d * (1.0f - rt.pivot.x);
  } else {
    mn.y -= d * rt.pivot.y;
    mx.y += d * (1.0f - rt.pivot.y);
  }
  rt.SetOffsets(mn, mx);
}

void Rebuild(GameObject& object, int depth);

// Children first sized (fitters below decide their own size from their contents), then placed.
void FitTree(GameObject& object, int depth) {
  // The depth limit bounds the recursion at 64 levels below the starting object. An inactive
  // object is skipped with everything under it.
  if (depth > 64 || !object.activeInHierarchy()) return;
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) FitTree(t.GetChild(i)->gameObject(), depth + 1);
  ContentSizeFitter* fitter = FitterOn(object);
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (fitter == nullptr || rt == nullptr) return;
  Rect current;
  if (!RectTransform::CanvasRect(object, ScreenW(), ScreenH(), current)) return;
  if (fitter->horizontalFit != FitMode::Unconstrained) {
    const Vector2 size = LayoutRebuilder::PreferredSizeOf(object, fitter->horizontalFit == FitMode::MinSize);
    SetSize(*rt, current, 0, size.x);
  }
  if (fitter->verticalFit != FitMode::Unconstrained) {
    // A row or grid's height can depend on its width (grid columns): measure again after.
    RectTransform::CanvasRect(object, ScreenW(), ScreenH(), current);
    const Vector2 size = LayoutRebuilder::PreferredSizeOf(object, fitter->verticalFit == FitMode::MinSize);
    SetSize(*rt, current, 1, size.y);
  }
}

// Works from the parent down, the reverse of FitTree: a group has to give its children their
// rectangles before a nested group reads its own and divides it up.
void Rebuild(GameObject& object, int depth) {
  if (depth > 64 || !object.activeInHierarchy()) return;
  if (LayoutGroup* group = GroupOn(object)) {
    Rect own;
    if (RectTransform::CanvasRect(object, ScreenW(), ScreenH(), own)) group->ArrangeChildren(own);
  }
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) Rebuild(t.GetChild(i)->gameObject(), depth + 1);
}

// The result depends on the order of the calls, so the same values found on different children
// give a different hash. Unsigned overflow simply wraps.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// Hashes what a group's layout is checked against: the number of children, their active flags and
// RectTransform change counts, some LayoutElement values and the group's own size. RebuildChanged
// calls it for the enabled groups on every pass, so it should stay cheap and free of allocation.
uint64_t SignatureOf(const LayoutGroup& group) {
  uint64_t h = 1469598103934665603ull;
  const Transform& t = group.transform();
  h = Mix(h, static_cast<uint64_t>(t.childCount()));
  for (int i = 0; i < t.childCount(); ++i) {
    const GameObject& child = t.GetChild(i)->gameObject();
    h = Mix(h, child.activeSelf() ? 1u : 2u);
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) h = Mix(h, rt->changeCount());
    if (const LayoutElement* e = ElementOn(child)) {
      h = Mix(h, static_cast<uint64_t>(std::lround(e->preferredWidth * 16.0f + e->preferredHeight * 4096.0f)));
      h = Mix(h, e->ignoreLayout ? 3u : 4u);
    }
  }
  float w = 0, hh = 0;
  CurrentSize(group.gameObject(), w, hh);
  // Rounding to 1/64 unit keeps small float noise from looking like a change: 100.004 and 100.0
  // both become 6400.
  h = Mix(h, static_cast<uint64_t>(std::lround(w * 64.0f)));
  h = Mix(h, static_cast<uint64_t>(std::lround(hh * 64.0f)));
  // Zero is reserved for a group that has not been built since OnEnable, so a real hash must not
  // take that value.
  return h == 0 ? 1 : h;
}

// Has to run after the last placement. Arranging rewrites the children's rectangles, whose change
// counts are part of the hash, so a signature taken earlier could mismatch on the next pass and
// rebuild again.
void StoreSignatures(GameObject& object, int depth) {
  if (depth > 64) return;
  if (LayoutGroup* g = GroupOn(object)) g->SetSignature(SignatureOf(*g));
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) StoreSignatures(t.GetChild(i)->gameObject(), depth + 1);
}

// The highest element above `object` whose size a layout decides, so a change inside a nested
// list reaches the lists and fitters around it.
GameObject& LayoutRoot(GameObject& object) {
  GameObject* root = &object;
  // The climb ends at the first ancestor with neither a group nor a fitter, even if another group
  // sits above it: a plain object's size does not follow its contents, so the change has no way
  // past it.
  for (Transform* p = object.transform().parent(); p != nullptr; p = p->parent()) {
    GameObject& g = p->gameObject();
    if (GroupOn(g) == nullptr && FitterOn(g) == nullptr) break;
    root = &g;
  }
  return *root;
}

}  // namespace

// ---- descriptions ---------------------------------------------------------------------------

void RectPadding::Describe(TypeInfo<RectPadding>& t) {
  t.Field("left", &RectPadding::left)
      .Field("right", &RectPadding::right)
      .Field("top", &RectPadding::top)
      .Field("bottom", &RectPadding::bottom);
}

void LayoutElement::Describe(TypeInfo<LayoutElement>& t) {
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

void LayoutGroup::Describe(TypeInfo<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Method("SetLayoutDirty", &LayoutGroup::SetLayoutDirty);
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeInfo<HorizontalOrVerticalLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void HorizontalLayoutGroup::Describe(TypeInfo<HorizontalLayoutGroup>& t) { t.Base<HorizontalOrVerticalLayoutGroup>(); }
void VerticalLayoutGroup::Describe(TypeInfo<VerticalLayoutGroup>& t) { t.Base<HorizontalOrVerticalLayoutGroup>(); }

void GridLayoutGroup::Describe(TypeInfo<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void ContentSizeFitter::Describe(TypeInfo<ContentSizeFitter>& t) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// ---- groups ---------------------------------------------------------------------------------

const std::vector<LayoutGroup*>& LayoutGroup::allGroups() { return Groups(); }

void LayoutGroup::OnEnable() {
  auto& list = Groups();
  // The search keeps a group from being listed twice, and the zero signature makes the next
  // RebuildChanged lay it out whatever its state.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  _signature = 0;
}

void LayoutGroup::OnDisable() {
  auto& list = Groups();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Fitters are not in the list of groups, so a newly enabled one gets noticed through the group on
// its own object. Without such a group nothing is marked here.
void ContentSizeFitter::OnEnable() {
  if (LayoutGroup* g = GetComponent<LayoutGroup>()) g->SetLayoutDirty();
}

// Yields the children that take part in the layout, in sibling order, which is also the order they
// are placed in. Measuring and arranging both use it, so they agree on which children count.
void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  const Transform& t = transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    RectTransform* rt = child.GetComponent<RectTransform>();
    if (rt == nullptr) continue;
    if (const LayoutElement* e = ElementOn(child); e != nullptr && e->ignoreLayout) continue;
    out.push_back(rt);
  }
}

namespace {
// One buffer shared by the ArrangeChildren methods, kept so its capacity is reused. This works
// because Rebuild lets a parent finish arranging before it visits nested groups, and measuring
// uses local vectors. Code that arranges another group from inside ArrangeChildren would overwrite
// the list in use.
std::vector<RectTransform*>& ChildBuffer() {
  static std::vector<RectTransform*> buffer;
  return buffer;
}
}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize(bool minimum) const {
  // Children collected into a local buffer: nested groups measure while an outer one is measuring.
  std::vector<RectTransform*> children;
  CollectChildren(children);
  // Sizes add up along the main axis, and the largest one counts across it. A row of 50 x 20 and
  // 70 x 30 with spacing 10 and padding 5 on all sides measures 50 + 70 + 10 + 10 = 140 by 30 + 10
  // = 40.
  const int main = _vertical ? 1 : 0;
  float along = 0.0f, across = 0.0f;
  for (RectTransform* c : children) {
    const Vector2 s = LayoutRebuilder::PreferredSizeOf(c->gameObject(), minimum);
    const float a = main == 0 ? s.x : s.y, b = main == 0 ? s.y : s.x;
    along += a;
    across = std::max(across, b);
  }
  // The guard matters for an empty group: size() is unsigned, so size() - 1 would wrap to a huge
  // number.
  if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
  const float padAlong = _vertical ? padding.top + padding.bottom : padding.left + padding.right;
  const float padAcross = _vertical ? padding.left + padding.right : padding.top + padding.bottom;
  along += padAlong;
  across += padAcross;
  return _vertical ? Vector2{across, along} : Vector2{along, across};
}

// Runs in two passes: the first finds sizes and flexible weights along the main axis, the second
// places the children, since no position is known until the spare space has been shared out.
void HorizontalOrVerticalLayoutGroup::ArrangeChildren(const Rect& own) {
  std::vector<RectTransform*>& children = ChildBuffer();
  CollectChildren(children);
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Vector2 align = AlignmentFractions(childAlignment);
  const bool controlAlong = _vertical ? childControlHeight : childControlWidth;
  const bool controlAcross = _vertical ? childControlWidth : childControlHeight;
  const bool expandAlong = _vertical ? childForceExpandHeight : childForceExpandWidth;
  const bool expandAcross = _vertical ? childForceExpandWidth : childForceExpandHeight;
  const float innerW = own.width - padding.left - padding.right;
  const float innerH = own.height - padding.top - padding.bottom;
  const float availAlong = _vertical ? innerH : innerW;
  const float availAcross = _vertical ? innerW : innerH;

  // Sizes along the main axis: preferred when controlled, else as they are.
  constexpr int kMaxChildren = 512;
  float sizes[kMaxChildren];
  float flex[kMaxChildren];
  // The arrays live on the stack, which fixes their size. Children after the first 512 are neither
  // measured nor placed.
  const int count = std::min(n, kMaxChildren);
  float total = 0.0f, flexTotal = 0.0f;
  for (int i = 0; i < count; ++i) {
    GameObject& go = children[static_cast<size_t>(i)]->gameObject();
    float w, h;
    CurrentSize(go, w, h);
    float size = _vertical ? h : w;
    if (controlAlong) {
      const Vector2 p = LayoutRebuilder::PreferredSizeOf(go, false);
      size = _vertical ? p.y : p.x;
    }
    sizes[i] = size;
    float f = 0.0f;
    // A negative flexible value counts as 0. Forced expansion raises the weight to at least 1, so
    // a child without a LayoutElement gets a share too, while a larger weight is kept.
    if (const LayoutElement* e = ElementOn(go)) f = std::max(0.0f, _vertical ? e->flexibleHeight : e->flexibleWidth);
    if (expandAlong) f = std::max(f, 1.0f);
    flex[i] = f;
    flexTotal += f;
    total += size;
  }
  total += spacing * static_cast<float>(count - 1);
  const float spare = availAlong - total;
  float slotExtra[kMaxChildren];
  for (int i = 0; i < count; ++i) slotExtra[i] = 0.0f;
  // Spare space is shared by weight. With 300 available, sizes 60 and 40 and spacing 10, the spare
  // is 190; weights 1 and 3 add 47.5 and 142.5. A controlled child grows by its share, an
  // uncontrolled one keeps its size in a larger slot. Without spare space nothing shrinks and the
  // run overflows; the test on flexTotal also prevents a division by zero.
  if (spare > 0.0f && flexTotal > 0.0f) {
    for (int i = 0; i < count; ++i) {
      const float share = spare * flex[i] / flexTotal;
      if (controlAlong) sizes[i] += share;
      else slotExtra[i] = share;
    }
    total = availAlong;
  }
  // Where the run starts: the alignment decides when the children do not fill the group.
  const float alignAlong = _vertical ? align.y : align.x;
  // With 300 available and 110 used, centre alignment starts at 95. An overflowing run starts at
  // the padding edge instead of being shifted out before it.
  float pos = std::max(0.0f, availAlong - total) * alignAlong;
  for (int i = 0; i < count; ++i) {
    RectTransform& rt = *children[static_cast<size_t>(i)];
    float w, h;
    CurrentSize(rt.gameObject(), w, h);
    float cross = _vertical ? w : h;
    if (controlAcross) {
      const Vector2 p = LayoutRebuilder::PreferredSizeOf(rt.gameObject(), false);
      // Forced expansion across the axis takes effect just for controlled children. Otherwise the
      // preferred size is used, capped at the space inside the padding.
      cross = expandAcross ? availAcross : std::min(_vertical ? p.x : p.y, availAcross);
    }
    const float alignAcross = _vertical ? align.x : align.y;
    // Can be negative for an uncontrolled child larger than the space: 140 in 100, centred, gives
    // -20, so it overhangs both sides equally.
    const float crossPos = (availAcross - cross) * alignAcross;
    const float slot = sizes[i] + slotExtra[i];
    // An uncontrolled child sits in its enlarged slot by the same alignment: an extra 40 with
    // centre alignment puts 20 before it.
    const float inSlot = slotExtra[i] * alignAlong;
    if (_vertical)
      Place(rt, padding.left + crossPos, padding.top + pos + inSlot, cross, sizes[i]);
    else
      Place(rt, padding.left + pos + inSlot, padding.top + crossPos, sizes[i], cross);
    pos += slot + spacing;
  }
}

void GridLayoutGroup::Grid(int count, float availableWidth, int& columns, int& rows) const {
  // A count below 1 is treated as 1, which also keeps the division below from dividing by zero.
  const int k = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = k;
  } else if (constraint == GridConstraint::FixedRowCount) {
    // Rounds up, so that the children fit in k rows: 8 children in 3 rows need (8 + 2) / 3 = 3
    // columns.
    columns = std::max(1, (count + k - 1) / k);
  } else {
    const float step = cellSize.x + spacing.x;
    // N columns have N - 1 gaps, so one spacing is added before dividing: width 320, cells of 100
    // and spacing 10 give 330 / 110 = 3. The 1e-3 keeps an exact fit from losing a column to
    // rounding, and a step that is not positive falls back to one column.
    columns = step > 0.0f ? std::max(1, static_cast<int>(std::floor((availableWidth + spacing.x + 1e-3f) / step))) : 1;
  }
  rows = count == 0 ? 0 : (count + columns - 1) / columns;
  if (constraint == GridConstraint::FixedRowCount) rows = std::max(rows, 0);
}

// A grid has no separate minimum, as its cells have a fixed size. A flexible grid's row count
// comes from the object's current width, so its height is right only once that width is settled.
Vector2 GridLayoutGroup::PreferredSize(bool /*minimum*/) const {
  std::vector<RectTransform*> children;
  CollectChildren(children);
  const int n = static_cast<int>(children.size());
  float w = 0, h = 0;
  CurrentSize(gameObject(), w, h);
  int columns = 1, rows = 0;
  Grid(n, w - padding.left - padding.right, columns, rows);
  // A flexible grid reports just the columns its children fill: 3 children where 5 columns fit
  // measure 3 cells wide.
  if (constraint == GridConstraint::Flexible) columns = std::min(columns, std::max(1, n));
  const float width = padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
  const float height = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return Vector2{width, height};
}

void GridLayoutGroup::ArrangeChildren(const Rect& own) {
  std::vector<RectTransform*>& children = ChildBuffer();
  CollectChildren(children);
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const float innerW = own.width - padding.left - padding.right;
  const float innerH = own.height - padding.top - padding.bottom;
  int columns = 1, rows = 1;
  Grid(n, innerW, columns, rows);
  // Alignment works on the block of cells in use, so 2 children in a 5-column grid are centred as
  // a pair. A partly filled last row is not aligned by itself; its cells keep to the columns
  // above.
  const int used = std::min(columns, n);
  const float blockW = used * cellSize.x + (used - 1) * spacing.x;
  const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  const Vector2 align = AlignmentFractions(childAlignment);
  const float x0 = padding.left + std::max(0.0f, innerW - blockW) * align.x;
  const float y0 = padding.top + std::max(0.0f, innerH - blockH) * align.y;
  for (int i = 0; i < n; ++i) {
    // Fills row by row: with 3 columns, child 5 lands in column 2 of row 1, both counted from 0.
    const int col = i % columns, row = i / columns;
    Place(*children[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
          cellSize.x, cellSize.y);
  }
}

// ---- rebuilding -----------------------------------------------------------------------------

Vector2 LayoutRebuilder::PreferredSizeOf(const GameObject& object, bool minimum) {
  // The two axes are decided separately. A LayoutElement value of 0 or more wins, a negative one
  // means unset, and an unset axis comes from the object's group or, without one, its current
  // size. An element with preferred width 80 and height -1 on a plain 50 x 20 object gives 80 x
  // 20.
  Vector2 size{0.0f, 0.0f};
  bool haveX = false, haveY = false;
  if (const LayoutElement* e = ElementOn(object)) {
    const float x = minimum ? e->minWidth : e->preferredWidth;
    const float y = minimum ? e->minHeight : e->preferredHeight;
    if (x >= 0.0f) size.x = x, haveX = true;
    if (y >= 0.0f) size.y = y, haveY = true;
  }
  if (!haveX || !haveY) {
    Vector2 measured;
    if (LayoutGroup* g = GroupOn(object)) {
      measured = g->PreferredSize(minimum);
    } else {
      CurrentSize(object, measured.x, measured.y);
    }
    if (!haveX) size.x = measured.x;
    if (!haveY) size.y = measured.y;
  }
  return size;
}

// Works on this object and what is below it; layouts above are left alone, which is why
// RebuildChanged climbs to LayoutRoot first.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  GameObject& object = root.gameObject();
  FitTree(object, 0);
  Rebuild(object, 0);
  // Placing children can change what a fitter measures (a grid's rows follow its width): settle
  // once more, then remember what was built.
  FitTree(object, 0);
  Rebuild(object, 0);
  StoreSignatures(object, 0);
}

// Marks the group on the object itself or, failing that, on its direct parent. Groups further up
// are not marked here, but RebuildChanged reaches them through LayoutRoot.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& root) {
  if (LayoutGroup* g = root.GetComponent<LayoutGroup>()) g->SetLayoutDirty();
  else if (Transform* p = root.transform().parent()) {
    if (LayoutGroup* pg = p->gameObject().GetComponent<LayoutGroup>()) pg->SetLayoutDirty();
  }
}

void LayoutRebuilder::RebuildChanged() {
  std::vector<LayoutGroup*>& groups = Groups();
  for (size_t i = 0; i < groups.size(); ++i) {
    LayoutGroup* g = groups[i];
    // Rebuilding an outer layout stores fresh signatures for the groups nested in it, so those
    // that come later in the list normally match by then and are not built a second time.
    if (!g->isActiveAndEnabled() || SignatureOf(*g) == g->signature()) continue;
    GameObject& root = LayoutRoot(g->gameObject());
    if (RectTransform* rt = root.GetComponent<RectTransform>()) ForceRebuildLayoutImmediate(*rt);
    else g->SetSignature(SignatureOf(*g));
  }
}

}  // namespace engine

// LayoutGroup and HorizontalOrVerticalLayoutGroup are described above but not registered here:
// they serve as bases of the concrete groups, whose Describe methods name them through Base.
DICHROMA_ENUM(engine::GridConstraint, {"Flexible", engine::GridConstraint::Flexible},
              {"FixedColumnCount", engine::GridConstraint::FixedColumnCount},
              {"FixedRowCount", engine::GridConstraint::FixedRowCount})
DICHROMA_ENUM(engine::FitMode, {"Unconstrained", engine::FitMode::Unconstrained},
              {"MinSize", engine::FitMode::MinSize}, {"PreferredSize", engine::FitMode::PreferredSize})
DICHROMA_COMPONENT(engine::LayoutElement, "LayoutElement")
DICHROMA_COMPONENT(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup")
DICHROMA_COMPONENT(engine::VerticalLayoutGroup, "VerticalLayoutGroup")
DICHROMA_COMPONENT(engine::GridLayoutGroup, "GridLayoutGroup")
DICHROMA_COMPONENT(engine::ContentSizeFitter, "ContentSizeFitter")
