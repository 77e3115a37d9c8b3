#pragma once
// Helpers shared by the clip and state machine readers: typed reads of JSON members with messages
// that name the file and the entry being read ("content/anim/Menu.controller.json: layer 'Base':
// state 'Show': transition 0: unknown key 'exitTme'").
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/data/FieldCodec.h"

namespace engine::animdetail {

class Reader {
public:
    explicit Reader(std::string where) : _where(std::move(where)) {}

    bool Fail(std::string_view reason) {
        if (error.empty()) error = _where + ": " + std::string(reason);
        return false;
    }
    // Appends a location part for the lifetime of the scope.
    class Scope {
    public:
        Scope(Reader& reader, std::string_view part) : _reader(reader), _size(reader._where.size()) {
            _reader._where += ": ";
            _reader._where += part;
        }
        ~Scope() { _reader._where.resize(_size); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Reader& _reader;
        size_t _size;
    };

    // Every key of `object` must be one of `keys`.
    bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (std::string_view k : keys) known = known || it.key() == k;
            if (!known) {
                std::string list;
                for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
                return Fail("unknown key '" + it.key() + "' (known: " + list + ")");
            }
        }
        return true;
    }
    bool Number(const Json& object, std::string_view key, float& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_number()) return Fail("'" + std::string(key) + "': " + Expected("a number", *it));
        out = it->get<float>();
        return true;
    }
    bool Bool(const Json& object, std::string_view key, bool& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_boolean()) return Fail("'" + std::string(key) + "': " + Expected("true or false", *it));
        out = it->get<bool>();
        return true;
    }
    bool String(const Json& object, std::string_view key, std::string& out, bool required) {
        auto it = object.find(key);
        if (it == object.end()) return required ? Fail("'" + std::string(key) + "' is missing") : true;
        if (!it->is_string()) return Fail("'" + std::string(key) + "': " + Expected("a string", *it));
        out = it->get<std::string>();
        return true;
    }
    const std::string& where() const { return _where; }

    std::string error;

private:
    std::string _where;
};

}  // namespace engine::animdetail
