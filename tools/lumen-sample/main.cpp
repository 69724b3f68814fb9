// lumen-sample DIR: writes a runnable installation into DIR, for trying the system and for
// tests: the settings file pointing at the programs built beside this tool, the users' file,
// and the books of two data sets in the year's folder, with an empty folder for the new year.
//
// Each family of master files has its own writer below; the books grow by adding writers.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "console/recordfile.h"
#include "handover/records.h"
#include "handover/settings.h"
#include "platform/backend.h"
#include "platform/errors.h"
#include "tools/lumen-sample/descriptor_books.h"
#include "tools/lumen-sample/fund_books.h"
#include "tools/lumen-sample/journal_books.h"
#include "tools/lumen-sample/journal_history.h"
#include "tools/lumen-sample/large_books.h"
#include "tools/lumen-sample/ledger_books.h"
#include "tools/lumen-sample/payroll_books.h"
#include "tools/lumen-sample/rollover_books.h"

namespace {

namespace fs = std::filesystem;

struct SampleDataSet {
  std::string suffix;
  std::string title;
  std::string organizationName;
  std::string useOperatingUnit;
  std::string useProjectCode;
};

struct Sample {
  fs::path dir;            // the installation
  std::string fiscalYear;  // the calendar year in which the sample's fiscal year starts
  int fiscalStartMonth = 7;
  std::string programDir;  // the built programs
  std::vector<SampleDataSet> dataSets;

