// Menus written with widget prefabs: instances take field overrides (their own and their
// children's), keep references inside themselves pointing at their own parts, and read palette,
// font and size entries from a style asset named by the document; a broken instance or style
// reference fails with the file, the object and the field.
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// Both handlers append to one string, so a test can check the order of the presses as well as
// their number.
class PressLog : public Behaviour {
 public:
  // Registers the two handlers under string names, the form in which a button's persistent call
  // refers to its method.
  static void Describe(TypeInfo<PressLog>& t) { t.Method("Yes", &PressLog::Yes).Method("No", &PressLog::No); }
  bool ReceivesFrameCalls() const override { return false; }
  void Yes() { log += "yes "; }
  void No() { log += "no "; }
  std::string log;
};

// The content root is static state shared by the whole process, so each test switches it to the
// fixtures and must put it back for whatever runs next in the same program.
class PrefabOverrides : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unloading comes before the root changes, so that nothing loaded from the previous root
    // answers for a fixture asset of the same name. TearDown keeps the same order for the way
    // back.
    Resources::UnloadAll();
    Resources::SetRoot(std::string(DICHROMA_TEST_FIXTURES) + "/ui/content");
  }
  void TearDown() override {
    Resources::UnloadAll();
    Resources::SetRoot(DICHROMA_CONTENT_DIR);
  }
  // The path must lead to an existing object, because the result of Find is used at once. The null
  // checks in the tests cover an object without a Button.
  static Button* ButtonAt(const char* path) { return GameObject::Find(path)->GetComponent<Button>(); }
  // As a member it is built before SetUp runs and destroyed after TearDown, so both work with a
  // live engine.
  HeadlessEngine engine;
};

TEST_F(PrefabOverrides, InstancesTakeOverridesAndKeepTheirOwnParts) {
  ASSERT_TRUE(SceneManager::LoadScene("Chips"));
  Button* yes = ButtonAt("Canvas/YesButton");
  Button* no = ButtonAt("Canvas/NoButton");
  ASSERT_NE(yes, nullptr);
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(yes->transform().Find("Label")->gameObject().GetComponent<UIText>()->text, "Yes");
  EXPECT_EQ(no->transform().Find("Label")->gameObject().GetComponent<UIText>()->text, "No");
  EXPECT_FLOAT_EQ(no->GetComponent<RectTransform>()->offsetMin.x, 400);
  // Compares pointers, not values: a reference still aimed at the prefab's image, or at the other
  // copy's, would fail here.
  EXPECT_EQ(yes->targetGraphic.Get(), yes->GetComponent<UIImage>()) << "each copy tints its own image";
  EXPECT_EQ(no->targetGraphic.Get(), no->GetComponent<UIImage>());
  yes->Press();
  no->Press();
  // Each handler adds its word and a space, so the exact match shows one call per press, in the
  // order pressed.
  EXPECT_EQ(GameObject::Find("Canvas")->GetComponent<PressLog>()->log, "yes no ");
}

TEST_F(PrefabOverrides, StyleEntriesComeFromTheStyleTheDocumentNames) {
  ASSERT_TRUE(SceneManager::LoadScene("Chips"));  // the scene names "Night"; the prefab "Default"
  Button* yes = ButtonAt("Canvas/YesButton");
  UIText* yesLabel = yes->transform().Find("Label")->gameObject().GetComponent<UIText>();
  UIText* noLabel = ButtonAt("Canvas/NoButton")->transform().Find("Label")->gameObject().GetComponent<UIText>();
  EXPECT_EQ(yesLabel->fontSize, 24) << "the prefab's own values use its style";
  EXPECT_FLOAT_EQ(noLabel->color.r, 1.0f);
  EXPECT_FLOAT_EQ(yesLabel->color.r, 0.5f) << "the scene's override uses the scene's style";
  // The last two hex digits are blue: 0x60 is 96, and 96 / 255 is about 0.376. The tolerance
  // allows for rounding in the conversion.
  EXPECT_NEAR(yes->GetComponent<UIImage>()->color.b, 0x60 / 255.0f, 1e-4f) << "\"#204060\" from Default";
  // The expected 2.0 also shows that a colour component above 1 is kept and not cut down to 1.
  EXPECT_FLOAT_EQ(yes->colors.selectedColor.r, 2.0f) << "inside a struct field too";
}

