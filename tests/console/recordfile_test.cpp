// Record files: field bytes, counts, short views, free slots and the file idioms.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "console/recordfile.h"
#include "console/report.h"
#include "platform/errors.h"
#include "platform/faulty_files.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

std::string Bytes(std::initializer_list<int> bs) {
  std::string s;
  for (int b : bs) s += static_cast<char>(b);
  return s;
}

TEST(RecordFields, IntegersAreLittleEndianSixteenBit) {
  Record r(6);
  r.setInteger(0, -1);
  r.setInteger(2, 802);
  r.setInteger(4, -32768);
  EXPECT_EQ(r.raw(0, 6), Bytes({0xFF, 0xFF, 0x22, 0x03, 0x00, 0x80}));
  EXPECT_EQ(r.integer(0), -1);
  EXPECT_EQ(r.integer(2), 802);
  EXPECT_EQ(r.integer(4), -32768);
}

TEST(RecordFields, TextIsPaddedOrCut) {
  Record r(8);
  r.setText(0, 4, "AB");
  r.setText(4, 4, "ABCDEFG");
  EXPECT_EQ(r.text(0, 4), "AB  ");
  EXPECT_EQ(r.text(4, 4), "ABCD");
  EXPECT_EQ(r.raw(0, 8), "AB  ABCD");
}

TEST(RecordFields, RealsAreBinary64LittleEndian) {
  Record r(8);
  r.setReal(0, 1.0);
  EXPECT_EQ(r.raw(0, 8), Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  // Eight-digit document numbers and two-decimal amounts survive exactly.
  for (double v : {20000001.0, 12345678.0, -1.0, 0.0, 1234567.89, 0.01, -99999.99}) {
    r.setReal(0, v);
    EXPECT_EQ(r.real(0), v);
  }
  unsigned char b[8];
  EncodeReal(2.5, b);
  EXPECT_EQ(DecodeReal(b), 2.5);
}

TEST(RecordFields, FieldsOutsideTheRecordAreNeverTouched) {
  Record r(4);
  r.setText(2, 4, "XYZW");  // does not fit: nothing written
  r.setInteger(3, 5);
  r.setReal(0, 1.0);
  EXPECT_EQ(r.raw(0, 4), Bytes({0, 0, 0, 0}));
  EXPECT_EQ(r.text(2, 4), "    ");
  EXPECT_EQ(r.integer(3), 0);
  EXPECT_EQ(r.real(0), 0.0);
}

TEST(RecordFile, MissingFileIsCreatedEmptyAndFirstWriteIsRecordOne) {
  testing::TempDir dir;
  RecordFile f("NEW.DA", 10);
  EXPECT_TRUE(FileExists("NEW.DA"));
  EXPECT_EQ(f.count(), 0);
  Record r(10);
  r.setText(0, 10, "FIRST");
  f.append(r);
  EXPECT_EQ(f.count(), 1);
  EXPECT_EQ(testing::ReadFile("NEW.DA"), "FIRST     ");
}

TEST(RecordFile, ReadingPastTheEndGivesZeroBytesThatReadAsBlanks) {
  testing::TempDir dir;
  testing::WriteFile("SHORT", "ABC");
  RecordFile f("SHORT", 6);
  Record r = f.read(1);
  EXPECT_EQ(r.raw(0, 6), Bytes({'A', 'B', 'C', 0, 0, 0}));
  EXPECT_EQ(r.text(0, 6), "ABC   ");
  EXPECT_EQ(f.read(7).text(0, 6), "      ");
  EXPECT_EQ(f.read(7).integer(0), 0);
}

TEST(RecordFile, CountRoundsToTheNearestWholeRecord) {
  testing::TempDir dir;
  testing::WriteFile("ODD", std::string(25, 'x'));
  EXPECT_EQ(RecordFile("ODD", 10).count(), 2);  // 2.5 goes to the even neighbour
  EXPECT_EQ(RecordFile("ODD", 7).count(), 4);   // 3.57
  EXPECT_EQ(RecordFile("ODD", 20).count(), 1);  // 1.25
  testing::WriteFile("ODD", std::string(35, 'x'));
  EXPECT_EQ(RecordFile("ODD", 10).count(), 4);  // 3.5 goes to 4
}

TEST(RecordFile, ShortViewReadsAndWritesOnlyItsBytes) {
  testing::TempDir dir;
  testing::WriteFile("PASS", "0123456789abcdef");
  {
    RecordFile f("PASS", 6);
    Record r = f.read(1);
    EXPECT_EQ(r.text(0, 6), "012345");
    r.setText(0, 2, "XY");
    f.write(1, r);
  }
  EXPECT_EQ(testing::ReadFile("PASS"), "XY23456789abcdef");  // never truncated
}

TEST(RecordFile, WriteAtRecordNumberZeroIsABadRecordNumber) {
  testing::TempDir dir;
  RecordFile f("F", 4);
  try {
    f.write(0, Record(4));
    FAIL();
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 63);
  }
}

