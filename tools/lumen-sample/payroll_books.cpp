/*
 * Builds the payroll files in memory and writes them whole, each replacing a file of the same
 * name. The accounts to charge are read first from the expenditure file in the same folder, so
 * that file has to be written earlier for the payroll to use it. Staff then collects the employees
 * with everything that hangs on them; its records refer to one another by one-based record number,
 * which is simply their place in a vector, so records are only ever appended. The small payroll is
 * spelled out employee by employee, the large one is drawn from a seeded engine. Both end with the
 * same helpers, which take the budget's accounts from the pay accounts just made.
 */
#include "tools/lumen-sample/payroll_books.h"

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "console/accounts.h"
#include "console/recordfile.h"
#include "records/accounts.h"
#include "records/payroll.h"
#include "tools/lumen-sample/record_files.h"

namespace lumen::sample {

namespace {

namespace fs = std::filesystem;

// The employee files as they grow: records are appended deduction first, then the pay account
// that links them, then the employee, as the payroll programs outside add them.
struct Staff {
  // Record n of a file is element n - 1 of its vector. Removing or reordering elements would leave
  // the links already stored pointing at other records.
  std::vector<EmployeeRecord> employees;
  std::vector<PayAccountRecord> payAccounts;
  std::vector<EmployeeDeductionRecord> deductions;
  // Nothing links to these lines by number: each carries its employee number, pay-account slot and
  // deduction code itself.
  std::vector<YtdDeductionRecord> ytdLines;
  // Matched to the employees by position alone, so the flags have to be added in employee order.
  // The list may be shorter than the employees'.
  std::vector<PayEncumbranceFlagsRecord> flags;

  // A deduction with its year's total; its record number.
  std::int16_t deduction(std::int16_t code, double ytd) {
    // The size after appending is the one-based number of the new record. Links are 16-bit, so the
    // numbering holds up to 32767 deductions.
    EmployeeDeductionRecord d;
    d.setDeductionCode(code);
    d.setYtdAmount(ytd);
    deductions.push_back(d);
    return static_cast<std::int16_t>(deductions.size());
  }

  // A pay account with deductions in the given slots (slot, code); its record number.
  std::int16_t payAccount(const ExpenditureAccountCode& charge, double monthly,
                          const std::vector<std::pair<int, std::int16_t>>& slots) {
    // The same amount goes into all twelve months, and the deductions' totals derive from their
    // sum, so the files agree with one another.
    PayAccountRecord a;
    a.setChargeAccount(charge);
    double ytd = 0;
    for (int m = 1; m <= 12; ++m) {
      a.setMonthAmount(m, monthly);
      ytd += monthly;
    }
    a.setYtdAmount(ytd);
    for (const auto& [slot, code] : slots) {
      // The factor code / (code + 1) gives different codes different totals. At 2900.00 a month
      // the year is 34800.00, and 2 percent of it is 696.00: code 1 gets half, 348.00, and code 3
      // three quarters, 522.00. The product is already a double when it is divided, so nothing is
      // cut to whole numbers.
      a.setDeductionLink(slot, deduction(code, ytd * 0.02 * code / (code + 1)));
    }
    payAccounts.push_back(a);
    return static_cast<std::int16_t>(payAccounts.size());
  }

  // The employee, with its pay accounts in the given slots (slot, pay-account record), and last
  // year's deduction lines under each.
  void employee(EmployeeRecord e, const std::vector<std::pair<int, std::int16_t>>& slots) {
    // The employee is appended only at the end, so its record number is one more than the present
    // count. The lines below need it before then.
    const auto number = static_cast<std::int16_t>(employees.size() + 1);
    for (const auto& [slot, link] : slots) {
      e.setPayAccountLink(slot, link);
      // The link is a one-based record number and the vector counts from zero. The pay account
      // must therefore have been added before its employee.
      const PayAccountRecord& a = payAccounts[static_cast<std::size_t>(link - 1)];
      for (int d = 1; d <= kDeductionSlots; ++d) {
        if (a.deductionLink(d) == kEmptySlot) continue;
        YtdDeductionRecord y;
        y.setEmployeeNumber(number);
        y.setPayAccountSlot(static_cast<std::int16_t>(slot));
        // The pay account holds only the deduction's record number; the code has to be fetched
        // from the deduction itself.
        y.setDeductionCode(deductions[static_cast<std::size_t>(a.deductionLink(d) - 1)].deductionCode());
        for (int m = 1; m <= 12; ++m) {
          // The amounts show where a line came from: A follows the deduction slot and B the
          // pay-account slot. Deduction slot 4 under pay-account slot 7 gives 40.00 and 17.50 in
          // every month.
          y.setAmountA(m, 10.0 * d);
          y.setAmountB(m, 2.5 * slot);
        }
        // One line for each filled slot, with no check for repeats. A pay account linked from two
        // slots gives its lines twice, once under each slot, and a code held in two deduction
        // slots gives two lines with the same employee, slot and code.
        ytdLines.push_back(y);
      }
    }
    employees.push_back(std::move(e));
  }

