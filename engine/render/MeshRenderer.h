#pragma once
// MeshRenderer: draws a mesh with a material at its object's Transform. The renderer culls it
// against every camera each frame; when it enters or leaves all views its object's components get
// OnBecameVisible / OnBecameInvisible, and OnWillRenderObject before each camera draws it. Culling
// runs headless too (against the cameras' frustums), so gameplay that waits for visibility behaves
// the same without a window.
//
//   auto* r = go->AddComponent<MeshRenderer>();
//   r->mesh = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));
//   r->material = redMaterial;
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

template <class T>
class TypeInfo;

class MeshRenderer : public Behaviour {
 public:
  static void Describe(TypeInfo<MeshRenderer>& t);
  // Drawn by the renderer; no per-frame update calls.
  bool ReceivesFrameCalls() const override { return false; }
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = true;
  // Drawn merged with the other static renderers of its material and layer (StaticBatcher.h): for
  // geometry that never moves. A renderer whose transform changes still draws right (its batch is
  // rebuilt), but keep the flag off for anything that moves often.
  bool staticBatching = false;
  // Among transparent renderers (material render queue 3000 and up): a higher order draws later,
  // over lower ones; renderers of one order draw back to front by the distance to their bounds'
  // centre. Opaque renderers ignore it.
  int sortingOrder = 0;

  bool isVisible() const { return _visible; }
  // World-space bounds of the mesh (axis-aligned box around the transformed mesh bounds).
  Bounds worldBounds();

  static const std::vector<MeshRenderer*>& allRenderers();  // enabled ones

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  friend class StaticBatcher;
  uint32_t _staticBatchGeneration = 0;  // equals the batcher's generation while in a batch
  bool _visible = false;
  bool _listed = false;  // in the list of enabled renderers
  bool _visibleThisFrame = false;
  float _sortDistance = 0;  // squared, to the drawing camera; set while a camera sorts its queue
};

}  // namespace engine
