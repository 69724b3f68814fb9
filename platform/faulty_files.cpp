/*
 * Passes file operations on to a real file system unless an armed fault intervenes. The arming
 * methods turn "nth from now" into absolute counts, and the handles that open returns share their
 * owner's counters, so the owner must outlive them. For a write, the stop is tested before the
 * full disk. Once a stop has fallen, live() keeps throwing StopHere until clear(), while unlock
 * and close stay quiet.
 */
#include "platform/faulty_files.h"

#include <algorithm>

#include "platform/errors.h"

namespace lumen::platform {

class FaultyFiles::Handle : public File {
 public:
  Handle(FaultyFiles& owner, std::string path, std::unique_ptr<File> file)
      : owner_(owner), path_(std::move(path)), file_(std::move(file)) {}

  std::size_t readAt(std::int64_t offset, void* into, std::size_t n) override {
    usable();
    return file_->readAt(offset, into, n);
  }
  void writeAt(std::int64_t offset, const void* from, std::size_t n) override {
    usable();
    // A write that meets the stop counts as a step but not in writes_, since writeFault is not
    // reached. With stopTorn_ 4 and n 10, 4 bytes go out before halt() throws; min keeps a larger
    // stopTorn_ within the buffer.
    if (owner_.stopFallsHere()) {
      if (owner_.stopTorn_ > 0) file_->writeAt(offset, from, std::min(owner_.stopTorn_, n));
      owner_.halt();
    }
    std::size_t torn = 0;
    if (int e = owner_.writeFault(torn)) {
      if (torn > 0) file_->writeAt(offset, from, std::min(torn, n));
      RaiseFileError(e);
    }
    file_->writeAt(offset, from, n);
  }
  void append(const void* from, std::size_t n) override {
    usable();
    if (owner_.stopFallsHere()) {
      if (owner_.stopTorn_ > 0) file_->append(from, std::min(owner_.stopTorn_, n));
      owner_.halt();
    }
    std::size_t torn = 0;
    if (int e = owner_.writeFault(torn)) {
      if (torn > 0) file_->append(from, std::min(torn, n));
      RaiseFileError(e);
    }
    file_->append(from, n);
  }
  std::int64_t size() override {
    usable();
    // Taken before the file vanishes, so the caller gets the old length and meets the loss only on
    // a later use.
    std::int64_t n = file_->size();
    if (owner_.vanishesNow(path_)) {
      if (owner_.vanishHow_ == Vanish::Removed) {
        // Goes straight to disk_, so this removal is not counted as a step of the run.
        owner_.disk_.remove(path_);
        gone_ = true;
      } else {
        file_->truncate(0);
      }
    }
    return n;
  }
  void truncate(std::int64_t length) override {
    usable();
    owner_.step();
    file_->truncate(length);
  }
  void sync() override {
    usable();
    file_->sync();
  }
  void startSync() override {
    usable();
    file_->startSync();
  }
  bool lock(bool wait) override {
    usable();
    // Tried without waiting first, so the hook runs only when the lock is really held elsewhere.
    if (file_->lock(false)) return true;
    if (!wait) return false;
    if (owner_.lockWait_) {
      // Moved out and cleared before the call, so it runs once even if the hook itself meets a
      // held lock.
      auto hook = std::move(owner_.lockWait_);
      owner_.lockWait_ = nullptr;
      hook();  // what the other run does while this one would wait
    }
    return file_->lock(wait);
  }
  bool stillNamed(const std::string& path) override {
    usable();
    return file_->stillNamed(path);
  }
  void unlock() override {
    // Does nothing after a stop instead of throwing, so it can be called while StopHere unwinds.
    if (!owner_.stopped_) file_->unlock();
  }
  void close() override {
    // A stopped run's files are let go as the machine would let them go.
    file_->close();
  }