TEST(RecordFile, MissingDirectoryIsAPathError) {
  testing::TempDir dir;
  try {
    RecordFile f("NOWHERE/F", 4);
    FAIL();
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 76);
  }
}

TEST(RecordFile, ReadAllMatchesRecordByRecord) {
  testing::TempDir dir;
  RecordFile f("ALL", 3);
  for (const char* s : {"AAA", "BBB", "CCC"}) {
    Record r(3);
    r.setText(0, 3, s);
    f.append(r);
  }
  auto all = f.readAll();
  ASSERT_EQ(all.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], f.read(i + 1));
}

// The packed read gives the records' bytes one after the other, as many records as the count:
// a last record cut short past its half is filled with zero bytes, one cut shorter is left out.
TEST(RecordFile, PackedReadHoldsTheCountedRecords) {
  testing::TempDir dir;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"AAABBBCCC", "AAABBBCCC"},
      {"AAABBBCCCDD", std::string("AAABBBCCCDD\0", 12)},
      {"AAABBBCCCD", "AAABBBCCC"},
      {"", ""},
  };
  std::vector<unsigned char> packed(100, 'x');  // room used before
  for (const auto& [stored, expected] : cases) {
    testing::WriteFile("PACKED", stored);
    RecordFile f("PACKED", 3);
    EXPECT_EQ(f.readAllPacked(packed), f.count()) << stored;
    EXPECT_EQ(std::string(packed.begin(), packed.end()), expected) << stored;
  }
}

// A record-for-record copy: old record r becomes new record r for the counted records of the
// old file (a last one cut short past its half goes as zero bytes, one cut shorter is left
// out), and the new file's records past them stay. The same on the machine's own files, which
// copy from file to file, and on a double of them, which reads and writes.
TEST(RecordFile, ACopyKeepsRecordNumbersAndTheNewFilesTail) {
  struct Case {
    std::string old, before, after;
  };
  const std::vector<Case> cases = {
      {"AAABBB", "", "AAABBB"},
      {"AAABBB", "xxxyyyzzz", "AAABBBzzz"},
      {"AAABBBCC", "", std::string("AAABBBCC\0", 9)},
      {"AAABBBC", "xxxyyyzzz", "AAABBBzzz"},
      {"AAABBBCCC", "xxx", "AAABBBCCC"},
  };
  platform::FaultyFiles faulty;
  const std::vector<platform::FileSystem*> systems = {&platform::LocalFiles(), &faulty};
  for (platform::FileSystem* files : systems) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.old + " over " + c.before);
      testing::TempDir dir;
      testing::WriteFile("OLD", c.old);
      testing::WriteFile("NEW", c.before);
      RecordFile from("OLD", 3, *files);
      RecordFile to("NEW", 3, *files);
      to.copyRecords(from, from.count());
      EXPECT_EQ(testing::ReadFile("NEW"), c.after);
      EXPECT_EQ(testing::ReadFile("OLD"), c.old);
    }
  }
}

TEST(FreeSlot, FirstDeletedRecordOrTheEnd) {
  testing::TempDir dir;
  RecordFile f("ENCUMB.A", 2);
  EXPECT_EQ(FindFreeSlot(f, 1), 1);  // empty file
  for (const char* s : {"xA", "xD", "xA", "xD", "xA"}) {
    Record r(2);
    r.setText(0, 2, s);
    f.append(r);
  }
  EXPECT_EQ(FindFreeSlot(f, 1), 2);
  for (int n : {2, 4}) {
    Record r = f.read(n);
    r.setText(1, 1, "A");
    f.write(n, r);
  }
  EXPECT_EQ(FindFreeSlot(f, 1), 6);
}

