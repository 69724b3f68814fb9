// A small program on the real terminal, for the end-to-end tests of the terminal backend.
// It draws a coloured screen with some PC characters, names every key it gets on row 10
// (and the keys so far on row 11), and ends on 'q'. 'n' starts a second copy of itself the
// way the programs of the system start each other (Esc does instead when the first copy is
// started with the argument "esc"); 'h' hides or shows the cursor; 'p' writes a progress
// line for each of 100,000 records.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/block.h"
#include "platform/backend.h"
#include "platform/terminal.h"

namespace {

using lumen::platform::Key;
using lumen::platform::VirtualScreen;
namespace keys = lumen::platform::keys;

std::string KeyName(const Key& k) {
  struct Named {
    const Key& key;
    const char* name;
  };
  const Named names[] = {
      {keys::Up, "UP"},       {keys::Down, "DOWN"},       {keys::Left, "LEFT"},
      {keys::Right, "RIGHT"}, {keys::Home, "HOME"},       {keys::End, "END"},
      {keys::Ins, "INS"},     {keys::Del, "DEL"},         {keys::PageUp, "PGUP"},
      {keys::PageDown, "PGDN"}, {keys::Esc, "ESC"},       {keys::Enter, "ENTER"},
      {keys::Backspace, "BACKSPACE"}, {keys::Tab, "TAB"}, {keys::CtrlD, "CTRL-D"},
      {keys::CtrlE, "CTRL-E"},
  };
  for (const Named& n : names) {
    if (k == n.key) return n.name;
  }
  if (lumen::platform::IsExtended(k)) {
    return "EXT " + std::to_string(static_cast<unsigned char>(k[1]));
  }
  if (k.size() == 1) {
    auto c = static_cast<unsigned char>(k[0]);
    if (c >= 32 && c < 127) return std::string("'") + k + "'";
    return "CHR " + std::to_string(c);
  }
  return "?";
}

void Line(VirtualScreen& s, int row, const std::string& text, int fg, int bg) {
  s.setColor(fg, bg);
  s.locate(row, 1);
  std::string padded = text.substr(0, VirtualScreen::kCols);
  padded.resize(VirtualScreen::kCols, ' ');
  // The last cell of row 25 is left alone: writing it would move the cursor past the end.
  if (row == VirtualScreen::kRows) padded.pop_back();
  s.write(padded);
}

void Draw(VirtualScreen& s, bool second) {
  s.setColor(15, 1);
  s.clear();
  Line(s, 1, "LUMEN TERMINAL DEMO", 14, 1);
  Line(s, 2, second ? "PROGRAM 2" : "PROGRAM 1", 15, 1);

  // Row 4: the PC characters of forms and arrows.
  s.setColor(15, 1);
  s.locate(4, 1);
  s.write("GLYPHS: ");
  const unsigned char glyphs[] = {24, 25, 26, 27, ' ', 201, 205, 187, ' ', 179, ' ', 200,
                                  205, 188, ' ', 176, 177, 178, 219, ' ', 130, 225, 156,
                                  ' ', '[', 0, ']', '[', 255, ']'};
  for (unsigned char g : glyphs) s.put(g);

  // Row 6: colours, each text in its own foreground and background.
  struct Sample {
    const char* text;
    int fg;
    int bg;
  };
  const Sample samples[] = {
      {"BLUE-ON-GREY", 1, 7},   {"RED-ON-CYAN", 4, 3},    {"BROWN-ON-BLACK", 6, 0},
      {"YELLOW-ON-RED", 14, 4}, {"WHITE-ON-LBLUE", 15, 9}, {"BLINK-GREEN", 16 + 2, 0},
  };
  s.locate(6, 1);
  for (const Sample& smp : samples) {
    s.setColor(smp.fg, smp.bg);
    s.write(smp.text);
    s.setColor(15, 1);
    s.put(' ');
  }

  Line(s, 10, "KEY:", 15, 1);
  Line(s, 11, "KEYS:", 15, 1);
  Line(s, 25, " q QUITS, n STARTS THE NEXT PROGRAM, h HIDES THE CURSOR", 0, 7);
  s.setColor(15, 1);
  s.locate(12, 5);
  s.showCursor(true);
}

std::string SelfPath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace

int main(int argc, char** argv) {
  VirtualScreen screen;
  std::unique_ptr<lumen::platform::ConsoleBackend> console;
  try {
    console = lumen::platform::MakeTerminalBackend();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumen_termdemo: %s\n", e.what());
    return 2;
  }
  console->attach(&screen);
  const char* block = std::getenv(lumen::kHandOverVariable);
  const bool second = block != nullptr && *block != '\0';
  const Key startsNext = argc > 1 && std::string(argv[1]) == "esc" ? keys::Esc : Key("n");
  Draw(screen, second);

  std::string history;
  while (true) {
    Key k = console->waitKey();
    if (k == "q") break;
    if (k == startsNext && !second) {
      lumen::platform::ExecStarter starter(console.get());
      int error = starter.start(SelfPath(), {{lumen::kHandOverVariable, "NEXT"}});
      Line(screen, 3, "START FAILED: " + std::to_string(error), 15, 4);
      continue;
    }
    if (k == "h") screen.showCursor(!screen.cursorVisible());
    if (k == "p") {
      for (int i = 1; i <= 100000; ++i) {
        Line(screen, 13, "RECORD " + std::to_string(i), 15, 1);
        console->changed();
      }
      Line(screen, 13, "DONE 100000", 15, 1);
    }
    std::string name = KeyName(k);
    history += " " + name;
    if (history.size() > 70) history.erase(0, history.size() - 70);
    Line(screen, 10, "KEY: " + name, 15, 1);
    Line(screen, 11, "KEYS:" + history, 15, 1);
    bool visible = screen.cursorVisible();
    screen.setColor(15, 1);
    screen.locate(12, 5);
    screen.showCursor(visible);
  }
  console->release();
  return 0;
}
