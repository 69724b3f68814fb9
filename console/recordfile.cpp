#include "console/recordfile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/errors.h"

namespace lumen {

using platform::err::BadRecordNumber;
using platform::RaiseFileError;
using platform::RuntimeError;

void EncodeReal(double value, unsigned char* bytes) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
}

RecordBytes::RecordBytes(std::size_t size)
    : block_(size > 0 ? std::make_shared<unsigned char[]>(size) : nullptr),
      data_(block_.get()),
      size_(size) {}

RecordBytes::RecordBytes(const RecordBytes& other) : RecordBytes(other.size_) {
  if (size_ > 0) std::memcpy(data_, other.data_, size_);
}

RecordBytes& RecordBytes::operator=(const RecordBytes& other) {
  if (this != &other) *this = RecordBytes(other);
  return *this;
}

bool RecordBytes::operator==(const RecordBytes& other) const {
  return size_ == other.size_ && (size_ == 0 || std::memcmp(data_, other.data_, size_) == 0);
}

Record::Record(const std::vector<unsigned char>& bytes) : bytes_(bytes.size()) {
  if (!bytes.empty()) std::memcpy(bytes_.data(), bytes.data(), bytes.size());
}

bool Record::textEquals(std::size_t offset, std::size_t width, std::string_view value) const {
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t at = offset + i;
    const char stored = at < bytes_.size() && bytes_[at] != 0 ? static_cast<char>(bytes_[at]) : ' ';
    if (stored != (i < value.size() ? value[i] : ' ')) return false;
  }
  return true;
}

void Record::setText(std::size_t offset, std::size_t width, std::string_view value) {
  if (!fits(offset, width)) return;
  for (std::size_t i = 0; i < width; ++i) {
    bytes_[offset + i] = i < value.size() ? static_cast<unsigned char>(value[i]) : ' ';
  }
}

