/*
 * Builds a capsule mesh and a lit material in Awake, then repaints that material whenever the
 * player's colour changes. Start subscribes to the change event and applies the current colour;
 * OnDestroy unsubscribes. The handler writes to the material without a check, so Awake has to run
 * before it.
 */
#include "game/effects/PlayerBodyMesh.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlayerColor.h"

void PlayerBodyMesh::Describe(engine::TypeInfo<PlayerBodyMesh>& t) {
  t.Field("_radius", &PlayerBodyMesh::_radius)
      .Field("_height", &PlayerBodyMesh::_height)
      .Field("_redColor", &PlayerBodyMesh::_redColor)
      .Field("_blueColor", &PlayerBodyMesh::_blueColor);
}

DICHROMA_COMPONENT(PlayerBodyMesh)

void PlayerBodyMesh::Awake() {
  engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = gameObject().AddComponent<engine::MeshRenderer>();
  // Each body builds its own mesh, so the positions can be shifted in place. With the default
  // height of 0.6 every vertex rises by 0.3.
  auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Capsule(_radius, _height));
  // The capsule stands on the object's origin (the feet).
  for (engine::Vector3& p : mesh->positions) p.y += _height * 0.5f;
  mesh->MarkChanged();
  renderer->mesh = mesh;
  _material = std::make_shared<engine::Material>("lit");
  // Blue is only the starting tint; it stays if Start finds no PlayerColor among the parents.
  _material->SetColor("_Color", _blueColor);
  _material->SetFloat("_Emission", 0.25f);
  renderer->material = _material;
}

void PlayerBodyMesh::Start() {
  _playerColor = GetComponentInParent<PlayerColor>();
  if (PlayerColor* color = _playerColor.Get()) {
    color->PlayerColorDidChangeEvent.Add(this, &PlayerBodyMesh::PlayerColorDidChange);
    // Calls the handler directly, so the body does not wait for the next change event to show the
    // right colour.
    PlayerColorDidChange(color->CurrentColor(), true);
  }
}

void PlayerBodyMesh::OnDestroy() {
  if (PlayerColor* color = _playerColor.Get())
    color->PlayerColorDidChangeEvent.Remove(this, &PlayerBodyMesh::PlayerColorDidChange);
}

void PlayerBodyMesh::PlayerColorDidChange(TessilColor color, bool) {
  _material->SetColor("_Color", color == TessilColor::Red ? _redColor : _blueColor);
}
