#include "platform/printer.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <strings.h>
#include <vector>

#include "platform/errors.h"

extern char** environ;

namespace lumen::platform {

namespace {

// A file or device opened by path. A disk file gathers its output and writes it in large
// pieces, so a long report is not one system call per line; a printer gets every line as it
// is printed. A write that fails keeps what was gathered, and the text it was given is taken
// only once the earlier output is out; a disk file is cut back to where it stood, so the
// retry of a failed step writes nothing twice.
class FileSink : public OutputSink {
 public:
  FileSink(std::unique_ptr<File> file, bool printer) : file_(std::move(file)), printer_(printer) {}
  ~FileSink() override {
    if (!file_) return;
    try {
      flush();
      file_->close();
    } catch (...) {
      // Nothing to report to any more.
    }
  }
  void write(std::string_view bytes, bool) override {
    if (printer_) {
      put(bytes);
      return;
    }
    if (pending_.size() + bytes.size() > kGather) flush();
    if (bytes.size() >= kGather) {
      put(bytes);
    } else {
      pending_.append(bytes);
    }
  }
  bool gathers() const override { return !printer_; }
  void close() override {
    if (!file_) return;
    flush();
    std::unique_ptr<File> f = std::move(file_);
    try {
      f->close();
    } catch (const FileError& e) {
      fail(e);
    }
  }

 private:
  static constexpr std::size_t kGather = 64 * 1024;

  void flush() {
    if (pending_.empty()) return;
    put(pending_);
    pending_.clear();
  }
  void put(std::string_view bytes) {
    if (!file_) throw RuntimeError(err::BadFileNumber);
    if (printer_) {
      try {
        file_->append(bytes.data(), bytes.size());
      } catch (const FileError& e) {
        fail(e);
      }
      return;
    }
    const std::int64_t before = file_->size();
    try {
      file_->append(bytes.data(), bytes.size());
    } catch (const RuntimeError&) {
      try {
        file_->truncate(before);
      } catch (const RuntimeError&) {
        // The first failure is the one to report.
      }
      throw;
    }
  }
  [[noreturn]] void fail(const FileError& e) const {
    if (printer_) throw RuntimeError(PrinterErrorNumber(e.systemError(), false));
    throw;
  }
  std::unique_ptr<File> file_;
  bool printer_;
  std::string pending_;
};

// Waits until the descriptor can take output, at most the given time. False when it still
// cannot; true also when the device reports a fault, which the next write then meets.
bool WaitWritable(int fd, int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd p{fd, POLLOUT, 0};
    int n = poll(&p, 1, static_cast<int>(std::max<long long>(left, 0)));
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return true;
  }
}

// A printer that is a device node or a named pipe, written without ever blocking: when it
// takes nothing for the stall limit the write is a printer time-out. What did not go out of
// the failed write is dropped, for the retried step writes its text again.
class DeviceSink : public OutputSink {
 public:
  DeviceSink(int fd, const PrinterLimits& limits) : fd_(fd), limits_(limits) {}
  ~DeviceSink() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void write(std::string_view bytes, bool) override {
    if (fd_ < 0) throw RuntimeError(err::BadFileNumber);
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n >= 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!WaitWritable(fd_, limits_.stallMilliseconds)) throw RuntimeError(err::DeviceTimeout);
        continue;
      }
      throw RuntimeError(PrinterErrorNumber(errno, false));
    }
  }
  void close() override {
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) throw RuntimeError(PrinterErrorNumber(errno, false));
  }

 private:
  int fd_;
  PrinterLimits limits_;
};

// Opens a device node or named pipe for a report: at once or not at all.
std::unique_ptr<OutputSink> OpenDevice(const std::string& path, const PrinterLimits& limits) {
  // A reader of the pipe that goes away must come back as a printer error, not end the program.
  signal(SIGPIPE, SIG_IGN);
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  // A named pipe that nobody reads refuses at once (ENXIO): the printer is not there.
  if (fd < 0) throw RuntimeError(PrinterErrorNumber(errno, true));
  if (!WaitWritable(fd, limits.openMilliseconds)) {
    ::close(fd);
    throw RuntimeError(err::DeviceTimeout);
  }
  return std::make_unique<DeviceSink>(fd, limits);
}

// A printer queue: the report is gathered and handed to `lp` when it is finished, so that a
// retry after a failed job sends the whole report again.
class QueueSink : public OutputSink {
 public:
  QueueSink(std::string queue, const PrinterLimits& limits)
      : queue_(std::move(queue)), limits_(limits) {}
  void write(std::string_view bytes, bool codes) override {
    job_.append(bytes);
    if (!codes && !bytes.empty()) hasText_ = true;
  }
  void close() override {
    if (done_) return;
    if (!hasText_) {
      done_ = true;
      return;
    }
    submit();
    done_ = true;
  }

