#include "engine/platform/DebugGui.h"

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/base/System.h"

namespace engine {
namespace {
bool g_open = false;
bool g_inFrame = false;  // between the frame's device poll and its drawing: widgets may be issued

void BeginFrame() {
  if (!g_open || g_inFrame) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  g_inFrame = true;
}

void EndFrame() {
  if (!g_inFrame) return;
  g_inFrame = false;
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Added when the widgets open, so after the renderer: its Draw comes after the frame's drawing.
class DebugGuiSystem : public EngineSystem {
 public:
  void PollDevices() override { BeginFrame(); }
  void Draw() override { EndFrame(); }
};
DebugGuiSystem g_system;
}  // namespace

bool DebugGui::Open() {
  if (g_open) return true;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  if (window == nullptr || context == nullptr) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the program: the tools start the same every time
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  g_open = true;
  Systems::Add(&g_system);
  return true;
}

void DebugGui::Close() {
  if (!g_open) return;
  Systems::Remove(&g_system);
  if (g_inFrame) ImGui::EndFrame();
  g_inFrame = false;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  g_open = false;
}

bool DebugGui::isOpen() { return g_open; }

bool DebugGui::HandleEvent(const void* sdlEvent) {
  if (!g_open) return false;
  ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
  return ImGui::GetIO().WantCaptureMouse;
}

bool DebugGui::wantsMouse() { return g_open && ImGui::GetIO().WantCaptureMouse; }

bool DebugGui::BeginWindow(const char* title, float x, float y) {
  if (!g_inFrame) return false;
  ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.75f);
  // Begin must be paired with End even when it answers false (the window is collapsed).
  return ImGui::Begin(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
}

void DebugGui::EndWindow() {
  if (g_inFrame) ImGui::End();
}

bool DebugGui::SliderFloat(const char* label, float& value, float min, float max) {
  if (!g_inFrame) return false;
  return ImGui::SliderFloat(label, &value, min, max);
}

bool DebugGui::Button(const char* label) {
  if (!g_inFrame) return false;
  return ImGui::Button(label);
}

bool DebugGui::RepeatButton(const char* label) {
  if (!g_inFrame) return false;
  ImGui::Button(label);
  return ImGui::IsItemActive();
}

void DebugGui::Text(const char* text) {
  if (!g_inFrame) return;
  ImGui::TextUnformatted(text);
}

}  // namespace engine