TEST(FileIdioms, EmptyWorkFileAndDeleteIfPresent) {
  testing::TempDir dir;
  EmptyWorkFile("OUTSTAND.A");
  EXPECT_TRUE(FileExists("OUTSTAND.A"));
  EXPECT_EQ(testing::ReadFile("OUTSTAND.A"), "");
  testing::WriteFile("GLBL.DAA", "records");
  EmptyWorkFile("GLBL.DAA");
  EXPECT_EQ(testing::ReadFile("GLBL.DAA"), "");
  DeleteIfPresent("GLBL.DAA");
  EXPECT_FALSE(FileExists("GLBL.DAA"));
  DeleteIfPresent("GLBL.DAA");  // already gone: no error
  try {
    DeleteFile("GLBL.DAA");
    FAIL();
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 53);
  }
}

TEST(FileIdioms, RebuildPutsTheCopyInPlaceOfTheOldFile) {
  testing::TempDir dir;
  testing::WriteFile("EMPLOYEE.DAT", "old");
  testing::WriteFile("EMPLOYEE.DA$", "new");
  RebuildByRename("EMPLOYEE.DAT", "EMPLOYEE.DA$");
  EXPECT_EQ(testing::ReadFile("EMPLOYEE.DAT"), "new");
  EXPECT_FALSE(FileExists("EMPLOYEE.DA$"));
}

TEST(FileIdioms, RenameRefusesAnExistingTarget) {
  testing::TempDir dir;
  testing::WriteFile("A", "a");
  testing::WriteFile("B", "b");
  try {
    RenameFile("A", "B");
    FAIL();
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 58);
  }
  EXPECT_EQ(testing::ReadFile("B"), "b");
}


TEST(RecordFileFaults, AnAppendThatFailsPartWayLeavesTheFileAsItWas) {
  // A full disk takes none, some or nearly all of the record's bytes before it fails.
  for (std::size_t torn : {0u, 1u, 5u, 9u}) {
    SCOPED_TRACE(torn);
    testing::TempDir dir;
    testing::WriteFile("ENCUMB.A", "0123456789");
    platform::FaultyFiles fs;
    RecordFile f("ENCUMB.A", 10, fs);
    Record r(10);
    r.setText(0, 10, "NEW RECORD");
    fs.fullDiskAtWrite(1, 1, torn);
    try {
      f.append(r);
      FAIL();
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), 61);
    }
    EXPECT_EQ(testing::ReadFile("ENCUMB.A"), "0123456789");
    EXPECT_EQ(f.count(), 1);
    f.append(r);  // the space is back: the retry adds the record whole, once
    EXPECT_EQ(testing::ReadFile("ENCUMB.A"), "0123456789NEW RECORD");
  }
}

TEST(RecordFileFaults, ACopyThatFailsPartWayLeavesNoPartOfARecordPastTheOldEnd) {
  for (std::size_t torn : {0u, 4u}) {
    SCOPED_TRACE(torn);
    testing::TempDir dir;
    testing::WriteFile("OLD", "AAABBBCCC");
    testing::WriteFile("NEW", "xxx");
    platform::FaultyFiles fs;
    RecordFile from("OLD", 3, fs);
    RecordFile to("NEW", 3, fs);
    fs.fullDiskAtWrite(1, 1, torn);
    try {
      to.copyRecords(from, 3);
      FAIL();
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), 61);
    }
    EXPECT_EQ(testing::ReadFile("NEW").size(), 3u);
    to.copyRecords(from, 3);  // the space is back: the retry copies every record, once
    EXPECT_EQ(testing::ReadFile("NEW"), "AAABBBCCC");
  }
}

TEST(RecordFileFaults, AFileThatVanishesAfterItsCount) {
  testing::TempDir dir;
  platform::FaultyFiles fs;
  {
    // Removed by another machine on a shared folder: the read is a missing file.
    testing::WriteFile("VEND", "AAAABBBB");
    RecordFile f("VEND", 4, fs);
    fs.vanishAfterLength("VEND");
    EXPECT_EQ(f.count(), 2);
    try {
      f.read(2);
      FAIL();
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), 53);
    }
  }
  {
    // Emptied by another run: a record read reads as zero bytes, a whole read finds none.
    testing::WriteFile("VEND", "AAAABBBB");
    RecordFile f("VEND", 4, fs);
    fs.vanishAfterLength("VEND", platform::FaultyFiles::Vanish::Emptied);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.read(2).raw(0, 4), std::string(4, '\0'));
    testing::WriteFile("VEND", "AAAABBBB");
    fs.vanishAfterLength("VEND", platform::FaultyFiles::Vanish::Emptied);
    EXPECT_TRUE(f.readAll().empty());
  }
}

