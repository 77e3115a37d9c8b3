/*
 * Checks that component fields can be read and written, and methods called, by name. The field
 * tests write JSON into one probe component with SetField and read it back with GetField; a
 * refused write must return false, fill the error string and leave the old value in place. The
 * method tests use InvokeMethod and SendMessage on objects of their own, where a refusal shows up
 * in the captured log instead. Error texts are compared word for word, so rewording an engine
 * message means changing the tables here.
 */
#include <string>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "TestComponents.h"
#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"

namespace {

using engine::Json;

class ReflectionTest : public DataTest {
protected:
    // Creates the object on the first call and returns the same component afterwards. The name
    // "Probe" matters: the reference rows look it up, and the expected errors quote it. GoogleTest
    // builds a new fixture object for each test, so probes are not shared between tests.
    KindsProbe& Probe() {
        if (_probe == nullptr) {
            engine::GameObject* go = engine::GameObject::Create("Probe");
            _probe = go->AddComponent<KindsProbe>();
        }
        return *_probe;
    }
    // Borrowed from the GameObject that carries the component; the fixture does not delete it.
    KindsProbe* _probe = nullptr;
};

// The input and expected columns differ where a field accepts several spellings but gives back
// only one.
struct RoundTrip {
    const char* field;
    Json input;
    Json expected;  // what GetField gives back after SetField(input)
};

TEST_F(ReflectionTest, FieldsRoundTripByKind) {
    // Rows run in order on the same probe, so a field listed twice is overwritten by its later
    // row. Flag values are combined: 1 and 4 give 5. Three rotation numbers are Euler degrees and
    // four are a quaternion, so 90 degrees about z gives sin 45 = cos 45 = 0.7071068. Curve keys
    // come back sorted by time and mask layers in ascending order. The number in _big is -(2^53 +
    // 1), which a double cannot hold, so it survives only if it stays an integer all the way.
    const RoundTrip cases[] = {
        {"_flag", true, true},
        {"_count", -42, -42},
        {"_count", 3.0, 3},
        {"_small", 255, 255},
        {"_speed", 0.25, 0.25},
        {"_speed", "Infinity", "Infinity"},
        {"_precise", 1e-9, 1e-9},
        {"_label", "Level-1", "Level-1"},
        {"_color", "Red", "Red"},
        {"_color", 2, "Blue"},
        {"_flags", Json::array({1, 4}), 5},
        {"_wide", 1099511627776LL, 1099511627776LL},
        {"_big", -9007199254740993LL, -9007199254740993LL},
        {"_offset", Json{{"x", 1}, {"y", -2}}, Json::array({1, -2})},
        {"_position", Json::array({1, 2}), Json::array({1, 2, 0})},
        {"_tint", "#FF0000", Json::array({1, 0, 0, 1})},
        {"_tint", Json::array({0, 0.5, 1}), Json::array({0, 0.5, 1, 1})},
        {"_rotation", Json::array({0, 0, 90}), Json::array({0, 0, 0.7071068, 0.7071068})},
        {"_rotation", Json::array({0, 0, 0, 1}), Json::array({0, 0, 0, 1})},
        {"_rotation", Json{{"euler", Json::array({0, 0, 180})}}, Json::array({0, 0, 1, 0})},
        {"_curve", Json{{"linear", Json::array({0, 0, 1, 2})}},
         Json{{"keys", Json::array({Json::array({0, 0, 2, 2}), Json::array({1, 2, 2, 2})})}}},
        {"_curve", Json{{"keys", Json::array({Json::array({1, 5}), Json{{"time", 0}, {"value", 1}, {"outTangent", 3}}})},
                        {"postWrapMode", "Loop"}},
         Json{{"keys", Json::array({Json::array({0, 1, 0, 3}), Json::array({1, 5, 0, 0})})}, {"postWrapMode", "Loop"}}},
        {"_gradient",
         Json{{"mode", "Fixed"},
              {"colorKeys", Json::array({Json{{"time", 0}, {"color", "#00FF00"}}})},
              {"alphaKeys", Json::array({Json{{"time", 1}, {"alpha", 0.5}}})}},
         Json{{"mode", "Fixed"},
              {"colorKeys", Json::array({Json{{"time", 0}, {"color", Json::array({0, 1, 0})}}})},
              {"alphaKeys", Json::array({Json{{"time", 1}, {"alpha", 0.5}}})}}},
        {"_numbers", Json::array({3, 1, 2}), Json::array({3, 1, 2})},
        {"_names", Json::array(), Json::array()},
        {"_level", Json{{"_sceneName", "Level-3"}}, Json{{"_sceneName", "Level-3"}, {"_gold", 0}}},
        {"_levels", Json::array({Json{{"_gold", 12.5}}}), Json::array({Json{{"_sceneName", ""}, {"_gold", 12.5}}})},
        {"_gameData", Json{{"asset", "GameData"}}, Json{{"asset", "GameData"}}},
        {"_gameData", nullptr, nullptr},
        {"_object", Json{{"ref", "Probe"}}, Json{{"ref", "Probe"}}},
        {"_object", nullptr, nullptr},
        {"_prefab", Json{{"asset", "prefabs/Marker"}}, Json{{"asset", "prefabs/Marker"}}},
        {"_mask", Json::array({3, 0}), Json::array({0, 3})},
    };
    for (const RoundTrip& c : cases) {
        std::string error;
        // ASSERT ends the whole test at the first refused row, because reading the field back
        // would then say nothing about that row's input.
        ASSERT_TRUE(engine::SetField(Probe(), c.field, c.input, &error)) << c.field << " " << c.input << ": " << error;
        std::optional<Json> back = engine::GetField(Probe(), c.field);
        ASSERT_TRUE(back.has_value()) << c.field;
        // JsonNear lets 32-bit float fields differ slightly from the decimal in the table, while
        // two whole numbers must match exactly.
        EXPECT_TRUE(JsonNear(*back, c.expected)) << c.field << ": set " << c.input << ", got " << *back;
    }
}

// The reason column leaves out the common prefix, which the test puts in front.
struct BadValue {
    const char* field;
    Json input;
    const char* reason;  // after "object 'Probe': component 'KindsProbe': field '<field>': "
};

TEST_F(ReflectionTest, WrongValuesAreRefusedAndKeepTheOldValue) {
    // Numbers are refused rather than rounded or wrapped: 1.5 does not become 1, and 300 does not
    // become 44 in the 0 to 255 field. Errors inside lists and structs name each step on the way
    // down, as in "element 0: field '_gold'".
    const BadValue cases[] = {
        {"_flag", 1, "expected true or false, got 1"},
        {"_count", "abc", "expected a whole number, got \"abc\""},
        {"_count", 1.5, "expected a whole number from -2147483648 to 2147483647, got 1.5"},
        {"_small", 300, "expected a whole number from 0 to 255, got 300"},
        {"_small", -1, "expected a whole number from 0 to 255, got -1"},
        {"_flags", 256, "expected a whole number from 0 to 255, got 256"},
        {"_speed", "fast", "expected a number, got \"fast\""},
        {"_label", 7, "expected a string, got 7"},
        {"_color", "Green", "expected a number or one of \"Undefined\", \"Red\", \"Blue\", got \"Green\""},
        {"_offset", Json::array({1}), "expected a Vector2 [x, y], got [1]"},
        {"_tint", "#GG0000", "expected a colour [r, g, b, a] or \"#RRGGBBAA\", got \"#GG0000\""},
        {"_curve", Json{{"keys", Json::array({Json::array({0, 0}), Json::array({0, 1})})}}, "key 1: two keys at time 0.0"},
        {"_numbers", Json::array({1, "x"}), "element 1: expected a whole number, got \"x\""},
        {"_level", Json{{"_nope", 1}}, "unknown field '_nope'"},
        {"_levels", Json::array({Json{{"_gold", "slow"}}}), "element 0: field '_gold': expected a number, got \"slow\""},
        {"_gameData", Json{{"asset", "Missing"}}, "Resources: no asset named 'Missing'"},
        {"_gameData", Json{{"asset", "../GameData"}}, "Resources: invalid asset name '../GameData'"},
        {"_object", Json{{"ref", "Nobody"}}, "reference 'Nobody' not found"},
        {"_object", "Probe", "expected {\"ref\": \"Path/To/Object\"}, {\"asset\": \"prefabs/Name\"} or null, got \"Probe\""},
        {"_mover", Json{{"ref", "Probe"}}, "reference 'Probe' has no component 'Mover'"},
        {"_prefab", Json{{"asset", "GameData"}}, "asset 'GameData' is not a prefab (prefabs are named \"prefabs/Name\")"},
        {"_mask", Json::array({40}), "expected a layer number from 0 to 31, got 40"},
    };
    // Gives _count a known value, so the refused writes to it have something definite to preserve.
    ASSERT_TRUE(engine::SetField(Probe(), "_count", 5));
    for (const BadValue& c : cases) {
        // Must be read before SetField. It is a copy, so a write that changed the field halfway
        // would show up in the comparison below.
        Json before = *engine::GetField(Probe(), c.field);
        std::string error;
        EXPECT_FALSE(engine::SetField(Probe(), c.field, c.input, &error)) << c.field << " " << c.input;
        EXPECT_EQ(error, "object 'Probe': component 'KindsProbe': field '" + std::string(c.field) + "': " + c.reason);
        // Plain equality is enough here, since both sides were read from the same untouched field.
        EXPECT_EQ(*engine::GetField(Probe(), c.field), before) << c.field << " changed by a refused value";
    }
    std::string error;
    // Kept out of the table because the loop dereferences what GetField returns, and an unknown
    // field has no old value to read.
    EXPECT_FALSE(engine::SetField(Probe(), "_missing", 1, &error));
    EXPECT_EQ(error, "object 'Probe': component 'KindsProbe': unknown field '_missing'");
}

TEST_F(ReflectionTest, ComponentsRegisterUnderTheirTypeNames) {
    const engine::TypeDescription* mover = engine::TypeRegistry::Find("Mover");
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->isComponent);
    EXPECT_NE(mover->FindField("_partner"), nullptr);
    EXPECT_NE(mover->FindMethod("Boost"), nullptr);
    // A C++ namespace appears in the registered name with a dot, and the same name has to work in
    // both registries.
    EXPECT_NE(engine::TypeRegistry::Find("ProbeSpace.Namespaced"), nullptr);
    EXPECT_TRUE(engine::ComponentRegistry::Has("ProbeSpace.Namespaced"));
    engine::GameObject* go = engine::GameObject::Create("Made by name");
    engine::Component* made = go->AddComponent("ProbeSpace.Namespaced");
    ASSERT_NE(made, nullptr);
    // Goes the other way, from a live component to its description, through a base class
    // reference.
    EXPECT_EQ(engine::TypeRegistry::FindFor(*made)->name, "ProbeSpace.Namespaced");
}

