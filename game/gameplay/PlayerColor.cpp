/*
 * Holds the player's colour, matches surface tags against it, and times the last switch.
 * SwitchColor and SetColor both go through Flip, which stores the colour, raises the event and
 * then restarts the clock. The tag matching reads the stored colour, so listeners get answers for
 * the new one.
 */
#include "game/gameplay/PlayerColor.h"

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"

void PlayerColor::SetGroundTags(std::string_view red, std::string_view blue, std::string_view neutral) {
    _redGroundTag = red;
    _blueGroundTag = blue;
    _neutralGroundTag = neutral;
}

void PlayerColor::Flip(bool initialChange) {
    // Undefined also becomes Blue.
    _currentColor = _currentColor == TessilColor::Blue ? TessilColor::Red : TessilColor::Blue;
    PlayerColorDidChangeEvent.Raise(_currentColor, initialChange);
    _timeSinceLastColorSwitch = 0.0f;
}

void PlayerColor::SwitchColor() { Flip(false); }

void PlayerColor::SetColor(TessilColor color) {
    if (color == _currentColor) return;
    Flip(true);
    // Replaces the 0 left by Flip, so a start or respawn does not count as a recent switch.
    _timeSinceLastColorSwitch = -1.0f;
}

bool PlayerColor::DoesTagMatchesPlayerColor(std::optional<std::string_view> tag) const {
    if (!tag) return false;
    if (_currentColor == TessilColor::Red && *tag == _redGroundTag) return true;
    if (_currentColor == TessilColor::Blue && *tag == _blueGroundTag) return true;
    return *tag == _neutralGroundTag;
}

bool PlayerColor::DoesObjectTagMatchesPlayerColor(const engine::GameObject& object) const {
    return DoesTagMatchesPlayerColor(std::string_view(object.tag));
}

bool PlayerColor::TagIsNotAColorTag(std::optional<std::string_view> tag) const {
    // A missing tag matches no colour, and here it counts as a non-colour surface.
    if (!tag) return true;
    return *tag != _redGroundTag && *tag != _blueGroundTag && *tag != _neutralGroundTag;
}

bool PlayerColor::ObjectTagIsNotAColorTag(const engine::GameObject& object) const {
    return TagIsNotAColorTag(std::string_view(object.tag));
}

TessilColor PlayerColor::ColorForTag(std::optional<std::string_view> tag) const {
    if (!tag) return TessilColor::Undefined;
    if (*tag == _blueGroundTag) return TessilColor::Blue;
    if (*tag == _redGroundTag) return TessilColor::Red;
    // Neutral and unknown tags both give Undefined; TagIsNotAColorTag tells them apart.
    return TessilColor::Undefined;
}

void PlayerColor::FixedUpdate() {
    // A clock at -1 stays stopped; after a switch it gains one step at a time, so three steps of
    // 0.02 s read 0.06.
    if (_timeSinceLastColorSwitch >= 0.0f) _timeSinceLastColorSwitch += engine::Time::fixedDeltaTime();
}

void PlayerColor::Describe(engine::TypeInfo<PlayerColor>& t) {
    t.Field("_redGroundTag", &PlayerColor::_redGroundTag)
        .Field("_blueGroundTag", &PlayerColor::_blueGroundTag)
        .Field("_neutralGroundTag", &PlayerColor::_neutralGroundTag)
        .Method("SwitchColor", &PlayerColor::SwitchColor)
        .Method("SetColor", &PlayerColor::SetColor);
}

DICHROMA_COMPONENT(PlayerColor)
