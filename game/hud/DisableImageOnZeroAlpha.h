#pragma once
// DisableImageOnZeroAlpha: switches off the image on its own object while the image's colour is
// (nearly) transparent, so invisible images cost nothing to draw. Checks once per second of game
// time, the first time at its start: the image is enabled only if its alpha is above 0.001.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"

namespace engine {
template <class T> class TypeInfo;
class UIImage;
}

class DisableImageOnZeroAlpha : public engine::Behaviour {
public:
    static constexpr float kCheckInterval = 1.0f;
    static constexpr float kVisibleAlpha = 0.001f;

    static void Describe(engine::TypeInfo<DisableImageOnZeroAlpha>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Awake() override;
    void Start() override;

private:
    engine::Sequence Check();
    engine::Ref<engine::UIImage> _image;
};
