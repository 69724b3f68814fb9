// lumen-fuzz-seeds --list: the names of the fuzz targets, in the order the stage runs them.
// lumen-fuzz-seeds SAMPLE OUT: the first inputs of every fuzz target, written into
// OUT/<target>/: the sample books that lumen-sample wrote into SAMPLE (their record files, the
// settings file, data set "A" with a few key scripts for the programs), and small hand-made
// inputs for the library's readers.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/block.h"
#include "console/recordfile.h"
#include "handover/records.h"
#include "tests/fuzz/books.h"
#include "tests/fuzz/fuzz.h"
#include "tests/support/bench.h"

namespace {

namespace fs = std::filesystem;
using lumen::fuzz::FuzzedBooks;
using namespace std::string_literals;

void Put(const fs::path& out, const std::string& target, int& n, const std::string& bytes) {
  fs::create_directories(out / target);
  lumen::testing::WriteFile((out / target / ("seed-" + std::to_string(++n))).string(), bytes);
}

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

std::string RealBytes(double v) {
  unsigned char b[8];
  lumen::EncodeReal(v, b);
  return std::string(reinterpret_cast<const char*>(b), 8);
}

// The layout of a sample file, by its name; -1 when none of the layouts is its own.
int LayoutOf(const std::string& name) {
  static const std::vector<std::pair<std::string, std::string>> stems = {
      {"EXP.AC", "ExpenditureAccountRecord"}, {"REC.AC", "RevenueAccountRecord"},
      {"VEND", "VendorRecord"},               {"ACCT.DA", "BalanceSheetAccountRecord"},
      {"AD.", "AccountDescriptorRecord"},     {"FUNDS.", "FundRecord"},
      {"CHECK.OU", "PriorYearCheckRecord"},   {"SUBACCT.DA", "SubAccountRecord"},
      {"ENCUMB.", "EncumbranceRecord"},       {"VOID.EX", "VoidedExpenditureRecord"},
      {"REF.RE", "RefundRecord"},             {"REIMB.EX", "ReimbursementRecord"},
      {"ADRS.", "CheckAddressRecord"},        {"GLACCT.DA", "LedgerAccountRecord"},
      {"GLBL.DA", "JournalTransferRecord"},   {"PASSINFO.", "PassInfoRecord"},
      {"USERS.DAT", "UserRecord"},
  };
  std::string layout;
  for (const auto& [stem, type] : stems) {
    if (name.rfind(stem, 0) == 0) layout = type;
  }
  if (layout.empty() && name.size() >= 6 && name.substr(3, 3) == ".EX") layout = "ExpenditureRecord";
  if (layout.empty() && name.size() >= 6 && name.substr(3, 3) == ".RE") layout = "RevenueRecord";
  if (layout.empty() && name.rfind("GL", 0) == 0) layout = "ManualTransactionRecord";
  const std::vector<std::string> names = lumen::fuzz::RecordLayoutNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == layout) return static_cast<int>(i);
  }
  return -1;
}

// The folder of the year's books: the one holding the settings record of data set "A".
fs::path BooksFolder(const fs::path& sample) {
  for (const auto& e : fs::directory_iterator(sample)) {
    if (e.is_directory() && fs::exists(e.path() / "PASSINFO.A")) return e.path();
  }
  return sample;
}

// Data set "A" of the sample books, its working month set to the latest month with
// expenditures and every month totalled, as the menus leave them after a month change.
lumen::fuzz::BookFiles DataSetA(const fs::path& sample) {
  const fs::path books = BooksFolder(sample);
  lumen::fuzz::BookFiles files;
  static const char* kMonths[] = {"JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
                                  "JAN", "FEB", "MAR", "APR", "MAY", "JUN"};
  int latest = 0;
  for (const auto& e : fs::directory_iterator(books)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file()) continue;
    if (name == "VEND" || (name.back() == 'A' && name.find('.') != std::string::npos)) {
      files.emplace_back(name, lumen::testing::ReadFile(e.path().string()));
    }
    for (int m = 0; m < 12; ++m) {
      if (name == std::string(kMonths[m]) + ".EXA") latest = std::max(latest, m + 1);
    }
  }
  if (latest == 0) latest = 3;
  files.emplace_back("USERS.DAT", lumen::testing::ReadFile((sample / "USERS.DAT").string()));
  for (auto& [name, bytes] : files) {
    if (name != "PASSINFO.A") continue;
    lumen::Record record(lumen::PassInfoRecord::kLength);
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.data());
    lumen::PassInfoRecord settings(record);
    settings.setMonthCode(kMonths[latest - 1]);
    settings.setFiscalMonth(static_cast<std::int16_t>(latest));
    settings.setMonthTotalsFlags(std::string(12, '0'));
    bytes = settings.record().raw(0, lumen::PassInfoRecord::kLength);
  }
  return files;
}

