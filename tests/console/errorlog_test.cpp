// Run-time errors: the recoverable retry, the unrecoverable log line and screen, the trap.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/errorlog.h"
#include "console/frame.h"
#include "console/recordfile.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

namespace k = platform::keys;
using testing::Outcome;

// The message doesn't tell whether an error can be retried, so both are looked up by number: 70
// and 71 are recoverable disk errors, 72 is not. Number 39 stands for those without a message,
// which give an empty text and count as unrecoverable.
TEST(ErrorTable, MessagesAndTheRecoverableSet) {
  struct Row {
    int number;
    const char* message;
    bool recoverable;
  };
  const Row rows[] = {
      {24, "Printer problem.", true},      {25, "Printer problem.", true},
      {27, "Printer problem.", true},      {68, "Printer problem.", true},
      {64, "Bad file name.", true},        {76, "Bad file name.", true},
      {57, "Disk drive problem.", true},   {70, "Disk write protected.", true},
      {71, "Disk drive is not ready.", true}, {7, "Out of memory.", false},
      {14, "Out of memory.", false},       {53, "File was not found.", false},
      {61, "Disk is full.", false},        {72, "Disk media error.", false},
      {52, "File error.", false},          {75, "File error.", false},
      {67, "Too many files.", false},      {5, "Bad data error.", false},
      {9, "Bad data error.", false},       {11, "Division by zero.", false},
      {50, "Field overflow.", false},      {4, "Out of data.", false},
      {6, "Number too large.", false},     {39, "", false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ErrorMessage(r.number), r.message) << r.number;
    EXPECT_EQ(IsRecoverable(r.number), r.recoverable) << r.number;
  }
}

// The log line and the screen carry the same text, except that only the log puts the date in front
// and ends with a carriage return and line feed.
TEST(ErrorLog, UnrecoverableErrorWritesTheLogLineAndStops) {
  // Declared before the bench and so destroyed after it; the directory outlasts the program that
  // writes into it.
  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.programName = "JRADD";
  Outcome out = bench.run([](Program& p) { ReportRuntimeError(p, 53, 350); }, block);
  // An ASSERT, because the log and the screen say nothing useful if the program ended in another
  // way.
  ASSERT_EQ(out.kind, Outcome::Stopped);
  EXPECT_EQ(testing::ReadFile("ERROR.LOG"),
            "03-15-1991 ERROR NUMBER 53 ON LINE 350 - JRADD - File was not found.\r\n");
  EXPECT_NE(out.screen.find("PLEASE WRITE DOWN THE FOLLOWING MESSAGE ON AN ERROR REPORTING FORM."),
            std::string::npos);
  EXPECT_NE(out.screen.find("ERROR NUMBER 53 ON LINE 350 - JRADD - File was not found."),
            std::string::npos);
  // The banner starts at row 10, column 50 and runs on into row 11.
  EXPECT_NE(out.screen.find("10|" + std::string(49, ' ') + " AN UNRECOVERABLE ERROR HAS"),
            std::string::npos)
      << out.screen;
}

// The line number is written with its sign position, so a positive one shows a blank after LINE,
// and -7 puts its minus there: "LINE-7". An empty message still leaves the dash and blank before
// it. The earlier line must survive, as the log is only added to.
TEST(ErrorLog, UnknownNumberLogsAnEmptyMessageAndLinesAppend) {
  testing::TempDir dir;
  testing::Bench bench;
  testing::WriteFile("ERROR.LOG", "earlier\r\n");
  HandOverBlock block = testing::TestBlock();
  block.programName = "JRSUMS";
  bench.run([](Program& p) { ReportRuntimeError(p, 39, -7); }, block);
  EXPECT_EQ(testing::ReadFile("ERROR.LOG"),
            "earlier\r\n03-15-1991 ERROR NUMBER 39 ON LINE-7 - JRSUMS - \r\n");
}

