#pragma once
// What a test asks of the screen a program left: the characters at a row and column, and an
// assertion that names the place and shows the whole screen when the text is not there.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "console/program.h"

namespace lumen::testing {

// The characters of a screen row from column `column` (from 1).
inline std::string ScreenText(const Program& p, int row, int column, std::size_t length) {
  return p.screen.rowText(row).substr(static_cast<std::size_t>(column - 1), length);
}

// Whether the screen shows the text at row and column (from 1).
inline ::testing::AssertionResult Shows(const Program& p, int row, int column,
                                        const std::string& text) {
  const std::string shown = ScreenText(p, row, column, text.size());
  if (shown == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << ", column " << column << " shows \""
                                       << shown << "\", not \"" << text << "\"\n"
                                       << p.screen.dump();
}

}  // namespace lumen::testing
