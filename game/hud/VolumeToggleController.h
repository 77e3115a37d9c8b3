#pragma once
// VolumeToggleController: an on/off toggle over one volume setting (MusicToggleController,
// SoundToggleController).
//
//   Start()     subscribes to the toggle's change, then shows on when the volume is above 0.
//               The subscription comes first, so a start-up state that differs from the toggle's
//               scene state already runs the change (scene data starts the toggles on, so a saved
//               volume above 0 is kept)
//   on change   on: the volume becomes OnVolume() (music 0.4, sound 1); off: 0
//   the volume changed elsewhere (the slider beside it): shows on exactly when it is above 0,
//               without running the change
//   OnDestroy   unsubscribes from both
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"

namespace engine {
class Toggle;
template <class T> class TypeInfo;
}

class VolumeToggleController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<VolumeToggleController>& t);

    void Start() override;
    void OnDestroy() override;
    void ToggleValueHasChanged(bool isOn);

    engine::Ref<engine::Toggle> _toggle;

protected:
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) const = 0;
    virtual float OnVolume() const = 0;
    virtual engine::Event<void(float)>& VolumeHasChangedEvent() const = 0;

private:
    void VolumeHasChanged(float volume);
    bool _subscribed = false;
    bool _writing = false;  // the change is ours: the toggle already shows it
};

class MusicToggleController : public VolumeToggleController {
public:
    static void Describe(engine::TypeInfo<MusicToggleController>& t);

protected:
    float Volume() const override;
    void SetVolume(float volume) const override;
    float OnVolume() const override;
    engine::Event<void(float)>& VolumeHasChangedEvent() const override;
};

class SoundToggleController : public VolumeToggleController {
public:
    static void Describe(engine::TypeInfo<SoundToggleController>& t);

protected:
    float Volume() const override;
    void SetVolume(float volume) const override;
    float OnVolume() const override;
    engine::Event<void(float)>& VolumeHasChangedEvent() const override;
};
