#include "game/core/SerializationHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "game/core/CoreLog.h"
#include "game/core/NrbfDocument.h"
#include "game/core/SaveFileError.h"
#include "game/core/SaveStreamCodec.h"
#include "engine/platform/Platform.h"

namespace {

const SerializationHelpers::WriteHooks* gWriteHooks = nullptr;
const SerializationHelpers::ReadHooks* gReadHooks = nullptr;

std::string ErrnoText(int error) { return std::strerror(error); }

// Closes the descriptor on every way out.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  int Release() {
    const int released = fd;
    fd = -1;
    return released;
  }
};

[[noreturn]] void FailSave(const std::string& filePath, const std::string& cause) {
  const std::string message = "could not save progress to " + filePath + ": " + cause;
  CoreLog::Error(message);
  throw SaveFileError(message);
}

std::string FolderOf(const std::string& filePath) {
  const size_t slash = filePath.find_last_of('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : filePath.substr(0, slash));
}

void SyncFolder(const std::string& filePath) {
  FileDescriptor dir{::open(FolderOf(filePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);  // best effort: some file systems refuse it
}

// The file a save replaces: the path itself, or the target of a link at that path (the link is
// kept; the new file lands in the target's folder). A link to nothing is refused.
std::string SaveTarget(const std::string& filePath) {
  struct stat info;
  if (::lstat(filePath.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return filePath;
  char resolved[PATH_MAX];
  if (::realpath(filePath.c_str(), resolved) == nullptr)
    FailSave(filePath, "it is a link to a file that does not exist (" + ErrnoText(errno) + ")");
  return resolved;
}

// Creates "<target>.tmp-" plus a random suffix, exclusively (never an existing file, never
// through a link), with the target's permissions when it exists.
int CreateTemporary(const std::string& target, std::string& temporaryPath) {
  static std::mt19937_64 random{std::random_device{}() ^ static_cast<uint64_t>(::getpid())};
  mode_t mode = 0644;
  struct stat info;
  if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) mode = info.st_mode & 0777;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 64; ++attempt) {
    std::string suffix;
    uint64_t bits = random();
    for (int i = 0; i < 10; ++i, bits /= 36) suffix += kDigits[bits % 36];
    temporaryPath = target + ".tmp-" + suffix;
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      if (mode != 0644) ::fchmod(fd, mode);  // the umask may have narrowed it; keep the old file's
      return fd;
    }
    if (errno != EEXIST && errno != EINTR) return -1;
  }
  errno = EEXIST;
  return -1;
}

int InjectedError(const std::function<int()> SerializationHelpers::ReadHooks::* which) {
  if (gReadHooks == nullptr || !(gReadHooks->*which)) return 0;
  return (gReadHooks->*which)();
}

}  // namespace

void SerializationHelpers::SetWriteHooksForTesting(const WriteHooks* hooks) { gWriteHooks = hooks; }
void SerializationHelpers::SetReadHooksForTesting(const ReadHooks* hooks) { gReadHooks = hooks; }

std::vector<uint8_t> SerializationHelpers::EncodeTree(const GameDynamicData& game) {
  return SaveStreamCodec::Encode(game);
}

GameDynamicData::Ptr SerializationHelpers::DecodeTree(const uint8_t* data, size_t size, std::string& reason) {
  return SaveStreamCodec::Decode(data, size, reason);
}

void SerializationHelpers::WriteFile(const std::string& filePath, const GameDynamicData& game) {
  std::vector<uint8_t> bytes;
  try {
    bytes = EncodeTree(game);
  } catch (const SaveFileError& error) {
    FailSave(filePath, error.what());
  }
  const std::string target = SaveTarget(filePath);
  const bool ownTemporary = gWriteHooks == nullptr || gWriteHooks->temporaryPath.empty();
  std::string temporaryPath;
  FileDescriptor file;
  if (ownTemporary) {
    file.fd = CreateTemporary(target, temporaryPath);
    if (file.fd < 0)
      FailSave(filePath, "cannot create a temporary file beside " + target + ": " + ErrnoText(errno));
  } else {
    temporaryPath = gWriteHooks->temporaryPath;
    file.fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.fd < 0) FailSave(filePath, "cannot create " + temporaryPath + ": " + ErrnoText(errno));
  }
  auto removeTemporary = [&] {
    if (ownTemporary) ::unlink(temporaryPath.c_str());
  };

  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t result = ::write(file.fd, bytes.data() + written, bytes.size() - written);
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) {
      const int error = result < 0 ? errno : ENOSPC;
      removeTemporary();
      FailSave(filePath, "cannot write " + temporaryPath + ": " + ErrnoText(error));
    }
    written += static_cast<size_t>(result);
  }
  // A save into a data folder thrown away at the end of the run (simulate's) need not reach the disk.
  const bool durable = engine::Platform::NeedsDurableWrite(target);
  if (durable && ::fsync(file.fd) != 0 && errno != EINVAL) {
    const int error = errno;
    removeTemporary();
    FailSave(filePath, "cannot flush " + temporaryPath + ": " + ErrnoText(error));
  }
  if (::close(file.Release()) != 0) {
    const int error = errno;
    removeTemporary();
    FailSave(filePath, "cannot close " + temporaryPath + ": " + ErrnoText(error));
  }
  // Stopping here leaves the temporary file behind, as a crash at this point would.
  if (gWriteHooks != nullptr && gWriteHooks->beforeRename && !gWriteHooks->beforeRename())
    FailSave(filePath, "the save was interrupted before it was complete");
  if (::rename(temporaryPath.c_str(), target.c_str()) != 0) {
    const int error = errno;
    removeTemporary();
    FailSave(filePath, "cannot replace the save file: " + ErrnoText(error));
  }
  if (durable) SyncFolder(target);
}

