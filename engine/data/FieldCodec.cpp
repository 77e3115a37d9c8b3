/*
 * Converts field values between JSON and C++ types, and words the messages for values that don't
 * fit. Each Read checks the JSON's shape, gathers the parts in locals and assigns its output once
 * they have passed, so a refused value leaves the field as it was; the reason goes to
 * ReadContext::Fail, whose false result is handed straight up the call chain. Shared readers for
 * integers, floats, enums and float tuples do the checking for the typed codecs built on them. The
 * one lasting state is the table of enum names, which must be filled for a type before names of
 * that type can be read or written.
 */
#include "engine/data/FieldCodec.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/data/Reflection.h"

namespace engine {

namespace {

// Counted in bytes of rendered text. DescribeJson enforces it exactly, while AppendJson uses it
// just to decide when to stop.
constexpr size_t kMaxShown = 48;

// Renders at most about kMaxShown characters, descending only as far as that budget reaches, so
// a huge or deeply nested value in a broken file costs little and cannot exhaust the stack.
void AppendJson(const Json& value, std::string& out, int depth) {
    // Tested on entry, before anything is added, so one long scalar or a row of closing brackets
    // can still overshoot. DescribeJson trims that excess.
    if (out.size() > kMaxShown) return;
    if (value.is_array() || value.is_object()) {
        // The outermost value is depth 0, so containers at depths 0 to 8 are opened and one at
        // depth 9 becomes "...".
        if (depth > 8) {
            out += "...";
            return;
        }
        bool isArray = value.is_array();
        out += isArray ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Without this break the recursive calls would return at once, but the loop would
            // still walk every element of a huge array and add a comma for each.
            if (out.size() > kMaxShown) break;
            if (!first) out += ',';
            first = false;
            // Dumping the key as a JSON string gives it quotes and escapes. Array iterators have
            // no key, and key() throws on them, hence the isArray guard.
            if (!isArray) out += Json(it.key()).dump() + ":";
            AppendJson(*it, out, depth + 1);
        }
        out += isArray ? ']' : '}';
        return;
    }
    out += value.dump();
}

}  // namespace

std::string DescribeJson(const Json& value) {
    std::string text;
    AppendJson(value, text, 0);
    // Three bytes are reserved for the dots: a 60-byte text keeps its first 45 and ends at exactly
    // 48, while a text of 48 or fewer is left whole.
    if (text.size() > kMaxShown) text = text.substr(0, kMaxShown - 3) + "...";
    return text;
}

std::string Expected(std::string_view what, const Json& got) {
    return "expected " + std::string(what) + ", got " + DescribeJson(got);
}

std::string TypeDisplayName(std::type_index type) {
    // The registered name wins, because it is the one designers see in data files; the C++ name is
    // the fallback for types without a description.
    if (const TypeDescription* description = TypeRegistry::Find(type)) return description->name;
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller owns, so the deleter must be
    // std::free and not delete. On failure it returns null with a non-zero status, and the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // Drops the eight characters of the leading namespace, so "engine::Foo" is passed on as "Foo".
    // Names from other namespaces keep theirs.
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    return detail::DefaultTypeName(name);
}

// ---- numbers -----------------------------------------------------------------------------------

bool ReadInteger(const Json& j, int64_t minValue, uint64_t maxValue, int64_t& outSigned, uint64_t& outUnsigned,
                 ReadContext& ctx) {
    // A lambda, so the range text is built just when a read fails and not for each number that
    // passes.
    auto rangeText = [&] { return "a whole number from " + std::to_string(minValue) + " to " + std::to_string(maxValue); };
    // This test has to precede is_number_integer, which is also true for unsigned values. Going
    // through int64_t first would misread numbers above its maximum. Both outputs are set from the
    // same value, and the integer codec picks the one matching its type's signedness.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > maxValue) return ctx.Fail(Expected(rangeText(), j));
        outUnsigned = u;
        outSigned = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        int64_t s = j.get<int64_t>();
        // The sign is tested before the cast, since a negative number cast to uint64_t turns into
        // a huge one. With a range of 0 to 255, -1 fails the first test and 300 the second.
        if (s < minValue || (s >= 0 && static_cast<uint64_t>(s) > maxValue)) return ctx.Fail(Expected(rangeText(), j));
        outSigned = s;
        outUnsigned = static_cast<uint64_t>(s);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Accepts whole values written as floats: 3.0 passes and 3.5 fails because floor gives 3.
        // The finite test also stops infinity, which equals its own floor.
        if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(minValue) ||
            d > static_cast<double>(maxValue))
            return ctx.Fail(Expected(rangeText(), j));
        // Converting a negative double directly to an unsigned type is undefined, so negatives go
        // through int64_t. The others go through uint64_t, which can hold values above the int64_t
        // maximum.
        if (d < 0) {
            outSigned = static_cast<int64_t>(d);
            outUnsigned = static_cast<uint64_t>(outSigned);
        } else {
            outUnsigned = static_cast<uint64_t>(d);
            outSigned = static_cast<int64_t>(outUnsigned);
        }
        return true;
    }
    return ctx.Fail(Expected("a whole number", j));
}

