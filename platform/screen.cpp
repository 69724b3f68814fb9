#include "platform/screen.h"

#include <algorithm>

namespace lumen::platform {

int VirtualScreen::index(int row, int col) {
  row = std::clamp(row, 1, kRows);
  col = std::clamp(col, 1, kCols);
  return (row - 1) * kCols + (col - 1);
}

void VirtualScreen::setColor(int fg, int bg) {
  fg_ = static_cast<unsigned char>(((fg % 32) + 32) % 32);
  bg_ = static_cast<unsigned char>(((bg % 16) + 16) % 16);
}

void VirtualScreen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  touch();
}

void VirtualScreen::showCursor(bool visible) {
  if (cursorVisible_ != visible) {
    cursorVisible_ = visible;
    touch();
  }
}

void VirtualScreen::put(unsigned char ch) {
  cells_[index(row_, col_)] = Cell{ch, fg_, bg_};
  if (col_ < kCols) {
    ++col_;
  } else {
    newline();
  }
  touch();
}

void VirtualScreen::write(std::string_view text) {
  // A row's worth at a time: the cursor always stands inside the screen, so the cells up to
  // the end of its row are filled in one go, and the text goes on as put() would take it on.
  while (!text.empty()) {
    const std::size_t room = static_cast<std::size_t>(kCols - col_ + 1);
    const std::size_t n = std::min(room, text.size());
    Cell* out = &cells_[static_cast<std::size_t>(index(row_, col_))];
    for (std::size_t k = 0; k < n; ++k) {
      out[k] = Cell{static_cast<unsigned char>(text[k]), fg_, bg_};
    }
    text.remove_prefix(n);
    if (n == room) {
      col_ = kCols;
      newline();
    } else {
      col_ += static_cast<int>(n);
    }
  }
  touch();
}

void VirtualScreen::newline() {
  col_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
  } else if (row_ == kScrollRows) {
    scrollUp();
  }
  // Row 25, the message line, never scrolls: the cursor stays on it.
  touch();
}

void VirtualScreen::scrollUp() {
  std::copy(cells_.begin() + kCols, cells_.begin() + kScrollRows * kCols, cells_.begin());
  std::fill(cells_.begin() + (kScrollRows - 1) * kCols, cells_.begin() + kScrollRows * kCols,
            Cell{' ', fg_, bg_});
  touch();
}

void VirtualScreen::clear() {
  cells_.fill(Cell{' ', fg_, bg_});
  row_ = 1;
  col_ = 1;
  touch();
}

std::string VirtualScreen::rowText(int row) const {
  std::string text(kCols, ' ');
  for (int c = 1; c <= kCols; ++c) text[c - 1] = static_cast<char>(cell(row, c).ch);
  return text;
}

std::string VirtualScreen::dump() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    std::string line = rowText(r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += (r < 10 ? " " : "") + std::to_string(r) + "|" + line + "\n";
  }
  out += "cursor at row " + std::to_string(row_) + ", column " + std::to_string(col_) +
         (cursorVisible_ ? " (shown)" : " (hidden)") + "\n";
  return out;
}

}  // namespace lumen::platform
