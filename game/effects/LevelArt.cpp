/*
 * Assembles meshes in code from extruded outlines, boxes and flat triangles, with colours written
 * per vertex. Append copies a ready part in, while FlatTriangle, FlatQuad and AppendRing add
 * hard-edged faces; they extend positions, normals, colours and indices together, so parts can
 * follow in any order. Pickup, CheckpointPost and CheckpointFlag keep their results in function
 * statics and hand out the same mesh each time, whereas FinishGate and AreaVolume return a new one
 * per call. AppendEdgeTrim and AppendSpikes walk a platform outline through ForEachEdge and add to
 * the caller's mesh; neither calls MarkChanged.
 */
#include "game/effects/LevelArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace LevelArt {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

constexpr float kPI = engine::Mathf::kPI;

// Keeps one colour per vertex: colours already there stay, and vertices without one become white.
// It has to run before new vertices go in, or their colours would land on the wrong entries.
void EnsureColors(Mesh& mesh) {
    if (mesh.colors.size() != mesh.positions.size()) mesh.colors.resize(mesh.positions.size(), Color{1, 1, 1, 1});
}

// Appends `part` moved by `offset`, every vertex in `color`.
void Append(Mesh& into, const Mesh& part, Color color, Vector3 offset = {0, 0, 0}) {
    EnsureColors(into);
    // The part's indices count from its own first vertex, so they are shifted by the vertices
    // already present: with 4 in place, part index 2 becomes 6.
    const uint32_t base = static_cast<uint32_t>(into.positions.size());
    for (size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(part.positions[i] + offset);
        // A part with too few normals gets -z, towards the camera, so the normals stay as long as
        // the positions.
        into.normals.push_back(i < part.normals.size() ? part.normals[i] : Vector3{0, 0, -1});
        into.colors.push_back(color);
    }
    for (uint32_t i : part.indices) into.indices.push_back(base + i);
}

