#pragma once
// FolderLock: one writer per data folder. The lock is an advisory lock (flock) on the file
// "dichroma.lock" in the folder; the kernel lets go of it when the holding process ends, however
// it ends, so a killed game never leaves a stale lock behind.
//
//   std::string error;
//   std::shared_ptr<FolderLock> lock = FolderLock::Acquire(folder, 10.0, error);
//   if (!lock) { ... error says who holds it, or why the lock file cannot be made ... }
//   // hold `lock` for as long as this process may write into the folder
//
// Within one process the lock is shared: a second Acquire of a folder this process already
// holds gives the same lock (the game data manager and the tool that started it both ask).
// waitSeconds 0 means try once; otherwise Acquire waits for another process to let go, up to
// that long, and calls onWait once when it starts waiting. The lock file holds the holder's
// process id (for messages only) and is never removed: removing a lock file that another
// process has open would let two processes believe they hold the lock.
// The file is opened without following links (a planted link is refused).
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = "dichroma.lock";

  static std::shared_ptr<FolderLock> Acquire(const std::string& folder, double waitSeconds, std::string& error,
                                             const std::function<void()>& onWait = {});
  // True when some process (this one included) holds the folder's lock right now.
  static bool IsHeld(const std::string& folder);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  const std::string& folder() const { return _folder; }

 private:
  FolderLock(std::string folder, int fd, std::pair<unsigned long, unsigned long> key)
      : _folder(std::move(folder)), _fd(fd), _device(key.first), _inode(key.second) {}
  std::string _folder;
  int _fd = -1;
  unsigned long _device = 0, _inode = 0;
};

}  // namespace engine