TEST(RecordFileFaults, ARebuildWhoseRenameFailsKeepsTheOldFileWhole) {
  testing::TempDir dir;
  testing::WriteFile("EMPLOYEE.DAT", "old");
  testing::WriteFile("EMPLOYEE.DA$", "new");
  platform::FaultyFiles fs;
  fs.failRename(1, EIO);
  try {
    RebuildByRename("EMPLOYEE.DAT", "EMPLOYEE.DA$", fs);
    FAIL();
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 57);
  }
  EXPECT_EQ(testing::ReadFile("EMPLOYEE.DAT"), "old");
  RebuildByRename("EMPLOYEE.DAT", "EMPLOYEE.DA$", fs);  // tried again, it completes
  EXPECT_EQ(testing::ReadFile("EMPLOYEE.DAT"), "new");
  EXPECT_FALSE(FileExists("EMPLOYEE.DA$"));
}

TEST(TextFileFaults, AReportWriteOnAFullDiskIsWrittenOnceWhenTriedAgain) {
  testing::TempDir dir;
  testing::WriteFile("REPORT.TXT", "EARLIER\r\n");
  platform::FaultyFiles fs;
  auto out = OpenTextChannel("REPORT.TXT", true, fs);
  out->printLine("LINE 1");
  fs.fullDiskAtWrite(1, 1, 4);
  try {
    out->close();  // the gathered text goes out here
    FAIL();
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 61);
  }
  EXPECT_EQ(testing::ReadFile("REPORT.TXT"), "EARLIER\r\n");
  out->close();
  EXPECT_EQ(testing::ReadFile("REPORT.TXT"), "EARLIER\r\nLINE 1\r\n");
}


// A printer that takes what it is given, piece by piece, and refuses the pieces it is told to.
// As a disk file, it says that it gathers its output itself.
class PrinterStandIn : public platform::OutputSink {
 public:
  explicit PrinterStandIn(std::set<int> refused, bool diskFile = false)
      : refused_(std::move(refused)), diskFile_(diskFile) {}
  void write(std::string_view bytes, bool codes) override {
    if (refused_.count(++attempts_)) platform::Raise(platform::err::DeviceTimeout);
    pieces.push_back((codes ? "codes:" : "") + std::string(bytes));
  }
  void close() override {}
  bool gathers() const override { return diskFile_; }
  std::vector<std::string> pieces;  // what it took, in order

 private:
  std::set<int> refused_;
  bool diskFile_;
  int attempts_ = 0;
};

// A step as the error trap runs it on a printer time-out: tried again until it goes through.
template <class Step>
void RetriedAsTheTrapRetries(Step f, std::string_view name) {
  for (int tries = 0; tries < 3; ++tries) {
    try {
      f();
      return;
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), platform::err::DeviceTimeout);
    }
  }
  ADD_FAILURE() << name << ": still refused";
}

// A report line goes to the printer in one piece when it ends; a refused piece is sent again
// whole when its step is tried again, and nothing reaches the printer twice or out of order.
TEST(TextFileFaults, EachLineGoesOutInOnePieceAndARefusedPieceWholeAgain) {
  struct Case {
    const char* name;
    std::set<int> refused;  // which of the printer's writes fail
  };
  const std::string longText(9000, 'x');
  for (const Case& c : {Case{"no fault", {}}, Case{"the line end", {1}},
                        Case{"the codes", {3}}, Case{"the form feed", {4}},
                        Case{"a long text", {5}}}) {
    auto printer = std::make_unique<PrinterStandIn>(c.refused);
    PrinterStandIn& seen = *printer;
    TextChannel out(std::move(printer));
    auto step = [&](auto f) { RetriedAsTheTrapRetries(f, c.name); };
    step([&] { out.print("AB"); });
    step([&] { out.atColumn(5); });
    step([&] { out.print("C"); });
    EXPECT_EQ(out.column(), 6) << c.name;
    step([&] { out.endLine(); });
    EXPECT_EQ(out.column(), 1) << c.name;
    step([&] { out.print("D"); });
    step([&] { out.codes("<c>"); });
    step([&] { out.print("E"); });
    step([&] { out.formFeed(); });
    step([&] { out.print("F"); });
    step([&] { out.print(longText); });
    EXPECT_EQ(out.column(), 9002) << c.name;
    step([&] { out.close(); });
    const std::vector<std::string> expected = {"AB  C\r\n", "D", "codes:<c>", "E\f", "F",
                                               longText};
    EXPECT_EQ(seen.pieces, expected) << c.name;
  }
}

