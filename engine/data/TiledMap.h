#pragma once
// Tiled map import: reads a map saved in Tiled's JSON map format (.tmj) into plain data with world
// coordinates (y up), so the game can build a level from it without knowing Tiled's conventions.
//
//   TiledMap map;
//   std::string error;
//   if (!LoadTiledMap("content/levels/Level-0-0.tmj", map, error)) { Log::Error(error); ... }
//   for (const TiledObject& o : map.objects) if (o.className == "Platform") ...
//
// Coordinates: Tiled measures pixels from the top-left corner with y down. The importer converts every
// position to world units: world x = pixel x / ppu, world y = (map height in pixels - pixel y) / ppu,
// where ppu is the map property "pixelsPerUnit" (default 32). Object rotation (Tiled: degrees clockwise
// about the object's top-left corner) is applied to rectangle corners and shape points before the
// conversion, and `rotation` is reported counter-clockwise in degrees as the engine uses it.
//
// What is read: map size, tile size, map properties, and the objects of every object layer (group
// layers are walked; tile layers and images are skipped, they carry no gameplay). The object's class is
// Tiled's `class` (Tiled 1.9+) or `type` (older versions); both are accepted.
// Errors name the file, and where one object is at fault, its id and the property.
//
// Limits (a map beyond them is refused with an error naming the file, object and property; the
// shipped levels stay far inside them):
//   - at most kMaxObjects objects in all object layers together;
//   - every number is checked as the 32-bit float the engine uses: pixelsPerUnit from
//     kMinPixelsPerUnit to kMaxPixelsPerUnit; an object's x, y, width, height and each polygon or
//     polyline point (pixels / pixelsPerUnit) within +-kMaxWorldCoordinate world units; rotation
//     within +-360 degrees; at most kMaxShapePoints points in a polygon or polyline;
//   - integers (ids, map and tile sizes, int properties) must fit their range; they never wrap.
// Text from the file echoed in a message (names, classes, values) shows control characters as
// \xNN, so a map cannot drive the terminal.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// A custom property value as Tiled types it: bool, int, float, string (also "color", "file" and
// enum-typed string properties arrive as strings; int-backed enums arrive as int).
struct TiledProperty {
  enum class Type { Bool, Int, Float, String };
  Type type = Type::String;
  bool boolValue = false;
  long long intValue = 0;
  double floatValue = 0;
  std::string stringValue;
};

class TiledProperties {
 public:
  bool Has(std::string_view name) const;
  const TiledProperty* Find(std::string_view name) const;
  // Typed reads: a present property of the wrong type sets `error` (naming the property) and
  // returns the fallback; a missing one returns the fallback silently. Ints are accepted where floats
  // are asked for.
  bool GetBool(std::string_view name, bool fallback, std::string* error = nullptr) const;
  long long GetInt(std::string_view name, long long fallback, std::string* error = nullptr) const;
  double GetFloat(std::string_view name, double fallback, std::string* error = nullptr) const;
  std::string GetString(std::string_view name, std::string_view fallback, std::string* error = nullptr) const;
  // Names of all properties, for "unknown property" checks.
  std::vector<std::string> Names() const;
  void Set(std::string name, TiledProperty value) { _values[std::move(name)] = std::move(value); }

 private:
  std::map<std::string, TiledProperty, std::less<>> _values;
};

struct TiledObject {
  enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline };
  int id = 0;
  std::string name;
  std::string className;  // `class`, or `type` in older files
  std::string layerName;
  Shape shape = Shape::Rectangle;
  // World units, y up. For rectangles and ellipses: the centre and the size (size before rotation).
  // For points: the position. For polygons and polylines: `points` in world coordinates; `centre`
  // is the centre of their bounding box.
  Vector2 centre;
  Vector2 size;
  float rotation = 0;            // degrees counter-clockwise, about the object's Tiled origin
  std::vector<Vector2> points;   // polygon/polyline vertices (world); rectangle corners too (ccw)
  bool visible = true;
  TiledProperties properties;
};

struct TiledMap {
  static constexpr size_t kMaxObjects = 20000;
  static constexpr double kMaxWorldCoordinate = 100000;
  static constexpr double kMinPixelsPerUnit = 0.001;
  static constexpr double kMaxPixelsPerUnit = 100000;
  static constexpr size_t kMaxShapePoints = 256;

  std::string file;         // the path it was read from, for error messages
  int width = 0, height = 0;          // in tiles
  int tileWidth = 0, tileHeight = 0;  // in pixels
  float pixelsPerUnit = 32;
  TiledProperties properties;
  std::vector<TiledObject> objects;   // every object of every object layer, in file order

  float WidthInUnits() const { return static_cast<float>(width) * static_cast<float>(tileWidth) / pixelsPerUnit; }
  float HeightInUnits() const { return static_cast<float>(height) * static_cast<float>(tileHeight) / pixelsPerUnit; }
};

// Text from a file made safe to print: control characters (and DEL) as \xNN, the rest as it is.
std::string PrintableText(std::string_view text);

// Reads and converts a .tmj file. On failure returns false, leaves `map` empty and sets `error` to one
// line: "FILE: message" or "FILE: object ID: property 'NAME': message".
bool LoadTiledMap(const std::string& path, TiledMap& map, std::string& error);
// The same from text already in memory; `fileNameForErrors` is used in messages.
bool ParseTiledMap(std::string_view text, const std::string& fileNameForErrors, TiledMap& map,
                   std::string& error);

}  // namespace engine
