/*
 * Looks the image up in Awake, then polls it from a looping sequence begun in Start, which spares
 * the component per-frame calls.
 */
#include "game/hud/DisableImageOnZeroAlpha.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIImage.h"

void DisableImageOnZeroAlpha::Describe(engine::TypeInfo<DisableImageOnZeroAlpha>&) {}

DICHROMA_COMPONENT(DisableImageOnZeroAlpha)

void DisableImageOnZeroAlpha::Awake() { _image = gameObject().GetComponent<engine::UIImage>(); }

void DisableImageOnZeroAlpha::Start() { StartSequence(Check(), "Check"); }

engine::Sequence DisableImageOnZeroAlpha::Check() {
    for (;;) {
        // Resolved afresh on each pass, so the loop ends once the image is gone.
        engine::UIImage* image = _image.Get();
        if (!image) co_return;
        // An image whose alpha rises again comes back at the next check, up to a second later.
        image->SetEnabled(image->color.a > kVisibleAlpha);
        co_await engine::WaitForSeconds{kCheckInterval};
    }
}
