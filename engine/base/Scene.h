#pragma once
// Scene: a named set of root GameObjects, loaded and unloaded as a whole by SceneManager.
// A Scene owns its objects through the runtime: unloading it destroys them.
//
//   scene->name(), scene->isLoaded(), scene->rootCount(), scene->GetRootGameObjects(out)
//   scene->isPersistent() (the "DontDestroyOnLoad" scene), scene->handle() (unique per load)
// Scene pointers stay valid until the scene is unloaded (and the frame ends).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  bool isLoaded() const { return _isLoaded; }
  bool isPersistent() const { return _isPersistent; }
  int handle() const { return _handle; }
  int rootCount() const { return static_cast<int>(_roots.size()); }
  GameObject* GetRootAt(int i) const { return _roots[static_cast<size_t>(i)]; }
  // Root objects in order (out is cleared first).
  void GetRootGameObjects(std::vector<GameObject*>& out) const;

 private:
  friend class Runtime;
  friend class SceneManager;
  friend class Transform;
  std::string _name;
  std::vector<GameObject*> _roots;
  int _handle = 0;
  bool _isLoaded = false;
  bool _isPersistent = false;
  bool _isTemplates = false;  // holds templates: never loaded, never searched
  bool _unloading = false;
};

}  // namespace engine
