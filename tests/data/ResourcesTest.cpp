/*
 * Checks loading of data assets and prefabs by name. Loaded assets and prefab templates are
 * cached, so asking again for a name gives the same pointer until UnloadAll. Templates stay
 * outside the live world: they are not found, counted or woken, and only Instantiate turns one
 * into live objects. The tests watch this through the log that Mover's hooks write, which is
 * static and has to be cleared before a test relies on it.
 */
#include <string>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "TestComponents.h"
#include "engine/base/Runtime.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"

namespace {

using engine::Resources;

class ResourcesTest : public DataTest {};

TEST_F(ResourcesTest, LoadsDescribedAssetsByNameAndCachesThem) {
    ProbeGameData* data = Resources::Load<ProbeGameData>("GameData");
    ASSERT_NE(data, nullptr);
    // The struct's own default is "1.0", so "2.1" can only have come from the file.
    EXPECT_EQ(data->_version, "2.1");
    ASSERT_EQ(data->_worlds.size(), 2u);
    EXPECT_EQ(data->_worlds[0]._name, "Ocean") << "a struct read from another asset file";
    ASSERT_EQ(data->_worlds[0]._levels.size(), 2u);
    EXPECT_FLOAT_EQ(data->_worlds[0]._levels[0]._gold, 20.5f);
    EXPECT_EQ(data->_worlds[1]._levels[0]._sceneName, "Level-9");
    // Compares addresses, not contents: callers share one object, and a change made through one
    // pointer is seen through the other.
    EXPECT_EQ(Resources::Load<ProbeGameData>("GameData"), data) << "cached per name";

    std::optional<engine::Json> json = Resources::LoadJson("Worlds/World0");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["_name"], "Ocean");
}

struct BadName {
    const char* name;
    const char* error;
};