 private:
  void usable() const {
    owner_.live();
    if (gone_) RaiseFileError(ENOENT);
  }
  FaultyFiles& owner_;
  std::string path_;
  std::unique_ptr<File> file_;
  bool gone_ = false;
};

FaultyFiles& FaultyFiles::fullDiskAtWrite(int nth, int times, std::size_t torn) {
  fullFrom_ = writes_ + nth;
  fullTimes_ = times;
  torn_ = torn;
  return *this;
}

FaultyFiles& FaultyFiles::failOpen(const std::string& name, int e, int times) {
  openName_ = name;
  openErrno_ = e;
  openTimes_ = times;
  return *this;
}

FaultyFiles& FaultyFiles::failRename(int nth, int e) {
  renameAt_ = renames_ + nth;
  renameErrno_ = e;
  return *this;
}

FaultyFiles& FaultyFiles::vanishAfterLength(const std::string& name, Vanish how) {
  vanishName_ = name;
  vanishHow_ = how;
  return *this;
}

FaultyFiles& FaultyFiles::stopAtStep(int nth, std::size_t torn) {
  stopAt_ = steps_ + nth;
  stopTorn_ = torn;
  return *this;
}

FaultyFiles& FaultyFiles::whenALockWaits(std::function<void()> otherRun) {
  lockWait_ = std::move(otherRun);
  return *this;
}

// Resetting stopped_ lets open handles work again. vanishHow_ may stay, since it is read only
// after a name is armed.
void FaultyFiles::clear() {
  fullFrom_ = 0;
  fullTimes_ = 0;
  torn_ = 0;
  openName_.clear();
  openErrno_ = 0;
  openTimes_ = 0;
  renameAt_ = 0;
  renameErrno_ = 0;
  vanishName_.clear();
  stopAt_ = 0;
  stopTorn_ = 0;
  stopped_ = false;
  lockWait_ = nullptr;
}

void FaultyFiles::live() const {
  if (stopped_) throw StopHere();
}

bool FaultyFiles::stopFallsHere() {
  live();
  ++steps_;
  return stopAt_ != 0 && steps_ == stopAt_;
}

void FaultyFiles::halt() {
  stopped_ = true;
  throw StopHere();
}

void FaultyFiles::step() {
  if (stopFallsHere()) halt();
}

int FaultyFiles::writeFault(std::size_t& torn) {
  ++writes_;
  if (fullFrom_ == 0 || writes_ < fullFrom_) return 0;
  // With fullFrom_ 5 and fullTimes_ 2, writes 5 and 6 fail and write 7 goes through; a negative
  // fullTimes_ skips this test.
  if (fullTimes_ >= 0 && writes_ >= fullFrom_ + fullTimes_) return 0;
  torn = torn_;
  return ENOSPC;
}

bool FaultyFiles::vanishesNow(const std::string& path) {
  // An empty name means no fault here, although Matches would accept it for every path. Clearing
  // the name below makes the fault fire once.
  if (vanishName_.empty() || !Matches(vanishName_, path)) return false;
  vanishName_.clear();
  return true;
}

bool FaultyFiles::Matches(const std::string& pattern, const std::string& path) {
  if (pattern.empty()) return true;
  auto slash = path.find_last_of('/');
  return (slash == std::string::npos ? path : path.substr(slash + 1)) == pattern;
}

std::unique_ptr<File> FaultyFiles::open(const std::string& path, OpenMode mode) {
  live();
  if (openErrno_ != 0 && openTimes_ != 0 && Matches(openName_, path)) {
    // A negative count is left alone, so it never runs down to 0.
    if (openTimes_ > 0) --openTimes_;
    if (mode == OpenMode::ReadOnly) RaiseFileError(openErrno_);
    // The mode decides the number: ENOENT gives 76 here but 53 for a read-only open.
    RaiseCreateError(openErrno_);
  }
  return std::make_unique<Handle>(*this, path, disk_.open(path, mode));
}

std::optional<std::int64_t> FaultyFiles::fileLength(const std::string& path) {
  live();
  return disk_.fileLength(path);
}

void FaultyFiles::rename(const std::string& from, const std::string& to) {
  // Comes before the rename count, so a rename that meets the stop is not counted in renames_,
  // while one that fails by failRename still counts as a step.
  step();
  ++renames_;
  if (renameAt_ != 0 && renames_ == renameAt_) RaiseFileError(renameErrno_);
  disk_.rename(from, to);
}

void FaultyFiles::remove(const std::string& path) {
  step();
  disk_.remove(path);
}

void FaultyFiles::syncDirectory(const std::string& directory) {
  live();
  disk_.syncDirectory(directory);
}

}  // namespace lumen::platform

namespace lumen::platform {

std::vector<std::string> FaultyFiles::namesIn(const std::string& directory) {
  live();
  return disk_.namesIn(directory);
}

}  // namespace lumen::platform
