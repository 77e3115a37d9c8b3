#pragma once
// LevelCompleteLeaderboard: the level complete screen's leaderboard box: a names column and a
// times column with the three scores around the player's own, and a friends and an everyone
// button. Both scopes are built at once; the shared scope setting picks which one shows, and its
// change event refreshes the box without a new request.
//
//   LoadLeaderboardData(id, levelTime, onlyFromCache, completion(success))
//       an answer for another id, or after the box is gone, is ignored (no completion); an error
//       keeps the columns and reports false
//   FriendsButtonPressed() EveryoneButtonPressed()   set the shared scope
#include <functional>
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/core/LeaderboardScope.h"
#include "game/menus/LeaderboardColumns.h"

namespace engine {
class Button;
class UIText;
template <class T> class TypeInfo;
}

class LevelCompleteLeaderboard : public engine::Behaviour {
public:
    using Completion = std::function<void(bool)>;
    static void Describe(engine::TypeInfo<LevelCompleteLeaderboard>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadLeaderboardData(const std::string& leaderboardID, float levelTime, bool onlyFromCache, Completion completion);
    void FriendsButtonPressed();
    void EveryoneButtonPressed();

    const LeaderboardColumns& Columns() const { return _columns; }

private:
    void ShowChosenScope();
    void ScopeDidChange(LeaderboardScope scope);

    engine::Ref<engine::UIText> _leaderboardNamesText;
    engine::Ref<engine::UIText> _leaderboardTimesText;
    engine::Ref<engine::Button> _friendsButton;
    engine::Ref<engine::Button> _everyoneButton;
    LeaderboardColumns _columns;
};
