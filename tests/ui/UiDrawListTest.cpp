// The interface's triangles: fill geometry, drawing order across and inside canvases, group alpha,
// rotation about the pivot, and batching by texture.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

// Sums the size of each triangle from its cross product. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so a fill that covers a spot two times shows
// up as too large an area. With no vertices the result is 0.
float Area(const Vector2* v, int n) {
  float area = 0;
  for (int i = 0; i + 2 < n; i += 3)
    area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
  return area;
}

// Bounding box of the fill, to tell which part of the image it covers.
Rect Bounds(const Vector2* v, int n) {
  // The box starts inside out so that the first vertex replaces all four limits. With n = 0 it
  // would stay inside out, which is why the caller leaves empty fills before asking for bounds.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < n; ++i) {
    x0 = std::min(x0, v[i].x);
    y0 = std::min(y0, v[i].y);
    x1 = std::max(x1, v[i].x);
    y1 = std::max(y1, v[i].y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The radial amounts are eighths of a turn: there the pie's area equals the amount.
TEST(ImageFill, AmountsAndOriginsCoverTheExpectedPart) {
  struct Case {
    ImageFillMethod method;
    // Linear fills grow from the left or bottom for 0 and from the opposite edge for 1. Radial
    // fills start at the top, right, bottom or left for 0 to 3 and turn clockwise.
    int origin;
    // At other radial amounts the area differs, because the pie is cut by a square: a sixteenth of
    // a turn from the top covers 0.5 * 0.5 * 0.5 * tan(22.5°), about 0.052 rather than 0.0625.
    float amount;
    float area;
    // Given as x, y, width, height in the unit square, so {0.5, 0, 0.5, 1} spans x 0.5 to 1. Area
    // alone could not tell the left half from the right.
    Rect bounds;  // ignored when area is 0
  } cases[] = {
      {ImageFillMethod::None, 0, 0.0f, 1, {0, 0, 1, 1}},  // no fill: always whole
      {ImageFillMethod::Horizontal, 0, 0.0f, 0, {}},
      {ImageFillMethod::Horizontal, 0, 0.5f, 0.5f, {0, 0, 0.5f, 1}},
      {ImageFillMethod::Horizontal, 1, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},
      {ImageFillMethod::Horizontal, 0, 1.0f, 1, {0, 0, 1, 1}},
      {ImageFillMethod::Horizontal, 0, 7.0f, 1, {0, 0, 1, 1}},  // clamped
      {ImageFillMethod::Vertical, 0, 0.25f, 0.25f, {0, 0, 1, 0.25f}},
      {ImageFillMethod::Vertical, 1, 0.25f, 0.25f, {0, 0.75f, 1, 0.25f}},
      {ImageFillMethod::Radial360, 0, 0.0f, 0, {}},
      {ImageFillMethod::Radial360, 0, -1.0f, 0, {}},
      {ImageFillMethod::Radial360, 0, 0.25f, 0.25f, {0.5f, 0.5f, 0.5f, 0.5f}},  // top right quarter
      {ImageFillMethod::Radial360, 0, 0.5f, 0.5f, {0.5f, 0, 0.5f, 1}},          // right half
      {ImageFillMethod::Radial360, 2, 0.5f, 0.5f, {0, 0, 0.5f, 1}},             // from the bottom: left half
      {ImageFillMethod::Radial360, 1, 0.5f, 0.5f, {0, 0, 1, 0.5f}},             // from the right: lower half
      {ImageFillMethod::Radial360, 0, 0.125f, 0.125f, {0.5f, 0.5f, 0.5f, 0.5f}},
      {ImageFillMethod::Radial360, 0, 0.875f, 0.875f, {0, 0, 1, 1}},
      {ImageFillMethod::Radial360, 3, 0.625f, 0.625f, {0, 0, 1, 1}},  // left, top, right, to the bottom-right corner
      {ImageFillMethod::Radial360, 0, 1.0f, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    // Left uninitialised: only the first n entries, as returned by ImageFill, may be read.
    Vector2 v[kMaxFillVertices];
    const int n = ImageFill(c.method, c.origin, c.amount, v);
    const std::string label = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin) + "/" +
                              std::to_string(c.amount);
    EXPECT_EQ(n % 3, 0) << label;
    EXPECT_NEAR(Area(v, n), c.area, 1e-4f) << label;
    // An empty fill must give no vertices at all, since triangles of zero size would pass the area
    // check.
    if (c.area == 0) {
      EXPECT_EQ(n, 0) << label;
      continue;
    }
    const Rect b = Bounds(v, n);
    EXPECT_NEAR(b.x, c.bounds.x, 1e-4f) << label;
    EXPECT_NEAR(b.y, c.bounds.y, 1e-4f) << label;
    EXPECT_NEAR(b.width, c.bounds.width, 1e-4f) << label;
    EXPECT_NEAR(b.height, c.bounds.height, 1e-4f) << label;
  }
}

// Tests here call UiDrawList::Build directly and never step the engine, so each change to a canvas
// or element has to show up in the very next Build.
class UiDrawListTest : public ::testing::Test {
 protected:
  // Both anchors sit on the parent's bottom-left corner, so the offsets are simply the element's
  // lower-left and upper-right corners in canvas units measured from there.
  GameObject* Element(const char* name, GameObject* parent, Vector2 offsetMin, Vector2 offsetMax) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetOffsets(offsetMin, offsetMax);
    return go;
  }
  UIImage* Image(GameObject* go, Color c) {
    auto* image = go->AddComponent<UIImage>();
    image->color = c;
    return image;
  }
  // The reference size fixes the scale: building at 1280 x 720 gives one pixel per unit, at 2560 x
  // 1440 two.
  Canvas* NewCanvas(const char* name, int order) {
    GameObject* go = GameObject::Create(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->referenceWidth = 1280;
    canvas->referenceHeight = 720;
    canvas->sortingOrder = order;
    return canvas;
  }
  // The red channel of each batch's first vertex, in drawing order (one batch per colour run
  // here, since plain images all share the "no texture" batch — so read vertices instead).
  std::vector<float> RedOfEachQuad(const UiDrawList& list) {
    std::vector<float> reds;
    // A plain image is two triangles with no shared vertices, so every sixth vertex starts a new
    // quad. This holds only for lists made of such images.
    for (size_t i = 0; i < list.vertices().size(); i += 6) reds.push_back(list.vertices()[i].color.r);
    return reds;
  }
  HeadlessEngine _engine;
};

TEST_F(UiDrawListTest, CanvasesBySortingOrderThenHierarchyDepthFirst) {
  Canvas* top = NewCanvas("Top", 5);
  Canvas* bottom = NewCanvas("Bottom", -1);
  Canvas* later = NewCanvas("SameOrderEnabledLater", 5);
  GameObject* a = Element("A", &top->gameObject(), {0, 0}, {10, 10});
  Image(a, Color{0.5f, 0, 0, 1});
  GameObject* a1 = Element("A1", a, {0, 0}, {5, 5});
  Image(a1, Color{0.6f, 0, 0, 1});
  GameObject* b = Element("B", &top->gameObject(), {0, 0}, {10, 10});
  Image(b, Color{0.7f, 0, 0, 1});
  Image(Element("C", &bottom->gameObject(), {0, 0}, {10, 10}), Color{0.1f, 0, 0, 1});
  Image(Element("D", &later->gameObject(), {0, 0}, {10, 10}), Color{0.9f, 0, 0, 1});
  GameObject* hidden = Element("Hidden", &top->gameObject(), {0, 0}, {10, 10});
  Image(hidden, Color{0.3f, 0, 0, 1});
  Image(Element("UnderHidden", hidden, {0, 0}, {10, 10}), Color{0.3f, 0, 0, 1});
  // The hidden, nested and disabled images share red 0.3, a value missing from the expected lists,
  // so a leak from any of them is easy to spot.
  hidden->SetActive(false);
  UIImage* disabled = Image(Element("Disabled", b, {0, 0}, {1, 1}), Color{0.3f, 0, 0, 1});
  disabled->SetEnabled(false);

  UiDrawList list;
  list.Build(1280, 720);
  // Bottom comes first with order -1. Within Top, A is followed by its child A1 before its sibling
  // B, and the canvas that ties with Top at order 5 comes last.
  const std::vector<float> expected = {0.1f, 0.5f, 0.6f, 0.7f, 0.9f};
  EXPECT_EQ(RedOfEachQuad(list), expected);
  EXPECT_EQ(list.batches().size(), 1u);  // all plain colour: one draw call
  EXPECT_EQ(list.triangleCount(), 10);

  // Disabling the canvas removes its 0.9 quad, and -5 now sorts Top ahead of Bottom at -1. Reusing
  // the list also shows that Build replaces the earlier contents instead of adding to them.
  later->SetEnabled(false);
  top->sortingOrder = -5;
  list.Build(1280, 720);
  const std::vector<float> reordered = {0.5f, 0.6f, 0.7f, 0.1f};
  EXPECT_EQ(RedOfEachQuad(list), reordered);
}

TEST_F(UiDrawListTest, GroupAlphaMultipliesDownAndTransparentElementsDrawNothing) {
  Canvas* canvas = NewCanvas("Canvas", 0);
  GameObject* panel = Element("Panel", &canvas->gameObject(), {0, 0}, {100, 100});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = Element("Inner", panel, {0, 0}, {50, 50});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image(inner, Color{1, 1, 1, 0.8f});
  Image(Element("Faded", &canvas->gameObject(), {0, 0}, {1, 1}), Color{1, 1, 1, 0});
  UiDrawList list;
  list.Build(1280, 720);
  ASSERT_EQ(list.vertices().size(), 6u);
  // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. The six vertices are
  // the inner image alone, as the faded one has alpha 0.
  EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.2f);
  panel->GetComponent<CanvasGroup>()->alpha = 0;
  list.Build(1280, 720);
  EXPECT_TRUE(list.vertices().empty());
}

TEST_F(UiDrawListTest, PixelsScaleWithTheCanvasAndRotationTurnsAboutThePivot) {
  Canvas* canvas = NewCanvas("Canvas", 0);
  GameObject* box = Element("Box", &canvas->gameObject(), {100, 100}, {300, 200});  // 200 x 100 units
  Image(box, Color{1, 1, 1, 1});
  UiDrawList list;
  list.Build(2560, 1440);  // 2 pixels per unit
  ASSERT_EQ(list.vertices().size(), 6u);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  // The limits must be reset on each call, or the box of the previous build would widen the next
  // one.
  const auto measure = [&] {
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (const UiVertex& v : list.vertices()) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
  };
  measure();
  EXPECT_FLOAT_EQ(x0, 200);
  EXPECT_FLOAT_EQ(x1, 600);
  EXPECT_FLOAT_EQ(y0, 1440 - 400);  // y down from the top
  EXPECT_FLOAT_EQ(y1, 1440 - 200);
  // A quarter turn about the centre (the default pivot): 100 x 200 units around the same centre.
  box->transform().SetLocalEulerAngles({0, 0, 90});
  // The centre is (200, 150) in units, so the turned box spans x 150 to 250 and y 50 to 250, which
  // doubles to 300..500 and 100..500 pixels before y is flipped.
  list.Build(2560, 1440);
  measure();
  EXPECT_NEAR(x0, 300, 1e-3f);
  EXPECT_NEAR(x1, 500, 1e-3f);
  EXPECT_NEAR(y0, 1440 - 500, 1e-3f);
  EXPECT_NEAR(y1, 1440 - 100, 1e-3f);
  // Half scale about the bottom-left corner.
  box->transform().SetLocalEulerAngles({0, 0, 0});
  box->transform().SetLocalScale({0.5f, 0.5f, 1});
  // Scaling now keeps (100, 100) in place, leaving x 100 to 200 and y 100 to 150. About the
  // centre, x would have run from 150 to 250 instead.
  box->GetComponent<RectTransform>()->pivot = {0, 0};
  list.Build(2560, 1440);
  measure();
  EXPECT_NEAR(x0, 200, 1e-3f);
  EXPECT_NEAR(x1, 400, 1e-3f);
  EXPECT_NEAR(y1, 1440 - 200, 1e-3f);
}

TEST_F(UiDrawListTest, TextAndImagesBatchByTexture) {
  if (Font::Find("DejaVuSans") == nullptr) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  Canvas* canvas = NewCanvas("Canvas", 0);
  Image(Element("Back", &canvas->gameObject(), {0, 0}, {400, 100}), Color{0, 0, 0, 1});
  GameObject* clock = Element("Clock", &canvas->gameObject(), {0, 0}, {400, 100});
  auto* text = clock->AddComponent<UIText>();
  text->text = "07.50";
  GameObject* label = Element("Label", &canvas->gameObject(), {0, 0}, {400, 100});
  label->AddComponent<UIText>()->text = "<b>GO</b> now";
  // Shares the "no texture" state with Back but cannot join its batch, because the texts between
  // them must be drawn first.
  Image(Element("Front", &canvas->gameObject(), {0, 0}, {10, 10}), Color{1, 0, 0, 1});
  GameObject* missing = Element("Missing", &canvas->gameObject(), {0, 0}, {10, 10});
  // An unknown font must add neither vertices nor a batch, and must not stop the build.
  missing->AddComponent<UIText>()->font = "NoSuchFont";
  missing->GetComponent<UIText>()->text = "skipped";

  UiDrawList list;
  list.Build(1280, 720);
  ASSERT_EQ(list.batches().size(), 3u);  // colour, both texts in the atlas, colour
  EXPECT_EQ(list.batches()[0].texture, nullptr);
  EXPECT_EQ(list.batches()[1].texture, Font::Find("DejaVuSans")->atlas());
  // The bold tags are consumed and draw nothing. Bold and regular glyphs share one atlas, so both
  // elements fit in one batch of 60 vertices.
  EXPECT_EQ(list.batches()[1].vertexCount, (5 + 5) * 6);  // "07.50" and "GOnow" (spaces draw nothing)
  EXPECT_EQ(list.batches()[2].texture, nullptr);
}

}  // namespace
