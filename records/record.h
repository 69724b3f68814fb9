#pragma once
// What the record types of the books share. Every record type is a thin typed view over the
// bytes of one record as they were read: its accessors read and write single fields at their
// places, and a record written back carries every byte the program did not set exactly as it
// came from the file. A record made afresh starts with blank texts and zero numbers.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "console/program.h"
#include "console/recordfile.h"

namespace lumen {

// RecordStatus of the files that retire records instead of removing them.
inline constexpr std::string_view StatusActive = "A";
inline constexpr std::string_view StatusDeleted = "D";

// An expenditure account code: four whole numbers, kept apart and joined only for printing.
struct ExpenditureAccountCode {
  std::int16_t fund = 0;
  std::int16_t program = 0;
  std::int16_t function = 0;
  std::int16_t object = 0;
  bool operator==(const ExpenditureAccountCode&) const = default;
};

// A revenue account code: fund and source.
struct RevenueAccountCode {
  std::int16_t fund = 0;
  std::int16_t source = 0;
  bool operator==(const RevenueAccountCode&) const = default;
};

// Record n of a file, as the record type R.
template <class R>
R ReadRecord(const RecordFile& file, std::int64_t n) {
  return R(file.read(n));
}

// Writes a record at n (count + 1 appends).
template <class R>
void WriteRecord(RecordFile& file, std::int64_t n, const R& record) {
  file.write(n, record.bytes);
}

// Writes a record after the last one.
template <class R>
void AppendRecord(RecordFile& file, const R& record) {
  file.append(record.bytes);
}

// The first record whose status is "D", or count + 1 (1 in an empty file): where a file that
// retires records puts a new one. R names its status offset (kStatusOffset).
template <class R>
std::int32_t FindFreeRecordSlot(const RecordFile& file) {
  return FindFreeSlot(file, R::kStatusOffset);
}

// The bytes of a typed record, or of a plain one.
template <class R>
const Record& BytesOf(const R& record) {
  return record.bytes;
}
inline const Record& BytesOf(const Record& record) { return record; }

// Every record of a file in file order, read in one piece, as the record type R (or as plain
// Records). Batch work reads each file so, once.
template <class R>
std::vector<R> ReadAllRecords(const RecordFile& file) {
  std::vector<Record> all = file.readAll();
  if constexpr (std::is_same_v<R, Record>) {
    return all;
  } else {
    std::vector<R> records;
    records.reserve(all.size());
    for (Record& bytes : all) records.emplace_back(std::move(bytes));
    return records;
  }
}

// Every record of a file read in one piece into one buffer, handed out as views of the record
// type R into it: no copy and no allocation a record, for a batch job that keeps a whole file
// in memory. A view is good while the buffer is, and a view changed changes the buffer, so the
// records can be worked on where they lie and the buffer written back whole.
template <class R>
class PackedRecords {
 public:
  PackedRecords() = default;
  explicit PackedRecords(const RecordFile& file) : length_(file.recordLength()) {
    count_ = static_cast<std::size_t>(file.readAllPacked(bytes_));
  }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::size_t recordLength() const { return length_; }
  // Record i, counting from 0.
  R operator[](std::size_t i) const {
    Record r(RecordBytes::Borrowed(const_cast<unsigned char*>(bytes_.data()) + i * length_,
                                   length_));
    if constexpr (std::is_same_v<R, Record>) {
      return r;
    } else {
      return R(std::move(r));
    }
  }
  // The records' bytes, one after the other.
  const unsigned char* data() const { return bytes_.data(); }

 private:
  std::vector<unsigned char> bytes_;
  std::size_t length_ = 0;
  std::size_t count_ = 0;
};

// Every record of a file in file order as the record type R, for a pass that reads the file
// once from its start and keeps no record: piece(records) gets the records of about 256 KB at
// a time, views into one buffer that the next piece reuses (a copy of one keeps its bytes),
// and returns false to stop the pass. The pass reads the file in those pieces, so a file of a
// hundred megabytes costs no more memory than one of a few.
inline constexpr std::size_t kRecordPieceBytes = std::size_t{256} << 10;

// The n records of `length` bytes at `bytes`, as views of type R into that buffer.
template <class R>
void BorrowRecords(std::vector<R>& records, unsigned char* bytes, std::size_t n,
                   std::size_t length) {
  records.clear();
  records.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    Record r(RecordBytes::Borrowed(bytes + i * length, length));
    if constexpr (std::is_same_v<R, Record>) {
      records.push_back(std::move(r));
    } else {
      records.emplace_back(std::move(r));
    }
  }
}

template <class R, class Piece>
void ForEachRecordPiece(const RecordFile& file, Piece&& piece) {
  const std::size_t length = file.recordLength();
  std::vector<R> records;
  file.readPieces(kRecordPieceBytes, [&](unsigned char* bytes, std::size_t n) {
    BorrowRecords(records, bytes, n, length);
    return static_cast<bool>(piece(static_cast<const std::vector<R>&>(records)));
  });
}

// A whole-file rewrite made a piece at a time from the file as it now stands
// (rewrite.current()): each piece of its records goes to change(records, first), first being
// the place of the piece's first record counting from 0, to be changed in place, and then to
// the copy as it stands. A file of any size takes one piece of memory.
template <class R, class Change>
void RewriteInPieces(WholeFileRewrite& rewrite, Change&& change) {
  RecordFile& copy = rewrite.copy();
  const std::size_t length = rewrite.current().recordLength();
  std::vector<R> records;
  std::size_t first = 0;
  rewrite.current().readPieces(kRecordPieceBytes, [&](unsigned char* bytes, std::size_t n) {
    BorrowRecords(records, bytes, n, length);
    change(records, first);
    copy.writePacked(static_cast<std::int64_t>(first) + 1, bytes, n * length);
    first += n;
    return true;
  });
}

