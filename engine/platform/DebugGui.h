#pragma once
// DebugGui: immediate-mode widgets for developer tools (sliders, buttons, lines of text), drawn on
// top of everything in the window. Built on Dear ImGui; players of a normal run never see it,
// since only developer components and the F3 overlay call it.
//
//   DebugGui::Open();                      // once the window's GL context is current
//   DebugGui::HandleEvent(&sdlEvent);      // every window event, before the game's input sees it
//   ... components call the widgets from Update, LateUpdate or AfterLateUpdate ...
//   DebugGui::Close();
// Open adds an engine system that starts the widgets' frame when the frame polls its devices and
// draws them after the renderer (so they are on top of the interface and in screenshots).
//
// Widgets, callable from any Update between BeginFrame and EndFrame:
//   if (DebugGui::BeginWindow("Icon", x, y)) { ... ; } DebugGui::EndWindow();   // always pair
//   DebugGui::SliderFloat("Distance", _radius, 0.1f, 0.8f)   true when the value changed
//   DebugGui::Button("Play")                                  true on the frame it was clicked
//   DebugGui::RepeatButton("Time step forward")               true every frame it is held down
//   DebugGui::Text("240.00 FPS")
// Without a window (headless runs, tests) or outside a frame the widgets do nothing: sliders keep
// their value and buttons answer false, so a component's own logic runs the same either way.
namespace engine {

class DebugGui {
 public:
  static bool Open();
  static void Close();
  static bool isOpen();
  // `sdlEvent` points at an SDL_Event. True when the widgets took it (a click on a slider).
  static bool HandleEvent(const void* sdlEvent);
  // True when a widget holds the mouse or keyboard, so the game should not act on that input.
  static bool wantsMouse();

  // Window at (x, y) pixels from the top left, sized to its contents.
  static bool BeginWindow(const char* title, float x, float y);
  static void EndWindow();
  static bool SliderFloat(const char* label, float& value, float min, float max);
  static bool Button(const char* label);
  static bool RepeatButton(const char* label);
  static void Text(const char* text);
};

}  // namespace engine
