/*
 * Runs a program's code inside the test process and turns the way it ends into a value a test can
 * check. A block goes into a Program built on the bench's keys, clock, starter and files; a
 * routine runs against it, and the exceptions that end a run become an Outcome. The temporary
 * directory and the file helpers give such a run its fixtures and its results.
 */
#include "tests/support/bench.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/errors.h"

namespace lumen::testing {

TempDir::TempDir() {
  previous_ = std::filesystem::current_path();
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("lumen-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    // False means the name is already taken, so the loop draws another random number; other
    // failures throw.
    if (std::filesystem::create_directory(path_)) break;
  }
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The old directory comes back before the removal, so the process is not left in a deleted one.
  // The error code keeps the destructor from throwing.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

HandOverBlock TestBlock() {
  HandOverBlock b;
  b.dataSets[1][1] = "A";
  b.dataSets[1][2] = "CENTRAL SCHOOL DISTRICT";
  b.dataSetCount = 1;
  b.dataSetSuffix = "A";
  b.dataSetTitle = "CENTRAL SCHOOL DISTRICT";
  b.userRights = std::string(20, 'Y');
  b.headerTitle = "LUMEN SCHOOL ACCOUNTING";
  b.headerMonth = "MAR";
  b.userMonthCode = "MAR";
  // March is month 9 of a year that starts in month 7: July is 1, December 6, January 7, March 9.
  b.userFiscalMonth = 9;
  b.normalColor = 7;
  b.dataColor = 15;
  b.editColor = 112;
  b.menuBarColor = 113;
  b.alertColor = 78;
  b.printerDevice = "DISK FILE";
  b.printerWidth = "W";
  b.fiscalStartMonth = 7;
  b.userNumber = 1;
  b.entryDate = "03-15-91";
  b.programName = "TEST";
  return b;
}

std::unique_ptr<Program> Bench::program(const HandOverBlock& block) {
  return std::make_unique<Program>(keys, clock, starter, block, files);
}

Outcome Bench::run(Program& p, const std::function<void(Program&)>& routine) {
  Outcome out;
  try {
    routine(p);
    out.kind = Outcome::Returned;
    out.block = p.block;
  } catch (const ProgramExit& e) {
    if (e.kind == ProgramExit::Started) {
      out.kind = Outcome::Started;
      out.next = e.next;
      // After a start the block is rebuilt from the text the starter holds; the program's own
      // block stands in when that gives no value.
      out.block = BlockFromText(starter.value(kHandOverVariable)).value_or(p.block);
    } else {
      out.kind = Outcome::Stopped;
      out.message = e.reportLine;
      out.block = p.block;
    }
  } catch (const platform::ScriptExhausted& e) {
    out.kind = Outcome::ScriptExhausted;
    out.message = e.what();
    out.block = p.block;
  }
  out.screen = p.screen.dump();
  return out;
}

Outcome Bench::run(const std::function<void(Program&)>& routine, const HandOverBlock& block) {
  auto p = program(block);
  return run(*p, routine);
}

int ErrorOf(const std::function<void()>& step) {
  try {
    // Other kinds of exception pass through to the caller instead of becoming a number.
    step();
  } catch (const platform::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace lumen::testing