// Key scripts that walk into each program's dialogs: answers taken as offered, a few codes
// and amounts of the sample books, yes and no, Esc.
const std::vector<std::string> kProgramKeys = {
    "",
    "\r\r\r\r\r\r\r\r\r\r\rn",
    "1001\r\r\r\r\r\r\ry\r\r\r\rn",
    "10\r110\r1100\r610\r\r125.50\rPAPER\r\r\r\r\ry\rn",
    "y\r\r\r\ry\r\r\rn",
    "E",
    "B",
    "R",
    "3\r",
    "\x1b",
    "A\r\x01\x1b",
    "\0P\0P\r\r\r\r"s,
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const lumen::fuzz::Target& t : lumen::fuzz::Targets()) std::printf("%s\n", t.name);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: lumen-fuzz-seeds SAMPLE OUT\n");
    return 2;
  }
  const fs::path sample = fs::absolute(argv[1]);
  const fs::path out = fs::absolute(argv[2]);
  int n = 0;

  // The block as the tests hand it on, and an empty one, as bytes and as text.
  n = 0;
  for (const lumen::HandOverBlock& b : {lumen::testing::TestBlock(), lumen::HandOverBlock{}}) {
    Put(out, "block_transport", n, lumen::SerializeBlock(b));
    Put(out, "block_transport", n, lumen::BlockText(b));
  }

  // Every record file of the sample books under its own layout.
  n = 0;
  for (const auto& e : fs::recursive_directory_iterator(sample)) {
    if (!e.is_regular_file()) continue;
    const int layout = LayoutOf(e.path().filename().string());
    if (layout < 0) continue;
    Put(out, "record_layouts", n, Byte(layout) + lumen::testing::ReadFile(e.path().string()));
  }

  // Masks of the reports and the checks, with values and a typed text each.
  n = 0;
  for (const char* mask : {"####,###.##", "$$###,###.##", "**$##,###.##", "###.##%", "##-##"}) {
    Put(out, "numbers", n,
        Byte(2) + RealBytes(-1234.565) + RealBytes(42) + Byte(2) + RealBytes(0.005) +
            RealBytes(1e15) + mask + std::string(1, '\0') + " -12,345.678 ");
  }

  // The settings file of the sample and the one of the source tree.
  n = 0;
  Put(out, "settings", n, lumen::testing::ReadFile((sample / "lumen.toml").string()));
  Put(out, "settings", n, lumen::testing::ReadFile(LUMEN_SOURCE_DIR "lumen.toml"));

  // Fields: text, numeric, both versions, at a few places, with editing keys.
  n = 0;
  for (int form : {0, 4, 8 | 2, 9 | 2, 16, 8 | 4}) {
    Put(out, "field_editor", n,
        Byte(form) + Byte(2) + Byte(5) + Byte(10) + Byte(12) + " 12.5" + std::string(1, '\0') +
            "ab\0K\0K\0R7\0S\x04" "99.125\0G\0O\x05x\r"s);
  }

  // Menus of the programs' sizes, chosen by letter, by the bar and by the keypad.
  n = 0;
  for (const std::string& keys : {"c"s, "\0P\0P\r"s, "2\r"s, "Z"s, "\0H\r"s}) {
    std::string places;
    for (int i = 0; i < 12; ++i) places += Byte(5 + i) + Byte(20);
    Put(out, "menu_selector", n, Byte(11) + Byte(22) + places + keys);
  }

  // The programs: each of their ways in, with each key script, on data set "A".
  const lumen::fuzz::BookFiles books = DataSetA(sample);
  const std::vector<std::pair<std::string, const std::vector<lumen::fuzz::Job>*>> programs = {
      {"menus", &lumen::fuzz::MenuJobs()},     {"jradd", &lumen::fuzz::JraddJobs()},
      {"jrtally", &lumen::fuzz::JrtallyJobs()}, {"jrsums", &lumen::fuzz::JrsumsJobs()},
      {"jredit", &lumen::fuzz::JreditJobs()},   {"jrlist", &lumen::fuzz::JrlistJobs()},
  };
  for (const auto& [target, jobs] : programs) {
    n = 0;
    for (std::size_t job = 0; job < jobs->size(); ++job) {
      for (const std::string& keys : kProgramKeys) {
        FuzzedBooks input{static_cast<std::uint8_t>(job), keys, books};
        Put(out, target, n, lumen::fuzz::PackFuzzedBooks(input));
      }
    }
  }
  std::printf("seeds written to %s\n", out.c_str());
  return 0;
}
