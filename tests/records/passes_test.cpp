// Batch passes over whole files: a file read a piece at a time, records read whole and written
// back from the buffer they were read into, and several rewrites put in place together.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/recordfile.h"
#include "records/record.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

// Record i (from 0) of ten bytes: "R" and the number in seven digits, then two blanks.
std::string TenBytes(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "R%07d  ", i);
  return text;
}

std::string TenByteFile(int records) {
  std::string bytes;
  for (int i = 0; i < records; ++i) bytes += TenBytes(i);
  return bytes;
}

TEST(RecordPieces, EveryRecordInFileOrderAcrossPiecesAndACutLastRecord) {
  testing::TempDir dir;
  // 30,000 records of ten bytes fill more than one piece of 256 KB.
  struct Case {
    const char* what;
    std::string tail;         // bytes after the whole records
    std::size_t records;      // the records handed out
    std::string last;         // the last one's bytes
  };
  const Case cases[] = {
      {"whole records", "", 30000, TenBytes(29999)},
      // Six bytes are more than half a record: a record, its missing bytes zero.
      {"six bytes more", "TAIL6X", 30001, std::string("TAIL6X") + std::string(4, '\0')},
      // Four bytes are less than half a record: no record.
      {"four bytes more", "TAIL", 30000, TenBytes(29999)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteFile("PIECES", TenByteFile(30000) + c.tail);
    RecordFile file("PIECES", 10);
    std::vector<std::string> seen;
    int pieces = 0;
    ForEachRecordPiece<Record>(file, [&](const std::vector<Record>& piece) {
      ++pieces;
      for (const Record& r : piece) seen.push_back(r.raw(0, 10));
      return true;
    });
    EXPECT_GE(pieces, 2);
    ASSERT_EQ(seen.size(), c.records);
    for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
      ASSERT_EQ(seen[i], TenBytes(static_cast<int>(i))) << "record " << i + 1;
    }
    EXPECT_EQ(seen.back(), c.last);
  }
}

TEST(RecordPieces, APassStopsWhereItsPieceSaysSoAndAnEmptyFileHandsOutNone) {
  testing::TempDir dir;
  testing::WriteFile("PIECES", TenByteFile(30000));
  RecordFile file("PIECES", 10);
  std::size_t handed = 0;
  int pieces = 0;
  ForEachRecordPiece<Record>(file, [&](const std::vector<Record>& piece) {
    ++pieces;
    handed += piece.size();
    return false;
  });
  EXPECT_EQ(pieces, 1);
  EXPECT_LT(handed, 30000u);
  // A record kept from a piece keeps its bytes when the buffer is used again.
  Record kept;
  ForEachRecordPiece<Record>(file, [&](const std::vector<Record>& piece) {
    if (kept.size() == 0) kept = piece.front();
    return true;
  });
  EXPECT_EQ(kept.raw(0, 10), TenBytes(0));

  testing::WriteFile("EMPTY", "");
  RecordFile empty("EMPTY", 10);
  ForEachRecordPiece<Record>(empty, [&](const std::vector<Record>&) {
    ADD_FAILURE() << "a piece of an empty file";
    return true;
  });
}

TEST(WriteRecords, RecordsReadWholeGoBackWithTheirChangesWhateverTheirOrigin) {
  testing::TempDir dir;
  testing::WriteFile("IN", TenByteFile(3));
  RecordFile in("IN", 10);
  {
    // Read whole and changed in place: written straight from the buffer.
    std::vector<Record> records = ReadAllRecords<Record>(in);
    records[1].setText(8, 2, "XY");
    RecordFile out("OUT", 10);
    WriteRecords(out, records);
    EXPECT_EQ(testing::ReadFile("OUT"), "R0000000  R0000001XYR0000002  ");
  }
  {
    // One record of bytes of its own among them, and records written after the first.
    std::vector<Record> records = ReadAllRecords<Record>(in);
    Record fresh(10);
    fresh.setText(0, 10, "FRESH");
    records[2] = fresh;
    RecordFile out("OUT2", 10);
    out.write(1, fresh);
    WriteRecords(out, records, 2);
    EXPECT_EQ(testing::ReadFile("OUT2"), "FRESH     R0000000  R0000001  FRESH     ");
  }
  {
    // Into a file of longer records: each is filled with zero bytes to the file's length.
    RecordFile out("OUT3", 12);
    WriteRecords(out, ReadAllRecords<Record>(in));
    const std::string z(2, '\0');
    EXPECT_EQ(testing::ReadFile("OUT3"), "R0000000  " + z + "R0000001  " + z + "R0000002  " + z);
  }
}

TEST(CommitTogether, EveryCopyTakesItsNameAndASecondCommitChangesNothing) {
  testing::TempDir dir;
  testing::WriteFile("EXP.ACA", "OLDA");
  testing::WriteFile("REC.ACA", "OLDB");
  WholeFileRewrite a("EXP.ACA", 4, platform::LocalFiles());
  WholeFileRewrite b("REC.ACA", 4, platform::LocalFiles());
  Record r(4);
  r.setText(0, 4, "NEWA");
  a.copy().write(1, r);
  a.startFlush();
  r.setText(0, 4, "NEWB");
  b.copy().write(1, r);
  CommitTogether({&a, &b});
  EXPECT_EQ(testing::ReadFile("EXP.ACA"), "NEWA");
  EXPECT_EQ(testing::ReadFile("REC.ACA"), "NEWB");
  // Made again after a failure, or by a rewrite's own commit: nothing is put in place twice.
  CommitTogether({&a, &b});
  a.commit();
  EXPECT_EQ(testing::ReadFile("EXP.ACA"), "NEWA");
  EXPECT_EQ(testing::ReadFile("REC.ACA"), "NEWB");
}

}  // namespace
}  // namespace lumen
