// Value: the one argument a named method call carries (buttons, toggles, animation events).
//
//   Value()             no argument
//   Value(true)         bool            Value(3)            int
//   Value(0.5f)         float           Value("Level-1")    string (a view: the caller keeps the text alive)
//   Value(objectPtr)    Object*         Value(Vector2{1,2}) Vector2 (also Vector3, Color)
//
// A Value never owns memory, so making and passing one allocates nothing. Conversions done when a
// method is called: bool, int and float convert into each other (a float into an int only when it
// holds a whole number); strings, objects and vectors only match their own kind; an empty Value
// converts to a null object pointer.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

class Object;

class Value {
public:
    enum class Kind { None, Bool, Int, Float, String, Object, Vector2, Vector3, Color };

    Value() = default;
    Value(bool v) : _kind(Kind::Bool), _int(v ? 1 : 0) {}
    Value(int v) : _kind(Kind::Int), _int(v) {}
    Value(float v) : _kind(Kind::Float), _float(v) {}
    Value(double v) : _kind(Kind::Float), _float(static_cast<float>(v)) {}
    Value(const char* v) : _kind(Kind::String), _string(v) {}
    Value(std::string_view v) : _kind(Kind::String), _string(v) {}
    Value(engine::Object* v) : _kind(Kind::Object), _object(v) {}
    Value(engine::Vector2 v) : _kind(Kind::Vector2), _vector{v.x, v.y, 0.0f, 0.0f} {}
    Value(engine::Vector3 v) : _kind(Kind::Vector3), _vector{v.x, v.y, v.z, 0.0f} {}
    Value(engine::Color v) : _kind(Kind::Color), _vector{v.r, v.g, v.b, v.a} {}

    Kind kind() const { return _kind; }
    bool IsNone() const { return _kind == Kind::None; }

    bool AsBool() const { return _kind == Kind::Float ? _float != 0.0f : _int != 0; }
    int AsInt() const { return _kind == Kind::Float ? static_cast<int>(_float) : static_cast<int>(_int); }
    float AsFloat() const { return _kind == Kind::Float ? _float : static_cast<float>(_int); }
    std::string_view AsString() const { return _string; }
    engine::Object* AsObject() const { return _object; }
    engine::Vector2 AsVector2() const { return {_vector[0], _vector[1]}; }
    engine::Vector3 AsVector3() const { return {_vector[0], _vector[1], _vector[2]}; }
    engine::Color AsColor() const { return {_vector[0], _vector[1], _vector[2], _vector[3]}; }

    bool IsNumber() const { return _kind == Kind::Bool || _kind == Kind::Int || _kind == Kind::Float; }

    // Short name of the kind for error messages: "nothing", "a bool", "a number", "a string" ...
    const char* KindName() const;

private:
    Kind _kind = Kind::None;
    int64_t _int = 0;
    float _float = 0.0f;
    std::string_view _string;
    engine::Object* _object = nullptr;
    float _vector[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
