// Output files: a disk file gathers its output, and a failure of the gathered write is still
// reported, at the latest when the file is closed.
#include <gtest/gtest.h>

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
