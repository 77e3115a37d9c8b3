/*
 * Turns Tiled's JSON text into a TiledMap, in world units, in one pass. LoadTiledMap reads the
 * file and passes its text to ParseTiledMap, which reads the sizes and map properties first,
 * because the scale must be known before ReadLayers and ReadObject can convert any position. The
 * helpers report bad input by throwing ParseFailure through Fail; ParseTiledMap catches it, puts
 * the file name in front and empties the half-filled map. Property types are checked against the
 * JSON while parsing, and once more by the typed getters when a caller asks for a value.
 */
#include "engine/data/TiledMap.h"

#include "engine/base/Polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// ---- properties -------------------------------------------------------------------------------

bool TiledProperties::Has(std::string_view name) const { return _values.find(name) != _values.end(); }

// The pointer leads into the map's own node. Setting other names leaves it valid, and setting the
// same name again overwrites the value it points to.
const TiledProperty* TiledProperties::Find(std::string_view name) const {
  auto it = _values.find(name);
  return it == _values.end() ? nullptr : &it->second;
}

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would compare as negative and be escaped. The cast
    // keeps them above 0x20, so UTF-8 text passes through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      // High half first, then low half: a newline (0x0a) gives digits 0 and 10, printed as \x0a.
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

static void SetTypeError(std::string* error, std::string_view name, const char* expected) {
  // Only an empty string is written, so a caller can pass the same string to several getters and
  // still see the first failure.
  if (error && error->empty()) *error = "property '" + PrintableText(name) + "': expected " + expected;
}

bool TiledProperties::GetBool(std::string_view name, bool fallback, std::string* error) const {
  const TiledProperty* p = Find(name);
  if (!p) return fallback;
  if (p->type != TiledProperty::Type::Bool) {
    SetTypeError(error, name, "a bool");
    return fallback;
  }
  return p->boolValue;
}

long long TiledProperties::GetInt(std::string_view name, long long fallback, std::string* error) const {
  const TiledProperty* p = Find(name);
  if (!p) return fallback;
  if (p->type != TiledProperty::Type::Int) {
    SetTypeError(error, name, "an int");
    return fallback;
  }
  return p->intValue;
}

double TiledProperties::GetFloat(std::string_view name, double fallback, std::string* error) const {
  const TiledProperty* p = Find(name);
  if (!p) return fallback;
  if (p->type == TiledProperty::Type::Float) return p->floatValue;
  // The widening is exact up to 2^53 in magnitude; larger ints may round to a nearby double.
  if (p->type == TiledProperty::Type::Int) return static_cast<double>(p->intValue);
  SetTypeError(error, name, "a number");
  return fallback;
}

std::string TiledProperties::GetString(std::string_view name, std::string_view fallback,
                                       std::string* error) const {
  const TiledProperty* p = Find(name);
  if (!p) return std::string(fallback);
  if (p->type != TiledProperty::Type::String) {
    SetTypeError(error, name, "a string");
    return std::string(fallback);
  }
  return p->stringValue;
}

std::vector<std::string> TiledProperties::Names() const {
  std::vector<std::string> names;
  names.reserve(_values.size());
  // The map is ordered by key, so the names come out sorted, not in file order.
  for (const auto& [name, value] : _values) names.push_back(name);
  return names;
}

// ---- parsing ----------------------------------------------------------------------------------

namespace {

// Thrown inside the parser only; turned into the one-line error at the entry points.
struct ParseFailure {
  // Holds no file name; ParseTiledMap adds that when it catches the failure.
  std::string message;
};

[[noreturn]] void Fail(std::string message) { throw ParseFailure{std::move(message)}; }

std::string ObjectContext(long long id) { return "object " + std::to_string(id) + ": "; }

std::string NumberText(double v) {
  char text[32];
  // %g prints at most six significant digits, so even -1.23457e+308 takes 13 characters and fits
  // the buffer.
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Only an absent key gives the fallback. A key that is present with null fails, because null is
// not a number.
double NumberField(const json& j, const char* key, double fallback, const std::string& context) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) Fail(context + "'" + key + "' must be a number");
  double v = it->get<double>();
  if (!std::isfinite(v)) Fail(context + "'" + key + "' must be finite");
  return v;
}

