#pragma once
// SaveFileError: a save that could not be written (full disk, no permission, a tree that
// cannot be encoded). The message names the file and the cause; the old file is intact.
#include <stdexcept>
#include <string>

class SaveFileError : public std::runtime_error {
 public:
  explicit SaveFileError(const std::string& message) : std::runtime_error(message) {}
};