  void write(const fs::path& dir) const {
    WriteFresh(dir / kEmployeeFile, employees);
    WriteFresh(dir / kPayAccountFile, payAccounts);
    WriteFresh(dir / kDeductionFile, deductions);
    WriteFresh(dir / kYtdDeductionFile, ytdLines);
    WriteFresh(dir / kPayEncumbranceFlagsFile, flags);
  }
};

// The state and the year-to-date count are the same for everyone. The pay-account links are left
// for Staff::employee to set.
EmployeeRecord Person(const std::string& name, std::string_view status, const std::string& street,
                      const std::string& city, const std::string& zip, const std::string& ssn,
                      const std::string& sex, const std::string& marital, int age,
                      const std::string& general) {
  EmployeeRecord e;
  e.setEmployeeName(name);
  e.setEmployeeStatus(status);
  e.setStreetAddress(street);
  e.setCity(city);
  e.setState("IL");
  e.setZipCode(zip);
  e.setSocialSecurityNumber(ssn);
  e.setSex(sex);
  e.setMaritalStatus(marital);
  e.setYtdCount(26);
  e.setAge(static_cast<std::int16_t>(age));
  e.setGeneralData(general);
  return e;
}

// One character for each pay-account slot, the first for slot 1: "NYNNNNYNNN" marks slots 2 and 7.
PayEncumbranceFlagsRecord Flags(std::string_view flags) {
  PayEncumbranceFlagsRecord f;
  f.setEncumberFlags(flags);
  return f;
}

// A pay check's detail as the payroll writes it: gross and net pay, check number, a spare
// amount, the status, then the pay date's month and day and the rest blank.
PayCheckDetailBlock Detail(double gross, double checkNumber, char status, int month, int day) {
  // The block is filled byte by byte at fixed offsets: four eight-byte reals from 0 to 31, then
  // the status, then the month at 33 and the day at 35. Net pay is 78 percent of gross, so 2900.00
  // gives 2262.00.
  PayCheckDetailBlock d;
  auto* at = reinterpret_cast<unsigned char*>(d.stored.data());
  EncodeReal(gross, at);
  EncodeReal(gross * 0.78, at + 8);
  EncodeReal(checkNumber, at + 16);
  EncodeReal(0, at + 24);
  d.stored[PayCheckDetailBlock::kCheckStatusOffset] = status;
  d.stored[33] = static_cast<char>(month);
  d.stored[35] = static_cast<char>(day);
  // Blanks start at 37, behind the date. Bytes 34 and 36 are not written here and keep what a new
  // block holds.
  for (std::size_t i = 37; i < d.stored.size(); ++i) d.stored[i] = ' ';
  return d;
}

// The kind decides which file the payee number counts in: the employees for an employee check, the
// deduction catalogue for a "D" check.
MonthPayCheckRecord MonthCheck(std::string_view kind, int payee, const PayCheckDetailBlock& d) {
  MonthPayCheckRecord c;
  c.setCheckKind(kind);
  c.setPayeeRecord(static_cast<std::int16_t>(payee));
  c.setDetail(d);
  return c;
}

// An outstanding check carries its payee as text instead of a record number, so the name need not
// occur in the other files.
OutstandingPayCheckRecord Outstanding(const std::string& payee, const PayCheckDetailBlock& d) {
  OutstandingPayCheckRecord c;
  c.setPayeeName(payee);
  c.setDetail(d);
  return c;
}

DeductionCatalogRecord Payee(const std::string& name) {
  DeductionCatalogRecord c;
  c.setDeductionName(name);
  return c;
}

// The charge accounts: the data set's expenditure accounts already written, or a few of their
// own when there are none.
std::vector<ExpenditureAccountCode> ChargeAccounts(const fs::path& dir, const std::string& suffix) {
  // The result is never empty, because the fallback also applies when every account in the file is
  // deleted. The callers rely on this when they take a remainder by its size.
  std::vector<ExpenditureAccountCode> codes;
  for (const auto& a : ReadIfPresent<ExpenditureAccountRecord>(dir / ExpenditureAccountFileName(suffix))) {
    if (a.status() != StatusDeleted) codes.push_back(a.accountCode());
  }
  if (codes.empty()) codes = {{10, 110, 1100, 610}, {10, 120, 2410, 610}, {20, 310, 3100, 630}};
  return codes;
}

// A record of the quarter's FICA file, whose layout is the payroll's own.
struct FicaLine {
  static constexpr std::size_t kLength = kQuarterFicaLength;
  // Starts as blanks, so whatever is not set afterwards stays blank in the file.
  Record bytes{std::vector<unsigned char>(kLength, ' ')};
};

// The files every payroll keeps whatever its size: the quarterly totals, the quarter's FICA
// records, the school's settings and the payroll budget of the accounts charged.
void WriteYearFiles(const fs::path& dir, const std::string& suffix,
                    const std::vector<ExpenditureAccountCode>& charged, std::size_t budgetLines) {
  std::vector<QuarterTotalsRecord> quarters;
  for (int r = 1; r <= QuarterTotalsRecord::kRecordsZeroed; ++r) {
    QuarterTotalsRecord q;
    // Record and quarter can both be read off the amount: record 2, quarter 3 holds 200 + 37.50 =
    // 237.50.
    for (int k = 1; k <= 4; ++k) q.setQuarterAmount(k, 100.0 * r + 12.5 * k);
    quarters.push_back(q);
  }
  WriteFresh(dir / kQuarterTotalsFile, quarters);

  std::vector<FicaLine> fica(4);
  for (std::size_t i = 0; i < fica.size(); ++i) fica[i].bytes.setReal(0, 1234.56 * (i + 1));
  WriteFresh(dir / kQuarterFicaFile, fica);

  SchoolRecord school;
  school.setCheckWritingFlag(kCheckWritingInUse);
  WriteFresh(dir / kSchoolFile, std::vector<SchoolRecord>{school});

  std::vector<PayrollBudgetRecord> budget;
  // Stops at whichever ends first, the accounts or the limit. The accounts arrive one per pay
  // account, so an account charged by several pay accounts can have several lines.
  for (std::size_t i = 0; i < charged.size() && i < budgetLines; ++i) {
    PayrollBudgetRecord b;
    b.setChargeAccount(charged[i]);
    b.setDataSetSuffix(suffix);
    b.setSpentAmount(1000.0 * (i + 1));
    b.setBudgetAmount(5000.0 * (i + 1));
    budget.push_back(b);
  }
  WriteFresh(dir / kPayrollBudgetFile, budget);
}

// The files the payroll programs outside keep for themselves (tax tables, the zero-deduction
// list, the W-2 file, the cash file), which the year start never reads and the roll-over
// copies by length: records of placeholder bytes, numbered so that a copy shows its order.
void WriteByLengthFiles(const fs::path& dir, int records) {
  for (const PayrollTransferRow& row : kPayrollTransferTable) {
    if (!row.byLengthOnly) continue;
    const std::string name = row.name;
    fs::remove(dir / name);
    // The length comes from the table row at run time, whereas WriteFresh takes it from the record
    // type, so the steps of a fresh file are repeated here. Removing the old file first keeps
    // longer earlier contents from surviving behind the new records.
    RecordFile file((dir / name).string(), row.recordLength);
    std::vector<Record> placeholders;
    for (int r = 1; r <= records; ++r) {
      std::string text = name + " RECORD " + std::to_string(r);
      // Pads the text with blanks to the record length, or cuts it when the record is shorter.
      text.resize(row.recordLength, ' ');
      placeholders.emplace_back(std::vector<unsigned char>(text.begin(), text.end()));
    }
    WriteRecords(file, placeholders);
    file.flush();
  }
}

}  // namespace

// The hand-made records depend on one another by number: the checks below name employees 1 to 6
// and payees 1 to 3 by their order here, and the flags follow the employees' order. Inserting an
// employee in the middle means renumbering both.
void WritePayrollBooks(const std::string& booksDir, const std::string& suffix,
                       int fiscalStartMonth) {
  const fs::path dir(booksDir);
  const std::vector<ExpenditureAccountCode> charge = ChargeAccounts(dir, suffix);
  // Wraps round when there are few accounts: with the three fallback codes, account(3) is the
  // first again and account(4) the second.
  auto account = [&](std::size_t i) { return charge[i % charge.size()]; };

  Staff s;
  // 1: one pay account, three deductions.
  s.employee(Person("ADAMS, MARGARET", StatusActive, "14 OAK ST", "SPRINGFIELD", "62701",
                    "321-54-9876", "F", "M", 44, "TEACHER GRADE 4"),
             {{1, s.payAccount(account(0), 2900.00, {{1, 1}, {2, 2}, {3, 3}})}});
  // 2: pay accounts in slots 2 and 7 only.
  {
    std::int16_t first = s.payAccount(account(1), 1650.00, {{1, 1}, {2, 3}});
    std::int16_t second = s.payAccount(account(2), 410.00, {{1, 2}, {4, 40}});
    s.employee(Person("BAKER, THOMAS J", StatusActive, "201 ELM AVE", "CHATHAM", "626291102",
                      "412-66-1020", "M", "S", 37, "CUSTODIAN / BUS DRIVER"),
               {{2, first}, {7, second}});
  }
  // 3: left in the year, deleted.
  s.employee(Person("CARTER, LINDA", StatusDeleted, "9 RIVER RD", "ROCHESTER", "62563",
                    "298-31-4470", "F", "S", 29, "AIDE - LEFT IN MARCH"),
             {{1, s.payAccount(account(3), 980.00, {{1, 1}})}});
  // 4: one pay account linked from two slots.
  {
    // Added once and linked twice, so the file has one pay account while the year-to-date lines
    // appear under both slots.
    std::int16_t shared = s.payAccount(account(4), 2100.00, {{1, 1}, {2, 2}});
    s.employee(Person("DAVIS, ROBERT", StatusActive, "77 PRAIRIE LN", "SPRINGFIELD", "62704",
                      "355-12-8890", "M", "M", 52, "PRINCIPAL"),
               {{1, shared}, {2, shared}});
  }
  // 5: the same deduction code in two slots of one pay account.
  s.employee(Person("EVANS, SUSAN", StatusActive, "3 MAPLE CT", "SHERMAN", "62684",
                    "367-90-1234", "F", "M", 31, "TEACHER MUSIC"),
             {{1, s.payAccount(account(1), 2650.00, {{1, 1}, {2, 2}, {5, 2}})}});
  // 6: two pay accounts, with no flags record yet.
  {
    std::int16_t first = s.payAccount(account(0), 2400.00, {{1, 3}});
    std::int16_t second = s.payAccount(account(2), 300.00, {{1, 1}});
    s.employee(Person("FOSTER, JAMES", StatusActive, "1450 WABASH AVE", "SPRINGFIELD", "62702",
                      "340-77-5511", "M", "S", 26, "TEACHER SCIENCE / COACH"),
               {{1, first}, {3, second}});
  }
  // Flags for the first five employees only.
  s.flags = {Flags("YNNNNNNNNN"), Flags("NYNNNNYNNN"), Flags("NNNNNNNNNN"), Flags("YYNNNNNNNN"),
             Flags("NNNNNNNNNN")};
  s.write(dir);

  WriteFresh(dir / kDeductionCatalogFile,
             std::vector<DeductionCatalogRecord>{Payee("STATE RETIREMENT SYS"),
                                                 Payee("FIRST NATIONAL BANK"),
                                                 Payee("TEACHERS ASSOCIATION")});

  // The checks of the year's first two months, and those left from the year before.
  const int first = fiscalStartMonth;
  // The month after the first, wrapping at the year's end: 7 gives 8, and 12 gives 12 % 12 + 1 =
  // 1.
  const int second = fiscalStartMonth % 12 + 1;
  WriteFresh(dir / kOutstandingPayCheckFile,
             std::vector<OutstandingPayCheckRecord>{
                 Outstanding("ADAMS, MARGARET", Detail(2900.00, 4410, '2', 6, 15)),
                 Outstanding("STATE RETIREMENT SYS", Detail(812.40, 4415, '2', 6, 30)),
                 Outstanding("BAKER, THOMAS J", Detail(1650.00, 4402, '3', 5, 31))});
  // Gross pay matches the monthly amounts above: employee 2 gets 1650.00 + 410.00 = 2060.00, and
  // employee 4, whose one pay account sits in two slots, gets 2100.00 once.
  WriteFresh(dir / MonthPayCheckFileName(first),
             std::vector<MonthPayCheckRecord>{
                 MonthCheck(kEmployeeCheck, 1, Detail(2900.00, 4501, '2', first, 31)),
                 MonthCheck(kEmployeeCheck, 2, Detail(2060.00, 4502, '2', first, 31)),
                 MonthCheck(kEmployeeCheck, 4, Detail(2100.00, 4503, '3', first, 31)),
                 MonthCheck("D", 1, Detail(640.10, 4504, '2', first, 31)),
                 MonthCheck("D", 2, Detail(1502.75, 4505, '3', first, 31))});
  // Checks with status '1' have no number yet and carry 0.
  WriteFresh(dir / MonthPayCheckFileName(second),
             std::vector<MonthPayCheckRecord>{
                 MonthCheck(kEmployeeCheck, 1, Detail(2900.00, 0, '1', second, 31)),
                 MonthCheck(kEmployeeCheck, 5, Detail(2650.00, 4601, '2', second, 31)),
                 MonthCheck("D", 3, Detail(96.00, 0, '1', second, 31)),
                 MonthCheck(kEmployeeCheck, 6, Detail(2700.00, 4602, '3', second, 31))});

  std::vector<ExpenditureAccountCode> charged;
  for (const auto& a : s.payAccounts) charged.push_back(a.chargeAccount());
  WriteYearFiles(dir, suffix, charged, 3);
  WriteByLengthFiles(dir, 3);
}

// Every draw advances the one engine, so adding, dropping or moving a draw changes all the values
// after it for the same seed.
void WriteLargePayrollBooks(const std::string& booksDir, const std::string& suffix,
                            std::uint64_t seed, const LargePayrollSize& size) {
  const fs::path dir(booksDir);
  const std::vector<ExpenditureAccountCode> charge = ChargeAccounts(dir, suffix);
  // The raw numbers of this engine are fixed by the language for every machine.
  std::mt19937_64 engine(seed);
  // Gives 0 to n - 1, or 0 without a draw when n is not positive. A plain remainder is used
  // because the standard distributions may give different values from one library to another.
  auto below = [&](int n) { return n <= 0 ? 0 : static_cast<int>(engine() % static_cast<std::uint64_t>(n)); };
  // Both ends are included: between(1, 3) is 1 + below(3).
  auto between = [&](int low, int high) { return low + below(high - low + 1); };

  constexpr std::array<const char*, 16> kLast = {
      "ANDERSON", "BROWN",  "CLARK",  "DAVIS",  "EVANS",  "FISHER", "GARCIA", "HARRIS",
      "JOHNSON",  "KELLER", "LEWIS",  "MILLER", "NELSON", "OWENS",  "PARKER", "WILSON"};
  constexpr std::array<const char*, 12> kFirst = {"ANN",   "BOB",   "CAROL", "DAN",
                                                  "EMMA",  "FRANK", "GRACE", "HENRY",
                                                  "IRENE", "JACK",  "KATE",  "LEO"};
  Staff s;
  s.flags.reserve(static_cast<std::size_t>(size.employees));
  for (int e = 1; e <= size.employees; ++e) {
    std::array<bool, kPayAccountSlots> used{};
    std::vector<std::pair<int, std::int16_t>> slots;
    std::string flags(kNothingEncumbered);
    const int accounts = between(1, 3);
    for (int k = 0; k < accounts; ++k) {
      int slot = 0;
      // Draws again until the slot is free, so no pay account overwrites another's link. At most
      // three are drawn, so three slots are enough for the loop to end.
      do slot = between(1, kPayAccountSlots); while (used[static_cast<std::size_t>(slot - 1)]);
      used[static_cast<std::size_t>(slot - 1)] = true;
      std::array<bool, kDeductionSlots> taken{};
      std::vector<std::pair<int, std::int16_t>> deductions;
      const int count = between(3, 8);
      for (int j = 0; j < count; ++j) {
        int d = 0;
        // The same for deductions; with up to eight of them, fewer than eight slots would keep
        // this loop from ending.
        do d = between(1, kDeductionSlots); while (taken[static_cast<std::size_t>(d - 1)]);
        taken[static_cast<std::size_t>(d - 1)] = true;
        // Now and then a code past two digits, which the deduction lines' keys cut.
        auto code = static_cast<std::int16_t>(below(20) == 0 ? between(100, 140) : between(1, 40));
        deductions.emplace_back(d, code);
      }
      const auto& code = charge[static_cast<std::size_t>(below(static_cast<int>(charge.size())))];
      // Drawn in whole cents and then divided, which gives 500.00 to 6000.00 a month.
      slots.emplace_back(slot, s.payAccount(code, between(50000, 600000) / 100.0, deductions));
      if (below(2) == 0) flags[static_cast<std::size_t>(slot - 1)] = kEncumbered;
    }
    // The running number keeps names distinct, since 16 last and 12 first names make only 192
    // pairs. The limits 16 and 12 must match the array sizes.
    const std::string name = std::string(kLast[static_cast<std::size_t>(below(16))]) + ", " +
                             kFirst[static_cast<std::size_t>(below(12))] + " " +
                             std::to_string(e);
    s.employee(Person(name, below(30) == 0 ? StatusDeleted : StatusActive,
                      std::to_string(between(1, 9999)) + " MAIN ST", "SPRINGFIELD", "62701",
                      std::to_string(between(100, 899)) + "-" + std::to_string(between(10, 99)) +
                          "-" + std::to_string(between(1000, 9999)),
                      below(2) ? "M" : "F", below(2) ? "M" : "S", between(22, 66), "STAFF"),
               slots);
    // Pushed in step with the employee, so every employee here has a flags record under the same
    // number.
    s.flags.push_back(Flags(flags));
  }
  s.write(dir);

  std::vector<DeductionCatalogRecord> payees;
  for (int i = 1; i <= size.payees; ++i) {
    payees.push_back(Payee("DEDUCTION PAYEE " + std::to_string(i)));
  }
  WriteFresh(dir / kDeductionCatalogFile, payees);

  double checkNumber = 10000;
  // Check numbers run on through the outstanding checks and then all twelve months, starting at
  // 10001 because the counter is raised before use.
  auto check = [&](int month) {
    // Picks a character of the string: status 2 appears twice, so it comes up about half the time,
    // and 1 and 3 a quarter each.
    const char status = "1223"[below(4)];
    return Detail(between(5000, 600000) / 100.0, ++checkNumber, status, month, between(1, 28));
  };
  std::vector<OutstandingPayCheckRecord> outstanding;
  for (int i = 0; i < size.outstandingChecks; ++i) {
    outstanding.push_back(Outstanding("PAYEE OF LAST YEAR " + std::to_string(i + 1), check(6)));
  }
  WriteFresh(dir / kOutstandingPayCheckFile, outstanding);
  for (int m = 1; m <= 12; ++m) {
    std::vector<MonthPayCheckRecord> checks;
    checks.reserve(static_cast<std::size_t>(size.checksPerMonth));
    for (int i = 0; i < size.checksPerMonth; ++i) {
      // About four checks in five go to employees. The payee number is then drawn from the range
      // of the matching file, so it points at an existing record as long as that file is not
      // empty.
      const bool employee = below(5) != 0;
      checks.push_back(MonthCheck(employee ? kEmployeeCheck : "D",
                                  employee ? between(1, size.employees) : between(1, size.payees),
                                  check(m)));
    }
    WriteFresh(dir / MonthPayCheckFileName(m), checks);
  }

  std::vector<ExpenditureAccountCode> charged;
  for (const auto& a : s.payAccounts) charged.push_back(a.chargeAccount());
  WriteYearFiles(dir, suffix, charged, 200);
  WriteByLengthFiles(dir, 300);
}

}  // namespace lumen::sample
