#pragma once
// A 1280 x 720 canvas on a 1280 x 720 screen (one canvas unit per pixel) with helpers that add
// elements by their rectangle in canvas units (y up from the bottom left), for the widget and
// event-system tests. Input comes through ScriptedInput, the way players' input comes.
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiPointer.h"

namespace uitest {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Renderer::SetFramebufferSize(1280, 720);
    GameObject* go = engine::GameObject::Create("Canvas");
    canvas = go->AddComponent<engine::Canvas>();
  }
  using GameObject = engine::GameObject;

  // An element at x0..x1, y0..y1 under `parent` (the canvas when null), with an image that takes
  // pointer hits.
  GameObject* NewElement(const char* name, float x0, float y0, float x1, float y1, GameObject* parent = nullptr,
                         bool image = true) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&(parent ? parent : &canvas->gameObject())->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetOffsets({x0, y0}, {x1, y1});
    if (image) go->AddComponent<engine::UIImage>();
    return go;
  }
  engine::Button* NewButton(const char* name, float x0, float y0, float x1, float y1, GameObject* parent = nullptr) {
    GameObject* go = NewElement(name, x0, y0, x1, y1, parent);
    auto* b = go->AddComponent<engine::Button>();
    b->targetGraphic = go->GetComponent<engine::UIImage>();
    return b;
  }
  static GameObject* Selected() { return engine::EventSystem::currentSelectedGameObject(); }
  static const char* SelectedName() { return Selected() ? Selected()->name.c_str() : "(none)"; }

  // A tap (down and up in one frame) at a point in pixels, y up; two frames run.
  void Tap(float x, float y, int finger = 1) {
    input.Touch(finger, engine::TouchPhase::Began, {x, y});
    input.Touch(finger, engine::TouchPhase::Ended, {x, y});
    engine.Step(2);
  }
  void TapKey(engine::KeyCode key) {
    input.Tap(key);
    engine.Step();
  }

  engine::HeadlessEngine engine;
  engine::ScriptedInput input;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
