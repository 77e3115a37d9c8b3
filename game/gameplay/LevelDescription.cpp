/*
 * Turns a Tiled map into a LevelDescription, or stops at the first broken rule with a message that
 * says where it is. Load parses the file and passes the map to FromMap, which reads the map's own
 * properties and then sends each object to ReadObject, where the class name decides what is read.
 * The property readers check type, range and spelling and throw a LevelError on a fault, which
 * FromMap catches and turns into a false result. Values are gathered in a local description that
 * replaces the caller's level at the very end, so a failed read leaves that level as it was.
 * Objects of one class keep their map order.
 */
#include "game/gameplay/LevelDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "engine/data/TiledMap.h"
#include "engine/physics/PolygonCollider2D.h"

namespace {

// Thrown inside the reader only: the first fault ends the read with its message.
struct LevelError {
    // Complete text for the caller, with the prefix of file and object already in front, so
    // FromMap can copy it out unchanged.
    std::string message;
};

std::string Quoted(std::string_view s) { return "'" + engine::PrintableText(s) + "'"; }

// Ranges of the float properties, in the units docs/levels.md gives them.
constexpr float kMaxDistance = static_cast<float>(engine::TiledMap::kMaxWorldCoordinate);  // world units
// The mover limits are used in both directions, from minus the limit to plus the limit, so a
// negative speed or rotation is accepted.
constexpr float kMaxMoverSpeed = 100.0f;       // cycles per world unit of travel (or per second)
constexpr float kMaxMoverTiming = 1000.0f;     // half cycles
constexpr float kMaxMoverRotation = 3600.0f;   // degrees
constexpr float kMaxForce = 10000.0f;          // newtons
constexpr float kMinTutorialTimeScale = 0.05f; // slowest tutorial slow motion (game seconds per real second)

// Joins with commas and puts "or" before the last one: three choices give "Bolt", "Skate" or
// "SlowTime", two give "blue" or "red", each in double quotes. It serves error messages alone.
std::string ChoiceList(std::initializer_list<const char*> choices) {
    std::string out;
    size_t i = 0;
    for (const char* c : choices) {
        if (i > 0) out += (i + 1 == choices.size()) ? " or " : ", ";
        out += "\"" + std::string(c) + "\"";
        ++i;
    }
    return out;
}

// Typed reads of one property holder (the map or one object) that fail with the holder's prefix.
class PropertyReader {
public:
    // Keeps a reference to the properties, not a copy, so the map has to outlive the reader.
    // Readers are locals here and the map lasts through FromMap.
    PropertyReader(const engine::TiledProperties& properties, std::string prefix)
        : _properties(properties), _prefix(std::move(prefix)) {}

    // Every fault found by a reader leaves through this throw. Being [[noreturn]], it lets
    // value-returning methods such as Choice end in a failure without a return statement.
    [[noreturn]] void Fail(std::string_view message) const { throw LevelError{_prefix + std::string(message)}; }
    [[noreturn]] void FailProperty(std::string_view name, std::string_view message) const {
        Fail("property " + Quoted(name) + ": " + std::string(message));
    }

    // Turns a misspelled property into an error. Without it "fallin" would be ignored and the
    // platform would silently take the default for "falling". A new property must be added to the
    // list of its class, or maps that use it are refused.
    void AllowOnly(std::initializer_list<std::string_view> names, std::string_view holder) const {
        for (const std::string& name : _properties.Names()) {
            if (std::find(names.begin(), names.end(), name) == names.end())
                FailProperty(name, "not a property of " + std::string(holder));
        }
    }

