#include "console/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/errors.h"

namespace lumen {

using platform::err::BadRecordNumber;
using platform::RaiseFileError;
using platform::RuntimeError;

void EncodeReal(double value, unsigned char* bytes) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
}

double DecodeReal(const unsigned char* bytes) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

std::string Record::text(std::size_t offset, std::size_t width) const {
  std::string s(width, ' ');
  for (std::size_t i = 0; i < width; ++i) {
    std::size_t at = offset + i;
    if (at < bytes_.size() && bytes_[at] != 0) s[i] = static_cast<char>(bytes_[at]);
  }
  return s;
}

void Record::setText(std::size_t offset, std::size_t width, std::string_view value) {
  if (!fits(offset, width)) return;
  for (std::size_t i = 0; i < width; ++i) {
    bytes_[offset + i] = i < value.size() ? static_cast<unsigned char>(value[i]) : ' ';
  }
}

std::int16_t Record::integer(std::size_t offset) const {
  if (!fits(offset, 2)) return 0;
  return static_cast<std::int16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

void Record::setInteger(std::size_t offset, std::int16_t value) {
  if (!fits(offset, 2)) return;
  auto u = static_cast<std::uint16_t>(value);
  bytes_[offset] = static_cast<unsigned char>(u & 0xFF);
  bytes_[offset + 1] = static_cast<unsigned char>(u >> 8);
}

double Record::real(std::size_t offset) const {
  if (!fits(offset, 8)) return 0.0;
  return DecodeReal(bytes_.data() + offset);
}

void Record::setReal(std::size_t offset, double value) {
  if (!fits(offset, 8)) return;
  EncodeReal(value, bytes_.data() + offset);
}

std::string Record::raw(std::size_t offset, std::size_t width) const {
  std::string s(width, '\0');
  for (std::size_t i = 0; i < width && offset + i < bytes_.size(); ++i) {
    s[i] = static_cast<char>(bytes_[offset + i]);
  }
  return s;
}

void Record::setRaw(std::size_t offset, std::string_view value) {
  for (std::size_t i = 0; i < value.size() && offset + i < bytes_.size(); ++i) {
    bytes_[offset + i] = static_cast<unsigned char>(value[i]);
  }
}

RecordFile::RecordFile(std::string name, std::size_t recordLength)
    : name_(std::move(name)), length_(recordLength == 0 ? 1 : recordLength) {
  fd_ = ::open(name_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    int e = errno;
    if (e == ENOENT) throw RuntimeError(platform::err::PathNotFound);
    RaiseFileError(e);
  }
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t RecordFile::fileLength() const {
  struct stat st {};
  if (fd_ < 0) throw RuntimeError(platform::err::BadFileNumber);
  if (fstat(fd_, &st) != 0) RaiseFileError(errno);
  return st.st_size;
}

std::int32_t RecordFile::count() const {
  std::int64_t len = fileLength();
  auto reclen = static_cast<std::int64_t>(length_);
  std::int64_t whole = len / reclen;
  std::int64_t rest = len % reclen;
  // Nearest whole number, a half going to the even neighbour.
  if (rest * 2 > reclen || (rest * 2 == reclen && whole % 2 == 1)) ++whole;
  return static_cast<std::int32_t>(whole);
}

Record RecordFile::read(std::int64_t n) const {
  if (n < 1) throw RuntimeError(BadRecordNumber);
  if (fd_ < 0) throw RuntimeError(platform::err::BadFileNumber);
  Record record(length_);
  std::size_t done = 0;
  auto offset = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(length_));
  while (done < length_) {
    ssize_t got = ::pread(fd_, record.data() + done, length_ - done,
                          offset + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(errno);
    }
    if (got == 0) break;  // past the end: the rest stays zero bytes
    done += static_cast<std::size_t>(got);
  }
  return record;
}

void RecordFile::write(std::int64_t n, const Record& record) {
  if (n < 1) throw RuntimeError(BadRecordNumber);
  if (fd_ < 0) throw RuntimeError(platform::err::BadFileNumber);
  std::vector<unsigned char> bytes(length_, 0);
  std::memcpy(bytes.data(), record.data(), std::min(length_, record.size()));
  std::size_t done = 0;
  auto offset = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(length_));
  while (done < length_) {
    ssize_t put = ::pwrite(fd_, bytes.data() + done, length_ - done,
                           offset + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(errno);
    }
    done += static_cast<std::size_t>(put);
  }
}

