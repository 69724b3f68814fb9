/*
 * Shows the master menu in a loop and passes control to the program chosen, with the hand-over
 * block as shared state. A block without data sets is first filled from the settings, and the
 * process moves into the books folder; if that fails, the run ends. Choosing a data set changes
 * the block and returns to the menu, while the roll-over must first pass its folder check.
 */
#include "outside/HEADING/heading.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "console/console.h"
#include "console/frame.h"
#include "console/menu.h"
#include "handover/handover.h"
#include "handover/settings.h"

namespace lumen {

namespace heading {

// Follows the Linux link /proc/self/exe to the running program and returns its folder, ending in
// "/", or an empty string when the link cannot be read.
std::string OwnFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::string folder = self.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// Breaks at the last space that leaves at most width characters: "aaa bbb" at width 3 gives "aaa"
// and "bbb". Without a usable space the text is cut at width. The width must be above zero, or the
// loop could run forever; empty text gives one empty line.
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (rest.size() > width) {
    std::size_t cut = rest.rfind(' ', width);
    if (cut == std::string::npos || cut == 0) cut = width;
    lines.push_back(rest.substr(0, cut));
    rest = rest.substr(cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
  lines.push_back(rest);
  return lines;
}

}  // namespace heading

namespace {

constexpr int kHelpRow = 17;

enum Item {
  BudgetJournal = 1,
  GeneralLedger,
  PayrollInitialization,
  RollOver,
  ChooseDataSet,
  Exit
};

// The order must follow Item, because the position chosen, counted from 1, is compared with its
// values.
const std::vector<MenuLine> kItems = {
    {"Budget Journal", 7, 27},      {"General Ledger", 8, 27},   {"Payroll Initialization", 9, 27},
    {"New Year Roll-Over", 10, 27}, {"Choose Data Set", 11, 27}, {"Exit", 13, 27},
};

// On 80 columns, the 11 characters of "MASTER MENU" start at (80 - 11) / 2 + 1 = 35; text that is
// too long starts at 1.
MenuLine Centred(const std::string& text, int row) {
  int column = (80 - static_cast<int>(text.size())) / 2 + 1;
  return {text, row, column < 1 ? 1 : column};
}

std::string DataSetText(const HandOverBlock& b) {
  return "DATA SET " + b.dataSetSuffix + ":  " + b.dataSetTitle;
}

// A page that says what stands in the way, in plain words, and waits for Enter.
void ShowProblems(Program& p, const std::string& title, const std::vector<std::string>& problems,
                  const std::string& advice) {
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 2, 1);
  SetColorAttribute(p, p.block.alertColor);
  PrintLine(p, title);
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  for (const std::string& problem : problems) {
    for (const std::string& line : heading::Wrap(problem, 76)) PrintLine(p, "   " + line);
  }
  NewLine(p);
  for (const std::string& line : heading::Wrap(advice, 76)) PrintLine(p, " " + line);
  NewLine(p);
  EnterPause(p, " PRESS RETURN TO CONTINUE ");
}

// Fills the block from the settings file and moves into the year's books. False when the
// settings cannot be used; the user has been told why.
bool TakeSettings(Program& p) {
  const std::string file = SettingsFilePath();
  Installation in = LoadSettings(file, heading::OwnFolder(), p.clock.today());
  if (in.problems.empty()) {
    std::error_code ec;
    std::filesystem::current_path(in.booksDir, ec);
    if (ec) in.problems.push_back("The books folder " + in.booksDir + " cannot be opened.");
  }
  if (!in.problems.empty()) {
    ShowProblems(p, " THE SETTINGS NEED A CORRECTION ", in.problems,
                 "Correct them in " + file + " and start Lumen again.");
    return false;
  }
  // The loaded block replaces the whole current one, so the running program's name is carried over
  // first.
  in.block.programName = p.block.programName;
  p.block = in.block;
  return true;
}

void PickDataSet(Program& p) {
  HandOverBlock& b = p.block;
  std::vector<MenuLine> items;
  // The block holds rows for seven data sets at most.
  const int count = std::clamp<int>(b.dataSetCount, 0, 7);
  for (int k = 1; k <= count; ++k) {
    const auto& row = b.dataSets[static_cast<std::size_t>(k)];
    items.push_back({"Data set " + row[1] + "   " + row[2], 4 + k, 20});
  }
  // With three data sets the rows are 5 to 7, this entry stands on row 9, and choosing it, as 4,
  // changes nothing.
  items.push_back({"Keep data set " + b.dataSetSuffix, 6 + count, 20});
  const int choice =
      SelectMenuChoice(p, BuildMenuFromData({Centred("CHOOSE DATA SET", 2)}, items), kHelpRow);
  if (choice >= 1 && choice <= count) {
    b.dataSetSuffix = b.dataSets[static_cast<std::size_t>(choice)][1];
    b.dataSetTitle = b.dataSets[static_cast<std::size_t>(choice)][2];
  }
}

}  // namespace

void RunHeading(Program& p) {
  ProgramPrologue(p, "HEADING", EditorVersion::A);
  // A block without data sets is no block: the master menu was started from the shell.
  if (p.block.dataSetCount == 0 && !TakeSettings(p)) return;

  for (;;) {
    // Built afresh on each pass, so that a data set just chosen shows in the heading.
    Menu menu = BuildMenuFromData({Centred("MASTER MENU", 2), Centred(DataSetText(p.block), 4)},
                                  kItems);
    // The cases that start a program have no break: they count on StartProgram not returning, or
    // control would run into the next case.
    switch (SelectMenuChoice(p, menu, kHelpRow)) {
      case BudgetJournal:
        p.block.handOverCode = HandOverCode::Heading;
        StartProgram(p, "JRHOME", false);
      case GeneralLedger:
        p.block.handOverCode = HandOverCode::Heading;
        StartProgram(p, "LDHOME", false);
      case PayrollInitialization: StartProgram(p, "WGSTART", false);
      case RollOver: {
        std::vector<std::string> problems = RollOverProblems(p.block);
        if (problems.empty()) StartProgram(p, "LDROLL", false);
        ShowProblems(p, " THE NEW YEAR ROLL-OVER CANNOT START ", problems,
                     "The folders are set in " + SettingsFilePath() +
                         "; after a change, start Lumen again from the shell.");
        break;
      }
      case ChooseDataSet: PickDataSet(p); break;
      case Exit: return;
      default: break;
    }
  }
}

}  // namespace lumen
