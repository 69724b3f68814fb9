// Report output: the disk-file dialog, the printer codes at opening and finishing, the abort
// key, the page break, and printer queues through lp.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "console/console.h"
#include "console/frame.h"
#include "console/report.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

namespace k = platform::keys;
using testing::ReadFile;
using testing::WriteFile;

// Runs the prologue so that each test starts from a program ready to report. The block comes in by
// value: a test may change its own copy and call again without disturbing the program it already
// has.
std::unique_ptr<Program> ReportProgram(testing::Bench& bench, HandOverBlock block = testing::TestBlock()) {
  auto p = bench.program(block);
  ProgramPrologue(*p, "JRLIST", EditorVersion::A, true);
  return p;
}

TEST(DiskFileDialog, NewNameNeedsNoQuestionAndBecomesTheDefault) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = ReportProgram(bench);
  bench.keys.type("report.txt").key(k::Enter);
  DiskFileDialog(*p);
  // The typed name comes back in capitals and padded to 45 characters, 10 of name and 35 blanks,
  // while lastDiskFile holds it without the padding.
  EXPECT_EQ(p->block.inputText, "REPORT.TXT" + std::string(35, ' '));
  EXPECT_EQ(p->block.lastDiskFile, "REPORT.TXT");
  EXPECT_TRUE(std::filesystem::exists("REPORT.TXT"));
  EXPECT_EQ(ReadFile("REPORT.TXT"), "");
  for (int r : {20, 21, 22}) EXPECT_EQ(p->screen.rowText(r), std::string(80, ' '));

  // The next dialog, in any program, offers that name.
  testing::Bench next;
  // The first program's block is handed to a program on a fresh bench, so the name can only have
  // travelled in the block.
  auto q = ReportProgram(next, p->block);
  // With no keys scripted, the dialog stops at its first wait for a key. The exception leaves the
  // screen as drawn, which lets the prompt be read.
  EXPECT_THROW(DiskFileDialog(*q), platform::ScriptExhausted);
  EXPECT_EQ(q->screen.rowText(20).substr(3, 42), " Enter the disk file name: [REPORT.TXT    ");
}

TEST(DiskFileDialog, ExistingFileAppendReplaceOrNewName) {
  testing::TempDir dir;
  struct Case {
    std::string answer;
    std::string contents;
  };
  for (const Case& c : {Case{"a", "old lines\r\n"}, Case{"R", ""}}) {
    // Written afresh for each case, because the R answer empties it.
    WriteFile("OLD.TXT", "old lines\r\n");
    testing::Bench bench;
    auto p = ReportProgram(bench);
    // The x is none of the three answers and must be passed over; the real answer counts in either
    // case, as "a" and "R" show.
    bench.keys.type("old.txt").key(k::Enter).type("x").type(c.answer);
    DiskFileDialog(*p);
    EXPECT_EQ(ReadFile("OLD.TXT"), c.contents) << c.answer;
    EXPECT_EQ(p->block.lastDiskFile, "OLD.TXT");
  }
  // N asks again, offering the last accepted name rather than the refused one.
  WriteFile("OLD.TXT", "old lines\r\n");
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.lastDiskFile = "FIRST.TXT";
  auto p = ReportProgram(bench, block);
  // The field opens holding FIRST.TXT, so Ctrl-D clears it before the other name is typed. The
  // keys end after the n, which stops the dialog at its second name prompt.
  bench.keys.key(k::CtrlD).type("old.txt").key(k::Enter).type("n");
  EXPECT_THROW(DiskFileDialog(*p), platform::ScriptExhausted);
  EXPECT_EQ(p->screen.rowText(20).substr(3, 40),
            " Enter the disk file name: [FIRST.TXT   ");
  EXPECT_EQ(ReadFile("OLD.TXT"), "old lines\r\n");
}

