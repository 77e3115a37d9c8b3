#include "game/core/SingletonTypeName.h"

namespace singleton_detail {
std::string DottedTypeName(std::string_view compilerName) {
  constexpr std::string_view anonymous = "(anonymous namespace)::";
  constexpr std::string_view separator = "::";
  std::string result;
  size_t i = 0;
  while (i < compilerName.size()) {
    if (compilerName.substr(i, anonymous.size()) == anonymous) {
      i += anonymous.size();
    } else if (compilerName.substr(i, separator.size()) == separator) {
      result += '.';
      i += separator.size();
    } else {
      result += compilerName[i++];
    }
  }
  return result;
}
}  // namespace singleton_detail
