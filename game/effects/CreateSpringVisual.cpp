/*
 * Places a copy of the spring template where this object stands, then connects the copy's
 * SpringVisual to the target and visibility objects set here, which the template cannot know
 * itself. A missing template ends Awake early.
 */
#include "game/effects/CreateSpringVisual.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/effects/CreateFromTemplate.h"
#include "game/effects/EnableOnVisible.h"
#include "game/effects/SpringVisual.h"

void CreateSpringVisual::Describe(engine::TypeInfo<CreateSpringVisual>& t) {
    t.Field("_springTemplate", &CreateSpringVisual::_springTemplate)
        .Field("_target", &CreateSpringVisual::_target)
        .Field("_enableOnVisible", &CreateSpringVisual::_enableOnVisible);
}

DICHROMA_COMPONENT(CreateSpringVisual)

void CreateSpringVisual::Awake() {
    const engine::GameObject* templ = _springTemplate.Get();
    if (!templ) return;
    engine::GameObject* copy = CreateFromTemplate::CopyInPlaceOf(*templ, transform());
    if (!copy) return;
    // A copy without a SpringVisual stays in the level unconnected.
    if (SpringVisual* spring = copy->GetComponent<SpringVisual>()) spring->Setup(_target.Get(), _enableOnVisible.Get());
}