// An integer in [minimum, maximum], read without wrapping (2^32 + 40 is refused, not 40).
long long IntegerField(const json& value, long long minimum, long long maximum, const std::string& what) {
  if (!value.is_number_integer()) Fail(what + " must be a whole number");
  // Values above the long long range are stored as unsigned, and reading them as signed would
  // wrap: 2^64 - 1 would come out as -1. They are therefore compared as unsigned first. The cast
  // of `maximum` relies on it not being negative.
  if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(maximum))
    Fail(what + " is out of range (" + std::to_string(minimum) + " to " + std::to_string(maximum) + ")");
  const long long v = value.get<long long>();
  if (v < minimum || v > maximum)
    Fail(what + " is out of range (" + std::to_string(minimum) + " to " + std::to_string(maximum) + ")");
  return v;
}

// A pixel measure as the engine holds it: pixels / pixelsPerUnit as a 32-bit float, finite and
// within the world's range.
void CheckWorldMeasure(double pixels, float ppu, const std::string& what) {
  // Tests the quotient after narrowing to float, since that is the form later stored. At 32 pixels
  // per unit, 3200 pixels is checked as 100 units. The sign is ignored, so positions left of or
  // above the map are accepted within the same limit.
  const float world = static_cast<float>(pixels / ppu);
  if (!std::isfinite(world) || std::fabs(world) > TiledMap::kMaxWorldCoordinate)
    Fail(what + " is out of range: " + NumberText(pixels) + " pixels is " + NumberText(world) +
         " world units (at most " + NumberText(TiledMap::kMaxWorldCoordinate) + ")");
}

std::string StringField(const json& j, const char* key, const std::string& context) {
  auto it = j.find(key);
  // Null counts as missing here, unlike in NumberField. Callers can't tell a missing string from
  // an empty one, which is what lets ReadObject fall back from `class` to `type`.
  if (it == j.end() || it->is_null()) return {};
  if (!it->is_string()) Fail(context + "'" + key + "' must be a string");
  return it->get<std::string>();
}

// Adds to `out` without clearing it. When a name occurs twice, the later entry replaces the
// earlier one.
void ReadProperties(const json& j, TiledProperties& out, const std::string& context) {
  auto it = j.find("properties");
  if (it == j.end()) return;
  if (!it->is_array()) Fail(context + "'properties' must be an array");
  for (const json& p : *it) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
      Fail(context + "a property without a name");
    std::string name = p["name"].get<std::string>();
    // A missing or non-string type is read as "string", so an untyped entry holding a number fails
    // below with "expected a string".
    std::string type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "string";
    const std::string where = context + "property '" + PrintableText(name) + "': ";
    // Has to come before the lookup below: operator[] on a const json needs the key to exist.
    if (!p.contains("value")) Fail(where + "no value");
    const json& v = p["value"];
    TiledProperty prop;
    if (type == "bool") {
      if (!v.is_boolean()) Fail(where + "expected a bool");
      prop.type = TiledProperty::Type::Bool;
      prop.boolValue = v.get<bool>();
    } else if (type == "int" || type == "object") {
      // Object properties hold the id of another object; they read as ints.
      if (!v.is_number_integer() && !v.is_number_unsigned()) Fail(where + "expected an int");
      prop.type = TiledProperty::Type::Int;
      // The limits are the whole long long range, so the one thing this can still refuse is an
      // unsigned value too large for it.
      prop.intValue = IntegerField(v, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
                                   where + "the value");
    } else if (type == "float") {
      if (!v.is_number()) Fail(where + "expected a number");
      prop.type = TiledProperty::Type::Float;
      prop.floatValue = v.get<double>();
      if (!std::isfinite(prop.floatValue)) Fail(where + "must be finite");
    } else if (type == "string" || type == "color" || type == "file") {
      if (!v.is_string()) Fail(where + "expected a string");
      prop.type = TiledProperty::Type::String;
      prop.stringValue = v.get<std::string>();
    } else if (type == "class") {
      Fail(where + "class-typed properties are not supported; use plain properties");
    } else {
      Fail(where + "unknown property type '" + PrintableText(type) + "'");
    }
    out.Set(std::move(name), std::move(prop));
  }
}

// Maps Tiled pixels to world units and flips y about the map's height. With ppu 32 and a height of
// 320 pixels, pixel (64, 80) becomes (2, 7.5). Nothing is clamped: a pixel below the map's bottom
// edge gets a negative world y.
struct Converter {
  float ppu;
  float mapHeightPixels;
  Vector2 ToWorld(double px, double py) const {
    return Vector2{static_cast<float>(px / ppu), static_cast<float>((mapHeightPixels - py) / ppu)};
  }
};

