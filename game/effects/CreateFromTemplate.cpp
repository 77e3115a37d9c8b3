/*
 * Awake copies the template through CopyInPlaceOf and keeps a reference to the copy; with no
 * template it does nothing. The placeholder object itself is left in place.
 */
#include "game/effects/CreateFromTemplate.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void CreateFromTemplate::Describe(engine::TypeInfo<CreateFromTemplate>& t) {
    t.Field("_template", &CreateFromTemplate::_template);
}

DICHROMA_COMPONENT(CreateFromTemplate)

engine::GameObject* CreateFromTemplate::CopyInPlaceOf(const engine::GameObject& templ,
                                                      const engine::Transform& placeholder) {
    // The copy gets the placeholder's parent first, so the local values copied below mean the same
    // placement.
    engine::GameObject* copy = engine::Object::Instantiate(templ, placeholder.parent());
    if (!copy) return nullptr;
    engine::Transform& t = copy->transform();
    t.SetLocalPositionAndRotation(placeholder.localPosition(), placeholder.localRotation());
    t.SetLocalScale(placeholder.localScale());
    return copy;
}

void CreateFromTemplate::Awake() {
    if (const engine::GameObject* templ = _template.Get()) _copy = CopyInPlaceOf(*templ, transform());
}
