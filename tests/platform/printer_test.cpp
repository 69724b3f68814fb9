// Output files: a disk file gathers its output, and a failure of the gathered write is still
// reported, at the latest when the file is closed. A printer that is a device or a named pipe
// never keeps the program waiting: what cannot take output is a printer problem the user can
// put right and retry.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "console/errorlog.h"
#include "console/report.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

TEST(TextFiles, GatheredOutputArrivesWholeAtClose) {
  testing::TempDir dir;
  auto out = platform::OpenTextFile("REPORT.TXT", true);
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    std::string line = "line " + std::to_string(i) + "\r\n";
    out->write(line);
    expected += line;
  }
  out->close();
  EXPECT_EQ(testing::ReadFile("REPORT.TXT"), expected);
}

TEST(TextFiles, AFullDiskIsReportedWhenTheGatheredOutputGoesOut) {
  auto out = platform::OpenTextFile("/dev/full", true);
  out->write("a report line\r\n");
  try {
    out->close();
    FAIL() << "a full disk went unreported";
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.number(), 61);
  }
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

// A printer that is a named pipe in the test's folder; the test plays the program reading it.
class PipePrinter {
 public:
  PipePrinter() : path_(dir_.file("PRINTER")) { EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0); }
  ~PipePrinter() { stopReading(); }
  const std::string& path() const { return path_; }
  // A reader comes: it holds the pipe open but takes nothing until read() is called.
  void startReading() {
    if (reader_ < 0) reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  void stopReading() {
    if (reader_ >= 0) ::close(reader_);
    reader_ = -1;
  }
  bool reading() const { return reader_ >= 0; }
  // Everything in the pipe now.
  std::string read() {
    std::string out;
    char buf[65536];
    ssize_t n;
    while ((n = ::read(reader_, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
    return out;
  }

 private:
  testing::TempDir dir_;
  std::string path_;
  int reader_ = -1;
};

using testing::ErrorOf;

TEST(PrinterDevices, APipeNobodyReadsIsAPrinterProblemAtOnceAndPrintsOnceItIsRead) {
  PipePrinter printer;
  const int error = ErrorOf([&] { platform::OpenPrinter(printer.path()); });
  EXPECT_EQ(ErrorMessage(error), "Printer problem.") << error;
  EXPECT_TRUE(IsRecoverable(error));

  printer.startReading();
  auto out = platform::OpenPrinter(printer.path());
  out->write("REPORT\r\n");
  out->write("\f");
  out->close();
  EXPECT_EQ(printer.read(), "REPORT\r\n\f");
}

TEST(PrinterDevices, AWriteThatCannotGoOnIsAPrinterTimeOutAndTheRetryGoesThrough) {
  PipePrinter printer;
  printer.startReading();
  auto out = platform::OpenPrinter(printer.path(), {.openMilliseconds = 1000, .stallMilliseconds = 50});
  // Far more than the pipe holds, and nobody takes any of it.
  const std::string page(1 << 20, 'x');
  EXPECT_EQ(ErrorOf([&] { out->write(page); }), platform::err::DeviceTimeout);
  // The reader catches up; the retried line goes out whole.
  printer.read();
  out->write("LINE\r\n");
  EXPECT_EQ(printer.read(), "LINE\r\n");

  // The reader goes away: a printer problem, not the end of the program.
  printer.stopReading();
  const int error = ErrorOf([&] { out->write("MORE\r\n"); });
  EXPECT_EQ(ErrorMessage(error), "Printer problem.") << error;
}

TEST(PrinterQueues, AnLpThatDoesNotReturnIsEndedAndIsAPrinterTimeOut) {
  testing::TempDir dir;
  std::filesystem::create_directory("fakebin");
  // One lp that never ends, one that never reads its job either.
  for (const char* lp : {"#!/bin/sh\necho $$ > lp.pid\ncat > /dev/null\nexec sleep 100\n",
                         "#!/bin/sh\necho $$ > lp.pid\nexec sleep 100\n"}) {
    testing::WriteFile("fakebin/lp", lp);
    chmod("fakebin/lp", 0755);
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (dir.file("fakebin") + ":" + oldPath).c_str(), 1);
    auto out = platform::OpenPrinter("PRN", {.queueMilliseconds = 100});
    out->write(std::string(1 << 20, 'x'));
    const int error = ErrorOf([&] { out->close(); });
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(error, platform::err::DeviceTimeout) << lp;
    EXPECT_EQ(ErrorMessage(error), "Printer problem.");
    // The lp is gone, not left behind.
    const pid_t pid = std::stoi(testing::ReadFile("lp.pid"));
    EXPECT_NE(kill(pid, 0), 0) << lp;
  }
}

// The keyboard of a user who starts the printer's reader once the printer problem shows.
class ReaderAtThePrompt : public platform::ScriptedConsole {
 public:
  explicit ReaderAtThePrompt(PipePrinter& printer) : printer_(printer) {}
  platform::Key waitKey() override {
    if (!printer_.reading() && screen_ != nullptr) {
      prompt_ = screen_->rowText(25);
      if (prompt_.find("Printer problem.") != std::string::npos) printer_.startReading();
    }
    return ScriptedConsole::waitKey();
  }
  const std::string& prompt() const { return prompt_; }

 private:
  PipePrinter& printer_;
  std::string prompt_;
};

TEST(PrinterDevices, TheTopOfPageWaitsForNoPipeAndGoesOutWhenTheReaderCame) {
  PipePrinter printer;
  ReaderAtThePrompt console(printer);
  console.key(platform::keys::Enter);  // ready
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.printerDevice = printer.path();
  Program p(console, bench.clock, bench.starter, block, bench.files);
  testing::Outcome out = bench.run(p, [](Program& q) { PrinterTopOfPage(q, 2); });
  EXPECT_EQ(out.kind, testing::Outcome::Returned) << out.message;
  EXPECT_NE(console.prompt().find("Printer problem."), std::string::npos) << console.prompt();
  EXPECT_NE(console.prompt().find("Press a key when ready..."), std::string::npos);
  EXPECT_EQ(printer.read(), "\f");
}

}  // namespace
}  // namespace lumen