void Record::setInteger(std::size_t offset, std::int16_t value) {
  if (!fits(offset, 2)) return;
  auto u = static_cast<std::uint16_t>(value);
  bytes_[offset] = static_cast<unsigned char>(u & 0xFF);
  bytes_[offset + 1] = static_cast<unsigned char>(u >> 8);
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

namespace {

// The records in len bytes: the nearest whole number, a half going to the even neighbour.
std::int32_t RoundedCount(std::int64_t len, std::size_t recordLength) {
  auto reclen = static_cast<std::int64_t>(recordLength);
  std::int64_t whole = len / reclen;
  std::int64_t rest = len % reclen;
  if (rest * 2 > reclen || (rest * 2 == reclen && whole % 2 == 1)) ++whole;
  return static_cast<std::int32_t>(whole);
}

// Room for the whole records of len bytes: a last record cut short reads as zero bytes past
// the end.
std::size_t WholeRecordRoom(std::size_t len, std::size_t recordLength) {
  return (len + recordLength - 1) / recordLength * recordLength;
}

}  // namespace

RecordFile::RecordFile(std::string name, std::size_t recordLength, platform::FileSystem& files)
    : name_(std::move(name)), length_(recordLength == 0 ? 1 : recordLength) {
  file_ = files.open(name_, platform::OpenMode::ReadWrite);
}

RecordFile::RecordFile(std::string name, std::size_t recordLength,
                       std::unique_ptr<platform::File> file)
    : name_(std::move(name)), length_(recordLength == 0 ? 1 : recordLength),
      file_(std::move(file)) {}

RecordFile::~RecordFile() = default;

platform::File& RecordFile::file() const {
  if (!file_) throw RuntimeError(platform::err::BadFileNumber);
  return *file_;
}

std::int64_t RecordFile::fileLength() const { return file().size(); }

std::int32_t RecordFile::count() const { return RoundedCount(fileLength(), length_); }

Record RecordFile::read(std::int64_t n) const {
  if (n < 1) throw RuntimeError(BadRecordNumber);
  Record record(length_);
  // Past the end of the file the rest stays zero bytes.
  file().readAt((n - 1) * static_cast<std::int64_t>(length_), record.data(), length_);
  return record;
}

void RecordFile::write(std::int64_t n, const Record& record) {
  if (n < 1) throw RuntimeError(BadRecordNumber);
  std::vector<unsigned char> bytes(length_, 0);
  std::memcpy(bytes.data(), record.data(), std::min(length_, record.size()));
  put(n, bytes.data(), bytes.size());
}

void RecordFile::writePacked(std::int64_t first, const unsigned char* packed, std::size_t n) {
  if (first < 1) throw RuntimeError(BadRecordNumber);
  put(first, packed, n);
}

void RecordFile::copyRecords(const RecordFile& from, std::int32_t n) {
  if (n <= 0) return;
  platform::File& f = file();
  platform::File& source = from.file();
  const std::size_t bytes = static_cast<std::size_t>(n) * length_;
  const std::int64_t before = f.size();
  try {
    const std::size_t done = f.copyFrom(source, 0, 0, bytes);
    if (done < bytes) {
      const std::vector<unsigned char> zeros(bytes - done, 0);
      f.writeAt(static_cast<std::int64_t>(done), zeros.data(), zeros.size());
    }
  } catch (const RuntimeError&) {
    // As for put: no part of a record left past the old end of the file.
    if (static_cast<std::int64_t>(bytes) > before) {
      try {
        f.truncate(before);
      } catch (const RuntimeError&) {
        // The first failure is the one to report.
      }
    }
    throw;
  }
}

void RecordFile::put(std::int64_t first, const unsigned char* bytes, std::size_t n) {
  platform::File& f = file();
  const std::int64_t offset = (first - 1) * static_cast<std::int64_t>(length_);
  const std::int64_t before = f.size();
  try {
    f.writeAt(offset, bytes, n);
  } catch (const RuntimeError&) {
    // Part of a record at the end of a file would count as a record of junk once the disk has
    // room again: the file goes back to the length it had.
    if (offset + static_cast<std::int64_t>(n) > before) {
      try {
        f.truncate(before);
      } catch (const RuntimeError&) {
        // The first failure is the one to report.
      }
    }
    throw;
  }
}

std::int32_t RecordFile::readWhole(unsigned char* into, std::size_t length) const {
  // A file that another run cut short since its length was taken holds the records read.
  const std::size_t done = file().readAt(0, into, length);
  const std::int32_t n = RoundedCount(static_cast<std::int64_t>(done), length_);
  const std::size_t used = static_cast<std::size_t>(n) * length_;
  if (used > done) std::memset(into + done, 0, used - done);
  return n;
}

std::vector<Record> RecordFile::readAll() const {
  const auto length = static_cast<std::size_t>(fileLength());
  const std::size_t room = WholeRecordRoom(length, length_);
  std::shared_ptr<unsigned char[]> block(new unsigned char[room > 0 ? room : 1]);
  const std::int32_t n = readWhole(block.get(), length);
  std::vector<Record> records;
  records.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    records.emplace_back(RecordBytes(block, static_cast<std::size_t>(i) * length_, length_));
  }
  return records;
}

void RecordFile::readPieces(
    std::size_t pieceBytes,
    const std::function<bool(unsigned char* records, std::size_t n)>& piece) const {
  platform::File& f = file();
  const auto length = static_cast<std::size_t>(fileLength());
  const std::size_t perPiece = std::max<std::size_t>(1, pieceBytes / length_);
  std::vector<unsigned char> buffer(
      std::min(perPiece * length_, WholeRecordRoom(length, length_)));
  std::size_t offset = 0;
  std::int32_t handed = 0;
  while (offset < length) {
    const std::size_t want = std::min(buffer.size(), length - offset);
    // A file that another run cut short since its length was taken holds the records read.
    const std::size_t done = f.readAt(static_cast<std::int64_t>(offset), buffer.data(), want);
    const bool last = done < want || offset + want == length;
    const std::int32_t upTo =
        last ? RoundedCount(static_cast<std::int64_t>(offset + done), length_)
             : static_cast<std::int32_t>((offset + done) / length_);
    const auto n = static_cast<std::size_t>(upTo - handed);
    if (n * length_ > done) std::memset(buffer.data() + done, 0, n * length_ - done);
    if (n > 0 && !piece(buffer.data(), n)) return;
    handed = upTo;
    offset += done;
    if (last) return;
  }
}

std::int32_t RecordFile::readAllPacked(std::vector<unsigned char>& packed) const {
  const auto length = static_cast<std::size_t>(fileLength());
  packed.resize(std::max<std::size_t>(WholeRecordRoom(length, length_), 1));
  const std::int32_t n = readWhole(packed.data(), length);
  packed.resize(static_cast<std::size_t>(n) * length_);
  return n;
}

