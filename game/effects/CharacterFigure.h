#pragma once
// CharacterFigure: draws the character as a small stylised figure (head with a white visor that
// shows where it faces, torso, two-part arms and legs) in one dynamic mesh, so the whole figure
// is a single draw call. SetPose places the parts; the mesh is rebuilt from the rest shapes in
// LateUpdate when the pose changed (fixed vertex count: no allocation after Awake).
//
// The figure stands on its object's origin (the feet), faces +x, and is about 0.7 units tall.
// Its material ("figure" shader) has the character's colour in "_Color", set by CharacterColors
// on the same object (the platforms' red and blue at value 0.7), and "_Pattern" following the
// player's colour: 1 = stripes (red), 2 = dots (blue), so colour-blind players can tell them.
//
//   figure->SetPose(CharacterPose::Run(0.25f, 1));
//   figure->PartCenter(CharacterFigure::Part::Head);   // object-space centre of a part (tests)
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/effects/CharacterPose.h"
#include "game/gameplay/TessilColor.h"

class PlayerColor;
namespace engine {
class MeshRenderer;
template <class T>
class TypeInfo;
}  // namespace engine

class CharacterFigure : public engine::Behaviour {
public:
    enum class Part : int {
        Torso, Head, Visor, NearThigh, NearShin, FarThigh, FarShin, NearUpperArm, NearForearm, FarUpperArm,
        FarForearm, Count
    };
    static constexpr float kHipHeight = 0.33f;
    static constexpr float kTorsoLength = 0.2f;
    static constexpr float kThighLength = 0.17f;
    static constexpr float kShinLength = 0.17f;
    static constexpr float kUpperArmLength = 0.13f;
    static constexpr float kForearmLength = 0.13f;
    static constexpr float kHeadRadius = 0.095f;

    static void Describe(engine::TypeInfo<CharacterFigure>& t);

    void SetPose(const CharacterPose& pose);
    const CharacterPose& Pose() const { return _pose; }
    engine::Vector3 PartCenter(Part part) const;
    const engine::Matrix4x4& PartMatrix(Part part) const;
    const std::shared_ptr<engine::Material>& FigureMaterial() const { return _material; }
    const std::shared_ptr<engine::Mesh>& FigureMesh() const { return _mesh; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    engine::Ref<PlayerColor> _playerColor;
    engine::Color _redColor{0.93f, 0.27f, 0.30f, 1.0f};   // reference colours handed to CharacterColors
    engine::Color _blueColor{0.20f, 0.48f, 0.95f, 1.0f};

private:
    struct PartShape {
        int firstVertex = 0, vertexCount = 0;
    };
    void BuildRestMesh();
    void ComputeMatrices() const;
    // The part matrices of the latest pose (a posed figure that was not drawn has none yet).
    void UpdateMatricesIfPosed() const;
    void WriteMesh();
    void OnPlayerColorDidChange(TessilColor color, bool initialChange);

    CharacterPose _pose = CharacterPose::Stand();
    mutable bool _dirty = true;  // posed since the matrices were last computed
    mutable engine::Matrix4x4 _partMatrices[static_cast<int>(Part::Count)];
    PartShape _parts[static_cast<int>(Part::Count)];
    std::vector<engine::Vector3> _restPositions, _restNormals;
    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::Material> _material;
    bool _subscribed = false;
};
