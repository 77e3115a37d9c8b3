/*
 * Builds a jointed figure as one mesh and poses it on the CPU. Awake creates the parts at rest,
 * each with its own vertex range, and SetPose stores joint angles that ComputeMatrices turns into
 * one matrix per part. WriteMesh then moves the rest vertices through those matrices into the
 * drawn mesh. PartMatrix and PartCenter bring the matrices up to date on demand, so they also
 * answer when nothing is drawn. Colour changes arrive separately, through the PlayerColor event.
 */
#include "game/effects/CharacterFigure.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/CharacterColors.h"
#include "game/gameplay/PlayerColor.h"

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

void CharacterFigure::Describe(engine::TypeInfo<CharacterFigure>& t) {
    t.Field("_playerColor", &CharacterFigure::_playerColor)
        .Field("_redColor", &CharacterFigure::_redColor)
        .Field("_blueColor", &CharacterFigure::_blueColor);
}

DICHROMA_COMPONENT(CharacterFigure)

namespace {

constexpr float kNearZ = -0.065f;  // the near side faces the camera (negative z)
constexpr float kArmZ = 0.13f;

Matrix4x4 Rz(float degrees) { return Matrix4x4::Rotate(Quaternion::Euler(0, 0, degrees)); }
Matrix4x4 T(float x, float y, float z = 0) { return Matrix4x4::Translate(Vector3{x, y, z}); }

// A limb hanging from its joint: a capsule from (0, 0) down to (0, -length).
Mesh Limb(float radius, float length) {
    // The extra 2 * radius puts the centres of the round caps on the two joints, so neighbouring
    // limbs overlap there and a bent knee or elbow shows no gap.
    Mesh m = Mesh::Capsule(radius, length + 2 * radius, 10, 3);
    for (Vector3& p : m.positions) p.y -= length * 0.5f;
    return m;
}

// Vertex colour alpha tells the shader what a vertex is: 1 body with the colour pattern,
// 0.9 plain body, 0 an accent drawn in its own colour.
void Append(Mesh& out, const Mesh& part, Color color, Vector3 offset = {}) {
    // Copies vertices only. The caller adds the indices, which have to be shifted by the part's
    // first vertex.
    for (size_t i = 0; i < part.positions.size(); ++i) {
        out.positions.push_back(part.positions[i] + offset);
        out.normals.push_back(part.normals[i]);
        out.colors.push_back(color);
    }
}

}  // namespace

// The order matters: the mesh must exist before the renderer takes it, the material before
// CharacterColors receives it, and the matrices before the first WriteMesh.
void CharacterFigure::Awake() {
    BuildRestMesh();
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
    renderer->mesh = _mesh;
    _material = std::make_shared<engine::Material>("figure");
    _material->SetColor("_Color", _blueColor);
    // Pattern 2 goes with the blue colour set above, so the figure is consistent before any colour
    // event arrives.
    _material->SetFloat("_Pattern", 2);
    renderer->material = _material;
    // The character's colour comes from CharacterColors when it is there.
    if (CharacterColors* colors = GetComponent<CharacterColors>()) {
        auto red = std::make_shared<engine::Material>("lit");
        red->SetColor(CharacterColors::kColorProperty, _redColor);
        auto blue = std::make_shared<engine::Material>("lit");
        blue->SetColor(CharacterColors::kColorProperty, _blueColor);
        colors->SetMaterials(red, blue, _material);
    }
    ComputeMatrices();
    WriteMesh();
}

void CharacterFigure::Start() {
    // An assigned PlayerColor is kept; otherwise the nearest one up the hierarchy is used, and
    // with none the figure stays blue.
    if (!_playerColor) _playerColor = GetComponentInParent<PlayerColor>();
    if (PlayerColor* color = _playerColor.Get()) {
        color->PlayerColorDidChangeEvent.Add(this, &CharacterFigure::OnPlayerColorDidChange);
        _subscribed = true;
        // Called once by hand, because the event reports changes only and the current colour would
        // otherwise stay unknown until the next one.
        OnPlayerColorDidChange(color->CurrentColor(), true);
    }
}

void CharacterFigure::OnDestroy() {
    // The flag covers a figure destroyed before Start ran: its PlayerColor may be assigned
    // although no handler was added.
    if (PlayerColor* color = _playerColor.Get(); color && _subscribed)
        color->PlayerColorDidChangeEvent.Remove(this, &CharacterFigure::OnPlayerColorDidChange);
}

void CharacterFigure::OnPlayerColorDidChange(TessilColor color, bool) {
    _material->SetFloat("_Pattern", color == TessilColor::Red ? 1.0f : 2.0f);
    // Without CharacterColors the figure colours itself.
    if (!GetComponent<CharacterColors>()) _material->SetColor("_Color", color == TessilColor::Red ? _redColor : _blueColor);
}

