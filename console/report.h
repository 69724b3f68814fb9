#pragma once
// Report output: one text stream per program, on the printer device of the settings or, when
// that device is "DISK FILE", on a file the user names in the disk-file dialog. Opening sends
// the printer's initialisation codes (and, on a narrow printer, its compressed-print codes);
// finishing sends the reset codes. Every printed line is followed by a keyboard check that
// lets the user pause or abandon the report.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "console/numbers.h"
#include "console/program.h"
#include "console/recordfile.h"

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
bool ReportAbortCheck(Program& p, int channel, std::string_view abandonLine = kIncompleteReport);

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

// One report line built in one buffer, to be handed to the report channel in one step of the
// error trap (ReportWriter::endLine(line)). It keeps the channel's column rules exactly:
// - at(n) moves to column n (below 1 counts as 1) with blanks; when the line is already past
//   column n, the line ends (CR LF) and the piece goes to column n of the next line, which then
//   belongs to the same built text;
// - text counts its columns as the channel counts them (after a line feed or form feed from
//   column 1 again; a carriage return takes no column);
// - a number goes through its mask as the channel prints it (FormatWithMask): a value too wide
//   for its field is printed whole behind a "%";
// - a record's text field (FieldView) prints as Record::text reads it: a zero byte as a blank,
//   filled with blanks to its width.
// A line starts at the column the channel stands at (ReportWriter::startLine gives one so).
class ReportLine {
 public:
  explicit ReportLine(int startColumn = 1) { buffer_.resize(kStartRoom); clear(startColumn); }
  // Empties the line, to be built again from the given column.
  void clear(int startColumn = 1) {
    size_ = 0;
    column_ = startColumn;
    start_ = startColumn;
  }

  ReportLine& at(int column) {
    if (column < 1) column = 1;
    if (column_ > column) {
      char* out = room(2);
      out[0] = '\r';
      out[1] = '\n';
      size_ += 2;
      column_ = 1;
    }
    if (column_ < column) {
      const auto blanks = static_cast<std::size_t>(column - column_);
      char* out = room(blanks);
      // A copy of fixed size for the usual few blanks (room keeps kSlack spare).
      std::memset(out, ' ', blanks <= kSlack ? kSlack : blanks);
      size_ += blanks;
      column_ = column;
    }
    return *this;
  }
  ReportLine& put(std::string_view text) {
    if (text.empty()) return *this;  // an empty view may hold no address at all
    std::memcpy(room(text.size()), text.data(), text.size());
    size_ += text.size();
    column_ = ColumnAfter(column_, text);
    return *this;
  }
  ReportLine& put(const FieldView& field) {
    char* out = room(field.width);
    const bool controls = field.copyAndSeeControls(out);
    size_ += field.width;
    column_ = controls ? ColumnAfterControls(column_, std::string_view(out, field.width))
                       : column_ + static_cast<int>(field.width);
    return *this;
  }
  ReportLine& put(const NumberMask& mask, double value) {
    char* out = room(mask.room());
    char* end = mask.write(out, value);
    const auto n = static_cast<std::size_t>(end - out);
    size_ += n;
    column_ = mask.printsControls() ? ColumnAfter(column_, std::string_view(out, n))
                                    : column_ + static_cast<int>(n);
    return *this;
  }
  // `count` times the character (a rule of dashes, a run of blanks).
  ReportLine& repeat(char c, std::size_t count) {
    std::memset(room(count), c, count);
    size_ += count;
    column_ = HoldsColumnControls(std::string_view(&c, 1))
                  ? ColumnAfter(column_, std::string_view(buffer_.data() + size_ - count, count))
                  : column_ + static_cast<int>(count);
    return *this;
  }
  template <class Piece>
  ReportLine& at(int column, const Piece& piece) {
    return at(column).put(piece);
  }
  ReportLine& at(int column, const NumberMask& mask, double value) {
    return at(column).put(mask, value);
  }

  // The column the next character goes to, and the one the line started at.
  int column() const { return column_; }
  int startColumn() const { return start_; }
  // The text built so far.
  std::string_view text() const { return {buffer_.data(), size_}; }
  // The text followed by its line end; the line itself stays as it is, so that a send tried
  // again sends the same bytes.
  std::string_view withLineEnd() {
    char* out = room(2);
    out[0] = '\r';
    out[1] = '\n';
    return {buffer_.data(), size_ + 2};
  }

 private:
  static constexpr std::size_t kStartRoom = 1024;
  // Spare room beyond every piece and its line end, which pieces of a fixed size may fill.
  static constexpr std::size_t kSlack = 64;
  // Room for n more characters and a line end after them.
  char* room(std::size_t n) {
    const std::size_t needed = size_ + n + 2 + kSlack;
    if (needed > buffer_.size()) [[unlikely]] grow(needed);
    return buffer_.data() + size_;
  }
  // Kept apart from the pieces, so that they stay small enough to be built in place.
  [[gnu::noinline]] void grow(std::size_t needed) {
    buffer_.resize(std::max(2 * buffer_.size(), needed));
  }
  std::string buffer_;  // its size is the room; size_ of it are the line
  std::size_t size_ = 0;
  int column_ = 1;
  int start_ = 1;
};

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
  // The writer's line builder, emptied, starting at the channel's column. Nothing else goes to
  // the channel until the line is handed over by endLine(line) or print(line).
  ReportLine& startLine();
  // The built line and its line end go to the channel as one step of the error trap: a printer
  // error retries the whole line, which reaches the device once.
  void endLine(ReportLine& line);
  // The built line without a line end, one step; the channel's line goes on after it.
  void print(const ReportLine& line);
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
  bool abortCheck(std::string_view abandonLine = kIncompleteReport) {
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
  ReportLine line_;
};

}  // namespace lumen