TEST(DiskFileDialog, CautionTexts) {
  testing::TempDir dir;
  WriteFile("OLD.TXT", "x");
  testing::Bench bench;
  auto p = ReportProgram(bench);
  bench.keys.type("OLD.TXT").key(k::Enter);
  // The script ends at the question, so rows 21 and 22 still show it.
  EXPECT_THROW(DiskFileDialog(*p), platform::ScriptExhausted);
  EXPECT_EQ(p->screen.rowText(21).substr(3, 72),
            " CAUTION!  That file already exists.  Select from one of the following: ");
  EXPECT_EQ(p->screen.rowText(22).substr(3, 67),
            " A=Append to the end, R=Replace, or N=New name (Press A, R or N) ? ");
}

TEST(DiskFileDialog, NameWithALeadingBlankNeverReachesTheFileSystem) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = ReportProgram(bench);
  p->dialogActive = 1;
  bench.keys.type(" X").key(k::Enter).type("k").key(k::CtrlD).type("GOOD").key(k::Enter);
  DiskFileDialog(*p);
  EXPECT_EQ(p->block.lastDiskFile, "GOOD");
  // One directory entry in all: GOOD was created, and the refused name left nothing behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(DiskFileDialog, NamesReachExistingFilesWithoutRegardToCase) {
  testing::TempDir dir;
  std::filesystem::create_directory("reports");
  WriteFile("reports/month.txt", "kept\r\n");
  testing::Bench bench;
  auto p = ReportProgram(bench);
  // The "a" is needed only if the dialog finds the lower-case file behind the capitals it makes of
  // the name; a new name would ask no question.
  bench.keys.type("reports/month.txt").key(k::Enter).type("a");
  DiskFileDialog(*p);
  EXPECT_EQ(p->block.lastDiskFile, "REPORTS/MONTH.TXT");
  // A second directory in capitals would mean the lookup had missed the existing one. This check
  // needs a file system that tells upper from lower case.
  EXPECT_FALSE(std::filesystem::exists("REPORTS"));
}

TEST(ReportOutput, NarrowPrinterSendsInitCompressAndLaterResetCodes) {
  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.printerWidth = "N";
  block.printerInitCodes = "<init>";
  block.printerCompressCodes = "<compress>";
  block.printerResetCodes = "<reset>";
  auto p = ReportProgram(bench, block);
  // This block leads to the disk-file dialog, so opening the report takes a file name from the
  // keys.
  bench.keys.type("LIST.TXT").key(k::Enter);
  OpenReportOutput(*p, 7);
  p->textChannel(7).printLine("line 1");
  p->textChannel(7).formFeed();
  p->closeAll();
  // The channels are closed by now, so finishing has to reach the same file again and add the
  // reset codes behind the form feed.
  FinishReportOutput(*p, 7);
  EXPECT_EQ(ReadFile("LIST.TXT"), "<init><compress>line 1\r\n\f<reset>");
}

TEST(ReportOutput, WidePrinterGetsNoResetAndInitOnlyProgramsNoCompress) {
  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.printerWidth = "W";
  block.printerInitCodes = "<init>";
  block.printerCompressCodes = "<compress>";
  block.printerResetCodes = "<reset>";
  block.printerDevice = dir.file("printer.out");
  auto p = ReportProgram(bench, block);
  // The wide program contributes only the first <init>: neither compress at opening nor reset at
  // finishing.
  OpenReportOutput(*p, 7);
  p->closeAll();
  FinishReportOutput(*p, 7);
  block.printerWidth = "N";
  auto q = ReportProgram(bench, block);
  // A narrow printer would get the compress codes here, but InitOnly holds them back. The reset
  // still follows, so this program adds <init><reset>.
  OpenReportOutput(*q, 5, ReportCodes::InitOnly);
  q->closeAll();
  FinishReportOutput(*q, 5);
  // A printer that is a regular file is appended to, never emptied.
  EXPECT_EQ(ReadFile("printer.out"), "<init><init><reset>");
}

