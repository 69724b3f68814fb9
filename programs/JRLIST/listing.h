#pragma once
// What every listing of JRLIST shares: the run's settings and working month, the choice of the
// screen or the printer, the current-month-or-year question, the fund table with the fund
// totals printed after the transaction listings, the keep-together page rule, the line that
// marks an interrupted report, and the ways a listing ends. One run lists one file and then
// starts JRREPORT again; nothing here outlives the run.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/frame.h"
#include "console/placed.h"
#include "console/report.h"
#include "handover/records.h"
#include "records/funds.h"
#include "records/record.h"

namespace lumen::jrlist {

// The channels of the run.
inline constexpr int kSettingsChannel = 1;
inline constexpr int kListedChannel = 2;
inline constexpr int kWorkChannel = 3;
inline constexpr int kReportChannel = 7;
inline constexpr int kProgramNamesChannel = 4;
inline constexpr int kFunctionNamesChannel = 5;
inline constexpr int kObjectNamesChannel = 6;
inline constexpr int kSourceNamesChannel = 8;
inline constexpr int kFundChannel = 13;

// Check, receipt and purchase-order numbers; the purchase-order number of the encumbrance
// listing, which also holds the eight-digit numbers of payroll encumbrances; amounts; and the
// amounts of the fund totals.
inline constexpr std::string_view kNumberMask = "######";
inline constexpr std::string_view kOrderNumberMask = "########";
inline constexpr std::string_view kAmountMask = "###,###.##";
inline constexpr std::string_view kFundTotalMask = "############,.##";

// The line that ends an interrupted listing: one blank before the asterisks.
inline constexpr std::string_view kIncompleteListing = " *****  INCOMPLETE REPORT  *****";

// The transaction listings page at 50 lines.
inline constexpr int kPageLength = 50;

enum class OutputTarget { Screen, Printer };

// The working period of the year-file listings.
inline constexpr char CurrentMonth = 'C';
inline constexpr char YearToDate = 'Y';

// The position 1 to 12 of a month code among "JAN" to "DEC"; 13 when it names no month.
int CalendarMonthOf(std::string_view monthCode);

// Does a dated record belong to the period? Year to date keeps every record; the current month
// keeps those whose date's first two characters, read as a number, give the calendar month.
bool InPeriod(std::string_view date, char periodChoice, int calendarMonth);

// The keep-together page rule of the paged listings: with the line counter already counting
// the record about to print, a new page begins when the counter is past the page length and
// more than two records (by record number, deleted ones included) follow this one.
bool BreaksPage(int lineCount, int pageLength, std::int32_t recordCount, std::int32_t recordNumber);

// The account text of an expenditure-side record, with its operating unit and project when the
// data set uses them, and of a revenue-side record with its project.
std::string ExpenditureAccountText(const PassInfoRecord& settings, const ExpenditureAccountCode& code,
                                   std::string_view unit, std::string_view project);
std::string RevenueAccountText(const PassInfoRecord& settings, const RevenueAccountCode& code,
                               std::string_view project);

// One piece of a listing line: its text and the column where it starts.
struct Placed {
  int column;
  std::string text;
};

// Where a listing's lines go: the screen (scrolling rows 1 to 24) or the report channel. Both
// place text at columns the same way, so one layout serves both forms.
class Lines {
 public:
  virtual ~Lines() = default;
  virtual void at(int column) = 0;
  virtual void print(std::string_view text) = 0;
  virtual void endLine() = 0;
  // The pieces in order, each at its column, the line left open.
  virtual void place(const std::vector<Placed>& pieces) {
    for (const Placed& piece : pieces) printAt(piece.column, piece.text);
  }
  virtual void place(std::initializer_list<PlacedView> pieces) {
    for (const PlacedView& piece : pieces) printAt(piece.column, piece.text);
  }
  void printAt(int column, std::string_view text) {
    at(column);
    print(text);
  }
  void line(std::string_view text) {
    print(text);
    endLine();
  }
};

// Prints the pieces in order on one line and ends it.
void PrintPlacedLine(Lines& out, const std::vector<Placed>& pieces);

class ScreenLines : public Lines {
 public:
  explicit ScreenLines(Program& p) : p_(p) {}
  void at(int column) override;
  void print(std::string_view text) override;
  void endLine() override;

