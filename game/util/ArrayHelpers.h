#pragma once
// ArrayHelpers: growth of the progress arrays indexed by world or level number.
//
//   ArrayHelpers::CreateOrEnlargeArray(levels, levelNumber);   // now levels.size() > levelNumber
//
// An array longer than minimumCapacity is left as it is; otherwise it grows to
// minimumCapacity + 1 elements, the old ones kept at the front and the new ones
// value-initialised (an empty array counts as no array). A negative minimumCapacity never
// shrinks anything.
#include <cstddef>
#include <vector>

struct ArrayHelpers {
  template <typename T>
  static std::vector<T>& CreateOrEnlargeArray(std::vector<T>& array, int minimumCapacity) {
    if (minimumCapacity >= 0 && array.size() <= static_cast<size_t>(minimumCapacity)) {
      array.resize(static_cast<size_t>(minimumCapacity) + 1);
    }
    return array;
  }
};
