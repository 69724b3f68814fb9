// The large books of the benchmarks: the working month ends with expenditures waiting for the
// next check run, each with a live address record of its own.
#include "tools/lumen-sample/large_books.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "records/journal.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"

namespace lumen {
namespace {

TEST(LargeBooks, LeaveTheLastExpendituresOfTheWorkingMonthUnwritten) {
  testing::TempDir dir;
  sample::LargeBooksSize size;
  size.funds = 20;
  size.expenditureAccounts = 200;
  size.revenueAccounts = 40;
  size.expenditureSubAccounts = 100;
  size.revenueSubAccounts = 20;
  size.vendors = 50;
  size.openEncumbrances = 50;
  size.closedEncumbrances = 10;
  size.workingMonthExpenditures = 3000;
  size.unwrittenWorkingMonthExpenditures = 1200;
  size.workingMonthReceipts = 10;
  size.earlierMonthExpenditures = 2000;
  size.earlierMonthReceipts = 10;
  size.voids = size.refunds = size.reimbursements = size.priorYearChecks = 10;
  // Fiscal year from July: the working month 3 is September.
  sample::WriteLargeBooks(dir.path().string(), "A", "1990", 7, 1, size);

  const auto month = testing::ReadAll<ExpenditureRecord>(dir.path() / "SEP.EXA");
  const auto addresses = testing::ReadAll<CheckAddressRecord>(dir.path() / "ADRS.A");
  ASSERT_EQ(month.size(), 3000u);
  std::set<std::int16_t> slots;
  for (std::size_t i = 0; i < month.size(); ++i) {
    const ExpenditureRecord& x = month[i];
    if (i < 1800) {
      EXPECT_NE(x.checkStatus(), CheckEntered) << "record " << i + 1;
      continue;
    }
    ASSERT_EQ(x.checkStatus(), CheckEntered) << "record " << i + 1;
    EXPECT_EQ(x.checkNumber(), UnwrittenCheckNumber);
    ASSERT_GE(x.addressRecord(), 1);
    ASSERT_LE(static_cast<std::size_t>(x.addressRecord()), addresses.size());
    EXPECT_EQ(addresses[static_cast<std::size_t>(x.addressRecord() - 1)].status(), StatusActive);
    EXPECT_TRUE(slots.insert(x.addressRecord()).second) << "record " << i + 1;
  }
}

}  // namespace
}  // namespace lumen
