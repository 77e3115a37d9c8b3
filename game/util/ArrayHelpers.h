#pragma once
// ArrayHelpers: the growth rule of every on-demand array indexed by world, level or player number.
//
//   ArrayHelpers::CreateOrEnlargeArray(levels, levelNumber);   // now levels.size() > levelNumber
//
// An array longer than minimumCapacity is left as it is; otherwise it grows to
// minimumCapacity + 1 elements, the old ones kept at the front and the new ones
// value-initialised. Arrays therefore always end one slot longer than the capacity asked for.
//
// Two forms:
//   - std::vector<T>&: an empty vector counts as no array; a negative minimumCapacity never
//     shrinks anything.
//   - std::optional<std::vector<T>>&: the progress records' form, where "no array yet" (a null
//     reference in the save file) stays distinct from an array of length 0. No array yet: make one
//     of minimumCapacity + 1 default (empty) slots. A negative capacity is a caller error and throws
//     std::out_of_range.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

struct ArrayHelpers {
  template <typename T>
  static std::vector<T>& CreateOrEnlargeArray(std::vector<T>& array, int minimumCapacity) {
    if (minimumCapacity >= 0 && array.size() <= static_cast<size_t>(minimumCapacity)) {
      array.resize(static_cast<size_t>(minimumCapacity) + 1);
    }
    return array;
  }

  template <typename T>
  static void CreateOrEnlargeArray(std::optional<std::vector<T>>& array, int minimumCapacity) {
    if (minimumCapacity < 0) throw std::out_of_range("CreateOrEnlargeArray: negative capacity");
    const size_t wantedLength = static_cast<size_t>(minimumCapacity) + 1;
    if (!array) {
      array.emplace(wantedLength);
      return;
    }
    if (array->size() > static_cast<size_t>(minimumCapacity)) return;
    array->resize(wantedLength);
  }
};
