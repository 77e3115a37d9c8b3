/*
 * Keeps a slider and a stored volume in step in both directions. A slider change goes through
 * SliderValueHasChanged into LocalSettings, and a change made elsewhere returns through the
 * setting's event to VolumeHasChanged. The _writing flag stops the first path from feeding the
 * second. The music and sound subclasses supply the setting and its event, and the sound one also
 * records change times that its Update uses to play preview clicks.
 */
#include "game/hud/VolumeSliderController.h"

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Slider.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/LocalSettings.h"
#include "game/hud/ControlSubscription.h"

void VolumeSliderController::Describe(engine::TypeInfo<VolumeSliderController>& t) {
    t.Field("_slider", &VolumeSliderController::_slider)
        .Method("SliderValueHasChanged", &VolumeSliderController::SliderValueHasChanged);
}
void MusicVolumeSliderController::Describe(engine::TypeInfo<MusicVolumeSliderController>& t) {
    t.Base<VolumeSliderController>();
}
void SoundVolumeSliderController::Describe(engine::TypeInfo<SoundVolumeSliderController>& t) {
    t.Base<VolumeSliderController>();
}

DICHROMA_COMPONENT(MusicVolumeSliderController)
DICHROMA_COMPONENT(SoundVolumeSliderController)

void VolumeSliderController::Start() {
    engine::Slider* slider = _slider.Get();
    // With no slider nothing is subscribed and _subscribed stays false, so OnDestroy has nothing
    // to undo.
    if (slider == nullptr) return;
    ControlSubscription::Add(slider->onValueChanged, this, "SliderValueHasChanged");
    VolumeHasChangedEvent().Add(this, &VolumeSliderController::VolumeHasChanged);
    _subscribed = true;
    slider->SetValue(Volume());
}

void VolumeSliderController::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    // The event belongs to LocalSettings and can outlive this component, so a handler left behind
    // would be called on a destroyed object.
    VolumeHasChangedEvent().Remove(this, &VolumeSliderController::VolumeHasChanged);
    if (engine::Slider* slider = _slider.Get()) ControlSubscription::Remove(slider->onValueChanged, this, "SliderValueHasChanged");
}

void VolumeSliderController::SliderValueHasChanged(float value) {
    _writing = true;
    SetVolume(value);
    _writing = false;
    ValueDidChange();
}

void VolumeSliderController::VolumeHasChanged(float volume) {
    if (_writing) return;
    // A notifying set would come back through SliderValueHasChanged, write the volume again and
    // count as a player's change for the click preview.
    if (engine::Slider* slider = _slider.Get()) slider->SetValueWithoutNotify(volume);
}

float MusicVolumeSliderController::Volume() const { return LocalSettings::MusicVolume(); }
void MusicVolumeSliderController::SetVolume(float volume) const { LocalSettings::SetMusicVolume(volume); }
engine::Event<void(float)>& MusicVolumeSliderController::VolumeHasChangedEvent() const {
    return LocalSettings::MusicVolumeHasChangedEvent;
}

float SoundVolumeSliderController::Volume() const { return LocalSettings::SoundVolume(); }
void SoundVolumeSliderController::SetVolume(float volume) const { LocalSettings::SetSoundVolume(volume); }
engine::Event<void(float)>& SoundVolumeSliderController::VolumeHasChangedEvent() const {
    return LocalSettings::SoundVolumeHasChangedEvent;
}

void SoundVolumeSliderController::ValueDidChange() {
    _lastValueChangedTime = engine::Time::timeSinceLevelLoad();
    ++_numberOfValueChanges;
}

void SoundVolumeSliderController::Update() {
    const float now = engine::Time::timeSinceLevelLoad();
    // Example: changes at 5.0 and 5.1 s bring the count to 2, so a click plays at 5.1. A frame at
    // 5.45 clicks again, being 0.35 s after both the last change and the last click. By 5.6 the
    // last change is 0.5 s old and the clicks stop.
    if (_numberOfValueChanges < kMinValueChanges || now - _lastValueChangedTime >= kPreviewWindow ||
        now - _lastSoundTime <= kClickInterval)
        return;
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
    _lastSoundTime = now;
}
