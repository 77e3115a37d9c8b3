#pragma once
// PlayerColor: the character's colour and the three surface tags.
//
//   CurrentColor()                       Red or Blue (Blue at creation)
//   TimeSinceLastColorSwitch()           seconds of game time since the last flip; -1 before the
//                                        first switch of the run and after every SetColor that
//                                        changed the colour
//   SwitchColor()                        flip, initialChange = false (the player or a gate)
//   SetColor(color)                      flip to `color` if different, initialChange = true, and
//                                        the switch clock goes back to -1 (start and checkpoints)
//   DoesTagMatchesPlayerColor(tag)       own colour's tag or the neutral tag
//   TagIsNotAColorTag(tag)               none of the three tags (or no tag)
//   ColorForTag(tag)                     Red / Blue for the coloured tags, else Undefined
//   PlayerColorDidChangeEvent(color, initialChange)
//                                        raised after the colour is stored and before the switch
//                                        clock restarts, so a listener still reads the time since
//                                        the previous switch
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "game/gameplay/TessilColor.h"

namespace engine {
class GameObject;
template <class T> class TypeInfo;
}

class PlayerColor : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<PlayerColor>& t);

    TessilColor CurrentColor() const { return _currentColor; }
    float TimeSinceLastColorSwitch() const { return _timeSinceLastColorSwitch; }

    void SwitchColor();
    void SetColor(TessilColor color);

    bool DoesTagMatchesPlayerColor(std::optional<std::string_view> tag) const;
    bool DoesObjectTagMatchesPlayerColor(const engine::GameObject& object) const;
    bool TagIsNotAColorTag(std::optional<std::string_view> tag) const;
    bool ObjectTagIsNotAColorTag(const engine::GameObject& object) const;
    TessilColor ColorForTag(std::optional<std::string_view> tag) const;

    const std::string& RedGroundTag() const { return _redGroundTag; }
    const std::string& BlueGroundTag() const { return _blueGroundTag; }
    const std::string& NeutralGroundTag() const { return _neutralGroundTag; }
    // Scene-data setters for code-built players.
    void SetGroundTags(std::string_view red, std::string_view blue, std::string_view neutral);

    engine::Event<void(TessilColor, bool)> PlayerColorDidChangeEvent;

    void FixedUpdate() override;

private:
    void Flip(bool initialChange);

    std::string _redGroundTag = "RedPlatform";
    std::string _blueGroundTag = "BluePlatform";
    std::string _neutralGroundTag = "NeutralPlatform";
    TessilColor _currentColor = TessilColor::Blue;
    float _timeSinceLastColorSwitch = -1.0f;
};