// Uses two benches: one without keys, to look at the message while it waits, and one with a key,
// to see that the routine returns and puts the message row and the cursor back.
TEST(ErrorLog, RecoverableErrorWaitsForAKeyAndLeavesTheScreen) {
  testing::Bench bench;
  auto p = bench.program();
  Locate(*p, 7, 12);
  Print(*p, "report line");
  // Taken after printing, so that the place to return to is the end of the text and not where it
  // began.
  int row = p->screen.row();
  int col = p->screen.col();
  {
    // The message line while the routine waits for its key: the message, with its nine
    // blanks, starts at column 27 and the hint stands at columns 54 to 78.
    testing::Bench waiting;
    auto q = waiting.program();
    // The empty script throws at the wait for a key, before the message line is cleared.
    EXPECT_THROW(ReportRuntimeError(*q, 24, 10), platform::ScriptExhausted);
    std::string line = q->screen.rowText(25);
    EXPECT_EQ(line.substr(25, 27), " Printer problem.          ");
    EXPECT_EQ(line.substr(53, 25), "Press a key when ready...");
    EXPECT_EQ(waiting.keys.beeps(), 1);
  }
  bench.keys.type("x");
  ReportRuntimeError(*p, 24, 10);
  // The flag outlives the message, so the caller can still tell that an error happened.
  EXPECT_EQ(p->block.errorFlag, 1);
  EXPECT_EQ(p->screen.rowText(25), std::string(80, ' '));
  EXPECT_EQ(p->screen.row(), row);
  EXPECT_EQ(p->screen.col(), col);
  EXPECT_EQ(p->screen.rowText(7).substr(11, 11), "report line");
}

TEST(ErrorTrap, RecoverableErrorRetriesTheSameStep) {
  testing::Bench bench;
  auto p = bench.program();
  bench.keys.type("x").type("y");
  int tries = 0;
  std::vector<int> printed;
  for (int line = 1; line <= 3; ++line) {
    Trap(*p, 100 + line, [&] {
      ++tries;
      // Raised before the push_back, so a failed try leaves nothing behind. A step under Trap
      // starts again from its top, and whatever it did before the error is done twice.
      if (line == 2 && tries < 4) platform::Raise(25);  // the printer fails twice
      printed.push_back(line);
    });
  }
  EXPECT_EQ(printed, (std::vector<int>{1, 2, 3}));  // no line lost or doubled
  EXPECT_EQ(tries, 5);
  EXPECT_TRUE(bench.keys.exhausted());
}

// With the dialog active, Trap reports the error once, waits for its key and returns false in
// place of a retry, so the dialog can ask for another file name. The caller has to look at the
// result or at errorFlag.
TEST(ErrorTrap, WhileTheDiskFileDialogRunsTheStepIsSkipped) {
  testing::Bench bench;
  auto p = bench.program();
  p->hasDiskFileDialog = true;
  p->dialogActive = 1;
  bench.keys.type("x");
  int tries = 0;
  EXPECT_FALSE(Trap(*p, 1, [&] {
    ++tries;
    platform::Raise(64);
  }));
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(p->block.errorFlag, 1);
}

// The value must come from the try that succeeded: the first raises, the second returns 2 * 10 =
// 20.
TEST(ErrorTrap, HandsBackWhatTheStepGaveOnTheRunThatSucceeded) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = bench.program();
  bench.keys.type("x");
  int tries = 0;
  const int value = Trap(*p, 1, [&] {
    if (++tries == 1) platform::Raise(71);  // the drive is not ready the first time
    return tries * 10;
  });
  EXPECT_EQ(value, 20);
  // A step that hands back a reference hands back the object itself, never a copy.
  RecordFile& opened = Trap(*p, 2, [&]() -> RecordFile& { return p->open(3, "A.DAT", 4); });
  // Equal addresses show that Trap passes the reference through; a copy would be a second object
  // for the same file number.
  EXPECT_EQ(&opened, &p->recordFile(3));
  EXPECT_TRUE(bench.keys.exhausted());
}

