// The three text components and the language screen's toggles and leave step, on the shipped
// language screen with tables of the test's own.
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIText.h"
#include "game/localization/LanguageToggleController.h"
#include "game/localization/LocalizedColorUIText.h"
#include "game/localization/LocalizedUIText.h"
#include "game/localization/LocalizedUITextFont.h"
#include "game/localization/SelectLanguageManager.h"
#include "game/menus/GameScenesManager.h"
#include "localization/LocalizationFixture.h"

namespace {

using QXLocalization::LanguageCode;
using QXLocalization::LocalizationManager;

// Checks localised labels and the language screen in two groups with different content. The labels
// are built one by one on the test's own tables and take text and font from the manager as they
// wake, so the device language must be set before the first is made. The screen is the shipped
// scene, loaded whole, and its toggles and back button are worked as a player would. There the
// checks follow one action through to the manager, the progress tree, the other toggles and the
// scene change.
class TextComponents : public LocalizationFixture {
 protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    // The last #COLOR2 stands outside a tag, to show that placeholders are replaced anywhere in
    // the text.
    Write("strings/EN/colors.json", R"({"Colored": "<color=#COLOR1>gold</color> <color=#COLOR2>pink</color> <color=#COLOR3>blue</color> #COLOR2"})");
    Write("strings/JA/menu.json", R"({"Hello": "こんにちは"})");
    Write("LocalizedData/LocalizationFonts.json", R"({"_fonts": [{"_languageCode": "JA", "_object": "NotoSansCJK-Regular"}]})");
  }
  // An object with a text element and then the component under test, woken like scene data.
  template <class T>
  engine::UIText* Make(const std::string& key) {
    // The text element is added before the component, because adding the component wakes it at
    // once and it works on the text beside it.
    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* text = object->AddComponent<engine::UIText>();
    // A marker that lets a test tell whether the component replaced the text or left it alone.
    text->text = "as written";
    T* component = object->AddComponent<T>();
    // The font-only component takes no key, so for it this branch is not compiled and the single
    // waking by AddComponent is enough.
    if constexpr (!std::is_same_v<T, QXLocalization::LocalizedUITextFont>) {
      component->_key = key;
      component->Awake();  // AddComponent woke it with an empty key; scene data sets the key first
    }
    return text;
  }
};

TEST_F(TextComponents, ColorPlaceholdersBecomeThePaletteColours) {
  // Only the three known placeholders change, each with its # sign: #COLOR1 becomes #D49911, while
  // #COLOR4 stays as it is.
  EXPECT_EQ(QXLocalization::LocalizedColorUIText::ReplaceColorPlaceholders(
                "<color=#COLOR1>a</color><color=#COLOR2>b</color><color=#COLOR3>c</color> #COLOR2 #COLOR4"),
            "<color=#D49911>a</color><color=#FF3390>b</color><color=#5f8db8>c</color> #FF3390 #COLOR4");
  ScopedEnv device("LANGUAGE", "en");
  engine::UIText* text = Make<QXLocalization::LocalizedColorUIText>("Colored");
  EXPECT_EQ(text->text, "<color=#D49911>gold</color> <color=#FF3390>pink</color> <color=#5f8db8>blue</color> #FF3390");
  // The write-only key refreshes at once.
  text->gameObject().GetComponent<QXLocalization::LocalizedColorUIText>()->SetKey("Hello");
  EXPECT_EQ(text->text, "Hello");
}

TEST_F(TextComponents, TextsTakeTheirTextAndTheLanguageFontAtCreation) {
  ScopedEnv device("LANGUAGE", "ja");
  // Making this label is the first use of the manager, which picks Japanese from the device
  // because SetUp wrote a table for it.
  engine::UIText* keyed = Make<QXLocalization::LocalizedUIText>("Hello");
  EXPECT_EQ(keyed->text, "こんにちは");
  EXPECT_EQ(keyed->font, "NotoSansCJK-Regular");
  engine::UIText* plain = Make<QXLocalization::LocalizedUITextFont>("");
  // The font-only component sets the font but never touches the text.
  EXPECT_EQ(plain->text, "as written");
  EXPECT_EQ(plain->font, "NotoSansCJK-Regular");
  // Texts are not refreshed by a change; screens are built again.
  LocalizationManager::ChangeLanguage(LanguageCode::EN, true);
  EXPECT_EQ(keyed->text, "こんにちは");
  // A label made after the change takes the new language, while the older one above still shows
  // Japanese.
  EXPECT_EQ(Make<QXLocalization::LocalizedUIText>("Hello")->text, "Hello");
}

// Works on the shipped language screen. The base SetUp leaves the content root at the test's own
// folder, so it is pointed back at the shipped content, and LANGUAGE is set, both before the scene
// loads and the language is first used. Two frames then run before a test looks at the screen.
class LanguageScreen : public LocalizationFixture {
 protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);  // the shipped scene and its tables
    _device.emplace("LANGUAGE", "en");
    ASSERT_TRUE(engine::SceneManager::LoadScene(GameScenesManager::kSelectLanguageSceneName));
    _engine->Step(2);
  }
  void TearDown() override {
    // The environment is restored here rather than when the fixture object is destroyed, so it is
    // back before the engine is taken down.
    _device.reset();
    LocalizationFixture::TearDown();
  }
  // The scene's toggle objects are named after their language codes. Gives null when there is no
  // such object or it has no toggle.
  static engine::Toggle* ToggleOf(const char* code) {
    engine::GameObject* object = engine::GameObject::Find(code);
    return object ? object->GetComponent<engine::Toggle>() : nullptr;
  }
  // Optional because a ScopedEnv acts as soon as it is built and cannot be copied, so it is
  // created in place during SetUp.
  std::optional<ScopedEnv> _device;
};