    bool Bool(std::string_view name, bool fallback) const {
        std::string error;
        bool v = _properties.GetBool(name, fallback, &error);
        // The getter reports a bad value through `error`, so the returned value counts only when
        // that text is empty. The other typed reads follow the same pattern.
        if (!error.empty()) Fail(error);
        return v;
    }
    int Int(std::string_view name, int fallback, int minimum) const {
        std::string error;
        long long v = _properties.GetInt(name, fallback, &error);
        if (!error.empty()) Fail(error);
        // The range is checked while the value is still a long long. Cast to int first, a huge
        // number could wrap around into the allowed range.
        if (v < minimum || v > 1'000'000) FailProperty(name, "must be a whole number from " + std::to_string(minimum));
        return static_cast<int>(v);
    }
    // Checked as the float the game keeps: 1e300 is refused rather than becoming infinity.
    float Float(std::string_view name, float fallback, float minimum, float maximum) const {
        std::string error;
        const double v = _properties.GetFloat(name, fallback, &error);
        if (!error.empty()) Fail(error);
        const float f = static_cast<float>(v);
        // The finite check is needed for NaN, which is neither below the minimum nor above the
        // maximum and would pass both comparisons. The message prints the double as read, so the
        // author sees the number from the map and not its rounded float.
        if (!std::isfinite(f) || f < minimum || f > maximum) {
            char text[96];
            std::snprintf(text, sizeof text, "must be a number from %g to %g (is %g)", static_cast<double>(minimum),
                          static_cast<double>(maximum), v);
            FailProperty(name, text);
        }
        return f;
    }
    std::string String(std::string_view name, std::string_view fallback) const {
        std::string error;
        std::string v = _properties.GetString(name, fallback, &error);
        if (!error.empty()) Fail(error);
        return v;
    }
    // One of `choices` (exact spelling); returns its index.
    int Choice(std::string_view name, std::initializer_list<const char*> choices, int fallback) const {
        // A missing property gives `fallback`, but one that is present has to match a choice
        // exactly, so "Red" or an empty text fails where "red" is expected. Callers cast the index
        // to an enum, which ties the order of `choices` to the enum's values.
        if (!_properties.Has(name)) return fallback;
        std::string v = String(name, "");
        int i = 0;
        for (const char* c : choices) {
            if (v == c) return i;
            ++i;
        }
        FailProperty(name, "unknown value " + Quoted(v) + " (expected " + ChoiceList(choices) + ")");
    }

private:
    const engine::TiledProperties& _properties;
    std::string _prefix;
};

// Adds the object's shape checks to the property reads. It too holds a reference, so the
// TiledObject must stay alive. The prefix reads like "level.tmx: object 12: ", which lets a
// designer find the object by its id.
struct ObjectReader : PropertyReader {
    ObjectReader(const engine::TiledObject& o, const std::string& file)
        : PropertyReader(o.properties, file + ": object " + std::to_string(o.id) + ": "), object(o) {}
    const engine::TiledObject& object;