std::vector<Record> RecordFile::readAll() const {
  std::int32_t n = count();
  std::int64_t len = fileLength();
  std::vector<unsigned char> all(static_cast<std::size_t>(len));
  std::size_t done = 0;
  while (done < all.size()) {
    ssize_t got = ::pread(fd_, all.data() + done, all.size() - done, static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      RaiseFileError(errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  std::vector<Record> records;
  records.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    std::vector<unsigned char> bytes(length_, 0);
    std::size_t from = static_cast<std::size_t>(i) * length_;
    if (from < done) std::memcpy(bytes.data(), all.data() + from, std::min(length_, done - from));
    records.emplace_back(std::move(bytes));
  }
  return records;
}

void RecordFile::flush() {
  if (fd_ >= 0 && ::fsync(fd_) != 0 && errno != EINVAL) RaiseFileError(errno);
}

void RecordFile::close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) RaiseFileError(errno);
}

TextChannel::~TextChannel() {
  try {
    close();
  } catch (...) {
    // A stream dropped without its close has nowhere to report to.
  }
}

void TextChannel::print(std::string_view text) {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  sink_->write(text);
  for (char c : text) {
    if (c == '\n' || c == '\f') {
      column_ = 1;
    } else if (c != '\r') {
      ++column_;
    }
  }
}

void TextChannel::codes(std::string_view bytes) {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  sink_->write(bytes, true);
}

void TextChannel::endLine() {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  sink_->write("\r\n");
  column_ = 1;
}

void TextChannel::formFeed() {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  sink_->write("\f");
  column_ = 1;
}

void TextChannel::atColumn(int column) {
  if (column < 1) column = 1;
  if (column_ > column) endLine();
  if (column_ < column) print(std::string(static_cast<std::size_t>(column - column_), ' '));
}

void TextChannel::close() {
  if (closed_) return;
  sink_->close();
  closed_ = true;
}

std::unique_ptr<TextChannel> OpenTextChannel(const std::string& path, bool append) {
  return std::make_unique<TextChannel>(platform::OpenTextFile(path, append));
}

std::int32_t FindFreeSlot(const RecordFile& file, std::size_t statusOffset) {
  std::int32_t n = file.count();
  if (file.fileLength() == 0) return 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (file.read(i).text(statusOffset, 1) == "D") return i;
  }
  return n + 1;
}

bool FileExists(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0;
}

void DeleteFile(const std::string& name) {
  if (::unlink(name.c_str()) != 0) RaiseFileError(errno);
}

void RenameFile(const std::string& from, const std::string& to) {
  if (!FileExists(from)) RaiseFileError(ENOENT);
  if (FileExists(to)) RaiseFileError(EEXIST);
  if (::rename(from.c_str(), to.c_str()) != 0) RaiseFileError(errno);
}

void DeleteIfPresent(const std::string& name) {
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) RaiseFileError(errno);
}

void EmptyWorkFile(const std::string& name) {
  RecordFile(name, 1).close();
  DeleteFile(name);
  RecordFile(name, 1).close();
}

void RebuildByRename(const std::string& target, const std::string& copy) {
  int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseFileError(errno);
  if (::fsync(fd) != 0 && errno != EINVAL) {
    int e = errno;
    ::close(fd);
    RaiseFileError(e);
  }
  ::close(fd);
  if (::rename(copy.c_str(), target.c_str()) != 0) RaiseFileError(errno);
  // The new name itself must reach the disk too.
  std::string dir = ".";
  if (auto slash = target.find_last_of('/'); slash != std::string::npos) {
    dir = slash == 0 ? "/" : target.substr(0, slash);
  }
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace lumen