 private:
  Program& p_;
};

// On paper a line's pieces are laid out first and handed to the report in one piece.
class ReportLines : public Lines {
 public:
  explicit ReportLines(ReportWriter& out) : out_(out) {}
  void at(int column) override { out_.at(column); }
  void print(std::string_view text) override { out_.print(text); }
  void endLine() override { out_.endLine(); }
  void place(const std::vector<Placed>& pieces) override;
  void place(std::initializer_list<PlacedView> pieces) override;

 private:
  template <class Pieces>
  void layOut(const Pieces& pieces);
  ReportWriter& out_;
  std::string line_;
};

// Every record of a listed file in file order, read in one piece: views of type R into one
// buffer that lives as long as this does (a copy of a record keeps its bytes).
template <class R>
class RecordsOfFile {
 public:
  RecordsOfFile() = default;
  explicit RecordsOfFile(const RecordFile& file) {
    const auto n = static_cast<std::size_t>(file.readAllPacked(bytes_));
    BorrowRecords(records_, bytes_.data(), n, file.recordLength());
  }
  RecordsOfFile(RecordsOfFile&&) noexcept = default;
  RecordsOfFile& operator=(RecordsOfFile&&) noexcept = default;
  RecordsOfFile(const RecordsOfFile&) = delete;
  RecordsOfFile& operator=(const RecordsOfFile&) = delete;

  const std::vector<R>& records() const { return records_; }

 private:
  std::vector<unsigned char> bytes_;
  std::vector<R> records_;
};

// Where the first of the records with each 16-bit number (a fund, a descriptor code) stands
// among them, found straight from the number: a listing looks a number up for every record it
// lists, and the first record of a number wins.
class FirstPlaces {
 public:
  FirstPlaces() = default;
  template <class Records, class NumberOf>
  FirstPlaces(const Records& records, NumberOf numberOf)
      : places_(static_cast<std::uint32_t*>(std::calloc(kSlots, sizeof(std::uint32_t)))) {
    if (!places_) throw std::bad_alloc();
    for (std::size_t k = records.size(); k-- > 0;) {
      places_[static_cast<std::size_t>(numberOf(records[k]) - kLowest)] = static_cast<std::uint32_t>(k) + 1;
    }
  }
  std::optional<std::size_t> find(int number) const {
    const auto slot = static_cast<std::size_t>(number - kLowest);
    if (slot >= kSlots || !places_ || places_[slot] == 0) return std::nullopt;
    return places_[slot] - 1;
  }

 private:
  static constexpr int kLowest = -32768;
  static constexpr std::size_t kSlots = std::size_t{1} << 16;
  struct Free {
    void operator()(std::uint32_t* p) const { std::free(p); }
  };
  // By number from the lowest a record can hold, the place plus 1 (0: no record has it). The
  // table is taken zeroed from the system, so only the parts that numbers fall in are touched.
  std::unique_ptr<std::uint32_t[], Free> places_;
};

// The places of the fund records by fund number.
FirstPlaces FundPlacesOf(const std::vector<FundRecord>& funds);

// A report line built in one piece and kept back until it is known how it ends (a check's
// last item line gets the check's total): then it goes to the report in one step.
class KeptLine {
 public:
  explicit KeptLine(ReportWriter& out) : out_(out) {}
  // The line kept back, or else a new one from the report's column, kept back from now on.
  ReportLine& line() {
    if (kept_ == nullptr) kept_ = &out_.startLine();
    return *kept_;
  }
  // Ends the line, the kept-back one or the report's own.
  void end() {
    if (kept_ == nullptr) {
      out_.endLine();
      return;
    }
    ReportLine& kept = *std::exchange(kept_, nullptr);
    out_.endLine(kept);
  }
  // The kept-back line goes to the report as it stands, its line left open there: before
  // anything else is printed.
  void handOver() {
    if (kept_ == nullptr) return;
    ReportLine& kept = *std::exchange(kept_, nullptr);
    out_.print(kept);
  }

