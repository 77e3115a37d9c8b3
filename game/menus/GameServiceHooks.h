#pragma once
// GameServiceHooks: the few calls the selection screens make into the platform game service and
// the leaderboards (sign-in state, reconnect, the platform's own leaderboard view, dropping a
// cached leaderboard). The online work fills them in; until then no player is signed in, a
// reconnect and the platform view are only logged, and there is no cache to drop.
#include <functional>
#include <string>

#include "engine/base/Event.h"

struct GameServiceHooks {
    static inline std::function<bool()> Authenticated;
    static inline std::function<void(bool)> Reconnect;
    static inline std::function<void(const std::string&)> PresentLeaderboardViewController;
    static inline std::function<void(const std::string&)> InvalidateCache;
    static inline engine::Event<void()> LocalPlayerDidAuthenticateEvent;
    static inline engine::Event<void()> LocalPlayerDidUnauthenticateEvent;

    static bool IsAuthenticated() { return Authenticated && Authenticated(); }
};
