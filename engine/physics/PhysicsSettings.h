#pragma once
// Project-wide physics settings: gravity, the fixed step, solver iterations, the tag
// list, the 32 named layers and which layers collide. Loaded once at engine start from
// content/project.json; every value has a default, so a missing file still runs.
//
//   PhysicsSettings::Load(path, &error)   read the file; on failure keep the defaults,
//                                         log an error naming file and field, return false
//   PhysicsSettings::LoadFromText(json, sourceName, &error)
//   PhysicsSettings::ResetToDefaults()
//   PhysicsSettings::Current()            the values in force (read). Until one of the
//                                         calls above ran, the first read loads the
//                                         repository's content/project.json
//                                         (DICHROMA_CONTENT_DIR), so layer names work in
//                                         tools and tests that never load settings
//
//   LayerMask::NameToLayer("Player") -> 0..31, or -1 for an unknown name
//   LayerMask::LayerToName(8)        -> "Player", or "" for an unnamed layer
//   LayerMask::GetMask({"Ground", "Player"}) -> bits of the named layers (unknown names skipped)
//
// File format (every key optional):
//   {
//     "gravity": [0, -9.81],              metres per second squared
//     "fixedTimestep": 0.02,              seconds
//     "velocityIterations": 8, "positionIterations": 3,
//     "queriesHitTriggers": false,        whether casts and overlaps see trigger colliders
//     "tags": ["Untagged", "Player", ...],
//     "layers": { "0": "Default", "8": "Player", ... },   index -> name
//     "ignoreLayerCollisions": [["Player", "Areas"], ...]  pairs that never make contacts
//   }
// The collision matrix starts all-colliding; Physics2D::IgnoreLayerCollision changes it
// at run time.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kLayerCount = 32;

struct PhysicsSettingsData {
    float gravityX = 0.0f;
    float gravityY = -9.81f;
    float fixedTimestep = 0.02f;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = false;
    std::vector<std::string> tags;
    std::string layerNames[kLayerCount];
    // Bit j of collisionMasks[i] is set when layer i collides with layer j (kept symmetric).
    uint32_t collisionMasks[kLayerCount];

    PhysicsSettingsData();
};

class PhysicsSettings {
public:
    static bool Load(const std::string& path, std::string* error = nullptr);
    static bool LoadFromText(std::string_view json, const std::string& sourceName, std::string* error = nullptr);
    static void ResetToDefaults();
    static const PhysicsSettingsData& Current();

    static bool IsTagDefined(std::string_view tag);
    // From the loaded file; the matrix in force at run time is Physics2D's.
    static bool LayersCollide(int layerA, int layerB);
};

struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int bits) : value(bits) {}
    operator int() const { return value; }
    bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0; }

    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
};

// Every layer; the default mask of the queries.
constexpr int kAllLayers = -1;

} // namespace engine
