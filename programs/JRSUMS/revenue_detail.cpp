// The detail of the revenue report: one block per revenue account with the month's receipts
// credited to it and the month's refunds taken off it, then the month's refunds as a list.
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/numbers.h"
#include "programs/JRSUMS/revenue.h"

namespace lumen::jrsums {

std::uint32_t RevenueKey(int fund, int source) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(fund)) << 16 |
         static_cast<std::uint16_t>(source);
}

namespace {

using ByAccount = RecordGroups<std::uint32_t>;
using Entries = std::span<const ByAccount::Entry>;

std::string Amount(double v) { return kDetailAmountMask(v); }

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
    receipts_.finish();
    for (int i = 0; i < static_cast<int>(books_.refunds.size()); ++i) {
      const RefundRecord& r = books_.refunds[static_cast<std::size_t>(i)];
      if (inMonth(r)) refunds_.add(RevenueKey(r.fund(), r.source()), i, r);
    }
    refunds_.finish();
    const auto& accounts = books_.accounts;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
      if (i + 1 < accounts.size()) fetchBlock(accounts[i + 1]);
      if (accounts[i].status() != StatusDeleted) printBlock(accounts[i]);
      AbortCheck(run_);
    }
    out_.formFeed();
  }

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
    for (const RefundRecord& r : books_.refunds) {
      if (inMonth(r)) {
        std::string account = FormatRevenueAccount(r.fund(), r.source());
        if (run_.settings.useProjectCode() == "Y") account += "-" + r.project();
        out_.printAt(1, account);
        out_.printAt(18, kNumberMask, r.checkNumber());
        out_.printAt(30, r.payee());
        out_.printAt(50, kDetailAmountMask, r.amount());
        out_.printAt(70, r.refundDate());
        out_.endLine();
      }
      AbortCheck(run_);
    }
    out_.formFeed();
  }

 private:
  bool inMonth(const RefundRecord& r) const {
    return run_.periodOf(r.refundDate()) == run_.workingPeriod;
  }

  void fetchBlock(const RevenueAccountRecord& account) {
    const std::uint32_t key = RevenueKey(account.fund(), account.source());
    FetchBlock(books_.receipts, receipts_.of(key));
    FetchBlock(books_.refunds, refunds_.of(key));
  }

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
    if (n == 0) return;

    if (page_.keepTogether(n)) out_.formFeed();
    out_.printAt(30, books_.sourceNames.text(account.source()));
    out_.printAt(60, FormatRevenueAccount(account.fund(), account.source()));
    out_.printAt(85, "REVENUES THIS MONTH: " + Amount(monthNet));
    out_.endLine();
    out_.endLine();
    out_.printAt(1, "DATE");
    out_.printAt(11, "RECEIPT #");
    out_.printAt(22, "DESCRIPTION");
    out_.printAt(52, "AMOUNT");
    out_.endLine();
    out_.endLine();
    page_.count(4);

    int k = 0;
    for (const auto& entry : receipts) {
      const RevenueRecord& r = books_.receipts[static_cast<std::size_t>(entry.record)];
      if (page_.beforeDetailLine(n, ++k)) out_.formFeed();
      out_.printAt(1, r.receiptDate());
      out_.printAt(11, kNumberMask, r.receiptNumber());
      out_.printAt(22, r.description());
      out_.printAt(49, kDetailAmountMask, r.amount());
      out_.endLine();
    }
    for (const auto& entry : refunds) {
      const RefundRecord& r = books_.refunds[static_cast<std::size_t>(entry.record)];
      if (page_.beforeDetailLine(n, ++k)) out_.formFeed();
      out_.printAt(1, r.refundDate());
      out_.printAt(11, kNumberMask, r.checkNumber());
      out_.printAt(22, r.purpose());
      out_.printAt(49, kDetailAmountMask, -r.amount());
      out_.print("  **REFUND**");
      out_.endLine();
    }
    out_.line(std::string(129, '-'));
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
  if (!books.receipts.empty()) detail.printBlocks();
  detail.printRefundsList();
}

}  // namespace lumen::jrsums