 private:
  void submit() {
    // A dead lp must come back as a printer error, not kill the program.
    signal(SIGPIPE, SIG_IGN);
    int pipefd[2];
    if (pipe(pipefd) != 0) throw RuntimeError(err::DeviceUnavailable);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipefd[1]);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Its job number and its complaints would be written over the screen; a failed job comes
    // back as the printer error instead.
    if (devnull >= 0) {
      posix_spawn_file_actions_adddup2(&actions, devnull, 1);
      posix_spawn_file_actions_adddup2(&actions, devnull, 2);
    }
    std::vector<std::string> args{"lp"};
    if (!queue_.empty()) {
      args.push_back("-d");
      args.push_back(queue_);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (devnull >= 0) ::close(devnull);
    ::close(pipefd[0]);
    if (rc != 0) {
      ::close(pipefd[1]);
      throw RuntimeError(err::DeviceUnavailable);
    }
    // lp has its time: the queue's limit and the time the job takes at a slow disk's speed.
    // An lp that takes longer is ended, and the user gets the printer problem and its retry.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(limits_.queueMilliseconds) +
                          std::chrono::milliseconds(job_.size() / kSlowDiskBytesPerMillisecond);
    const auto left = [&] {
      return static_cast<int>(std::max<long long>(
          0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    fcntl(pipefd[1], F_SETFL, fcntl(pipefd[1], F_GETFL) | O_NONBLOCK);
    bool writeFailed = false;
    bool late = false;
    std::string_view rest = job_;
    while (!rest.empty()) {
      ssize_t n = ::write(pipefd[1], rest.data(), rest.size());
      if (n >= 0) {
        rest.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (left() > 0 && WaitWritable(pipefd[1], left())) continue;
        late = true;
      }
      writeFailed = true;
      break;
    }
    ::close(pipefd[1]);
    if (late) kill(pid, SIGKILL);
    int status = 0;
    while (true) {
      pid_t done = waitpid(pid, &status, late ? 0 : WNOHANG);
      if (done == pid) break;
      if (done < 0 && errno != EINTR) break;
      if (done == 0) {
        if (left() == 0) {
          late = true;
          kill(pid, SIGKILL);
        } else {
          poll(nullptr, 0, std::min(left(), 20));
        }
      }
    }
    if (late) throw RuntimeError(err::DeviceTimeout);
    if (writeFailed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw RuntimeError(err::DeviceFault);
    }
  }

  // A slow disk's speed, 20 MB a second: the time a large job may take to go through lp.
  static constexpr std::size_t kSlowDiskBytesPerMillisecond = 20 * 1000;

  std::string queue_;
  PrinterLimits limits_;
  std::string job_;
  bool hasText_ = false;
  bool done_ = false;
};

bool IsDefaultQueue(const std::string& name) {
  return strcasecmp(name.c_str(), "PRN") == 0 || strcasecmp(name.c_str(), "LPT1") == 0 ||
         strcasecmp(name.c_str(), "LPT2") == 0 || strcasecmp(name.c_str(), "LPT3") == 0;
}

// The entry of dir whose name equals name without regard to case, or name itself.
std::string MatchEntry(const std::string& dir, const std::string& name) {
  std::string probe = (dir.empty() ? std::string(".") : dir);
  struct stat st {};
  if (lstat((dir + name).c_str(), &st) == 0) return name;
  DIR* d = opendir(probe.c_str());
  if (d == nullptr) return name;
  std::vector<std::string> matches;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) matches.emplace_back(e->d_name);
  }
  closedir(d);
  if (matches.empty()) return name;
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

}  // namespace

std::string ResolveCaseInsensitive(const std::string& path) {
  std::string done;
  std::size_t start = 0;
  if (!path.empty() && path[0] == '/') {
    done = "/";
    start = 1;
  }
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos
                                                                      : slash - start);
    if (!part.empty() && part != "." && part != "..") part = MatchEntry(done, part);
    done += part;
    if (slash == std::string::npos) break;
    done += '/';
    start = slash + 1;
  }
  return done;
}

std::unique_ptr<OutputSink> OpenPrinter(const std::string& device, const PrinterLimits& limits) {
  if (device.find('/') != std::string::npos) {
    // A device node or named pipe; a spool file (or a name not there yet) is a file.
    struct stat st {};
    if (stat(device.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      return OpenDevice(device, limits);
    }
    try {
      return std::make_unique<FileSink>(LocalFiles().open(device, OpenMode::Append), true);
    } catch (const FileError& e) {
      throw RuntimeError(PrinterErrorNumber(e.systemError(), true));
    }
  }
  return std::make_unique<QueueSink>(IsDefaultQueue(device) ? std::string() : device, limits);
}

std::unique_ptr<OutputSink> OpenTextFile(const std::string& path, bool append,
                                         FileSystem& files) {
  return std::make_unique<FileSink>(files.open(path, append ? OpenMode::Append : OpenMode::Replace),
                                    false);
}

}  // namespace lumen::platform
