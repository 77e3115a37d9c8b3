/*
 * Checks that scene documents become live objects, and that a document with a mistake leaves
 * nothing behind. Scenes are loaded by name from the fixture folder or built from JSON text in the
 * test, then inspected by object path. Order matters throughout: objects exist before references
 * are resolved, and references are resolved before the first Awake, which the static Mover log
 * records. The last tests cover broken files and the reuse of parsed documents, the final one in a
 * private copy of the folder.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "TestComponents.h"
#include "engine/base/GameObject.h"
#include "engine/base/Runtime.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::Json;

class SceneDocumentTest : public DataTest {
protected:
    // The base set-up has to run first, because it sets the content folder and installs the scene
    // loader. The Mover log is static and keeps lines from earlier tests, so it is emptied here.
    void SetUp() override {
        DataTest::SetUp();
        Mover::Log().clear();
    }

    // Searches the roots of all loaded scenes together, so objects from an additively loaded scene
    // are found as well. The result is null when nothing matches, and also when the path names a
    // component, because the cast to GameObject then fails.
    static GameObject* Find(std::string_view path) {
        Json ref{{"ref", std::string(path)}};
        std::vector<GameObject*> roots;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
            std::vector<GameObject*> more;
            engine::SceneManager::GetSceneAt(i)->GetRootGameObjects(more);
            roots.insert(roots.end(), more.begin(), more.end());
        }
        return dynamic_cast<GameObject*>(engine::FindByPath(roots, path));
    }
    // Null means either no such object or an object without a Mover, so tests assert on the result
    // before using it.
    static Mover* MoverAt(std::string_view path) {
        GameObject* go = Find(path);
        return go ? go->GetComponent<Mover>() : nullptr;
    }
};

TEST_F(SceneDocumentTest, LoadsObjectsAndResolvesReferencesBeforeAwake) {
    // HasScene answers from the name alone, before anything is loaded.
    ASSERT_TRUE(engine::SceneManager::HasScene("Refs"));
    ASSERT_TRUE(engine::SceneManager::LoadScene("Refs"));

    GameObject* player = Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(player->layer, 8);
    EXPECT_NEAR(player->transform().localPosition().y, 2.0f, 1e-6f);
    EXPECT_NEAR(player->transform().localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(player->transform().localScale().z, 1.0f, 1e-6f) << "[x, y] scale keeps z at 1";

    Mover* playerMover = MoverAt("Player");
    Mover* enemyMover = MoverAt("Enemy");
    Mover* bodyMover = MoverAt("Player/Body");
    ASSERT_NE(playerMover, nullptr);
    ASSERT_NE(enemyMover, nullptr);
    ASSERT_NE(bodyMover, nullptr);
    EXPECT_FLOAT_EQ(playerMover->_speed, 4.5f);
    // Player comes before Enemy in the document, so this reference could not be resolved while
    // Player was being built. It needs a second pass once all objects exist.
    EXPECT_EQ(playerMover->_partner.Get(), enemyMover) << "a reference to an object later in the document";
    EXPECT_EQ(enemyMover->_partner.Get(), playerMover) << "a component path";
    EXPECT_EQ(bodyMover->_partner.Get(), playerMover) << "an object path into a component field takes its component";
    EXPECT_EQ(playerMover->_target.Get(), Find("Enemy/Eye")) << "an inactive object can be referenced";
    ASSERT_EQ(playerMover->_points.size(), 2u);
    // The list holds Transforms, yet its elements resolve to the same objects that Find returns by
    // path.
    EXPECT_EQ(playerMover->_points[0].Get(), &Find("Player/Body")->transform());
    EXPECT_EQ(playerMover->_points[1].Get(), &Find("Enemy/Eye")->transform());
    EXPECT_FALSE(bodyMover->enabled());
    EXPECT_FALSE(Find("Sleeper")->activeSelf());
    EXPECT_NE(Find("Sleeper")->GetComponent<Plain>(), nullptr) << "a registered type without a description";

    // Awake saw resolved references, per object in document order; a disabled component wakes
    // without OnEnable; an inactive object does not wake.
    const std::vector<std::string> expected = {
        "Awake Player partner=Enemy",  "OnEnable Player",           "Awake Player/Body partner=Player",
        "Awake Enemy partner=Player", "OnEnable Enemy",
    };
    // The whole log is compared, so an extra, missing or reordered hook call fails the test.
    // "Awake Player partner=Enemy" stands before Enemy's own Awake: the partner is already set
    // although it has not woken yet.
    EXPECT_EQ(Mover::Log(), expected);
}

TEST_F(SceneDocumentTest, LoadsInTheBackgroundWithActivationHeldBack) {
    engine::AsyncOperation* op = engine::SceneManager::LoadSceneAsync("Coins", engine::LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->failed());
    // Has to be set before the first Step, or the scene could activate before the test holds it
    // back.
    op->allowSceneActivation = false;
    _engine.Step(3);
    // While activation is held back the operation does not count as done, however far the loading
    // has come.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(Find("Coin1"), nullptr) << "nothing appears before activation";
    op->allowSceneActivation = true;
    _engine.Step(2);
    ASSERT_TRUE(op->isDone());
    ASSERT_NE(MoverAt("Coin1"), nullptr);
    // References inside a prefab instance are resolved in a background load just as in a direct
    // one.
    EXPECT_EQ(MoverAt("Coin1")->_partner.Get(), MoverAt("Coin1/Sprite"));
}

TEST_F(SceneDocumentTest, PrefabInstancesTakeOverridesAndKeepTheirOwnReferences) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Coins"));
    // LoadPrefab returns the cached template the scene was built from, so the pointer can be
    // compared with references inside the scene.
    const GameObject* coinTemplate = engine::Resources::LoadPrefab("Coin");
    const GameObject* markerTemplate = engine::Resources::LoadPrefab("Marker");
    ASSERT_NE(coinTemplate, nullptr);
    ASSERT_NE(markerTemplate, nullptr);

    GameObject* coin1 = Find("Coin1");
    GameObject* coin2 = Find("Coin2");
    ASSERT_NE(coin1, nullptr);
    ASSERT_NE(coin2, nullptr);
    EXPECT_EQ(coin1->tag, "Coin") << "template value";
    EXPECT_EQ(coin2->tag, "Bonus") << "instance value";
    EXPECT_NEAR(coin1->transform().localPosition().x, 4.0f, 1e-6f);
    EXPECT_NEAR(Find("Coin1/Sprite")->transform().localPosition().y, 0.5f, 1e-6f);
    EXPECT_NE(Find("Coin2/Extra"), nullptr) << "children added to an instance";
    EXPECT_NE(coin2->GetComponent<Listener>(), nullptr) << "components added to an instance";
    // Coin1 comes from the same template, so a Listener here would mean that Coin2's addition had
    // leaked into it.
    EXPECT_EQ(coin1->GetComponent<Listener>(), nullptr);

    // Coin1 keeps the template's 1 while Coin2 overrides it with 3, so each instance has its own
    // field values.
    EXPECT_FLOAT_EQ(MoverAt("Coin1")->_speed, 1.0f);
    EXPECT_FLOAT_EQ(MoverAt("Coin2")->_speed, 3.0f);
    // References inside the prefab point into each copy; the asset reference stays the asset.
    EXPECT_EQ(MoverAt("Coin1")->_partner.Get(), MoverAt("Coin1/Sprite"));
    // The child refers back to its parent. Such a circle works because both objects of the copy
    // exist before their references are set.
    EXPECT_EQ(MoverAt("Coin1/Sprite")->_partner.Get(), MoverAt("Coin1"));
    EXPECT_EQ(MoverAt("Coin1/Sprite")->_points[0].Get(), &coin1->transform());
    // Marker lies outside the Coin prefab, so this reference is not remapped. It has to be the
    // very template that LoadPrefab returns.
    EXPECT_EQ(MoverAt("Coin1")->_target.Get(), markerTemplate);
    // Overrides and scene references reach into the instance.
    EXPECT_EQ(MoverAt("Coin2/Sprite")->_partner.Get(), MoverAt("Level"));
    // The two objects point at each other across the instance border, so scene references are
    // resolved only after the instances have been built.
    EXPECT_EQ(MoverAt("Level")->_target.Get(), Find("Coin2/Sprite"));

    // The template is untouched and never found.
    const Mover* templateMover = coinTemplate->GetComponent<Mover>();
    // Coin2 was overridden to 3, so a 1 here shows that overrides are written to the instance and
    // not to the shared template.
    EXPECT_FLOAT_EQ(templateMover->_speed, 1.0f);
    EXPECT_EQ(templateMover->_partner.Get(), coinTemplate->transform().Find("Sprite")->gameObject().GetComponent<Mover>());
    std::vector<Mover*> live;
    engine::Object::FindObjectsOfType(live);
    // One Mover on Level plus two on each of the two coins makes 5. Finding a template as well
    // would raise the number.
    EXPECT_EQ(live.size(), 5u) << "Level and two movers per coin; no template";
}

TEST_F(SceneDocumentTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Refs"));
    // The source is a live scene object here, not a template, and the same remapping rule has to
    // hold for it.
    GameObject* copy = engine::Object::Instantiate(*Find("Player"));
    ASSERT_NE(copy, nullptr);
    Mover* copyMover = copy->GetComponent<Mover>();
    Mover* copyBody = copy->transform().Find("Body")->gameObject().GetComponent<Mover>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->_partner.Get(), copyMover) << "inside the copied hierarchy: the copy";
    // One list can mix both kinds of reference: element 0 lies inside the copied hierarchy and
    // moves to the copy, while element 1 lies outside and stays where it was.
    EXPECT_EQ(copyMover->_points[0].Get(), &copyBody->transform());
    EXPECT_EQ(copyMover->_partner.Get(), MoverAt("Enemy")) << "outside the hierarchy: unchanged";
    EXPECT_EQ(copyMover->_points[1].Get(), &Find("Enemy/Eye")->transform());
    // Remapping must write to the copy only. If it wrote to the source, the original Body would
    // now point at the new Player.
    EXPECT_EQ(MoverAt("Player/Body")->_partner.Get(), MoverAt("Player")) << "the original keeps its own";
}

TEST_F(SceneDocumentTest, PersistentCallsRunNamedMethodsOnTheirTargets) {
    // Each call names a target and a method, and takes either a fixed argument, the value the
    // event was raised with, or nothing. Stop is aimed at the button's Mover and not at Player, so
    // it does not reset the speed checked below.
    const char* document = R"({"objects": [
      {"name": "Menu", "components": [{"type": "Clicker", "fields": {"_onClick": [
        {"target": {"ref": "Player/Mover"}, "method": "Boost", "argument": 2},
        {"target": {"ref": "Player"}, "method": "Rename", "argument": "clicked"},
        {"target": {"ref": "Player/Mover"}, "method": "SetColor", "eventArgument": true},
        {"target": {"ref": "Player/Mover"}, "method": "Follow", "argument": {"ref": "Menu"}},
        {"target": {"ref": "Panel/Button/Mover"}, "method": "Stop"}
      ]}}]},
      {"name": "Player", "components": [{"type": "Mover"}]},
      {"name": "Panel", "components": [{"type": "Clicker", "fields": {"_onClick": [
        {"target": {"ref": "Panel/Button/Mover"}, "method": "Boost", "argument": 1.5}]}}],
       "children": [{"name": "Button", "components": [{"type": "Mover"}]}]}
    ]})";
    std::string error;
    // Built from text instead of a file. The path argument is the name that goes in front of error
    // messages.
    ASSERT_TRUE(engine::SceneDocument::BuildScene(Json::parse(document), "data/scenes/Calls.scene.json",
                                                  *engine::SceneManager::GetActiveScene(), error))
        << error;
    Mover* player = MoverAt("Player");
    // The 2 reaches only the call marked eventArgument, where it selects Blue. The Boost of 2 is
    // the fixed argument from the document.
    Find("Menu")->GetComponent<Clicker>()->_onClick.Invoke(engine::Value(2));
    EXPECT_FLOAT_EQ(player->_speed, 2.0f);
    EXPECT_EQ(player->_label, "clicked") << "an object target gets the call on its components";
    EXPECT_EQ(player->_color, ProbeColor::Blue) << "the value the event was raised with";
    EXPECT_EQ(player->_target.Get(), Find("Menu"));

    // A copied widget calls into its own copy.
    GameObject* panelCopy = engine::Object::Instantiate(*Find("Panel"));
    // Raises only the copy's event. Its target was remapped with the copy, so the copied button
    // gets 1.5 and the original stays at 0.
    panelCopy->GetComponent<Clicker>()->_onClick.Invoke();
    EXPECT_FLOAT_EQ(panelCopy->transform().Find("Button")->gameObject().GetComponent<Mover>()->_speed, 1.5f);
    EXPECT_FLOAT_EQ(MoverAt("Panel/Button")->_speed, 0.0f);

    // A destroyed target is skipped; the other calls still run.
    engine::Object::DestroyImmediate(Find("Panel"));
    Find("Menu")->GetComponent<Clicker>()->_onClick.Invoke(engine::Value(1));
    // The second Boost adds to the first: 2 + 2 = 4. The event value is 1 this time, so the colour
    // changes from Blue to Red, which proves that SetColor ran again.
    EXPECT_FLOAT_EQ(player->_speed, 4.0f);
    EXPECT_EQ(player->_color, ProbeColor::Red);
}

// The error column leaves out the file name, which the test puts in front. The document is a
// std::string because one row puts its text together at run time.
struct BrokenDocument {
    const char* what;
    std::string document;
    std::string error;
};

TEST_F(SceneDocumentTest, BrokenDocumentsNameFileObjectAndFieldAndLeaveNothing) {
    const std::string file = "data/scenes/Broken.scene.json: ";
    // Errors give the full object path, such as 'A/B' for a nested object. A wrong value inside an
    // override is reported at the object it lands on, 'C/Sprite', but an override key that matches
    // nothing is reported at the instance, 'C'. A prefab that contains itself is noticed on its
    // second appearance, so the message passes through its file twice. The last row nests 100000
    // arrays, and its message must stay short instead of printing them all.
    const BrokenDocument cases[] = {
        {"unknown component",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "object 'A/B': unknown component type 'Nope'"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_sped": 1}}]}]})",
         "object 'A': component 'Mover': unknown field '_sped'"},
        {"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_speed": "abc"}}]}]})",
         "object 'A': component 'Mover': field '_speed': expected a number, got \"abc\""},
        {"bad reference path",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_partner": {"ref": "A/Missing/Mover"}}}]}]})",
         "object 'A': component 'Mover': field '_partner': reference 'A/Missing/Mover' not found"},
        {"reference to an object without the component",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_partner": {"ref": "B"}}}]}, {"name": "B"}]})",
         "object 'A': component 'Mover': field '_partner': reference 'B' has no component 'Mover'"},
        {"ambiguous reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_target": {"ref": "A/Twin"}}}],
                          "children": [{"name": "Twin"}, {"name": "Twin"}]}]})",
         "object 'A': component 'Mover': field '_target': reference 'A/Twin' is ambiguous: more than one object is "
         "named 'Twin' there"},
        {"call without a method",
         R"({"objects": [{"name": "A", "components": [{"type": "Clicker", "fields": {"_onClick": [{"target": {"ref": "A"}}]}}]}]})",
         "object 'A': component 'Clicker': field '_onClick': element 0: expected a call {\"target\": {\"ref\": ...}, "
         "\"method\": \"Name\"}, got {\"target\":{\"ref\":\"A\"}}"},
        {"bad list element",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"_points": [{"ref": "A"}, 5]}}]}]})",
         "object 'A': component 'Mover': field '_points': element 1: expected {\"ref\": \"Path/To/Object\"}, "
         "{\"asset\": \"prefabs/Name\"} or null, got 5"},
        {"missing prefab", R"({"objects": [{"name": "A"}, {"prefab": "Nope", "name": "X"}]})",
         "object 'X': prefab 'Nope': Resources: no prefab named 'Nope'"},
        {"prefab that contains itself", R"({"objects": [{"prefab": "Loop"}]})",
         "object 'Loop': prefab 'Loop': data/prefabs/Loop.prefab.json: object 'Loop/Loop': prefab 'Loop': "
         "data/prefabs/Loop.prefab.json: the prefab contains itself"},
        {"override of a missing component", R"({"objects": [{"prefab": "Coin", "name": "C", "overrides": {"Sprite/Nope": {}}}]})",
         "object 'C': override 'Sprite/Nope': no component 'Nope'"},
        {"wrong override value",
         R"({"objects": [{"prefab": "Coin", "name": "C", "overrides": {"Sprite/Mover": {"_speed": true}}}]})",
         "object 'C/Sprite': component 'Mover': field '_speed': expected a number, got true"},
        {"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})",
         "object 'A': layer: expected a whole number from 0 to 31, got 40"},
        {"fields for a type that has none",
         R"({"objects": [{"name": "A", "components": [{"type": "Plain", "fields": {"_x": 1}}]}]})",
         "object 'A': component 'Plain': the component has no fields to set"},
        {"a second Transform", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
         "object 'A': every object has its Transform; set it under \"transform\""},
        {"misspelt key", R"({"objects": [{"name": "A", "childs": []}]})", "object 'A': unknown key 'childs'"},
        {"field outside \"fields\"", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "_speed": 1}]}]})",
         "object 'A': component 'Mover': unknown key '_speed' (fields go under \"fields\")"},
        {"not a scene", R"([1, 2])", "expected a scene {\"objects\": [...]}, got [1,2]"},
        {"deeply nested value", "{\"objects\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}",
         "objects: expected an object, got [[[[[[[[[...]]]]]]]]]"},
    };
    // The rows share one scene, which has to be empty at the start because the root count is
    // compared with zero after each of them.
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    for (const BrokenDocument& c : cases) {
        // Each row has to be valid JSON, since parse throws on a syntax error. Broken syntax is
        // tested with files in the next test.
        Json document = Json::parse(c.document);
        // Counted again for each row, so one row's leftovers are not blamed on the next.
        int objectsBefore = engine::Runtime::liveObjectCount();
        std::string error;
        {
            // The inner block ends the batch before the checks below, so whatever happens when a
            // batch closes, such as a late hook, is caught as well.
            engine::CreationBatch batch;
            EXPECT_FALSE(engine::SceneDocument::BuildScene(document, "data/scenes/Broken.scene.json", *scene, error))
                << c.what;
        }
        // Compared in full, not searched for a part, so a missing or doubled prefix also fails.
        EXPECT_EQ(error, file + c.error) << c.what;
        EXPECT_EQ(scene->rootCount(), 0) << c.what << ": objects left behind";
        // Catches objects that the root count cannot see, such as ones created but no longer
        // attached to the scene.
        EXPECT_EQ(engine::Runtime::liveObjectCount(), objectsBefore) << c.what;
        EXPECT_TRUE(Mover::Log().empty()) << c.what << ": a hook ran for a failed document";
    }
}

TEST_F(SceneDocumentTest, LoadingABrokenFileLogsWhereItBrokeAndChangesNothing) {
    // A good scene is loaded first, so the test can show that a failed load does not clear the old
    // one.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Refs"));
    engine::LogCapture log;
    EXPECT_FALSE(engine::SceneManager::LoadScene("BadSyntax"));
    // front() on an empty list is undefined, so the test must stop here if nothing was logged.
    ASSERT_GE(log.Count(engine::LogLevel::Error), 1);
    const std::string& message = log.entries().front().message;
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with this text".
    EXPECT_EQ(message.rfind("data/scenes/BadSyntax.scene.json: line 3, column 23: syntax error", 0), 0u) << message;
    EXPECT_NE(Find("Player"), nullptr) << "the loaded scene stays";
    // A number no double can hold is a broken file too, not an exception past the loader.
    log.Clear();
    EXPECT_FALSE(engine::SceneManager::LoadScene("NumberBeyondDouble"));
    ASSERT_GE(log.Count(engine::LogLevel::Error), 1);
    // Taken anew after Clear. The earlier message was a reference into the captured entries, so it
    // must not be used any more.
    const std::string& overflow = log.entries().front().message;
    EXPECT_EQ(overflow.rfind("data/scenes/NumberBeyondDouble.scene.json: ", 0), 0u) << overflow;
    EXPECT_NE(overflow.find("number overflow"), std::string::npos) << overflow;
    EXPECT_NE(Find("Player"), nullptr) << "the loaded scene stays";
    EXPECT_FALSE(engine::SceneManager::HasScene("NoSuchScene"));
}

// Repeated loads in one process build from the document parsed the first time: the same scene
// as a fresh parse, until the file changes; a broken file is never kept.
TEST_F(SceneDocumentTest, RepeatedLoadsBuildTheSameSceneUntilTheFileChanges) {
    // The test rewrites scene files, so it works on a copy and leaves the shared fixtures
    // unchanged.
    TempFolder content;
    std::filesystem::copy(DICHROMA_TEST_FIXTURES "/data", content.Path(), std::filesystem::copy_options::recursive);
    engine::Resources::SetRoot(content.Path().string());
    // Starts without any documents parsed by earlier tests, so the first load really reads the
    // file.
    engine::Resources::ForgetJsonDocuments();
    const std::filesystem::path refs = content / "scenes/Refs.scene.json";
    // Turns the state of three movers and the hook log into one string, so two loads can be
    // compared at once. It empties the log as it goes, otherwise the second snapshot would also
    // hold the lines of the first load.
    auto snapshot = [&] {
        std::ostringstream out;
        for (const char* path : {"Player", "Player/Body", "Enemy"}) {
            Mover* mover = MoverAt(path);
            if (!mover) return std::string("no mover at ") + path;
            out << path << " speed " << mover->_speed << " partner "
                << (mover->_partner.Get() ? mover->_partner.Get()->gameObject().name : "-") << " points "
                << mover->_points.size() << "; ";
        }
        for (const std::string& line : Mover::Log()) out << line << "; ";
        Mover::Log().clear();
        return out.str();
    };

    ASSERT_TRUE(engine::SceneManager::LoadScene("Refs"));
    const std::string fresh = snapshot();
    std::string error;
    // Keeps the parsed document, so its address can be compared after another load. The same
    // address means the file was not parsed again.
    const auto document = engine::Resources::ReadJsonDocument(refs.string(), "Refs", error);
    ASSERT_NE(document, nullptr) << error;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Refs"));
    EXPECT_EQ(snapshot(), fresh);
    EXPECT_EQ(engine::Resources::ReadJsonDocument(refs.string(), "Refs", error), document) << "parsed once";
    // By now the document has been through another scene build. It has to equal what the file
    // holds, so building a scene must not change the shared document.
    EXPECT_EQ(*document, *engine::Resources::ReadJsonFile(refs.string(), "Refs", error));

    // The same size, a later time: read again.
    std::stringstream text;
    text << std::ifstream(refs).rdbuf();
    std::string changed = text.str();
    // Swaps three characters for three others, so the file size gives no hint of the change. The
    // first "4.5" in the file has to be Player's speed, and it has to exist: replace throws when
    // find returns npos.
    changed.replace(changed.find("4.5"), 3, "7.5");
    std::ofstream(refs, std::ios::trunc) << changed;
    // Moves the time forward by hand, because the copy and this rewrite may fall within one tick
    // of a coarse file clock and would then look the same age.
    std::filesystem::last_write_time(refs, std::filesystem::last_write_time(refs) + std::chrono::seconds(2));
    ASSERT_TRUE(engine::SceneManager::LoadScene("Refs"));
    EXPECT_FLOAT_EQ(MoverAt("Player")->_speed, 7.5f);

    // Broken, then mended: the mended file loads.
    std::ofstream(refs, std::ios::trunc) << "{\"objects\": [";
    engine::LogCapture log;
    EXPECT_FALSE(engine::SceneManager::LoadScene("Refs"));
    // The earlier good document must not stand in for the broken file: the load fails and says so.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    std::ofstream(refs, std::ios::trunc) << text.str();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Refs"));
    // A 4.5 here can only come from the mended file. The document parsed before it had 7.5, and
    // its text was the same length.
    EXPECT_FLOAT_EQ(MoverAt("Player")->_speed, 4.5f);
    // Parsed documents are kept beyond a single load, so those read from the temporary folder are
    // dropped before the next test.
    engine::Resources::ForgetJsonDocuments();
}

}  // namespace
