#pragma once
// ScreenOverlay: a full-screen colour drawn over every camera's picture (fades to black or white,
// flashes). The renderer draws enabled overlays on active objects after the cameras, blended by the
// colour's alpha, in the order they were enabled. Headless runs keep the colour for the game's
// logic and draw nothing.
//
//   overlay->color = Color{0, 0, 0, 0.5f};   // half-dark screen
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {

template <class T>
class TypeInfo;

class ScreenOverlay : public Behaviour {
 public:
  static void Describe(TypeInfo<ScreenOverlay>& t);
  bool ReceivesFrameCalls() const override { return false; }

  Color color{0, 0, 0, 0};

  static const std::vector<ScreenOverlay*>& allOverlays();  // enabled ones, in enabling order
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