    void RequireShape(std::initializer_list<engine::TiledObject::Shape> shapes, std::string_view what) const {
        if (std::find(shapes.begin(), shapes.end(), object.shape) == shapes.end())
            Fail(ClassName() + " must be " + std::string(what));
    }
    // A rectangle area: centre and full size, unrotated.
    void Rectangle(engine::Vector2& centre, engine::Vector2& size) const {
        RequireShape({engine::TiledObject::Shape::Rectangle}, "a rectangle");
        // The description keeps just a centre and a size for an area and has no place for an
        // angle, so a rotated rectangle is refused and not straightened.
        if (object.rotation != 0) Fail(ClassName() + " must not be rotated");
        // Written as a negated test so that a size of zero, below zero or NaN fails alike.
        if (!(object.size.x > 0 && object.size.y > 0)) Fail(ClassName() + " must have a width and a height");
        centre = object.centre;
        size = object.size;
    }
    std::string ClassName() const { return engine::PrintableText(object.className); }
    // A point, or the centre of a rectangle.
    engine::Vector2 Point() const {
        RequireShape({engine::TiledObject::Shape::Point, engine::TiledObject::Shape::Rectangle}, "a point or a rectangle");
        return object.centre;
    }
};

// The shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The
// unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, halved to 1. The modulo joins the
// last point to the first, and an empty list gives 0 because the loop never runs.
float SignedArea(const std::vector<engine::Vector2>& points) {
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vector2& a = points[i];
        const engine::Vector2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// The outline of a rectangle or polygon relative to `centre`, counter-clockwise.
std::vector<engine::Vector2> LocalOutline(const ObjectReader& r, engine::Vector2 centre) {
    std::vector<engine::Vector2> outline;
    // Working relative to the centre also keeps the numbers small, so the area of a small shape
    // far out in the level does not drown in float rounding.
    for (const engine::Vector2& p : r.object.points) outline.emplace_back(p.x - centre.x, p.y - centre.y);
    // Catches lines and points lying on one line, and also a symmetric bow tie, whose two halves
    // cancel to 0. Outlines that cross themselves and still have a net area pass here;
    // RequireSolidOutline deals with those for platforms.
    if (outline.size() < 3 || std::fabs(SignedArea(outline)) < 1e-6f)
        r.Fail(r.ClassName() + " outline must enclose an area");
    // Reversing the points flips the sign, so every outline leaves here counter-clockwise, however
    // it was drawn in the editor.
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    return outline;
}

// A platform's outline must become solid whole: one that crosses itself or is too thin would
// otherwise load as a platform the character falls through.
void RequireSolidOutline(const ObjectReader& r, const std::vector<engine::Vector2>& outline) {
    std::string error;
    if (!engine::PolygonCollider2D::CheckOutline(outline, error))
        r.Fail(r.ClassName() + " outline cannot be made solid: " + error);
}

// Reads each property even if the platform does not use it, so a bad triggerDistance is an error
// on a platform that does not fall. The platform joins the level only after the last check.
void ReadPlatform(const ObjectReader& r, LevelDescription& level) {
    r.AllowOnly({"surface", "locked", "lockedSurface", "hideOnUnlock", "falling", "triggerDistance",
                 "disableDistance", "mover", "moverOffsetX", "moverOffsetY", "moverSpeed", "moverTimingOffset",
                 "moverRotationOffset", "moverUsePlayerDistance"},
                "Platform");
    r.RequireShape({engine::TiledObject::Shape::Rectangle, engine::TiledObject::Shape::Polygon},
                   "a rectangle or a polygon");
    LevelDescription::Platform p;
    p.id = r.object.id;
    p.name = r.object.name;
    p.centre = r.object.centre;
    p.outline = LocalOutline(r, p.centre);
    // A rotated rectangle counts as a polygon: its outline carries the angle, which a box of
    // `size` would lose.
    p.isBox = r.object.shape == engine::TiledObject::Shape::Rectangle && r.object.rotation == 0;
    if (!p.isBox) RequireSolidOutline(r, p.outline);
    p.size = r.object.size;
    p.surface = r.String("surface", "neutral");
    // A missing surface becomes "neutral", but one given as empty text is refused: TagForSurface
    // would pass the empty text on as the tag, and the builder treats a tag it does not know as
    // deadly.
    if (p.surface.empty()) r.FailProperty("surface", "must not be empty (\"red\", \"blue\", \"neutral\" or a deadly name)");
    p.tag = LevelDescription::TagForSurface(p.surface);

    p.locked = r.Bool("locked", false);
    // The default is not one of the safe surfaces, so a locked platform counts as deadly until it
    // is unlocked, unless the map names a safe surface here.
    p.lockedSurface = r.String("lockedSurface", "locked");
    if (p.lockedSurface.empty())
        r.FailProperty("lockedSurface", "must not be empty (\"locked\", \"red\", \"blue\", \"neutral\" or a deadly name)");
    p.lockedTag = LevelDescription::TagForSurface(p.lockedSurface);
    p.hideOnUnlock = r.Bool("hideOnUnlock", false);

    p.falling = r.Bool("falling", false);
    p.triggerDistance = r.Float("triggerDistance", 5.0f, 0, kMaxDistance);
    p.disableDistance = r.Float("disableDistance", 5.0f, 0, kMaxDistance);

    // The index becomes the enum value directly, so the names must stay in the order of MoverEnum,
    // with None at 0.
    p.mover = static_cast<LevelDescription::MoverEnum>(
        r.Choice("mover", {"None", "BodySinMove", "BodySinMoveAndRotation"}, 0));
    p.moverOffset = engine::Vector2(r.Float("moverOffsetX", 0, -kMaxDistance, kMaxDistance),
                                    r.Float("moverOffsetY", 0, -kMaxDistance, kMaxDistance));
    p.moverSpeed = r.Float("moverSpeed", 1.0f, -kMaxMoverSpeed, kMaxMoverSpeed);
    p.moverTimingOffset = r.Float("moverTimingOffset", 0, -kMaxMoverTiming, kMaxMoverTiming);
    p.moverRotationOffset = r.Float("moverRotationOffset", 0, -kMaxMoverRotation, kMaxMoverRotation);
    p.moverUsePlayerDistance = r.Bool("moverUsePlayerDistance", true);
    // Both would drive the same body: the builder would add MakeDynamicWhenPlayerIsClose and a
    // sine mover to one platform.
    if (p.falling && p.mover != LevelDescription::MoverEnum::None)
        r.FailProperty("mover", "a falling platform cannot also move (set falling or mover, not both)");
    level.platforms.push_back(std::move(p));
}

// `starts` and `finishes` belong to FromMap and run on from one object to the next. A second start
// or finish fails here, where its id is known; a missing one can be seen only after the loop, so
// FromMap checks for zero.
void ReadObject(const engine::TiledObject& o, const std::string& file, LevelDescription& level, int& starts,
                int& finishes) {
    ObjectReader r(o, file);
    const std::string& c = o.className;
    if (c == "Platform") {
        ReadPlatform(r, level);
    } else if (c == "PlayerStart") {
        r.AllowOnly({}, c);
        if (++starts > 1) r.Fail("a second PlayerStart (a level has exactly one)");
        level.playerStart = r.Point();
    } else if (c == "LevelFinish") {
        r.AllowOnly({}, c);
        if (++finishes > 1) r.Fail("a second LevelFinish (a level has exactly one)");
        level.finish.id = o.id;
        r.Rectangle(level.finish.centre, level.finish.size);
    } else if (c == "Checkpoint") {
        r.AllowOnly({"color"}, c);
        LevelDescription::Checkpoint cp;
        cp.id = o.id;
        r.Rectangle(cp.centre, cp.size);
        // Index 0 is "blue", which is also what a checkpoint without a color property gets.
        cp.color = r.Choice("color", {"blue", "red"}, 0) == 0 ? TessilColor::Blue : TessilColor::Red;
        level.checkpoints.push_back(cp);
    } else if (c == "Coin" || c == "Crystal" || c == "ExtraStar") {
        r.AllowOnly({}, c);
        LevelDescription::Pickup p{o.id, r.Point()};
        (c == "Coin" ? level.coins : c == "Crystal" ? level.crystals : level.extraStars).push_back(p);
    } else if (c == "SpeedUpPickup") {
        r.AllowOnly({"pickupType", "objectivesToUnlock"}, c);
        LevelDescription::SpeedUpPickup p;
        p.id = o.id;
        p.position = r.Point();
        // The type has no default, so its absence is checked before Choice, whose fallback of 0 is
        // then never used.
        if (!o.properties.Has("pickupType")) r.FailProperty("pickupType", "missing (\"Bolt\", \"Skate\" or \"SlowTime\")");
        // Choice counts from 0 and the enum's values from 1, so "Skate" at index 1 is stored as 2.
        // Without the added 1 each boost would become the one before it.
        p.pickupType = static_cast<LevelDescription::PickupTypeEnum>(r.Choice("pickupType", {"Bolt", "Skate", "SlowTime"}, 0) + 1);
        p.objectivesToUnlock = r.Int("objectivesToUnlock", 0, 0);
        level.speedUpPickups.push_back(p);
    } else if (c == "Area") {
        r.AllowOnly({"noAcceleration", "noFriction", "noGravity", "forceX", "forceY"}, c);
        LevelDescription::ForceArea a;
        a.id = o.id;
        r.Rectangle(a.centre, a.size);
        // One bit for each flag: noFriction and noGravity together give 2 + 4 = 6. The builder
        // passes the mask to AreaAffector as it is, so these bits must equal the values of
        // AreaTypeEnum.
        a.areaTypeMask = (r.Bool("noAcceleration", false) ? 1 : 0) | (r.Bool("noFriction", false) ? 2 : 0) |
                         (r.Bool("noGravity", false) ? 4 : 0);
        a.force = engine::Vector2(r.Float("forceX", 0, -kMaxForce, kMaxForce), r.Float("forceY", 0, -kMaxForce, kMaxForce));
        level.areas.push_back(a);
    } else if (c == "AutoSwitchGate") {
        r.AllowOnly({}, c);
        LevelDescription::Area a;
        a.id = o.id;
        r.Rectangle(a.centre, a.size);
        level.autoSwitchGates.push_back(a);
    } else if (c == "TutorialRegion") {
        r.AllowOnly({"_ID", "_timeScale", "_key"}, c);
        LevelDescription::TutorialRegion t;
        t.id = o.id;
        engine::Vector2 centre, size;
        r.Rectangle(centre, size);
        // Only the horizontal span is kept, as left edge and width: a rectangle centred at x 10
        // and 4 wide gives x 8 and width 4. Its height must still be above zero, because Rectangle
        // checks that, but neither height nor vertical position is stored.
        t.x = centre.x - size.x / 2;
        t.width = size.x;
        // A missing _ID and an empty one get separate messages; the fallback of the read below is
        // never used.
        if (!o.properties.Has("_ID")) r.FailProperty("_ID", "missing (what the region teaches, e.g. \"TapToJump\")");
        t.ID = r.String("_ID", "");
        if (t.ID.empty()) r.FailProperty("_ID", "must not be empty");
        // The lower limit keeps the time scale above zero, so a region can slow the game but never
        // stop it, and the upper limit of 1 means it cannot speed it up.
        t.timeScale = r.Float("_timeScale", 1.0f, kMinTutorialTimeScale, 1.0f);
        t.key = r.String("_key", "");
        level.tutorialRegions.push_back(std::move(t));
    } else if (c == "Decoration") {
        r.RequireShape({engine::TiledObject::Shape::Rectangle, engine::TiledObject::Shape::Polygon},
                       "a rectangle or a polygon");
        LevelDescription::Decoration d;
        d.id = o.id;
        d.centre = o.centre;
        // No RequireSolidOutline here, since a decoration gets no collider and has to enclose an
        // area but not become solid.
        d.outline = LocalOutline(r, d.centre);
        level.decorations.push_back(std::move(d));
    } else if (c.empty()) {
        r.Fail("object has no class (expected a level object class such as Platform)");
    } else {
        r.Fail("unknown class " + Quoted(c));
    }
}

}  // namespace

// A deadly surface keeps its own name as its tag, so designers can invent names such as "lava"
// without a code change. The match is exact: "Red" is not "red" and so would be deadly.
std::string LevelDescription::TagForSurface(const std::string& surface) {
    if (surface == "red") return kRedTag;
    if (surface == "blue") return kBlueTag;
    if (surface == "neutral") return kNeutralTag;
    return surface;
}

// `level` is written only on success. On failure `error` holds the text from the map loader or
// from FromMap, and the result is false.
bool LevelDescription::Load(const std::string& path, LevelDescription& level, std::string& error) {
    engine::TiledMap map;
    if (!engine::LoadTiledMap(path, map, error)) return false;
    return FromMap(map, level, error);
}

bool LevelDescription::FromMap(const engine::TiledMap& map, LevelDescription& level, std::string& error) {
    LevelDescription out;
    out.file = map.file;
    out.widthInUnits = map.WidthInUnits();
    out.heightInUnits = map.HeightInUnits();
    try {
        PropertyReader m(map.properties, map.file + ": map: ");
        m.AllowOnly({"pixelsPerUnit", "environment", "playerStartColor", "showAllSpeedUpPickups",
                     "hideAllObjectivePickups", "unlockAllPlatforms", "unlockExtraStar", "tutorial"},
                    "the map");
        // The index becomes the enum value, and the builder later uses that number for the world's
        // music and neutral colour, so a new world has to go at the same position in each of these
        // places.
        out.environment = static_cast<EnvironmentEnum>(m.Choice("environment", {"Ocean", "Green", "Jungle", "Halloween"}, 0));
        out.playerStartColor = m.Choice("playerStartColor", {"Blue", "Red"}, 0) == 0 ? TessilColor::Blue : TessilColor::Red;
        out.showAllSpeedUpPickups = m.Bool("showAllSpeedUpPickups", false);
        out.hideAllObjectivePickups = m.Bool("hideAllObjectivePickups", false);
        out.unlockAllPlatforms = m.Bool("unlockAllPlatforms", false);
        out.unlockExtraStar = m.Bool("unlockExtraStar", false);
        // Remembered because the result of Choice cannot tell a map that names IntroTutorial from
        // one that says nothing: both give index 1.
        const bool tutorialGiven = map.properties.Has("tutorial");
        out.tutorial = static_cast<TutorialEnum>(m.Choice("tutorial", {"None", "IntroTutorial", "Tutorial1", "Tutorial2"}, 1));

        int starts = 0, finishes = 0;
        for (const engine::TiledObject& o : map.objects) ReadObject(o, map.file, out, starts, finishes);
        if (starts == 0) throw LevelError{map.file + ": no PlayerStart object (a level has exactly one)"};
        if (finishes == 0) throw LevelError{map.file + ": no LevelFinish object (a level has exactly one)"};
        // Without regions there is nothing to teach, unless the map names a tutorial itself.
        if (!tutorialGiven && out.tutorialRegions.empty()) out.tutorial = TutorialEnum::None;
    } catch (const LevelError& e) {
        error = e.message;
        return false;
    }
    level = std::move(out);
    return true;
}
