#pragma once
// The books live in files of fixed-length records: numbered from 1, no header, no index.
// A record holds text fields (padded with blanks, cut when longer), 16-bit integers (least
// significant byte first) and 8-byte reals. Files are opened on numbered channels (1 to 15)
// and created empty when missing. Every file is reached through the program's file system
// (platform/files.h): the machine's own, or a test's double.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/numbers.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace lumen {

// The one pair of conversions between an in-memory real and its 8 bytes in every file:
// IEEE 754 binary64, least significant byte first.
void EncodeReal(double value, unsigned char* bytes);
inline double DecodeReal(const unsigned char* bytes) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

// The bytes of one record: bytes of its own, or its place in the one buffer that a whole file
// was read into (shared by the file's records, so a batch job reading a hundred thousand
// records makes one allocation, not one a record). A copy always gets bytes of its own, so a
// record changed never changes another.
class RecordBytes {
 public:
  RecordBytes() = default;
  explicit RecordBytes(std::size_t size);  // zero bytes
  RecordBytes(std::shared_ptr<unsigned char[]> block, std::size_t offset, std::size_t size)
      : block_(std::move(block)), data_(block_.get() + offset), size_(size) {}
  // A record of a buffer that its reader keeps and reuses (ForEachRecordPiece): the record is
  // good while the piece it came in is being handed out; a copy gets bytes of its own.
  static RecordBytes Borrowed(unsigned char* data, std::size_t size) {
    RecordBytes b;
    b.data_ = data;
    b.size_ = size;
    return b;
  }
  RecordBytes(const RecordBytes& other);
  RecordBytes& operator=(const RecordBytes& other);
  // Moves are inline: a pass over a file hands out every record through two of them.
  RecordBytes(RecordBytes&& other) noexcept
      : block_(std::move(other.block_)),
        data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)) {}
  RecordBytes& operator=(RecordBytes&& other) noexcept {
    block_ = std::move(other.block_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }
  ~RecordBytes() = default;

  std::size_t size() const { return size_; }
  const unsigned char* data() const { return data_; }
  unsigned char* data() { return data_; }
  unsigned char operator[](std::size_t i) const { return data_[i]; }
  unsigned char& operator[](std::size_t i) { return data_[i]; }
  bool operator==(const RecordBytes& other) const;

 private:
  std::shared_ptr<unsigned char[]> block_;
  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

// A text field of a record seen in the record's bytes, without a copy. `stored` is the part of
// the field that the record holds: all `width` bytes of it, fewer when the record ends inside
// the field. The field's text is those bytes with a zero byte read as a blank, filled with
// blanks to the width: exactly what Record::text gives. For every record the books write,
// plain() holds and `stored` is the text itself.
struct FieldView {
  std::string_view stored;
  std::size_t width = 0;

  // Whether `stored` is the whole text: every byte there and none of them zero.
  bool plain() const {
    return stored.size() == width && std::memchr(stored.data(), 0, stored.size()) == nullptr;
  }
  // The width characters of the text at out.
  void copyTo(char* out) const { copyAndSeeControls(out); }
  // copyTo, telling in the same pass whether the text holds a control that moves the column
  // otherwise than one a character (see HoldsColumnControls; a zero byte, printed as a blank,
  // is none).
  bool copyAndSeeControls(char* out) const {
    const std::size_t n = stored.size();
    const char* in = stored.data();
    std::size_t i = 0;
    // Eight characters at a time while none of them is a zero byte or a control.
    for (; i + 8 <= n; i += 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, in + i, 8);
      if (AnyByteBelow14(eight)) break;
      std::memcpy(out + i, &eight, 8);
    }
    bool controls = false;
    for (; i < n; ++i) {
      const char c = in[i];
      controls |= c != 0 && static_cast<unsigned char>(c) <= '\r';
      out[i] = c == 0 ? ' ' : c;
    }
    if (width > n) std::memset(out + n, ' ', width - n);
    return controls;
  }
  // Whether one of the eight bytes is below 14 (a zero byte or a control up to '\r'): such a
  // byte leaves its high bit set in (x - 14 in every byte) & ~x & (128 in every byte), and no
  // byte of 14 or above makes the whole test true.
  static bool AnyByteBelow14(std::uint64_t eight) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    return ((eight - 14 * kOnes) & ~eight & (0x80 * kOnes)) != 0;
  }
  std::string str() const {
    std::string s(width, ' ');
    copyTo(s.data());
    return s;
  }
};