// A flat triangle whose front faces `facing`; the order is turned when the given corners wind the
// other way. Left-handed: a front face winds counter-clockwise seen from outside, so its outward
// normal is -(b - a) x (c - a).
void FlatTriangle(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 facing, Color color) {
    EnsureColors(m);
    Vector3 n = (Vector3::Cross(b - a, c - a) * -1.0f).normalized();
    // Only the sign of the dot product counts, so `facing` can be a rough direction of any length.
    // Swapping two corners reverses the winding, and the normal must flip with it.
    if (Vector3::Dot(n, facing) < 0) {
        std::swap(b, c);
        n = n * -1.0f;
    }
    // Three new vertices per triangle, never shared: each face keeps its own normal and so looks
    // flat, with a hard edge to its neighbours.
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.colors.insert(m.colors.end(), {color, color, color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A quad a-b-c-d (corners in order around it) as two flat triangles facing `facing`.
void FlatQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 facing, Color color) {
    // Split along the diagonal a-c. Each half checks its own winding, so the corners may run
    // either way round.
    FlatTriangle(m, a, b, c, facing, color);
    FlatTriangle(m, a, c, d, facing, color);
}

// Points run counter-clockwise from +x and the first is not repeated at the end: 4 segments give
// 0, 90, 180 and 270 degrees.
std::vector<Vector2> Circle(float radius, int segments) {
    std::vector<Vector2> outline;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPI * static_cast<float>(i) / static_cast<float>(segments);
        outline.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return outline;
}

Mesh Disc(float radius, float depth, int segments = 24) { return Mesh::ExtrudedPolygon(Circle(radius, segments), depth); }

// A flat ring facing -z (and +z), outer and inner walls included.
void AppendRing(Mesh& m, float outer, float inner, float depth, Color color, int segments = 24) {
    const float zf = -depth / 2, zb = depth / 2;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * kPI * static_cast<float>(i) / static_cast<float>(segments);
        // For the last segment this reaches a full turn, which closes the ring on its first edge.
        const float a1 = 2 * kPI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        const Vector3 o0f{d0.x * outer, d0.y * outer, zf}, o1f{d1.x * outer, d1.y * outer, zf};
        const Vector3 i0f{d0.x * inner, d0.y * inner, zf}, i1f{d1.x * inner, d1.y * inner, zf};
        const Vector3 o0b{o0f.x, o0f.y, zb}, o1b{o1f.x, o1f.y, zb}, i0b{i0f.x, i0f.y, zb}, i1b{i1f.x, i1f.y, zb};
        // The direction through the middle of the segment, used only to tell outside from inside;
        // the inner wall takes its opposite, since it faces the axis.
        const Vector3 radial{(d0.x + d1.x) / 2, (d0.y + d1.y) / 2, 0};
        FlatQuad(m, i0f, i1f, o1f, o0f, {0, 0, -1}, color);
        FlatQuad(m, o0b, o1b, i1b, i0b, {0, 0, 1}, color);
        FlatQuad(m, o0f, o1f, o1b, o0b, radial, color);
        FlatQuad(m, i0b, i1b, i1f, i0f, radial * -1.0f, color);
    }
}

// The three parts have half depths of 0.03, 0.045 and 0.055, so rim and centre stand out from the
// disc on both sides. The ring starts at 0.21, inside the disc's 0.24, which leaves no gap between
// them.
Mesh BuildCoin() {
    Mesh m;
    Append(m, Disc(0.24f, 0.06f), Color{1.0f, 0.70f, 0.14f, 1});
    AppendRing(m, 0.27f, 0.21f, 0.09f, Color{1.0f, 0.80f, 0.28f, 1});
    Append(m, Disc(0.12f, 0.11f, 16), Color{1.0f, 0.86f, 0.42f, 1});
    return m;
}

// Six sides around a belt at y = 0.06, each with one triangle up to the top and one down to the
// bottom. With an even number of sides the two shades alternate all the way round.
Mesh BuildCrystal() {
    Mesh m;
    const int sides = 6;
    const Vector3 top{0, 0.34f, 0}, bottom{0, -0.30f, 0};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPI * static_cast<float>(i) / sides + kPI / sides;
        const float a1 = 2 * kPI * static_cast<float>(i + 1) / sides + kPI / sides;
        const Vector3 p0{std::cos(a0) * 0.2f, 0.06f, std::sin(a0) * 0.2f};
        const Vector3 p1{std::cos(a1) * 0.2f, 0.06f, std::sin(a1) * 0.2f};
        const bool odd = (i % 2) != 0;
        const Vector3 mid0 = (p0 + p1) * 0.5f;
        // The direction leans outwards and up (down for the lower face); FlatTriangle needs no
        // more than that to pick the winding.
        FlatTriangle(m, p1, p0, top, Vector3{mid0.x, 0.3f, mid0.z}, odd ? Color{0.55f, 0.95f, 1.0f, 1} : Color{0.35f, 0.85f, 0.95f, 1});
        FlatTriangle(m, p0, p1, bottom, Vector3{mid0.x, -0.3f, mid0.z}, odd ? Color{0.45f, 0.55f, 1.0f, 1} : Color{0.60f, 0.45f, 0.95f, 1});
    }
    return m;
}

