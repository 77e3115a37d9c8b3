/*
 * Presents a stored volume as an on/off toggle, where on means above zero. Switching the toggle
 * writes either the subclass's OnVolume or 0 to LocalSettings, and the setting's event brings
 * outside changes back to the toggle. The _writing flag makes the toggle ignore the event its own
 * write raises. The music and sound subclasses differ only in the setting they reach.
 */
#include "game/hud/VolumeToggleController.h"

#include "engine/data/Reflection.h"
#include "engine/ui/Toggle.h"
#include "game/core/LocalSettings.h"
#include "game/hud/ControlSubscription.h"

void VolumeToggleController::Describe(engine::TypeInfo<VolumeToggleController>& t) {
    t.Field("_toggle", &VolumeToggleController::_toggle)
        .Method("ToggleValueHasChanged", &VolumeToggleController::ToggleValueHasChanged);
}
void MusicToggleController::Describe(engine::TypeInfo<MusicToggleController>& t) { t.Base<VolumeToggleController>(); }
void SoundToggleController::Describe(engine::TypeInfo<SoundToggleController>& t) { t.Base<VolumeToggleController>(); }

DICHROMA_COMPONENT(MusicToggleController)
DICHROMA_COMPONENT(SoundToggleController)

void VolumeToggleController::Start() {
    engine::Toggle* toggle = _toggle.Get();
    if (toggle == nullptr) return;
    ControlSubscription::Add(toggle->onValueChanged, this, "ToggleValueHasChanged");
    VolumeHasChangedEvent().Add(this, &VolumeToggleController::VolumeHasChanged);
    _subscribed = true;
    // A saved volume of 0 over a toggle that starts on runs the change with false, which writes
    // the same 0 back.
    toggle->SetIsOn(Volume() > 0.0f);
}

void VolumeToggleController::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    VolumeHasChangedEvent().Remove(this, &VolumeToggleController::VolumeHasChanged);
    if (engine::Toggle* toggle = _toggle.Get()) ControlSubscription::Remove(toggle->onValueChanged, this, "ToggleValueHasChanged");
}

void VolumeToggleController::ToggleValueHasChanged(bool isOn) {
    _writing = true;
    // The earlier volume is not remembered: music at 0.7 switched off and on again returns at the
    // default from OnVolume, not at 0.7.
    SetVolume(isOn ? OnVolume() : 0.0f);
    _writing = false;
}

void VolumeToggleController::VolumeHasChanged(float volume) {
    if (_writing) return;
    // Setting without notification matters here. If the slider moved from 0 to 0.1, a notifying
    // set would run the change with true and push the volume up to OnVolume.
    if (engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOnWithoutNotify(volume > 0.0f);
}

float MusicToggleController::Volume() const { return LocalSettings::MusicVolume(); }
void MusicToggleController::SetVolume(float volume) const { LocalSettings::SetMusicVolume(volume); }
float MusicToggleController::OnVolume() const { return LocalSettings::kDefaultMusicVolume; }
engine::Event<void(float)>& MusicToggleController::VolumeHasChangedEvent() const { return LocalSettings::MusicVolumeHasChangedEvent; }

float SoundToggleController::Volume() const { return LocalSettings::SoundVolume(); }
void SoundToggleController::SetVolume(float volume) const { LocalSettings::SetSoundVolume(volume); }
float SoundToggleController::OnVolume() const { return LocalSettings::kDefaultSoundVolume; }
engine::Event<void(float)>& SoundToggleController::VolumeHasChangedEvent() const { return LocalSettings::SoundVolumeHasChangedEvent; }