bool ReadFloat(const Json& j, double& out, ReadContext& ctx) {
    // Integer literals count as numbers here too, so 3 and 3.0 read alike.
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    // JSON has no literal for infinity, so these two exact spellings stand in for it, matching
    // what WriteFloat emits. Other strings, even numeric ones such as "1.5", are refused.
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "Infinity") {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
        if (s == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
            return true;
        }
    }
    return ctx.Fail(Expected("a number", j));
}

Json WriteFloat(double v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (std::isnan(v)) return nullptr;
    return v;
}

// ---- enums -------------------------------------------------------------------------------------

namespace {

// A function-local static is built on first use, so names can be registered during static
// initialisation whatever order the source files start in.
std::map<std::type_index, std::vector<EnumName>>& EnumTables() {
    static std::map<std::type_index, std::vector<EnumName>> tables;
    return tables;
}

}  // namespace

// Registering a type again replaces its whole list. EnumName holds a string_view, so the
// characters must outlive the table; string literals do.
void RegisterEnumNames(std::type_index type, std::vector<EnumName> names) { EnumTables()[type] = std::move(names); }

// Null means the type has no registered names, which ReadEnum and WriteEnum treat as numbers only.
// Map nodes don't move, so the pointer survives registrations of other types.
const std::vector<EnumName>* FindEnumNames(std::type_index type) {
    auto it = EnumTables().find(type);
    return it == EnumTables().end() ? nullptr : &it->second;
}

bool ReadEnum(std::type_index type, const Json& j, int64_t minValue, int64_t maxValue, int64_t& out,
              ReadContext& ctx) {
    const std::vector<EnumName>* names = FindEnumNames(type);
    // Lists the accepted names in the message, as in: a number or one of "Red", "Green".
    auto expectedText = [&] {
        std::string text = "a number";
        if (names != nullptr && !names->empty()) {
            text += " or one of";
            for (size_t i = 0; i < names->size(); ++i) text += (i ? ", \"" : " \"") + std::string((*names)[i].name) + "\"";
        }
        return text;
    };
    auto readOne = [&](const Json& item, int64_t& value) -> bool {
        if (item.is_string()) {
            if (names != nullptr) {
                for (const EnumName& n : *names) {
                    // The match is exact and case-sensitive, and the first entry wins if a name is
                    // listed twice.
                    if (n.name == item.get_ref<const std::string&>()) {
                        value = n.value;
                        return true;
                    }
                }
            }
            return ctx.Fail(Expected(expectedText(), item));
        }
        int64_t s = 0;
        uint64_t u = 0;
        // Checked here although ReadInteger would refuse a non-number as well, so that the message
        // can list the enum's names.
        if (!item.is_number()) return ctx.Fail(Expected(expectedText(), item));
        if (!ReadInteger(item, minValue, static_cast<uint64_t>(maxValue), s, u, ctx)) return false;
        value = s;
        return true;
    };
    // Entries are ORed together: names worth 1 and 4 give 0 | 1 | 4 = 5. An empty array gives 0.
    // An array inside the array is refused, as readOne takes just strings and numbers.
    if (j.is_array()) {
        int64_t combined = 0;
        for (const Json& item : j) {
            int64_t value = 0;
            if (!readOne(item, value)) return false;
            combined |= value;
        }
        out = combined;
        return true;
    }
    return readOne(j, out);
}

