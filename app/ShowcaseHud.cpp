/*
 * Builds a tree of interface elements under one canvas and animates three of them from a driver
 * component on the root. The driver keeps plain pointers to the clock text, the countdown disc and
 * the bar fill, all made in the same scene. Each frame it works out their values afresh from the
 * running time, so nothing accumulates between frames.
 */
#include "app/ShowcaseHud.h"

#include <cmath>
#include <cstdio>

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// Anchors are fractions of the parent's rectangle and offsets are distances from them. Anchors {0,
// 1} to {1, 1} with offsets {0, -72} to {0, 0} give a full-width strip, 72 high, along the
// parent's top edge.
GameObject* Element(const char* name, Scene& scene, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 offsetMin, Vector2 offsetMax) {
  GameObject* go = GameObject::Create(name, &scene);
  go->transform().SetParent(&parent->transform(), false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetOffsets(offsetMin, offsetMax);
  return go;
}

// Runs the clock, the countdown and the bar from the frame time, formatting into a fixed buffer.
class ShowcaseHudDriver : public Behaviour {
 public:
  UIText* clock = nullptr;
  UIImage* countdown = nullptr;
  UIImage* bar = nullptr;
  void Update() override {
    const float t = Time::time() + 7.5f;
    const int seconds = static_cast<int>(t);
    // Truncated, not rounded, so the value stays within 0 to 99: 7.5 s gives "07.50". Seconds are
    // not split into minutes, so 75 s reads "75.00".
    const int hundredths = static_cast<int>((t - static_cast<float>(seconds)) * 100.0f);
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d", seconds, hundredths);
    clock->SetText(text);
    // Starts at 0.65, reaches empty after 2.6 s, then jumps back to full and empties every 4 s.
    countdown->fillAmount = 1.0f - std::fmod(Time::time() * 0.25f + 0.35f, 1.0f);
    // The cosine is mapped to 0 to 1: full at time 0, empty after about 6.3 s, full again after
    // about 12.6 s.
    bar->fillAmount = 0.5f + 0.5f * std::cos(Time::time() * 0.5f);
  }
};

}  // namespace

void AddShowcaseHud(Scene& scene) {
  GameObject* root = GameObject::Create("HUD", &scene);
  root->AddComponent<Canvas>();  // 1280 x 720 reference

  GameObject* bar = Element("TopBar", scene, root, {0, 1}, {1, 1}, {0, -72}, {0, 0});
  bar->AddComponent<UIImage>()->color = Color{0.08f, 0.10f, 0.16f, 0.55f};

  GameObject* icon = Element("ClockIcon", scene, bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {-118, -18}, {-82, 18});
  auto* iconImage = icon->AddComponent<UIImage>();
  iconImage->color = Color{1, 1, 1, 0.9f};
  iconImage->fillMethod = ImageFillMethod::Radial360;
  iconImage->fillAmount = 0.75f;

  // Starts 12 units right of the icon's edge (-70 against -82).
  GameObject* clock = Element("Time", scene, bar, {0.5f, 0}, {0.5f, 1}, {-70, 0}, {130, 0});
  auto* clockText = clock->AddComponent<UIText>();
  clockText->fontSize = 44;
  clockText->alignment = TextAnchor::MiddleLeft;
  // Room for the longest text the driver's 16-byte buffer can hold.
  clockText->text.reserve(16);

  GameObject* label = Element("Label", scene, bar, {0, 0}, {0, 1}, {24, 0}, {600, 0});
  auto* labelText = label->AddComponent<UIText>();
  labelText->fontSize = 28;
  labelText->alignment = TextAnchor::MiddleLeft;
  labelText->text = "<b>Dichroma</b> <color=#EE4D55>red</color> <color=#337AF2>blue</color>";

  // The resume countdown: a white disc that empties clockwise, half transparent.
  GameObject* countdown = Element("PauseResume", scene, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-90, -90}, {90, 90});
  auto* countdownImage = countdown->AddComponent<UIImage>();
  countdownImage->color = Color{1, 1, 1, 0.5f};
  countdownImage->fillMethod = ImageFillMethod::Radial360;

  // A boost bar along the bottom, in a group at 85 % alpha, tilted slightly.
  GameObject* boost = Element("SkateIndicator", scene, root, {0, 0}, {0, 0}, {40, 40}, {360, 64});
  boost->AddComponent<CanvasGroup>()->alpha = 0.85f;
  boost->AddComponent<UIImage>()->color = Color{0, 0, 0, 0.4f};
  // Inset by 4 on each side, which leaves the dark parent showing as a frame.
  GameObject* fill = Element("Fill", scene, boost, {0, 0}, {1, 1}, {4, 4}, {-4, -4});
  auto* fillImage = fill->AddComponent<UIImage>();
  fillImage->color = Color{0.20f, 0.48f, 0.95f, 1};
  fillImage->fillMethod = ImageFillMethod::Horizontal;
  // Turning the parent tilts the fill with it.
  boost->transform().SetLocalEulerAngles({0, 0, 3});

  // The three pointers must be set before the first Update, which uses them without a null check.
  auto* driver = root->AddComponent<ShowcaseHudDriver>();
  driver->clock = clockText;
  driver->countdown = countdownImage;
  driver->bar = fillImage;
}

void RegisterShowcaseHudScene() { SceneManager::RegisterScene("ShowcaseHud", [](Scene& scene) { AddShowcaseHud(scene); }); }
