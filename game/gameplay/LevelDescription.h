#pragma once
// LevelDescription: one level as the game understands it, read from a Tiled map and checked
// against the level vocabulary (docs/levels.md). The builder turns it into scene objects.
//
//   LevelDescription level;
//   std::string error;
//   if (!LevelDescription::Load("content/levels/Level-0-2.tmj", level, error)) Log::Error(error);
//   LevelDescription::FromMap(tiledMap, level, error)   // from a map already imported
//
// Map properties: environment ("Ocean" default, "Green", "Jungle", "Halloween"), playerStartColor
// ("Blue" default, "Red"), showAllSpeedUpPickups, hideAllObjectivePickups, unlockAllPlatforms,
// unlockExtraStar (bools), pixelsPerUnit (read by the importer), tutorial ("IntroTutorial" default
// when the map has tutorial regions, "Tutorial1", "Tutorial2", "None").
// Object classes: Platform, PlayerStart, LevelFinish, Checkpoint, Coin, Crystal, ExtraStar,
// SpeedUpPickup, Area, AutoSwitchGate, TutorialRegion (a rectangle: _ID, _timeScale, _key; its
// width is the object's), Decoration (ignored by the rules, drawn only). Exactly one
// PlayerStart and one LevelFinish. Unknown classes, unknown properties, wrong property types and
// values outside a property's list fail the whole level with one line:
//   "FILE: object ID: property 'NAME': message"   or   "FILE: object ID: message"
//   "FILE: map: property 'NAME': message"         or   "FILE: message"
// All positions are world units, y up; sizes are full sizes.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "game/gameplay/TessilColor.h"

namespace engine {
struct TiledMap;
}

class LevelDescription {
public:
    enum class EnvironmentEnum : int32_t { Ocean = 0, Green = 1, Jungle = 2, Halloween = 3 };
    enum class PickupTypeEnum : int32_t { Undefined = 0, Bolt = 1, Skate = 2, SlowTime = 3 };
    // A platform's mover: the component that moves its kinematic body.
    enum class MoverEnum : int32_t { None = 0, BodySinMove = 1, BodySinMoveAndRotation = 2 };

    // Tags of the three safe surfaces; any other tag on a solid surface kills.
    static constexpr const char* kRedTag = "RedPlatform";
    static constexpr const char* kBlueTag = "BluePlatform";
    static constexpr const char* kNeutralTag = "NeutralPlatform";

    struct Platform {
        int id = 0;
        std::string name;
        engine::Vector2 centre;                // object origin in the scene
        std::vector<engine::Vector2> outline;  // relative to centre, counter-clockwise
        bool isBox = false;                    // an unrotated rectangle (a box collider)
        engine::Vector2 size;                  // boxes only
        std::string surface;                   // "red", "blue", "neutral" or a deadly name
        std::string tag;                       // the surface's tag
        // Set pieces (docs/levels.md). A platform is at most one of falling and moving.
        bool locked = false;
        std::string lockedSurface = "locked";  // surface name while locked ("locked" kills)
        std::string lockedTag = "locked";      // its tag
        bool hideOnUnlock = false;
        bool falling = false;
        float triggerDistance = 5.0f;          // world units before the platform's x
        float disableDistance = 5.0f;          // world units past it
        MoverEnum mover = MoverEnum::None;
        engine::Vector2 moverOffset;           // world units
        float moverSpeed = 1.0f;               // cycles per unit of player travel (or per second)
        float moverTimingOffset = 0.0f;        // half cycles
        float moverRotationOffset = 0.0f;      // degrees
        bool moverUsePlayerDistance = true;    // BodySinMoveAndRotation: false runs on the clock
        bool IsSetPiece() const { return locked || falling || mover != MoverEnum::None; }
    };
    struct Area {
        int id = 0;
        engine::Vector2 centre, size;
    };
    struct Checkpoint {
        int id = 0;
        engine::Vector2 centre, size;
        TessilColor color = TessilColor::Blue;
    };
    struct Pickup {
        int id = 0;
        engine::Vector2 position;
    };
    struct SpeedUpPickup {
        int id = 0;
        engine::Vector2 position;
        PickupTypeEnum pickupType = PickupTypeEnum::Undefined;
        int objectivesToUnlock = 0;
    };
    struct ForceArea {
        int id = 0;
        engine::Vector2 centre, size;
        int areaTypeMask = 0;  // AreaAffector flags
        engine::Vector2 force;
    };
    // A tutorial region (a horizontal stretch): the tutorial reacts while the player's x is
    // strictly between x and x + width.
    struct TutorialRegion {
        int id = 0;
        float x = 0, width = 1;     // world units: left edge and width (the object's)
        float timeScale = 1;        // game speed inside (slow motion below 1)
        std::string ID;             // what it teaches ("TapToJump", "HoldToJump", "TapToSwitch", "JumpAndSwitch" ...)
        std::string key;            // localisation key of its text ("" for none)
    };
    // Which tutorial teaches the level's regions.
    enum class TutorialEnum : int32_t { None = 0, IntroTutorial = 1, Tutorial1 = 2, Tutorial2 = 3 };
    struct Decoration {
        int id = 0;
        engine::Vector2 centre;
        std::vector<engine::Vector2> outline;  // relative to centre
    };

    static bool Load(const std::string& path, LevelDescription& level, std::string& error);
    static bool FromMap(const engine::TiledMap& map, LevelDescription& level, std::string& error);

    // The tag a surface name stands for ("red" → kRedTag ...; any other name is its own tag).
    static std::string TagForSurface(const std::string& surface);

    std::string file;
    float widthInUnits = 0, heightInUnits = 0;
    EnvironmentEnum environment = EnvironmentEnum::Ocean;
    TessilColor playerStartColor = TessilColor::Blue;
    bool showAllSpeedUpPickups = false;
    bool hideAllObjectivePickups = false;
    bool unlockAllPlatforms = false;
    bool unlockExtraStar = false;

    engine::Vector2 playerStart;
    Area finish;
    std::vector<Platform> platforms;
    std::vector<Checkpoint> checkpoints;
    std::vector<Pickup> coins, crystals, extraStars;
    std::vector<SpeedUpPickup> speedUpPickups;
    std::vector<ForceArea> areas;
    std::vector<Area> autoSwitchGates;
    std::vector<Decoration> decorations;
    std::vector<TutorialRegion> tutorialRegions;  // in map order
    TutorialEnum tutorial = TutorialEnum::None;   // IntroTutorial by default once a region exists
};
