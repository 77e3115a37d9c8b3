#pragma once
// LevelBuilder: turns a checked LevelDescription into the objects of a level scene.
//
//   LevelObjects objects = LevelBuilder::Build(level, scene);
//
// What each class becomes (all objects are roots of `scene`, named after their class, platforms
// "Platform <id>" unless the designer named them):
//   Platform        tag from its surface, layer "Ground", a static Rigidbody2D, a BoxCollider2D
//                   (unrotated rectangle) or PolygonCollider2D (outline), and a MeshRenderer with
//                   the outline extruded kPlatformDepth deep in the surface's material, drawn
//                   through static batching (MeshRenderer::staticBatching)
//   PlayerStart     an empty object at the start (the character's feet)
//   LevelFinish     layer "Finish", a trigger box
//   Checkpoint      layer "Checkpoints", a trigger box and a Checkpoint (colour, player layer)
//   Area            layer "Areas", a trigger box and an AreaAffector (flags, force)
//   AutoSwitchGate  layer "AutoSwitchGates", a trigger box
//   Coin, Crystal, ExtraStar, SpeedUpPickup   layer "Pickups", a trigger circle of kPickupRadius
//                   and the pickup's component (a boost pickup gets its type and objective count)
//   Decoration      layer "Decoration", the extruded outline in the neutral material, no collider,
//                   static batching on
//   MainLoader      brings in the game scene "Main" when the level scene loads
//   LevelManagers   the EnvironmentManager (map properties, start, finish), CheckpointManager,
//                   CoinManager, CrystalManager, ExtraStarManager and SpeedUpPickupManager
// The finish carries a LevelFinish for shapes on the "Player" layer.
// Palette: red {0.93, 0.27, 0.30} striped, blue {0.20, 0.48, 0.95} dotted, neutral
// {0.62, 0.64, 0.68} plain, deadly {0.12, 0.12, 0.14} plain.
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class LevelDescription;

struct LevelObjects {
    engine::GameObject* playerStart = nullptr;
    engine::GameObject* finish = nullptr;
    std::vector<engine::GameObject*> platforms;
    std::vector<engine::GameObject*> checkpoints;
    std::vector<engine::GameObject*> areas;
    std::vector<engine::GameObject*> autoSwitchGates;
    std::vector<engine::GameObject*> coins, crystals, extraStars, speedUpPickups;
};

class LevelBuilder {
public:
    static constexpr float kPlatformDepth = 1.0f;  // world units along z
    static constexpr float kPickupRadius = 0.4f;   // world units
    static constexpr engine::Color kRedColor{0.93f, 0.27f, 0.30f, 1.0f};
    static constexpr engine::Color kBlueColor{0.20f, 0.48f, 0.95f, 1.0f};
    static constexpr engine::Color kNeutralColor{0.62f, 0.64f, 0.68f, 1.0f};
    static constexpr engine::Color kDeadlyColor{0.12f, 0.12f, 0.14f, 1.0f};

    static LevelObjects Build(const LevelDescription& level, engine::Scene& scene);
};
