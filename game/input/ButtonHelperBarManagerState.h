// ButtonHelperBarManagerState: which hint buttons the current screen offers on the controller
// button bar. One shared state for the program (Shared()): every screen that sets buttons and
// every bar use the same one, so they meet in it. Components keep a pointer field to it that is
// the shared state unless a test hands them another.
//
//   state->SetActive(Buttons::Back, true)   stores the flag and raises UpdateStateHandler
//   state->GetActive(Buttons::Back)
//   state->DeactiveAll()                    clears all flags, raises nothing
//   state->UpdateState()                    raises UpdateStateHandler (publish after DeactiveAll)
// A flag array that does not hold exactly ButtonsCount entries is replaced by an all-false one
// before a flag is stored.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Event.h"

namespace engine {
template <class T> class TypeInfo;
}

struct ButtonHelperBarManagerState {
    enum class Buttons : int32_t {
        HideBG = 0,
        Back = 1,
        Select = 2,
        Pause = 3,
        LoadLeaderboard = 4,
        LeaderboardShowFriends = 5,
        LeaderboardShowAll = 6,
        ButtonsCount = 7,
    };
    static constexpr int kButtonsCount = static_cast<int>(Buttons::ButtonsCount);

    static void Describe(engine::TypeInfo<ButtonHelperBarManagerState>& t);

    // The program's one state.
    static ButtonHelperBarManagerState* Shared();

    void SetActive(Buttons button, bool active);
    bool GetActive(Buttons button) const;
    void DeactiveAll();
    void UpdateState();

    std::vector<bool> buttonsState = std::vector<bool>(kButtonsCount, false);
    engine::Event<void()> UpdateStateHandler;

    ButtonHelperBarManagerState() = default;
    ButtonHelperBarManagerState(const ButtonHelperBarManagerState& other) : buttonsState(other.buttonsState) {}
    ButtonHelperBarManagerState& operator=(const ButtonHelperBarManagerState& other) {
        buttonsState = other.buttonsState;
        return *this;
    }
};
