/*
 * Draws text, colours and messages on the program's virtual screen and reads its keys. Writing
 * text or clearing the screen also tells the console that the screen has changed; moving the
 * cursor or setting a colour does not. The dialogues are built from these small steps. Those that
 * write on row 25 put the cursor back afterwards, and messageShown in the block tells whether a
 * message stands there. They also change the colour in force, so a caller that goes on printing
 * must know which one they leave.
 */
#include "console/console.h"

#include <cmath>

#include "console/frame.h"
#include "console/numbers.h"

namespace lumen {

void Locate(Program& p, int row, int column) { p.screen.locate(row, column); }

void Print(Program& p, std::string_view text) {
  p.screen.write(text);
  p.console.changed();
}

void PrintLine(Program& p, std::string_view text) {
  p.screen.write(text);
  p.screen.newline();
  p.console.changed();
}

bool ProgressDue(const Program& p, std::size_t n, std::size_t count) {
  return n >= count || p.console.frameDue();
}

void NewLine(Program& p) {
  p.screen.newline();
  p.console.changed();
}

void ClearScreen(Program& p) {
  p.screen.clear();
  p.console.changed();
}

void ShowCursor(Program& p, bool visible) { p.screen.showCursor(visible); }

// From column 30, a request for column 40 writes ten blanks, and one for column 10 goes to the
// next line and writes nine. The clamping keeps the loop from waiting for a column the screen does
// not have.
void AtColumn(Program& p, int column) {
  if (column < 1) column = 1;
  if (column > platform::VirtualScreen::kCols) column = platform::VirtualScreen::kCols;
  if (p.screen.col() > column) NewLine(p);
  while (p.screen.col() < column) Print(p, " ");
}

void PrintPlain(Program& p, double value) { Print(p, PrintedPlain(value)); }

Key WaitKey(Program& p) {
  // Held work runs only when the user would have to be waited for; a key typed ahead is taken
  // first.
  if (p.beforeWaiting && !p.console.keyTypedAhead()) p.beforeWaiting();
  return p.console.waitKey();
}
Key PollKey(Program& p) { return p.console.pollKey(); }

void SetColorAttribute(Program& p, int a) {
  // Attributes come from the settings; a damaged one still gives a colour on the screen.
  if (a < 0) a = 0;
  // Attribute 112 gives foreground 0 on background 7; attribute 7 gives 7 on 0.
  int fg = (a % 16) + 16 * ((a / 128) % 2);
  int bg = (a / 16) % 16;
  p.screen.setColor(fg, bg);
}

void ShowScreenHeader(Program& p) {
  SetColorAttribute(p, p.block.normalColor);
  // A title of 20 characters starts in column 60.
  int length = static_cast<int>(p.block.headerTitle.size());
  // The title ends in column 79; a title too long for the row starts in column 1.
  Locate(p, 1, std::max(1, 80 - length));
  PrintLine(p, p.block.headerTitle);
  Locate(p, 2, 77);
  PrintLine(p, p.block.headerMonth);
}

// Leaves the edit colour in force, whatever it was before, and the cursor visible.
void ClearMessageLine(Program& p) {
  int row = p.screen.row();
  int col = p.screen.col();
  SetColorAttribute(p, p.block.normalColor);
  Locate(p, 25, 1);
  ShowCursor(p, false);
  Print(p, std::string(79, ' '));
  SetColorAttribute(p, p.block.editColor);
  Locate(p, row, col);
  ShowCursor(p, true);
  p.block.messageShown = 0;
}

void ShowMessage(Program& p, std::string_view message) {
  int row = p.screen.row();
  int col = p.screen.col();
  ClearMessageLine(p);
  SetColorAttribute(p, p.block.alertColor);
  // Centred: 39 less half the length, a half going to the even column.
  double centre = 39.0 - static_cast<double>(message.size()) / 2.0;
  // Messages of 33 and 35 characters give 22.5 and 21.5, and both start in column 22.
  int column = static_cast<int>(std::nearbyint(centre));
  if (column < 1) column = 1;
  Locate(p, 25, column);
  ShowCursor(p, false);
  // Must follow ClearMessageLine, which puts it to 0. The field editor clears the message at the
  // next key when it finds 1 here.
  p.block.messageShown = 1;
  std::string text = " " + std::string(message) + " ";
  // The message line holds 79 columns.
  if (static_cast<int>(text.size()) > 80 - column) text.resize(static_cast<std::size_t>(80 - column));
  Print(p, text);
  p.console.beep(1200, 3);
  SetColorAttribute(p, p.block.editColor);
  Locate(p, row, col);
  ShowCursor(p, true);
}

// An Esc that ends the pause is returned too, so the caller can stop on it.
Key CheckPauseKey(Program& p) {
  Key key = PollKey(p);
  if (key.empty() || key == platform::keys::Esc) return key;
  int row = p.screen.row();
  int col = p.screen.col();
  ClearMessageLine(p);
  SetColorAttribute(p, p.block.alertColor);
  Locate(p, 25, 25);
  ShowCursor(p, true);
  Print(p, " Press a key to continue... ");
  key = WaitKey(p);
  ShowPauseHint(p, row, col);
  return key;
}

void ShowPauseHint(Program& p, int& row, int& column) {
  // Row 0 means no position yet; the caller's own variables become row 1, column 1.
  if (row == 0) {
    row = 1;
    column = 1;
  }
  ClearMessageLine(p);
  Locate(p, 25, 17);
  ShowCursor(p, true);
  Print(p, " Press a key to pause or the <Esc> key to quit... ");
  Locate(p, row, column);
  ShowCursor(p, true);
  SetColorAttribute(p, p.block.normalColor);
}

char SingleKeyQuestion(Program& p, std::string_view question, std::string_view accepted) {
  ShowCursor(p, true);
  Print(p, question);
  for (;;) {
    Key key = WaitKey(p);
    if (key.size() != 1) continue;
    char c = key[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (char a : accepted) {
      char up = (a >= 'a' && a <= 'z') ? static_cast<char>(a - 'a' + 'A') : a;
      if (c == up) return c;
    }
  }
}

std::string ReadTypedLine(Program& p) {
  ShowCursor(p, true);
  std::string typed;
  for (;;) {
    Key key = WaitKey(p);
    if (key.size() != 1) continue;
    unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == '\r') break;
    if (c == '\b') {
      // With nothing typed, Backspace must not eat into the prompt.
      if (!typed.empty()) {
        typed.pop_back();
        Locate(p, p.screen.row(), p.screen.col() - 1);
        Print(p, " ");
        Locate(p, p.screen.row(), p.screen.col() - 1);
      }
      continue;
    }
    if (c < ' ' || c > '~') continue;
    // The line ends at the edge of the screen.
    if (p.screen.col() >= platform::VirtualScreen::kCols) continue;
    Print(p, std::string(1, static_cast<char>(c)));
    typed += static_cast<char>(c);
  }
  NewLine(p);
  return typed;
}

void EnterPause(Program& p, std::string_view prompt) {
  ShowCursor(p, true);
  Print(p, prompt);
  ReadTypedLine(p);
}

void NoticeAndReturnToMenu(Program& p, std::string_view notice, const std::string& menu) {
  NewLine(p);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, notice);
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
  // StartProgram leaves by throwing ProgramExit, so control never comes back here.
  StartProgram(p, menu, true);
}

void PrintFittedNumber(Program& p, double value, int decimals) {
  Print(p, FormatFitted(value, decimals));
}

}  // namespace lumen