Json WriteEnum(std::type_index type, int64_t value) {
    if (const std::vector<EnumName>* names = FindEnumNames(type)) {
        // Looks for one entry with exactly this value, taking the first if several share it. A
        // flag combination such as 5 from 1 | 4 has no entry of its own unless one is registered,
        // so it is written as the number 5, which ReadEnum accepts.
        for (const EnumName& n : *names) {
            if (n.value == value) return std::string(n.name);
        }
    }
    return value;
}

// ---- float tuples ------------------------------------------------------------------------------

bool ReadFloats(const Json& j, const char* const* names, int minCount, int maxCount, float* out, int& count,
                ReadContext& ctx, std::string_view what) {
    // The caller fills `out` with defaults beforehand, because components that are absent are not
    // written. It should be a scratch array, since a failure partway leaves the earlier elements
    // changed. `names` needs at least maxCount entries.
    if (j.is_array()) {
        int size = static_cast<int>(j.size());
        if (size < minCount || size > maxCount) return ctx.Fail(Expected(what, j));
        for (int i = 0; i < size; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return ctx.Fail(Expected(what, j));
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
        count = size;
        return true;
    }
    if (j.is_object()) {
        int found = 0;
        for (int i = 0; i < maxCount; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) return ctx.Fail(Expected(what, j));
            out[i] = it->get<float>();
            // One past the last component present, not a tally: {"x": 1, "z": 3} gives 3, and y
            // keeps the caller's default.
            found = i + 1;
        }
        // A second pass over the JSON's own keys catches what the lookup by name can't see, so a
        // misspelt or extra key is an error and not silently dropped.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (int i = 0; i < maxCount; ++i) known = known || it.key() == names[i];
            if (!known) return ctx.Fail(Expected(what, j));
        }
        if (found < minCount) return ctx.Fail(Expected(what, j));
        count = found;
        return true;
    }
    return ctx.Fail(Expected(what, j));
}

namespace {
// The order fixes which slot each name fills, and ReadFloats looks at the first maxCount names:
// Vector2 uses just x and y.
const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};

Json FloatArray(std::initializer_list<float> values) {
    Json array = Json::array();
    for (float v : values) array.push_back(WriteFloat(v));
    return array;
}

// Returns -1 for a character that is not a hex digit, which the colour reader tests before
// combining the two halves.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FieldCodec<Vector2>::Read(Vector2& out, const Json& j, ReadContext& ctx) {
    float v[2] = {0, 0};
    int count = 0;
    if (!ReadFloats(j, kXyzw, 2, 2, v, count, ctx, "a Vector2 [x, y]")) return false;
    out = Vector2{v[0], v[1]};
    return true;
}
Json FieldCodec<Vector2>::Write(const Vector2& v) { return FloatArray({v.x, v.y}); }

bool FieldCodec<Vector3>::Read(Vector3& out, const Json& j, ReadContext& ctx) {
    float v[3] = {0, 0, 0};
    int count = 0;
    // The minimum of 2 lets [x, y] through, and z then keeps the 0 it was initialised with.
    if (!ReadFloats(j, kXyzw, 2, 3, v, count, ctx, "a Vector3 [x, y, z]")) return false;
    out = Vector3{v[0], v[1], v[2]};
    return true;
}
Json FieldCodec<Vector3>::Write(const Vector3& v) { return FloatArray({v.x, v.y, v.z}); }

bool FieldCodec<Vector4>::Read(Vector4& out, const Json& j, ReadContext& ctx) {
    float v[4] = {0, 0, 0, 0};
    int count = 0;
    if (!ReadFloats(j, kXyzw, 4, 4, v, count, ctx, "a Vector4 [x, y, z, w]")) return false;
    out = Vector4{v[0], v[1], v[2], v[3]};
    return true;
}
Json FieldCodec<Vector4>::Write(const Vector4& v) { return FloatArray({v.x, v.y, v.z, v.w}); }