// A disk file gets a long report's lines in pieces of 64 KB and more, each line whole in one
// piece; printer codes and the close send what is gathered first. A refused piece goes out
// once, whole and in order, when its step is tried again.
TEST(TextFileFaults, ADiskFileGetsItsLinesInLargePieces) {
  const std::string line = std::string(98, 'L');  // a line of 100 characters with its end
  for (const std::set<int>& refused : {std::set<int>{}, {1}, {2}, {1, 3}, {4}}) {
    auto disk = std::make_unique<PrinterStandIn>(refused, true);
    PrinterStandIn& seen = *disk;
    TextChannel out(std::move(disk));
    auto step = [&](auto f) { RetriedAsTheTrapRetries(f, "a disk file"); };
    for (int i = 0; i < 1000; ++i) {
      step([&] { out.print(line); });
      step([&] { out.endLine(); });
    }
    step([&] { out.codes("<c>"); });
    step([&] { out.print("END"); });
    step([&] { out.formFeed(); });
    step([&] { out.close(); });
    // 656 lines make the first piece of 64 KB or more; the codes send the other 344 first.
    ASSERT_EQ(seen.pieces.size(), 4u) << "refused " << refused.size();
    EXPECT_EQ(seen.pieces[0].size(), 65600u);
    EXPECT_EQ(seen.pieces[1].size(), 34400u);
    EXPECT_EQ(seen.pieces[2], "codes:<c>");
    EXPECT_EQ(seen.pieces[3], "END\f");
    std::string expected;
    for (int i = 0; i < 1000; ++i) expected += line + "\r\n";
    EXPECT_EQ(seen.pieces[0] + seen.pieces[1], expected);
  }
}

