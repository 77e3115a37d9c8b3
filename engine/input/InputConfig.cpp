/*
 * Turns the input JSON text into named axis and button bindings, and also holds a built-in layout.
 * Load reads a file into memory and hands it to Parse, which walks the top-level object and passes
 * each entry to ParseAxis or ParseButton. Those take single fields through one Reader, whose
 * checks write a message and return false; the callers pass that false straight up, so the first
 * fault ends the parse. The result is built in a local and moved to the caller only on success.
 */
#include "engine/input/InputConfig.h"

#include "engine/input/InputState.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Parsing stops at the first fault; the message names the file and the field.
struct Reader {
    // A view and a reference to Parse's own arguments, so a Reader must not outlive that call.
    std::string_view source;
    std::string& error;

    bool Fail(const std::string& field, const std::string& what) {
        error = std::string(source) + ": " + field + ": " + what;
        return false;
    }

    bool Number(const Json& j, const std::string& field, float lo, float hi, float& out) {
        if (!j.is_number()) return Fail(field, "expected a number");
        const double v = j.get<double>();
        // Written as a negated range test so a NaN fails too. The bounds are floats widened to
        // double: 0.99f is slightly above 0.99, so a file value of 0.99 passes.
        if (!(v >= lo && v <= hi)) return Fail(field, "expected a number from " + Format(lo) + " to " + Format(hi));
        out = static_cast<float>(v);
        return true;
    }

    bool Integer(const Json& j, const std::string& field, int lo, int hi, int& out) {
        // 1.0 is refused here, since the JSON library stores it as a floating-point number.
        if (!j.is_number_integer()) return Fail(field, "expected a whole number");
        const long long v = j.get<long long>();
        // Compared as long long before the cast to int, so 4294967296 is refused instead of
        // wrapping to 0.
        if (v < lo || v > hi) return Fail(field, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = static_cast<int>(v);
        return true;
    }

    bool Keys(const Json& j, const std::string& field, std::vector<KeyCode>& out) {
        if (!j.is_array()) return Fail(field, "expected a list of key names");
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = field + "[" + std::to_string(i) + "]";
            if (!j[i].is_string()) return Fail(at, "expected a key name");
            const std::string name = j[i].get<std::string>();
            const KeyCode key = KeyCodeFromName(name);
            if (key == KeyCode::None) return Fail(at, "unknown key \"" + name + "\"");
            out.push_back(key);
        }
        return true;
    }

    bool Buttons(const Json& j, const std::string& field, std::vector<int>& out) {
        if (!j.is_array()) return Fail(field, "expected a list of controller button numbers");
        for (size_t i = 0; i < j.size(); ++i) {
            int button = 0;
            // InputState answers false for a button outside this range, so a wrong number would
            // otherwise leave a binding silently dead.
            if (!Integer(j[i], field + "[" + std::to_string(i) + "]", 0, kJoystickButtonCount - 1, button)) return false;
            out.push_back(button);
        }
        return true;
    }

    // A stream prints 0.99 as 0.99, where std::to_string would put 0.990000 in the message.
    static std::string Format(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

bool ParseAxis(Reader& r, const std::string& name, const Json& j, float defaultDeadZone, VirtualAxisConfig& axis) {
    const std::string field = "axes." + name;
    if (!j.is_object()) return r.Fail(field, "expected an object");
    axis.name = name;
    // Set before the loop so that the axis's own deadZone field can replace it: with 0.1 for the
    // file and 0.3 on the axis, the axis ends with 0.3.
    axis.deadZone = defaultDeadZone;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const std::string at = field + "." + key;
        bool ok = true;
        if (key == "negativeKeys") ok = r.Keys(*it, at, axis.negativeKeys);
        else if (key == "positiveKeys") ok = r.Keys(*it, at, axis.positiveKeys);
        else if (key == "negativeButtons") ok = r.Buttons(*it, at, axis.negativeButtons);
        else if (key == "positiveButtons") ok = r.Buttons(*it, at, axis.positiveButtons);
        else if (key == "controllerAxis") ok = r.Integer(*it, at, -1, kControllerAxisCount - 1, axis.controllerAxis);
        else if (key == "deadZone") ok = r.Number(*it, at, 0.0f, 0.99f, axis.deadZone);
        else if (key == "invert") {
            if (!it->is_boolean()) return r.Fail(at, "expected true or false");
            axis.invert = it->get<bool>();
        } else return r.Fail(at, "unknown field");
        if (!ok) return false;
    }
    return true;
}

bool ParseButton(Reader& r, const std::string& name, const Json& j, VirtualButtonConfig& button) {
    const std::string field = "buttons." + name;
    if (!j.is_object()) return r.Fail(field, "expected an object");
    button.name = name;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const std::string at = field + "." + key;
        bool ok = true;
        if (key == "keys") ok = r.Keys(*it, at, button.keys);
        else if (key == "controllerButtons") ok = r.Buttons(*it, at, button.controllerButtons);
        else if (key == "controllerAxis") ok = r.Integer(*it, at, -1, kControllerAxisCount - 1, button.controllerAxis);
        else if (key == "axisThreshold") ok = r.Number(*it, at, 0.0f, 0.99f, button.axisThreshold);
        else if (key == "axisDirection") {
            // Integer can only check a span, so the 0 between -1 and 1 needs its own refusal.
            int direction = 0;
            if (!r.Integer(*it, at, -1, 1, direction)) return false;
            if (direction == 0) return r.Fail(at, "expected 1 or -1");
            button.axisDirection = static_cast<float>(direction);
        } else return r.Fail(at, "unknown field");
        if (!ok) return false;
    }
    return true;
}

