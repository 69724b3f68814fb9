#pragma once
// Report output: one text stream per program, on the printer device of the settings or, when
// that device is "DISK FILE", on a file the user names in the disk-file dialog. Opening sends
// the printer's initialisation codes (and, on a narrow printer, its compressed-print codes);
// finishing sends the reset codes. Every printed line is followed by a keyboard check that
// lets the user pause or abandon the report.
#include <functional>
#include <string>
#include <string_view>

#include "console/numbers.h"
#include "console/program.h"

namespace lumen {

// Asks for the disk file of a report: append, replace or a new name. Returns with inputText
// the chosen name, the file existing, and lastDiskFile set to it.
void DiskFileDialog(Program& p);

// What a program sends when its report channel opens.
enum class ReportCodes {
  InitAndCompress,  // the init codes, then the compress codes on a narrow printer
  InitOnly,         // the init codes only
};

// Opens the report channel on the printer device or the chosen disk file.
void OpenReportOutput(Program& p, int channel, ReportCodes codes = ReportCodes::InitAndCompress);
// The printer's top of page: the device gets one form feed and is closed.
void PrinterTopOfPage(Program& p, int channel);
// After the program has closed its files: the device (or the last disk file) is opened once
// more for the reset codes of a narrow printer; then every channel is closed. A wide printer
// gets nothing.
void FinishReportOutput(Program& p, int channel);
// The finish of a report that sends the reset codes of a narrow printer on its still open
// channel, then closes every channel.
void FinishOnOpenChannel(Program& p, int channel);

// The screen while a report prints: the pause hint and "Now printing.  Please wait...".
void ShowPrintingScreen(Program& p, int& row, int& column);

inline constexpr const char* kIncompleteReport = "*****  INCOMPLETE REPORT  *****";

// The keyboard check after each printed line. Returns true when the user pressed Esc: the
// line is ended, the abandon line written, and the report must go to its normal end.
bool ReportAbortCheck(Program& p, int channel, const std::string& abandonLine = kIncompleteReport);

// The page break of a report with a line counter and a page length.
struct ReportPage {
  int lineCount = 0;
  int pageNumber = 1;
  int pageLength = 55;
  int headingLines = 0;  // where the line counter restarts after a heading
};

// Counts the line about to be written; past the page length, ends the page with a form feed
// and writes the heading of the next page. Returns true when a new page began.
bool NewReportPage(Program& p, int channel, ReportPage& page,
                   const std::function<void(int pageNumber)>& heading);

// The report channel as every report writes it: each piece of output is one step of the error
// trap, so a printer error retries just that piece.
class ReportWriter {
 public:
  ReportWriter(Program& p, int channel) : p_(p), channel_(channel) {}

  // Output placed at column n: column n of this line, filling with blanks, or of the next line
  // when this one is already past it.
  void at(int column);
  void print(std::string_view text);
  void printAt(int column, std::string_view text);
  // A value through a mask, as FormatWithMask(mask, {value}) prints it.
  void print(const NumberMask& mask, double value);
  void printAt(int column, const NumberMask& mask, double value);
  // Ends the line (an empty line when nothing was printed on it).
  void endLine();
  void line(std::string_view text) {
    print(text);
    endLine();
  }
  // A form feed, without a line end after it: the page eject.
  void formFeed();
  // Printer control codes, sent as they are.
  void codes(std::string_view bytes);
  // The column the next character goes to (1 at the start of a line).
  int column();

  // The keyboard check after a printed line: true when the user pressed Esc, the line ended
  // and the abandon line written; the report then goes to its normal end.
  bool abortCheck(const std::string& abandonLine = kIncompleteReport) {
    return ReportAbortCheck(p_, channel_, abandonLine);
  }
  // Counts the line about to be written against the page; see NewReportPage.
  bool newPage(ReportPage& page, const std::function<void(int pageNumber)>& heading) {
    return NewReportPage(p_, channel_, page, heading);
  }

  Program& program() { return p_; }
  int channel() const { return channel_; }

 private:
  TextChannel& out() { return p_.textChannel(channel_); }
  Program& p_;
  int channel_;
};

}  // namespace lumen
