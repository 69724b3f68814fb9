#pragma once
// A file system for tests that fails where the test says, on top of a real one: a disk that
// fills up at the Nth write (with part of that write on the disk, as a real full disk leaves
// it), a file or folder that cannot be opened (write-protected, missing, another user's), a
// rename that fails midway through a rebuild, a file that vanishes after its length was
// taken, and a stop at the Nth step of a run, after which nothing more reaches the disk.
// Root and a plain user meet exactly the same faults, so no test needs to skip.
//
// Writes are counted over every file of the double, in the order the run makes them; a
// step is a write, a truncation, a rename or a removal (the points where a stop can fall).
#include <cerrno>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/files.h"

namespace lumen::platform {

// What the run meets when it is stopped: thrown by the step where the stop fell and by every
// file operation after it. No error trap catches it.
class StopHere : public std::runtime_error {
 public:
  StopHere() : std::runtime_error("the run was stopped here") {}
};

class FaultyFiles : public FileSystem {
 public:
  explicit FaultyFiles(FileSystem& disk = LocalFiles()) : disk_(disk) {}

  // The disk is full at the nth write from now (1: the next one): it fails with ENOSPC after
  // `torn` of its bytes reached the file, and so do the times - 1 writes after it. Then there
  // is room again (times -1: never).
  FaultyFiles& fullDiskAtWrite(int nth, int times = 1, std::size_t torn = 0);
  // Opening a file whose name (the last part of its path; "" for every file) matches fails
  // with errno e: EROFS for a write-protected folder, ENOENT for a missing file or folder,
  // EACCES for a file the user may not touch. For `times` opens (-1: until clear()).
  FaultyFiles& failOpen(const std::string& name, int e, int times = -1);
  // The nth rename from now fails with errno e; both names stay as they were.
  FaultyFiles& failRename(int nth, int e = EIO);
  enum class Vanish {
    Removed,  // its name is gone and every later use of an open handle is a missing file
    Emptied,  // another run cut it to nothing: reads find no bytes
  };
  // The file named `name` vanishes the first time its length is taken (a count) from now.
  FaultyFiles& vanishAfterLength(const std::string& name, Vanish how = Vanish::Removed);
  // The run stops at the nth step from now: that step does not happen (of a write, only the
  // first `torn` bytes reach the disk), StopHere is thrown, and every file operation after it
  // throws StopHere too.
  FaultyFiles& stopAtStep(int nth, std::size_t torn = 0);
  // The first time a run waits for a lock another run holds, `otherRun` runs before the wait: it
  // stands for the other run finishing (it lets its lock go, perhaps after a rewrite).
  FaultyFiles& whenALockWaits(std::function<void()> otherRun);
  // Every fault off; the counts go on.
  void clear();

  int writes() const { return writes_; }
  int steps() const { return steps_; }
  bool stopped() const { return stopped_; }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override;
  std::optional<std::int64_t> fileLength(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;
  void syncDirectory(const std::string& directory) override;
  std::vector<std::string> namesIn(const std::string& directory) override;

 private:
  class Handle;
  friend class Handle;
  // Counts a step; throws StopHere when the stop falls on it (or fell before).
  void step();
  // Counts a step; true when the stop falls on it: the caller puts out what a torn write
  // leaves and calls halt().
  bool stopFallsHere();
  [[noreturn]] void halt();
  void live() const;
  // The errno the next write fails with after `torn` bytes, or 0.
  int writeFault(std::size_t& torn);
  // True when `path` is the vanishing file and its length is now taken for the first time.
  bool vanishesNow(const std::string& path);
  static bool Matches(const std::string& pattern, const std::string& path);

  FileSystem& disk_;
  int writes_ = 0;
  int steps_ = 0;
  bool stopped_ = false;
  int fullFrom_ = 0;  // absolute write number where the disk is full; 0: never
  int fullTimes_ = 0;
  std::size_t torn_ = 0;
  std::string openName_;
  int openErrno_ = 0;
  int openTimes_ = 0;
  int renames_ = 0;
  int renameAt_ = 0;
  int renameErrno_ = 0;
  std::string vanishName_;
  Vanish vanishHow_ = Vanish::Removed;
  int stopAt_ = 0;
  std::size_t stopTorn_ = 0;
  std::function<void()> lockWait_;
};

}  // namespace lumen::platform
