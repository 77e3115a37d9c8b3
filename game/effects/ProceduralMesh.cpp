/*
 * Builds a primitive mesh and a lit material from the fields in Awake and hands both to a mesh
 * renderer, adding one if the object has none. The copy constructor passes the shared pointers on,
 * so a copy of an object that is already awake builds nothing. A copy taken before that has null
 * pointers and builds its own pair.
 */
#include "game/effects/ProceduralMesh.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

void ProceduralMesh::Describe(engine::TypeInfo<ProceduralMesh>& t) {
    t.Field("_shape", &ProceduralMesh::_shape)
        .Field("_size", &ProceduralMesh::_size)
        .Field("_color", &ProceduralMesh::_color)
        .Field("_pattern", &ProceduralMesh::_pattern)
        .Field("_emission", &ProceduralMesh::_emission)
        .Field("_drawn", &ProceduralMesh::_drawn);
}

// These names are the values that scene data uses for _shape, so renaming one breaks existing
// data.
DICHROMA_ENUM(ProceduralMesh::ShapeEnum, {"Box", ProceduralMesh::ShapeEnum::Box},
              {"Sphere", ProceduralMesh::ShapeEnum::Sphere}, {"Capsule", ProceduralMesh::ShapeEnum::Capsule},
              {"Quad", ProceduralMesh::ShapeEnum::Quad})
DICHROMA_COMPONENT(ProceduralMesh)

// Copies share the built mesh and material: a pool of debris holds one of each, not one per piece.
ProceduralMesh::ProceduralMesh(const ProceduralMesh& o)
    : engine::Behaviour(o),
      _shape(o._shape),
      _size(o._size),
      _color(o._color),
      _pattern(o._pattern),
      _emission(o._emission),
      _drawn(o._drawn),
      _mesh(o._mesh),
      _material(o._material) {}

void ProceduralMesh::Awake() {
    // A mesh inherited from the template is kept as it is: changing _shape or _size on the copy
    // has no effect.
    if (!_mesh) {
        switch (_shape) {
            case ShapeEnum::Box: _mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box(_size)); break;
            case ShapeEnum::Sphere: _mesh = std::make_shared<engine::Mesh>(engine::Mesh::Sphere(_size.x, 10, 8)); break;
            case ShapeEnum::Capsule:
                _mesh = std::make_shared<engine::Mesh>(engine::Mesh::Capsule(_size.x, _size.y, 10, 3));
                break;
            case ShapeEnum::Quad:
                _mesh = std::make_shared<engine::Mesh>(engine::Mesh::Quad(engine::Vector2{_size.x, _size.y}));
                break;
        }
    }
    // Colour, pattern and emission are likewise read only when the material is built. Editing the
    // shared material later changes every copy that holds it.
    if (!_material) {
        _material = std::make_shared<engine::Material>("lit");
        _material->SetColor("_Color", _color);
        _material->SetFloat("_Pattern", _pattern);
        _material->SetFloat("_Emission", _emission);
    }
    // Runs for copies too, because the renderer belongs to each object while the mesh and material
    // may be shared.
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
    renderer->mesh = _mesh;
    renderer->material = _drawn ? _material : nullptr;
}
