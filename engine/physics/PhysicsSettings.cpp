/*
 * Keeps one process-wide set of physics settings and fills it from JSON text. A load goes from
 * file to string to parsed document, then into a local copy that is checked field by field and
 * replaces the shared set only when everything passed. Tag, layer and mask lookups read the shared
 * set through one accessor, which triggers a load of the project file if nothing has chosen
 * settings yet. The flag and the shared set are plain statics with no lock around them.
 */
#include "engine/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>
#include "engine/base/Log.h"
#include "engine/data/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool g_settingsChosen = false; // Load, LoadFromText or ResetToDefaults ran

PhysicsSettingsData& Settings() {
    static PhysicsSettingsData settings;
    return settings;
}

// The settings in force. Until something chose them, the program's own project file is
// read once, so that layer names work in tools and tests that never call Load.
PhysicsSettingsData& Chosen() {
    // The flag records that a choice was attempted, not that it succeeded: a missing project file
    // is tried once, and later reads go straight to the stored values.
    if (!g_settingsChosen) {
        g_settingsChosen = true;
        PhysicsSettings::Load(Resources::ProgramRoot() + "/project.json");
    }
    return Settings();
}

// Returns false so that a caller can log, fill the optional error text and leave in one statement.
bool Fail(std::string* error, const std::string& message) {
    Log::Error("{}", message);
    if (error) {
        *error = message;
    }
    return false;
}

// Integers count as numbers too, so 0 is as good as 0.0 in the file. On a mismatch out is not
// written.
bool ReadFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    out = value.get<float>();
    return true;
}

} // namespace

// Layer 3 and layers 6 to 31 stay empty, which means unnamed. The masks have no initializer in the
// struct, so this loop is what gives them a value: all bits set, every layer meeting every other
// and itself.
PhysicsSettingsData::PhysicsSettingsData() {
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    for (uint32_t& mask : collisionMasks) {
        mask = 0xFFFFFFFFu;
    }
}

bool PhysicsSettings::Load(const std::string& path, std::string* error) {
    g_settingsChosen = true;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(error, "PhysicsSettings: cannot open '" + path + "'; using default physics settings");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return LoadFromText(text.str(), path, error);
}

