#include "game/core/SerializationHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/core/CoreLog.h"
#include "game/core/NrbfDocument.h"
#include "game/core/SaveFileError.h"
#include "game/core/SaveStreamCodec.h"

namespace {

const SerializationHelpers::WriteHooks* gWriteHooks = nullptr;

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

void SyncFolder(const std::string& filePath) {
  const size_t slash = filePath.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : filePath.substr(0, slash));
  FileDescriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);  // best effort: some file systems refuse it
}

}  // namespace

void SerializationHelpers::SetWriteHooksForTesting(const WriteHooks* hooks) { gWriteHooks = hooks; }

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
  const bool ownTemporary = gWriteHooks == nullptr || gWriteHooks->temporaryPath.empty();
  const std::string temporaryPath = ownTemporary ? filePath + ".tmp" : gWriteHooks->temporaryPath;
  auto removeTemporary = [&] {
    if (ownTemporary) ::unlink(temporaryPath.c_str());
  };

  FileDescriptor file{::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  if (file.fd < 0) FailSave(filePath, "cannot create " + temporaryPath + ": " + ErrnoText(errno));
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
  if (::fsync(file.fd) != 0 && errno != EINVAL) {
    const int error = errno;
    removeTemporary();
    FailSave(filePath, "cannot flush " + temporaryPath + ": " + ErrnoText(error));
  }
  if (::close(file.Release()) != 0) {
    const int error = errno;
    removeTemporary();
    FailSave(filePath, "cannot close " + temporaryPath + ": " + ErrnoText(error));
  }
  if (gWriteHooks != nullptr && gWriteHooks->beforeRename && !gWriteHooks->beforeRename())
    FailSave(filePath, "the save was interrupted before it was complete");
  if (::rename(temporaryPath.c_str(), filePath.c_str()) != 0) {
    const int error = errno;
    removeTemporary();
    FailSave(filePath, "cannot replace the save file: " + ErrnoText(error));
  }
  SyncFolder(filePath);
}

GameDynamicData::Ptr SerializationHelpers::ReadFile(const std::string& filePath, std::string& reason) {
  // Non-blocking, so a pipe or device named like the save cannot hang the start; regular
  // files read the same either way.
  FileDescriptor file{::open(filePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) {
    reason = "cannot open " + filePath + ": " + ErrnoText(errno);
    return nullptr;
  }
  struct stat info;
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = filePath + " is not a regular file";
    return nullptr;
  }
  if (static_cast<uint64_t>(info.st_size) > Nrbf::Document::kMaxStreamSize) {
    reason = filePath + " is larger than 16 MiB";
    return nullptr;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t result = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (result < 0 && errno == EINTR) continue;
    if (result < 0) {
      reason = "cannot read " + filePath + ": " + ErrnoText(errno);
      return nullptr;
    }
    if (result == 0) break;  // the file shrank while being read
    done += static_cast<size_t>(result);
  }
  bytes.resize(done);
  if (bytes.empty()) {
    reason = "the file is empty";
    return nullptr;
  }
  return DecodeTree(bytes.data(), bytes.size(), reason);
}