TEST_F(LanguageScreen, ShowsTheCurrentLanguageOnAndSelectsIt) {
  ASSERT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::EN);
  for (const char* code : {"EN", "DE", "FR", "ES", "IT", "PT", "RU", "JA", "ZH", "AR"}) {
    engine::Toggle* toggle = ToggleOf(code);
    ASSERT_NE(toggle, nullptr) << code;
    EXPECT_EQ(toggle->isOn(), std::string(code) == "EN") << code;
  }
  EXPECT_EQ(engine::EventSystem::currentSelectedGameObject(), &ToggleOf("EN")->gameObject());
}

TEST_F(LanguageScreen, ChoosingALanguageChangesItSavesAndLeaves) {
  // No frame is stepped after this, so the change, the refresh of the toggles, the save and the
  // start of the transition all happen within this one call.
  ToggleOf("JA")->SetIsOn(true);
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::JA);
  EXPECT_TRUE(Tree().UserLanguageUsed());
  EXPECT_TRUE(ToggleOf("JA")->isOn());
  EXPECT_FALSE(ToggleOf("EN")->isOn()) << "every toggle shows the new state";
  EXPECT_TRUE(GameScenesManager::IsInTransition()) << "the screen leaves for the settings";
  EXPECT_TRUE(std::filesystem::exists(GameDataManager::SaveFilePath())) << "and saves on the way";
}

TEST_F(LanguageScreen, TurningTheCurrentLanguageOffIsUndoneAndStays) {
  int raised = 0;
  const engine::EventToken token = LocalizationManager::LanguageCodeChanged.Add([&raised] { ++raised; });
  // One language must stay on, so the toggle goes back on by itself; the zero count below shows
  // that this is not taken for a change of language.
  ToggleOf("EN")->SetIsOn(false);
  EXPECT_TRUE(ToggleOf("EN")->isOn());
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(GameScenesManager::IsInTransition());
  // Choosing the language that is current raises nothing and does not leave either.
  LocalizationManager::ChangeLanguage(LanguageCode::EN, true);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(GameScenesManager::IsInTransition());
  LocalizationManager::LanguageCodeChanged.Remove(token);
}

TEST_F(LanguageScreen, BackLeavesOnceWithoutChangingTheLanguage) {
  auto* manager = engine::Object::FindObjectOfType<QXLocalization::SelectLanguageManager>();
  // Stops here if the scene has no manager, since the pointer is used right after.
  ASSERT_NE(manager, nullptr);
  manager->BackButtonPressed();
  EXPECT_TRUE(GameScenesManager::IsInTransition());
  manager->BackButtonPressed();  // a second press while leaving does nothing more
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::EN);
  // Leaving by the back button is not a choice of language, so the flag stays false and the device
  // language still decides at the next start.
  EXPECT_FALSE(Tree().UserLanguageUsed());
}

}  // namespace