// Ten points 36 degrees apart, starting straight up and alternating between the two radii: even
// ones are the five tips, odd ones the notches.
std::vector<Vector2> StarOutline(float outer, float inner) {
    std::vector<Vector2> outline;
    for (int i = 0; i < 10; ++i) {
        const float a = kPI / 2 + kPI * static_cast<float>(i) / 5;
        const float r = (i % 2 == 0) ? outer : inner;
        outline.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return outline;
}

Mesh BuildStar() {
    Mesh m;
    Append(m, Mesh::ExtrudedPolygon(StarOutline(0.34f, 0.15f), 0.1f), Color{1.0f, 0.90f, 0.45f, 1});
    // The smaller star is deeper, 0.16 against 0.1, so it stands 0.03 proud on each side instead
    // of sharing a plane with the large one.
    Append(m, Mesh::ExtrudedPolygon(StarOutline(0.2f, 0.09f), 0.16f), Color{1.0f, 1.0f, 0.85f, 1});
    return m;
}

// The boosts' badge: a dark disc, a ring in the icon's colour, and the icon standing out in front.
void AppendBadge(Mesh& m, Color color) {
    Append(m, Disc(0.27f, 0.05f), Color{0.10f, 0.11f, 0.18f, 1});
    // The ring begins at 0.26, just inside the disc's edge at 0.27, so no gap shows. Icons put on
    // a badge are 0.12 deep or more, which brings them out past the ring's 0.09.
    AppendRing(m, 0.31f, 0.26f, 0.09f, color);
}

Mesh BuildBolt() {
    Mesh m;
    const Color color = PickupColor(PickupKind::Bolt);
    AppendBadge(m, color);
    // A concave outline, counter-clockwise from the top. Its farthest corner lies about 0.23 from
    // the centre, inside the ring's 0.26.
    const std::vector<Vector2> bolt{{0.05f, 0.21f}, {-0.11f, -0.02f}, {-0.01f, -0.02f},
                                    {-0.07f, -0.21f}, {0.11f, 0.05f}, {0.01f, 0.05f}, {0.09f, 0.21f}};
    Append(m, Mesh::ExtrudedPolygon(bolt, 0.12f), color);
    return m;
}

Mesh BuildSkate() {
    Mesh m;
    const Color color = PickupColor(PickupKind::Skate);
    AppendBadge(m, color);
    const std::vector<Vector2> deck{{-0.20f, 0.07f}, {-0.16f, 0.0f}, {0.16f, 0.0f},
                                    {0.20f, 0.07f}, {0.17f, 0.08f}, {0.14f, 0.04f}, {-0.14f, 0.04f}, {-0.17f, 0.08f}};
    Append(m, Mesh::ExtrudedPolygon(deck, 0.12f), color);
    const Color wheel{0.85f, 1.0f, 0.85f, 1};
    // The wheels top out at y = -0.01, just below the deck's underside at 0. Both are 0.12 deep,
    // so overlapping them would put two colours in the same plane.
    Append(m, Disc(0.05f, 0.12f, 12), wheel, {-0.10f, -0.06f, 0});
    Append(m, Disc(0.05f, 0.12f, 12), wheel, {0.10f, -0.06f, 0});
    return m;
}

Mesh BuildSlowTime() {
    Mesh m;
    const Color color = PickupColor(PickupKind::SlowTime);
    AppendBadge(m, color);
    const std::vector<Vector2> glass{{-0.11f, 0.15f}, {0.11f, 0.15f}, {0.025f, 0.0f},
                                     {0.11f, -0.15f}, {-0.11f, -0.15f}, {-0.025f, 0.0f}};
    Append(m, Mesh::ExtrudedPolygon(glass, 0.12f), color);
    const Color cap{0.92f, 0.85f, 1.0f, 1};
    // The caps start at y = 0.15, exactly where the glass ends, and are slightly deeper than it.
    Append(m, Mesh::Box({0.28f, 0.04f, 0.13f}), cap, {0, 0.17f, 0});
    Append(m, Mesh::Box({0.28f, 0.04f, 0.13f}), cap, {0, -0.17f, 0});
    return m;
}

// Takes over the mesh's contents, so the caller's mesh must not be used afterwards.
std::shared_ptr<Mesh> Shared(Mesh&& mesh, const char* name) {
    mesh.name = name;
    mesh.MarkChanged();
    return std::make_shared<Mesh>(std::move(mesh));
}

// Signed area by the shoelace sum: positive for a counter-clockwise outline, negative for a
// clockwise one. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float OutlineArea(const std::vector<Vector2>& outline) {
    float area = 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Calls f(a, b, normal) for each edge of the outline, with the outward normal.
template <class F>
void ForEachEdge(const std::vector<Vector2>& outline, F&& f) {
    const bool ccw = OutlineArea(outline) > 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        // Turning the edges of a clockwise outline keeps the inside on the left of a-b, which the
        // normal below relies on.
        if (!ccw) std::swap(a, b);
        const Vector2 e = b - a;
        const float len = e.magnitude();
        // Repeated or nearly equal points give no usable direction, and dividing by their length
        // would blow up the normal.
        if (len < 1e-4f) continue;
        // The edge turned a quarter to the right: a bottom edge running along +x gets (0, -1),
        // pointing down and out. The edge's length is passed as a fourth argument.
        f(a, b, Vector2{e.y / len, -e.x / len}, len);
    }
}

}  // namespace

