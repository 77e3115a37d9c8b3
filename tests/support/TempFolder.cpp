/*
 * Gets each object its own folder from mkdtemp and ignores errors while cleaning up.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dichroma-test-XXXXXX").string();
  // mkdtemp overwrites the X's in pattern with the final name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  _path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Without owner write permission, remove_all could not empty the folder.
  std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(_path, ec);
}