// Inside the guard a skipped step still has to return something, so Trap gives the empty value of
// the step's type: "" for a string, 0 for an int. A caller can't tell that 0 from a real one
// without errorFlag.
TEST(ErrorTrap, InsideTheDialogGuardAFailedStepGivesTheEmptyValue) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = bench.program();
  p->hasDiskFileDialog = true;
  bench.keys.type("x").type("y").type("z");  // one key for each report of the error
  {
    // Holds dialogActive at 1 for this block only; its destructor sets it back to 0.
    DialogGuard dialog(*p);
    EXPECT_EQ(p->dialogActive, 1);
    // The return type is written out because a lambda that only raises would otherwise be taken to
    // return void.
    EXPECT_EQ(Trap(*p, 1, [&]() -> std::string { platform::Raise(64); }), "");
    EXPECT_EQ(Trap(*p, 2, [&]() -> int { platform::Raise(76); }), 0);
  }
  EXPECT_EQ(p->dialogActive, 0);
  // Out of the dialog the same failure is retried.
  int tries = 0;
  // Two of the three keys went to the skipped steps; the last one answers this failure before the
  // second try succeeds and Trap returns true.
  EXPECT_TRUE(Trap(*p, 3, [&] {
    if (++tries == 1) platform::Raise(64);
  }));
  EXPECT_EQ(tries, 2);
  EXPECT_TRUE(bench.keys.exhausted());
}

// Error 27 is recoverable, yet Esc in place of another key ends the program just as an
// unrecoverable error does, log line included. This is the way out when a retry can't help.
TEST(ErrorTrap, EscAtTheRecoverableMessageGivesUp) {
  testing::TempDir dir;
  testing::Bench bench;
  bench.keys.key(k::Esc);
  HandOverBlock block = testing::TestBlock();
  block.programName = "JRLIST";
  Outcome out = bench.run(
      [](Program& p) { Trap(p, 77, [] { platform::Raise(27); }); }, block);
  EXPECT_EQ(out.kind, Outcome::Stopped);
  EXPECT_EQ(testing::ReadFile("ERROR.LOG"),
            "03-15-1991 ERROR NUMBER 27 ON LINE 77 - JRLIST - Printer problem.\r\n");
}

// A record file is open when the error comes, and the program still has to end as stopped with the
// full message. The name TEST comes from the block that run uses when none is given.
TEST(ErrorTrap, UnrecoverableErrorClosesTheFilesFirst) {
  testing::TempDir dir;
  testing::Bench bench;
  Outcome out = bench.run([](Program& p) {
    p.open(3, "DATA", 4);
    Trap(p, 5, [] { platform::Raise(61); });
  });
  EXPECT_EQ(out.kind, Outcome::Stopped);
  EXPECT_EQ(out.message, "ERROR NUMBER 61 ON LINE 5 - TEST - Disk is full.");
}

// A report channel whose close keeps failing: a disk that stays full under gathered output.
class FullDiskSink : public platform::OutputSink {
 public:
  // Accepts and drops all output, so that close is the only place where this channel fails.
  void write(std::string_view, bool) override {}
  void close() override { platform::Raise(61); }
};

// Closing the channel raises error 61 again while the first one is being handled. That second
// error must neither replace the stop nor start another report, and the whole log is compared so
// that an extra line would show.
TEST(ErrorTrap, UnrecoverableErrorStopsEvenWhenAFileCannotBeClosed) {
  testing::TempDir dir;
  testing::Bench bench;
  Outcome out = bench.run([](Program& p) {
    // The program owns the channel and the channel owns the sink, so closing the program's files
    // reaches the failing close.
    p.setChannel(7, std::make_unique<TextChannel>(std::make_unique<FullDiskSink>()));
    Trap(p, 5, [] { platform::Raise(61); });
  });
  EXPECT_EQ(out.kind, Outcome::Stopped);
  EXPECT_EQ(testing::ReadFile("ERROR.LOG"),
            "03-15-1991 ERROR NUMBER 61 ON LINE 5 - TEST - Disk is full.\r\n");
}

}  // namespace
}  // namespace lumen
