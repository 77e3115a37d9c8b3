/*
 * Derives a red and a blue from two source materials and writes one of them into a third. Awake
 * caches both colours, subscribes to the player's colour event and applies the current colour;
 * later events only choose between the cached values. SetMaterials repeats the caching when it
 * comes after Awake, and OnDestroy drops the subscription.
 */
#include "game/gameplay/CharacterColors.h"

#include "engine/data/Reflection.h"
#include "engine/render/Material.h"
#include "game/gameplay/PlayerColor.h"
#include "game/util/ExtensionMethods.h"

namespace {
// The material's colour with its value replaced, hue and saturation kept.
engine::Color WithValue(const engine::Material& material, float value) {
    return ExtensionMethods::ColorWithValue(material.GetColor(CharacterColors::kColorProperty), value);
}
}  // namespace

void CharacterColors::SetMaterials(std::shared_ptr<engine::Material> redMaterial,
                                   std::shared_ptr<engine::Material> blueMaterial,
                                   std::shared_ptr<engine::Material> tessilMaterial) {
    _redMaterial = std::move(redMaterial);
    _blueMaterial = std::move(blueMaterial);
    _tessilMaterial = std::move(tessilMaterial);
    // Before Awake it is enough to store the pointers, since Awake derives the colours itself.
    if (awakeCalled()) {
        if (_redMaterial) _redColor = WithValue(*_redMaterial, _colorValue);
        if (_blueMaterial) _blueColor = WithValue(*_blueMaterial, _colorValue);
        if (_playerColor) ApplyColor(_playerColor->CurrentColor());
    }
}

void CharacterColors::Awake() {
    // A null material leaves the field's default, pure red or pure blue, which is not scaled by
    // _colorValue. Both colours must be cached before ApplyColor reads them below.
    if (_redMaterial) _redColor = WithValue(*_redMaterial, _colorValue);
    if (_blueMaterial) _blueColor = WithValue(*_blueMaterial, _colorValue);
    if (_playerColor) {
        _playerColor->PlayerColorDidChangeEvent.Add(this, &CharacterColors::OnPlayerColorDidChange);
        ApplyColor(_playerColor->CurrentColor());
    }
}

void CharacterColors::OnDestroy() {
    if (_playerColor) _playerColor->PlayerColorDidChangeEvent.Remove(this, &CharacterColors::OnPlayerColorDidChange);
}

void CharacterColors::ApplyColor(TessilColor color) {
    // Any colour other than Blue selects red.
    if (_tessilMaterial) _tessilMaterial->SetColor(kColorProperty, color == TessilColor::Blue ? _blueColor : _redColor);
}

void CharacterColors::OnPlayerColorDidChange(TessilColor color, bool) { ApplyColor(color); }

void CharacterColors::Describe(engine::TypeInfo<CharacterColors>& t) {
    t.Field("_playerColor", &CharacterColors::_playerColor).Field("_colorValue", &CharacterColors::_colorValue);
}

DICHROMA_COMPONENT(CharacterColors)