// The bytes of one record and its fields. Offsets count from 0.
class Record {
 public:
  Record() = default;
  explicit Record(std::size_t length) : bytes_(length) {}
  explicit Record(const std::vector<unsigned char>& bytes);
  explicit Record(RecordBytes bytes) : bytes_(std::move(bytes)) {}

  std::size_t size() const { return bytes_.size(); }
  const unsigned char* data() const { return bytes_.data(); }
  unsigned char* data() { return bytes_.data(); }

  // A text field reads as all its characters, the filling blanks included; bytes never
  // written (a record read past the end of its file) read as blanks.
  // The field readers are defined here, in the header, as the batch jobs call them a few
  // times for every record of a month.
  std::string text(std::size_t offset, std::size_t width) const {
    std::string s(width, ' ');
    copyText(s.data(), offset, width);
    return s;
  }
  // The text field written over the width characters at out (which hold blanks already
  // wherever the record has no byte or a zero byte).
  void copyText(char* out, std::size_t offset, std::size_t width) const {
    const std::size_t size = bytes_.size();
    const unsigned char* data = bytes_.data();
    for (std::size_t i = 0; i < width; ++i) {
      const std::size_t at = offset + i;
      if (at < size && data[at] != 0) out[i] = static_cast<char>(data[at]);
    }
  }
  // The text field as it stands in the record's bytes (see FieldView): for report lines and
  // comparisons that need no copy of their own. Good while the record's bytes are.
  FieldView textView(std::size_t offset, std::size_t width) const {
    const std::size_t size = bytes_.size();
    const std::size_t from = std::min(offset, size);
    const std::size_t n = std::min(width, size - from);
    return {std::string_view(reinterpret_cast<const char*>(bytes_.data()) + from, n), width};
  }
  // Whether the text field reads as the value padded with blanks, without making a copy.
  bool textEquals(std::size_t offset, std::size_t width, std::string_view value) const;
  void setText(std::size_t offset, std::size_t width, std::string_view value);
  std::int16_t integer(std::size_t offset) const {
    if (!fits(offset, 2)) return 0;
    return static_cast<std::int16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  void setInteger(std::size_t offset, std::int16_t value);
  double real(std::size_t offset) const {
    if (!fits(offset, 8)) return 0.0;
    return DecodeReal(bytes_.data() + offset);
  }
  void setReal(std::size_t offset, double value);
  // Bytes as stored, for fields copied or compared whole.
  std::string raw(std::size_t offset, std::size_t width) const;
  void setRaw(std::size_t offset, std::string_view bytes);

  bool operator==(const Record&) const = default;

 private:
  bool fits(std::size_t offset, std::size_t width) const {
    return offset <= bytes_.size() && width <= bytes_.size() - offset;
  }
  RecordBytes bytes_;
};

// What a program keeps open on a channel.
class TextChannel;

class Channel {
 public:
  virtual ~Channel() = default;
  virtual void close() = 0;
  // The channel as a report stream, or null when it is a record file.
  virtual TextChannel* asText() { return nullptr; }
};

class RecordFile : public Channel {
 public:
  // Opens name for reading and writing records of the given length; a missing file is
  // created empty. Failures are run-time errors.
  RecordFile(std::string name, std::size_t recordLength,
             platform::FileSystem& files = platform::LocalFiles());
  // A file already opened (a work file made under a name of its own).
  RecordFile(std::string name, std::size_t recordLength, std::unique_ptr<platform::File> file);
  ~RecordFile() override;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const std::string& name() const { return name_; }
  std::size_t recordLength() const { return length_; }
  // Bytes in the file.
  std::int64_t fileLength() const;
  // Records in the file: its length divided by the record length, rounded to the nearest
  // whole number.
  std::int32_t count() const;
  // Record n (from 1). Bytes past the end of the file read as zero bytes.
  Record read(std::int64_t n) const;
  // Writes record n (from 1); count + 1 appends. Only recordLength bytes are written: a file
  // opened with a shorter length than it was written with keeps the rest of each record.
  // A write that fails part-way (a full disk) leaves the file at the length it had: a record
  // is added whole or not at all, and the retry writes it whole.
  void write(std::int64_t n, const Record& record);
  void append(const Record& record) { write(static_cast<std::int64_t>(count()) + 1, record); }
  // Writes records first, first + 1, ... in one piece: packed holds whole records of
  // recordLength bytes one after the other. For batch work (see WriteRecords).
  void writePacked(std::int64_t first, const std::vector<unsigned char>& packed) {
    writePacked(first, packed.data(), packed.size());
  }
  void writePacked(std::int64_t first, const unsigned char* packed, std::size_t n);
  // Records 1 to n of `from` (of this file's record length) written over records 1 to n of
  // this file in one piece, byte for byte, as writePacked writes them: records past n stay as
  // they are. The bytes go from file to file without passing through the program. A record
  // missing at the end of `from` (a last one cut short) is written as zero bytes, as reading
  // it gives it. For copying a file record for record.
  void copyRecords(const RecordFile& from, std::int32_t n);
  // Every record of the file in one read, for batch work.
  std::vector<Record> readAll() const;
  // Every record of the file in file order, a piece of about pieceBytes at a time read into one
  // buffer that each piece reuses: piece(records, n) gets n records of recordLength bytes one
  // after the other, and returns false to stop there. A last record cut short reads with zero
  // bytes past the end, as readAll gives it. For a pass that keeps no record.
  void readPieces(std::size_t pieceBytes,
                  const std::function<bool(unsigned char* records, std::size_t n)>& piece) const;
  // The same as the bytes of whole records one after the other, in `packed` (whose room is
  // used again); returns the number of records. For copying a file record for record.
  std::int32_t readAllPacked(std::vector<unsigned char>& packed) const;
  // Makes the written records durable.
  void flush();
  // Starts making them durable without waiting (flush waits for the rest).
  void startFlush() { file().startSync(); }
  // Takes turns with other runs that rewrite the same file (platform::File::lock).
  bool lock(bool wait) { return file().lock(wait); }
  // Whether the file's name still leads to the file this one has open.
  bool stillNamed() const;
  void close() override;
  // The close of a file whose name another file has taken (platform::File::closeReplaced).
  void closeReplaced();