// Whether the records lie one after the other in one buffer, each of exactly `length` bytes:
// a file read whole by ReadAllRecords and changed in place.
template <class R>
bool LieInOneBuffer(std::span<const R> records, std::size_t length) {
  if (records.empty()) return false;
  const unsigned char* start = BytesOf(records.front()).data();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Record& r = BytesOf(records[i]);
    if (r.size() != length || r.data() != start + i * length) return false;
  }
  return true;
}

// Writes the records as records first, first + 1, ... of the file (first = count + 1 appends
// them), in pieces of about a megabyte instead of one write per record; records that lie in
// one buffer as they were read go out straight from it. Each record gives exactly the file's
// record length, cut or filled with zero bytes as a single write does.
template <class R>
void WriteRecords(RecordFile& file, std::span<const R> records, std::int64_t first = 1) {
  constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
  const std::size_t length = file.recordLength();
  if (LieInOneBuffer(records, length)) {
    // In writes of up to 16 MB: a large file goes out in a few system calls.
    const std::size_t perWrite = std::max<std::size_t>(1, (kPieceBytes << 4) / length);
    for (std::size_t i = 0; i < records.size(); i += perWrite) {
      const std::size_t n = std::min(perWrite, records.size() - i);
      file.writePacked(first + static_cast<std::int64_t>(i), BytesOf(records[i]).data(),
                       n * length);
    }
    return;
  }
  const std::size_t perPiece = std::max<std::size_t>(1, kPieceBytes / length);
  std::vector<unsigned char> piece;
  for (std::size_t i = 0; i < records.size(); i += perPiece) {
    const std::size_t n = std::min(perPiece, records.size() - i);
    piece.assign(n * length, 0);
    for (std::size_t k = 0; k < n; ++k) {
      const Record& r = BytesOf(records[i + k]);
      std::memcpy(piece.data() + k * length, r.data(), std::min(length, r.size()));
    }
    file.writePacked(first + static_cast<std::int64_t>(i), piece);
  }
}

template <class R>
void WriteRecords(RecordFile& file, const std::vector<R>& records, std::int64_t first = 1) {
  WriteRecords(file, std::span<const R>(records), first);
}

// The notice of a run that waits while another run rewrites the file.
void ShowWaitingForFile(Program& p, const std::string& name);

// Replaces the whole file `name` (open on no channel) by the records, as a whole-file rewrite
// (console/recordfile.h): a stop at any moment leaves the old file or the new one whole under
// its name, the copy has a name no other run can hold, and while another run rewrites the
// same file this one waits with a notice. Batch jobs and rebuilds write their files back so.
template <class R>
void ReplaceFileRecords(Program& p, const std::string& name, std::size_t recordLength,
                        const std::vector<R>& records) {
  WholeFileRewrite rewrite(name, recordLength, p.files, [&] { ShowWaitingForFile(p, name); });
  WriteRecords(rewrite.copy(), records);
  rewrite.commit();
}

// Several files of one job rewritten whole and put in place together: each file's records go
// to its copy (with its lock held, as ReplaceFileRecords holds it) as soon as it is added, and
// commit waits for the disk once for all of them and renames them in the order they were
// added (CommitTogether). A stop at any moment leaves each file old or new whole. Each file
// is added once; without commit every copy is removed and the files stay as they were.
class FileRewrites {
 public:
  explicit FileRewrites(Program& p) : p_(p) {}

  template <class R>
  void add(const std::string& name, std::size_t recordLength, const std::vector<R>& records) {
    std::unique_ptr<WholeFileRewrite> rewrite = begin(name, recordLength);
    WriteRecords(rewrite->copy(), records);
    rewrite->startFlush();
    rewrites_.push_back(std::move(rewrite));
  }
  // The same, the copy made from the file as it stands when it is added, a piece at a time,
  // each piece changed by change(records, first) (RewriteInPieces).
  template <class R, class Change>
  void addInPieces(const std::string& name, std::size_t recordLength, Change&& change) {
    std::unique_ptr<WholeFileRewrite> rewrite = begin(name, recordLength);
    RewriteInPieces<R>(*rewrite, change);
    rewrite->startFlush();
    rewrites_.push_back(std::move(rewrite));
  }
  void commit();
  bool empty() const { return rewrites_.empty(); }

 private:
  std::unique_ptr<WholeFileRewrite> begin(const std::string& name, std::size_t recordLength) {
    return std::make_unique<WholeFileRewrite>(name, recordLength, p_.files,
                                              [this, name] { ShowWaitingForFile(p_, name); });
  }
  Program& p_;
  std::vector<std::unique_ptr<WholeFileRewrite>> rewrites_;
};

// The same for the file open on `channel`, which has the new file open afterwards.
template <class R>
void ReplaceRecords(Program& p, int channel, const std::vector<R>& records) {
  const RecordFile& old = p.recordFile(channel);
  const std::string name = old.name();
  const std::size_t length = old.recordLength();
  ReplaceFileRecords(p, name, length, records);
  p.open(channel, name, length);
}

}  // namespace lumen
