#pragma once
// ExtraStarManager: the level's extra star (one per level scene, ExtraStarManager::Instance()).
//
//   RegisterExtraStar(s)        s becomes the star the hide switch controls (a later registration
//                               replaces an earlier one; every registered star still counts when
//                               picked); deactivated at once if the star is hidden
//   ExtraStarWasPicked()        a registered star was picked in this run
//   HideExtraStar() / SetHideExtraStar(b)   a change (de)activates the registered star
//   ExtraStarWasPickedUpEvent   once per pickup, after ExtraStarWasPicked became true
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "game/core/Singleton.h"

class ExtraStar;

namespace engine {
template <class T> class TypeInfo;
}

class ExtraStarManager : public Singleton<ExtraStarManager> {
public:
    static void Describe(engine::TypeInfo<ExtraStarManager>& t);

    void RegisterExtraStar(ExtraStar& star);
    bool ExtraStarWasPicked() const { return _extraStarWasPicked; }
    bool HideExtraStar() const { return _hideExtraStar; }
    void SetHideExtraStar(bool hide);
    ExtraStar* RegisteredExtraStar() const;

    engine::Event<void()> ExtraStarWasPickedUpEvent;

private:
    void OnExtraStarWasPickedUp();

    engine::Ref<ExtraStar> _extraStar;
    bool _hideExtraStar = false;
    bool _extraStarWasPicked = false;
};
