#pragma once
// ComponentRegistry: component types by name, so scene documents can create them and
// Instantiate can copy them.
//
//   ComponentRegistry::Register<PlayerJump>("PlayerJump");   // factory + copy function
//   DICHROMA_REGISTER_COMPONENT(PlayerJump);                 // the same, from a .cpp file
//   DICHROMA_REGISTER_COMPONENT_AS(QXiOSKit::GameCenterManager, "QXiOSKit.GameCenterManager");
//   std::unique_ptr<Component> c = ComponentRegistry::Create("PlayerJump");  // nullptr if unknown
//   ComponentRegistry::Has("PlayerJump");
//   const ComponentType* t = ComponentRegistry::Find("PlayerJump");  // or Find(typeid(PlayerJump))
//
// DICHROMA_REGISTER_COMPONENT(T) registers T under its spelled name with "::" written as "."
// (QXiOSKit::GameCenterManager -> "QXiOSKit.GameCenterManager"). Every type added through
// GameObject::AddComponent<T> is also known by type (without a name) so it can be copied.
// Types that are not copy-constructible have no copy function; Instantiate leaves them out of
// the copy and logs an error naming the type.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <type_traits>

namespace engine {

class Component;

struct ComponentType {
  std::string name;  // empty when the type is only known by type
  std::type_index type = typeid(void);
  std::unique_ptr<Component> (*create)() = nullptr;                  // nullptr: not default-constructible
  std::unique_ptr<Component> (*copy)(const Component&) = nullptr;    // nullptr: not copyable
};

class ComponentRegistry {
 public:
  template <class T>
  static void Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    Add(std::string(name), MakeType<T>());
  }
  // Known by type only (for copying); called by GameObject::AddComponent<T>.
  template <class T>
  static void EnsureKnown() {
    static const bool known = (AddUnnamed(MakeType<T>()), true);
    (void)known;
  }

  static std::unique_ptr<Component> Create(std::string_view name);
  static bool Has(std::string_view name);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(const std::type_info& type);
  // Registered name of a component's type, or "" when it has none.
  static std::string_view NameOf(const Component& component);
  // Copy of a component's settings (unattached), or nullptr when its type has no copy function.
  static std::unique_ptr<Component> Copy(const Component& component);
  // "A::B" -> "A.B" (the name DICHROMA_REGISTER_COMPONENT uses).
  static std::string DottedName(std::string_view spelled);

 private:
  template <class T>
  static ComponentType MakeType() {
    ComponentType t;
    t.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
      t.copy = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    return t;
  }
  static void Add(std::string name, ComponentType type);
  static void AddUnnamed(ComponentType type);
};

namespace detail {
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(std::string_view name) { ComponentRegistry::Register<T>(name); }
};
}  // namespace detail

}  // namespace engine

#define DICHROMA_REGISTRAR_CONCAT2(a, b) a##b
#define DICHROMA_REGISTRAR_CONCAT(a, b) DICHROMA_REGISTRAR_CONCAT2(a, b)
#define DICHROMA_REGISTER_COMPONENT_AS(T, NAME)                                                    \
  static const ::engine::detail::ComponentRegistrar<T> DICHROMA_REGISTRAR_CONCAT(dichromaComponentRegistrar_, \
                                                                                 __LINE__) {       \
    NAME                                                                                           \
  }
#define DICHROMA_REGISTER_COMPONENT(T) \
  DICHROMA_REGISTER_COMPONENT_AS(T, ::engine::ComponentRegistry::DottedName(#T))