VirtualAxisConfig Axis(const char* name, std::vector<KeyCode> negativeKeys, std::vector<KeyCode> positiveKeys,
                       std::vector<int> negativeButtons, std::vector<int> positiveButtons, int controllerAxis) {
    VirtualAxisConfig a;
    a.name = name;
    a.negativeKeys = std::move(negativeKeys);
    a.positiveKeys = std::move(positiveKeys);
    a.negativeButtons = std::move(negativeButtons);
    a.positiveButtons = std::move(positiveButtons);
    a.controllerAxis = controllerAxis;
    return a;
}

VirtualButtonConfig Button(const char* name, std::vector<KeyCode> keys, std::vector<int> controllerButtons,
                           int controllerAxis = -1, float axisDirection = 1.0f) {
    VirtualButtonConfig b;
    b.name = name;
    b.keys = std::move(keys);
    b.controllerButtons = std::move(controllerButtons);
    b.controllerAxis = controllerAxis;
    b.axisDirection = axisDirection;
    return b;
}

} // namespace

InputConfig InputConfig::Default() {
    using K = KeyCode;
    InputConfig c;
    // Vertical axes read negative for up (stick pushed away, d-pad up, Up Arrow).
    c.axes = {
        Axis("Horizontal", {K::LeftArrow}, {K::RightArrow}, {13}, {14}, 0),
        Axis("Vertical", {K::UpArrow}, {K::DownArrow}, {11}, {12}, 1),
        // The d-pad axes carry the d-pad only: arrow keys already have their own roles in play.
        Axis("dpadX", {}, {}, {13}, {14}, -1),
        Axis("dpadY", {}, {}, {11}, {12}, -1),
    };
    // Entries may share a control: Escape and button 7 count for both Cancel and Pause. Up and
    // Down share axis 1 with opposite directions, so a reading of -0.7 is 0.7 toward Up, past the
    // 0.5 threshold, and does nothing for Down.
    c.buttons = {
        Button("Cancel", {K::Escape, K::B}, {1, 7}),
        Button("Submit", {K::Return, K::A}, {0}),
        Button("Up", {K::UpArrow}, {11}, 1, -1.0f),
        Button("Down", {K::DownArrow}, {12}, 1, 1.0f),
        Button("Left", {K::LeftArrow}, {13}, 0, -1.0f),
        Button("Right", {K::RightArrow}, {14}, 0, 1.0f),
        Button("None", {}, {}),
        Button("Y", {K::Y}, {3}),
        Button("Reconnect", {K::X}, {2}),
        Button("Pause", {K::Escape}, {7}),
    };
    return c;
}

bool InputConfig::Parse(std::string_view json, std::string_view sourceName, InputConfig& out, std::string& error) {
    Reader r{sourceName, error};
    Json root;
    try {
        // Json::parse throws on malformed or empty text; the catch turns that into an ordinary
        // false return.
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        return r.Fail("(file)", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) return r.Fail("(file)", "expected an object at the top");

    InputConfig config;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "deadZone" && it.key() != "axes" && it.key() != "buttons") return r.Fail(it.key(), "unknown field");
    }
    // Must come before the axes, whatever the order in the file, because ParseAxis copies
    // config.deadZone into each axis as its starting value.
    if (root.contains("deadZone") && !r.Number(root["deadZone"], "deadZone", 0.0f, 0.99f, config.deadZone)) return false;
    if (root.contains("axes")) {
        const Json& axes = root["axes"];
        if (!axes.is_object()) return r.Fail("axes", "expected an object of named axes");
        for (auto it = axes.begin(); it != axes.end(); ++it) {
            VirtualAxisConfig axis;
            if (!ParseAxis(r, it.key(), *it, config.deadZone, axis)) return false;
            config.axes.push_back(std::move(axis));
        }
    }
    if (root.contains("buttons")) {
        const Json& buttons = root["buttons"];
        if (!buttons.is_object()) return r.Fail("buttons", "expected an object of named buttons");
        // The JSON library keeps object keys sorted by default, so buttons, and with them the
        // indexes from FindButton, follow name order rather than file order.
        for (auto it = buttons.begin(); it != buttons.end(); ++it) {
            VirtualButtonConfig button;
            if (!ParseButton(r, it.key(), *it, button)) return false;
            config.buttons.push_back(std::move(button));
        }
    }
    // Reached only when the whole document is valid; on failure out keeps its earlier contents, so
    // a bad file can't leave a half-built layout.
    out = std::move(config);
    return true;
}

bool InputConfig::Load(const std::string& path, InputConfig& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The path doubles as the source name in messages. The temporary string lives until Parse
    // returns, which is long enough because Parse copies what it keeps.
    return Parse(text.str(), path, out, error);
}

// Compares names in list order without allocating. The pointer refers into axes, so changing that
// vector can leave it dangling; nullptr means no such axis.
const VirtualAxisConfig* InputConfig::FindAxis(std::string_view name) const {
    for (const VirtualAxisConfig& a : axes) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// The first match wins, and its index stays usable if buttons reallocates.
int InputConfig::FindButton(std::string_view name) const {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace engine
