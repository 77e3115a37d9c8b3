// Maps crafted to break the importer: numbers that overflow the engine's floats, integers that
// would wrap, outlines that cannot be made solid, absurd speeds, text that would drive the
// terminal, too many objects. Each is refused with one line naming the file, the object and the
// property, before anything reaches the physics.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "engine/data/TiledMap.h"
#include "game/gameplay/LevelDescription.h"

namespace {

using Json = nlohmann::json;

// A small valid level: a platform (object 1), the start (2) and the finish (3).
Json BaseMap() {
    // The text is parsed anew on every call, so each caller gets its own map to change. Object 1
    // is 640 by 32 pixels, which is 20 by 1 world units at 32 pixels a unit.
    return Json::parse(R"({
      "type": "map", "width": 20, "height": 12, "tilewidth": 32, "tileheight": 32, "properties": [],
      "layers": [{"type": "objectgroup", "name": "Gameplay", "objects": [
        {"id": 1, "type": "Platform", "x": 0, "y": 320, "width": 640, "height": 32, "rotation": 0},
        {"id": 2, "type": "PlayerStart", "x": 32, "y": 320, "point": true},
        {"id": 3, "type": "LevelFinish", "x": 512, "y": 192, "width": 64, "height": 128}
      ]}]})");
}

// The index counts from 0 while the ids in the base map count from 1, so index 0 is object 1. The
// result is a reference: assigning to it or erasing from it changes the map itself.
Json& Object(Json& map, int index) { return map["layers"][0]["objects"][index]; }

Json Property(const char* name, const char* type, Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

Json Polygon(std::initializer_list<std::pair<double, double>> points) {
    Json list = Json::array();
    for (const auto& [x, y] : points) list.push_back({{"x", x}, {"y", y}});
    return list;
}

// One edit that spoils a valid map and the error it must give. The edit is a std::function because
// some of the lambdas capture a local value.
struct HostileCase {
    const char* name;
    std::function<void(Json&)> edit;
    const char* message;  // after "FILE: "
};

}  // namespace

