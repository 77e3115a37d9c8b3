#pragma once
// ArrayHelpers: the growth rule of every on-demand record array, indexed by world or
// level number.
//
//   ArrayHelpers::CreateOrEnlargeArray(slots, minimumCapacity)    optional<vector<T>>
//   ArrayHelpers::CreateOrEnlargeArray(levels, levelNumber)       vector<T>, returns it
//
// Progress arrays are held as std::optional<std::vector<T>> so that "no array yet" (a null
// reference in the save file) stays distinct from an array of length 0.
//   - no array yet: make one of minimumCapacity + 1 default (empty) slots;
//   - length greater than minimumCapacity: leave it as it is;
//   - otherwise: grow to minimumCapacity + 1 slots, old elements kept at the front.
// Arrays therefore always end one slot longer than the capacity asked for.
// On the optional form a negative capacity is a caller error and throws std::out_of_range;
// the plain vector form treats an empty vector as no array and never shrinks anything for a
// negative capacity.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

struct ArrayHelpers {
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

  template <typename T>
  static std::vector<T>& CreateOrEnlargeArray(std::vector<T>& array, int minimumCapacity) {
    if (minimumCapacity >= 0 && array.size() <= static_cast<size_t>(minimumCapacity)) {
      array.resize(static_cast<size_t>(minimumCapacity) + 1);
    }
    return array;
  }
};
