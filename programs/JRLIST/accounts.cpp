// The master-file listings of the budget: the funds, the expenditure accounts with their names
// and budgets and the budget totals by fund, and the revenue accounts with their estimates and
// the estimate totals by fund. Names come from the first record of a code, whatever its status;
// each listing keeps its own totals, one beside every record of "FUNDS.".
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/console.h"
#include "console/numbers.h"
#include "programs/JRLIST/listing.h"
#include "records/accounts.h"
#include "records/descriptors.h"
#include "records/funds.h"

namespace lumen::jrlist {

namespace {

constexpr std::string_view kFundNumberMask = "#####";
constexpr std::string_view kBudgetTotalMask = "######,###.##";
constexpr std::string_view kEstimateMask = "########.## ";

// The funds as these listings look them up and total them: every record in file order.
FundTable<> ReadFunds(Listing& run) {
  Program& p = run.p;
  // The return type is spelled out because a lambda would otherwise deduce a plain RecordFile and
  // return a copy instead of the opened file.
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& { return OpenFundFile(p, kFundChannel); });
  return FundTable<>(Trap(p, __LINE__, [&] { return ReadAllRecords<FundRecord>(file); }));
}

CodeNames ReadNames(Listing& run, DescriptorKind kind, int channel) {
  Program& p = run.p;
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenDescriptorFile(p, kind, channel); });
  return Trap(p, __LINE__, [&] { return DescriptorNames(file); });
}

// The names of a descriptor file by code, for a listing that names every record it lists: the
// first record of a code, whatever its status, or two blanks when no record has it.
class NamesByCode {
 public:
  NamesByCode() = default;
  explicit NamesByCode(const RecordFile& file) {
    const RecordsOfFile<AccountDescriptorRecord> descriptors(file);
    names_.reserve(descriptors.records().size());
    // The description is kept as a string of its own, since the records read here are gone when
    // the constructor ends.
    for (const AccountDescriptorRecord& d : descriptors.records()) names_.push_back(d.description());
    places_ = FirstPlaces(descriptors.records(), [](const AccountDescriptorRecord& d) { return d.code(); });
  }
  // The view points into names_, so it must not be used after this object is gone. The two blanks
  // are a literal and stay valid.
  std::string_view text(int code) const {
    const auto at = places_.find(code);
    return at ? std::string_view(names_[*at]) : std::string_view("  ");
  }

 private:
  // One name for each record in file order, deleted ones included. The places below are indexes
  // into this list, so leaving a record out would shift the names of all records after it.
  std::vector<std::string> names_;
  FirstPlaces places_;
};

NamesByCode ReadNamesByCode(Listing& run, DescriptorKind kind, int channel) {
  Program& p = run.p;
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenDescriptorFile(p, kind, channel); });
  return Trap(p, __LINE__, [&] { return NamesByCode(file); });
}

// The start of a fund's line in the totals block: its number and name.
std::string FundTotalLine(const FundRecord& f) {
  return FormatWithMask(kFundNumberMask, {static_cast<double>(f.fundNumber())}) + "  " + f.fundName();
}

// The totals by fund, funds not deleted; false when Esc stopped the block.
bool PrintAccountFundTotals(Listing& run, FundTable<>& funds, bool deletedKeyChecked) {
  Lines& out = run.lines();
  // The sum lives in the shared run, so it is cleared before each block. The callers print it only
  // after a true return.
  run.grandTotal = 0;
  for (std::size_t k = 0; k < funds.size(); ++k) {
    const FundRecord& f = funds.record(k);
    // A deleted fund may have collected amounts, but it gets no line and adds nothing to the grand
    // total. With totals of 500, 300 for a deleted fund and 200, the block prints 500 and 200, and
    // the grand total is 700.
    const bool deleted = f.status() == StatusDeleted;
    if (!deleted) {
      PrintPlacedLine(out, {{1, FundTotalLine(f)},
                            {32, FormatWithMask(kBudgetTotalMask, {funds.total(k)})}});
      run.grandTotal += funds.total(k);
    }
    // The flag decides whether the keys are also looked at for a fund that printed no line: the
    // expenditure listing passes true, the revenue listing false.
    if ((!deleted || deletedKeyChecked) && StopRequested(run)) {
      MarkIncomplete(run);
      return false;
    }
  }
  return true;
}

}  // namespace

