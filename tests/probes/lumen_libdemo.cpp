// Test-only program: the shared library on the real terminal. A lettered menu, then a field
// to edit; the result stands on the screen until a key is pressed.
#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "console/menu.h"
#include "console/program.h"

namespace {

void Run(lumen::Program& p) {
  using namespace lumen;
  ProgramPrologue(p, "LIBDEMO", EditorVersion::A);
  HandOverBlock& b = p.block;
  b.headerTitle = "LUMEN LIBRARY DEMO";
  b.headerMonth = "JAN";
  b.normalColor = 7;
  b.dataColor = 15;
  b.editColor = 112;
  b.menuBarColor = 113;
  b.alertColor = 78;
  Menu menu = BuildMenuFromData({{" DEMO MENU", 3, 30}},
                                {{"First item", 6, 25}, {"Second item", 7, 25},
                                 {"Third item", 8, 25}, {"Last item", 9, 25}});
  int choice = SelectMenuChoice(p, menu, 20);
  Locate(p, 3, 1);
  PrintLine(p, "CHOSE ITEM " + std::to_string(choice));
  Locate(p, 5, 10);
  Print(p, "ABCDEFGH");
  Locate(p, 5, 10);
  EditField(p, 10, 0, false, true);
  Locate(p, 7, 1);
  PrintLine(p, "FIELD=[" + p.block.inputText + "]");
  Print(p, "PRESS A KEY");
  WaitKey(p);
}

}  // namespace

int main() { return lumen::RunMain(Run, false); }