void CharacterFigure::BuildRestMesh() {
    Mesh all;
    const Color body{1, 1, 1, 1}, limb{0.82f, 0.82f, 0.82f, 0.9f}, visor{0.97f, 0.98f, 1.0f, 0.0f};
    // Notes where the part's vertices begin before appending them, then takes the count from the
    // growth. Indices are shifted by that start: index 2 of a part that begins at vertex 100
    // becomes 102.
    auto add = [&](Part part, const Mesh& shape, Color color, Vector3 offset = {}) {
        PartShape& s = _parts[static_cast<int>(part)];
        s.firstVertex = static_cast<int>(all.positions.size());
        Append(all, shape, color, offset);
        s.vertexCount = static_cast<int>(all.positions.size()) - s.firstVertex;
        for (size_t i = 0; i < shape.indices.size(); ++i)
            all.indices.push_back(static_cast<uint32_t>(s.firstVertex) + shape.indices[i]);
    };
    // Torso: from the hips (origin) up; a little wider than deep.
    Mesh torso = Mesh::Capsule(0.095f, kTorsoLength + 0.16f, 12, 4);
    // Widens x and flattens z, so the radius of 0.095 becomes about 0.100 across and 0.081 deep,
    // and lifts the capsule by half the torso length so that the hips lie at the origin.
    for (Vector3& p : torso.positions) p = Vector3{p.x * 1.05f, p.y + kTorsoLength * 0.5f, p.z * 0.85f};
    add(Part::Torso, torso, body);
    add(Part::Head, Mesh::Sphere(kHeadRadius, 14, 10), body);
    // The visor sits on the face (+x side of the head).
    Mesh visorBox = Mesh::Box({0.05f, 0.045f, 0.13f});
    // The offset is baked into the rest vertices, which lets the visor use the head's matrix
    // unchanged.
    add(Part::Visor, visorBox, visor, Vector3{kHeadRadius * 0.78f, 0.012f, 0});
    add(Part::NearThigh, Limb(0.048f, kThighLength), limb);
    add(Part::NearShin, Limb(0.043f, kShinLength), limb);
    // Far limbs are darkened to 85 percent, 0.82 becoming about 0.70. The scaling also takes alpha
    // from 0.9 to 0.765, and the added 0.135 brings it back to the 0.9 that marks plain body.
    add(Part::FarThigh, Limb(0.048f, kThighLength), limb * 0.85f + Color{0, 0, 0, 0.135f});
    add(Part::FarShin, Limb(0.043f, kShinLength), limb * 0.85f + Color{0, 0, 0, 0.135f});
    add(Part::NearUpperArm, Limb(0.035f, kUpperArmLength), limb);
    add(Part::NearForearm, Limb(0.032f, kForearmLength), limb);
    add(Part::FarUpperArm, Limb(0.035f, kUpperArmLength), limb * 0.85f + Color{0, 0, 0, 0.135f});
    add(Part::FarForearm, Limb(0.032f, kForearmLength), limb * 0.85f + Color{0, 0, 0, 0.135f});
    // Copied before the mesh is moved away below. Each pose starts from these untouched values, so
    // rounding errors do not build up from frame to frame.
    _restPositions = all.positions;
    _restNormals = all.normals;
    // Pattern coordinates: the rest position in the figure's frame, so stripes stay on the body.
    all.uvs.resize(all.positions.size());
    for (size_t i = 0; i < all.positions.size(); ++i) all.uvs[i] = Vector2{all.positions[i].x, all.positions[i].y};
    all.name = "CharacterFigure";
    _mesh = std::make_shared<Mesh>(std::move(all));
    _mesh->MarkDynamic();
    _mesh->MarkChanged();
}

// Cheap to call: it only stores the pose, and when several arrive before the matrices are needed,
// the last one counts.
void CharacterFigure::SetPose(const CharacterPose& pose) {
    _pose = pose;
    _dirty = true;
}