// Lists the funds from a table read in full before the screen is cleared. One loop serves both
// targets; only the heads, the type column and the ending differ. No totals are kept here.
void ListFunds(Listing& run) {
  Program& p = run.p;
  const FundTable<> funds = ReadFunds(run);
  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  NewLine(p);
  // This tests for a file without records. A file holding only deleted funds passes it and gets
  // the heads with no lines below.
  if (funds.size() == 0) {
    ShowNotice(run, " NO FUNDS ");
    // EndScreenListing does not return, so the code below can count on at least one record.
    EndScreenListing(run);
  }
  ChooseScreenOrPrinter(run);
  // Read only after the question above, which settles the target.
  const bool screen = run.target == OutputTarget::Screen;
  Lines& out = run.lines();
  if (screen) {
    StartScreenListing(run);
    out.endLine();
    out.line(" FUND LISTING");
    out.endLine();
    out.line("NUMBER      FUND           TYPE (Cash,Budget)  BEG YEAR CASH BALANCE");
    out.endLine();
  } else {
    StartPrinting(run);
    out.printAt(40, run.settings.organizationName());
    out.endLine();
    out.printAt(40, "FUND LISTING");
    out.endLine();
    out.endLine();
    PrintPlacedLine(out, {{1, "NUMBER"}, {12, "FUND"}, {30, "TYPE (Cash,Budget)"},
                          {50, "BEG YEAR CASH BALANCE"}});
    out.endLine();
  }
  for (const FundRecord& f : funds.records()) {
    if (f.status() == StatusDeleted) continue;
    // The screen shows the type as stored; paper spells it out.
    const std::string type = screen ? f.fundType() : f.fundType() == FundBudget ? "Budget" : "Cash";
    PrintPlacedLine(out, {{1, PrintedPlain(f.fundNumber())},
                          {12, f.fundName()},
                          {36, type},
                          {50, FormatWithMask(kAmountMask, {f.beginningCashBalance()})}});
    // The keys are looked at after the line is out, so the fund being printed is always finished.
    // Deleted funds skip the check along with the line.
    if (StopRequested(run)) {
      // On the screen the list just stops.
      if (screen) break;
      MarkIncomplete(run);
      break;
    }
  }
  // A screen listing ends here; the form feed and the exit below are reached only by the printed
  // one.
  if (screen) EndScreenListing(run);
  run.out.formFeed();
  ExitToOutputMenu(run);
}

