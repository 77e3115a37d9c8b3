/*
 * Takes an exclusive flock on a file in the folder and hands it out as a shared object. Acquire
 * first looks in a per-process registry, and opens and locks the file only when no live lock is
 * registered there. The registry keeps weak pointers, so the callers alone keep a lock alive; when
 * the last one lets go, the destructor drops the entry and closes the descriptor. One mutex guards
 * the registry.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

// A folder by its device and inode, so two spellings of one path are one folder.
using FolderKey = std::pair<dev_t, ino_t>;

// Folders this process holds, so a second Acquire shares the lock instead of locking itself out.
std::map<FolderKey, std::weak_ptr<FolderLock>>& Held() {
  static std::map<FolderKey, std::weak_ptr<FolderLock>> held;
  return held;
}

// On failure errno is still that of stat, and Acquire puts it into its message.
bool KeyOf(const std::string& folder, FolderKey& key) {
  struct stat info;
  if (::stat(folder.c_str(), &info) != 0) return false;
  key = {info.st_dev, info.st_ino};
  return true;
}

std::string LockPath(const std::string& folder) { return folder + "/" + FolderLock::kFileName; }

// The holder's process id as the lock file states it, or "" when it cannot be read.
std::string HolderPid(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string pid;
  for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid += text[i];
  return pid;
}

int OpenLockFile(const std::string& folder, std::string& error) {
  const std::string path = LockPath(folder);
  int fd;
  do {
    // O_CLOEXEC keeps a program started with exec from inheriting the descriptor, which would hold
    // the lock on after this process ends. O_NONBLOCK keeps the open from hanging on a special
    // file such as a pipe, which the fstat check then refuses.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = "cannot open the lock file '" + path + "': " +
            (errno == ELOOP ? std::string("it is a link, and links are not followed") : std::strerror(errno));
    return -1;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "the lock file '" + path + "' is not a regular file";
    return -1;
  }
  return fd;
}

}  // namespace

std::shared_ptr<FolderLock> FolderLock::Acquire(const std::string& folder, double waitSeconds, std::string& error,
                                                const std::function<void()>& onWait) {
  // Held through the whole wait below, so other threads' calls here block meanwhile. onWait runs
  // under it too and must not call Acquire or IsHeld, as the mutex is not recursive.
  std::lock_guard<std::mutex> guard(RegistryMutex());
  FolderKey key;
  if (!KeyOf(folder, key)) {
    error = "cannot use the folder '" + folder + "': " + std::strerror(errno);
    return nullptr;
  }
  if (auto it = Held().find(key); it != Held().end()) {
    if (std::shared_ptr<FolderLock> held = it->second.lock()) return held;
  }
  const int fd = OpenLockFile(folder, error);
  if (fd < 0) return nullptr;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  bool waited = false;
  for (;;) {
    // flock belongs to the open file, not the process: a second open in this process would be
    // refused as well, hence the registry lookup first.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      error = "cannot lock '" + LockPath(folder) + "': " + std::strerror(errno);
      ::close(fd);
      return nullptr;
    }
    // Checked after an attempt, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= deadline) {
      const std::string pid = HolderPid(fd);
      error = "the data folder '" + folder + "' is in use by another running dichroma" +
              (pid.empty() ? std::string() : " (process " + pid + ")");
      ::close(fd);
      return nullptr;
    }
    if (!waited && onWait) onWait();
    waited = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The holder's id, for the message another process shows; failing to write it changes nothing.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  std::shared_ptr<FolderLock> lock(new FolderLock(folder, fd, key));
  Held()[key] = lock;
  return lock;
}

bool FolderLock::IsHeld(const std::string& folder) {
  {
    std::lock_guard<std::mutex> guard(RegistryMutex());
    FolderKey key;
    if (!KeyOf(folder, key)) return false;
    if (auto it = Held().find(key); it != Held().end() && !it->second.expired()) return true;
  }
  int fd;
  do {
    fd = ::open(LockPath(folder).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  // A shared request fails while an exclusive lock exists. If it succeeds, the close below gives
  // it back at once.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

FolderLock::~FolderLock() {
  std::lock_guard<std::mutex> guard(RegistryMutex());
  // The weak pointer has expired by the time this destructor runs, so the check drops this lock's
  // entry and would spare a live one.
  if (auto it = Held().find({_device, _inode}); it != Held().end() && it->second.expired()) Held().erase(it);
  if (_fd >= 0) ::close(_fd);  // closing the last descriptor lets go of the lock
}

}  // namespace engine