void RecordFile::flush() { file().sync(); }

bool RecordFile::stillNamed() const { return file().stillNamed(name_); }

void RecordFile::close() {
  if (!file_) return;
  std::unique_ptr<platform::File> f = std::move(file_);
  f->close();
}

void RecordFile::closeReplaced() {
  if (!file_) return;
  std::unique_ptr<platform::File> f = std::move(file_);
  f->closeReplaced();
}

int ColumnAfterControls(int column, std::string_view text) {
  std::size_t i = text.size();
  int carriageReturns = 0;
  while (i > 0) {
    const char c = text[i - 1];
    if (c == '\n' || c == '\f') {
      column = 1;
      break;
    }
    if (c == '\r') ++carriageReturns;
    --i;
  }
  return column + static_cast<int>(text.size() - i) - carriageReturns;
}

TextChannel::~TextChannel() {
  try {
    close();
  } catch (...) {
    // A stream dropped without its close has nowhere to report to.
  }
}

namespace {

// Gathered text of a line beyond this goes to the device before more is added.
constexpr std::size_t kLineGather = 8 * 1024;
// The lines gathered for a disk file before they go to it in one piece.
constexpr std::size_t kLinesGather = 64 * 1024;

}  // namespace

std::size_t TextChannel::gatherLimit() const {
  return gathersLines_ ? kLinesGather : kLineGather;
}

bool TextChannel::mustFlushBefore(std::size_t adding) const {
  // A disk file's lines go in pieces of at least the limit, so that the file takes them
  // without a copy of its own.
  if (gathersLines_) return line_.size() >= kLinesGather;
  return line_.size() + adding > kLineGather;
}

void TextChannel::flush() {
  if (line_.empty()) return;
  sink_->write(line_);
  line_.clear();
}

void TextChannel::send(std::string_view end) {
  if (line_.empty() && !gathersLines_) {
    if (!end.empty()) sink_->write(end);
    return;
  }
  const std::size_t gathered = line_.size();
  line_.append(end);
  if (gathersLines_ && line_.size() < kLinesGather) return;
  try {
    sink_->write(line_);
  } catch (...) {
    line_.resize(gathered);
    throw;
  }
  line_.clear();
}

void TextChannel::print(std::string_view text) {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  // What was gathered goes first when the text would make it too long, so that a failure leaves
  // this text unsent and its retry adds it once.
  const std::size_t limit = gatherLimit();
  if (mustFlushBefore(text.size())) flush();
  if (text.size() > limit) {
    sink_->write(text);
  } else {
    line_.append(text);
  }
  advance(text);
}

void TextChannel::printNumber(const NumberMask& mask, double value) {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  if (line_.size() >= gatherLimit()) flush();
  const std::size_t before = line_.size();
  mask.appendTo(line_, value);
  advance(std::string_view(line_).substr(before));
}

void TextChannel::advance(std::string_view text) { column_ = ColumnAfter(column_, text); }

void TextChannel::printBuilt(std::string_view bytes, int columnAfter, bool ended) {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  if (!ended) {
    print(bytes);
    column_ = columnAfter;
    return;
  }
  send(bytes);
  column_ = columnAfter;
}

void TextChannel::codes(std::string_view bytes) {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  flush();
  sink_->write(bytes, true);
}

void TextChannel::endLine() {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  send("\r\n");
  column_ = 1;
}

void TextChannel::formFeed() {
  if (closed_) throw RuntimeError(platform::err::BadFileNumber);
  send("\f");
  column_ = 1;
}

void TextChannel::atColumn(int column) {
  if (column < 1) column = 1;
  if (column_ > column) endLine();
  if (column_ < column) {
    if (closed_) throw RuntimeError(platform::err::BadFileNumber);
    const auto blanks = static_cast<std::size_t>(column - column_);
    if (mustFlushBefore(blanks)) flush();
    line_.append(blanks, ' ');
    column_ = column;
  }
}

void TextChannel::close() {
  if (closed_) return;
  flush();
  sink_->close();
  closed_ = true;
}

std::unique_ptr<TextChannel> OpenTextChannel(const std::string& path, bool append,
                                             platform::FileSystem& files) {
  return std::make_unique<TextChannel>(platform::OpenTextFile(path, append, files));
}