// Fills the matrix of each part from the stored pose, parents before children. A product applies
// its rightmost factor first, so every joint turns in the frame of the part it hangs from.
void CharacterFigure::ComputeMatrices() const {
    const CharacterPose& p = _pose;
    const float centreY = kHipHeight + 0.05f;
    // Spin turns about a point at centreY and roll about the figure's origin. With a spin of 180
    // and no roll, the point at centreY stays in place while the origin moves up to 2 * centreY.
    const Matrix4x4 root = Rz(p.roll) * T(0, centreY) * Rz(p.spin) * T(0, -centreY);
    const Matrix4x4 hip = root * T(0, kHipHeight + p.hipHeight);
    // The minus sign makes a positive lean tip the torso towards +x, the side the face is on. The
    // legs hang from the hip matrix, so leaning does not move them.
    const Matrix4x4 torso = hip * Rz(-p.lean);
    // The tilt turns about the neck; the last step then goes up one radius to the centre of the
    // head sphere, where its rest mesh has its origin.
    const Matrix4x4 head = torso * T(0, kTorsoLength + 0.05f) * Rz(p.headTilt) * T(0, kHeadRadius);
    auto set = [&](Part part, const Matrix4x4& m) { _partMatrices[static_cast<int>(part)] = m; };
    set(Part::Torso, torso);
    set(Part::Head, head);
    set(Part::Visor, head);
    // Side 0 is the near side and side 1 the far side, which is also the index order of the pose's
    // limb angles.
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? kNearZ : -kNearZ;
        const Matrix4x4 thigh = hip * T(0, 0, z) * Rz(p.thigh[side]);
        // The shin starts at the lower end of the thigh and its angle adds to the thigh's: 30 and
        // -50 leave it at -20 relative to the hip.
        const Matrix4x4 shin = thigh * T(0, -kThighLength) * Rz(p.shin[side]);
        // The signs look reversed next to the legs because kNearZ is itself negative while kArmZ
        // is positive. Near limbs end up at -0.065 and -0.13, the arms outside the legs.
        const float az = side == 0 ? -kArmZ : kArmZ;
        // Arms hang from the torso, so they follow the lean as well.
        const Matrix4x4 upper = torso * T(0, kTorsoLength - 0.01f, az) * Rz(p.arm[side]);
        const Matrix4x4 fore = upper * T(0, -kUpperArmLength) * Rz(p.elbow[side]);
        set(side == 0 ? Part::NearThigh : Part::FarThigh, thigh);
        set(side == 0 ? Part::NearShin : Part::FarShin, shin);
        set(side == 0 ? Part::NearUpperArm : Part::FarUpperArm, upper);
        set(side == 0 ? Part::NearForearm : Part::FarForearm, fore);
    }
}

const engine::Matrix4x4& CharacterFigure::PartMatrix(Part part) const {
    UpdateMatricesIfPosed();
    return _partMatrices[static_cast<int>(part)];
}

// The average of the part's rest vertices, carried through its current matrix. It is a mean of
// vertices, so it leans towards densely divided areas.
engine::Vector3 CharacterFigure::PartCenter(Part part) const {
    UpdateMatricesIfPosed();
    const PartShape& s = _parts[static_cast<int>(part)];
    Vector3 sum{};
    for (int i = 0; i < s.vertexCount; ++i) sum += _restPositions[static_cast<size_t>(s.firstVertex + i)];
    // A part without vertices gives its own origin instead of a division by zero.
    const Vector3 local = s.vertexCount ? sum * (1.0f / static_cast<float>(s.vertexCount)) : Vector3{};
    return _partMatrices[static_cast<int>(part)].MultiplyPoint3x4(local);
}

void CharacterFigure::WriteMesh() {
    for (int part = 0; part < static_cast<int>(Part::Count); ++part) {
        const Matrix4x4& m = _partMatrices[part];
        const PartShape& s = _parts[part];
        for (int i = s.firstVertex; i < s.firstVertex + s.vertexCount; ++i) {
            const size_t k = static_cast<size_t>(i);
            _mesh->positions[k] = m.MultiplyPoint3x4(_restPositions[k]);
            // Normals take the rotation without the translation. The matrices hold nothing but
            // these two, so the normals keep their length.
            _mesh->normals[k] = m.MultiplyVector(_restNormals[k]);
        }
    }
    // Bounds of every pose the figure can take (a flip included), so culling never clips it.
    _mesh->SetBounds(engine::Bounds{Vector3{-0.5f, -0.15f, -0.3f}, Vector3{0.5f, 0.9f, 0.3f}});
    _mesh->MarkUploadNeeded();
}

void CharacterFigure::LateUpdate() {
    // The mesh is only ever drawn: a run without a GPU (headless, simulations) keeps the pose
    // and leaves the part matrices until someone asks for them (PartCenter, PartMatrix).
    if (!_dirty || !engine::Renderer::gpuAvailable()) return;
    // Cleared so that a figure whose pose does not change costs nothing in later frames.
    _dirty = false;
    ComputeMatrices();
    WriteMesh();
}

// Several queries after one SetPose compute the matrices once. It is const so that the const
// getters can call it.
void CharacterFigure::UpdateMatricesIfPosed() const {
    if (!_dirty) return;
    _dirty = false;
    ComputeMatrices();
}
