/*
 * Checks the conversion of Tiled JSON maps into engine objects. The tests wrap small object lists
 * in a fixed 10 x 5 map text, parse it in memory and compare the result with positions worked out
 * by hand, in units with y pointing up from the bottom edge of the map. Broken texts run through
 * one parameterised test that pins how the error line begins, and the last test goes through the
 * file loader instead of the parser. Every test builds its own map and error string, so none
 * depends on another having run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/TiledMap.h"

using engine::TiledMap;
using engine::TiledObject;

namespace {

// A 10 x 5 tile map of 32 px tiles (320 x 160 px) around the given objects JSON.
std::string MapWith(const std::string& objects, const std::string& mapProps = "[]") {
  // Both arguments are pasted in unescaped, so each must be a complete JSON array. The object
  // layer sits inside a group layer and after a tile layer, so any test that finds its objects
  // also shows that the parser descends into groups and gets past tile layers.
  return R"({"type":"map","width":10,"height":5,"tilewidth":32,"tileheight":32,"infinite":false,
    "properties":)" + mapProps + R"(,
    "layers":[{"type":"tilelayer","name":"art","data":[]},
              {"type":"group","name":"g","layers":[{"type":"objectgroup","name":"play","objects":)" +
         objects + "}]}]}";
}

// Uses EXPECT because ASSERT needs a function returning void. After a failed parse the caller
// still gets a map, which is why the geometry tests assert the object count before indexing.
TiledMap ParseOk(const std::string& text) {
  TiledMap map;
  std::string error;
  EXPECT_TRUE(engine::ParseTiledMap(text, "level.tmj", map, error)) << error;
  return map;
}

void ExpectNear(engine::Vector2 v, float x, float y) {
  EXPECT_NEAR(v.x, x, 1e-4f);
  EXPECT_NEAR(v.y, y, 1e-4f);
}

}  // namespace

TEST(TiledMap, ConvertsShapesToWorldUnitsWithYUp) {
  TiledMap map = ParseOk(MapWith(R"([
    {"id":1,"type":"Platform","x":0,"y":128,"width":320,"height":32},
    {"id":2,"class":"PlayerStart","x":64,"y":96,"point":true},
    {"id":3,"type":"Platform","x":100,"y":60,"polygon":[{"x":0,"y":0},{"x":32,"y":0},{"x":0,"y":32}]},
    {"id":4,"type":"Coin","x":16,"y":16,"width":32,"height":32,"ellipse":true}])"));
  ASSERT_EQ(map.objects.size(), 4u);
  // No pixelsPerUnit property is given here, and the map reports 32, the same as its tile size, so
  // 320 x 160 px becomes 10 x 5 units.
  EXPECT_FLOAT_EQ(map.pixelsPerUnit, 32);
  EXPECT_FLOAT_EQ(map.WidthInUnits(), 10);
  EXPECT_FLOAT_EQ(map.HeightInUnits(), 5);

  const TiledObject& floor = map.objects[0];
  EXPECT_EQ(floor.className, "Platform");
  EXPECT_EQ(floor.layerName, "play");
  EXPECT_EQ(floor.shape, TiledObject::Shape::Rectangle);
  // The centre is at pixel (160, 144). Flipping y against the map height gives (160 - 144) / 32 =
  // 0.5, and x is 160 / 32 = 5.
  ExpectNear(floor.centre, 5, 0.5f);  // pixel rows 128..160 are the bottom unit of the map
  ExpectNear(floor.size, 10, 1);
  ASSERT_EQ(floor.points.size(), 4u);
  ExpectNear(floor.points[0], 0, 0);   // bottom-left first, counter-clockwise
  ExpectNear(floor.points[1], 10, 0);
  ExpectNear(floor.points[2], 10, 1);

  const TiledObject& start = map.objects[1];
  EXPECT_EQ(start.className, "PlayerStart");  // `class` accepted as well as `type`
  EXPECT_EQ(start.shape, TiledObject::Shape::Point);
  // A point has no extent, so its centre is its own position: 64 / 32 = 2 and (160 - 96) / 32 = 2.
  ExpectNear(start.centre, 2, 2);

  const TiledObject& tri = map.objects[2];
  EXPECT_EQ(tri.shape, TiledObject::Shape::Polygon);
  ASSERT_EQ(tri.points.size(), 3u);
  // Tiled lists these clockwise on screen; the importer hands them out counter-clockwise.
  float area = 0;
  // Shoelace sum, twice the signed area and positive for counter-clockwise points; the modulo
  // closes the last edge. Flipping y alone would leave these corners clockwise with a sum of -1,
  // so the importer has to reverse their order as well.
  for (size_t i = 0; i < 3; ++i) {
    auto a = tri.points[i], b = tri.points[(i + 1) % 3];
    area += a.x * b.y - b.x * a.y;
  }
  EXPECT_GT(area, 0);

  EXPECT_EQ(map.objects[3].shape, TiledObject::Shape::Ellipse);
  // x and y name the top-left of the ellipse's bounding box, so its centre is at pixel (32, 32):
  // 32 / 32 = 1 and (160 - 32) / 32 = 4.
  ExpectNear(map.objects[3].centre, 1, 4);
}

TEST(TiledMap, RotationAndPixelsPerUnit) {
  // 64 px per unit; a 64x64 square rotated 90 degrees clockwise on screen about its top-left corner
  // at (64, 0) px lands to the left of that corner.
  TiledMap map = ParseOk(MapWith(R"([{"id":7,"type":"Platform","x":64,"y":0,"width":64,"height":64,"rotation":90}])",
                                 R"([{"name":"pixelsPerUnit","type":"float","value":64}])"));
  ASSERT_EQ(map.objects.size(), 1u);
  const TiledObject& o = map.objects[0];
  // Tiled's angle is clockwise with y down; with y up the same turn is negative.
  EXPECT_FLOAT_EQ(o.rotation, -90);
  ExpectNear(o.size, 1, 1);
  // Map height 160 px = 2.5 units. Centre offset (32,32) rotated 90 cw on screen -> (-32, 32).
  ExpectNear(o.centre, 0.5f, 2.0f);
}

TEST(TiledMap, TypedProperties) {
  TiledMap map = ParseOk(MapWith(R"([{"id":1,"type":"SpeedUpPickup","x":0,"y":0,"point":true,"properties":[
      {"name":"pickupType","type":"string","value":"Skate"},
      {"name":"objectivesToUnlock","type":"int","value":2},
      {"name":"forceX","type":"float","value":1.5},
      {"name":"hidden","type":"bool","value":true}]}])",
                                 R"([{"name":"environment","type":"string","value":"Ocean"}])"));
  const auto& p = map.objects[0].properties;
  // One string is shared by the calls below and checked once after them, so a complaint from any
  // of those reads shows up there. The missing property belongs to that group: it yields the
  // default without an error.
  std::string error;
  EXPECT_EQ(p.GetString("pickupType", "", &error), "Skate");
  EXPECT_EQ(p.GetInt("objectivesToUnlock", 0, &error), 2);
  EXPECT_DOUBLE_EQ(p.GetFloat("forceX", 0, &error), 1.5);
  EXPECT_DOUBLE_EQ(p.GetFloat("objectivesToUnlock", 0, &error), 2);  // ints read as floats
  EXPECT_TRUE(p.GetBool("hidden", false, &error));
  EXPECT_TRUE(p.GetBool("missing", true, &error));
  EXPECT_TRUE(error.empty()) << error;
  // A property of the wrong type also yields the default, 5 here, but unlike a missing one it sets
  // the error.
  EXPECT_EQ(p.GetInt("pickupType", 5, &error), 5);
  EXPECT_EQ(error, "property 'pickupType': expected an int");
  EXPECT_EQ(map.properties.GetString("environment", ""), "Ocean");
}

// GoogleTest finds PrintTo through the argument's type and prints the short label for a failing
// case instead of the whole map text.
struct BrokenMapCase {
  const char* what;
  std::string text;
  std::string expectedError;
  friend void PrintTo(const BrokenMapCase& c, std::ostream* os) { *os << c.what; }
};

class TiledMapBroken : public testing::TestWithParam<BrokenMapCase> {};

TEST_P(TiledMapBroken, FailsWithOneLineNamingFileObjectAndProperty) {
  TiledMap map;
  std::string error;
  EXPECT_FALSE(engine::ParseTiledMap(GetParam().text, "level.tmj", map, error));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // leaves the JSON reader's own wording after "not a JSON map: " free to change.
  EXPECT_EQ(error.rfind(GetParam().expectedError, 0), 0u) << error;
  EXPECT_TRUE(map.objects.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Objects are named in errors by their Tiled id, not their index: the object with id 12 is the
// first in its list. Faults in the map's own properties say "map" instead. The flat polygon has
// its three points on one line, so its area is zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TiledMapBroken,
    testing::Values(
        BrokenMapCase{"syntax", "{\"type\": \"map\",", "level.tmj: not a JSON map: "},
        BrokenMapCase{"not an object", "[1,2]", "level.tmj: not a Tiled map"},
        // A number no double can hold is refused by the JSON reader, never thrown past the importer.
        BrokenMapCase{"number beyond a double", MapWith(R"([{"id":1,"type":"Coin","x":701e394,"y":0,"point":true}])"),
                      "level.tmj: not a JSON map: "},
        BrokenMapCase{"infinite",
                      R"({"type":"map","width":1,"height":1,"tilewidth":32,"tileheight":32,"infinite":true})",
                      "level.tmj: infinite maps are not supported"},
        BrokenMapCase{"no width", R"({"type":"map","height":1,"tilewidth":32,"tileheight":32})",
                      "level.tmj: 'width' missing or not an integer"},
        BrokenMapCase{"bad ppu", MapWith("[]", R"([{"name":"pixelsPerUnit","type":"float","value":0}])"),
                      "level.tmj: map: property 'pixelsPerUnit': must be from 0.001 to 100000 (is 0)"},
        BrokenMapCase{"ppu as string", MapWith("[]", R"([{"name":"pixelsPerUnit","type":"string","value":"x"}])"),
                      "level.tmj: map: property 'pixelsPerUnit': expected a number"},
        BrokenMapCase{"property type mismatch",
                      MapWith(R"([{"id":12,"type":"Coin","x":0,"y":0,"point":true,
                                   "properties":[{"name":"n","type":"int","value":"three"}]}])"),
                      "level.tmj: object 12: property 'n': expected an int"},
        BrokenMapCase{"template", MapWith(R"([{"id":3,"template":"coin.tx","x":0,"y":0}])"),
                      "level.tmj: object 3: object templates are not supported"},
        BrokenMapCase{"flat polygon",
                      MapWith(R"([{"id":4,"type":"Platform","x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0}]}])"),
                      "level.tmj: object 4: the polygon has no area"},
        BrokenMapCase{"negative size", MapWith(R"([{"id":5,"type":"Platform","x":0,"y":0,"width":-3,"height":2}])"),
                      "level.tmj: object 5: negative size"}),
    [](const testing::TestParamInfo<BrokenMapCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs them
      // unique, so "not an object" becomes "not_an_object" and labels must still differ after the
      // replacement. The cast matters because isalnum is undefined for negative char values.
      std::string name = info.param.what;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(TiledMap, MissingFileNamesThePath) {
  TiledMap map;
  std::string error;
  EXPECT_FALSE(engine::LoadTiledMap("/nonexistent/level.tmj", map, error));
  // The loader starts its message with the path it was given, where the parser uses the name
  // passed beside the text.
  EXPECT_EQ(error, "/nonexistent/level.tmj: cannot open the file");
}
