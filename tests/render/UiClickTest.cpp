// A mouse click on the window, through SDL's event queue, the input back end and the pointer,
// presses the button drawn under it (window coordinates, y down, against canvas units, y up).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiPointer.h"

using namespace engine;

namespace {

// Stands in for game code behind a button. It takes no frame calls, so clicks changes only when
// Count is called.
class ClickCounter : public Behaviour {
 public:
  // The button's call names its method by text, so this string must match call.method in the test.
  static void Describe(TypeInfo<ClickCounter>& t) { t.Method("Count", &ClickCounter::Count); }
  bool ReceivesFrameCalls() const override { return false; }
  void Count() { ++clicks; }
  int clicks = 0;
};

// Queues a press and its release at one point in window pixels; they are delivered when the events
// are pumped.
void Click(int x, int yFromTop) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = yFromTop;
    e.button.which = 0;
    SDL_PushEvent(&e);
  }
}

TEST(UiClick, AMouseClickOnTheWindowPressesTheButtonUnderIt) {
  HeadlessEngine engine;
  WindowConfig config;
  config.offscreen = true;
  config.width = 320;
  config.height = 180;
  config.vsync = false;
  std::string error;
  if (!Window::Open(config, error)) GTEST_SKIP() << "no offscreen GL here: " << error;
  SdlInput devices;
  Input::SetBackend(&devices);
  devices.Open();
  // The listener holds devices by reference, so it has to be removed before devices goes out of
  // scope.
  const int listener = Window::AddEventListener([&devices](const SDL_Event& e) { devices.HandleEvent(e); });
  int windowWidth = 0, windowHeight = 0;
  // Asks for the real size, which need not equal the requested one.
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &windowWidth, &windowHeight);
  devices.SetWindowSize(windowWidth, windowHeight);
  UiPointer::SetTouchSpace(static_cast<float>(windowWidth), static_cast<float>(windowHeight));

  GameObject* root = GameObject::Create("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceWidth = 320;
  canvas->referenceHeight = 180;
  GameObject* go = GameObject::Create("Pause");
  go->transform().SetParent(&root->transform(), false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});  // the top-right corner, 60 x 40 units
  // On the 320 x 180 canvas the button covers x 260 to 320 and y 140 to 180, which is the top 40
  // rows of the window.
  rt->SetOffsets({-60, -40}, {0, 0});
  go->AddComponent<UIImage>();
  auto* counter = go->AddComponent<ClickCounter>();
  auto* button = go->AddComponent<Button>();
  PersistentCall call;
  call.target = counter;
  call.method = "Count";
  button->onClick.calls.push_back(call);

  // Events are pumped before each frame so that the frame can see them.
  const auto frames = [](int n) {
    for (int i = 0; i < n; ++i) {
      Window::PumpEvents();
      Application::RunFrame(1.0f / 60);
    }
  };
  // 20 from the top is y = 160 on the canvas, inside the button. Without the flip it would be y =
  // 20 and miss.
  Click(300, 20);  // near the top-right corner of the window
  frames(3);
  EXPECT_EQ(counter->clicks, 1);
  // The first point is y = 20 on the canvas, under the button's lower edge at 140; the second has
  // the right height but lies left of x = 260.
  Click(300, 160);  // bottom right: below the button
  Click(20, 20);    // top left
  frames(3);
  EXPECT_EQ(counter->clicks, 1);

  // Input lets go of devices before it is closed and destroyed, and the shared pointer and input
  // state is reset for later tests.
  Window::RemoveEventListener(listener);
  Input::SetBackend(nullptr);
  devices.Close();
  UiPointer::SetTouchSpace(0, 0);
  Window::Close();
}

}  // namespace

DICHROMA_COMPONENT(ClickCounter)
