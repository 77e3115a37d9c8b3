// Layout groups and the size fitter: a column, a row and a grid place their children, a fitted
// list grows with what it holds, and changes are rebuilt at once on demand or by themselves
// before the next frame is drawn.
#include "ui/UiFixture.h"

using namespace engine;

namespace {

class Layouts : public uitest::UiFixture {
 protected:
  // A child of `parent` with a preferred size (LayoutElement) and an arbitrary starting place.
  GameObject* Item(GameObject* parent, const char* name, float w, float h) {
    GameObject* go = NewElement(name, 0, 0, 10, 10, parent);
    auto* e = go->AddComponent<LayoutElement>();
    e->preferredWidth = w;
    e->preferredHeight = h;
    return go;
  }
  static Rect RectOf(GameObject* go) {
    Rect r;
    EXPECT_TRUE(RectTransform::CanvasRect(*go, 1280, 720, r));
    return r;
  }
};

TEST_F(Layouts, AColumnStacksItsChildrenFromTheTopWithPaddingAndSpacing) {
  GameObject* list = NewElement("List", 100, 100, 500, 700, nullptr, false);  // 400 x 600
  auto* column = list->AddComponent<VerticalLayoutGroup>();
  column->padding = {10, 10, 20, 0};
  column->spacing = 5;
  column->childControlWidth = true;
  column->childControlHeight = true;
  column->childForceExpandWidth = true;
  GameObject* a = Item(list, "A", 100, 50);
  GameObject* b = Item(list, "B", 100, 80);
  GameObject* hidden = Item(list, "Hidden", 100, 1000);
  hidden->SetActive(false);
  GameObject* c = Item(list, "C", 100, 40);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list->GetComponent<RectTransform>());

  struct Expect {
    GameObject* item;
    float x, top, w, h;  // top: distance below the list's top edge
  };
  const Expect expected[] = {{a, 110, 20, 380, 50}, {b, 110, 75, 380, 80}, {c, 110, 160, 380, 40}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.item->name);
    const Rect r = RectOf(e.item);
    EXPECT_FLOAT_EQ(r.x, e.x);
    EXPECT_FLOAT_EQ(700 - r.yMax(), e.top);
    EXPECT_FLOAT_EQ(r.width, e.w);
    EXPECT_FLOAT_EQ(r.height, e.h);
  }
  const Vector2 preferred = LayoutRebuilder::PreferredSizeOf(*list, false);
  EXPECT_FLOAT_EQ(preferred.y, 20 + 50 + 5 + 80 + 5 + 40) << "the inactive child does not count";
  EXPECT_FLOAT_EQ(preferred.x, 10 + 100 + 10);
}

TEST_F(Layouts, ARowSharesSpareRoomAndAlignsAcross) {
  GameObject* bar = NewElement("Bar", 0, 0, 600, 100, nullptr, false);
  auto* row = bar->AddComponent<HorizontalLayoutGroup>();
  row->childControlWidth = true;
  row->childControlHeight = true;  // preferred heights, not the full 100
  row->childAlignment = TextAnchor::MiddleCenter;
  GameObject* a = Item(bar, "A", 100, 40);
  GameObject* b = Item(bar, "B", 200, 60);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*bar->GetComponent<RectTransform>());
  EXPECT_FLOAT_EQ(RectOf(a).x, 150) << "centred: 300 of 600 used";
  EXPECT_FLOAT_EQ(RectOf(b).x, 250);
  EXPECT_FLOAT_EQ(RectOf(a).y, 30) << "middle: (100 - 40) / 2";

  row->childForceExpandWidth = true;  // the 300 spare units go half to each
  LayoutRebuilder::ForceRebuildLayoutImmediate(*bar->GetComponent<RectTransform>());
  EXPECT_FLOAT_EQ(RectOf(a).width, 250);
  EXPECT_FLOAT_EQ(RectOf(b).x, 250);
  EXPECT_FLOAT_EQ(RectOf(b).width, 350);
}

TEST_F(Layouts, AGridFillsRowsByItsConstraint) {
  struct Case {
    GridConstraint constraint;
    int count;
    int expectedColumns;
  };
  const Case cases[] = {{GridConstraint::Flexible, 0, 3},  // 3 cells of 100 + 10 fit 340 units
                        {GridConstraint::FixedColumnCount, 2, 2},
                        {GridConstraint::FixedRowCount, 2, 3}};  // 5 items in 2 rows: 3 columns
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.constraint));
    GameObject* gridObject = NewElement("Grid", 0, 0, 340, 720, nullptr, false);
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    GameObject* items[5];
    for (GameObject*& item : items) item = NewElement("Cell", 0, 0, 1, 1, gridObject);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*gridObject->GetComponent<RectTransform>());
    const Rect last = RectOf(items[4]);
    const int column = 4 % c.expectedColumns, row = 4 / c.expectedColumns;
    EXPECT_FLOAT_EQ(last.x, column * 110.0f);
    EXPECT_FLOAT_EQ(720 - last.yMax(), row * 70.0f);
    EXPECT_FLOAT_EQ(last.width, 100);
    Object::DestroyImmediate(gridObject);
  }
}

TEST_F(Layouts, AFittedListGrowsWithItsItemsAndRebuildsByItself) {
  // A scroll list's content: anchored to the top of its view, a column that sizes itself.
  GameObject* view = NewElement("View", 100, 100, 500, 400, nullptr, false);
  GameObject* content = NewElement("Content", 0, 0, 0, 0, view, false);
  auto* rt = content->GetComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->pivot = {0.5f, 1};
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10;
  column->childControlHeight = true;
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) Item(content, "Row", 400, 90);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  EXPECT_FLOAT_EQ(RectOf(content).height, 4 * 90 + 3 * 10);
  EXPECT_FLOAT_EQ(RectOf(content).yMax(), 400) << "it grows downward from the view's top";

  GameObject* added = Item(content, "Added", 400, 90);  // no call: rebuilt before the frame is drawn
  engine.Step();
  EXPECT_FLOAT_EQ(RectOf(content).height, 5 * 90 + 4 * 10);
  EXPECT_FLOAT_EQ(400 - RectOf(added).yMax(), 4 * 100);
  added->SetActive(false);
  engine.Step();
  EXPECT_FLOAT_EQ(RectOf(content).height, 4 * 90 + 3 * 10);

  // A steady layout is not rebuilt: nothing moves its children between frames.
  const uint32_t changes = added->GetComponent<RectTransform>()->changeCount() +
                           content->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->changeCount();
  engine.Step(5);
  EXPECT_EQ(added->GetComponent<RectTransform>()->changeCount() +
                content->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->changeCount(),
            changes);
}

}  // namespace