TEST_F(ReflectionTest, MethodsAreInvokedByName) {
    engine::GameObject* go = engine::GameObject::Create("Runner");
    Mover* mover = go->AddComponent<Mover>();
    Listener* listener = go->AddComponent<Listener>();
    engine::GameObject* other = engine::GameObject::Create("Other");

    EXPECT_TRUE(engine::InvokeMethod(*mover, "Boost", engine::Value(2.5f)));
    // A whole number is accepted where the method takes a float. Boost adds to the speed, so the
    // two calls give 2.5 + 1 = 3.5.
    EXPECT_TRUE(engine::InvokeMethod(*mover, "Boost", engine::Value(1)));
    EXPECT_FLOAT_EQ(mover->_speed, 3.5f);
    EXPECT_TRUE(engine::InvokeMethod(*mover, "Rename", engine::Value("fast")));
    EXPECT_EQ(mover->_label, "fast");
    EXPECT_TRUE(engine::InvokeMethod(*mover, "Push", engine::Value(engine::Vector2{1, 2})));
    EXPECT_EQ(mover->_pushed.y, 2.0f);
    // The cast stores the argument as a plain Object, so whether it really is a GameObject can
    // only be checked when the call is made. The Listener passed further down is refused by that
    // check.
    EXPECT_TRUE(engine::InvokeMethod(*mover, "Follow", engine::Value(static_cast<engine::Object*>(other))));
    EXPECT_EQ(mover->_target.Get(), other);
    EXPECT_TRUE(engine::InvokeMethod(*mover, "SetColor", engine::Value(2)));
    EXPECT_EQ(mover->_color, ProbeColor::Blue);

    // SendMessage reaches every component that has the method.
    EXPECT_TRUE(engine::SendMessage(*go, "Stop"));
    EXPECT_EQ(mover->_speed, 0.0f);
    EXPECT_EQ(listener->stops, 1);

    // Starts capturing after the accepted calls, so the messages checked below come from the
    // refused ones.
    engine::LogCapture log;
    EXPECT_FALSE(engine::InvokeMethod(*mover, "Jump"));
    EXPECT_FALSE(engine::InvokeMethod(*mover, "Boost", engine::Value("lots")));
    EXPECT_FALSE(engine::InvokeMethod(*mover, "Follow", engine::Value(static_cast<engine::Object*>(listener))));
    // This object was given no component of its own, so SendMessage finds no receiver, returns
    // false and logs an error naming the object.
    EXPECT_FALSE(engine::SendMessage(*other, "Stop"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "object 'Runner': component 'Mover': no method 'Jump'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "object 'Runner': component 'Mover': method 'Boost' expects a number, got a string"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "object 'Runner': component 'Mover': method 'Follow' expects a GameObject, got a Listener"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "object 'Other': no component has a method 'Stop'"));
    EXPECT_EQ(mover->_target.Get(), other) << "a refused call changes nothing";
}

TEST_F(ReflectionTest, PlainStructsReadFromJson) {
    ProbeGameData data;
    std::string error;
    // A plain struct belongs to no object, so its errors start directly at the field, without the
    // object and component prefix seen above.
    ASSERT_TRUE(engine::FromJson(data, Json{{"_worlds", Json::array({Json{{"_name", "W"}}})}}, &error)) << error;
    EXPECT_EQ(data._version, "1.0") << "absent fields keep their defaults";
    ASSERT_EQ(data._worlds.size(), 1u);
    EXPECT_EQ(data._worlds[0]._name, "W");
    // Reuses the filled struct on purpose: the last check still finds "W", so a refused read must
    // not clear the list first.
    EXPECT_FALSE(engine::FromJson(data, Json{{"_worlds", 3}}, &error));
    EXPECT_EQ(error, "field '_worlds': expected an array, got 3");
    EXPECT_EQ(engine::ToJson(data)["_worlds"][0]["_name"], "W");
}

}  // namespace