// Tiled rotates clockwise on screen (y down) about the object's origin.
void RotatePixel(double angleDegrees, double dx, double dy, double& outX, double& outY) {
  // Works in pixels with y down, so a positive angle turns right towards down: at 90 degrees (10,
  // 0) becomes (0, 10). Rotation must therefore happen before ToWorld flips y.
  const double a = angleDegrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  outX = dx * c - dy * s;
  outY = dx * s + dy * c;
}


// Builds the object in a local and appends it as the last step, so `map.objects` holds only
// objects that passed every check.
void ReadObject(const json& j, const std::string& layerName, const Converter& conv, TiledMap& map) {
  if (!j.is_object()) Fail("an object layer holds something that is not an object");
  // The id is read first because every later message names the object by it.
  if (!j.contains("id") || !j["id"].is_number_integer()) Fail("an object without an id");
  // Checked before appending, so exactly kMaxObjects objects are accepted and the next one fails.
  if (map.objects.size() >= TiledMap::kMaxObjects)
    Fail("more than " + std::to_string(TiledMap::kMaxObjects) + " objects (the most a level map may hold)");
  TiledObject o;
  o.id = static_cast<int>(IntegerField(j["id"], 0, std::numeric_limits<int>::max(), "an object id"));
  const std::string context = ObjectContext(o.id);
  // An instance of a template leaves inherited fields out of the map file, so reading it here
  // would quietly give defaults.
  if (j.contains("template"))
    Fail(context + "object templates are not supported; detach the template in Tiled");
  o.name = StringField(j, "name", context);
  o.className = StringField(j, "class", context);
  if (o.className.empty()) o.className = StringField(j, "type", context);
  o.layerName = layerName;
  // A missing flag means visible. A flag that is present counts as visible only if it is the
  // boolean true.
  o.visible = !j.contains("visible") || (j["visible"].is_boolean() && j["visible"].get<bool>());
  const double x = NumberField(j, "x", 0, context);
  // Not const, because tile objects move it to their top edge further down.
  double y = NumberField(j, "y", 0, context);
  const double w = NumberField(j, "width", 0, context);
  const double h = NumberField(j, "height", 0, context);
  const double rot = NumberField(j, "rotation", 0, context);
  if (w < 0 || h < 0) Fail(context + "negative size");
  CheckWorldMeasure(x, conv.ppu, context + "'x'");
  CheckWorldMeasure(y, conv.ppu, context + "'y'");
  CheckWorldMeasure(w, conv.ppu, context + "'width'");
  CheckWorldMeasure(h, conv.ppu, context + "'height'");
  if (std::fabs(rot) > 360) Fail(context + "'rotation' is out of range: " + NumberText(rot) + " (at most 360 degrees either way)");
  // Flipping y reverses the sense of rotation, so Tiled's 90 is stored as -90. The pixel maths
  // below keeps using the unflipped `rot`.
  o.rotation = static_cast<float>(-rot);
  ReadProperties(j, o.properties, context);

  // Reads one list of points, returns them in world units and also sets `o.centre` and `o.size`
  // from their bounding box. Callers check that the key exists first, as the const lookup
  // requires.
  auto pointList = [&](const char* key) {
    const json& list = j[key];
    if (!list.is_array()) Fail(context + "'" + key + "' must be an array of points");
    if (list.size() > TiledMap::kMaxShapePoints)
      Fail(context + "'" + key + "' has " + std::to_string(list.size()) + " points (at most " +
           std::to_string(TiledMap::kMaxShapePoints) + ")");
    std::vector<Vector2> pts;
    // The start values lie far outside the coordinate limit, so the first point replaces all four.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const json& p : list) {
      if (!p.is_object()) Fail(context + "'" + key + "' holds a point that is not {x, y}");
      double px = NumberField(p, "x", 0, context), py = NumberField(p, "y", 0, context);
      // The point is not stored yet, so pts.size() is its zero-based index.
      const std::string point = context + "'" + key + "' point " + std::to_string(pts.size()) + " ";
      CheckWorldMeasure(px, conv.ppu, point + "x");
      CheckWorldMeasure(py, conv.ppu, point + "y");
      double rx, ry;
      RotatePixel(rot, px, py, rx, ry);
      // Points are offsets from the object's x and y, so they are rotated about that origin before
      // it is added. With the object at (100, 50), rotation 90 and point (10, 0), the pixel is
      // (100, 60); at ppu 32 and a map height of 320 that is (3.125, 8.125).
      Vector2 wp = conv.ToWorld(x + rx, y + ry);
      minX = std::min(minX, static_cast<double>(wp.x));
      maxX = std::max(maxX, static_cast<double>(wp.x));
      minY = std::min(minY, static_cast<double>(wp.y));
      maxY = std::max(maxY, static_cast<double>(wp.y));
      pts.push_back(wp);
    }
    // Must come before the box is computed, which would otherwise be made from the untouched start
    // values.
    if (pts.empty()) Fail(context + "'" + key + "' has no points");
    o.centre = Vector2{static_cast<float>((minX + maxX) / 2), static_cast<float>((minY + maxY) / 2)};
    o.size = Vector2{static_cast<float>(maxX - minX), static_cast<float>(maxY - minY)};
    return pts;
  };

  if (j.contains("polygon")) {
    o.shape = TiledObject::Shape::Polygon;
    o.points = pointList("polygon");
    if (o.points.size() < 3) Fail(context + "a polygon needs at least 3 points");
    // Three or more points can still lie on one line, which leaves no area and no winding to
    // normalise.
    if (std::fabs(PolygonSignedArea(o.points)) < 1e-9f) Fail(context + "the polygon has no area");
    // Points arrive in the order they were drawn, either way round. Reversing the negative case
    // gives every polygon the same winding; polylines keep their order.
    if (PolygonSignedArea(o.points) < 0) std::reverse(o.points.begin(), o.points.end());
  } else if (j.contains("polyline")) {
    o.shape = TiledObject::Shape::Polyline;
    o.points = pointList("polyline");
    if (o.points.size() < 2) Fail(context + "a polyline needs at least 2 points");
  } else if (j.contains("point") && j["point"].is_boolean() && j["point"].get<bool>()) {
    // Only the position is stored: `points` stays empty, and width, height and rotation don't
    // affect it.
    o.shape = TiledObject::Shape::Point;
    o.centre = conv.ToWorld(x, y);
  } else {
    // Ellipses share the rectangle path, so their `points` hold the corners of the box around
    // them, not points on the curve.
    o.shape = (j.contains("ellipse") && j["ellipse"].is_boolean() && j["ellipse"].get<bool>())
                  ? TiledObject::Shape::Ellipse
                  : TiledObject::Shape::Rectangle;
    // Tile objects (with a gid) have their origin at the bottom-left corner, others at the top-left.
    if (j.contains("gid")) y -= h;
    o.size = Vector2{static_cast<float>(w / conv.ppu), static_cast<float>(h / conv.ppu)};
    double cx, cy;
    // The centre is half the diagonal, rotated like any other offset. A 64 by 32 object at (0, 0),
    // unrotated, with ppu 32 and a map height of 320, gets size (2, 1) and centre (1, 9.5); its
    // corners below become (0, 9), (2, 9), (2, 10) and (0, 10).
    RotatePixel(rot, w / 2, h / 2, cx, cy);
    o.centre = conv.ToWorld(x + cx, y + cy);
    // Corners in counter-clockwise order in world space (y up): bottom-left, bottom-right,
    // top-right, top-left, as the screen shows them before rotation.
    const double corners[4][2] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    for (const auto& c : corners) {
      double rx, ry;
      RotatePixel(rot, c[0], c[1], rx, ry);
      o.points.push_back(conv.ToWorld(x + rx, y + ry));
    }
  }
  map.objects.push_back(std::move(o));
}