  std::string booksFolder() const { return fiscalYear; }
  std::string newYearFolder() const { return std::to_string(std::stoi(fiscalYear) + 1); }
  fs::path books() const { return dir / booksFolder(); }
};

std::string ToolFolder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  std::string folder = ec ? std::string() : self.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The fiscal year in progress today.
std::string CurrentFiscalYear(int fiscalStartMonth) {
  lumen::platform::SystemClock clock;
  const std::string today = clock.today();  // "MM-DD-YYYY"
  int month = std::stoi(today.substr(0, 2));
  int year = std::stoi(today.substr(6, 4));
  return std::to_string(month >= fiscalStartMonth ? year : year - 1);
}

void WriteSettingsFile(const Sample& s) {
  std::ofstream out(s.dir / lumen::kSettingsFileName);
  out << "# Lumen's settings for the sample books made by lumen-sample. Every key is explained\n"
         "# in the lumen.toml at the top of the source tree. Folders are relative to this file.\n\n"
      << "title = \"LUMEN SAMPLE BOOKS\"\n"
      << "program_dir = \"" << s.programDir << "\"\n"
      << "users_dir = \".\"\n"
      << "books_dir = \"" << s.booksFolder() << "\"\n"
      << "old_year_dir = \"" << s.booksFolder() << "\"\n"
      << "new_year_dir = \"" << s.newYearFolder() << "\"\n"
      << "fiscal_start_month = " << s.fiscalStartMonth << "\n"
      << "entry_date = \"\"\n"
      << "user_number = 1\n"
      << "user_rights = \"YYYYY\"\n\n"
      << "[colors]\nnormal = 7\ndata = 15\nedit = 31\nmenu_bar = 112\nalert = 78\n\n"
      << "[printer]\ndevice = \"DISK FILE\"\nwidth = \"W\"\n"
      << "init_codes = \"\"\ncompress_codes = \"\"\nreset_codes = \"\"\n";
  for (const SampleDataSet& d : s.dataSets) {
    out << "\n[[data_set]]\nsuffix = \"" << d.suffix << "\"\ntitle = \"" << d.title << "\"\n";
  }
  if (!out) throw lumen::platform::RuntimeError(lumen::platform::err::DeviceIO);
}

// USERS.DAT: the one sample user, whose working month is chosen at the first month change.
void WriteUsers(const Sample& s) {
  lumen::RecordFile users((s.dir / "USERS.DAT").string(), lumen::UserRecord::kLength);
  lumen::UserRecord user;
  user.setMonthCode("");
  user.setFiscalMonth(0);
  users.write(1, user.record());
  users.close();
}

// The settings record of a data set, with the fields that the set-up outside the system
// fills. The working month and the month-totals flags are the system's own: the journal menu
// brings a fresh record's month into range at its first start, and no month has entries yet.
void WritePassInfo(const Sample& s, const SampleDataSet& d) {
  lumen::RecordFile file((s.books() / ("PASSINFO." + d.suffix)).string(),
                         lumen::PassInfoRecord::kLength);
  lumen::PassInfoRecord r;
  r.setRunDate("");
  r.setFiscalYear(s.fiscalYear);
  r.setOrganizationName(d.organizationName);
  r.setInputOption(static_cast<std::int16_t>(1));
  r.setMonthCode("");
  r.setFiscalMonth(0);
  r.setUseOperatingUnit(d.useOperatingUnit);
  r.setUseProjectCode(d.useProjectCode);
  r.setProgramDigits(3);
  r.setFunctionDigits(4);
  r.setObjectDigits(3);
  r.setSourceDigits(4);
  r.setMonthTotalsFlags(std::string(12, lumen::MonthTotalled));
  r.setReserved66("");
  r.setExpenditureAccount(lumen::kDefaultExpenditureAccount);
  r.setWarrantsPayableAccount(lumen::kDefaultWarrantsPayableAccount);
  r.setExpenditureAccountName(lumen::kDefaultExpenditureAccountName);
  r.setWarrantsPayableAccountName(lumen::kDefaultWarrantsPayableAccountName);
  file.write(1, r.record());
  file.close();
}

// The books with operating units and projects get the activity funds.
lumen::sample::JournalBooks BooksOf(const SampleDataSet& d) {
  return d.useOperatingUnit == "Y" ? lumen::sample::JournalBooks::ActivityFunds
                                   : lumen::sample::JournalBooks::GeneralFund;
}

void WriteBooks(const Sample& s) {
  fs::create_directories(s.books());
  fs::create_directories(s.dir / s.newYearFolder());
  for (const SampleDataSet& d : s.dataSets) WritePassInfo(s, d);
  // The journal's masters.
  for (const SampleDataSet& d : s.dataSets) {
    lumen::sample::WriteJournalBooks(s.books().string(), d.suffix, BooksOf(d), s.fiscalYear,
                                     s.fiscalStartMonth);
  }
  // The funds and sub-accounts follow the account files, so they come after them.
  for (const SampleDataSet& d : s.dataSets) {
    lumen::sample::WriteFundBooks(s.books().string(), d.suffix, s.fiscalYear);
  }
  // The first months of the year, entered and totalled, on the accounts and sub-accounts.
  for (const SampleDataSet& d : s.dataSets) {
    lumen::sample::WriteJournalHistory(s.books().string(), d.suffix, BooksOf(d), s.fiscalYear,
                                       s.fiscalStartMonth);
  }
  // The names of the codes, for the totals reports and the descriptor listings.
  for (const SampleDataSet& d : s.dataSets) {
    lumen::sample::WriteDescriptorBooks(s.books().string(), d.suffix);
  }
  // The ledger follows the funds and the open orders.
  for (const SampleDataSet& d : s.dataSets) {
    lumen::sample::WriteLedgerBooks(s.books().string(), d.suffix, s.fiscalYear,
                                    s.fiscalStartMonth);
  }
  // The investments and asset accounts the new-year roll-over carries.
  for (const SampleDataSet& d : s.dataSets) {
    lumen::sample::WriteRollOverBooks(s.books().string(), d.suffix, 6, 8);
  }
  // One payroll for the whole school, charged to the first data set's accounts.
  lumen::sample::WritePayrollBooks(s.books().string(), s.dataSets.front().suffix,
                                   s.fiscalStartMonth);
}

// lumen-sample --large: one data set of a large district's books instead of the sample's.
// With a scale of k the journal and ledger books are k times the large ones; the payroll and
// the roll-over's side files stay as they are.
void WriteLargeInstallation(const Sample& s, std::uint64_t seed, int scale) {
  fs::create_directories(s.books());
  fs::create_directories(s.dir / s.newYearFolder());
  lumen::sample::WriteLargeBooks(s.books().string(), s.dataSets.front().suffix, s.fiscalYear,
                                 s.fiscalStartMonth, seed,
                                 lumen::sample::ScaledLargeBooks(scale));
  lumen::sample::WriteLargePayrollBooks(s.books().string(), s.dataSets.front().suffix, seed);
  lumen::sample::WriteRollOverBooks(s.books().string(), s.dataSets.front().suffix, 1000, 5000);
}

}  // namespace

