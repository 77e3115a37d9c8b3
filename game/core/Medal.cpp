/*
 * Registers the component and its enum names with the engine's reflection and turns a medal kind
 * into a picture on the image.
 */
#include "game/core/Medal.h"

#include "engine/data/Reflection.h"
#include "engine/ui/UIImage.h"

void Medal::Describe(engine::TypeInfo<Medal>& t) {
    t.Field("_medalImage", &Medal::_medalImage).Field("_sprites", &Medal::_sprites).Field("_medalType", &Medal::_medalType);
}

DICHROMA_ENUM(Medal::MedalTypeEnum, {"None", Medal::MedalTypeEnum::None}, {"Bronze", Medal::MedalTypeEnum::Bronze},
              {"Silver", Medal::MedalTypeEnum::Silver}, {"Gold", Medal::MedalTypeEnum::Gold})
DICHROMA_COMPONENT(Medal)

void Medal::SetMedalType(MedalTypeEnum medalType) {
    _medalType = medalType;
    engine::UIImage* image = _medalImage.Get();
    if (!image) return;
    // Silver (2) gives index 1, the second sprite. None gives -1 and Gold with two sprites gives
    // 2, and both disable the image.
    const int index = static_cast<int>(medalType) - 1;
    if (index < 0 || index >= static_cast<int>(_sprites.size())) {
        image->SetEnabled(false);
        return;
    }
    image->texture = _sprites[index];
    image->SetEnabled(true);
}