// Every case changes the valid base map in one respect, so the error can be compared in full: a
// different check firing first would give another text and fail.
TEST(HostileMap, EveryHostileValueIsOneClearError) {
    // Still finite as a double, so dump() writes it as a number, but far past the largest float.
    // An infinity would be written as null and test something else.
    const double huge = 1e308;
    // With 32 pixels a unit, 1.2e40 pixels is 3.75e38 units, just past the float limit of about
    // 3.4e38, hence inf, while -3.3e6 is a plain -103125. The integers are picked to look harmless
    // once cut to 32 bits: the width 2^32 + 40 would become 40 and the id 2^40 + 7 would become 7.
    // A width of 2^20 tiles passes the tile limit and fails only as 33554432 pixels, or 1048576
    // units.
    const HostileCase cases[] = {
        {"x past float", [](Json& m) { Object(m, 0)["x"] = 1.2e40; },
         "object 1: 'x' is out of range: 1.2e+40 pixels is inf world units (at most 100000)"},
        {"width past float", [&](Json& m) { Object(m, 0)["width"] = huge; },
         "object 1: 'width' is out of range: 1e+308 pixels is inf world units (at most 100000)"},
        {"far but finite", [](Json& m) { Object(m, 2)["y"] = -3.3e6; },
         "object 3: 'y' is out of range: -3.3e+06 pixels is -103125 world units (at most 100000)"},
        {"rotation", [&](Json& m) { Object(m, 0)["rotation"] = huge; },
         "object 1: 'rotation' is out of range: 1e+308 (at most 360 degrees either way)"},
        {"polygon point",
         [&](Json& m) {
             Object(m, 0).erase("width");
             // Points are counted from 0 in the message, so point 2 is the third one, the only one
             // out of range.
             Object(m, 0)["polygon"] = Polygon({{0, 0}, {64, 0}, {huge, 32}});
         },
         "object 1: 'polygon' point 2 x is out of range: 1e+308 pixels is inf world units (at most 100000)"},
        {"tiny pixelsPerUnit", [](Json& m) { m["properties"].push_back(Property("pixelsPerUnit", "float", 1e-40)); },
         "map: property 'pixelsPerUnit': must be from 0.001 to 100000 (is 1e-40)"},
        {"map width wraps", [](Json& m) { m["width"] = (1ull << 32) + 40; },
         "'width' is out of range (1 to 1048576)"},
        {"map too wide in pixels", [](Json& m) { m["width"] = 1 << 20; },
         "map: the width is out of range: 3.35544e+07 pixels is 1.04858e+06 world units (at most 100000)"},
        {"id wraps", [](Json& m) { Object(m, 1)["id"] = (1ll << 40) + 7; },
         "an object id is out of range (0 to 2147483647)"},
        {"int property past 64 bits",
         [](Json& m) {
             // Takes the place of the start object. The value is 2^64 - 1, which fits an unsigned
             // 64-bit integer but not a signed one.
             Object(m, 1) = {{"id", 4}, {"type", "SpeedUpPickup"}, {"x", 64}, {"y", 64}, {"point", true}};
             Object(m, 1)["properties"] = {Property("pickupType", "string", "Bolt"),
                                           Property("objectivesToUnlock", "int", 18446744073709551615ull)};
             // Puts a start back into the map, so that the property value remains its only fault.
             m["layers"][0]["objects"].push_back({{"id", 2}, {"type", "PlayerStart"}, {"x", 32}, {"y", 320}, {"point", true}});
         },
         "object 4: property 'objectivesToUnlock': the value is out of range (-9223372036854775808 to "
         "9223372036854775807)"},
        {"int property past the game's range",
         [](Json& m) {
             // 4294967336 is 2^32 + 40: valid as a 64-bit integer, but it would turn into a
             // believable 40 if it were cut to 32 bits.
             m["layers"][0]["objects"].push_back({{"id", 4}, {"type", "SpeedUpPickup"}, {"x", 64}, {"y", 64}, {"point", true},
                                                  {"properties", {Property("pickupType", "string", "Bolt"),
                                                                  Property("objectivesToUnlock", "int", 4294967336ll)}}});
         },
         "object 4: property 'objectivesToUnlock': must be a whole number from 0"},
        {"self-crossing polygon",
         [](Json& m) {
             Object(m, 0).erase("width");
             // The first edge, from (0, 0) to (64, 32), and the third, from (64, 0) to (0, 64),
             // cross near (42.7, 21.3).
             Object(m, 0)["polygon"] = Polygon({{0, 0}, {64, 32}, {64, 0}, {0, 64}});
         },
         "object 1: Platform outline cannot be made solid: polygon outline crosses itself; only part of it was made "
         "solid"},
        {"sliver polygon",
         [](Json& m) {
             Object(m, 0).erase("width");
             // Three different points, but the last lies only 0.00001 pixels off the line through
             // the other two, so they count as collinear.
             Object(m, 0)["polygon"] = Polygon({{0, 0}, {640, 0}, {320, 0.00001}});
         },
         "object 1: Platform outline cannot be made solid: polygon needs at least 3 distinct, non-collinear points"},
        {"polygon of too many points",
         [](Json& m) {
             Json points = Json::array();
             // A zigzag between y 0 and 8 whose closing edge would also cross the others. The
             // expected message names the count, so the limit has to be checked before the shape.
             for (int i = 0; i < 300; ++i) points.push_back({{"x", i}, {"y", (i % 2) * 8}});
             Object(m, 0).erase("width");
             Object(m, 0)["polygon"] = points;
         },
         "object 1: 'polygon' has 300 points (at most 256)"},
        {"absurd mover speed",
         [](Json& m) {
             Object(m, 0)["properties"] = {Property("mover", "string", "BodySinMove"), Property("moverSpeed", "float", 1e300)};
         },
         "object 1: property 'moverSpeed': must be a number from -100 to 100 (is 1e+300)"},
        {"speed past float but not double",
         [](Json& m) { Object(m, 0)["properties"] = {Property("moverTimingOffset", "float", 1e39)}; },
         "object 1: property 'moverTimingOffset': must be a number from -1000 to 1000 (is 1e+39)"},
        {"absurd force",
         [](Json& m) {
             // -1e20 fits a float, so only the range of the property can refuse it, not a check
             // for overflow.
             m["layers"][0]["objects"].push_back({{"id", 5}, {"type", "Area"}, {"x", 64}, {"y", 64}, {"width", 32},
                                                  {"height", 32}, {"properties", {Property("forceY", "float", -1e20)}}});
         },
         "object 5: property 'forceY': must be a number from -10000 to 10000 (is -1e+20)"},
        {"control characters in a class", [](Json& m) { Object(m, 0)["type"] = "Plat\x1b[2Jform\n"; },
         "object 1: unknown class 'Plat\\x1b[2Jform\\x0a'"},
        {"control characters in a property", [](Json& m) { Object(m, 0)["properties"] = {Property("\x07surface", "string", "red")}; },
         "object 1: property '\\x07surface': not a property of Platform"},
        {"too many objects",
         [](Json& m) {
             // Together with the three base objects this makes kMaxObjects + 3. The ids start at
             // 10 to stay clear of those already in the map.
             for (int i = 0; i < static_cast<int>(engine::TiledMap::kMaxObjects); ++i)
                 m["layers"][0]["objects"].push_back({{"id", 10 + i}, {"type", "Coin"}, {"x", 64}, {"y", 64}, {"point", true}});
         },
         "more than 20000 objects (the most a level map may hold)"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Json map = BaseMap();
        c.edit(map);
        engine::TiledMap tiled;
        LevelDescription level;
        std::string error;
        // Either stage may refuse the map, and both report through the same string. The second
        // runs only if the first succeeded, so it cannot overwrite the first error.
        const bool read = engine::ParseTiledMap(map.dump(), "hostile.tmj", tiled, error) &&
                          LevelDescription::FromMap(tiled, level, error);
        EXPECT_FALSE(read);
        EXPECT_EQ(error, std::string("hostile.tmj: ") + c.message);
    }
}

// The counterpart of the refusals above: the limits themselves are allowed, so a check that used
// "at least" in place of "more than" would fail here.
TEST(HostileMap, ValuesAtTheLimitsStillLoad) {
    Json map = BaseMap();
    // 3200000 pixels at 32 a unit is exactly 100000 world units.
    Object(map, 2)["x"] = 100000.0 * 32;  // the finish at the far edge of the range
    Object(map, 0)["properties"] = {Property("mover", "string", "BodySinMove"), Property("moverSpeed", "float", -100)};
    Object(map, 0)["rotation"] = -360;
    // Three objects are there already, so the coins bring the total to exactly kMaxObjects.
    for (int i = 0; i < static_cast<int>(engine::TiledMap::kMaxObjects) - 3; ++i)
        map["layers"][0]["objects"].push_back({{"id", 10 + i}, {"type", "Coin"}, {"x", 64}, {"y", 64}, {"point", true}});
    engine::TiledMap tiled;
    LevelDescription level;
    std::string error;
    ASSERT_TRUE(engine::ParseTiledMap(map.dump(), "limits.tmj", tiled, error)) << error;
    ASSERT_TRUE(LevelDescription::FromMap(tiled, level, error)) << error;
    EXPECT_EQ(level.coins.size(), engine::TiledMap::kMaxObjects - 3);
    EXPECT_FLOAT_EQ(level.platforms[0].moverSpeed, -100.0f);
}
