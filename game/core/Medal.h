#pragma once
// Medal: the kinds of medal a finishing time earns, and the interface element that shows one.
//
//   Medal::MedalTypeEnum::None    no medal (the level was never finished)
//   Medal::MedalTypeEnum::Bronze  any finishing time
//   Medal::MedalTypeEnum::Silver  at most the level's silver limit
//   Medal::MedalTypeEnum::Gold    at most the level's gold limit
//
// The limits and the rule that picks a medal live on LevelStaticData
// (MedalTypeForTime, NextMedalTimeForTime).
//
// As a component: `_medalImage` (the image) shows `_sprites[MedalType − 1]` (three texture names:
// bronze, silver, gold, in that order) and is disabled for None. A kind without a picture in the
// list (too short a list) also disables the image.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class UIImage;
template <class T> class TypeInfo;
}

class Medal : public engine::Behaviour {
public:
    enum class MedalTypeEnum : int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

    static void Describe(engine::TypeInfo<Medal>& t);

    MedalTypeEnum MedalType() const { return _medalType; }
    void SetMedalType(MedalTypeEnum medalType);

private:
    engine::Ref<engine::UIImage> _medalImage;
    std::vector<std::string> _sprites;
    MedalTypeEnum _medalType = MedalTypeEnum::None;
};
