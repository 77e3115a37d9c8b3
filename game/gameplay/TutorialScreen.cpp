/*
 * Switches a screen's two animation objects on and announces show or hide to them, acting only
 * when the state changes.
 */
#include "game/gameplay/TutorialScreen.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"

void TutorialScreen::Describe(engine::TypeInfo<TutorialScreen>& t) {
    t.Field("_ID", &TutorialScreen::_ID)
        .Field("_tutorialAnimation", &TutorialScreen::_tutorialAnimation)
        .Field("_tutorialUIAnimation", &TutorialScreen::_tutorialUIAnimation)
        .Field("_show", &TutorialScreen::_show);
}

DICHROMA_COMPONENT(TutorialScreen)

void TutorialScreen::Awake() {
    if (engine::GameObject* a = _tutorialAnimation.Get()) a->SetActive(false);
    if (engine::GameObject* b = _tutorialUIAnimation.Get()) b->SetActive(false);
}

void TutorialScreen::SetShow(bool show) {
    if (show == _show) return;
    _show = show;
    engine::GameObject* objects[] = {_tutorialAnimation.Get(), _tutorialUIAnimation.Get()};
    // Both objects are activated before either is told to show. On hiding they are left active,
    // since deactivating them here would cut off their hide animation.
    if (show)
        for (engine::GameObject* o : objects)
            if (o) o->SetActive(true);
    for (engine::GameObject* o : objects)
        if (o) engine::SendMessage(*o, show ? "Show" : "Hide");
}
