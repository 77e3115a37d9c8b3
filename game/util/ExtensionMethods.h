#pragma once
// ExtensionMethods: small helpers used across the game.
//
// Layers and colours
//   ContainsLayer(mask, layer)          bit (layer mod 32) of mask is set (layer 33 -> bit 1, -1 -> bit 31)
//   ColorWithAlpha(color, alpha)        the colour with its alpha replaced
//   RGBToHSV(color, h, s, v)            h in degrees [0, 360), s and v in [0, 1] for colours in [0, 1];
//                                       alpha ignored; a grey (no saturation) gives a hue that is NaN
//   HSVToRGB(h, s, v)                   any hue (wrapped into [0, 360)); a NaN or infinite hue gives
//                                       grey (v, v, v); alpha 1
//   SaturatedColor(color, saturation)   same hue and value, new saturation; alpha 1
//   ColorWithValue(color, value)        same hue and saturation, new value; alpha 1; grey stays grey
//
// Restartable timed sequences: at most one sequence of a routine runs on a behaviour at a time.
// A routine is a member returning engine::Sequence (or any callable taking the behaviour first),
// identified by its name:
//   StartUniqueSequence(*this, "TweenRoutine", &GameCameraFollow::TweenRoutine, target);
//   StopUniqueSequence(*this, "TweenRoutine");
// Start stops a running sequence of that name on the behaviour first, then starts the routine and
// returns its handle.
#include <functional>
#include <string_view>
#include <utility>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Sequence.h"

struct ExtensionMethods {
  static bool ContainsLayer(int layerMask, int layer) {
    return (static_cast<unsigned>(layerMask) >> (static_cast<unsigned>(layer) & 31u)) & 1u;
  }

  static engine::Color ColorWithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
  }

  static void RGBToHSV(engine::Color color, float& h, float& s, float& v);
  static engine::Color HSVToRGB(float h, float s, float v);
  static engine::Color SaturatedColor(engine::Color color, float saturation);
  static engine::Color ColorWithValue(engine::Color color, float value);

  template <typename Component, typename Routine, typename... Args>
  static engine::SequenceHandle StartUniqueSequence(Component& component, std::string_view routineName,
                                                    Routine&& routine, Args&&... args) {
    component.StopSequence(routineName);
    return component.StartSequence(std::invoke(std::forward<Routine>(routine), component, std::forward<Args>(args)...),
                                   routineName);
  }

  template <typename Component>
  static void StopUniqueSequence(Component& component, std::string_view routineName) {
    component.StopSequence(routineName);
  }
};