// Prints each account with the names its four codes stand for, two lines on the screen or one on
// paper, and adds its budget to its fund's total. When the list runs to its end, the totals by
// fund and their sum follow.
void ListExpenditureAccounts(Listing& run) {
  Program& p = run.p;
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenExpenditureAccountFile(p, kListedChannel);
  });
  NewLine(p);
  // This object must stay in scope for the whole listing, because accounts is only a reference
  // into it.
  const auto accountFile =
      Trap(p, __LINE__, [&] { return RecordsOfFile<ExpenditureAccountRecord>(file); });
  const std::vector<ExpenditureAccountRecord>& accounts = accountFile.records();
  if (accounts.empty()) {
    ShowNotice(run, " NO ACCOUNTS ");
    EndScreenListing(run);
  }
  ChooseScreenOrPrinter(run);
  const bool screen = run.target == OutputTarget::Screen;
  if (screen) {
    StartScreenListing(run);
  } else {
    StartPrinting(run);
  }
  // Not const, unlike the table in ListFunds: the budgets are added up inside it.
  FundTable<> funds = ReadFunds(run);
  // Leads from a fund number to its record's index, so one lookup serves both the name and the
  // total of an account.
  const FirstPlaces fundPlaces = FundPlacesOf(funds.records());
  const NamesByCode programs = ReadNamesByCode(run, DescriptorKind::Program, kProgramNamesChannel);
  const NamesByCode functions = ReadNamesByCode(run, DescriptorKind::Function, kFunctionNamesChannel);
  const NamesByCode objects = ReadNamesByCode(run, DescriptorKind::Object, kObjectNamesChannel);
  const NumberMask amountMask(kAmountMask);
  Lines& out = run.lines();
  const std::vector<Placed> printedHeads = {{1, "ACCOUNT"},   {27, "FUND"},   {50, "PROGRAM"},
                                            {73, "FUNCTION"}, {96, "OBJECT"}, {122, "BUDGET"}};
  int lineCount = 3;
  int pageNumber = 1;
  if (screen) {
    out.printAt(20, "EXPENDITURE ACCOUNT LISTING");
    out.endLine();
    out.endLine();
    out.line("ACCOUNT                 FUND                  FUNCTION");
    out.line("                          PROGRAM               OBJECT               BUDGET");
    out.endLine();
  } else {
    out.printAt(50, run.settings.organizationName());
    out.endLine();
    out.printAt(50, "EXPENDITURE ACCOUNT LISTING");
    out.endLine();
    out.printAt(50, FormatFiscalYear(run.settings.fiscalYear()));
    out.printAt(110, "PAGE 1");
    out.endLine();
    out.endLine();
    PrintPlacedLine(out, printedHeads);
    out.endLine();
  }
  bool stopped = false;
  // Deleted records are included, matching i, which counts every record from 1. Both go to
  // BreaksPage.
  const auto recordCount = static_cast<std::int32_t>(accounts.size());
  for (std::int32_t i = 1; i <= recordCount && !stopped; ++i) {
    const ExpenditureAccountRecord& a = accounts[static_cast<std::size_t>(i - 1)];
    // Skipped before the line count goes up, so a deleted account takes no room on the page.
    if (a.status() == StatusDeleted) continue;
    ++lineCount;
    // The break is tested before the account is printed, so the account opens the new page. That
    // is why the count restarts at 1 and not 0.
    if (!screen && BreaksPage(lineCount, kPageLength, recordCount, i)) {
      lineCount = 1;
      ++pageNumber;
      run.out.formFeed();
      PrintPlacedLine(out, {{1, "EXPENDITURE ACCOUNT LISTING"},
                            {50, run.settings.organizationName()},
                            {110, "PAGE " + PrintedPlain(pageNumber)}});
      out.endLine();
      PrintPlacedLine(out, printedHeads);
      out.endLine();
    }
    const AccountChars account = ExpenditureAccountChars(a.fund(), a.program(), a.function(), a.object());
    const auto fund = fundPlaces.find(a.fund());
    // An account whose fund has no record is still listed, with two blanks for the fund name.
    const FieldView fundName = fund ? funds.record(*fund).fundNameView() : FieldView{"  ", 2};
    if (screen) {
      PrintPlacedLine(out, {{1, std::string(account.view())},
                            {25, fundName.str()},
                            {47, std::string(functions.text(a.function()))},
                            {70, amountMask(a.budget())}});
      PrintPlacedLine(out, {{27, std::string(programs.text(a.program()))},
                            {49, std::string(objects.text(a.object()))}});
      out.endLine();
    } else {
      // The paper line takes the views as they are, without making a string for each field as the
      // screen form does.
      ReportLine& line = run.out.startLine();
      line.at(1, account.view())
          .at(27, fundName)
          .at(50, programs.text(a.program()))
          .at(73, functions.text(a.function()))
          .at(96, objects.text(a.object()))
          .at(119, amountMask, a.budget());
      run.out.endLine(line);
    }
    // Only an account of a known fund is counted, and only then are the keys looked at.
    if (!fund) continue;
    if (StopRequested(run)) {
      MarkIncomplete(run);
      stopped = true;
      break;
    }
    // An account of an unknown fund never gets here: its budget stands in the listing but in
    // neither the fund totals nor the final sum. An account after which Esc was pressed is not
    // added either.
    funds.total(*fund) += a.budget();
  }
  // Totals of a stopped list would be partial, so the whole block is left out.
  if (!stopped) {
    if (screen) {
      out.endLine();
      EnterPause(p, " PRESS RETURN TO CONTINUE...");
      ClearScreen(p);
    } else {
      run.out.formFeed();
    }
    out.endLine();
    out.line("FUND BUDGET TOTALS");
    out.endLine();
    if (PrintAccountFundTotals(run, funds, true)) {
      if (screen) {
        out.endLine();
        PrintPlacedLine(out, {{1, "  TOTAL"}, {32, FormatWithMask(kBudgetTotalMask, {run.grandTotal})}});
      } else {
        out.endLine();
        out.endLine();
        PrintPlacedLine(out, {{1, "TOTAL"}, {32, FormatWithMask(kBudgetTotalMask, {run.grandTotal})}});
      }
    }
  }
  // Reached by complete and stopped lists alike, so the screen waits for a key before the output
  // menu replaces it.
  if (screen) {
    out.endLine();
    EnterPause(p, " PRESS RETURN TO CONTINUE...");
  } else {
    run.out.formFeed();
  }
  ExitToOutputMenu(run);
}

