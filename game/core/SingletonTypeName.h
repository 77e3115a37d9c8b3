#pragma once
// SingletonTypeName<T>(): the full type name of a manager, as its log lines and the name of its
// created object show it: "GameDataManager", "QXiOSKit.GameCenterManager".
//
// A type states its name with   static constexpr const char* kTypeName = "QXiOSKit.GameCenterManager";
// Without one the name is the C++ name with namespaces joined by '.', anonymous namespaces left out
// (QXiOSKit::GameCenterManager -> "QXiOSKit.GameCenterManager", a test's local type -> its bare name).
#include <concepts>
#include <string>
#include <string_view>

namespace singleton_detail {
// The C++ spelling of a type as the compiler writes it, e.g. "QXiOSKit::GameCenterManager".
template <typename T>
std::string_view CompilerTypeName() {
  std::string_view function = __PRETTY_FUNCTION__;  // "... [with T = NAME; std::string_view = ...]"
  constexpr std::string_view marker = "T = ";
  size_t start = function.find(marker);
  if (start == std::string_view::npos) return "Unknown";
  start += marker.size();
  size_t end = function.find_first_of(";]", start);
  return function.substr(start, end - start);
}

std::string DottedTypeName(std::string_view compilerName);

template <typename T>
concept StatesTypeName = requires {
  { T::kTypeName } -> std::convertible_to<const char*>;
};
}  // namespace singleton_detail

template <typename T>
const std::string& SingletonTypeName() {
  static const std::string name = [] {
    if constexpr (singleton_detail::StatesTypeName<T>) {
      return std::string(T::kTypeName);
    } else {
      return singleton_detail::DottedTypeName(singleton_detail::CompilerTypeName<T>());
    }
  }();
  return name;
}
