// Components and data structs that exercise every field kind, used by the data tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/data/PersistentCalls.h"
#include "engine/data/Reflection.h"
#include "engine/data/SceneDocument.h"

// A kind owned outside the data layer: layer bits written as layer numbers, [0, 3] -> 0b1001.
struct ProbeMask {
    uint32_t bits = 0;
};
template <>
struct engine::FieldCodec<ProbeMask> {
    static constexpr FieldKind kKind = FieldKind::Custom;
    static constexpr bool kHasRefs = false;
    static bool Read(ProbeMask& out, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) return ctx.Fail(Expected("a list of layer numbers", j));
        uint32_t bits = 0;
        for (const Json& layer : j) {
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
                return ctx.Fail(Expected("a layer number from 0 to 31", layer));
            bits |= 1u << layer.get<int>();
        }
        out.bits = bits;
        return true;
    }
    static Json Write(const ProbeMask& v) {
        Json layers = Json::array();
        for (int i = 0; i < 32; ++i) {
            if (v.bits & (1u << i)) layers.push_back(i);
        }
        return layers;
    }
};

enum class ProbeColor { Undefined = 0, Red = 1, Blue = 2 };
enum class ProbeFlags : uint8_t { None = 0, A = 1, B = 2, C = 4 };
enum class ProbeWide : uint64_t { Zero = 0, Huge = 1ull << 40 };

struct ProbeLevel {
    std::string _sceneName;
    float _gold = 0.0f;
    static void Describe(engine::TypeInfo<ProbeLevel>& t);
};

struct ProbeWorld {
    std::string _name;
    std::vector<ProbeLevel> _levels;
    static void Describe(engine::TypeInfo<ProbeWorld>& t);
};

struct ProbeGameData {
    std::string _version = "1.0";
    std::vector<ProbeWorld> _worlds;
    static void Describe(engine::TypeInfo<ProbeGameData>& t);
};

// Records hook calls and, at Awake, what its references already point at.
class Mover : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<Mover>& t);
    static std::vector<std::string>& Log();

    void Awake() override;
    void OnEnable() override;

    void Boost(float amount) { _speed += amount; }
    void Rename(const std::string& name) { _label = name; }
    void Stop() { _speed = 0.0f; }
    void Push(engine::Vector2 push) { _pushed = push; }
    void Follow(engine::GameObject* target) { _target = engine::Ref<engine::GameObject>(target); }
    void SetColor(ProbeColor color) { _color = color; }

    float _speed = 0.0f;
    std::string _label;
    engine::Vector2 _pushed;
    ProbeColor _color = ProbeColor::Undefined;
    engine::Ref<Mover> _partner;
    engine::Ref<engine::GameObject> _target;
    std::vector<engine::Ref<engine::Transform>> _points;
};

// Another component type with one method of the same name as Mover's, for SendMessage.
class Listener : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<Listener>& t);
    void Stop() { ++stops; }
    int stops = 0;
};

// A widget-like component whose action is set up in scene data.
class Clicker : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<Clicker>& t) { t.Field("_onClick", &Clicker::_onClick); }
    engine::PersistentCalls _onClick;
};

// A component registered with the component registry only (no description, so no fields).
class Plain : public engine::Component {};

// One field of every kind.
class KindsProbe : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<KindsProbe>& t);

    bool _flag = false;
    int _count = 0;
    uint8_t _small = 0;
    float _speed = 0.0f;
    double _precise = 0.0;
    std::string _label;
    ProbeColor _color = ProbeColor::Undefined;
    ProbeFlags _flags = ProbeFlags::None;
    ProbeWide _wide = ProbeWide::Zero;
    int64_t _big = 0;
    engine::Vector2 _offset;
    engine::Vector3 _position;
    engine::Color _tint;
    engine::Quaternion _rotation;
    engine::AnimationCurve _curve;
    engine::Gradient _gradient;
    std::vector<int> _numbers;
    std::vector<std::string> _names;
    ProbeLevel _level;
    std::vector<ProbeLevel> _levels;
    const ProbeGameData* _gameData = nullptr;
    engine::Ref<engine::GameObject> _object;
    engine::Ref<Mover> _mover;
    engine::Ref<engine::GameObject> _prefab;
    ProbeMask _mask;
};

namespace ProbeSpace {
// Registered under its dotted name, "ProbeSpace.Namespaced".
class Namespaced : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<Namespaced>& t) { t.Field("_value", &Namespaced::_value); }
    int _value = 0;
};
}  // namespace ProbeSpace
