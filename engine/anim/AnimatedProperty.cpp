/*
 * Turns a type and field name into a way to read and write floats on a live object. Resolve
 * classifies the pair into a kind, a channel count and one channel; Bind finds the component on a
 * given object and, for plain fields, the byte distance from the component to the field. Read and
 * Write then switch on the kind: plain fields are copied in place at that distance, while
 * transform, layout and slider values go through a table of accessor functions. The steps depend
 * on each other: Read and Write expect a target and offset that Bind returned for the same
 * resolved property, because they cast without checking.
 */
#include "engine/anim/AnimatedProperty.h"

#include <cmath>
#include <cstring>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/data/SceneDocument.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIText.h"

namespace engine {

// One row of the accessor table, for values that have to pass through getters and setters instead
// of being copied in memory. `read` fills `channels` floats; `write` gets an array of the same
// size plus a mask and must leave the unmasked channels as they were.
struct AnimatedProperty::CustomOps {
    const char* type;
    const char* field;
    int channels;
    void (*read)(Object&, float*);
    void (*write)(Object&, const float*, uint8_t);
};

namespace {

// Takes channel i from `values` when bit i of the mask is set, otherwise keeps `current`. With
// mask 0b010, values {9, 5, 9} and a current vector (1, 2, 3), Merge gives (1, 5, 3).
float Pick(uint8_t mask, int i, const float* values, float current) { return (mask >> i) & 1u ? values[i] : current; }

Vector3 Merge(Vector3 current, const float* values, uint8_t mask) {
    return {Pick(mask, 0, values, current.x), Pick(mask, 1, values, current.y), Pick(mask, 2, values, current.z)};
}

void ReadLocalPosition(Object& o, float* v) {
    const Vector3 p = static_cast<Transform&>(o).localPosition();
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
}
void WriteLocalPosition(Object& o, const float* v, uint8_t mask) {
    auto& t = static_cast<Transform&>(o);
    t.SetLocalPosition(Merge(t.localPosition(), v, mask));
}
void ReadLocalScale(Object& o, float* v) {
    const Vector3 s = static_cast<Transform&>(o).localScale();
    v[0] = s.x, v[1] = s.y, v[2] = s.z;
}
void WriteLocalScale(Object& o, const float* v, uint8_t mask) {
    auto& t = static_cast<Transform&>(o);
    t.SetLocalScale(Merge(t.localScale(), v, mask));
}
void ReadLocalEuler(Object& o, float* v) {
    const Vector3 e = static_cast<Transform&>(o).localEulerAngles();
    v[0] = e.x, v[1] = e.y, v[2] = e.z;
}
// The setter takes all three angles at once, so the axes outside the mask are filled with what
// localEulerAngles() returns at this moment.
void WriteLocalEuler(Object& o, const float* v, uint8_t mask) {
    auto& t = static_cast<Transform&>(o);
    t.SetLocalEulerAngles(Merge(t.localEulerAngles(), v, mask));
}

// anchoredPosition = the pivot's point between offsetMin and offsetMax; sizeDelta = their span.
Vector2 AnchoredPosition(const RectTransform& r) {
    // With offsets 10 and 110 on x and a pivot of 0.5 this gives 10 + 100 * 0.5 = 60.
    return {r.offsetMin.x + (r.offsetMax.x - r.offsetMin.x) * r.pivot.x,
            r.offsetMin.y + (r.offsetMax.y - r.offsetMin.y) * r.pivot.y};
}
void ReadAnchoredPosition(Object& o, float* v) {
    const Vector2 p = AnchoredPosition(static_cast<RectTransform&>(o));
    v[0] = p.x, v[1] = p.y;
}
void WriteAnchoredPosition(Object& o, const float* v, uint8_t mask) {
    auto& r = static_cast<RectTransform&>(o);
    const Vector2 now = AnchoredPosition(r);
    // An unmasked axis picks its own current value, so its delta is exactly 0. Adding one delta to
    // both offsets moves the rectangle without resizing it: from offsets 10 and 110 with the pivot
    // at 60, writing 80 gives a delta of 20 and offsets 30 and 130.
    const Vector2 delta{Pick(mask, 0, v, now.x) - now.x, Pick(mask, 1, v, now.y) - now.y};
    r.SetOffsets(r.offsetMin + delta, r.offsetMax + delta);
}
void ReadSizeDelta(Object& o, float* v) {
    const auto& r = static_cast<RectTransform&>(o);
    v[0] = r.offsetMax.x - r.offsetMin.x, v[1] = r.offsetMax.y - r.offsetMin.y;
}
// Resizes around the pivot, so the anchored position stays put while the size changes. With
// offsets 10 and 110 and a pivot of 0.5, the position is 60; writing a size of 200 gives min = 60
// - 200 * 0.5 = -40 and max = 160. The position has to be taken before SetOffsets changes the
// offsets it is computed from.
void WriteSizeDelta(Object& o, const float* v, uint8_t mask) {
    auto& r = static_cast<RectTransform&>(o);
    const Vector2 position = AnchoredPosition(r);
    const Vector2 size{Pick(mask, 0, v, r.offsetMax.x - r.offsetMin.x), Pick(mask, 1, v, r.offsetMax.y - r.offsetMin.y)};
    const Vector2 min{position.x - size.x * r.pivot.x, position.y - size.y * r.pivot.y};
    r.SetOffsets(min, min + size);
}
void ReadSliderValue(Object& o, float* v) { v[0] = static_cast<Slider&>(o).value(); }
void WriteSliderValue(Object& o, const float* v, uint8_t mask) {
    if (mask & 1u) static_cast<Slider&>(o).SetValue(v[0]);
}

// Rows are matched by exact type and field name. A resolved property keeps a pointer to its row,
// so the table must outlive every property; static storage sees to that. The channel count must
// agree with what the row's two functions read and write.
const AnimatedProperty::CustomOps kCustom[] = {
    {"Transform", "localPosition", 3, &ReadLocalPosition, &WriteLocalPosition},
    {"Transform", "localScale", 3, &ReadLocalScale, &WriteLocalScale},
    {"Transform", "localEulerAngles", 3, &ReadLocalEuler, &WriteLocalEuler},
    {"RectTransform", "anchoredPosition", 2, &ReadAnchoredPosition, &WriteAnchoredPosition},
    {"RectTransform", "sizeDelta", 2, &ReadSizeDelta, &WriteSizeDelta},
    {"Slider", "value", 1, &ReadSliderValue, &WriteSliderValue},
};

// ".x" -> 0 ... for vectors, ".r" -> 0 ... for colours; -1 when not a channel name.
int ChannelIndex(std::string_view suffix, bool colour) {
    // The result is a place among four letters and ignores how many numbers the field has: "z"
    // gives 2 even for a two-number field, so the caller has to compare it with the channel count.
    // The two alphabets don't mix; "r" on a vector gives -1.
    static constexpr std::string_view kVector = "xyzw";
    static constexpr std::string_view kColour = "rgba";
    if (suffix.size() != 1) return -1;
    const size_t at = (colour ? kColour : kVector).find(suffix[0]);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string ChannelList(std::string_view field, int channels, bool colour) {
    std::string list;
    for (int i = 0; i < channels; ++i) {
        if (!list.empty()) list += ", ";
        // Indexing the literal picks a single letter, so "sizeDelta" with two channels yields
        // "sizeDelta.x, sizeDelta.y".
        list += std::string(field) + "." + (colour ? "rgba" : "xyzw")[i];
    }
    return list;
}

// Builds the list of choices shown in Resolve's error messages. `description` may be null, as it
// is for Transform, and then only the accessor table contributes field names.
std::string AnimatableFields(const TypeDescription* description, std::string_view typeName) {
    std::string list;
    const auto add = [&list](std::string_view name) {
        if (!list.empty()) list += ", ";
        list += name;
    };
    for (const AnimatedProperty::CustomOps& ops : kCustom)
        if (typeName == ops.type) add(ops.field);
    if (description != nullptr) {
        for (const FieldInfo& f : description->fields) {
            switch (f.kind) {
                case FieldKind::Bool: case FieldKind::Int: case FieldKind::Float: case FieldKind::Vector2:
                case FieldKind::Vector3: case FieldKind::Vector4: case FieldKind::Color:
                    add(f.name);
                    break;
                default: break;
            }
        }
    }
    // Offered by name alone, as Resolve accepts it; whether the component really can be enabled is
    // checked in Bind, where there is an instance.
    if (typeName != "Transform") add("enabled");
    return list;
}

// Returns the first component, in the object's component order, whose registered type name equals
// `typeName`; further components of that type are not reached. Transform is answered directly,
// without the registry.
Component* ComponentOfType(GameObject& object, std::string_view typeName) {
    if (typeName == "Transform") return &object.transform();
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        const TypeDescription* description = TypeRegistry::FindFor(*c);
        if (description != nullptr && description->name == typeName) return c;
    }
    return nullptr;
}

}  // namespace

// Tries the sources in a fixed order: GameObject's active flag, the accessor table, "enabled",
// then the described fields. The kind is reset to None first and set only on success, so after a
// failure Read and Write do nothing.
bool AnimatedProperty::Resolve(std::string_view typeName, std::string_view field, std::string& error) {
    _typeName = std::string(typeName);
    const size_t dot = field.find('.');
    // Without a dot, `dot` is npos and substr returns the whole name. Only the first dot splits,
    // so "color.a.b" leaves the suffix "a.b", which is no channel name and is refused.
    const std::string_view base = field.substr(0, dot);
    const std::string_view suffix = dot == std::string_view::npos ? std::string_view() : field.substr(dot + 1);
    _fieldName = std::string(base);
    _field = std::string(field);
    _channel = 0;
    _channels = 1;
    _kind = Kind::None;

    // Accepts a field that holds one number; any channel suffix, as in "alpha.x", is an error.
    const auto single = [&](Kind kind) {
        if (!suffix.empty()) {
            error = "field '" + std::string(base) + "' of " + std::string(typeName) + " is a single number; it has no channel '" +
                    std::string(suffix) + "'";
            return false;
        }
        _kind = kind;
        return true;
    };
    // Accepts one channel of a field with several numbers. A bare name gets index -1 and is
    // refused, and so is a letter beyond the field's size: "anchoredPosition.z" gives index 2 with
    // only 2 channels.
    const auto channelled = [&](Kind kind, int channels, bool colour) {
        _channels = static_cast<uint8_t>(channels);
        const int index = suffix.empty() ? -1 : ChannelIndex(suffix, colour);
        if (index < 0 || index >= channels) {
            error = "field '" + std::string(base) + "' of " + std::string(typeName) + " has " + std::to_string(channels) +
                    " numbers; animate one of " + ChannelList(base, channels, colour);
            return false;
        }
        _channel = static_cast<uint8_t>(index);
        _kind = kind;
        return true;
    };

    if (typeName == "GameObject") {
        if (base == "active") return single(Kind::Active);
        error = "GameObject has no animatable field '" + std::string(field) + "' (animatable: active)";
        return false;
    }
    // Transform skips the registry and is animatable only through the accessor table, so its
    // description stays null and any other field name falls through to the last error.
    const TypeDescription* description = typeName == "Transform" ? nullptr : TypeRegistry::Find(typeName);
    if (typeName != "Transform" && (description == nullptr || !description->isComponent)) {
        error = "no component type '" + std::string(typeName) + "'";
        return false;
    }
    // Geometry and text layout follow these change counters; a text's colour changes no layout.
    _marks = typeName == "RectTransform" ? 1 : typeName == "UIText" && base != "color" ? 2 : 0;
    // Searched before the described fields, so a row here wins over a described field of the same
    // name and its writes go through the setter.
    for (const CustomOps& ops : kCustom) {
        if (typeName == ops.type && base == ops.field) {
            _custom = &ops;
            return ops.channels == 1 ? single(Kind::Custom) : channelled(Kind::Custom, ops.channels, false);
        }
    }
    if (base == "enabled" && typeName != "Transform") return single(Kind::Enabled);
    const FieldInfo* info = description != nullptr ? description->FindField(base) : nullptr;
    // In-place access needs the field's address, so a described field without an address function
    // is reported as not animatable.
    if (info != nullptr && info->address) {
        switch (info->kind) {
            case FieldKind::Bool: return single(Kind::Bool);
            case FieldKind::Int:
                _intBytes = static_cast<uint8_t>(info->byteSize);
                // Read and Write copy integers in exactly these four widths; any other width
                // leaves the switch and ends in the error below.
                if (_intBytes == 1 || _intBytes == 2 || _intBytes == 4 || _intBytes == 8) return single(Kind::Int);
                break;
            case FieldKind::Float:
                // Fields of single and double precision share one described kind, so the byte size
                // tells them apart.
                return single(info->byteSize == sizeof(double) ? Kind::Double : Kind::Float);
            case FieldKind::Vector2: return channelled(Kind::Float, 2, false);
            case FieldKind::Vector3: return channelled(Kind::Float, 3, false);
            case FieldKind::Vector4: return channelled(Kind::Float, 4, false);
            case FieldKind::Color: return channelled(Kind::Float, 4, true);
            default: break;
        }
        error = std::string(typeName) + " field '" + std::string(base) + "' is not a number, bool, vector or colour (animatable: " +
                AnimatableFields(description, typeName) + ")";
        return false;
    }
    error = std::string(typeName) + " has no animatable field '" + std::string(base) + "' (animatable: " +
            AnimatableFields(description, typeName) + ")";
    return false;
}

// Binds to one instance. The offset stays 0 for the kinds that go through member functions, which
// don't use it.
Object* AnimatedProperty::Bind(GameObject& object, std::ptrdiff_t& offset, std::string& error) const {
    offset = 0;
    if (_kind == Kind::Active) return &object;
    Component* component = ComponentOfType(object, _typeName);
    if (component == nullptr) {
        error = "object '" + ObjectPath(object) + "' has no " + _typeName;
        return nullptr;
    }
    // Read and Write cast to Behaviour unchecked for this kind, so the check has to happen here.
    if (_kind == Kind::Enabled && dynamic_cast<Behaviour*>(component) == nullptr) {
        error = _typeName + " cannot be enabled or disabled";
        return nullptr;
    }
    if (_kind == Kind::Float || _kind == Kind::Double || _kind == Kind::Int || _kind == Kind::Bool) {
        const TypeDescription* description = TypeRegistry::FindFor(*component);
        const FieldInfo* info = description != nullptr ? description->FindField(_fieldName) : nullptr;
        if (info == nullptr || !info->address) {
            error = _typeName + " has no field '" + _fieldName + "'";
            return nullptr;
        }
        // The address function expects a pointer to the described type, so fromComponent converts
        // the component pointer first. The distance is then measured from the component itself.
        char* field = static_cast<char*>(info->address(description->fromComponent(component)));
        offset = field - reinterpret_cast<char*>(component);
    }
    return component;
}

// `values` must have room for channelCount() floats. Plain fields are copied with memcpy, which
// needs no typed pointer to the field; vectors and colours are taken as consecutive floats.
void AnimatedProperty::Read(Object& target, std::ptrdiff_t offset, float* values) const {
    char* at = reinterpret_cast<char*>(&target) + offset;
    switch (_kind) {
        case Kind::Active: values[0] = static_cast<GameObject&>(target).activeSelf() ? 1.0f : 0.0f; break;
        case Kind::Enabled: values[0] = static_cast<Behaviour&>(target).enabled() ? 1.0f : 0.0f; break;
        case Kind::Float: std::memcpy(values, at, sizeof(float) * _channels); break;
        case Kind::Double: {
            double d = 0.0;
            std::memcpy(&d, at, sizeof d);
            values[0] = static_cast<float>(d);
            break;
        }
        case Kind::Int: {
            int64_t v = 0;
            switch (_intBytes) {
                case 1: { int8_t x; std::memcpy(&x, at, 1); v = x; break; }
                case 2: { int16_t x; std::memcpy(&x, at, 2); v = x; break; }
                case 4: { int32_t x; std::memcpy(&x, at, 4); v = x; break; }
                default: std::memcpy(&v, at, 8); break;
            }
            // A float holds whole numbers exactly only up to 2^24, so 16777217 reads as 16777216.
            values[0] = static_cast<float>(v);
            break;
        }
        case Kind::Bool: {
            bool b = false;
            std::memcpy(&b, at, 1);
            values[0] = b ? 1.0f : 0.0f;
            break;
        }
        case Kind::Custom: _custom->read(target, values); break;
        case Kind::None: break;
    }
}

void AnimatedProperty::Write(Object& target, std::ptrdiff_t offset, const float* values, uint8_t mask) const {
    // Returning here also keeps the change counters untouched when nothing is written.
    if (mask == 0) return;
    char* at = reinterpret_cast<char*>(&target) + offset;
    switch (_kind) {
        case Kind::Active: static_cast<GameObject&>(target).SetActive(values[0] >= 0.5f); break;
        case Kind::Enabled: static_cast<Behaviour&>(target).SetEnabled(values[0] >= 0.5f); break;
        case Kind::Float:
            // Each channel lies four bytes after the one before: mask 0b1000 on a colour writes
            // only the alpha, at byte 12.
            for (int i = 0; i < _channels; ++i)
                if ((mask >> i) & 1u) std::memcpy(at + sizeof(float) * static_cast<size_t>(i), &values[i], sizeof(float));
            break;
        case Kind::Double: {
            const double d = values[0];
            std::memcpy(at, &d, sizeof d);
            break;
        }
        case Kind::Int: {
            const double rounded = std::round(static_cast<double>(values[0]));
            // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. The bound lies
            // below the int64_t limit of about 9.22e18, which keeps the cast defined; NaN and
            // infinities fail the comparison and store 0.
            const int64_t v = std::fabs(rounded) < 9.0e18 ? static_cast<int64_t>(rounded) : 0;  // NaN too
            switch (_intBytes) {
                case 1: { const auto x = static_cast<int8_t>(v); std::memcpy(at, &x, 1); break; }
                case 2: { const auto x = static_cast<int16_t>(v); std::memcpy(at, &x, 2); break; }
                case 4: { const auto x = static_cast<int32_t>(v); std::memcpy(at, &x, 4); break; }
                default: std::memcpy(at, &v, 8); break;
            }
            break;
        }
        case Kind::Bool: {
            const bool b = values[0] >= 0.5f;
            std::memcpy(at, &b, 1);
            break;
        }
        case Kind::Custom: _custom->write(target, values, mask); return;  // the setters mark changes
        case Kind::None: return;
    }
    // An in-place copy bypasses the component's setters, so the counter is bumped here. The casts
    // rely on Resolve having set the mark from the same type name that Bind used to find the
    // target.
    if (_marks == 1) static_cast<RectTransform&>(target).MarkChanged();
    if (_marks == 2) static_cast<UIText&>(target).MarkChanged();
}

}  // namespace engine