TEST_F(PrefabOverrides, TheShippedWidgetPrefabsBuildWithTheShippedStyle) {
  // Replaces the fixture root set by SetUp. Nothing has been loaded since SetUp unloaded
  // everything, so no further unload is needed.
  Resources::SetRoot(DICHROMA_CONTENT_DIR);
  for (const char* name : {"ui/Button", "ui/Toggle", "ui/Slider", "ui/Alert", "ui/Card"}) {
    SCOPED_TRACE(name);
    const GameObject* prefab = Resources::LoadPrefab(name);
    // A failed ASSERT leaves the whole test, so the names after the first broken prefab are not
    // tried.
    ASSERT_NE(prefab, nullptr);
    GameObject* copy = Object::Instantiate(*prefab);
    Selectable* control = copy->GetComponentInChildren<Selectable>(true);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->highlightObject.Get(), nullptr) << "every control shows its selection";
    EXPECT_TRUE(control->highlightObject->transform().IsChildOf(copy->transform()));
  }
}

TEST_F(PrefabOverrides, BrokenInstancesAndStyleReferencesNameFileObjectAndField) {
  struct Case {
    const char* document;
    const char* error;
  };
  // Each error is the expected beginning of the message, going from file to object to the detail.
  // An override key is a child path and a component, as in 'Label/UIText', or the component alone
  // for the instance itself. The first document names no style, yet its error speaks of 'Default'.
  const Case cases[] = {
      {R"({"objects": [{"prefab": "ui/Chip", "name": "A", "overrides": {"Label/UIText": {"color": {"style": "palette.txet"}}}}]})",
       "scenes/Bad.scene.json: object 'A/Label': component 'UIText': field 'color': style 'Default' has no entry "
       "'palette.txet'"},
      {R"({"style": "Neon", "objects": [{"name": "A", "components": [{"type": "UIImage", "fields": {"color": {"style": "palette.chip"}}}]}]})",
       "scenes/Bad.scene.json: object 'A': component 'UIImage': field 'color': style 'Neon': "},
      {R"({"objects": [{"name": "A", "components": [{"type": "UIText", "fields": {"fontSize": {"style": 3}}}]}]})",
       "scenes/Bad.scene.json: object 'A': component 'UIText': field 'fontSize': style: expected an entry name"},
      {R"({"objects": [{"name": "A", "components": [{"type": "UIText", "fields": {"fontSize": {"style": "palette.chip"}}}]}]})",
       "scenes/Bad.scene.json: object 'A': component 'UIText': field 'fontSize': expected"},
      {R"({"objects": [{"prefab": "ui/Chip", "name": "A", "overrides": {"Icon/UIImage": {"color": "#FFFFFF"}}}]})",
       "scenes/Bad.scene.json: object 'A': override 'Icon/UIImage': no child object 'Icon'"},
      {R"({"objects": [{"prefab": "ui/Chip", "name": "A", "overrides": {"Button": {"onClik": []}}}]})",
       "scenes/Bad.scene.json: object 'A': component 'Button': unknown field 'onClik'"},
      {R"({"objects": [{"prefab": "ui/Chipp", "name": "A"}]})",
       "scenes/Bad.scene.json: object 'A': prefab 'ui/Chipp': "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    Scene* scene = SceneManager::CreateScene("Bad");
    std::string error;
    // The documents are all well-formed JSON, so parsing succeeds and the failure has to come from
    // BuildScene. The path passed in is the one the errors must start with.
    EXPECT_FALSE(SceneDocument::BuildScene(Json::parse(c.document), "scenes/Bad.scene.json", *scene, error));
    // Searching backwards from position 0 can match only at the start, so the result is 0 for a
    // matching prefix and npos otherwise. Text after the prefix is free, and the full message is
    // printed on failure.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    std::vector<GameObject*> roots;
    scene->GetRootGameObjects(roots);
    // The scene exists before the build starts, so a failed build must leave no root object in it,
    // whichever step failed.
    EXPECT_TRUE(roots.empty()) << "a broken document leaves nothing behind";
  }
}

}  // namespace

DICHROMA_COMPONENT(PressLog)