bool FieldCodec<Color>::Read(Color& out, const Json& j, ReadContext& ctx) {
    constexpr std::string_view kWhat = "a colour [r, g, b, a] or \"#RRGGBBAA\"";
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Seven characters are '#' and three pairs, nine are '#' and four. Checking the length
        // first keeps the pair loop inside the string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return ctx.Fail(Expected(kWhat, j));
        // Starting at 1 makes a colour without an alpha pair opaque.
        float channels[4] = {1, 1, 1, 1};
        // The loop runs three times for seven characters and four times for nine. "#80FF00" gives
        // 128 / 255, about 0.502, then 1 and 0, with alpha left at 1.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]);
            int lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return ctx.Fail(Expected(kWhat, j));
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color{channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    int count = 0;
    if (!ReadFloats(j, kRgba, 3, 4, v, count, ctx, kWhat)) return false;
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
}
Json FieldCodec<Color>::Write(const Color& v) { return FloatArray({v.r, v.g, v.b, v.a}); }

bool FieldCodec<Quaternion>::Read(Quaternion& out, const Json& j, ReadContext& ctx) {
    constexpr std::string_view kWhat = "a rotation [x, y, z] in degrees or [x, y, z, w]";
    // Handled before the component forms, because ReadFloats would refuse "euler" as an unknown
    // key. The contains test also matters because indexing a const Json with an absent key is
    // undefined.
    if (j.is_object() && j.size() == 1 && j.contains("euler")) {
        float v[3] = {0, 0, 0};
        int count = 0;
        if (!ReadFloats(j["euler"], kXyzw, 3, 3, v, count, ctx, kWhat)) return false;
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    int count = 0;
    // Objects need a count of 4, so named x, y and z without w are refused and never taken for
    // angles. Only an array may have three entries.
    if (j.is_object()) {
        if (!ReadFloats(j, kXyzw, 4, 4, v, count, ctx, kWhat)) return false;
    } else if (!ReadFloats(j, kXyzw, 3, 4, v, count, ctx, kWhat)) {
        return false;
    }
    // The count alone tells the array forms apart: three numbers are Euler degrees, four are raw
    // components, stored without normalising here.
    if (count == 3) {
        out = Quaternion::Euler(v[0], v[1], v[2]);
    } else {
        out = Quaternion{v[0], v[1], v[2], v[3]};
    }
    return true;
}
// Always writes four components, so reading them back takes the raw path and involves no
// conversion through angles.
Json FieldCodec<Quaternion>::Write(const Quaternion& v) { return FloatArray({v.x, v.y, v.z, v.w}); }

// ---- curves and gradients ----------------------------------------------------------------------

namespace {

bool ReadWrapMode(const Json& j, WrapMode& out, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // "Clamp" and "Once" are accepted as synonyms but not kept: WrapModeName gives
        // "ClampForever" for the resulting mode.
        if (s == "ClampForever" || s == "Clamp" || s == "Once") {
            out = WrapMode::ClampForever;
            return true;
        }
        if (s == "Loop") {
            out = WrapMode::Loop;
            return true;
        }
        if (s == "PingPong") {
            out = WrapMode::PingPong;
            return true;
        }
    }
    return ctx.Fail(Expected("\"ClampForever\", \"Loop\" or \"PingPong\"", j));
}

const char* WrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Loop: return "Loop";
        case WrapMode::PingPong: return "PingPong";
        default: return "ClampForever";
    }
}

bool ReadKey(const Json& j, Keyframe& key, ReadContext& ctx) {
    constexpr std::string_view kWhat = "a key [time, value] or [time, value, inTangent, outTangent]";
    double v[4] = {0, 0, 0, 0};
    if (j.is_array()) {
        // Three entries are refused, as tangents come as a pair. With two, both tangents stay 0.
        if (j.size() != 2 && j.size() != 4) return ctx.Fail(Expected(kWhat, j));
        for (size_t i = 0; i < j.size(); ++i) {
            if (!ReadFloat(j[i], v[i], ctx)) return false;
        }
    } else if (j.is_object()) {
        static const char* const kNames[] = {"time", "value", "inTangent", "outTangent"};
        // Fields may come in any order, since the name picks the slot. Walking the JSON's keys
        // also exposes unknown ones.
        for (auto it = j.begin(); it != j.end(); ++it) {
            int index = -1;
            for (int i = 0; i < 4; ++i) {
                if (it.key() == kNames[i]) index = i;
            }
            if (index < 0) return ctx.Fail("unknown key field '" + it.key() + "'");
            if (!ReadFloat(*it, v[index], ctx)) return false;
        }
        if (!j.contains("time") || !j.contains("value")) return ctx.Fail(Expected(kWhat, j));
    } else {
        return ctx.Fail(Expected(kWhat, j));
    }
    // ReadFloat lets infinity through, which is allowed for tangents but not for a time or a
    // value.
    if (!std::isfinite(v[0]) || !std::isfinite(v[1])) return ctx.Fail(Expected(kWhat, j));
    key = Keyframe{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
                   static_cast<float>(v[3])};
    return true;
}

