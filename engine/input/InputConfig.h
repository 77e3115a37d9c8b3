// InputConfig: the named virtual axes and buttons, as content/input.json describes them.
//
//   InputConfig::Default()                      the shipped layout (same as content/input.json)
//   InputConfig::Parse(json, sourceName, out, error)   false + "input.json: axes.Vertical.keys[0]: ..."
//   InputConfig::Load(path, out, error)         reads and parses a file
//
// A virtual axis reads -1..1: its positive keys/buttons give +1, its negative ones -1 (both: 0),
// its controller axis gives the stick value past the dead zone; the member of largest magnitude
// wins. A virtual button is held while any of its keys or controller buttons is held, or while
// its controller axis is past `axisThreshold` in `axisDirection`.
//
// File format (every field optional except the names; unknown fields are errors, so a typo
// never silently unbinds a control):
//   {
//     "deadZone": 0.19,
//     "axes": {
//       "Horizontal": { "negativeKeys": ["LeftArrow"], "positiveKeys": ["RightArrow"],
//                       "negativeButtons": [13], "positiveButtons": [14],
//                       "controllerAxis": 0, "invert": false, "deadZone": 0.19 }
//     },
//     "buttons": {
//       "Submit": { "keys": ["Return", "A"], "controllerButtons": [0] },
//       "Up":     { "keys": ["UpArrow"], "controllerButtons": [11],
//                   "controllerAxis": 1, "axisDirection": -1, "axisThreshold": 0.5 }
//     }
//   }
// Key names are KeyCode names (KeyCode.h); button and axis numbers are those of InputState.h.
#pragma once

#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct VirtualAxisConfig {
    std::string name;
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;
    std::vector<int> negativeButtons;
    std::vector<int> positiveButtons;
    int controllerAxis = -1;  // -1: none
    bool invert = false;
    float deadZone = 0.19f;   // 0..1 of the stick's travel
};

struct VirtualButtonConfig {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<int> controllerButtons;
    int controllerAxis = -1;  // -1: none
    float axisDirection = 1.0f;   // +1 or -1: which side of the axis presses the button
    float axisThreshold = 0.5f;
};

struct InputConfig {
    float deadZone = 0.19f;
    std::vector<VirtualAxisConfig> axes;
    std::vector<VirtualButtonConfig> buttons;

    static InputConfig Default();
    static bool Parse(std::string_view json, std::string_view sourceName, InputConfig& out, std::string& error);
    static bool Load(const std::string& path, InputConfig& out, std::string& error);

    const VirtualAxisConfig* FindAxis(std::string_view name) const;
    int FindButton(std::string_view name) const;  // index into buttons, -1 if unknown
};

} // namespace engine
