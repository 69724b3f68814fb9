#pragma once
// Small books for the listing tests (data set "A", fiscal year 1990 from July, working month
// September unless a test says otherwise) and a run of JRLIST on them with the keys a user
// types, the printed listing read back from its disk file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "programs/JRLIST/jrlist.h"
#include "records/journal.h"
#include "tests/jrsums/books.h"
#include "tests/support/books.h"
#include "tests/support/bench.h"

namespace lumen::testing::lists {

using sums::Blanks;
using sums::Cols;
using sums::Fund;
using sums::Pad;
using sums::ReportLines;
using sums::SameLines;
using testing::WriteAll;

inline EncumbranceRecord Order(std::int16_t fund, double po, std::string_view payee, double amount,
                               std::string_view status = "A") {
  EncumbranceRecord e;
  e.setAccountCode({fund, 110, 1100, 610});
  e.setOrderDate("08-15-90");
  e.setPayee(payee);
  e.setPurpose("SUPPLIES");
  e.setAmount(amount);
  e.setPoNumber(po);
  e.setStatus(status);
  return e;
}

inline RevenueRecord Receipt(std::int16_t fund, double number, double amount) {
  return sums::Received({fund, 1110}, "09-05-90", number, "LUNCH SALES", amount);
}

inline VoidedExpenditureRecord VoidOf(std::int16_t fund, std::string_view voidDate, double amount) {
  return sums::Voided({fund, 110, 1100, 610}, amount, 5001, voidDate, "07-01-90", "ACME SUPPLY", 0, "C");
}

// One run of JRLIST: the hand-over code, the working month, the keys typed (the disk file's
// name is answered with REPORT.TXT where the listing asks for it), keys seen by the listing's
// key checks after its lines.
class ListingRun {
 public:
  ListingRun() { WriteSettingsRecord(settings); }

  PassInfoRecord settings = sums::Settings();
  HandOverBlock block = TestBlock();
  Bench bench;
  Outcome out;

  // Sets the working month in the settings (and writes them again).
  void workingMonth(std::string_view code, std::int16_t fiscalMonth) {
    settings.setMonthCode(code);
    settings.setFiscalMonth(fiscalMonth);
    WriteSettingsRecord(settings);
  }

  // The keys of the questions, then the disk file's name when printing.
  Outcome run(const std::string& code, const std::string& answers, bool printed = true) {
    block.handOverCode = code;
    bench.keys.type(answers);
    if (printed) bench.keys.type("REPORT.TXT").key(platform::keys::Enter);
    return finish();
  }
  // Keys for the listing's key checks, after the questions.
  ListingRun& escAfterLine(int n) {
    pollKeys.clear();
    for (int i = 1; i < n; ++i) pollKeys.push_back(false);
    pollKeys.push_back(true);
    return *this;
  }
  std::vector<std::string> report() const { return ReportLines(ReadFile("REPORT.TXT")); }

 private:
  Outcome finish() {
    // A key other than Esc pauses the listing until the next key; Esc then stops it.
    for (bool esc : pollKeys) {
      if (esc) {
        bench.keys.keyAtPoll(platform::keys::Esc);
      } else {
        bench.keys.keyAtPoll(" ").type(" ");
      }
    }
    out = bench.run(RunJrlist, block);
    return out;
  }
  std::vector<bool> pollKeys;
};

// The fund totals block of the printed listings, from the form feed that starts it.
inline std::vector<std::string> FundTotals(std::initializer_list<std::string> fundLines,
                                           const std::string& total) {
  std::vector<std::string> lines = {"\f        FUND TOTALS", ""};
  lines.insert(lines.end(), fundLines.begin(), fundLines.end());
  lines.push_back("");
  lines.push_back(Cols({{1, "  TOTAL"}, {28, total}}));
  lines.push_back("\f");
  return lines;
}

// A fund's line in the totals: its number printed plain, two blanks, its name, its total
// through "############,.##" (sixteen places).
inline std::string FundLine(const std::string& number, const std::string& name,
                            const std::string& total) {
  return number + "  " + Pad(name, 20) + Blanks(16 - total.size()) + total;
}

// The lines from the first one equal to `first` to the end.
inline std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& first) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == first) return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
  }
  ADD_FAILURE() << "no line \"" << first << "\"";
  return {};
}

}  // namespace lumen::testing::lists