 private:
  platform::File& file() const;
  // Reads the file's `length` bytes into `into` (room for whole records), a last record cut
  // short filled with zero bytes; returns the number of records.
  std::int32_t readWhole(unsigned char* into, std::size_t length) const;
  // Writes n bytes from record `first` on; what went past the old end goes again on failure.
  void put(std::int64_t first, const unsigned char* bytes, std::size_t n);
  std::string name_;
  std::size_t length_;
  std::unique_ptr<platform::File> file_;
};

// Whether the text holds a line feed, form feed or carriage return (or another control below
// them), which move the column otherwise than one a character.
inline bool HoldsColumnControls(std::string_view text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, text.data() + i, 8);
    if (FieldView::AnyByteBelow14(eight)) break;
  }
  bool controls = false;
  for (; i < n; ++i) controls |= static_cast<unsigned char>(text[i]) <= '\r';
  return controls;
}
// ColumnAfter for text that holds such controls.
int ColumnAfterControls(int column, std::string_view text);
// The column after text written from `column` on: only what follows the last line feed or form
// feed counts (from column 1), and a carriage return takes no column.
inline int ColumnAfter(int column, std::string_view text) {
  // Report text mostly holds none of the three controls, which one pass over it tells.
  if (!HoldsColumnControls(text)) return column + static_cast<int>(text.size());
  return ColumnAfterControls(column, text);
}

// A text output stream of the reports: a printer device or a disk file. It knows the column
// of the line being written, for output placed at a column.
//
// The text of a line is gathered and handed to the device in one piece when the line ends (or
// at a form feed, printer codes, the close, or when it grows past a few kilobytes), so a report
// line costs one write however many fields it has. A write that fails keeps the gathered text:
// the retried step sends it again from its start, and nothing is sent twice by the channel.
class TextChannel : public Channel {
 public:
  explicit TextChannel(std::unique_ptr<platform::OutputSink> sink)
      : sink_(std::move(sink)), gathersLines_(sink_->gathers()) {}
  ~TextChannel() override;
  TextChannel* asText() override { return this; }

  // Text without line end.
  void print(std::string_view text);
  // Printer control codes, sent as they are.
  void codes(std::string_view bytes);
  // Ends the line with carriage return and line feed.
  void endLine();
  void printLine(std::string_view text) {
    print(text);
    endLine();
  }
  void formFeed();
  // Moves to column n of the line (1-based), filling with blanks, or to column n of the next
  // line when the line is already past it.
  void atColumn(int column);
  // A value through a mask, printed as print prints its text.
  void printNumber(const NumberMask& mask, double value);
  // Text built apart from the channel (a ReportLine) that started at this channel's column and
  // leaves it at `columnAfter`. Ending with its line end (`ended`: the bytes end in CR LF),
  // it is sent as a line is (see send): together with any text gathered before it, in one
  // piece; a write that fails leaves the channel exactly as it was before the call, so the
  // step tried again sends it whole, and nothing twice. Not ended, it is gathered as print
  // gathers it.
  void printBuilt(std::string_view bytes, int columnAfter, bool ended);
  // The column the next character goes to (1 at the start of a line).
  int column() const { return column_; }
  bool lineEnded() const { return column_ == 1; }
  void close() override;

