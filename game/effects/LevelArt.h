#pragma once
// LevelArt: the procedural shapes that make a level's objects of play readable, built once on the
// CPU (no GL context needed) and shared by every copy:
//
//   Pickup(kind)         the pickups, about 0.6 units across, centred on their origin, facing -z:
//                        Coin        a gold disc with an embossed centre
//                        Crystal     a faceted bipyramid, cyan to violet
//                        ExtraStar   a five-pointed star, warm white
//                        Bolt, Skate, SlowTime   a dark round badge with a ring and an icon of its
//                                    own (a lightning bolt, a skateboard, an hourglass), so the
//                                    boosts read as one family and apart by shape
//   CheckpointPost()     a post 1.6 high (foot at y = 0) with a lamp at the top
//   CheckpointFlag()     a pennant and the post's knob, drawn in the checkpoint's colour; its
//                        origin is the pennant's middle on the post (kFlagHeight above the foot)
//   FinishGate(h)        two posts and a lintel h high around the finish line (foot at y = 0)
//   FinishBanner(w, h)   the chequered banner between the posts
//   AreaVolume(size)     a box for an area's tint (size x, y; kept shallow in z)
//   AppendSpikes / AppendEdgeTrim   extra geometry merged into a platform's own mesh: metal
//                        teeth on a deadly surface's outward edges, a light lip along top edges
//                        and a darker band under bottom edges
//
// Colours live in the vertex colours (the "lit" shader multiplies them with `_Color`), so one
// white material serves a whole multi-coloured shape. Units are world units.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Mesh.h"

namespace engine {
class Material;
}

namespace LevelArt {

enum class PickupKind : int32_t { Coin = 0, Crystal = 1, ExtraStar = 2, Bolt = 3, Skate = 4, SlowTime = 5 };

// The main colour of each pickup kind (also the colour a screenshot check looks for).
engine::Color PickupColor(PickupKind kind);

// Shared meshes, made on first use and kept for the program's life.
const std::shared_ptr<engine::Mesh>& Pickup(PickupKind kind);
const std::shared_ptr<engine::Mesh>& CheckpointPost();
const std::shared_ptr<engine::Mesh>& CheckpointFlag();

engine::Mesh FinishGate(float width, float height);
engine::Mesh AreaVolume(engine::Vector2 size);

// Shared "lit" materials: a white one for vertex-coloured shapes, with `emission` (0..1) so
// pickups glow a little against any sky.
std::shared_ptr<engine::Material> VertexColorMaterial(float emission, float pattern = 0.0f);

// Platform dressing, appended to a mesh made by Mesh::ExtrudedPolygon(outline, depth). The mesh's
// own vertices get white vertex colours if they had none.
void AppendEdgeTrim(engine::Mesh& mesh, const std::vector<engine::Vector2>& outline, float depth);
void AppendSpikes(engine::Mesh& mesh, const std::vector<engine::Vector2>& outline, float depth);

inline constexpr float kFlagHeight = 1.34f;

// Spike geometry: tooth height and spacing along an edge (world units).
inline constexpr float kSpikeHeight = 0.2f;
inline constexpr float kSpikeSpacing = 0.3f;

}  // namespace LevelArt