int main(int argc, char** argv) {
  // lumen-sample DIR, or lumen-sample --large DIR [--seed N] [--scale K]
  std::vector<std::string> args(argv + 1, argv + argc);
  bool large = false;
  std::uint64_t seed = 1;
  int scale = 1;
  std::string dirArg;
  bool usage = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--large") {
      large = true;
    } else if (args[i] == "--seed" && i + 1 < args.size()) {
      try {
        seed = std::stoull(args[++i]);
      } catch (const std::exception&) {
        usage = true;
      }
    } else if (args[i] == "--scale" && i + 1 < args.size()) {
      try {
        scale = std::stoi(args[++i]);
      } catch (const std::exception&) {
        usage = true;
      }
      if (scale < 1 || scale > 100) usage = true;
    } else if (dirArg.empty() && !args[i].empty() && args[i][0] != '-') {
      dirArg = args[i];
    } else {
      usage = true;
    }
  }
  if (usage || dirArg.empty() || (!large && args.size() != 1)) {
    std::fprintf(stderr, "usage: lumen-sample DIR\n"
                         "       lumen-sample --large DIR [--seed N] [--scale K]\n"
                         "Writes sample books and their settings file into DIR; with --large,\n"
                         "one large district's books, the same for the same seed; --scale K\n"
                         "makes its journal and ledger books K times as large (1 to 100).\n");
    return 2;
  }
  Sample s;
  s.dir = fs::absolute(dirArg).lexically_normal();
  s.fiscalYear = CurrentFiscalYear(s.fiscalStartMonth);
  s.programDir = ToolFolder();
  s.dataSets = {
      {"A", "GENERAL FUND", "CENTRAL SCHOOL DISTRICT", "N", "N"},
      {"B", "STUDENT ACTIVITY FUNDS", "CENTRAL SCHOOL DISTRICT", "Y", "Y"},
  };
  if (large) s.dataSets = {{"A", "CONSOLIDATED SCHOOLS", "CONSOLIDATED SCHOOLS", "Y", "Y"}};

  std::error_code ec;
  if (fs::exists(s.dir / lumen::kSettingsFileName, ec)) {
    std::fprintf(stderr, "lumen-sample: %s already holds an installation (lumen.toml); "
                         "name a fresh folder.\n", s.dir.c_str());
    return 1;
  }
  try {
    fs::create_directories(s.dir);
    WriteSettingsFile(s);
    WriteUsers(s);
    if (large) {
      WriteLargeInstallation(s, seed, scale);
    } else {
      WriteBooks(s);
    }
  } catch (const lumen::platform::RuntimeError& e) {
    std::fprintf(stderr, "lumen-sample: writing into %s failed (run-time error %d).\n",
                 s.dir.c_str(), e.number());
    return 1;
  } catch (const fs::filesystem_error& e) {
    std::fprintf(stderr, "lumen-sample: %s\n", e.what());
    return 1;
  }
  std::printf(
      "Sample books written to %s\nStart the master menu with:\n  LUMEN_CONFIG=%s %sHEADING\n",
      s.dir.c_str(), (s.dir / lumen::kSettingsFileName).c_str(), s.programDir.c_str());
  return 0;
}