// The three badge meshes take their colour from here, while coin, crystal and star set theirs in
// their builders, so a change here does not recolour those.
Color PickupColor(PickupKind kind) {
    switch (kind) {
        case PickupKind::Coin: return {1.0f, 0.70f, 0.14f, 1};
        case PickupKind::Crystal: return {0.40f, 0.90f, 1.0f, 1};
        case PickupKind::ExtraStar: return {1.0f, 0.92f, 0.50f, 1};
        case PickupKind::Bolt: return {1.0f, 0.95f, 0.20f, 1};
        case PickupKind::Skate: return {0.30f, 0.95f, 0.45f, 1};
        case PickupKind::SlowTime: return {0.80f, 0.55f, 1.0f, 1};
    }
    // Reached only by a number outside the enum, which then shows as white.
    return {1, 1, 1, 1};
}

const std::shared_ptr<Mesh>& Pickup(PickupKind kind) {
    // The entries must stay in the order of PickupKind's values, because the kind is the index.
    // The first call builds all six.
    static const std::shared_ptr<Mesh> meshes[] = {
        Shared(BuildCoin(), "Coin"),   Shared(BuildCrystal(), "Crystal"), Shared(BuildStar(), "ExtraStar"),
        Shared(BuildBolt(), "Bolt"),   Shared(BuildSkate(), "Skate"),     Shared(BuildSlowTime(), "SlowTime"),
    };
    // A kind outside the enum gets the nearest end of the table instead of reading past it; a new
    // kind needs the upper bound raised too.
    const int index = std::clamp(static_cast<int>(kind), 0, 5);
    return meshes[index];
}

const std::shared_ptr<Mesh>& CheckpointPost() {
    static const std::shared_ptr<Mesh> mesh = [] {
        Mesh m;
        // Raised by half its height, so that the foot stands at y = 0.
        Append(m, Mesh::Box({0.08f, 1.6f, 0.08f}), Color{0.26f, 0.27f, 0.32f, 1}, {0, 0.8f, 0});
        Append(m, Mesh::Box({0.3f, 0.06f, 0.3f}), Color{0.30f, 0.31f, 0.36f, 1}, {0, 0.03f, 0});
        return Shared(std::move(m), "CheckpointPost");
    }();
    return mesh;
}

const std::shared_ptr<Mesh>& CheckpointFlag() {
    static const std::shared_ptr<Mesh> mesh = [] {
        Mesh m;
        // White, so that the material's colour alone decides the tint. The pennant starts at x =
        // 0.04, the post's side face, and the knob's centre comes to 1.34 + 0.32 = 1.66, on top of
        // the 1.6 post.
        Append(m, Mesh::ExtrudedPolygon({{0.04f, 0.26f}, {0.04f, -0.26f}, {0.78f, 0.0f}}, 0.04f), Color{1, 1, 1, 1});
        Append(m, Mesh::Sphere(0.08f, 10, 6), Color{1, 1, 1, 1}, {0, 0.32f, 0});
        return Shared(std::move(m), "CheckpointFlag");
    }();
    return mesh;
}

// The width runs along z, between the centres of the posts.
engine::Mesh FinishGate(float width, float height) {
    Mesh m;
    const Color post{0.92f, 0.93f, 0.96f, 1}, foot{0.30f, 0.31f, 0.36f, 1};
    const float postW = 0.14f;
    for (float z : {-width / 2, width / 2}) {
        Append(m, Mesh::Box({postW, height, postW}), post, {0, height / 2, z});
        Append(m, Mesh::Box({0.34f, 0.08f, 0.34f}), foot, {0, 0.04f, z});
    }
    // The lintel carries the chequered banner (the material's chequer pattern on its front face).
    Append(m, Mesh::Box({0.5f, 0.4f, width + postW}), Color{1, 1, 1, 1}, {0, height - 0.2f, 0});
    m.name = "FinishGate";
    m.MarkChanged();
    return m;
}

engine::Mesh AreaVolume(Vector2 size) {
    Mesh m = Mesh::Box({size.x, size.y, 1.2f});
    m.name = "AreaVolume";
    m.MarkChanged();
    return m;
}

