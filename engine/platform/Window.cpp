/*
 * Keeps the single SDL window and its OpenGL context in file-level globals, where a non-null
 * g_window means open. Open starts SDL video, then the window, then the context, and takes down
 * what it started when a step fails; Close releases GPU resources before it deletes the context.
 * Between the two, PumpEvents turns SDL events into pause, quit, resize and fullscreen changes and
 * passes them on to the listeners. The pixel size is pushed to Renderer and read back from there.
 * Listeners and the title note outlive a window, so they apply again after a reopen.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkyRenderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/ui/UiTexture.h"

namespace engine {

namespace {

SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
bool g_fullscreen = false;

// Keys whose press the window kept for itself, so that their release is kept too.
std::array<bool, SDL_NUM_SCANCODES>& SwallowedKeys() {
  static std::array<bool, SDL_NUM_SCANCODES> keys{};
  return keys;
}
int g_nextListener = 1;
std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> g_listeners;
std::string g_title = "Dichroma";
std::string g_titleNote;

// Does nothing without a window: the note stays in g_titleNote, and Open calls this again once it
// has a window and its title.
void ApplyTitle() {
  if (!g_window) return;
  const std::string title = g_titleNote.empty() ? g_title : g_title + " - " + g_titleNote;
  SDL_SetWindowTitle(g_window, title.c_str());
}

// Asks for the size in pixels, which on a high-DPI screen is larger than the window size SDL
// events report. Needs an open window.
void UpdateDrawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(g_window, &w, &h);
  Renderer::SetFramebufferSize(w, h);
}

}  // namespace

void Window::SetTitleNote(const std::string& note) {
  g_titleNote = note;
  ApplyTitle();
}

const std::string& Window::titleNote() { return g_titleNote; }

void Window::PumpEvents() {
  if (!g_window) return;
  {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          Application::Quit();
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          Application::NotifyPause(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          Application::NotifyPause(false);
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
              // Minimising can bring both a minimised and a focus-lost event, so the isPaused test
              // lets just the first one notify. The resume case below is guarded the same way.
              if (!Application::isPaused()) Application::NotifyPause(true);
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
              if (Application::isPaused()) Application::NotifyPause(false);
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
              UpdateDrawableSize();
              break;
            default:
              break;
          }
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
            // A held key keeps sending key-down events marked as repeats; without this test the
            // window would flip back and forth until release.
            if (!e.key.repeat) Window::ToggleFullscreen();
            // The window's own shortcut: the game never sees the key (Return would switch the
            // colour or press a menu item), nor its release.
            SwallowedKeys()[e.key.keysym.scancode] = true;
            // Continues the polling loop, so the listeners below are skipped; a break would only
            // leave the switch and still deliver the key.
            continue;
          }
          break;
        case SDL_KEYUP:
          // Matched by scancode alone, without looking at Alt again: in Alt+Enter the player may
          // let go of Alt first, and the Return release must still be kept back.
          if (e.key.keysym.scancode < SDL_NUM_SCANCODES && SwallowedKeys()[e.key.keysym.scancode]) {
            SwallowedKeys()[e.key.keysym.scancode] = false;
            continue;
          }
          break;
        default:
          break;
      }
      // Listeners must not add or remove listeners from inside this call, as that would change the
      // vector being walked.
      for (auto& [handle, listener] : g_listeners) listener(e);
      // Checked after the listeners, so they still receive the quit event itself; events behind it
      // stay in SDL's queue.
      if (Application::isQuitting()) return;
    }
  }
}

namespace {
// Gives the window its icon from an interface image. The desktop copies the pixels.
void SetWindowIcon(SDL_Window* window, const std::string& name) {
  UiTexture* icon = UiTexture::Find(name);
  if (!icon || icon->format() != UiTextureFormat::Rgba8) return;  // Find logged why
  // The surface borrows the icon's pixels instead of copying them, so the image must live until
  // SDL_SetWindowIcon returns. The pitch is 4 bytes per pixel: a 64 pixel wide icon has rows of
  // 256 bytes. RGBA32 means R, G, B, A in byte order on any machine.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels().data(), icon->width(), icon->height(), 32,
                                                            icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}
}  // namespace

// Returns true at once when a window is already open, ignoring the new config. After a failure
// g_window is null again, so the caller may go on without a window or try again.
bool Window::Open(const WindowConfig& config, std::string& error) {
  if (g_window) return true;
  // SDL picks its video driver during initialisation, so this has to be set first. It overwrites a
  // value from the environment, whereas the class names below are set with 0 and leave the user's
  // own value alone.
  if (config.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // The desktop matches the window to the menu entry (StartupWMClass=dichroma) by this class.
  setenv("SDL_VIDEO_X11_WMCLASS", "dichroma", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "dichroma", 0);
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  // The GL attributes are read when the window and context are created, so they must come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  g_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.width, config.height, flags);
  if (!g_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  if (!config.offscreen && !config.icon.empty()) SetWindowIcon(g_window, config.icon);
  g_title = config.title;
  ApplyTitle();
  g_context = SDL_GL_CreateContext(g_window);
  if (!g_context) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // Acts on the current context, which SDL_GL_CreateContext has just made current; the glGetString
  // calls below depend on that too.
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  g_fullscreen = config.fullscreen;
  Renderer::Install();
  Renderer::SetGpuAvailable(true);
  UpdateDrawableSize();
  Log::Info("Window: {}x{} pixels, OpenGL {} on {}", Renderer::framebufferWidth(), Renderer::framebufferHeight(),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Window::Close() {
  if (!g_window) return;
  // From here to OnContextLost the order matters: GL objects can only be deleted while their
  // context exists, so the context goes after all of them, and the window after the context.
  StaticBatcher::Instance().Clear();  // merged meshes free their buffers while the context lives
  SkyRenderer::ReleaseGpu();
  ParticleSystem::ReleaseGpuAll();
  Shader::ReleaseAll();
  UiRenderer::ReleaseGpu();
  Graphics::OnContextLost();
  RenderTexture::OnContextLost();
  Renderer::SetGpuAvailable(false);
  SDL_GL_DeleteContext(g_context);
  SDL_DestroyWindow(g_window);
  g_context = nullptr;
  g_window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::isOpen() { return g_window != nullptr; }

void Window::Present() {
  if (g_window) SDL_GL_SwapWindow(g_window);
}

void Window::ToggleFullscreen() {
  if (!g_window) return;
  g_fullscreen = !g_fullscreen;
  SDL_SetWindowFullscreen(g_window, g_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Updates the size right away, so a frame drawn before the resize event arrives already uses it.
  UpdateDrawableSize();
}

bool Window::isFullscreen() { return g_fullscreen; }
int Window::drawableWidth() { return Renderer::framebufferWidth(); }
int Window::drawableHeight() { return Renderer::framebufferHeight(); }

// Handles count up from 1 and are not reused after a removal, so an old handle can't hit a newer
// listener.
int Window::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  g_listeners.emplace_back(g_nextListener, std::move(listener));
  return g_nextListener++;
}

void Window::RemoveEventListener(int handle) {
  for (auto it = g_listeners.begin(); it != g_listeners.end(); ++it)
    if (it->first == handle) {
      // Erasing invalidates the iterator, hence the immediate return. An unknown handle matches
      // nothing and is ignored.
      g_listeners.erase(it);
      return;
    }
}

}  // namespace engine
