/*
 * Sends report text to a numbered channel that stands for either the printer or a disk file.
 * Opening closes the channel, asks for a file name when the device is "DISK FILE", opens the
 * device and sends the control codes; the finishing functions send the reset codes and close the
 * channels. The settings in p.block steer each step, and lastDiskFile carries the dialog's answer
 * to later opens. ReportWriter wraps each send in its own Trap, so its callers need no error
 * handling around single pieces.
 */
#include "console/report.h"

#include <stdexcept>

#include "console/console.h"
#include "console/editor.h"
#include "console/frame.h"
#include "platform/errors.h"
#include "platform/printer.h"

namespace lumen {

namespace {

// The dialog closes whatever this channel holds, so a caller cannot keep a file open on it across
// the dialog.
constexpr int kDialogChannel = 15;

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string DiskPath(const std::string& typed) {
  return platform::ResolveCaseInsensitive(TrimRight(typed));
}

// Passing true keeps the text a file already holds, where the dialog's Replace branch passes
// false. FinishReportOutput depends on this: its second open must not wipe the report just
// written.
void OpenOnDevice(Program& p, int channel) {
  if (p.block.printerDevice == "DISK FILE") {
    p.setChannel(channel, OpenTextChannel(DiskPath(p.block.lastDiskFile), true, p.files));
  } else {
    p.setChannel(channel, std::make_unique<TextChannel>(platform::OpenPrinter(p.block.printerDevice)));
  }
}

}  // namespace

void DiskFileDialog(Program& p) {
  int row = p.screen.row();
  int col = p.screen.col();
  for (;;) {
    SetColorAttribute(p, p.block.normalColor);
    // Rows 21 and 22 may still show the question of the previous round.
    for (int r : {21, 22}) {
      Locate(p, r, 1);
      Print(p, std::string(79, ' '));
    }
    Locate(p, 20, 4);
    Print(p, " Enter the disk file name:  " + std::string(45, ' '));
    // The prompt is 28 characters long from column 4, so the 45-character field starts at column
    // 32.
    Locate(p, 20, 32);
    Print(p, p.block.lastDiskFile.substr(0, 45));
    Locate(p, 20, 32);
    const std::string typed = EditTextField(p, 45, true);
    // Without this reset, a failure or an N answer from the previous round would keep the loop
    // going forever.
    p.block.errorFlag = 0;
    Trap(p, __LINE__, [&] { p.close(kDialogChannel); });
    Trap(p, __LINE__, [&] {
      // Raised inside the trap, a blank name takes the same way back to the prompt as a failed
      // open. A name with a leading blank is refused too.
      if (typed.empty() || typed[0] == ' ') platform::Raise(platform::err::BadFileName);
      p.open(kDialogChannel, DiskPath(typed), 1);
    });
    // The length is read only after a successful open. An empty file, new or old, raises no
    // question.
    if (p.block.errorFlag == 0 && p.recordFile(kDialogChannel).fileLength() > 0) {
      Locate(p, 21, 4);
      SetColorAttribute(p, p.block.alertColor);
      Print(p, " CAUTION! ");
      SetColorAttribute(p, p.block.normalColor);
      PrintLine(p, " That file already exists.  Select from one of the following: ");
      Locate(p, 22, 4);
      Print(p, " A=Append to the end, R=Replace, or N=New name ");
      char answer = SingleKeyQuestion(p, "(Press A, R or N) ? ", "ARN");
      // A needs no branch: the file is left as it is, and the later open appends to it.
      if (answer == 'R') {
        Trap(p, __LINE__, [&] {
          p.close(kDialogChannel);
          p.setChannel(kDialogChannel, OpenTextChannel(DiskPath(typed), false, p.files));
        });
      } else if (answer == 'N') {
        // Borrows the error flag to ask again; the next round closes the channel still open here.
        p.block.errorFlag = 1;
      }
    }
    if (p.block.errorFlag != 0) continue;
    Trap(p, __LINE__, [&] { p.close(kDialogChannel); });
    SetColorAttribute(p, p.block.normalColor);
    for (int r : {20, 21, 22}) {
      Locate(p, r, 1);
      Print(p, std::string(79, ' '));
    }
    p.block.lastDiskFile = TrimRight(typed);
    p.block.inputText = typed;
    Locate(p, row, col);
    return;
  }
}

namespace {

// The report channel on the printer device, or on the file the user names when the device is
// "DISK FILE".
void OpenChosenDevice(Program& p, int channel) {
  Trap(p, __LINE__, [&] { p.close(channel); });
  if (p.block.printerDevice == "DISK FILE") {
    DialogGuard dialog(p);
    DiskFileDialog(p);
  }
  Trap(p, __LINE__, [&] { OpenOnDevice(p, channel); });
}

}  // namespace

// The codes follow the open without a check of the device, so a disk file is sent them as well.
void OpenReportOutput(Program& p, int channel, ReportCodes codes) {
  OpenChosenDevice(p, channel);
  Trap(p, __LINE__, [&] { p.textChannel(channel).codes(p.block.printerInitCodes); });
  if (codes == ReportCodes::InitAndCompress && p.block.printerWidth == "N") {
    Trap(p, __LINE__, [&] { p.textChannel(channel).codes(p.block.printerCompressCodes); });
  }
}

void PrinterTopOfPage(Program& p, int channel) {
  OpenChosenDevice(p, channel);
  Trap(p, __LINE__, [&] { p.textChannel(channel).formFeed(); });
  Trap(p, __LINE__, [&] { p.close(channel); });
}

// Width "W" returns before closeAll, so channels still open stay open. Otherwise the name in
// lastDiskFile is used again without a dialog.
void FinishReportOutput(Program& p, int channel) {
  if (p.block.printerWidth == "W") return;
  const bool opened = Trap(p, __LINE__, [&] {
    p.close(channel);
    // A disk file is opened again only when one was chosen in this run or an earlier one.
    if (p.block.printerDevice == "DISK FILE" && p.block.lastDiskFile.empty()) return false;
    OpenOnDevice(p, channel);
    return true;
  });
  // When no disk file was chosen, opened is false and there is no channel to send codes to.
  if (opened && p.block.printerWidth == "N") {
    Trap(p, __LINE__, [&] { p.textChannel(channel).codes(p.block.printerResetCodes); });
  }
  Trap(p, __LINE__, [&] { p.closeAll(); });
}

// Unlike FinishReportOutput, this opens nothing and closes all channels at every width.
void FinishOnOpenChannel(Program& p, int channel) {
  if (p.block.printerWidth == "N" && p.isOpen(channel)) {
    Trap(p, __LINE__, [&] { p.textChannel(channel).codes(p.block.printerResetCodes); });
  }
  Trap(p, __LINE__, [&] { p.closeAll(); });
}

void ShowPrintingScreen(Program& p, int& row, int& column) {
  ClearScreen(p);
  ShowPauseHint(p, row, column);
  Locate(p, 12, 25);
  ShowCursor(p, true);
  Print(p, "Now printing.  Please wait...");
}

bool ReportAbortCheck(Program& p, int channel, std::string_view abandonLine) {
  const Key key = CheckPauseKey(p);
  if (key.empty() || key != platform::keys::Esc) return false;
  Trap(p, __LINE__, [&] { p.textChannel(channel).endLine(); });
  Trap(p, __LINE__, [&] { p.textChannel(channel).printLine(abandonLine); });
  return true;
}

// With pageLength 55 and a fresh page, calls 1 to 55 return false and call 56 starts page 2. If
// headingLines is 5, the next break comes 51 calls later. The heading runs outside any Trap here,
// so it must trap its own output.
bool NewReportPage(Program& p, int channel, ReportPage& page,
                   const std::function<void(int pageNumber)>& heading) {
  ++page.lineCount;
  if (page.lineCount <= page.pageLength) return false;
  ++page.pageNumber;
  Trap(p, __LINE__, [&] { p.textChannel(channel).formFeed(); });
  heading(page.pageNumber);
  page.lineCount = page.headingLines;
  return true;
}

void ReportWriter::at(int column) {
  Trap(p_, __LINE__, [&] { out().atColumn(column); });
}

void ReportWriter::print(std::string_view text) {
  Trap(p_, __LINE__, [&] { out().print(text); });
}

// A piece placed at a column is one step: tried again, the move to the column is already made.
void ReportWriter::printAt(int column, std::string_view text) {
  Trap(p_, __LINE__, [&] {
    TextChannel& channel = out();
    channel.atColumn(column);
    channel.print(text);
  });
}

void ReportWriter::print(const NumberMask& mask, double value) {
  Trap(p_, __LINE__, [&] { out().printNumber(mask, value); });
}

void ReportWriter::printAt(int column, const NumberMask& mask, double value) {
  Trap(p_, __LINE__, [&] {
    TextChannel& channel = out();
    channel.atColumn(column);
    channel.printNumber(mask, value);
  });
}

void ReportWriter::endLine() {
  Trap(p_, __LINE__, [&] { out().endLine(); });
}

// There is one line per writer: a second call wipes what the first one built, and both references
// name the same object.
ReportLine& ReportWriter::startLine() {
  line_.clear(out().column());
  return line_;
}

void ReportWriter::endLine(ReportLine& line) {
  Trap(p_, __LINE__, [&] {
    TextChannel& channel = out();
    // Built from another column, the line's columns would not be the channel's.
    if (line.startColumn() != channel.column()) throw std::logic_error("report line out of step");
    channel.printBuilt(line.withLineEnd(), 1, true);
  });
}

// The line keeps its text and start column afterwards. To continue on the same output line, call
// startLine again, which picks up the channel's new column.
void ReportWriter::print(const ReportLine& line) {
  Trap(p_, __LINE__, [&] {
    TextChannel& channel = out();
    if (line.startColumn() != channel.column()) throw std::logic_error("report line out of step");
    channel.printBuilt(line.text(), line.column(), false);
  });
}

void ReportWriter::formFeed() {
  Trap(p_, __LINE__, [&] { out().formFeed(); });
}

void ReportWriter::codes(std::string_view bytes) {
  Trap(p_, __LINE__, [&] { out().codes(bytes); });
}

int ReportWriter::column() { return out().column(); }

}  // namespace lumen