 private:
  ReportWriter& out_;
  ReportLine* kept_ = nullptr;
};

// The run: what the start-up read and what the listing has chosen and counted so far.
struct Listing {
  explicit Listing(Program& program)
      : p(program), out(program, kReportChannel), screenLines(program), reportLines(out) {}
  Program& p;
  ReportWriter out;
  ScreenLines screenLines;
  ReportLines reportLines;

  PassInfoRecord settings;
  // The month names rotated so that entry p - 1 names fiscal month p.
  std::vector<std::string> monthNames;
  int calendarMonth = 13;
  std::string workingYear;

  OutputTarget target = OutputTarget::Screen;
  char periodChoice = YearToDate;
  FundTable<> funds;
  FirstPlaces fundPlaces;
  double grandTotal = 0;
  // Set once the report channel has been opened in this run.
  bool reportOpened = false;
  // The pause hint's cursor position (0, 0 until the first hint).
  int hintRow = 0;
  int hintColumn = 0;

  std::string suffix() const { return p.block.dataSetSuffix; }
  std::string monthCode() const { return settings.monthCode(); }
  Lines& lines() { return target == OutputTarget::Screen ? static_cast<Lines&>(screenLines) : reportLines; }
};

// The fund table of the data set: every record of "FUNDS.", in file order, deleted ones too.
void LoadFundTable(Listing& run);
// Adds to the first entry of the fund's number; a number no entry has adds to nothing.
void AddToFundTotal(Listing& run, int fund, double amount);
// The fund totals block on the screen or the report, as the output target says.
void PrintFundTotals(Listing& run);

// " Output to Screen or Printer (S/P) ? ", answered with S or P.
void ChooseScreenOrPrinter(Listing& run);
// " C=Current month, Y=Year to date.  Your choice (C or Y) ? ", answered with C or Y.
void AskCurrentMonthOrYear(Listing& run);

// The notice of an empty file, in the alert colour.
void ShowNotice(Listing& run, std::string_view notice);
// The screen of a listing that goes to the printer: the pause hint, "Now printing.  Please
// wait..." and the report channel opened.
void StartPrinting(Listing& run);
// The screen listing's start: the screen cleared in the normal colour and the pause hint.
void StartScreenListing(Listing& run);
// The keyboard check after a listed record: true when the user pressed Esc.
bool StopRequested(Listing& run);
// Ends an interrupted printed listing: a blank line and the incomplete-report line.
void MarkIncomplete(Listing& run);

// The end of a screen listing, an empty file or an interrupted screen listing: the Enter pause,
// then JRREPORT.
[[noreturn]] void EndScreenListing(Listing& run);
// The end of a printed listing: a form feed, the fund totals, then JRREPORT.
[[noreturn]] void EndPrintedListing(Listing& run);
// The screen cleared, every file closed, the report output finished and JRREPORT started.
[[noreturn]] void ExitToOutputMenu(Listing& run);
// The same without clearing the screen first.
[[noreturn]] void FinishAndReturn(Listing& run);

// The alphabetic order of the vendors: the first 15 characters of the name with its small
// letters made capitals; the vendor numbers (from 1) in ascending order of their keys, of equal
// keys the higher number first.
std::string VendorSortKey(std::string_view name);
std::vector<std::int32_t> AlphabeticVendorOrder(const std::vector<std::string>& keys);

// The month of the outstanding-check listing from the typed answer: the number read from it,
// to the nearest whole number; 0 when that is not a month from 1 to 12, however large.
int ThroughMonthOf(std::string_view answer);
// The check-number order of the outstanding checks: the work record numbers (from 1) in
// ascending order of their check numbers, of equal numbers the later record first.
std::vector<std::int32_t> CheckNumberOrder(const std::vector<double>& checkNumbers);

// The listings.
void ListEncumbrances(Listing& run);
void ListExpenditures(Listing& run);
void ListReceipts(Listing& run);
void ListVoids(Listing& run);
void ListRefundsOrReimbursements(Listing& run);
void ListFunds(Listing& run);
void ListExpenditureAccounts(Listing& run);
void ListRevenueAccounts(Listing& run);
void ListAccountDescriptors(Listing& run);
void ListVendors(Listing& run);
void ListOutstandingChecks(Listing& run);

}  // namespace lumen::jrlist
