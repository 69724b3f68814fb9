#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    PutAll(from, n, [&](const unsigned char* at, std::size_t left, std::size_t done) {
      return ::pwrite(fd(), at, left, static_cast<off_t>(offset + done));
    });
  }

  void append(const void* from, std::size_t n) override {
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
    while (::ftruncate(fd(), static_cast<off_t>(length)) != 0) {
      if (errno != EINTR) RaiseFileError(errno);
    }
  }

  void sync() override {
    // A device or a pipe has nothing to flush.
    if (::fsync(fd()) != 0 && errno != EINVAL && errno != EROFS) RaiseFileError(errno);
  }

  void startSync() override {
    // Only a head start: a file system that cannot do it leaves the work to sync.
    (void)::sync_file_range(fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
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
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) RaiseFileError(errno);
  }

 private:
  int fd() const {
    if (fd_ < 0) throw RuntimeError(err::BadFileNumber);
    return fd_;
  }
  int fd_;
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
