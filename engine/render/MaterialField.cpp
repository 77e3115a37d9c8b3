/*
 * Converts a material field between scene JSON and a shared pointer by way of the MaterialLibrary
 * name, so a document stores a reference and not the material's values.
 */
#include "engine/render/MaterialField.h"

#include <string>

#include "engine/render/MaterialLibrary.h"

namespace engine {

bool FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& out, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
        return ctx.Fail(Expected("null or {\"asset\": \"NAME\"} naming a material", j));
    std::string error;
    std::shared_ptr<Material> material = MaterialLibrary::Load(j["asset"].get<std::string>(), error);
    // `out` keeps its old value on failure.
    if (!material) return ctx.Fail(error);
    out = std::move(material);
    return true;
}

Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v) {
    if (!v) return nullptr;
    // NameOf searches the library's cache, so a material held past UnloadAll is written as null
    // too.
    const std::string name = MaterialLibrary::NameOf(*v);
    if (name.empty()) return nullptr;  // made by code: not an asset a document can name
    return Json{{"asset", name}};
}

}  // namespace engine
