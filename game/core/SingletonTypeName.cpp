/*
 * Rewrites a C++ type name in a single left-to-right pass that drops anonymous namespaces and
 * turns each remaining "::" into a dot.
 */
#include "game/core/SingletonTypeName.h"

namespace singleton_detail {
std::string DottedTypeName(std::string_view compilerName) {
  // GCC writes "{anonymous}::", Clang "(anonymous namespace)::".
  constexpr std::string_view anonymousForms[] = {"{anonymous}::", "(anonymous namespace)::"};
  constexpr std::string_view separator = "::";
  std::string result;
  size_t i = 0;
  while (i < compilerName.size()) {
    bool skipped = false;
    // Each form includes its trailing "::", so "A::{anonymous}::B" becomes "A.B" and not "A..B".
    for (std::string_view anonymous : anonymousForms) {
      if (compilerName.substr(i, anonymous.size()) == anonymous) {
        i += anonymous.size();
        skipped = true;
        break;
      }
    }
    if (skipped) continue;
    if (compilerName.substr(i, separator.size()) == separator) {
      result += '.';
      i += separator.size();
    } else {
      result += compilerName[i++];
    }
  }
  return result;
}
}  // namespace singleton_detail
