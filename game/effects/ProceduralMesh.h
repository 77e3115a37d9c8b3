#pragma once
// ProceduralMesh: gives its object a mesh renderer with a built shape and its own "lit" material,
// for small effect objects described in scene data (debris chips, the skateboard).
//
//   {"type": "ProceduralMesh", "fields": {"_shape": "Box", "_size": [0.06, 0.06, 0.06],
//                                          "_color": "#E84550", "_pattern": 0, "_emission": 0.2}}
//
// Shapes: Box (size = edges), Sphere (size.x = radius), Capsule (size.x = radius, size.y =
// height), Quad (size.xy). Copies made by Instantiate or the object pool share the mesh and the
// material of the first one built from the same settings' object (the template). With `_drawn`
// false the renderer gets the mesh but no material: it is culled (visibility notifications) but
// drawn by someone else (debris pieces drawn through a particle system).
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {
class Material;
class Mesh;
template <class T>
class TypeInfo;
}  // namespace engine

class ProceduralMesh : public engine::Behaviour {
public:
    enum class ShapeEnum : int32_t { Box = 0, Sphere = 1, Capsule = 2, Quad = 3 };
    static void Describe(engine::TypeInfo<ProceduralMesh>& t);
    ProceduralMesh() = default;
    ProceduralMesh(const ProceduralMesh& other);
    bool ReceivesFrameCalls() const override { return false; }
    void Awake() override;

    ShapeEnum _shape = ShapeEnum::Box;
    engine::Vector3 _size{0.1f, 0.1f, 0.1f};
    engine::Color _color = engine::Color::white();
    float _pattern = 0.0f;
    float _emission = 0.0f;
    bool _drawn = true;

private:
    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::Material> _material;
};