TEST(ReportOutput, TopOfPageIsOneFormFeed) {
  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.printerInitCodes = "<init>";
  block.printerDevice = dir.file("printer.out");
  auto p = ReportProgram(bench, block);
  // The channel is opened, used and closed within the call, and the block's init codes are not
  // sent with the form feed.
  PrinterTopOfPage(*p, 2);
  EXPECT_EQ(ReadFile("printer.out"), "\f");
  EXPECT_FALSE(p->isOpen(2));
}

TEST(ReportOutput, EscWhilePrintingEndsTheReportWithTheAbandonLine) {
  testing::TempDir dir;
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.printerDevice = dir.file("printer.out");
  auto p = ReportProgram(bench, block);
  OpenReportOutput(*p, 7);
  // A key placed at the poll is found by the abort check in passing, without a wait for the
  // keyboard.
  bench.keys.keyAtPoll(k::Esc);
  p->textChannel(7).printLine("first");
  // True tells the caller to stop. The check itself writes a blank line and the given text to the
  // channel; the form feed and the close stay with the caller.
  EXPECT_TRUE(ReportAbortCheck(*p, 7, " *****  INCOMPLETE REPORT  *****"));
  p->textChannel(7).formFeed();
  p->closeAll();
  EXPECT_EQ(ReadFile("printer.out"), "first\r\n\r\n *****  INCOMPLETE REPORT  *****\r\n\f");
}

TEST(ReportOutput, AKeyPausesAndTheReportGoesOn) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = ReportProgram(bench);
  p->setChannel(7, OpenTextChannel("OUT", true));
  EXPECT_FALSE(ReportAbortCheck(*p, 7));  // no key: nothing drawn, nothing waited for
  EXPECT_EQ(p->screen.rowText(25), std::string(80, ' '));
  bench.keys.keyAtPoll("x");
  // The polled key starts the pause, and the wait for a second key finds the script empty, so the
  // pause prompt is still on row 25.
  EXPECT_THROW(ReportAbortCheck(*p, 7), platform::ScriptExhausted);
  EXPECT_EQ(p->screen.rowText(25).substr(24, 28), " Press a key to continue... ");
  // Now x pauses and y resumes: the result is false and the row shows the pause-or-quit hint
  // again.
  bench.keys.keyAtPoll("x").type("y");
  EXPECT_FALSE(ReportAbortCheck(*p, 7));
  EXPECT_EQ(p->screen.rowText(25).substr(16, 50),
            " Press a key to pause or the <Esc> key to quit... ");
}

TEST(ReportOutput, PageBreakWritesAFormFeedAndTheHeading) {
  testing::TempDir dir;
  testing::Bench bench;
  auto p = ReportProgram(bench);
  p->setChannel(7, OpenTextChannel("OUT", true));
  ReportPage page;
  page.pageLength = 3;
  page.headingLines = 1;
  auto heading = [&](int n) { p->textChannel(7).printLine("PAGE" + std::to_string(n)); };
  for (int i = 1; i <= 5; ++i) {
    // Called before each line, with the page's state kept in page between calls. L1 to L3 fill the
    // three lines, so the fourth call sends the form feed and calls the heading with 2. PAGE2, L4
    // and L5 then make three lines again. The first page gets no heading from here.
    NewReportPage(*p, 7, page, heading);
    p->textChannel(7).printLine("L" + std::to_string(i));
  }
  p->closeAll();
  EXPECT_EQ(ReadFile("OUT"), "L1\r\nL2\r\nL3\r\n\fPAGE2\r\nL4\r\nL5\r\n");
}

