// Reading and feeding input during play allocates nothing: a run of frames of pressing,
// releasing, touching, moving sticks and asking for every action, counted through the
// sanitizer's allocation hooks (the test build runs with AddressSanitizer).
#include "InputTestSupport.h"

#include "engine/input/SdlInput.h"
#include "game/input/GeneralInput.h"
#include "game/input/InputManager.h"

#include <SDL2/SDL.h>

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace {

std::atomic<bool> gCounting{false};
std::atomic<int> gAllocations{0};

#if defined(__SANITIZE_ADDRESS__)
void CountMalloc(const volatile void*, size_t) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
}
void IgnoreFree(const volatile void*) {}

bool InstallHooks() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&CountMalloc, &IgnoreFree) != 0;
    return installed;
}
#else
bool InstallHooks() { return false; }
#endif

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

} // namespace

TEST_F(ScriptedInputFixture, PlayFramesAllocateNothing) {
    if (!InstallHooks()) GTEST_SKIP() << "allocation hooks need the sanitizer build";
    engine::SdlInput sdl;
    sdl.SetWindowSize(640, 480);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;

    int sink = 0;
    auto frame = [&](int i) {
        // Feed: keys, pad buttons, a stick, a named axis, a finger, on-screen buttons, SDL events.
        if (i % 4 == 0) input.Press(KeyCode::Space); else if (i % 4 == 2) input.Release(KeyCode::Space);
        if (i % 3 == 0) input.TapButton(5);
        input.SetAxis(0, (i % 10) / 10.0f);
        input.SetAxis("dpadX", i % 2 == 0 ? -1.0f : 0.0f);
        input.Touch(1, i % 5 == 0 ? TouchPhase::Began : (i % 5 == 4 ? TouchPhase::Ended : TouchPhase::Moved),
                    Vector2{static_cast<float>(i), 10.0f});
        if (i % 2 == 0) InputManager::ActionPress(InputActionType::LeftArrow);
        else InputManager::ActionRelease(InputActionType::LeftArrow);
        key.type = i % 2 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
        sdl.HandleEvent(key);
        Frame();
        // Read: every action, the virtual names, touches, controller names.
        for (int a = 0; a < 12; ++a) {
            sink += GeneralInput::GetButtonDown(static_cast<GeneralInput::Action>(a));
            sink += GeneralInput::GetButton(static_cast<GeneralInput::Action>(a));
        }
        sink += Input::GetButtonDown("Submit") + Input::GetButton("Cancel") + Input::GetButtonUp("Pause");
        sink += static_cast<int>(Input::GetAxis("Horizontal") * 10 + Input::GetAxisRaw("dpadX"));
        for (int t = 0; t < Input::touchCount(); ++t) sink += Input::GetTouch(t).fingerId;
        std::string_view names[engine::kMaxControllers];
        sink += Input::GetJoystickNames(names);
        InputManager::EndOfFrame();
    };
    for (int i = 0; i < 20; ++i) frame(i);  // warm-up: unknown-name reports and the like happen here

    gAllocations = 0;
    gCounting = true;
    for (int i = 20; i < 220; ++i) frame(i);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0) << "allocations in 200 frames of input";
    EXPECT_NE(sink, 0);
    InputManager::ResetState();
}
