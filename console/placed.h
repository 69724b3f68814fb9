#pragma once
// A report line laid out from pieces at their columns before it goes to the channel in one
// piece: a listing that prints a hundred thousand lines hands each over once instead of once
// a field. The pieces land where printing each at its column would put it: a piece whose
// column the line has already passed starts the next line.
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/numbers.h"

namespace lumen {

// One piece of a line: the column where it starts and its text, which is the caller's and
// needs only last until the line is laid out.
struct PlacedView {
  int column;
  std::string_view text;
};

// Appends the pieces to `line`, whose next character goes to `column`; returns the column after
// them. Pieces is any range of elements with `column` and `text`.
template <class Pieces>
int LayOutPieces(std::string& line, int column, const Pieces& pieces) {
  for (const auto& piece : pieces) {
    const ColumnMove move = MoveToColumn(column, piece.column);
    if (move.newLine) {
      line += "\r\n";
      column = 1;
    }
    line.append(static_cast<std::size_t>(move.blanks), ' ');
    line += piece.text;
    column += move.blanks + static_cast<int>(std::string_view(piece.text).size());
  }
  return column;
}

inline int LayOutPieces(std::string& line, int column, std::initializer_list<PlacedView> pieces) {
  return LayOutPieces<std::initializer_list<PlacedView>>(line, column, pieces);
}

}  // namespace lumen
