#pragma once
// AnimatedProperty: how an animation curve reaches one number on an object. A clip names its target
// by a type and a field ("RectTransform" "anchoredPosition.y", "CanvasGroup" "alpha"); the pair is
// resolved once when the clip loads (type and field checked, no instance needed) and bound once
// when an animator binds (the component found, the field's place in it taken), so that playing
// writes the value in place every frame with no lookup and no allocation.
//
// What can be animated:
//   any described field (Describe) of kind float, int, bool, Vector2/3/4 or Color, by its name
//     ("alpha", "fillAmount", "color.a", "offsetMin.x"); ints round to nearest, bools are on from
//     0.5 up
//   "GameObject" "active"                 the object's own active flag (on from 0.5 up)
//   "<any behaviour type>" "enabled"      (on from 0.5 up)
//   "Transform" "localPosition", "localScale", "localEulerAngles" (degrees)
//   "RectTransform" "anchoredPosition" (the pivot's place against the anchors' reference point) and
//     "sizeDelta" (the size beyond the anchors' span); both move the offsets. Every write to a
//     RectTransform, and to a UIText field other than its colour, bumps its change counter.
//   "Slider" "value" (through SetValue, so the fill follows)
// A field of several numbers is animated one channel at a time: .x .y .z .w or .r .g .b .a; its
// bare name is refused with the channels to choose from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Object;
class GameObject;

class AnimatedProperty {
public:
    // Resolves `typeName` + `field` ("color.a") without an instance; false with `error` set
    // ("no component type 'UIImgae'", "UIImage has no animatable field 'colour' ...").
    bool Resolve(std::string_view typeName, std::string_view field, std::string& error);

    // The object the property lives on: `object` itself for "GameObject", else the first component
    // of the resolved type on it; null (with `error` set) when it has none. `offset` receives what
    // Read and Write need to find the field in that target.
    Object* Bind(GameObject& object, std::ptrdiff_t& offset, std::string& error) const;

    int channel() const { return _channel; }
    int channelCount() const { return _channels; }
    // Reads every channel into values[0..channelCount()); writes the channels set in `mask` (bit i
    // for channel i) and leaves the others as they are.
    void Read(Object& target, std::ptrdiff_t offset, float* values) const;
    void Write(Object& target, std::ptrdiff_t offset, const float* values, uint8_t mask) const;

    // Same field of the same type (channels aside): curves on .x and .y share one slot.
    bool SameField(const AnimatedProperty& other) const {
        return _typeName == other._typeName && _fieldName == other._fieldName;
    }

    const std::string& typeName() const { return _typeName; }
    const std::string& fieldName() const { return _fieldName; }  // without the channel
    const std::string& field() const { return _field; }           // as written ("color.a")

    enum class Kind : uint8_t { None, Active, Enabled, Float, Double, Int, Bool, Custom };
    struct CustomOps;

private:
    Kind _kind = Kind::None;
    uint8_t _channels = 1;  // numbers in the field (1..4)
    uint8_t _channel = 0;   // the one this curve drives
    uint8_t _intBytes = 4;  // integral fields: 1, 2, 4 or 8 bytes
    uint8_t _marks = 0;     // 1: RectTransform, 2: UIText layout (bump the change counter after a write)
    const CustomOps* _custom = nullptr;
    std::string _typeName;
    std::string _fieldName;
    std::string _field;
};

}  // namespace engine
