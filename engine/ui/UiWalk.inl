// The canvas walk of UiDrawList.h (templated so drawing and hit testing share one traversal).
#pragma once
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace detail {

template <class Visit>
void WalkObject(GameObject& object, const Rect& parentRect, const Rect& canvasRect, const UiAffine& parentToCanvas,
                float parentAlpha, bool parentBlocks, const UiClip& parentClip, float canvasScale, int depth, Visit& visit) {
  constexpr int kMaxDepth = 64;  // same limit as RectTransform::CanvasRect
  if (!object.activeInHierarchy() || depth > kMaxDepth) return;
  UiElement e;
  e.object = &object;
  e.canvasScale = canvasScale;
  e.rect = parentRect;
  e.toCanvas = parentToCanvas;
  e.alpha = parentAlpha;
  e.blocksRaycasts = parentBlocks;
  e.clip = parentClip;
  // A canvas (the root or a nested one) spans the whole screen, whatever its RectTransform says.
  const bool isCanvas = object.GetComponent<Canvas>() != nullptr;
  if (isCanvas) e.rect = canvasRect;
  if (const RectTransform* rt = isCanvas ? nullptr : object.GetComponent<RectTransform>()) {
    e.rect = rt->RectIn(e.rect);
    const Transform& t = object.transform();
    const Vector3 scale = t.localScale();
    const float angle = t.localRotation().eulerAngles().z;
    if (angle != 0.0f || scale.x != 1.0f || scale.y != 1.0f) {
      const Vector2 pivot{e.rect.x + rt->pivot.x * e.rect.width, e.rect.y + rt->pivot.y * e.rect.height};
      e.toCanvas = UiAffine::AboutPivot(pivot, angle, Vector2{scale.x, scale.y}).Then(parentToCanvas);
    }
  }
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
    e.alpha *= group->alpha;
    e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
  }
  if (RectMask::ClipsAt(object)) {
    // The mask's rectangle as drawn (its bounding box when turned), cut by the masks above.
    e.clip = e.clip.Intersect(UiClip::Bounds(e.rect, e.toCanvas));
  }
  if (!visit(static_cast<const UiElement&>(e))) return;
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i)
    WalkObject(t.GetChild(i)->gameObject(), e.rect, canvasRect, e.toCanvas, e.alpha, e.blocksRaycasts, e.clip,
               canvasScale, depth + 1, visit);
}

}  // namespace detail

template <class Visit>
void WalkCanvas(Canvas& canvas, float screenWidth, float screenHeight, Visit&& visit) {
  const Rect canvasRect = canvas.CanvasRect(screenWidth, screenHeight);
  detail::WalkObject(canvas.gameObject(), canvasRect, canvasRect, UiAffine{}, 1.0f, true, UiClip{},
                     canvas.ScaleFactor(screenWidth, screenHeight), 0, visit);
}

}  // namespace engine