TEST_F(ResourcesTest, UnknownBrokenAndEscapingNamesGiveOneErrorAndNothing) {
    // Names use forward slashes and may not be empty, start with a slash, or contain a backslash,
    // an empty part or "..". Such names get "invalid asset name", while a well-formed name without
    // a file gets "no asset named". Broken content is reported with the file and the path down to
    // the field.
    const BadName cases[] = {
        {"Missing", "Resources: no asset named 'Missing'"},
        {"Worlds/Missing", "Resources: no asset named 'Worlds/Missing'"},
        {"../data/GameData", "Resources: invalid asset name '../data/GameData'"},
        {"Worlds/../../GameData", "Resources: invalid asset name 'Worlds/../../GameData'"},
        {"/etc/passwd", "Resources: invalid asset name '/etc/passwd'"},
        {"Worlds\\World0", "Resources: invalid asset name 'Worlds\\World0'"},
        {"Worlds//World0", "Resources: invalid asset name 'Worlds//World0'"},
        {"", "Resources: invalid asset name ''"},
        {"BrokenData", "data/BrokenData.json: field '_worlds': element 0: field '_levels': element 0: "
                       "field '_sceneName': expected a string, got 12"},
    };
    for (const BadName& c : cases) {
        // A new capture per row keeps the count of exactly one error from including earlier rows.
        engine::LogCapture log;
        EXPECT_EQ(Resources::Load<ProbeGameData>(c.name), nullptr) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.name << ": "
                                                                    << (log.entries().empty() ? "" : log.entries()[0].message);
    }
    engine::LogCapture log;
    // Prefab names follow the same rules as asset names but have their own "no prefab named" text.
    EXPECT_EQ(Resources::LoadPrefab("../prefabs/Coin"), nullptr);
    EXPECT_EQ(Resources::LoadPrefab("Nope"), nullptr);
    EXPECT_FALSE(Resources::LoadJson("..").has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resources: invalid asset name '../prefabs/Coin'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resources: no prefab named 'Nope'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Resources: invalid asset name '..'"));
}

TEST_F(ResourcesTest, PrefabTemplatesAreCachedUntilUnloaded) {
    Mover::Log().clear();
    const engine::GameObject* coin = Resources::LoadPrefab("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(Resources::LoadPrefab("Coin"), coin);
    EXPECT_EQ(engine::Object::FindObjectOfType<Mover>(), nullptr) << "templates are not found";
    EXPECT_TRUE(Mover::Log().empty()) << "templates never wake";

    engine::GameObject* copy = engine::Object::Instantiate(*coin);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<Mover>(), copy->GetComponent<Mover>());
    ASSERT_FALSE(Mover::Log().empty());
    // The front entry is the root's Awake, so the root wakes before its child. Its partner is
    // already the copy's own Sprite at that moment, which means references are remapped before any
    // hook runs.
    EXPECT_EQ(Mover::Log().front(), "Awake " + copy->name + " partner=" + copy->name + "/Sprite")
        << "the copy wakes with its references already pointing into the copy";

    // After this the old coin pointer must not be used. The new template is not compared with it
    // either, since a new object may reuse a freed address.
    Resources::UnloadAll();
    const engine::GameObject* again = Resources::LoadPrefab("Coin");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(copy->GetComponent<Mover>(), nullptr) << "copies outlive the template";
}

TEST_F(ResourcesTest, PrefabsNestInPrefabsAndCopiesPointIntoThemselves) {
    Mover::Log().clear();
    int liveBefore = engine::Runtime::liveObjectCount();
    const engine::GameObject* row = Resources::LoadPrefab("Row");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Mover::Log().empty()) << "nested instances inside a template never wake";
    EXPECT_EQ(engine::Object::FindObjectOfType<Mover>(), nullptr);
    // Live objects are counted before and after, so the nested instances inside the template must
    // not be counted.
    EXPECT_EQ(engine::Runtime::liveObjectCount(), liveBefore);

    engine::GameObject* copy = engine::Object::Instantiate(*row);
    ASSERT_NE(copy, nullptr);
    // Gives null both for a path that does not exist and for an object without a Mover.
    auto moverAt = [&](std::string_view path) {
        engine::Transform* t = copy->transform().Find(path);
        return t ? t->gameObject().GetComponent<Mover>() : nullptr;
    };
    ASSERT_NE(moverAt("Left/Sprite"), nullptr);
    EXPECT_EQ(moverAt("Left")->_partner.Get(), moverAt("Left/Sprite")) << "reference inside the inner prefab";
    EXPECT_EQ(moverAt("Right")->_partner.Get(), moverAt("Left")) << "override reference inside the outer prefab";
    EXPECT_EQ(copy->GetComponent<Mover>()->_target.Get(), &copy->transform().Find("Right/Sprite")->gameObject());
    EXPECT_NEAR(copy->transform().Find("Right")->localPosition().x, 2.0f, 1e-6f);
    EXPECT_FALSE(Mover::Log().empty()) << "the copy is live";
}

TEST_F(ResourcesTest, APrefabCanBeAVariantOfAnother) {
    Mover::Log().clear();
    const engine::GameObject* big = Resources::LoadPrefab("BigMarker");
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->isTemplate());
    EXPECT_EQ(big->name, "BigMarker");
    EXPECT_FLOAT_EQ(big->GetComponent<Mover>()->_speed, 20.0f);
    // Loading the base after the variant shows that the override to 20 was made on a separate copy
    // and left Marker at 9.
    EXPECT_FLOAT_EQ(Resources::LoadPrefab("Marker")->GetComponent<Mover>()->_speed, 9.0f);
    EXPECT_NEAR(big->transform().localScale().y, 3.0f, 1e-6f);
    EXPECT_TRUE(Mover::Log().empty());
    EXPECT_EQ(engine::Object::FindObjectOfType<Mover>(), nullptr);
    // Only templates were loaded here, so the count is exactly zero.
    EXPECT_EQ(engine::Runtime::liveObjectCount(), 0);
}

}  // namespace