// Lists the revenue accounts on paper only, without asking for a target. Each account's estimate
// goes to its fund's total, and the totals by fund follow on a page of their own if the list was
// not stopped.
void ListRevenueAccounts(Listing& run) {
  Program& p = run.p;
  RecordFile& file =
      Trap(p, __LINE__, [&]() -> RecordFile& { return OpenRevenueAccountFile(p, kListedChannel); });
  NewLine(p);
  const auto accounts = Trap(p, __LINE__, [&] { return ReadAllRecords<RevenueAccountRecord>(file); });
  if (accounts.empty()) {
    ShowNotice(run, " NO RECEIPT ACCOUNTS ");
    EndScreenListing(run);
  }
  FundTable<> funds = ReadFunds(run);
  const CodeNames sources = ReadNames(run, DescriptorKind::Source, kSourceNamesChannel);
  // Set by hand because no question is asked here; it has to stand before printing starts and the
  // lines are fetched.
  run.target = OutputTarget::Printer;
  StartPrinting(run);
  Lines& out = run.lines();
  const std::vector<Placed> heads = {
      {1, "ACCOUNT"}, {11, "FUND"}, {34, "SOURCE"}, {56, "ESTIMATED REVENUE"}};
  out.printAt(34, run.settings.organizationName());
  out.endLine();
  out.printAt(34, "REVENUE ACCOUNT LISTING");
  out.endLine();
  out.printAt(34, FormatFiscalYear(run.settings.fiscalYear()));
  out.printAt(110, "PAGE  1");
  out.endLine();
  out.endLine();
  PrintPlacedLine(out, heads);
  out.endLine();
  int lineCount = 1;
  bool stopped = false;
  const auto recordCount = static_cast<std::int32_t>(accounts.size());
  for (std::int32_t i = 1; i <= recordCount; ++i) {
    const RevenueAccountRecord& a = accounts[static_cast<std::size_t>(i - 1)];
    if (a.status() != StatusDeleted) {
      ++lineCount;
      // Later pages carry the column heads alone.
      if (BreaksPage(lineCount, kPageLength, recordCount, i)) {
        run.out.formFeed();
        PrintPlacedLine(out, heads);
        out.endLine();
        lineCount = 1;
      }
      PrintPlacedLine(out, {{1, FormatRevenueAccount(a.fund(), a.source())},
                            {11, funds.nameOf(a.fund())},
                            {34, sources.text(a.source())},
                            {57, FormatWithMask(kEstimateMask, {a.estimatedRevenue()})}});
      // Added before the key check, the other way round from the expenditure accounts. It makes no
      // difference to the output, since a stopped list prints no totals.
      AddToFundTotal(funds, a.fund(), a.estimatedRevenue());
    }
    // Stands outside the status test, so Esc also works while deleted records are being passed
    // over.
    if (StopRequested(run)) {
      MarkIncomplete(run);
      stopped = true;
      break;
    }
  }
  if (!stopped) {
    run.out.formFeed();
    out.line("ESTIMATED REVENUE TOTALS BY FUND");
    out.endLine();
    if (PrintAccountFundTotals(run, funds, false)) {
      out.endLine();
      out.endLine();
      PrintPlacedLine(out, {{1, "TOTAL"}, {32, FormatWithMask(kBudgetTotalMask, {run.grandTotal})}});
    }
  }
  // Ejects the last page, whether it holds the totals or the mark of a stopped list.
  run.out.formFeed();
  ExitToOutputMenu(run);
}

}  // namespace lumen::jrlist
