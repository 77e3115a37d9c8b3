/*
 * Works out where interface elements lie on the canvas and the screen, and how canvas groups fade
 * or lock them. A canvas turns the screen size into a scale and a rectangle in canvas units;
 * RectTransform nests each element's rectangle inside its parent's from there, and ScreenRect
 * converts the result to pixels. Two shared lists back this: the enabled canvases, kept by
 * OnEnable and OnDisable, and the canvas groups, kept by their constructors and destructor.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Ui.h"

namespace engine {

namespace {
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

// ---- Canvas ----

void Canvas::Describe(TypeInfo<Canvas>& t) {
  t.Field("referenceWidth", &Canvas::referenceWidth)
      .Field("referenceHeight", &Canvas::referenceHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

// The negated comparisons also catch NaN, so the result is positive and CanvasRect can divide by
// it. With a 1920 by 1080 reference, a 1080 by 1920 screen gives min(1.78, 0.5625) = 0.5625, and
// the canvas becomes 1920 units wide and about 3413 high.
float Canvas::ScaleFactor(float screenWidth, float screenHeight) const {
  if (!(referenceHeight > 0.0f) || !(screenHeight > 0.0f)) return 1.0f;
  const float byHeight = screenHeight / referenceHeight;
  if (!(referenceWidth > 0.0f) || !(screenWidth > 0.0f)) return byHeight;
  // The smaller of the two: the whole reference rectangle always fits on the screen, so a
  // layout made for it is never cut off on a narrow (portrait, 4:3) screen.
  return std::min(byHeight, screenWidth / referenceWidth);
}

Rect Canvas::CanvasRect(float screenWidth, float screenHeight) const {
  const float scale = ScaleFactor(screenWidth, screenHeight);
  return Rect{0.0f, 0.0f, screenWidth / scale, screenHeight / scale};
}

const std::vector<Canvas*>& Canvas::allCanvases() { return EnabledCanvases(); }

// Starts at the object itself, so an object with its own Canvas yields that one rather than an
// outer canvas.
Canvas* Canvas::Of(const GameObject& object) {
  for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

void Canvas::OnEnable() {
  auto& list = EnabledCanvases();
  // A second entry would put the canvas into the draw list twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
  auto& list = EnabledCanvases();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// ---- RectTransform ----

void RectTransform::Describe(TypeInfo<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("offsetMin", &RectTransform::offsetMin)
      .Field("offsetMax", &RectTransform::offsetMax)
      .Field("pivot", &RectTransform::pivot);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  anchorMin = min;
  anchorMax = max;
  ++_changeCount;
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  offsetMin = min;
  offsetMax = max;
  ++_changeCount;
}

// Pivot, rotation and scale play no part here. In a parent of 1920 by 1080 at the origin, anchors
// (0.5, 0) and (1, 1) with offsets (10, 20) and (-10, -20) give x from 970 to 1910 and y from 20
// to 1060, a rectangle of 940 by 1040.
Rect RectTransform::RectIn(const Rect& parent) const {
  const float x0 = parent.x + anchorMin.x * parent.width + offsetMin.x;
  const float y0 = parent.y + anchorMin.y * parent.height + offsetMin.y;
  const float x1 = parent.x + anchorMax.x * parent.width + offsetMax.x;
  const float y1 = parent.y + anchorMax.y * parent.height + offsetMax.y;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::CanvasRect(const GameObject& object, float screenWidth, float screenHeight, Rect& out) {
  // Collect the chain up to the canvas (fixed depth: interfaces are shallow; deeper chains are
  // refused rather than allocated for).
  constexpr int kMaxDepth = 64;
  const RectTransform* chain[kMaxDepth];
  int depth = 0;
  const Canvas* canvas = nullptr;
  for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    GameObject& go = t->gameObject();
    // The canvas test comes before the RectTransform test, so a RectTransform on the canvas object
    // itself is left out: the root rectangle comes from the canvas's reference size and the screen
    // alone.
    if (Canvas* c = go.GetComponent<Canvas>()) {
      canvas = c;
      break;
    }
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
      if (depth == kMaxDepth) return false;
      chain[depth++] = rt;
    }
  }
  if (canvas == nullptr) return false;
  Rect rect = canvas->CanvasRect(screenWidth, screenHeight);
  // chain[0] is the object itself, so the loop runs backwards to place the outermost parent first.
  // Ancestors without a RectTransform were passed over and don't affect the result.
  for (int i = depth - 1; i >= 0; --i) rect = chain[i]->RectIn(rect);
  out = rect;
  return true;
}

bool RectTransform::ScreenRect(const GameObject& object, float screenWidth, float screenHeight, Rect& out) {
  Rect canvasRect;
  if (!CanvasRect(object, screenWidth, screenHeight, canvasRect)) return false;
  // Not null: CanvasRect succeeded, and both searches stop at the nearest canvas.
  const Canvas* canvas = Canvas::Of(object);
  const float scale = canvas->ScaleFactor(screenWidth, screenHeight);
  out.x = canvasRect.x * scale;
  out.width = canvasRect.width * scale;
  out.height = canvasRect.height * scale;
  // Canvas y grows upwards and screen y downwards, so the upper edge gives the new origin. At
  // scale 2 on a screen 1080 pixels high, y 20 with height 100 becomes 1080 - 240 = 840.
  out.y = screenHeight - (canvasRect.y + canvasRect.height) * scale;
  return true;
}

// ---- CanvasGroup ----

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.0f;
  for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>()) alpha *= group->alpha;
  }
  return alpha;
}

namespace {
// Every CanvasGroup in existence: the controls ask for their lock every frame, and a few groups
// checked by parent pointers cost less than a component search on every ancestor.
std::vector<CanvasGroup*>& AllGroups() {
  static std::vector<CanvasGroup*> groups = [] {
    std::vector<CanvasGroup*> g;
    g.reserve(64);
    return g;
  }();
  return groups;
}
}  // namespace

CanvasGroup::CanvasGroup() { AllGroups().push_back(this); }
// A copy needs its own entry in the list, and the default constructor doesn't run for it. Without
// the entry, EffectiveInteractable would overlook a copied group that is locked.
CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Component(other), alpha(other.alpha), interactable(other.interactable), blocksRaycasts(other.blocksRaycasts) {
  AllGroups().push_back(this);
}
CanvasGroup::~CanvasGroup() {
  auto& groups = AllGroups();
  groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
  const Transform& t = object.transform();
  for (const CanvasGroup* group : AllGroups()) {
    // isAttached is tested before transform() is asked for, because a group enters the list on
    // construction, whether or not it belongs to an object yet.
    if (group->interactable || !group->isAttached()) continue;
    if (t.IsChildOf(group->transform())) return false;
  }
  return true;
}

// ---- UIImage ----

void UIImage::Describe(TypeInfo<UIImage>& t) {
  t.Field("color", &UIImage::color)
      .Field("texture", &UIImage::texture)
      .Field("fillMethod", &UIImage::fillMethod)
      .Field("fillOrigin", &UIImage::fillOrigin)
      .Field("fillAmount", &UIImage::fillAmount)
      .Field("raycastTarget", &UIImage::raycastTarget);
}

}  // namespace engine

DICHROMA_ENUM(engine::ImageFillMethod, {"None", engine::ImageFillMethod::None},
              {"Horizontal", engine::ImageFillMethod::Horizontal}, {"Vertical", engine::ImageFillMethod::Vertical},
              {"Radial360", engine::ImageFillMethod::Radial360})
DICHROMA_ENUM(engine::TextAnchor, {"UpperLeft", engine::TextAnchor::UpperLeft},
              {"UpperCenter", engine::TextAnchor::UpperCenter}, {"UpperRight", engine::TextAnchor::UpperRight},
              {"MiddleLeft", engine::TextAnchor::MiddleLeft}, {"MiddleCenter", engine::TextAnchor::MiddleCenter},
              {"MiddleRight", engine::TextAnchor::MiddleRight}, {"LowerLeft", engine::TextAnchor::LowerLeft},
              {"LowerCenter", engine::TextAnchor::LowerCenter}, {"LowerRight", engine::TextAnchor::LowerRight})
DICHROMA_COMPONENT(engine::Canvas, "Canvas")
DICHROMA_COMPONENT(engine::RectTransform, "RectTransform")
DICHROMA_COMPONENT(engine::CanvasGroup, "CanvasGroup")
DICHROMA_COMPONENT(engine::UIImage, "UIImage")
DICHROMA_COMPONENT(engine::UIText, "UIText")
