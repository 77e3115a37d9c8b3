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
//                   through static batching (MeshRenderer::staticBatching).
//                   Set pieces: a falling platform's body is kinematic (interpolated, no turning)
//                   with a MakeDynamicWhenPlayerIsClose; a moving one's is kinematic (interpolated)
//                   with its BodySinMove or BodySinMoveAndRotation; a locked one gets an object
//                   "PlatformLock <id>" holding its PlatformLock (locked tag and material from
//                   lockedSurface). Set-piece platforms are listed in setPiecePlatforms: they move
//                   or change material, so they must never be merged into a static batch.
//   PlayerStart     an empty object at the start (the character's feet)
//   LevelFinish     layer "Finish", a trigger box, and a child "Gate": two posts and a chequered
//                   lintel on the area's floor (the finish effect scales this object)
//   Checkpoint      layer "Checkpoints", a trigger box and a Checkpoint (colour, player layer), a
//                   child "Post" with its "Flag" in the checkpoint's colour, and a CheckpointMarker
//   Area            layer "Areas", a trigger box and an AreaAffector (flags, force), and a child
//                   "Tint": a translucent volume coloured by the area's kind
//   AutoSwitchGate  layer "AutoSwitchGates", a trigger box
//   Coin, Crystal, ExtraStar, SpeedUpPickup   layer "Pickups", a trigger circle of kPickupRadius
//                   and the pickup's component (a boost pickup gets its type and objective count);
//                   a child "Visual" (PickupVisual: the kind's shape and idle motion) and a child
//                   "PickUpAnimation" (PickupAnimation, the pickup's `_deathAnimation`)
//   Decoration      layer "Decoration", the extruded outline in the neutral material, no collider,
//                   static batching on
//   MainLoader      brings in the game scene "Main" when the level scene loads
//   LevelManagers   the EnvironmentManager (map properties, start, finish), CheckpointManager,
//                   CoinManager, CrystalManager, ExtraStarManager, SpeedUpPickupManager and
//                   PlatformLockManager
// The finish carries a LevelFinish for shapes on the "Player" layer.
// Palette: red {0.93, 0.27, 0.30} striped, blue {0.20, 0.48, 0.95} dotted, neutral plain in the
// world's stone (NeutralColor; Ocean {0.62, 0.64, 0.68}), deadly near-black with warning bands and
// metal teeth on its upper and lower edges, locked-and-deadly a steel grate; falling platforms
// carry cracks over their colour. Safe platforms get a light lip along their top edges.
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
    std::vector<engine::GameObject*> platforms;          // every platform, set pieces included
    std::vector<engine::GameObject*> setPiecePlatforms;  // locked, falling or moving ones
    std::vector<engine::GameObject*> platformLocks;      // the objects holding PlatformLocks
    std::vector<engine::GameObject*> checkpoints;
    std::vector<engine::GameObject*> areas;
    std::vector<engine::GameObject*> autoSwitchGates;
    std::vector<engine::GameObject*> coins, crystals, extraStars, speedUpPickups;
    engine::GameObject* tutorial = nullptr;  // the regions' RangeRegionManager and the tutorial, if any
};

class LevelBuilder {
public:
    static constexpr float kPlatformDepth = 1.0f;  // world units along z
    static constexpr float kPickupRadius = 0.4f;   // world units
    static constexpr engine::Color kRedColor{0.93f, 0.27f, 0.30f, 1.0f};
    static constexpr engine::Color kBlueColor{0.20f, 0.48f, 0.95f, 1.0f};
    static constexpr engine::Color kNeutralColor{0.62f, 0.64f, 0.68f, 1.0f};
    static constexpr engine::Color kDeadlyColor{0.17f, 0.12f, 0.13f, 1.0f};
    static constexpr engine::Color kLockedColor{0.52f, 0.54f, 0.64f, 1.0f};
    // The neutral surface takes the stone of its world; all stay far from red and blue in hue
    // and lightness.
    static constexpr engine::Color kNeutralGreenColor{0.70f, 0.67f, 0.56f, 1.0f};
    static constexpr engine::Color kNeutralJungleColor{0.58f, 0.63f, 0.50f, 1.0f};
    static constexpr engine::Color kNeutralHalloweenColor{0.55f, 0.52f, 0.60f, 1.0f};
    // The "lit" shader's `_Pattern` values; kPatternCracked is added to a platform's own pattern
    // for a falling platform.
    static constexpr float kPatternPlain = 0, kPatternStripes = 1, kPatternDots = 2, kPatternGrate = 3,
                           kPatternHazard = 4, kPatternChequer = 5, kPatternCracked = 10;
    static constexpr float kFinishGateWidth = 1.6f;   // world units between the posts (along z)
    static constexpr float kFinishGateHeight = 3.2f;  // world units, at most the finish area's height

    // The neutral colour of an environment (EnvironmentManager::EnvironmentTypeEnum as int).
    static engine::Color NeutralColor(int environment);

    static LevelObjects Build(const LevelDescription& level, engine::Scene& scene);
};
