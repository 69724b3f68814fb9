// Every input that ever made a fuzz target fail, replayed through the target's own function:
// tests/fuzz/regressions/<target>/ holds them, one file each, named after what they found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz.h"
#include "tests/support/bench.h"

namespace lumen {
namespace fuzz {
// A target by its name in the test's output.
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

class FuzzRegressions : public ::testing::TestWithParam<fuzz::Target> {
 protected:
  void TearDown() override { fuzz::SetFaultHandler({}); }
};

TEST_P(FuzzRegressions, EveryFailedInputNowPasses) {
  const fs::path folder = fs::path(LUMEN_SOURCE_DIR) / "tests/fuzz/regressions" / GetParam().name;
  std::vector<fs::path> cases;
  if (fs::is_directory(folder)) {
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.is_regular_file()) cases.push_back(e.path());
    }
  }
  std::sort(cases.begin(), cases.end());
  for (const fs::path& c : cases) {
    SCOPED_TRACE(c.filename().string());
    fuzz::SetFaultHandler([](const std::string& what) { ADD_FAILURE() << what; });
    const std::string bytes = testing::ReadFile(c.string());
    GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& target) {
                           // block_transport is BlockTransport
                           std::string name;
                           bool upper = true;
                           for (const char* c = target.param.name; *c != '\0'; ++c) {
                             if (*c == '_') {
                               upper = true;
                               continue;
                             }
                             name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                             upper = false;
                           }
                           return name;
                         });

}  // namespace
}  // namespace lumen