bool ReadFloatList(const Json& j, size_t count, float* out, ReadContext& ctx, std::string_view what) {
    if (!j.is_array() || j.size() != count) return ctx.Fail(Expected(what, j));
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return ctx.Fail(Expected(what, j));
        out[i] = j[i].get<float>();
    }
    return true;
}

}  // namespace

bool FieldCodec<AnimationCurve>::Read(AnimationCurve& out, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(Expected("a curve {\"keys\": [...]}", j));
    float p[4] = {0, 0, 0, 0};
    // The shorthand forms count only when they are the sole field. {"linear": [...],
    // "preWrapMode": "Loop"} falls through to the loop below and fails there with unknown curve
    // field 'linear'.
    if (j.size() == 1 && j.contains("linear")) {
        if (!ReadFloatList(j["linear"], 4, p, ctx, "[timeStart, valueStart, timeEnd, valueEnd]")) return false;
        out = AnimationCurve::Linear(p[0], p[1], p[2], p[3]);
        return true;
    }
    if (j.size() == 1 && j.contains("easeInOut")) {
        if (!ReadFloatList(j["easeInOut"], 4, p, ctx, "[timeStart, valueStart, timeEnd, valueEnd]")) return false;
        out = AnimationCurve::EaseInOut(p[0], p[1], p[2], p[3]);
        return true;
    }
    if (j.size() == 1 && j.contains("constant")) {
        if (!ReadFloatList(j["constant"], 3, p, ctx, "[timeStart, timeEnd, value]")) return false;
        out = AnimationCurve::Constant(p[0], p[1], p[2]);
        return true;
    }
    AnimationCurve curve;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "keys") {
            if (!it->is_array()) return ctx.Fail(Expected("an array of keys", *it));
            std::vector<Keyframe> keys(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                // Adds the key's index to the error location until the end of the iteration. Fail
                // copies the location into its message at once, giving for instance "...: key 2:
                // two keys at time 0.5".
                ReadContext::Scope scope(ctx, ": key " + std::to_string(i));
                if (!ReadKey((*it)[i], keys[i], ctx)) return false;
                // Compares with every earlier key, so the keys needn't be sorted. Times are
                // compared as stored floats, so two JSON numbers that round to the same float also
                // clash.
                for (size_t k = 0; k < i; ++k) {
                    if (keys[k].time == keys[i].time) return ctx.Fail("two keys at time " + DescribeJson(keys[i].time));
                }
            }
            // Replacing the curve would discard wrap modes already read into it. Carrying them
            // over keeps the result independent of the order in which the fields are visited.
            WrapMode pre = curve.preWrapMode;
            WrapMode post = curve.postWrapMode;
            curve = AnimationCurve(std::move(keys));
            curve.preWrapMode = pre;
            curve.postWrapMode = post;
        } else if (key == "preWrapMode") {
            if (!ReadWrapMode(*it, curve.preWrapMode, ctx)) return false;
        } else if (key == "postWrapMode") {
            if (!ReadWrapMode(*it, curve.postWrapMode, ctx)) return false;
        } else {
            return ctx.Fail("unknown curve field '" + key + "'");
        }
    }
    out = std::move(curve);
    return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v) {
    Json keys = Json::array();
    for (const Keyframe& k : v.keys()) keys.push_back(FloatArray({k.time, k.value, k.inTangent, k.outTangent}));
    Json j{{"keys", keys}};
    // ClampForever is left out to keep the JSON short. Reading then keeps the mode of a
    // default-constructed AnimationCurve, so the round trip depends on that default being
    // ClampForever.
    if (v.preWrapMode != WrapMode::ClampForever) j["preWrapMode"] = WrapModeName(v.preWrapMode);
    if (v.postWrapMode != WrapMode::ClampForever) j["postWrapMode"] = WrapModeName(v.postWrapMode);
    return j;
}