bool PhysicsSettings::LoadFromText(std::string_view json, const std::string& sourceName, std::string* error) {
    g_settingsChosen = true;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an ordinary failure.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return Fail(error, "PhysicsSettings: '" + sourceName + "' is not a JSON object; using default physics settings");
    }
    // Parse into a copy so that a bad field leaves the settings in force untouched.
    PhysicsSettingsData data;
    auto field = [&](const char* name) { return "PhysicsSettings: '" + sourceName + "' field '" + name + "' "; };

    if (root.contains("gravity")) {
        const nlohmann::json& g = root["gravity"];
        // The size is tested before g[0] and g[1] are touched, because indexing a const array past
        // its end is undefined.
        if (!g.is_array() || g.size() != 2 || !ReadFloat(g[0], data.gravityX) || !ReadFloat(g[1], data.gravityY)) {
            return Fail(error, field("gravity") + "must be an array of two numbers");
        }
    }
    if (root.contains("fixedTimestep")) {
        // Tested after narrowing to float, so a positive value too small for a float, which
        // becomes 0, is refused as well.
        if (!ReadFloat(root["fixedTimestep"], data.fixedTimestep) || !(data.fixedTimestep > 0.0f)) {
            return Fail(error, field("fixedTimestep") + "must be a number above 0");
        }
    }
    for (const char* name : {"velocityIterations", "positionIterations"}) {
        if (root.contains(name)) {
            const nlohmann::json& v = root[name];
            if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > 100) {
                return Fail(error, field(name) + "must be an integer from 1 to 100");
            }
            (std::string_view(name) == "velocityIterations" ? data.velocityIterations : data.positionIterations) = v.get<int>();
        }
    }
    if (root.contains("queriesHitTriggers")) {
        if (!root["queriesHitTriggers"].is_boolean()) {
            return Fail(error, field("queriesHitTriggers") + "must be true or false");
        }
        data.queriesHitTriggers = root["queriesHitTriggers"].get<bool>();
    }
    if (root.contains("tags")) {
        const nlohmann::json& tags = root["tags"];
        if (!tags.is_array()) {
            return Fail(error, field("tags") + "must be an array of strings");
        }
        // A tags array replaces the built-in list instead of adding to it; an empty array leaves
        // no tag defined.
        data.tags.clear();
        for (const nlohmann::json& tag : tags) {
            if (!tag.is_string() || tag.get<std::string>().empty()) {
                return Fail(error, field("tags") + "must hold only non-empty strings");
            }
            data.tags.push_back(tag.get<std::string>());
        }
    }
    if (root.contains("layers")) {
        const nlohmann::json& layers = root["layers"];
        if (!layers.is_object()) {
            return Fail(error, field("layers") + "must map layer numbers (\"0\"..\"31\") to names");
        }
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            int index = -1;
            try {
                size_t used = 0;
                // stoi stops at the first non-digit, so used reveals trailing text: "8x" gives 8
                // with used 1 against a length of 2 and is refused. A key such as "abc" throws and
                // lands in the catch.
                index = std::stoi(it.key(), &used);
                if (used != it.key().size()) {
                    index = -1;
                }
            } catch (...) {
                index = -1;
            }
            if (index < 0 || index >= kLayerCount) {
                return Fail(error, field("layers") + "has key '" + it.key() + "', which is not a layer number 0..31");
            }
            if (!it.value().is_string()) {
                return Fail(error, field("layers") + "entry '" + it.key() + "' must be a string");
            }
            // Layers are laid over the defaults: an index not listed keeps its built-in name, and
            // an empty string unnames one.
            data.layerNames[index] = it.value().get<std::string>();
        }
        // Run after the merge so that clashes with built-in names are found too: {"8": "Water"}
        // fails because layer 4 is already "Water". Name lookups depend on names being unique;
        // unnamed layers are exempt.
        for (int i = 0; i < kLayerCount; ++i) {
            for (int j = i + 1; j < kLayerCount; ++j) {
                if (!data.layerNames[i].empty() && data.layerNames[i] == data.layerNames[j]) {
                    return Fail(error, field("layers") + "names layer " + std::to_string(i) + " and layer " +
                                           std::to_string(j) + " both '" + data.layerNames[i] + "'");
                }
            }
        }
    }
    // Has to follow the layers block, since the pairs are resolved through the names just merged.
    if (root.contains("ignoreLayerCollisions")) {
        const nlohmann::json& pairs = root["ignoreLayerCollisions"];
        if (!pairs.is_array()) {
            return Fail(error, field("ignoreLayerCollisions") + "must be an array of [layerA, layerB] pairs");
        }
        for (const nlohmann::json& pair : pairs) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                return Fail(error, field("ignoreLayerCollisions") + "entries must be two layer names");
            }
            int layers[2] = {-1, -1};
            for (int k = 0; k < 2; ++k) {
                std::string name = pair[k].get<std::string>();
                for (int i = 0; i < kLayerCount; ++i) {
                    if (!name.empty() && data.layerNames[i] == name) {
                        layers[k] = i;
                    }
                }
                if (layers[k] < 0) {
                    return Fail(error, field("ignoreLayerCollisions") + "names unknown layer '" + name + "'");
                }
            }
            // Both rows are changed to keep the matrix symmetric. For "Default" (0) and "Water"
            // (4), row 0 becomes 0xFFFFFFEF and row 4 becomes 0xFFFFFFFE. Naming one layer twice
            // stops it from colliding with itself.
            data.collisionMasks[layers[0]] &= ~(1u << layers[1]);
            data.collisionMasks[layers[1]] &= ~(1u << layers[0]);
        }
    }
    // Assigns into the same static object, so a reference obtained from Current() stays valid and
    // sees the new values; references to individual tags do not survive.
    Settings() = std::move(data);
    return true;
}

// Also marks the settings as chosen, so a later read does not bring the project file back in.
void PhysicsSettings::ResetToDefaults() {
    g_settingsChosen = true;
    Settings() = PhysicsSettingsData();
}

const PhysicsSettingsData& PhysicsSettings::Current() {
    return Chosen();
}

bool PhysicsSettings::IsTagDefined(std::string_view tag) {
    for (const std::string& known : Chosen().tags) {
        if (known == tag) {
            return true;
        }
    }
    return false;
}

bool PhysicsSettings::LayersCollide(int layerA, int layerB) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        return false;
    }
    // One row is enough because the matrix is symmetric. The unsigned 1u keeps the shift well
    // defined for layer 31.
    return (Chosen().collisionMasks[layerA] & (1u << layerB)) != 0;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed slot, layer 3 by default.
    if (name.empty()) {
        return -1;
    }
    const PhysicsSettingsData& data = Chosen();
    for (int i = 0; i < kLayerCount; ++i) {
        if (data.layerNames[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return std::string();
    }
    return Chosen().layerNames[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    // {"Water", "UI"} gives 16 | 32 = 48. A mask holding layer 31 comes out negative, and all 32
    // bits together equal kAllLayers, -1.
    return static_cast<int>(mask);
}

} // namespace engine
