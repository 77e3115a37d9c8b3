#pragma once
// ArrayHelpers: the growth rule of every on-demand record array.
//
//   ArrayHelpers::CreateOrEnlargeArray(slots, minimumCapacity)
//
// An array is held as std::optional<std::vector<T>> so that "no array yet" (a null
// reference in the save file) stays distinct from an array of length 0.
//   - no array yet: make one of minimumCapacity + 1 default (empty) slots;
//   - length greater than minimumCapacity: leave it as it is;
//   - otherwise: grow to minimumCapacity + 1 slots, old elements kept at the front.
// Arrays therefore always end one slot longer than the capacity asked for.
// A negative capacity is a caller error and throws std::out_of_range.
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
};