// One material per pair of values, matched exactly and kept for the program's life, so pass a few
// fixed values rather than changing ones. A change to a returned material shows on everything that
// uses the pair.
std::shared_ptr<engine::Material> VertexColorMaterial(float emission, float pattern) {
    struct Entry {
        float emission, pattern;
        std::shared_ptr<engine::Material> material;
    };
    static std::vector<Entry> materials;
    for (const Entry& e : materials)
        if (e.emission == emission && e.pattern == pattern) return e.material;
    auto material = std::make_shared<engine::Material>("lit");
    material->SetColor("_Color", Color{1, 1, 1, 1});
    material->SetFloat("_Emission", emission);
    material->SetFloat("_Pattern", pattern);
    materials.push_back({emission, pattern, material});
    return material;
}

void AppendEdgeTrim(Mesh& mesh, const std::vector<Vector2>& outline, float depth) {
    EnsureColors(mesh);
    // Slightly in front of the platform's front face, since bands in the same plane would flicker
    // against it.
    const float zf = -depth / 2 - 0.004f;
    const Color lip{1.32f, 1.32f, 1.32f, 1}, under{0.62f, 0.62f, 0.66f, 1};
    ForEachEdge(outline, [&](Vector2 a, Vector2 b, Vector2 n, float) {
        // The normal is a unit vector, so this takes edges whose normal is within 60 degrees of
        // straight up; steeper walls get no band.
        if (n.y > 0.5f) {
            // A light band just under the top edge on the face the camera sees, and the top face's
            // front rim: the edge the player lands on catches the light.
            const float band = 0.07f;
            FlatQuad(mesh, {a.x, a.y - band, zf}, {b.x, b.y - band, zf}, {b.x, b.y, zf}, {a.x, a.y, zf}, {0, 0, -1}, lip);
        } else if (n.y < -0.5f) {
            const float band = 0.1f;
            // The band reaches up from the bottom edge, so it stays on the platform's face.
            FlatQuad(mesh, {a.x, a.y, zf}, {b.x, b.y, zf}, {b.x, b.y + band, zf}, {a.x, a.y + band, zf}, {0, 0, -1},
                     under);
        }
    });
}

void AppendSpikes(Mesh& mesh, const std::vector<Vector2>& outline, float depth) {
    EnsureColors(mesh);
    // Vertex colours multiply the deadly material's near-black: these factors make light steel.
    const Color tip{5.0f, 7.0f, 6.9f, 1}, side{3.8f, 5.3f, 5.2f, 1};
    ForEachEdge(outline, [&](Vector2 a, Vector2 b, Vector2 n, float len) {
        if (std::abs(n.y) < 0.3f) return;  // side walls stay smooth
        // Rounded down, with at least one: an edge 1.0 long gets 3 teeth at a step of 0.333, and
        // one of 0.2 gets a single narrower tooth.
        const int teeth = std::max(1, static_cast<int>(len / kSpikeSpacing));
        const Vector2 along = (b - a) * (1.0f / len);
        // Teeth share the edge evenly. Each covers 0.42 of a step to either side of its centre,
        // leaving 16 percent of the step as a gap.
        const float step = len / static_cast<float>(teeth), half = step * 0.42f;
        // One row of teeth along the middle of the depth; the back face (never seen) is left out.
        const float z = 0.0f, hz = depth * 0.32f;
        for (int i = 0; i < teeth; ++i) {
            // The half step centres the row: with 3 teeth on a length of 1.0 they stand at 0.167,
            // 0.5 and 0.833.
            const Vector2 c = a + along * (step * (static_cast<float>(i) + 0.5f));
            const Vector2 l = c - along * half, r = c + along * half;
            // The tip follows the edge's normal, so teeth lean with a slope and hang down from a
            // bottom edge.
            const Vector2 t = c + n * kSpikeHeight;
            const Vector3 tipP{t.x, t.y, z};
            const Vector3 lf{l.x, l.y, z - hz}, rf{r.x, r.y, z - hz}, rb{r.x, r.y, z + hz}, lb{l.x, l.y, z + hz};
            // Faces of a pyramid, each facing away from its base's centre; the one facing the
            // camera is the brightest.
            const Vector3 base{c.x, c.y, z};
            auto out = [&](Vector3 p, Vector3 q) { return (p + q) * 0.5f - base; };
            FlatTriangle(mesh, lf, rf, tipP, out(lf, rf), tip);
            FlatTriangle(mesh, rf, rb, tipP, out(rf, rb), side);
            FlatTriangle(mesh, lb, lf, tipP, out(lb, lf), side);
        }
    });
}

}  // namespace LevelArt
