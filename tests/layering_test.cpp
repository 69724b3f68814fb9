// The floors of the code: every #include of every source file points down, to a floor its
// own floor may use, never up and never sideways into another program's folder. The
// run-time error vocabulary, platform/errors.h, may be included everywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace lumen {
namespace {

namespace fs = std::filesystem;

// The floor of a file: its top folder, and for the folders of executables the executable's
// own folder ("programs/JRADD"); a file directly in outside/ is the stand-ins' shared floor.
std::string FloorOf(const std::string& path) {
  const auto slash = path.find('/');
  const std::string top = path.substr(0, slash);
  if (top == "programs" || top == "outside" || top == "tools") {
    const auto second = path.find('/', slash + 1);
    if (second == std::string::npos) return top;
    return path.substr(0, second);
  }
  return top;
}

// Whether a file of floor `from` may include `header` (a path from the repository's root).
bool MayInclude(const std::string& from, const std::string& header) {
  if (header == "platform/errors.h") return true;
  const std::string file = FloorOf(from);
  const std::string to = FloorOf(header);
  if (to == file) return true;
  const std::string top = file.substr(0, file.find('/'));
  if (top == "tests" || top == "bench") return true;  // they test and measure everything
  const auto library = [&](std::initializer_list<const char*> floors) {
    for (const char* f : floors) {
      if (to == f) return true;
    }
    return false;
  };
  if (top == "platform") return false;
  if (top == "console") return library({"platform"});
  if (top == "handover" || top == "records") return library({"console"});
  if (top == "programs") return library({"handover", "records", "console", "platform"});
  if (top == "outside") {
    return to == "outside" || library({"handover", "records", "console", "platform"});
  }
  if (top == "tools") return library({"records", "handover", "console", "platform"});
  return false;
}

TEST(Layering, TheRuleKnowsEachFloor) {
  struct Case {
    const char* from;
    const char* header;
    bool allowed;
  };
  const Case cases[] = {
      {"platform/terminal.cpp", "platform/keys.h", true},
      {"platform/files.cpp", "console/recordfile.h", false},
      {"console/program.cpp", "platform/terminal.h", true},
      {"console/report.cpp", "handover/handover.h", false},
      {"console/block.cpp", "records/record.h", false},
      {"records/journal.cpp", "console/recordfile.h", true},
      {"records/journal.cpp", "platform/errors.h", true},
      {"records/journal.cpp", "platform/files.h", false},
      {"records/funds.cpp", "handover/records.h", false},
      {"handover/handover.cpp", "records/journal.h", false},
      {"programs/JRADD/payment.cpp", "programs/JRADD/jradd.h", true},
      {"programs/JRADD/payment.cpp", "programs/JRSUMS/descriptors.h", false},
      {"programs/JRTALLY/jrtally.cpp", "platform/keys.h", true},
      {"programs/JRTALLY/jrtally.cpp", "outside/standin.h", false},
      {"outside/JRORDER/jrorder.cpp", "outside/standin.h", true},
      {"outside/JRORDER/jrorder.cpp", "outside/HEADING/heading.h", false},
      {"outside/HEADING/main.cpp", "programs/JRHOME/jrhome.h", false},
      {"tools/lumen-sample/main.cpp", "records/accounts.h", true},
      {"tools/lumen-sample/main.cpp", "programs/JRTALLY/jrtally.h", false},
      {"tools/lumen-sample/main.cpp", "tests/support/bench.h", false},
      {"tests/jradd/payment_test.cpp", "programs/JRADD/jradd.h", true},
      {"bench/jrsums_bench.cpp", "tools/lumen-sample/large_books.h", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayInclude(c.from, c.header), c.allowed) << c.from << " -> " << c.header;
  }
}

TEST(Layering, EveryIncludePointsDown) {
  const fs::path root = LUMEN_SOURCE_DIR;
  const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  const std::regex curses(R"(^\s*#\s*include\s*<n?curses|^\s*#\s*include\s*<term\.h>)");
  int files = 0;
  for (const char* top :
       {"platform", "console", "handover", "records", "programs", "outside", "tools", "tests",
        "bench"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string from = entry.path().lexically_relative(root).generic_string();
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (std::regex_search(line, m, quoted)) {
          const std::string header = m[1];
          EXPECT_TRUE(fs::exists(root / header))
              << from << ":" << n << " names " << header << ", not a path from the root";
          EXPECT_TRUE(MayInclude(from, header))
              << from << ":" << n << " includes " << header << ", a floor " << FloorOf(from)
              << " may not reach";
        } else if (std::regex_search(line, curses)) {
          EXPECT_EQ(FloorOf(from), "platform")
              << from << ":" << n << " uses the terminal library, which only platform/ may";
        }
      }
    }
  }
  EXPECT_GT(files, 100);  // the walk found the code
}

}  // namespace
}  // namespace lumen
