#include <cstdio>

#include "engine/base/Version.h"

int main() {
  std::printf("dichroma %s\n", engine::VersionString());
  return 0;
}
