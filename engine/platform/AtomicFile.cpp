#include "engine/platform/AtomicFile.h"

#include "engine/platform/Platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message + ": " + std::strerror(errno);
  return false;
}
}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string* error) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::string temp = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
  int fd = mkstemp(temp.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file beside '" + file.string() + "'");

  auto abandon = [&](const std::string& message) {
    int saved = errno;
    close(fd);
    unlink(temp.c_str());
    errno = saved;
    return Fail(error, message);
  };
  const char* data = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t written = write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write '" + temp + "'");
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  // A file of a data folder that is thrown away at the end of the run need not reach the disk.
  const bool durable = Platform::NeedsDurableWrite(file.string());
  if (durable && fsync(fd) != 0) return abandon("cannot flush '" + temp + "' to disk");
  if (close(fd) != 0) {
    unlink(temp.c_str());
    return Fail(error, "cannot close '" + temp + "'");
  }
  if (rename(temp.c_str(), file.c_str()) != 0) {
    int saved = errno;
    unlink(temp.c_str());
    errno = saved;
    return Fail(error, "cannot replace '" + file.string() + "'");
  }
  // The rename itself is durable only once the folder is flushed; a failure here loses nothing.
  int dirFd = durable ? open(folder.c_str(), O_RDONLY | O_DIRECTORY) : -1;
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}
}  // namespace engine