 private:
  // Ends the gathered text with `end` (a line end, a form feed or nothing) and hands it to the
  // device: at once on a printer, once a large piece is gathered on a disk file. On failure
  // the gathered text stays as it was before the call.
  void send(std::string_view end);
  // Hands what is gathered to the device now.
  void flush();
  // The column after the text just added to the line.
  void advance(std::string_view text);
  // How much text is gathered before it goes to the device.
  std::size_t gatherLimit() const;
  // Whether what is gathered goes to the device before `adding` more characters are gathered.
  bool mustFlushBefore(std::size_t adding) const;
  std::unique_ptr<platform::OutputSink> sink_;
  std::string line_;  // gathered, not yet handed to the device
  int column_ = 1;
  bool closed_ = false;
  // A disk file takes many lines in one piece; a printer every line as it ends.
  bool gathersLines_ = false;
};

// Opening a text file: appended to (created when missing), or emptied first.
std::unique_ptr<TextChannel> OpenTextChannel(const std::string& path, bool append,
                                             platform::FileSystem& files = platform::LocalFiles());

// The first record whose status field (one character at statusOffset) is "D", or count + 1;
// 1 in an empty file. The encumbrance and address files reuse their deleted records so.
std::int32_t FindFreeSlot(const RecordFile& file, std::size_t statusOffset);

// The file idioms of the books, on the program's file system (the machine's own by default).
// A file name's directory entry: does it exist.
bool FileExists(const std::string& name, platform::FileSystem& files = platform::LocalFiles());
// Deletes a file; a missing file is run-time error 53.
void DeleteFile(const std::string& name, platform::FileSystem& files = platform::LocalFiles());
// Renames a file; the new name must not exist (58), the old one must (53).
void RenameFile(const std::string& from, const std::string& to,
                platform::FileSystem& files = platform::LocalFiles());
// The file is gone afterwards, whether or not it existed.
void DeleteIfPresent(const std::string& name,
                     platform::FileSystem& files = platform::LocalFiles());
// The file exists afterwards and is empty.
void EmptyWorkFile(const std::string& name, platform::FileSystem& files = platform::LocalFiles());
// The rewrite of a whole record file by the run that alone reads and writes its copy: the new
// records go to a work file of the run's own beside the file (platform::CreateWorkFile),
// which is flushed and renamed over the file, so a stop at any moment leaves the old file or
// the new one whole under the real name. From the start to the end of the rewrite the run
// holds the file's lock: a second run that rewrites it too waits for its turn (waiting is
// called once before it waits, for a notice) and then reads what the first one left.
class WholeFileRewrite {
 public:
  WholeFileRewrite(const std::string& target, std::size_t recordLength,
                   platform::FileSystem& files, const std::function<void()>& waiting = {});
  // Without commit the copy is removed and the file stays as it was.
  ~WholeFileRewrite();
  WholeFileRewrite(const WholeFileRewrite&) = delete;
  WholeFileRewrite& operator=(const WholeFileRewrite&) = delete;

  // The file as it stands, to read.
  RecordFile& current() { return *current_; }
  // The new file, empty at first, to write.
  RecordFile& copy();
  // Starts putting the written copy on the disk, so that the commit waits less.
  void startFlush() { copy().startFlush(); }
  // The copy in place of the file; the lock is let go. Once done, a second commit does nothing.
  void commit();

 private:
  friend void CommitTogether(const std::vector<WholeFileRewrite*>& rewrites);
  std::string target_;
  std::size_t length_;
  platform::FileSystem& files_;
  std::unique_ptr<RecordFile> current_;
  std::unique_ptr<RecordFile> copy_;
  std::string copyName_;
  bool committed_ = false;
};

// Puts several rewrites in place as one: it waits for all their copies to reach the disk at
// once, renames them in the order given and flushes each folder once, so a job that rewrites
// three files waits for the disk about once instead of six times. A stop at any moment leaves
// each file the old or the new one whole; the ones renamed before the stop are new. A rewrite
// already committed is left alone, so after a failure the same call may be made again.
void CommitTogether(const std::vector<WholeFileRewrite*>& rewrites);

// Puts a rebuilt file in place of the old one: the copy is flushed to disk and then renamed
// over the old name in one step, so a stop at any moment leaves the old file or the new one
// whole under the real name. Both files must be closed.
void RebuildByRename(const std::string& target, const std::string& copy,
                     platform::FileSystem& files = platform::LocalFiles());

}  // namespace lumen
