#pragma once
// VolumeSliderController: a slider over one volume setting (MusicVolumeSliderController,
// SoundVolumeSliderController).
//
//   Start()     subscribes to the slider's change, then sets the slider to the volume (which runs
//               the change when it moves the slider)
//   on change   the volume takes the slider's value
//   the volume changed elsewhere (the on/off toggle beside it): the slider shows it without
//               running the change
//   OnDestroy   unsubscribes from both
//
// SoundVolumeSliderController previews the volume with the menu click while the player drags:
// every frame, when at least kMinValueChanges changes were counted, the last one is less than
// kPreviewWindow seconds old and the last click more than kClickInterval seconds old, it plays
// the click (at the new volume) — at most about three a second, ending kPreviewWindow seconds
// after the last movement. A single change never clicks; the start-up assignment counts as a
// change only when it moved the slider. Times are seconds since the scene was loaded.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"

namespace engine {
class Slider;
template <class T> class TypeInfo;
}

class VolumeSliderController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<VolumeSliderController>& t);

    void Start() override;
    void OnDestroy() override;
    void SliderValueHasChanged(float value);

    engine::Ref<engine::Slider> _slider;

protected:
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) const = 0;
    virtual engine::Event<void(float)>& VolumeHasChangedEvent() const = 0;
    virtual void ValueDidChange() {}

private:
    void VolumeHasChanged(float volume);
    bool _subscribed = false;
    bool _writing = false;  // the change is ours: the slider already shows it
};

class MusicVolumeSliderController : public VolumeSliderController {
public:
    static void Describe(engine::TypeInfo<MusicVolumeSliderController>& t);

protected:
    float Volume() const override;
    void SetVolume(float volume) const override;
    engine::Event<void(float)>& VolumeHasChangedEvent() const override;
};

class SoundVolumeSliderController : public VolumeSliderController {
public:
    static constexpr int kMinValueChanges = 2;
    static constexpr float kPreviewWindow = 0.4f;  // seconds after the last change
    static constexpr float kClickInterval = 0.3f;  // seconds between clicks

    static void Describe(engine::TypeInfo<SoundVolumeSliderController>& t);
    bool ReceivesFrameCalls() const override { return true; }
    void Update() override;

    float _lastSoundTime = 0.0f;
    float _lastValueChangedTime = 0.0f;
    int _numberOfValueChanges = 0;

protected:
    float Volume() const override;
    void SetVolume(float volume) const override;
    engine::Event<void(float)>& VolumeHasChangedEvent() const override;
    void ValueDidChange() override;
};