bool FieldCodec<Gradient>::Read(Gradient& out, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(Expected("a gradient {\"colorKeys\": [...], \"alphaKeys\": [...]}", j));
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "mode") {
            // Comparing a Json of another type with a string is simply false, so a number or null
            // here ends in the error branch.
            if (*it == "Blend") mode = GradientMode::Blend;
            else if (*it == "Fixed") mode = GradientMode::Fixed;
            else return ctx.Fail(Expected("\"Blend\" or \"Fixed\"", *it));
        } else if (key == "colorKeys" || key == "alphaKeys") {
            bool isColor = key == "colorKeys";
            if (!it->is_array()) return ctx.Fail(Expected("an array of keys", *it));
            for (size_t i = 0; i < it->size(); ++i) {
                ReadContext::Scope scope(ctx, std::string(isColor ? ": colour key " : ": alpha key ") + std::to_string(i));
                const Json& item = (*it)[i];
                const char* valueName = isColor ? "color" : "alpha";
                // Exactly two fields, both required. The size test is what refuses extras, since
                // the contains tests alone would let them pass.
                if (!item.is_object() || item.size() != 2 || !item.contains("time") || !item.contains(valueName))
                    return ctx.Fail(Expected(isColor ? "{\"time\": t, \"color\": [r, g, b]}" : "{\"time\": t, \"alpha\": a}",
                                             item));
                double time = 0;
                if (!ReadFloat(item["time"], time, ctx)) return false;
                if (isColor) {
                    GradientColorKey k;
                    // Goes through the Color codec, so hex strings and {"r": ...} objects work
                    // here as well as arrays.
                    if (!FieldCodec<Color>::Read(k.color, item["color"], ctx)) return false;
                    k.time = static_cast<float>(time);
                    colorKeys.push_back(k);
                } else {
                    double alpha = 0;
                    if (!ReadFloat(item["alpha"], alpha, ctx)) return false;
                    alphaKeys.push_back(GradientAlphaKey{static_cast<float>(alpha), static_cast<float>(time)});
                }
            }
        } else {
            return ctx.Fail("unknown gradient field '" + key + "'");
        }
    }
    out = Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
    return true;
}

Json FieldCodec<Gradient>::Write(const Gradient& v) {
    Json colorKeys = Json::array();
    for (const GradientColorKey& k : v.colorKeys())
        colorKeys.push_back(Json{{"time", k.time}, {"color", FloatArray({k.color.r, k.color.g, k.color.b})}});
    Json alphaKeys = Json::array();
    for (const GradientAlphaKey& k : v.alphaKeys()) alphaKeys.push_back(Json{{"time", k.time}, {"alpha", k.alpha}});
    return Json{{"mode", v.mode == GradientMode::Fixed ? "Fixed" : "Blend"}, {"colorKeys", colorKeys}, {"alphaKeys", alphaKeys}};
}

// ---- references --------------------------------------------------------------------------------

bool ReadReferenceJson(const Json& j, std::string& path, GameObject*& asset, bool& isNull, ReadContext& ctx) {
    constexpr std::string_view kWhat = "{\"ref\": \"Path/To/Object\"}, {\"asset\": \"prefabs/Name\"} or null";
    // Both outputs are reset first because the caller tells the three outcomes apart by them:
    // isNull, then a non-null asset, otherwise a path to resolve later.
    isNull = false;
    asset = nullptr;
    if (j.is_null()) {
        isNull = true;
        return true;
    }
    // The size test rejects an object that has both "ref" and "asset", so neither has to take
    // precedence.
    if (!j.is_object() || j.size() != 1) return ctx.Fail(Expected(kWhat, j));
    if (auto it = j.find("ref"); it != j.end()) {
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) return ctx.Fail(Expected(kWhat, j));
        path = it->get<std::string>();
        return true;
    }
    if (auto it = j.find("asset"); it != j.end()) {
        if (!it->is_string()) return ctx.Fail(Expected(kWhat, j));
        std::string error;
        // Unlike a "ref", which is passed back as text, an asset is loaded during the read, so a
        // failed load is reported at this field's location.
        asset = LoadPrefabForField(it->get_ref<const std::string&>(), error);
        if (asset == nullptr) return ctx.Fail(error);
        return true;
    }
    return ctx.Fail(Expected(kWhat, j));
}

}  // namespace engine
