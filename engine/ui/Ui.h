#pragma once
// engine/ui: the screen-space interface elements (HUD, pause menu, overlays, menus) as plain
// components. Layout and state live here; drawing is done by the UI pass of the renderer, and a
// headless run keeps every value for the game's logic and draws nothing. Drawing order, fills and
// batching: UiDrawList.h (GL side: engine/render/UiRenderer.h); text: TextLayout.h and Font.h;
// taps and clicks on buttons: UiPointer.h.
//
// An interface is a tree of objects under an object with a `Canvas`. Every element object has a
// `RectTransform` that places it inside its parent's rectangle by anchors (fractions of the
// parent) and offsets (canvas units). Canvas units are pixels of the canvas's reference
// resolution; the canvas scales them to the screen so that the reference height fills the screen
// height (the width follows the screen's aspect).
//
//   Canvas        referenceWidth/Height, sortingOrder (higher draws later, over lower)
//   RectTransform anchorMin/anchorMax (0..1 of the parent), offsetMin/offsetMax (canvas units),
//                 pivot (0..1 of the own rectangle; rotation and scale of the Transform turn and
//                 scale about it)
//   CanvasGroup   alpha multiplied into every element below it; interactable
//   UIImage       colour, optional texture by name, filled drawing (fillAmount, fillMethod)
//   UIText        text (rich text: <size=N>, <color=#RRGGBB[AA]>, <b>), font, size, colour,
//                 alignment
//   Selectable    the base of the controls: states (normal, highlighted, pressed, selected,
//                 disabled) shown by tint or animation triggers, navigation (Selectable.h)
//   Button        onClick calls from scene data, pressed by pointer, submit or code
//   Toggle        on / off, with ToggleGroup for exclusive sets (Toggle.h)
//   Slider        value in [minValue, maxValue]; drives its fill rectangle's anchorMax.x
//   ScrollRect    a scroll view: drag, inertia, elasticity (ScrollRect.h)
//   RectMask      clips what lies below it to its rectangle (RectMask.h)
//   Layout groups horizontal, vertical, grid; ContentSizeFitter (LayoutGroup.h)
// The event system (EventSystem.h) keeps the selected control and turns keys, pads, the mouse
// and touches into the events of EventHandlers.h.
//
// Visible: the object is active in the hierarchy and the component enabled. The drawn alpha of
// an element is its colour alpha × every CanvasGroup alpha on it and its ancestors.
//
//   Rect r; RectTransform::ScreenRect(*image->gameObject(), 1920, 1080, r);   // pixels, y down
//   float a = CanvasGroup::EffectiveAlpha(*text->gameObject());
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
