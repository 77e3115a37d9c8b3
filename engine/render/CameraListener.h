#pragma once
// CameraListener: a component on a camera's object that hears about that camera's drawing.
//   OnPreRender()   before the camera clears and draws, with its target already bound
//   OnPostRender()  after it drew (and after its image effects ran)
// ImageEffect (ImageEffect.h) is a listener that also post-processes the picture.
#include "engine/base/Component.h"

namespace engine {

class CameraListener : public Behaviour {
 public:
  // Called by the renderer; no per-frame update calls unless a subclass wants them.
  bool ReceivesFrameCalls() const override { return false; }
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
};

}  // namespace engine
