#pragma once
// The virtual 25 by 80 text screen: the one truth about what the user sees. Every program
// draws into it; the terminal backend renders it, the field editor reads characters back
// from it, and tests inspect it cell by cell.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumen::platform {

struct Cell {
  unsigned char ch = ' ';
  unsigned char fg = 7;  // 0-15, 16-31 the blinking forms
  unsigned char bg = 0;  // 0-15
  bool operator==(const Cell&) const = default;
};

class VirtualScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kScrollRows = 24;  // rows 1 to 24 scroll; row 25 never does

  VirtualScreen() { clear(); }

  // Rows and columns count from 1.
  const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }
  unsigned char charAt(int row, int col) const { return cell(row, col).ch; }

  int row() const { return row_; }
  int col() const { return col_; }
  bool cursorVisible() const { return cursorVisible_; }
  unsigned char fg() const { return fg_; }
  unsigned char bg() const { return bg_; }

  void setColor(int fg, int bg);
  void locate(int row, int col);
  void showCursor(bool visible);

  // Writes characters at the cursor in the colour in force. Past column 80 the text goes on
  // at the start of the next row; past row 24 the text area scrolls.
  void write(std::string_view text);
  void put(unsigned char ch);
  // Ends the line: column 1 of the next row, scrolling rows 1 to 24 at the bottom.
  void newline();
  // Blanks the whole screen in the colour in force; the cursor goes to the top left.
  void clear();
  void scrollUp();

  // The characters of one row, 80 of them.
  std::string rowText(int row) const;
  // The whole screen as 25 lines of text, for failures and debugging.
  std::string dump() const;

  // Grows on every change, so a renderer can tell whether it is up to date.
  std::uint64_t version() const { return version_; }

 private:
  static int index(int row, int col);
  void touch() { ++version_; }

  std::array<Cell, kRows * kCols> cells_{};
  int row_ = 1;
  int col_ = 1;
  bool cursorVisible_ = true;
  unsigned char fg_ = 7;
  unsigned char bg_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace lumen::platform
