// The window's own key shortcuts stay with the window: Alt+Enter toggles fullscreen and never
// reaches the game's input as Return (which switches the colour in play and presses on menus).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"

using namespace engine;

namespace {

// Notes what the game's input reports for Return, in the frame's Update as gameplay sees it.
class ReturnWatcher : public Behaviour {
 public:
  void Update() override {
    pressed = pressed || Input::GetKeyDown(KeyCode::Return);
    released = released || Input::GetKeyUp(KeyCode::Return);
  }
  bool pressed = false;
  bool released = false;
};

void Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

TEST(WindowShortcuts, AltEnterTogglesFullscreenWithoutReachingTheGame) {
  HeadlessEngine engine;
  WindowConfig config;
  config.offscreen = true;
  config.width = 160;
  config.height = 90;
  config.vsync = false;
  std::string error;
  if (!Window::Open(config, error)) GTEST_SKIP() << "no offscreen window here: " << error;
  SdlInput devices;
  Input::SetBackend(&devices);
  devices.Open();
  const int listener = Window::AddEventListener([&devices](const SDL_Event& e) { devices.HandleEvent(e); });
  auto* watcher = GameObject::Create("Watcher")->AddComponent<ReturnWatcher>();
  const auto frame = [] {
    Window::PumpEvents();
    Application::RunFrame(1.0f / 60);
  };

  struct Case {
    const char* name;
    Uint16 mod;
    bool reachesTheGame;
  };
  const Case cases[] = {{"Alt+Enter", KMOD_LALT, false}, {"Enter", KMOD_NONE, true}, {"Alt+Enter again", KMOD_RALT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool fullscreenBefore = Window::isFullscreen();
    watcher->pressed = watcher->released = false;
    Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, c.mod);
    frame();
    Key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);  // Alt may be let go first
    frame();
    frame();
    EXPECT_EQ(watcher->pressed, c.reachesTheGame);
    EXPECT_EQ(watcher->released, c.reachesTheGame);
    EXPECT_EQ(Window::isFullscreen(), c.reachesTheGame ? fullscreenBefore : !fullscreenBefore);
  }

  Window::RemoveEventListener(listener);
  Input::SetBackend(nullptr);
  devices.Close();
  Window::Close();
}

}  // namespace
