#pragma once
// The two year folders of a roll-over test, "old" and "new" in the test's directory, and the
// block that names them.
#include <filesystem>

#include "console/block.h"
#include "tests/support/bench.h"

namespace lumen::testing {

inline void UseYearFolders(const TempDir& dir, HandOverBlock& block) {
  std::filesystem::create_directory(dir.path() / "old");
  std::filesystem::create_directory(dir.path() / "new");
  block.oldYearDir = (dir.path() / "old").string() + "/";
  block.newYearDir = (dir.path() / "new").string() + "/";
}

}  // namespace lumen::testing