// Walks the layers depth first and appends objects in file order. An object records the name of
// the object layer that holds it, not the names of the groups around it.
void ReadLayers(const json& layers, const Converter& conv, TiledMap& map, int depth) {
  if (!layers.is_array()) Fail("'layers' must be an array");
  // The top list has depth 0, so 32 nested groups are accepted. The limit bounds the recursion,
  // and with it the stack a file can use.
  if (depth > 32) Fail("layer groups nested too deeply");
  for (const json& layer : layers) {
    if (!layer.is_object()) Fail("a layer that is not an object");
    const std::string type = StringField(layer, "type", "layer: ");
    const std::string name = StringField(layer, "name", "layer: ");
    if (type == "objectgroup") {
      if (!layer.contains("objects")) continue;
      if (!layer["objects"].is_array()) Fail("layer '" + PrintableText(name) + "': 'objects' must be an array");
      for (const json& obj : layer["objects"]) ReadObject(obj, name, conv, map);
    } else if (type == "group") {
      if (layer.contains("layers")) ReadLayers(layer["layers"], conv, map, depth + 1);
    }
    // Tile and image layers are decoration only.
  }
}

}  // namespace

bool ParseTiledMap(std::string_view text, const std::string& file, TiledMap& map, std::string& error) {
  // Cleared first, so a map object can be reused and keeps nothing from an earlier load.
  map = TiledMap{};
  map.file = file;
  error.clear();
  // Declared outside both try blocks: the first catches the library's syntax errors, the second
  // the ParseFailure thrown by the checks on the parsed tree.
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    error = file + ": not a JSON map: " + e.what();
    return false;
  }
  try {
    if (!root.is_object()) Fail("not a Tiled map (the top level is not an object)");
    // A missing type is accepted; only a different one is refused.
    if (root.contains("type") && root["type"] != "map") Fail("not a Tiled map (type is not \"map\")");
    if (root.contains("infinite") && root["infinite"].is_boolean() && root["infinite"].get<bool>())
      Fail("infinite maps are not supported; turn off Map > Map Properties > Infinite");
    auto intField = [&](const char* key) {
      if (!root.contains(key) || !root[key].is_number_integer()) Fail(std::string("'") + key + "' missing or not an integer");
      // The range is 1 to 1048576, so zero and negative sizes are refused and the result fits an
      // int.
      return static_cast<int>(IntegerField(root[key], 1, 1 << 20, std::string("'") + key + "'"));
    };
    map.width = intField("width");
    map.height = intField("height");
    map.tileWidth = intField("tilewidth");
    map.tileHeight = intField("tileheight");
    ReadProperties(root, map.properties, "map: ");
    std::string propError;
    // On a wrong type the getter returns 32 and fills `propError`. Without the check that follows,
    // a scale entered as a string would silently load at the default.
    const double ppu = map.properties.GetFloat("pixelsPerUnit", 32, &propError);
    if (!propError.empty()) Fail("map: " + propError);
    map.pixelsPerUnit = static_cast<float>(ppu);
    // Every conversion divides by this value, so zero and negative scales must be stopped before
    // any position is read.
    if (!(map.pixelsPerUnit >= TiledMap::kMinPixelsPerUnit && map.pixelsPerUnit <= TiledMap::kMaxPixelsPerUnit))
      Fail("map: property 'pixelsPerUnit': must be from " + NumberText(TiledMap::kMinPixelsPerUnit) + " to " +
           NumberText(TiledMap::kMaxPixelsPerUnit) + " (is " + NumberText(ppu) + ")");
    // Multiplied as double because two sizes of 2^20 give 2^40, which would overflow an int.
    CheckWorldMeasure(static_cast<double>(map.width) * map.tileWidth, map.pixelsPerUnit, "map: the width");
    CheckWorldMeasure(static_cast<double>(map.height) * map.tileHeight, map.pixelsPerUnit, "map: the height");
    Converter conv{map.pixelsPerUnit, static_cast<float>(map.height) * map.tileHeight};
    // A map without layers is valid and yields no objects.
    if (root.contains("layers")) ReadLayers(root["layers"], conv, map, 0);
  } catch (const ParseFailure& f) {
    error = file + ": " + f.message;
    // Drops objects read before the failure, so callers never see part of a level.
    map = TiledMap{};
    map.file = file;
    return false;
  }
  return true;
}

bool LoadTiledMap(const std::string& path, TiledMap& map, std::string& error) {
  // Binary mode avoids newline translation, so the measured size and the text read are the file's
  // actual bytes.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    map = TiledMap{};
    map.file = path;
    error = path + ": cannot open the file";
    return false;
  }
  // Maps are small; a cap keeps a wrong path (a huge file) from exhausting memory.
  constexpr std::streamoff kMaxMapBytes = 64 << 20;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size > kMaxMapBytes) {
    error = path + ": file too large for a map";
    return false;
  }
  // Measuring left the position at the end; without seeking back, the copy below would find
  // nothing to read.
  in.seekg(0);
  std::ostringstream text;
  text << in.rdbuf();
  return ParseTiledMap(text.str(), path, map, error);
}

}  // namespace engine
