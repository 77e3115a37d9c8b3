#pragma once
// Scene-data fields that hold a material (std::shared_ptr<Material>):
//
//   "_material": {"asset": "materials/Trail"}   content/materials/Trail.material.json, loaded
//                                                through MaterialLibrary (one shared instance)
//   "_material": null                            none
//
// A missing or broken material file fails the document with the file and the reason. Include this
// header in the .cpp whose Describe declares such a field.
#include <memory>

#include "engine/data/FieldCodec.h"
#include "engine/render/Material.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static constexpr FieldKind kKind = FieldKind::Asset;
    static constexpr bool kHasRefs = false;
    static bool Read(std::shared_ptr<Material>& out, const Json& j, ReadContext& ctx);
    static Json Write(const std::shared_ptr<Material>& v);
};

}  // namespace engine