// A printer queue: a fake lp first on PATH writes what it gets, with its arguments.
class PrinterQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory("fakebin");
    WriteFile("fakebin/lp",
              "#!/bin/sh\n"
              "if [ -f lp.fail ]; then cat >/dev/null; exit 1; fi\n"
              "echo \"args:$*\" >> lp.jobs\ncat >> lp.jobs\necho >> lp.jobs\n");
    chmod("fakebin/lp", 0755);
    // Copied into a string at once, since the pointer from getenv may not survive the setenv
    // below.
    oldPath_ = std::getenv("PATH");
    // The old path stays behind the new directory because the script itself needs cat.
    setenv("PATH", (dir_.file("fakebin") + ":" + oldPath_).c_str(), 1);
  }
  // The environment belongs to the whole process, so later tests would otherwise look for lp in a
  // removed directory.
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }
  testing::TempDir dir_;
  std::string oldPath_;
};

TEST_F(PrinterQueue, ReportGoesToTheNamedQueueOrTheDefault) {
  // LPT1 stands for the default queue and gives lp no arguments; another name becomes "-d
  // accounts".
  for (const char* device : {"LPT1", "accounts"}) {
    testing::Bench bench;
    HandOverBlock block = testing::TestBlock();
    block.printerDevice = device;
    block.printerInitCodes = "<i>";
    auto p = ReportProgram(bench, block);
    OpenReportOutput(*p, 7);
    p->textChannel(7).printLine("hello");
    p->closeAll();
  }
  // The log is read straight after the last close, so closing has to wait until lp has finished.
  EXPECT_EQ(ReadFile("lp.jobs"), "args:\n<i>hello\r\n\nargs:-d accounts\n<i>hello\r\n\n");
}

TEST_F(PrinterQueue, CodesAloneMakeNoJob) {
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.printerDevice = "PRN";
  block.printerWidth = "N";
  block.printerResetCodes = "<reset>";
  auto p = ReportProgram(bench, block);
  // The same width and reset codes do add <reset> to a disk file; on a queue they would be a print
  // job of their own, so lp must not run.
  FinishReportOutput(*p, 7);
  EXPECT_FALSE(std::filesystem::exists("lp.jobs"));
}

TEST_F(PrinterQueue, DeadLpIsAPrinterProblemAndTheRetryStartsItAgain) {
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.printerDevice = "PRN";
  auto p = ReportProgram(bench, block);
  OpenReportOutput(*p, 7);
  p->textChannel(7).printLine("total");
  // Put in place after the line is printed and before the close, so the failure falls on the
  // close.
  WriteFile("lp.fail", "");
  bench.keys.type("x");
  int tries = 0;
  // The first close fails and the trap takes the x before it runs the step again. The second run
  // removes lp.fail first, so it succeeds, and "total" must have survived the failed close to
  // appear in the log once.
  Trap(*p, 1, [&] {
    if (++tries == 2) std::filesystem::remove("lp.fail");
    p->close(7);
  });
  EXPECT_EQ(tries, 2);
  EXPECT_TRUE(bench.keys.exhausted());  // the key at "Press a key when ready..."
  EXPECT_EQ(ReadFile("lp.jobs"), "args:\ntotal\r\n\n");
}

TEST_F(PrinterQueue, WhatLpSaysNeverReachesTheScreen) {
  WriteFile("fakebin/lp", "#!/bin/sh\ncat >/dev/null\necho 'lp: no default destination' >&2\n");
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.printerDevice = "PRN";
  auto p = ReportProgram(bench, block);
  OpenReportOutput(*p, 7);
  p->textChannel(7).printLine("total");
  // The terminal the program draws on is this process's own: catch what reaches it.
  const int saved = dup(2);
  const int caught = open("stderr.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A child process inherits descriptor 2, so pointing it at a file before the close catches what
  // lp writes there.
  dup2(caught, 2);
  p->closeAll();
  // Restored before the check, so that later error output goes to the real stream again; both
  // spare descriptors are then closed.
  dup2(saved, 2);
  close(saved);
  close(caught);
  EXPECT_EQ(ReadFile("stderr.out"), "");
}

}  // namespace
}  // namespace lumen