std::int32_t FindFreeSlot(const RecordFile& file, std::size_t statusOffset) {
  std::int32_t n = file.count();
  if (file.fileLength() == 0) return 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (file.read(i).text(statusOffset, 1) == "D") return i;
  }
  return n + 1;
}

bool FileExists(const std::string& name, platform::FileSystem& files) {
  return files.exists(name);
}

void DeleteFile(const std::string& name, platform::FileSystem& files) { files.remove(name); }

void RenameFile(const std::string& from, const std::string& to, platform::FileSystem& files) {
  if (!files.exists(from)) RaiseFileError(ENOENT);
  if (files.exists(to)) RaiseFileError(EEXIST);
  files.rename(from, to);
}

void DeleteIfPresent(const std::string& name, platform::FileSystem& files) {
  // Mostly there is nothing to delete: that is seen without raising and catching an error,
  // which costs a program's first exception a look through all of its unwinding tables.
  if (!files.exists(name)) return;
  try {
    files.remove(name);
  } catch (const platform::FileError& e) {
    if (e.systemError() != ENOENT) throw;
  }
}

void EmptyWorkFile(const std::string& name, platform::FileSystem& files) {
  RecordFile(name, 1, files).close();
  DeleteFile(name, files);
  RecordFile(name, 1, files).close();
}

WholeFileRewrite::WholeFileRewrite(const std::string& target, std::size_t recordLength,
                                   platform::FileSystem& files,
                                   const std::function<void()>& waiting)
    : target_(target), length_(recordLength), files_(files) {
  bool told = false;
  for (;;) {
    auto file = std::make_unique<RecordFile>(target_, length_, files_);
    if (!file->lock(false)) {
      if (!told && waiting) waiting();
      told = true;
      file->lock(true);
    }
    // The run before this one may have put a new file under the name while this one waited.
    if (file->stillNamed()) {
      current_ = std::move(file);
      platform::RemoveStaleWorkFiles(files_, target_);
      return;
    }
  }
}

WholeFileRewrite::~WholeFileRewrite() {
  if (copy_ == nullptr) return;
  try {
    copy_->close();
    files_.remove(copyName_);
  } catch (...) {
    // A work file that cannot go is no part of the books; the old file stands.
  }
}

RecordFile& WholeFileRewrite::copy() {
  if (copy_ == nullptr) {
    std::string name;
    std::unique_ptr<platform::File> file = platform::CreateWorkFile(files_, target_, name);
    copyName_ = name;
    copy_ = std::make_unique<RecordFile>(name, length_, std::move(file));
  }
  return *copy_;
}

void WholeFileRewrite::commit() { CommitTogether({this}); }

void CommitTogether(const std::vector<WholeFileRewrite*>& rewrites) {
  // Every copy on the disk before any takes its file's name: a name never leads to a copy
  // that a power failure could leave short.
  for (WholeFileRewrite* r : rewrites) {
    if (!r->committed_) r->copy().flush();
  }
  std::vector<std::pair<platform::FileSystem*, std::string>> folders;
  for (WholeFileRewrite* r : rewrites) {
    if (r->committed_) continue;
    r->copy_->close();
    r->files_.rename(r->copyName_, r->target_);
    r->copy_.reset();
    r->committed_ = true;
    const std::pair<platform::FileSystem*, std::string> folder{&r->files_,
                                                               platform::DirectoryOf(r->target_)};
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
    }
  }
  for (const auto& [files, folder] : folders) {
    try {
      files->syncDirectory(folder);
    } catch (const RuntimeError&) {
      // The renames are done; a folder that cannot be flushed is no reason to do them again.
    }
  }
  // The old files' names now lead to the new ones: the run need not wait while their room is
  // given back.
  for (WholeFileRewrite* r : rewrites) r->current_->closeReplaced();
}

void RebuildByRename(const std::string& target, const std::string& copy,
                     platform::FileSystem& files) {
  {
    std::unique_ptr<platform::File> f = files.open(copy, platform::OpenMode::ReadOnly);
    f->sync();
    f->close();
  }
  files.rename(copy, target);
  // The new name itself must reach the disk too; the rename is done either way, so a
  // directory that cannot be flushed is no reason to try it again.
  try {
    files.syncDirectory(platform::DirectoryOf(target));
  } catch (const RuntimeError&) {
  }
}

}  // namespace lumen
