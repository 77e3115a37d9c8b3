/*
 * Constructs a scene and hands out snapshots of its root list.
 */
#include "engine/base/Scene.h"

namespace engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const { out.assign(_roots.begin(), _roots.end()); }

}  // namespace engine
