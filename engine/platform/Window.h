#pragma once
// Window: the game's one SDL2 window with an OpenGL 3.3 core context (through libepoxy), and the
// device event pump of frame step 1. Resizable, high-DPI aware, vsync; F11 and Alt+Enter toggle
// fullscreen. Losing focus or being minimised (and the platform's background events) notify the
// app pause; closing the window quits the app (which saves through the quit notification).
//
//   WindowConfig config; config.title = "Dichroma";
//   std::string error;
//   if (!Window::Open(config, error)) { ...fall back to headless... }
//   while (!Application::isQuitting()) {
//     Window::PumpEvents();          // frame step 1, before the input system polls
//     Application::RunFrame(dt);
//     Window::Present();
//   }
//   Window::Close();
//
// Offscreen: with `offscreen` set (or no display available) the window is created hidden on SDL's
// offscreen video driver (Mesa's software GL), so screenshots work on a machine with no display.
// Every SDL event is also handed to the listeners (the input back end registers one), except the
// window's own shortcuts (F11, Alt+Enter: press and release), which never reach the game's input.
#include <functional>
#include <string>

union SDL_Event;

namespace engine {

struct WindowConfig {
  std::string title = "Dichroma";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool offscreen = false;  // hidden window on the offscreen driver, for screenshots and tests
  // The window's icon, an interface image by name (content/textures/NAME.png), shown by the desktop
  // in the task bar and the window switcher. A missing file keeps the desktop's default icon and
  // logs one error; empty sets none.
  std::string icon = "AppIcon";
};

class Window {
 public:
  static bool Open(const WindowConfig& config, std::string& error);
  static void Close();
  static bool isOpen();
  static void Present();  // swaps buffers
  // Drains SDL's event queue: window, pause and quit handling, then every listener. The play
  // loop calls it right before Application::RunFrame so input changes belong to that frame.
  static void PumpEvents();
  static void ToggleFullscreen();
  static bool isFullscreen();
  static int drawableWidth();
  static int drawableHeight();
  // A short notice for the player shown after the title ("Dichroma - NOTE"), kept for a window
  // opened later; "" removes it. For conditions the player must know of while playing (progress
  // that cannot be saved) while the game has no screen of its own to tell them.
  static void SetTitleNote(const std::string& note);
  static const std::string& titleNote();
  // Listeners receive every polled SDL event, in registration order. Returns a handle for removal.
  static int AddEventListener(std::function<void(const SDL_Event&)> listener);
  static void RemoveEventListener(int handle);
};

}  // namespace engine