// A line built in one buffer follows the channel's column rules: blanks up to a column, a
// column already passed ends the line and the piece goes to that column of the next one, the
// controls count as the channel counts them, numbers go through their masks and record fields
// read as Record::text reads them.
TEST(ReportLine, KeepsTheColumnRulesOfTheChannel) {
  Record short4(Record(std::vector<unsigned char>{'A', 'B', 0, 'D'}));
  // A payee of twenty characters, then "ABCDEFGHI", a zero byte and "KL", then "ABCDEFGHI", a
  // line feed and "KL".
  std::string bytes = std::string("PAYEE OF TWENTY CHAR") + "ABCDEFGHI" + '\0' + "KL" +
                      "ABCDEFGHI\nKL";
  Record long20(Record(std::vector<unsigned char>(bytes.begin(), bytes.end())));
  const NumberMask amount("####,###.##");
  struct Case {
    const char* name;
    int start;
    std::function<void(ReportLine&)> build;
    std::string expected;
    int column;
  };
  const Case cases[] = {
      {"blanks up to the column", 1, [](ReportLine& l) { l.at(5, "AB"); }, "    AB", 7},
      {"at the column already", 1, [](ReportLine& l) { l.put("ABC").at(4, "D"); }, "ABCD", 5},
      {"a column passed ends the line", 1, [](ReportLine& l) { l.put("ABCDEF").at(3, "X"); },
       "ABCDEF\r\n  X", 4},
      {"columns below 1 are column 1", 1, [](ReportLine& l) { l.at(0, "A").at(-3, "B"); },
       "A\r\nB", 2},
      {"from the channel's column", 10, [](ReportLine& l) { l.at(5, "X"); }, "\r\n    X", 6},
      {"a carriage return takes no column", 1, [](ReportLine& l) { l.put("AB\rC").at(6, "X"); },
       "AB\rC  X", 7},
      {"a line feed starts at column 1", 1, [](ReportLine& l) { l.put("AB\nCD").at(4, "Y"); },
       "AB\nCD Y", 5},
      {"an amount rounds its half up", 1, [&](ReportLine& l) { l.at(3, amount, 2.675); },
       "         2.68", 14},
      {"below zero", 1, [&](ReportLine& l) { l.put(amount, -1234.5); }, "  -1,234.50", 12},
      {"too wide, whole behind a %", 1, [&](ReportLine& l) { l.put(amount, 1234567.125); },
       "%1,234,567.13", 14},
      {"the mask's own text around the field", 1,
       [](ReportLine& l) { l.put(NumberMask("TOTAL ###%"), 45); }, "TOTAL  45%", 11},
      {"one value stops before the second field", 1,
       [](ReportLine& l) { l.put(NumberMask("## AND ##"), 7); }, " 7 AND ", 8},
      {"a zero byte reads as a blank", 1, [&](ReportLine& l) { l.put(short4.textView(0, 4)); },
       "AB D", 5},
      {"a field the record ends inside", 1,
       [&](ReportLine& l) { l.put(short4.textView(2, 4)).put("|"); }, " D  |", 6},
      {"a field past the record's end", 1, [&](ReportLine& l) { l.at(3, short4.textView(9, 3)); },
       "     ", 6},
      {"a rule", 1, [](ReportLine& l) { l.at(2).repeat('-', 4); }, " ----", 6},
      {"a long field, letter for letter", 1, [&](ReportLine& l) { l.at(2, long20.textView(0, 20)); },
       " PAYEE OF TWENTY CHAR", 22},
      {"a zero byte past the eighth character", 1,
       [&](ReportLine& l) { l.put(long20.textView(20, 12)).put("|"); }, "ABCDEFGHI KL|", 14},
      {"a line feed past the eighth character", 1,
       [&](ReportLine& l) { l.put(long20.textView(32, 12)).at(4, "Z"); }, "ABCDEFGHI\nKL Z", 5},
      {"stars before the dollar sign", 1,
       [](ReportLine& l) { l.put(NumberMask("**$######.##"), 1234.5); }, "****$1234.50", 13},
      {"below zero without grouping", 1, [](ReportLine& l) { l.put(NumberMask("######"), -12); },
       "   -12", 7},
      {"blanks after the field", 1, [](ReportLine& l) { l.put(NumberMask("  ###  "), 25); },
       "   25  ", 8},
      {"a sum of cents a hair below a whole", 1,
       [&](ReportLine& l) { l.put(amount, 0.70 + 0.10 + 0.20); }, "       1.00", 12},
      {"long texts around the field", 1,
       [](ReportLine& l) {
         l.put(NumberMask("TOTAL FOR THE WHOLE YEAR ### PERCENT OF THE BUDGET"), 45);
       },
       "TOTAL FOR THE WHOLE YEAR  45 PERCENT OF THE BUDGET", 51},
      {"far to a column", 1, [](ReportLine& l) { l.at(100, "X"); }, std::string(99, ' ') + "X",
       101},
  };
  ReportLine line;
  for (const Case& c : cases) {
    line.clear(c.start);
    c.build(line);
    EXPECT_EQ(line.text(), c.expected) << c.name;
    EXPECT_EQ(line.column(), c.column) << c.name;
  }
  EXPECT_EQ(short4.textView(0, 6).str(), short4.text(0, 6));
  EXPECT_FALSE(short4.textView(0, 4).plain());
  EXPECT_TRUE(short4.textView(0, 2).plain());
}

// Long pieces are looked at several characters at a time: a control counts wherever it
// stands, and no other character is taken for one.
TEST(ReportLine, ColumnsOfLongPiecesKeepTheControlRulesWhereverAControlStands) {
  struct Case {
    const char* name;
    int start;
    std::string text;
    int column;
  };
  const Case cases[] = {
      {"twenty letters", 1, "ABCDEFGHIJKLMNOPQRST", 21},
      {"a line feed in the second eight", 1, "ABCDEFGHI\nJKLMNOPQRS", 11},
      {"a line feed in the first eight, a return later", 1, "ABCDEFG\nHIJ\rKL", 6},
      {"a form feed last", 7, "ABCDEFGHIJKLMNOP\f", 1},
      {"a carriage return past the first eight", 1, "ABCDEFGHIJKL\rMNOPQRS", 20},
      {"letters beyond ASCII", 5, std::string(16, '\xC9'), 21},
      {"the character after the return", 1, std::string(9, '\x0E'), 10},
      {"a vertical tab takes a column", 1, "ABCDEFGHIJ\vK", 13},
      {"a zero byte takes a column", 1, std::string("ABCDEFGHIJKLMNO") + '\0', 17},
  };
  for (const Case& c : cases) EXPECT_EQ(ColumnAfter(c.start, c.text), c.column) << c.name;
}

