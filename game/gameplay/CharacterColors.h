#pragma once
// CharacterColors: the character's own material in the colour of the platforms it may touch.
//
// At creation the red and blue colours are taken from the platforms' materials with their
// value (the V of hue-saturation-value) replaced by _colorValue (0.7), hue and saturation kept.
// The character's material ("_Color" of _tessilMaterial, shared by its model) gets the blue one
// while the character is blue and the red one otherwise, at creation and on every colour
// change (initial ones included).
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/gameplay/TessilColor.h"

class PlayerColor;

namespace engine {
class Material;
template <class T> class TypeInfo;
}

class CharacterColors : public engine::Behaviour {
public:
    static constexpr const char* kColorProperty = "_Color";

    static void Describe(engine::TypeInfo<CharacterColors>& t);

    // Scene-data setters (materials are set by the code that builds the level's look).
    void SetMaterials(std::shared_ptr<engine::Material> redMaterial, std::shared_ptr<engine::Material> blueMaterial,
                      std::shared_ptr<engine::Material> tessilMaterial);
    void SetPlayerColor(PlayerColor* playerColor) { _playerColor = playerColor; }

    engine::Color RedColor() const { return _redColor; }
    engine::Color BlueColor() const { return _blueColor; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyColor(TessilColor color);
    void OnPlayerColorDidChange(TessilColor color, bool initialChange);

    std::shared_ptr<engine::Material> _redMaterial;
    std::shared_ptr<engine::Material> _blueMaterial;
    engine::Ref<PlayerColor> _playerColor;
    std::shared_ptr<engine::Material> _tessilMaterial;
    float _colorValue = 0.7f;
    engine::Color _redColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color _blueColor{0.0f, 0.0f, 1.0f, 1.0f};
};
