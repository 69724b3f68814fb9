// The check-writing stand-in: from the output menu's Write Checks it hands the check run to
// JRPRINT, which opens it.
#include "outside/CHECKS/checks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "handover/handover.h"
#include "platform/keys.h"
#include "programs/JRPRINT/jrprint.h"
#include "tests/jrprint/books.h"

namespace lumen {
namespace {

TEST(ChecksStandIn, AsksJrprintForTheCheckRun) {
  testing::TempDir dir;
  testing::print::WriteSettings();
  testing::Bench bench;
  HandOverBlock block = testing::TestBlock();
  block.handOverCode = HandOverCode::Jrreport;
  auto out = bench.run(RunChecks, block);
  ASSERT_EQ(out.kind, testing::Outcome::Started) << out.message;
  EXPECT_EQ(out.next, "JRPRINT");
  EXPECT_EQ(out.block.handOverCode, "CHECKS");
  EXPECT_EQ(out.block.programName, "CHECKS");

  // JRPRINT takes it as the check run: its disk file, and on an empty month the notice and
  // back to the menu.
  testing::Bench next;
  next.keys.type("CHECKS.TXT").key(platform::keys::Enter).key(platform::keys::Enter);
  auto p = next.program(out.block);
  auto run = next.run(*p, RunJrprint);
  ASSERT_EQ(run.kind, testing::Outcome::Started) << run.message;
  EXPECT_EQ(run.next, "JRREPORT");
  EXPECT_TRUE(std::filesystem::exists("CHECKS.TXT"));
  EXPECT_FALSE(std::filesystem::exists("ERROR.LOG"));
}

}  // namespace
}  // namespace lumen