// A built line goes to the printer in one piece with the text gathered before it; a refused
// piece leaves the channel as it was, so the step tried again sends it once and in order.
TEST(ReportLine, ARefusedLineGoesOutOnceWhenTriedAgain) {
  for (const std::set<int>& refused : {std::set<int>{}, {1}, {2}, {3}, {1, 3, 5}}) {
    auto printer = std::make_unique<PrinterStandIn>(refused);
    PrinterStandIn& seen = *printer;
    TextChannel out(std::move(printer));
    auto step = [&](auto f) { RetriedAsTheTrapRetries(f, "a built line"); };
    ReportLine line;
    step([&] { out.print("AB"); });
    line.clear(out.column());
    line.at(6, "C");
    step([&] { out.printBuilt(line.withLineEnd(), 1, true); });
    EXPECT_EQ(out.column(), 1);
    line.clear(out.column());
    line.at(2, "D").at(1, "E");
    step([&] { out.printBuilt(line.withLineEnd(), 1, true); });
    line.clear(out.column());
    line.at(3, "F");
    step([&] { out.printBuilt(line.text(), line.column(), false); });
    EXPECT_EQ(out.column(), 4);
    step([&] { out.endLine(); });
    const std::vector<std::string> expected = {"AB   C\r\n", " D\r\nE\r\n", "  F\r\n"};
    EXPECT_EQ(seen.pieces, expected) << "refused " << refused.size();
  }
}

TEST(WholeFileRewrite, EachRunWritesAWorkFileOfItsOwnAndLeavesNoneBehind) {
  testing::TempDir dir;
  testing::WriteFile("SEP.EXA", "AAAA");
  testing::WriteFile("SEP.EXB", "BBBB");
  // A work file of an earlier run that had this process's number is never touched.
  const std::string taken = "SEP.EXA." + std::to_string(getpid()) + ".1$";
  testing::WriteFile(taken, "EARLIER");
  {
    // Two data sets rewritten at once, each into a copy no other run can choose.
    WholeFileRewrite a("SEP.EXA", 4, platform::LocalFiles());
    WholeFileRewrite b("SEP.EXB", 4, platform::LocalFiles());
    Record r(4);
    r.setText(0, 4, "NEWA");
    a.copy().write(1, r);
    r.setText(0, 4, "NEWB");
    b.copy().write(1, r);
    EXPECT_NE(a.copy().name(), b.copy().name());
    EXPECT_NE(a.copy().name(), taken);
    a.commit();  // b is dropped unfinished: its file stays as it was
  }
  EXPECT_EQ(testing::ReadFile("SEP.EXA"), "NEWA");
  EXPECT_EQ(testing::ReadFile("SEP.EXB"), "BBBB");
  EXPECT_EQ(testing::ReadFile(taken), "EARLIER");
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    names.insert(e.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"SEP.EXA", "SEP.EXB", taken}));
}

TEST(WholeFileRewrite, WorkFilesOfRunsThatEndedGoThoseOfRunningOnesStay) {
  testing::TempDir dir;
  testing::WriteFile("SEP.EXA", "AAAA");
  pid_t ended = fork();
  if (ended == 0) _exit(0);
  waitpid(ended, nullptr, 0);
  const std::string stale = "SEP.EXA." + std::to_string(ended) + ".1$";
  const std::string running = "SEP.EXA." + std::to_string(getppid()) + ".3$";
  const std::string other = "SEP.EXB." + std::to_string(ended) + ".1$";  // another file's
  for (const std::string& name : {stale, running, other}) testing::WriteFile(name, "X");
  WholeFileRewrite("SEP.EXA", 4, platform::LocalFiles());
  EXPECT_FALSE(FileExists(stale));
  EXPECT_TRUE(FileExists(running));
  EXPECT_TRUE(FileExists(other));
  EXPECT_EQ(testing::ReadFile("SEP.EXA"), "AAAA");
}

}  // namespace
}  // namespace lumen
