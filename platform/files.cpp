#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/errors.h"

namespace lumen::platform {

std::size_t File::copyFrom(File& from, std::int64_t fromOffset, std::int64_t offset,
                           std::size_t n) {
  std::vector<unsigned char> bytes(n);
  const std::size_t got = from.readAt(fromOffset, bytes.data(), n);
  if (got > 0) writeAt(offset, bytes.data(), got);
  return got;
}

namespace {

// Puts all n bytes out through put (a pwrite or a write), again after a signal.
template <typename Put>
void PutAll(const void* from, std::size_t n, Put put) {
  const auto* bytes = static_cast<const unsigned char*>(from);
  std::size_t done = 0;
  while (done < n) {
    ssize_t written = put(bytes + done, n - done, done);
    if (written < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(errno);
    }
    done += static_cast<std::size_t>(written);
  }
}

// The process that keeps the files this program has replaced open until the program has let
// go of them: a file whose name is gone is freed at its last close, and on this system that
// means waiting for the disk to be told of every block it gave back. The keeper takes that
// wait: it holds each file it is handed, and once this program has ended or handed over (its
// end of the socket, closed on exec, is gone) it waits a moment for the program's own last
// closes and then ends, its closes the last. It shares the program's memory (nothing is
// copied to start it) and runs on a stack of its own with system calls only, and it leaves
// the terminal's session, so no key reaches it.
[[gnu::no_sanitize_address]] int KeepFiles(void* socket) {
  // System calls straight to the kernel: the keeper shares the program's memory and its
  // thread's variables, so no library function that keeps any state may run here.
  const long end = *static_cast<const int*>(socket);
  ::syscall(SYS_setsid);
  sigset_t all;
  sigfillset(&all);
  ::syscall(SYS_rt_sigprocmask, SIG_BLOCK, &all, nullptr, _NSIG / 8);
  // Every other descriptor goes: the terminal, and the files this program holds locked (a
  // lock lasts as long as any descriptor of the open file).
  if (end > 0) ::syscall(SYS_close_range, 0u, static_cast<unsigned>(end - 1), 0u);
  ::syscall(SYS_close_range, static_cast<unsigned>(end + 1), ~0u, 0u);
  for (;;) {
    char byte;
    iovec part{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(16 * sizeof(int))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    // The files handed over stay open, held by their descriptors, until the keeper ends; a
    // failure other than a signal (none comes: all are blocked) ends the keeping too.
    if (::syscall(SYS_recvmsg, end, &message, 0) <= 0) break;
  }
  const timespec moment{0, 20 * 1000 * 1000};
  ::syscall(SYS_nanosleep, &moment, nullptr);
  ::syscall(SYS_exit, 0);
  return 0;
}

// The socket to hand files to the keeper, the keeper started at the first call; -1 when no
// keeper can be had (the files are then closed here).
int KeeperSocket() {
  static int toKeeper = -1;
  static bool failed = false;
  static int end = -1;
  if (toKeeper >= 0 || failed) return toKeeper;
  failed = true;
  // The keeper must be able to close what it does not keep in one call; a system that cannot
  // has the files closed here.
  if (::syscall(SYS_close_range, ~0u - 1, ~0u - 1, 0u) != 0) return -1;
  constexpr std::size_t kStack = 64 * 1024;
  // Never given back while this program runs: the keeper goes on using it.
  void* stack = ::mmap(nullptr, kStack, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) return -1;
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  end = ends[1];
  // The keeper is this program's sibling: the program's parent takes its end, as it takes any
  // child's, and nobody waits for it to start.
  const int pid = ::clone(KeepFiles, static_cast<char*>(stack) + kStack,
                          CLONE_VM | CLONE_PARENT | SIGCHLD, &end);
  ::close(ends[1]);
  if (pid <= 0) {
    ::close(ends[0]);
    return -1;
  }
  failed = false;
  toKeeper = ends[0];
  return toKeeper;
}

// Hands the file to the keeper; false when there is none to take it.
bool HandToKeeper(int fd) {
  const int keeper = KeeperSocket();
  if (keeper < 0) return false;
  char byte = 0;
  iovec part{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  cmsghdr* c = CMSG_FIRSTHDR(&message);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(c), &fd, sizeof(int));
  // A keeper that is gone, or that takes no more (stopped from outside), leaves the file to be
  // closed here; the program never waits for it.
  ssize_t sent;
  do {
    sent = ::sendmsg(keeper, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  return sent == 1;
}

class LocalFile : public File {
 public:
  explicit LocalFile(int fd) : fd_(fd) {}

  std::size_t copyFrom(File& from, std::int64_t fromOffset, std::int64_t offset,
                       std::size_t n) override {
    auto* local = dynamic_cast<LocalFile*>(&from);
    if (local == nullptr) return File::copyFrom(from, fromOffset, offset, n);
    auto in = static_cast<off_t>(fromOffset);
    auto out = static_cast<off_t>(offset);
    std::size_t done = 0;
    while (done < n) {
      ssize_t copied = ::copy_file_range(local->fd(), &in, fd(), &out, n - done, 0);
      if (copied < 0) {
        if (errno == EINTR) continue;
        // A kernel or file system that cannot copy between these two files: the plain way.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) {
          return done + File::copyFrom(from, fromOffset + static_cast<std::int64_t>(done),
                                       offset + static_cast<std::int64_t>(done), n - done);
        }
        RaiseFileError(errno);
      }
      if (copied == 0) break;  // where `from` ends
      done += static_cast<std::size_t>(copied);
    }
    return done;
  }
  ~LocalFile() override {
    finishSync();
    if (fd_ >= 0) ::close(fd_);
  }

  std::size_t readAt(std::int64_t offset, void* into, std::size_t n) override {
    auto* bytes = static_cast<unsigned char*>(into);
    std::size_t done = 0;
    while (done < n) {
      ssize_t got = ::pread(fd(), bytes + done, n - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        RaiseFileError(errno);
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  void writeAt(std::int64_t offset, const void* from, std::size_t n) override {
    writtenSinceSync_ = true;
    PutAll(from, n, [&](const unsigned char* at, std::size_t left, std::size_t done) {
      return ::pwrite(fd(), at, left, static_cast<off_t>(offset + done));
    });
  }

  void append(const void* from, std::size_t n) override {
    writtenSinceSync_ = true;
    PutAll(from, n, [&](const unsigned char* at, std::size_t left, std::size_t) {
      return ::write(fd(), at, left);
    });
  }

  std::int64_t size() override {
    struct stat st {};
    if (::fstat(fd(), &st) != 0) RaiseFileError(errno);
    return st.st_size;
  }

  void truncate(std::int64_t length) override {
    writtenSinceSync_ = true;
    while (::ftruncate(fd(), static_cast<off_t>(length)) != 0) {
      if (errno != EINTR) RaiseFileError(errno);
    }
  }

  void sync() override {
    const int started = finishSync();
    // The flush started before covers everything written before it began.
    if (started >= 0 && !writtenSinceSync_) {
      if (started != 0) RaiseFileError(started);
      return;
    }
    const int e = Flush(fd());
    if (e != 0) RaiseFileError(e);
    writtenSinceSync_ = false;
  }

  void startSync() override {
    const int descriptor = fd();
    finishSync();
    writtenSinceSync_ = false;
    // The flush runs on a thread of its own, so that the run goes on with its work and several
    // files' flushes wait for the disk at the same time. Signals stay with the program's own
    // thread.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    try {
      flushing_ = std::thread([this, descriptor] { flushed_ = Flush(descriptor); });
    } catch (const std::system_error&) {
      // No thread to be had: the sync that follows flushes the file itself.
      writtenSinceSync_ = true;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }

  bool lock(bool wait) override {
    while (::flock(fd(), LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
      if (errno == EINTR) continue;
      if (errno == EWOULDBLOCK) return false;
      RaiseFileError(errno);
    }
    return true;
  }

  void unlock() override {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  }

  bool stillNamed(const std::string& path) override {
    struct stat mine {};
    struct stat named {};
    if (::fstat(fd(), &mine) != 0) RaiseFileError(errno);
    if (::stat(path.c_str(), &named) != 0) return false;
    return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
  }

  void close() override {
    finishSync();
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) RaiseFileError(errno);
  }

  void closeReplaced() override {
    finishSync();
    if (fd_ < 0) return;
    // The lock goes now, whoever holds the file open after this.
    unlock();
    HandToKeeper(fd_);
    close();
  }

 private:
  // fsync's failure as an errno, 0 when the file is on the disk or has nothing to flush (a
  // device or a pipe).
  static int Flush(int fd) {
    if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS) return 0;
    return errno;
  }
  // Waits for the flush started by startSync; its errno (0: done), or -1 when none was started.
  int finishSync() {
    if (!flushing_.joinable()) return -1;
    flushing_.join();
    return flushed_;
  }
  int fd() const {
    if (fd_ < 0) throw RuntimeError(err::BadFileNumber);
    return fd_;
  }
  int fd_;
  std::thread flushing_;
  int flushed_ = 0;
  bool writtenSinceSync_ = true;
};

class LocalFileSystem : public FileSystem {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (mode) {
      case OpenMode::ReadWrite: flags |= O_RDWR | O_CREAT; break;
      case OpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
      case OpenMode::Replace: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
      case OpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
      case OpenMode::ReadOnly: flags |= O_RDONLY; break;
    }
    int fd = -1;
    do {
      fd = ::open(path.c_str(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      if (mode == OpenMode::ReadOnly) RaiseFileError(errno);
      RaiseCreateError(errno);
    }
    return std::make_unique<LocalFile>(fd);
  }

  std::optional<std::int64_t> fileLength(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st.st_size;
  }

  void rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) RaiseFileError(errno);
  }

  void remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) RaiseFileError(errno);
  }

  void syncDirectory(const std::string& directory) override {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) RaiseFileError(errno);
    int rc = ::fsync(fd);
    int e = errno;
    ::close(fd);
    // Some file systems cannot flush a directory; their names are as durable as they get.
    if (rc != 0 && e != EINVAL && e != EROFS) RaiseFileError(e);
  }

  std::vector<std::string> namesIn(const std::string& directory) override {
    std::vector<std::string> names;
    DIR* d = ::opendir(directory.c_str());
    if (d == nullptr) return names;
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    return names;
  }
};

}  // namespace

FileSystem& LocalFiles() {
  static LocalFileSystem files;
  return files;
}

std::unique_ptr<File> CreateWorkFile(FileSystem& files, const std::string& beside,
                                     std::string& name) {
  const std::string stem = beside + "." + std::to_string(::getpid()) + ".";
  for (int n = 1;; ++n) {
    name = stem + std::to_string(n) + "$";
    try {
      return files.open(name, OpenMode::CreateNew);
    } catch (const FileError& e) {
      // A name left by an earlier run of the same process number is never touched.
      if (e.systemError() != EEXIST || n == 1000) throw;
    }
  }
}

void RemoveStaleWorkFiles(FileSystem& files, const std::string& beside) {
  const std::string dir = DirectoryOf(beside);
  const auto slash = beside.find_last_of('/');
  const std::string stem = (slash == std::string::npos ? beside : beside.substr(slash + 1)) + ".";
  for (const std::string& name : files.namesIn(dir)) {
    // stem, the process number, ".", the count, "$"
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
    if (name.back() != '$') continue;
    const std::string rest = name.substr(stem.size(), name.size() - stem.size() - 1);
    const auto dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) continue;
    if (rest.find_first_not_of("0123456789.") != std::string::npos) continue;
    const std::string pid = rest.substr(0, dot);
    if (pid.size() > 9) continue;
    const long number = std::stol(pid);
    if (number <= 0 || number == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(number), 0) == 0 || errno != ESRCH) continue;
    try {
      files.remove(slash == std::string::npos ? name : dir + "/" + name);
    } catch (const RuntimeError&) {
      // Another run took it away first.
    }
  }
}

std::string DirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace lumen::platform