SerializationHelpers::ReadStatus SerializationHelpers::ReadFileBytes(const std::string& filePath,
                                                                     std::vector<uint8_t>& bytes, std::string& reason) {
  bytes.clear();
  // Non-blocking, so a pipe or device named like the save cannot hang the start; regular
  // files read the same either way. An interrupted open is tried again; any other failure
  // but a missing file means the file is there and must not be replaced.
  FileDescriptor file;
  int openError = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    openError = InjectedError(&ReadHooks::openError);
    if (openError == 0) {
      file.fd = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
      openError = file.fd < 0 ? errno : 0;
    }
    if (openError != EINTR) break;
  }
  if (openError != 0) {
    reason = "cannot open " + filePath + ": " + ErrnoText(openError);
    return openError == ENOENT ? ReadStatus::Missing : ReadStatus::Unavailable;
  }
  struct stat info;
  if (::fstat(file.fd, &info) != 0) {
    reason = "cannot read " + filePath + ": " + ErrnoText(errno);
    return ReadStatus::Unavailable;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = filePath + " is not a regular file";
    return ReadStatus::Unavailable;
  }
  const bool oversized = static_cast<uint64_t>(info.st_size) > Nrbf::Document::kMaxStreamSize;
  bytes.resize(oversized ? Nrbf::Document::kMaxStreamSize : static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    int readError = InjectedError(&ReadHooks::readError);
    ssize_t result = -1;
    if (readError == 0) {
      result = ::read(file.fd, bytes.data() + done, bytes.size() - done);
      readError = result < 0 ? errno : 0;
    }
    if (readError == EINTR) continue;
    if (readError != 0) {
      bytes.clear();
      reason = "cannot read " + filePath + ": " + ErrnoText(readError);
      return ReadStatus::Unavailable;
    }
    if (result == 0) break;  // the file shrank while being read
    done += static_cast<size_t>(result);
  }
  bytes.resize(done);
  if (oversized) {
    reason = filePath + " is larger than 16 MiB";
    return ReadStatus::Oversized;
  }
  return ReadStatus::Read;
}

GameDynamicData::Ptr SerializationHelpers::ReadFile(const std::string& filePath, std::string& reason) {
  std::vector<uint8_t> bytes;
  if (ReadFileBytes(filePath, bytes, reason) != ReadStatus::Read) return nullptr;
  if (bytes.empty()) {
    reason = "the file is empty";
    return nullptr;
  }
  return DecodeTree(bytes.data(), bytes.size(), reason);
}
