// TutorialScreenManager: shows tutorial screens by ID and calls back when the player closes one.
//
//   PresentTutorialScreenWithID(id, handler)   shows the first screen with that `_ID` and keeps the
//                                              handler (nothing at all when no screen matches)
//   HideTutorialScreenWithID(id)               hides the first screen with that `_ID`
//   CloseButtonPressed()                       calls the kept handler (the screens' close button)
//
// Fields (scene data): `_tutorialScreens` (TutorialScreen references).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "game/core/Singleton.h"

namespace engine {
template <class T> class TypeInfo;
}

class TutorialScreen;

class TutorialScreenManager : public Singleton<TutorialScreenManager> {
public:
    static void Describe(engine::TypeInfo<TutorialScreenManager>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void PresentTutorialScreenWithID(std::string_view id, std::function<void()> completionHandler);
    void HideTutorialScreenWithID(std::string_view id);
    void CloseButtonPressed();

    std::vector<engine::Ref<TutorialScreen>> _tutorialScreens;

private:
    TutorialScreen* Find(std::string_view id) const;
    std::function<void()> _completionHandler;
};
