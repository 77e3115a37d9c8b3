/*
 * Keeps two indexes of component types: by name, for creating from text, and by C++ type, for
 * copying or naming an existing instance. Registration under a name writes both, while types met
 * without a name enter only the second. Each index stores its own ComponentType value, and lookups
 * return pointers into the maps, or nullptr when nothing matches.
 */
#include "engine/base/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/base/Component.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
struct RegistryState {
  std::map<std::string, ComponentType, std::less<>> byName;
  std::unordered_map<std::type_index, ComponentType> byType;
};
RegistryState& R() {
  // Built on first call, so registrars running during static initialisation in other .cpp files
  // find it ready in whatever order they run.
  static RegistryState state;
  return state;
}
std::string Demangle(const char* mangled) {
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string result = status == 0 && readable ? readable : mangled;
  std::free(readable);
  return result;
}
}  // namespace

void ComponentRegistry::Add(std::string name, ComponentType type) {
  RegistryState& r = R();
  type.name = name;
  auto existing = r.byName.find(name);
  if (existing != r.byName.end() && existing->second.type != type.type)
    Log::Error("ComponentRegistry: the name '" + name + "' is registered for two types; the later one wins.");
  // Copied here because the next line moves from type. One type registered under two names stays
  // reachable by both, but NameOf gives the later.
  r.byType[type.type] = type;
  r.byName[std::move(name)] = std::move(type);
}

void ComponentRegistry::AddUnnamed(ComponentType type) {
  RegistryState& r = R();
  // An existing entry stays, so a registered name is not replaced by an empty one.
  if (r.byType.find(type.type) == r.byType.end()) r.byType.emplace(type.type, std::move(type));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  const ComponentType* t = Find(name);
  if (!t || !t->create) return nullptr;
  return t->create();
}

bool ComponentRegistry::Has(std::string_view name) { return Find(name) != nullptr; }

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& byName = R().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
  auto& byType = R().byType;
  auto it = byType.find(std::type_index(type));
  return it == byType.end() ? nullptr : &it->second;
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
  const ComponentType* t = Find(typeid(component));
  if (t && !t->name.empty()) return t->name;
  // Not registered by name: a readable C++ name, kept for the life of the program.
  static std::unordered_map<std::type_index, std::string> demangled;
  // Demangling runs once per type; map nodes do not move on rehash, so returned views stay valid.
  auto [it, inserted] = demangled.try_emplace(std::type_index(typeid(component)));
  if (inserted) it->second = DottedName(Demangle(typeid(component).name()));
  return it->second;
}

std::unique_ptr<Component> ComponentRegistry::Copy(const Component& component) {
  const ComponentType* t = Find(typeid(component));
  if (!t || !t->copy) return nullptr;
  return t->copy(component);
}

std::string ComponentRegistry::DottedName(std::string_view spelled) {
  std::string out;
  out.reserve(spelled.size());
  for (size_t i = 0; i < spelled.size(); ++i) {
    if (spelled[i] == ':' && i + 1 < spelled.size() && spelled[i + 1] == ':') {
      out.push_back('.');
      ++i;
    } else if (spelled[i] != ' ') {
      out.push_back(spelled[i]);
    }
  }
  // "::engine::ui::Label" is ".engine.ui.Label" by now; dropping the dot first lets the prefix
  // test match, leaving "ui.Label".
  if (!out.empty() && out[0] == '.') out.erase(0, 1);
  if (out.rfind("engine.", 0) == 0) out.erase(0, 7);
  return out;
}

}  // namespace engine
