// The detail of the revenue report: one block per revenue account with the month's receipts
// credited to it and the month's refunds taken off it, then the month's refunds as a list.
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/numbers.h"
#include "programs/JRSUMS/revenue.h"

namespace lumen::jrsums {

// The fund fills the upper 16 bits and the source the lower 16: fund 1 with source 1234 gives
// 65536 + 1234 = 66770. Passing through 16 bits first keeps a negative source from spreading its
// sign bits over the fund. Keys are distinct as long as both numbers fit in 16 bits.
std::uint32_t RevenueKey(int fund, int source) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(fund)) << 16 |
         static_cast<std::uint16_t>(source);
}

namespace {

using ByAccount = RecordGroups<std::uint32_t>;
using Entries = std::span<const ByAccount::Entry>;

// Groups the month's receipts and refunds by account key, then prints a block per account from the
// groups. The refunds list reads the books directly, so it works without printBlocks having run.
// page_ carries the line count from one block to the next.
class RevenueDetail {
 public:
  RevenueDetail(Run& run, const RevenueBooks& books) : run_(run), books_(books), out_(run.out) {}

  void printBlocks() {
    // Receipts are typed with the full source; a budget kept at three digits books them to
    // the account of their tens. Refunds keep matching on the source exactly as stored.
    const int sourceDivisor = run_.settings.sourceDigits() == 4 ? 1 : 10;
    for (int i = 0; i < static_cast<int>(books_.receipts.size()); ++i) {
      const RevenueRecord& r = books_.receipts[static_cast<std::size_t>(i)];
      receipts_.add(RevenueKey(r.fund(), CutToBudgetLevel(r.source(), sourceDivisor)), i, r);
    }
    // Must follow the last add and come before the first look-up, because of() reads the arrays
    // that finish builds.
    receipts_.finish();
    for (int i = 0; i < static_cast<int>(books_.refunds.size()); ++i) {
      const RefundRecord& r = books_.refunds[static_cast<std::size_t>(i)];
      if (inMonth(r)) refunds_.add(RevenueKey(r.fund(), r.source()), i, r);
    }
    refunds_.finish();
    const auto& accounts = books_.accounts;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
      // Touches the next account's records before the current block prints. This affects speed
      // alone; the output is the same without it.
      if (i + 1 < accounts.size()) fetchBlock(accounts[i + 1]);
      if (accounts[i].status() != StatusDeleted) printBlock(accounts[i]);
      AbortCheck(run_);
    }
    out_.formFeed();
  }

  // Lists the month's refunds in file order, whether or not an account matches them. A first pass
  // looks for one, so that a month without refunds gets neither a heading nor a form feed.
  void printRefundsList() {
    bool any = false;
    for (const RefundRecord& r : books_.refunds) any = any || inMonth(r);
    if (!any) return;
    out_.printAt(40, "REFUNDED REVENUES FOR " + run_.workingMonthName);
    out_.endLine();
    out_.endLine();
    out_.printAt(1, "ACCOUNT");
    out_.printAt(18, "CHECK #");
    out_.printAt(30, "TO WHOM");
    out_.printAt(53, "AMOUNT");
    out_.printAt(70, "DATE");
    out_.endLine();
    out_.endLine();
    const bool project = run_.settings.useProjectCode() == "Y";
    for (const RefundRecord& r : books_.refunds) {
      if (inMonth(r)) {
        ReportLine& line = out_.startLine();
        line.at(1, FormatRevenueAccount(r.fund(), r.source()));
        if (project) line.put("-").put(r.projectView());
        line.at(18, kNumberMask, r.checkNumber())
            .at(30, r.payeeView())
            .at(50, kDetailAmountMask, r.amount())
            .at(70, r.refundDateView());
        out_.endLine(line);
      }
      AbortCheck(run_);
    }
    out_.formFeed();
  }

 private:
  // The working period was checked to be 1 to 12 at the start, so a date that gives period 0 does
  // not match.
  bool inMonth(const RefundRecord& r) const {
    return run_.periodOf(r.refundDate()) == run_.workingPeriod;
  }

  void fetchBlock(const RevenueAccountRecord& account) {
    const std::uint32_t key = RevenueKey(account.fund(), account.source());
    FetchBlock(books_.receipts, receipts_.of(key));
    FetchBlock(books_.refunds, refunds_.of(key));
  }

  // Counts and sums before printing, because the head line shows the net amount and the page rule
  // needs the number of detail lines. Receipts of 500 and 200 with a refund of 50 give 3 lines and
  // a net of 650.
  void printBlock(const RevenueAccountRecord& account) {
    const std::uint32_t key = RevenueKey(account.fund(), account.source());
    const Entries receipts = receipts_.of(key);
    const Entries refunds = refunds_.of(key);
    int n = 0;
    double monthNet = 0;
    for (const auto& e : receipts) {
      ++n;
      monthNet += e.amount;
    }
    for (const auto& e : refunds) {
      ++n;
      monthNet -= e.amount;
    }
    // An account without receipts or refunds this month leaves no trace in the detail.
    if (n == 0) return;

    if (page_.keepTogether(n)) out_.formFeed();
    ReportLine& head = out_.startLine();
    head.at(30, books_.sourceNames.text(account.source()))
        .at(60, FormatRevenueAccount(account.fund(), account.source()))
        .at(85, "REVENUES THIS MONTH: ")
        .put(kDetailAmountMask, monthNet);
    out_.endLine(head);
    out_.endLine();
    out_.endLine(PutTexts(out_.startLine(),
                          {{1, "DATE"}, {11, "RECEIPT #"}, {22, "DESCRIPTION"}, {52, "AMOUNT"}}));
    out_.endLine();
    // The head, the titles and the empty line after each. Lines sent to the report must be counted
    // here, or the page breaks drift.
    page_.count(4);

    // Runs on from the receipts into the refunds, since n counts both; starting again at the
    // refunds would misjudge how many lines are left.
    int k = 0;
    for (const auto& entry : receipts) {
      const RevenueRecord& r = books_.receipts[static_cast<std::size_t>(entry.record)];
      // This call also counts the detail line, so no count() follows for it.
      if (page_.beforeDetailLine(n, ++k)) out_.formFeed();
      ReportLine& line = out_.startLine();
      line.at(1, r.receiptDateView())
          .at(11, kNumberMask, r.receiptNumber())
          .at(22, r.descriptionView())
          .at(49, kDetailAmountMask, r.amount());
      out_.endLine(line);
    }
    for (const auto& entry : refunds) {
      const RefundRecord& r = books_.refunds[static_cast<std::size_t>(entry.record)];
      if (page_.beforeDetailLine(n, ++k)) out_.formFeed();
      ReportLine& line = out_.startLine();
      // The amount is printed negative, so that the column adds up to the net in the head.
      line.at(1, r.refundDateView())
          .at(11, kNumberMask, r.checkNumber())
          .at(22, r.purposeView())
          .at(49, kDetailAmountMask, -r.amount())
          .put("  **REFUND**");
      out_.endLine(line);
    }
    out_.endLine(out_.startLine().repeat('-', 129));
    out_.endLine();
    page_.count(2);
  }

  Run& run_;
  const RevenueBooks& books_;
  ReportWriter& out_;
  DetailPage page_;
  ByAccount receipts_;
  ByAccount refunds_;
};

}  // namespace

void PrintRevenueDetail(Run& run, const RevenueBooks& books) {
  RevenueDetail detail(run, books);
  // Without receipts no block is printed, and the month's refunds appear in the list alone.
  if (!books.receipts.empty()) detail.printBlocks();
  detail.printRefundsList();
}

}  // namespace lumen::jrsums
