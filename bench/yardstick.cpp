// The batch jobs as the bookkeeper waits for them, beside the time their files cannot go below.
//
// Each job runs as the real program, a whole process on a pseudo-terminal of 80 by 25 with the
// real terminal backend: its answers typed ahead, then an idle keyboard that the program polls
// as it works, its report going to a disk file. Beside each run, in the same process and the
// same round, the yardstick: one plain read of exactly the files the job opens and one plain
// write of as many bytes as the job wrote (for a job that copies files, one plain copy of each).
// Rounds alternate job and yardstick, pair by pair; the table gives the medians, the job's
// processor time, the ratio and the job's peak resident memory.
//
//   lumen_yardstick [--rounds N] [--books DIR] [--bin DIR] [--only NAME]... [--save DIR]
//                   [--scale K]
//
// --save keeps what each job wrote in its first round (its outputs and the files it changes)
// in a folder of the job's own under DIR, so that two builds' outputs can be compared.
//
// Without --books the large district's books are written into a fresh temporary folder (and
// removed at the end), with --scale K at K times their size in the same shapes (the growth
// table: the time per input record should not grow with the books). --only may be given
// several times; a job runs when its name holds one of them. The program a job starts when it
// is done is a stand-in (bench/handed_over.cpp) that notes the moment it was started and ends:
// a job's time runs from the start of its program until it has done its work and handed over
// to the next one, so neither the next program's start-up nor its end is the job's. A job that
// is the work of two programs of the system one after the other goes on into the real second
// one, and ends where that one hands over. The job's program is started by an exec from a
// small process of bench/ (job_start.cpp), as one program of the system starts the next, so
// nothing of the yardstick's own memory is the job's, and its time starts at that exec (the
// small process's own start and fork are not the job's). Processor time and peak memory are the
// job's process's, stand-in included (a bare program of a page or two), as wait4 gives them.
#include <fcntl.h>
#include <sched.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "console/block.h"
#include "handover/handover.h"
#include "handover/records.h"
#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/terminal.h"
#include "records/accounts.h"
#include "records/descriptors.h"
#include "records/funds.h"
#include "records/journal.h"
#include "records/ledger.h"
#include "tests/support/bench.h"
#include "records/payroll.h"
#include "records/rollover.h"
#include "records/record.h"
#include "tools/lumen-sample/large_books.h"
#include "tools/lumen-sample/payroll_books.h"
#include "tools/lumen-sample/rollover_books.h"

#ifndef LUMEN_BIN_DIR
#define LUMEN_BIN_DIR "bin"
#endif
#ifndef LUMEN_HANDED_OVER
#define LUMEN_HANDED_OVER "lumen_handed_over"
#endif
#ifndef LUMEN_JOB_START
#define LUMEN_JOB_START "lumen_job_start"
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSuffix = "A";
constexpr int kFiscalStartMonth = 7;  // working month 3 is September
constexpr const char* kReport = "REPORT.TXT";

// Once the terminal has shown the text (since the step before) and the program then waits for
// a key, the keys are typed. Waiting is told from the process itself, not from the screen: a
// program draws at most a picture every few hundredths of a second, so a short report may
// never show its printing screen, and a menu drawn again as it was sends nothing at all.
struct ScreenStep {
  std::string text;
  std::string keys;
};

// One batch job: the program, the code it is started with, the answers typed ahead, the files
// it reads and the files it writes (whose sizes after the run are the yardstick's write).
struct Job {
  std::string name;
  std::string program;
  std::string code;
  std::string keys;
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::function<void()> prepare = [] {};
  // After the run: the books put back as the other jobs expect them.
  std::function<void()> finish = [] {};
  // Keys typed on the keyboard while the job runs, step by step: for a program whose key
  // checks would take keys typed ahead, such as a report that pauses on any key and then goes
  // back to its menu.
  std::vector<ScreenStep> onScreen = {};
  // Files the job changes that finish puts back, kept by --save with the outputs.
  std::vector<std::string> changes = {};
  // A file another job writes and this one reads (the job then runs only after that one).
  std::string needs = {};
  // The programs of the system the job goes on into before it ends (the rest are stand-ins).
  std::vector<std::string> goesOnInto = {};
  // The yardstick copies every input once, file by file, instead of reading them all and
  // writing the output's bytes into one file.
  bool copiesEachInput = false;
};

// Puts a file's bytes on the disk, outside the time measured: books a job finds are books
// written long before, not pages still waiting to be written (which a rename over them or a
// removal would first have to wait for).
void SyncFile(const fs::path& name) {
  int fd = open(name.c_str(), O_RDONLY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Every file of the folder, and the folder itself.
void SyncFolder(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec)) SyncFile(entry.path());
  }
  SyncFile(folder);
}

// The payroll's year start. The reset and the budgets change the books they read, so each run
// gets them back first as they were (outside the time measured); the deduction rebuild reads
// only what it does not change.
void PayrollJobs(std::vector<Job>& jobs) {
  using namespace lumen;
  std::vector<std::string> changed = {kEmployeeFile, kPayAccountFile, kDeductionFile,
                                      kPayEncumbranceFlagsFile, kOutstandingPayCheckFile,
                                      kPayrollBudgetFile, kQuarterFicaFile, EncumbranceFileName(kSuffix)};
  std::vector<std::string> months;
  for (int m = 1; m <= 12; ++m) months.push_back(MonthPayCheckFileName(m));
  changed.insert(changed.end(), months.begin(), months.end());
  const fs::path original =
      fs::temp_directory_path() / ("lumen-yardstick-" + std::to_string(getpid())) / "original";
  fs::create_directories(original);
  for (const auto& name : changed) {
    std::error_code ec;
    fs::copy_file(name, original / name, fs::copy_options::overwrite_existing, ec);
  }
  auto restore = [changed, original] {
    for (const auto& name : changed) {
      std::error_code ec;
      fs::copy_file(original / name, name, fs::copy_options::overwrite_existing, ec);
      SyncFile(name);
    }
    SyncFile(".");
  };
  const std::vector<std::string> employeeFiles = {kEmployeeFile, kPayAccountFile, kDeductionFile};

  jobs.push_back({"WGHOLDS deduction rebuild", "WGHOLDS", "", "", employeeFiles,
                  {kYtdDeductionFile}});

  const std::int32_t employees = RecordFile(kEmployeeFile, EmployeeRecord::kLength).count();
  std::vector<std::string> resetInputs = employeeFiles;
  for (const char* name : {kPayEncumbranceFlagsFile, kDeductionCatalogFile, kSchoolFile,
                           kOutstandingPayCheckFile}) {
    resetInputs.push_back(name);
  }
  resetInputs.insert(resetInputs.end(), months.begin(), months.end());
  jobs.push_back({"WGSTAFF keeping every employee", "WGSTAFF", "",
                  "Y" + std::string(static_cast<std::size_t>(employees), 'Y'), resetInputs,
                  {kEmployeeFile, kPayAccountFile, kDeductionFile, kPayEncumbranceFlagsFile,
                   kOutstandingPayCheckFile},
                  restore});

  // Get budgets with encumbrances, every account taken and encumbered in full, then the end.
  RecordFile accountFile(ExpenditureAccountFileName(kSuffix), ExpenditureAccountRecord::kLength);
  std::string keys = "BY1Y";
  for (const auto& a : ReadAllRecords<ExpenditureAccountRecord>(accountFile)) {
    if (a.status() != StatusDeleted) keys += "YA";
  }
  keys += "Z";
  jobs.push_back({"WGSTART budgets, all encumbered", "WGSTART", "", keys,
                  {ExpenditureAccountFileName(kSuffix), EncumbranceFileName(kSuffix)},
                  {kPayrollBudgetFile, EncumbranceFileName(kSuffix)}, restore});
}

// The new-year roll-over into an empty new year, as the bookkeeper waits for it: LDROLL carries
// the ledger's side files and goes on into WGROLL (the real program), which copies the payroll
// files and ends at the configuration menu. Its yardstick is a copy of the same files, each
// read once and written once into a folder of its own.
void RollOverJobs(std::vector<Job>& jobs, const fs::path& newYear) {
  using namespace lumen;
  auto empty = [newYear] {
    std::error_code ec;
    fs::remove_all(newYear, ec);
    fs::create_directories(newYear, ec);
  };
  Job roll{"LDROLL then WGROLL, empty new year", "LDROLL", "", "\r", {}, {}, empty};
  roll.goesOnInto = {"WGROLL"};
  roll.copiesEachInput = true;
  for (const std::string& name : {InvestmentFileName(kSuffix), BalanceSheetAccountFileName(kSuffix),
                                  AssetAccountFileName(kSuffix)}) {
    roll.inputs.push_back(name);
    roll.outputs.push_back((newYear / name).string());
  }
  roll.inputs.push_back(kSchoolFile);
  for (const PayrollTransferRow& row : kPayrollTransferTable) {
    roll.inputs.push_back(row.name);
    roll.outputs.push_back((newYear / row.name).string());
  }
  roll.inputs.push_back(kPayEncumbranceFlagsFile);
  roll.outputs.push_back((newYear / kPayEncumbranceFlagsFile).string());
  jobs.push_back(roll);
}

// The outstanding checks through the working month, sorted by check number, to the disk file.
// The fund list gets the same totals back every round.
void OutstandingCheckJob(std::vector<Job>& jobs) {
  using namespace lumen;
  const std::string s = kSuffix;
  std::vector<std::string> inputs = {"PASSINFO." + s, FundFileName(s), PriorYearCheckFileName(s)};
  for (const char* month : {"JUL", "AUG", "SEP"}) inputs.push_back(MonthExpenditureFileName(month, s));
  inputs.push_back(RefundFileName(s));
  jobs.push_back({"outstanding checks through September, sorted", "JRLIST", "OUTSTAND",
                  "3\r" + std::string(kReport) + "\rY", inputs,
                  {kReport, OutstandingCheckWorkFileName(s), FundFileName(s)},
                  [] { std::error_code ec; fs::remove(kReport, ec); }});
}

// The trial balance of every fund to a disk file and the month-end posting, on the lines the
// transfer above wrote. The trial balance's key checks would take a key typed ahead, so the
// menu's end is typed once the program waits at the menu again. The posting works the month
// out from nothing, so every round does the same work; the ledger is put back after it as the
// other jobs expect it.
void TrialBalanceAndPostingJobs(std::vector<Job>& jobs) {
  const std::string s = kSuffix;
  const std::string lines = lumen::TransferFileName(s);
  const std::string ledger = lumen::LedgerAccountFileName(s);
  const std::vector<std::string> ledgerFiles = {"PASSINFO." + s, ledger, lines,
                                                lumen::ManualTransactionFileName("SEP", s),
                                                lumen::FundFileName(s)};
  // The disk file's name, then all funds.
  Job proof{"trial balance of all funds", "LDPROOF", "", std::string(kReport) + "\rA",
            ledgerFiles, {kReport}, [] {
              std::error_code ec;
              fs::remove(kReport, ec);
            }};
  proof.inputs.push_back(lumen::BalanceSheetAccountFileName(s));
  proof.onScreen = {{"End Trial Balance Options", "Z"}};
  proof.needs = lines;
  jobs.push_back(proof);
  Job post{"month-end posting", "LDCLOSE", "", "Y", ledgerFiles, {ledger}};
  post.prepare = [ledger] {
    std::error_code ec;
    fs::copy_file(ledger, ledger + ".KEPT", fs::copy_options::overwrite_existing, ec);
  };
  post.finish = [ledger] {
    std::error_code ec;
    fs::rename(ledger + ".KEPT", ledger, ec);
  };
  post.needs = lines;
  jobs.push_back(post);
}

std::vector<Job> Jobs() {
  const std::string s = kSuffix;
  auto freshReport = [] { std::error_code ec; fs::remove(kReport, ec); };
  const std::vector<std::string> descriptors = {
      lumen::DescriptorFileName(lumen::DescriptorKind::Program, s),
      lumen::DescriptorFileName(lumen::DescriptorKind::Function, s),
      lumen::DescriptorFileName(lumen::DescriptorKind::Object, s),
  };
  std::vector<Job> jobs;
  // Total Month Up on both sides; it recomputes the month from nothing, so every round does
  // the same work. It runs first: the reports need the month totalled.
  jobs.push_back({"Total Month Up \"B\"", "JRTALLY", "JRENTER", "B",
                  {"PASSINFO." + s, lumen::SubAccountFileName(s),
                   lumen::MonthExpenditureFileName("SEP", s), lumen::ExpenditureAccountFileName(s),
                   lumen::MonthRevenueFileName("SEP", s), lumen::RevenueAccountFileName(s)},
                  {lumen::ExpenditureAccountFileName(s), lumen::RevenueAccountFileName(s),
                   lumen::SubAccountFileName(s)}});
  // The disk file's name, then: not totals only; no page eject between funds.
  Job exp{"expenditure report with detail", "JRSUMS", "EXP", std::string(kReport) + "\rNN",
          {"PASSINFO." + s, lumen::ExpenditureAccountFileName(s), lumen::FundFileName(s),
           lumen::MonthExpenditureFileName("SEP", s), lumen::VoidFileName(s),
           lumen::ReimbursementFileName(s), lumen::EncumbranceFileName(s)},
          {kReport}, freshReport};
  exp.inputs.insert(exp.inputs.end(), descriptors.begin(), descriptors.end());
  jobs.push_back(exp);
  // The disk file's name, then: not totals only.
  Job rev{"revenue report with detail", "JRSUMS", "REV", std::string(kReport) + "\rN",
          {"PASSINFO." + s, lumen::RevenueAccountFileName(s), lumen::FundFileName(s),
           lumen::MonthRevenueFileName("SEP", s), lumen::RefundFileName(s),
           lumen::DescriptorFileName(lumen::DescriptorKind::Source, s)},
          {kReport}, freshReport};
  jobs.push_back(rev);
  // The ledger's transfer from the Budget Journal: the report's disk file named at the start,
  // then "Get transactions" and the end. Every round rebuilds the same lines.
  const std::vector<std::string> ledgerStart = {
      "PASSINFO." + s, lumen::ManualTransactionFileName("SEP", s),
      lumen::BalanceSheetAccountFileName(s), lumen::FundFileName(s)};
  Job transfer{"ledger transfer from the journal", "LDENTRY", "LDHOME",
               std::string(kReport) + "\rEZ", ledgerStart, {lumen::TransferFileName(s)},
               freshReport};
  for (const std::string& f :
       {lumen::MonthExpenditureFileName("SEP", s), lumen::MonthRevenueFileName("SEP", s),
        lumen::VoidFileName(s), lumen::ReimbursementFileName(s), lumen::RefundFileName(s),
        lumen::EncumbranceFileName(s), lumen::LedgerAccountFileName(s)}) {
    transfer.inputs.push_back(f);
  }
  jobs.push_back(transfer);
  // The transfer's summary of the lines the transfer above wrote, to the disk file. Its key
  // checks would take a key typed ahead, so the menu's end is typed once the program waits at
  // the menu again.
  Job summary{"ledger transfer's summary", "LDENTRY", "LDHOME", std::string(kReport) + "\rF",
              ledgerStart, {kReport}, freshReport};
  summary.inputs.push_back(lumen::TransferFileName(s));
  summary.onScreen = {{"End transaction options", "Z"}};
  summary.needs = lumen::TransferFileName(s);
  jobs.push_back(summary);
  // The warrant list on paper: fund by fund, and in file order (the file taken as sorted).
  const std::vector<std::string> warrantInputs = {"PASSINFO." + s, lumen::FundFileName(s),
                                                  lumen::MonthExpenditureFileName("SEP", s)};
  jobs.push_back({"warrant list by fund", "JRLIST", "EXP", "P1" + std::string(kReport) + "\r",
                  warrantInputs, {kReport}, freshReport});
  jobs.push_back({"warrant list in file order", "JRLIST", "EXP", "P2Y" + std::string(kReport) + "\r",
                  warrantInputs, {kReport}, freshReport});
  // The expenditure accounts on paper, with their names and the budget totals by fund.
  Job accounts{"expenditure account listing", "JRLIST", "EXP ACCT", "P" + std::string(kReport) + "\r",
               {"PASSINFO." + s, lumen::ExpenditureAccountFileName(s), lumen::FundFileName(s)},
               {kReport}, freshReport};
  accounts.inputs.insert(accounts.inputs.end(), descriptors.begin(), descriptors.end());
  jobs.push_back(accounts);
  // What every job pays before its work: a program started, its first screen drawn, a key
  // typed ahead taken and the next program started (the ledger's menu left for the master menu,
  // reading no file).
  jobs.push_back({"program start: ledger menu, a key", "LDHOME", lumen::HandOverCode::Ldhome, "Z",
                  {}, {}});
  TrialBalanceAndPostingJobs(jobs);
  OutstandingCheckJob(jobs);
  PayrollJobs(jobs);
  // The user-defined report: expenditures of the year to date, no vendor, every position
  // taken, to the disk file, one heading line. It pauses on any key it sees while it prints,
  // so the menu's Quit is typed once the program waits at the menu again.
  Job user{"user-defined report, year to date", "JRPRINT", lumen::HandOverCode::UserDefined,
           "EYN+" + std::string(kReport) + "\r1ALL EXPENDITURES\r",
           {"PASSINFO." + s, lumen::MonthExpenditureFileName("JUL", s),
            lumen::MonthExpenditureFileName("AUG", s), lumen::MonthExpenditureFileName("SEP", s)},
           {kReport}, freshReport};
  user.onScreen = {{"User-Defined Report", "Q"}};
  jobs.push_back(user);
  // The check run without looking each check over: the last 20,000 expenditures of the month
  // become checks. It marks them written and frees their addresses, so the two files are put
  // back after every run.
  const std::string month = lumen::MonthExpenditureFileName("SEP", s);
  const std::string addresses = lumen::CheckAddressFileName(s);
  Job checks{"check run, 20,000 items", "JRPRINT", "CHECKS",
             // The disk file, yes to writing checks, the date as offered, the first number,
             // no recheck.
             std::string(kReport) + "\rY\r5001\rN",
             {"PASSINFO." + s, month, addresses, lumen::FundFileName(s)},
             {kReport}};
  checks.changes = {month, addresses};
  checks.prepare = [month, addresses, freshReport] {
    for (const std::string& name : {month, addresses}) {
      std::error_code ec;
      fs::copy_file(name, name + ".KEPT", fs::copy_options::overwrite_existing, ec);
    }
    freshReport();
  };
  checks.finish = [month, addresses] {
    for (const std::string& name : {month, addresses}) {
      std::error_code ec;
      fs::rename(name + ".KEPT", name, ec);
    }
  };
  jobs.push_back(checks);
  return jobs;
}

// The record length of the journal files a job reads, for the time per input record; a file
// not named here leaves that figure out.
std::size_t RecordLengthOf(const std::string& name) {
  using namespace lumen;
  const std::string s = kSuffix;
  static const std::map<std::string, std::size_t> lengths = {
      {"PASSINFO." + s, PassInfoRecord::kLength},
      {SubAccountFileName(s), SubAccountRecord::kLength},
      {MonthExpenditureFileName("SEP", s), ExpenditureRecord::kLength},
      {MonthRevenueFileName("SEP", s), RevenueRecord::kLength},
      {ExpenditureAccountFileName(s), ExpenditureAccountRecord::kLength},
      {RevenueAccountFileName(s), RevenueAccountRecord::kLength},
      {FundFileName(s), FundRecord::kLength},
      {VoidFileName(s), VoidedExpenditureRecord::kLength},
      {ReimbursementFileName(s), ReimbursementRecord::kLength},
      {RefundFileName(s), RefundRecord::kLength},
      {EncumbranceFileName(s), EncumbranceRecord::kLength},
      {DescriptorFileName(DescriptorKind::Program, s), AccountDescriptorRecord::kLength},
      {DescriptorFileName(DescriptorKind::Function, s), AccountDescriptorRecord::kLength},
      {DescriptorFileName(DescriptorKind::Object, s), AccountDescriptorRecord::kLength},
      {DescriptorFileName(DescriptorKind::Source, s), AccountDescriptorRecord::kLength},
  };
  auto it = lengths.find(name);
  return it == lengths.end() ? 0 : it->second;
}

// The records of the job's input files, or 0 when one of them has no known length.
std::uintmax_t InputRecords(const std::vector<std::string>& inputs) {
  std::uintmax_t records = 0;
  for (const auto& name : inputs) {
    const std::size_t length = RecordLengthOf(name);
    if (length == 0) return 0;
    std::error_code ec;
    const auto size = fs::file_size(name, ec);
    if (!ec) records += (size + length / 2) / length;
  }
  return records;
}

// The programs a job may start when it is done: each the stand-in that notes the moment of the
// hand-over and ends.
const char* const kNextPrograms[] = {"JRENTER", "JRREPORT", "JRHOME", "LDHOME", "LDENTRY",
                                     "WGSTART", "WGSTAFF", "WGHOLDS", "WGROLL", "CONFIG",
                                     "MENU", "HEADING"};

struct Run {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time of the job's processes
  long peakKb = 0;
  std::string failure;  // empty when the job ran through to the next program
};

// Is the process asleep in a read or a wait for input (a blocking key read)? The key checks
// of a running job look without waiting, so they never show here.
bool WaitsForInput(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  char text[512];
  auto readFile = [&](const std::string& name) {
    int fd = open((proc + name).c_str(), O_RDONLY);
    if (fd < 0) return std::string();
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
  };
  const std::string stat = readFile("/stat");
  const std::size_t name = stat.rfind(") ");
  if (name == std::string::npos || name + 2 >= stat.size() || stat[name + 2] != 'S') return false;
  const std::string call = readFile("/syscall");
  if (call.empty() || !std::isdigit(static_cast<unsigned char>(call[0]))) return false;
  const long number = std::atol(call.c_str());
  const long waits[] = {SYS_read, SYS_ppoll, SYS_pselect6,
#ifdef SYS_poll
                        SYS_poll,
#endif
#ifdef SYS_select
                        SYS_select,
#endif
  };
  return std::find(std::begin(waits), std::end(waits), number) != std::end(waits);
}

double MonotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The moment the stand-in noted as it started, or a negative number when no program was
// handed over to.
double HandedOverAt(const fs::path& note) {
  struct {
    std::int64_t seconds, nanoseconds;
  } moment{};
  int fd = open(note.c_str(), O_RDONLY);
  if (fd < 0) return -1;
  const ssize_t n = read(fd, &moment, sizeof moment);
  close(fd);
  if (n != static_cast<ssize_t>(sizeof moment)) return -1;
  return static_cast<double>(moment.seconds) + static_cast<double>(moment.nanoseconds) / 1e9;
}

// What the child of the vfork below needs, all of it made beforehand.
struct Launch {
  const char* starter;
  char* const* argv;
  char* const* envp;
  const char* terminal;
};

[[noreturn]] void RunInChild(const Launch& l) {
  setsid();
  const int fd = open(l.terminal, O_RDWR);
  if (fd < 0) _exit(127);
  dup2(fd, STDIN_FILENO);
  dup2(fd, STDOUT_FILENO);
  dup2(fd, STDERR_FILENO);
  if (fd > STDERR_FILENO) close(fd);
  execve(l.starter, l.argv, l.envp);
  _exit(127);
}

// The job's program is started the way one program of the system starts the next: by an exec
// from a small process, bench/job_start.cpp, started here without a copy of the yardstick's
// memory (vfork: the child runs in the yardstick's until its exec). So the job pays neither a
// copy of the yardstick's pages nor their removal, and its peak memory is its own. The child,
// in a session of its own with the terminal as its controlling terminal, makes only calls to
// the kernel.
[[gnu::noinline]] pid_t Start(const Launch& launch) {
  const pid_t pid = vfork();
  if (pid == 0) RunInChild(launch);
  return pid;
}

// The job's process, the starter's only child; 0 while it is not there.
pid_t JobProcess(pid_t starter) {
  const std::string name =
      "/proc/" + std::to_string(starter) + "/task/" + std::to_string(starter) + "/children";
  char text[64];
  int fd = open(name.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  return static_cast<pid_t>(std::atol(text));
}

// What the starter wrote once the job's process had ended: execAt is the moment its child
// called exec for the job's program (zero when it did not get that far).
struct JobUsage {
  std::int64_t pid;
  std::int64_t status;
  rusage usage;
  struct {
    std::int64_t seconds, nanoseconds;
  } execAt;
};

// Runs the job; its time ends at the moment the stand-in notes in `note` (or, for a program
// that ends without handing over, once it has ended).
Run RunJob(const std::string& exe, const lumen::HandOverBlock& block, const std::string& keys,
           const std::vector<ScreenStep>& onScreen, int timeLimitSeconds, const fs::path& note) {
  Run run;
  std::error_code removed;
  fs::remove(note, removed);
  const std::uintmax_t logBefore = [] {
    std::error_code ec;
    auto n = fs::file_size("ERROR.LOG", ec);
    return ec ? 0 : n;
  }();
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    run.failure = std::string("openpty: ") + std::strerror(errno);
    return run;
  }
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  const std::string terminal = ttyname(slave) != nullptr ? ttyname(slave) : "";
  // The environment as the previous program would leave it: the hand-over block's variables
  // and the keys typed ahead, nothing of an earlier chain.
  std::vector<std::pair<std::string, std::string>> variables = lumen::HandOverVariables(block);
  variables.emplace_back("TERM", "xterm");
  variables.emplace_back("LUMEN_HANDED_OVER_AT", note.string());
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced =
        name == lumen::platform::kShellTtyVariable || name == lumen::platform::kTypeAheadVariable ||
        std::any_of(variables.begin(), variables.end(), [&](const auto& v) { return v.first == name; });
    if (!replaced) environment.push_back(entry);
  }
  for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);
  // The keys typed ahead name the process they are meant for, known only once it runs: the
  // starter puts its child's number in front.
  const std::string typedAhead = lumen::platform::TypeAheadText(0, keys);  // "0:" and the keys
  environment.push_back(std::string(lumen::platform::kTypeAheadVariable) + "=" + typedAhead.substr(1));
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string starter = fs::absolute(LUMEN_JOB_START).string();
  std::string program = exe;
  std::string name = exe.substr(exe.find_last_of('/') + 1);
  std::string usageFile = note.string() + ".usage";
  fs::remove(usageFile, removed);
  std::vector<char*> argv{starter.data(), program.data(), name.data(), usageFile.data(), nullptr};
  const auto t0 = Clock::now();
  const double launched = MonotonicSeconds();
  const pid_t pid = Start(Launch{starter.c_str(), argv.data(), envp.data(), terminal.c_str()});
  close(slave);
  if (pid < 0) {
    close(master);
    run.failure = std::string("vfork: ") + std::strerror(errno);
    return run;
  }
  pid_t job = 0;
  // Take whatever the program draws, as a terminal would, until it is gone.
  char buffer[65536];
  std::string tail;  // what the terminal showed last, for a job that did not end
  std::size_t step = 0;
  std::string sinceStep;  // what the terminal showed since the last step's text
  const auto deadline = t0 + std::chrono::seconds(timeLimitSeconds);
  for (;;) {
    const bool watching = step < onScreen.size();
    const bool shown = watching && sinceStep.find(onScreen[step].text) != std::string::npos;
    if (shown && job == 0) job = JobProcess(pid);
    if (shown && job != 0 && WaitsForInput(job)) {
      const std::string& typed = onScreen[step].keys;
      if (write(master, typed.data(), typed.size()) < 0) {
        run.failure = std::string("typing on the terminal: ") + std::strerror(errno);
      }
      sinceStep.clear();
      ++step;
    }
    pollfd fd{master, POLLIN, 0};
    int ready = poll(&fd, 1, shown ? 1 : 100);
    if (ready > 0) {
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;  // the terminal's last user closed it
      tail.append(buffer, static_cast<std::size_t>(n));
      if (tail.size() > 8192) tail.erase(0, tail.size() - 8192);
      if (step < onScreen.size()) {
        sinceStep.append(buffer, static_cast<std::size_t>(n));
        // Enough is kept to find the text; once found, what follows it no longer matters.
        const std::size_t at = sinceStep.find(onScreen[step].text);
        if (at != std::string::npos) {
          sinceStep.resize(at + onScreen[step].text.size());
        } else if (sinceStep.size() > 65536) {
          sinceStep.erase(0, sinceStep.size() - onScreen[step].text.size());
        }
      }
    }
    if (Clock::now() > deadline) {
      kill(-pid, SIGKILL);  // the starter's session: the starter and the job
      run.failure = "did not end within " + std::to_string(timeLimitSeconds) +
                    " seconds (a question not answered?)";
      if (std::FILE* f = std::fopen("YARDSTICK.SCREEN", "wb")) {
        std::fwrite(tail.data(), 1, tail.size(), f);
        std::fclose(f);
      }
      break;
    }
  }
  int starterStatus = 0;
  waitpid(pid, &starterStatus, 0);
  const double ended = MonotonicSeconds();
  const double handedOver = HandedOverAt(note);
  close(master);
  JobUsage finished{};
  {
    int fd = open(usageFile.c_str(), O_RDONLY);
    const ssize_t n = fd >= 0 ? read(fd, &finished, sizeof finished) : -1;
    if (fd >= 0) close(fd);
    if (n != static_cast<ssize_t>(sizeof finished) && run.failure.empty()) {
      run.failure = "the starter ended with status " + std::to_string(starterStatus);
    }
  }
  // The job starts where its program is called by exec, as the program before it in the chain
  // would call it; the starter's own start and fork come before that and are not the job's.
  const double execAt = static_cast<double>(finished.execAt.seconds) +
                        static_cast<double>(finished.execAt.nanoseconds) / 1e9;
  const double started = execAt > 0 ? execAt : launched;
  run.seconds = (handedOver >= started ? handedOver : ended) - started;
  const int status = static_cast<int>(finished.status);
  const rusage& usage = finished.usage;
  run.peakKb = usage.ru_maxrss;
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (run.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    run.failure = "ended with status " + std::to_string(status);
  }
  std::error_code ec;
  auto logAfter = fs::file_size("ERROR.LOG", ec);
  if (run.failure.empty() && !ec && logAfter != logBefore) run.failure = "wrote ERROR.LOG";
  return run;
}

// One plain read of every input, then one plain write of as many bytes as the job wrote.
double Yardstick(const std::vector<std::string>& inputs, std::uintmax_t writeBytes) {
  static std::vector<char> buffer(1 << 20);
  const auto t0 = Clock::now();
  for (const auto& name : inputs) {
    int fd = open(name.c_str(), O_RDONLY);
    if (fd < 0) continue;  // a file the job would create empty
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
  }
  int fd = open("YARDSTICK.OUT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (std::uintmax_t left = writeBytes; fd >= 0 && left > 0;) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, buffer.size()));
    ssize_t w = write(fd, buffer.data(), n);
    if (w <= 0) break;
    left -= static_cast<std::uintmax_t>(w);
  }
  if (fd >= 0) close(fd);
  double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  unlink("YARDSTICK.OUT");
  return seconds;
}

// One plain copy of every input, each read once and written once into the folder `into`
// (emptied afterwards, outside the time measured).
double CopyYardstick(const std::vector<std::string>& inputs, const fs::path& into) {
  static std::vector<char> buffer(1 << 20);
  std::error_code ec;
  fs::create_directories(into, ec);
  const auto t0 = Clock::now();
  for (const auto& name : inputs) {
    int in = open(name.c_str(), O_RDONLY);
    if (in < 0) continue;  // a file the job would create empty
    const std::string copy = (into / fs::path(name).filename()).string();
    int out = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (ssize_t n; out >= 0 && (n = read(in, buffer.data(), buffer.size())) > 0;) {
      if (write(out, buffer.data(), static_cast<std::size_t>(n)) != n) break;
    }
    if (out >= 0) close(out);
    close(in);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  fs::remove_all(into, ec);
  return seconds;
}

std::uintmax_t SizeOf(const std::vector<std::string>& files) {
  std::uintmax_t total = 0;
  for (const auto& f : files) {
    std::error_code ec;
    auto n = fs::file_size(f, ec);
    if (!ec) total += n;
  }
  return total;
}

// The job's outputs and changed files, copied into a folder named after the job.
void SaveOutputs(const Job& job, const fs::path& save) {
  std::string folder;
  for (char c : job.name) folder += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  const fs::path to = save / folder;
  fs::create_directories(to);
  for (const std::vector<std::string>* files : {&job.outputs, &job.changes}) {
    for (const std::string& name : *files) {
      std::error_code ec;
      fs::copy_file(name, to / fs::path(name).filename(), fs::copy_options::overwrite_existing, ec);
    }
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return 0;
  std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

int Usage() {
  std::fprintf(stderr, "usage: lumen_yardstick [--rounds N] [--books DIR] [--bin DIR] "
               "[--only NAME]... [--save DIR] [--scale K]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  std::string booksArg;
  std::vector<std::string> only;
  int scale = 1;
  fs::path save;
  fs::path bin = LUMEN_BIN_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    if (a == "--rounds") {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--books") {
      booksArg = argv[++i];
    } else if (a == "--bin") {
      bin = argv[++i];
    } else if (a == "--only") {
      only.emplace_back(argv[++i]);
    } else if (a == "--scale") {
      scale = std::atoi(argv[++i]);
      if (scale < 1 || scale > 100) return Usage();
    } else if (a == "--save") {
      save = fs::absolute(argv[++i]);
    } else {
      return Usage();
    }
  }
  bin = fs::absolute(bin);

  const fs::path work = fs::temp_directory_path() / ("lumen-yardstick-" + std::to_string(getpid()));
  const fs::path books = booksArg.empty() ? work / "books" : fs::absolute(booksArg);
  const fs::path stubs = work / "next";
  fs::create_directories(stubs);
  const fs::path standIn = fs::absolute(LUMEN_HANDED_OVER);
  for (const char* name : kNextPrograms) fs::create_symlink(standIn, stubs / name);
  if (booksArg.empty()) {
    std::fprintf(stderr, "Writing the large books into %s ...\n", books.c_str());
    fs::create_directories(books);
    lumen::sample::WriteLargeBooks(books.string(), kSuffix, "1990", kFiscalStartMonth, 1,
                                   lumen::sample::ScaledLargeBooks(scale));
    lumen::sample::WriteLargePayrollBooks(books.string(), kSuffix, 1);
    lumen::sample::WriteRollOverBooks(books.string(), kSuffix, 1000, 5000);
  }
  SyncFolder(books);
  fs::current_path(books);

  lumen::HandOverBlock block = lumen::testing::TestBlock();
  block.dataSets[1][1] = kSuffix;
  block.dataSetSuffix = kSuffix;
  block.headerMonth = "SEP";
  block.fiscalStartMonth = kFiscalStartMonth;
  block.programDir = stubs.string() + "/";
  // The roll-over carries the books into a new year's folder of its own, emptied before each run.
  const fs::path newYear = work / "new-year";
  fs::create_directories(newYear);
  block.oldYearDir = fs::current_path().string() + "/";
  block.newYearDir = newYear.string() + "/";

  struct Figures {
    std::vector<double> job, cpu, yard;
    long peakKb = 0;
    std::uintmax_t read = 0, written = 0, records = 0;
    std::string failure;
  };
  std::vector<Job> jobs = Jobs();
  RollOverJobs(jobs, newYear);
  std::vector<Figures> figures(jobs.size());
  for (int r = 0; r < rounds; ++r) {
    for (std::size_t j = 0; j < jobs.size(); ++j) {
      Job& job = jobs[j];
      Figures& f = figures[j];
      if (!only.empty() && std::none_of(only.begin(), only.end(), [&](const std::string& o) {
            return job.name.find(o) != std::string::npos;
          })) {
        continue;
      }
      if (!f.failure.empty()) continue;
      job.prepare();
      lumen::HandOverBlock b = block;
      b.handOverCode = job.code;
      if (!job.goesOnInto.empty()) {
        // The programs the job goes on into are the real ones, in a folder of the job's own.
        const fs::path chain = work / ("chain-" + std::to_string(j));
        if (!fs::exists(chain)) {
          fs::create_directories(chain);
          for (const char* name : kNextPrograms) {
            const bool real = std::find(job.goesOnInto.begin(), job.goesOnInto.end(), name) !=
                              job.goesOnInto.end();
            fs::create_symlink(real ? bin / name : standIn, chain / name);
          }
        }
        b.programDir = chain.string() + "/";
      }
      if (!job.needs.empty() && !fs::exists(job.needs)) {
        f.failure = job.needs + " is missing: run this job with the one that writes it";
        continue;
      }
      Run run = RunJob((bin / job.program).string(), b, job.keys, job.onScreen, 20 * scale,
                       work / "handed-over-at");
      if (!save.empty() && r == 0) SaveOutputs(job, save);
      job.finish();
      if (!run.failure.empty()) {
        f.failure = run.failure;
        continue;
      }
      f.job.push_back(run.seconds);
      f.cpu.push_back(run.cpuSeconds);
      f.peakKb = std::max(f.peakKb, run.peakKb);
      f.read = SizeOf(job.inputs);
      f.records = InputRecords(job.inputs);
      f.written = SizeOf(job.outputs);
      f.yard.push_back(job.copiesEachInput ? CopyYardstick(job.inputs, work / "copies")
                                           : Yardstick(job.inputs, f.written));
    }
  }

  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  int cores = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
  if (scale > 1) {
    std::printf("Whole processes on %d times the large books, %d rounds, medians; %d cores.\n",
                scale, rounds, cores);
  } else {
    std::printf("Whole processes on the large books, %d rounds, medians; %d cores.\n", rounds,
                cores);
  }
  std::printf("Time: from the start of the job's program until it has handed over to the next.\n");
  std::printf("Yardstick: one plain read of the job's files and one plain write of its output.\n\n");
  std::printf("%-34s %9s %9s %9s %7s %9s %9s %9s %10s\n", "job", "time s", "cpu s", "yard s",
              "ratio", "read MB", "write MB", "peak MB", "us/record");
  int failures = 0;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const Figures& f = figures[j];
    if (!f.failure.empty()) {
      std::printf("%-34s FAILED: %s\n", jobs[j].name.c_str(), f.failure.c_str());
      ++failures;
      continue;
    }
    if (f.job.empty()) continue;
    double t = Median(f.job), y = Median(f.yard);
    std::printf("%-34s %9.4f %9.4f %9.4f", jobs[j].name.c_str(), t, Median(f.cpu), y);
    // A job that reads and writes nothing has no yardstick to go by.
    if (jobs[j].inputs.empty() && jobs[j].outputs.empty()) {
      std::printf(" %7s", "-");
    } else {
      std::printf(" %6.1fx", y > 0 ? t / y : 0.0);
    }
    std::printf(" %9.2f %9.2f %9.1f", f.read / 1e6, f.written / 1e6, f.peakKb / 1024.0);
    if (f.records > 0) {
      std::printf(" %10.3f\n", t * 1e6 / static_cast<double>(f.records));
    } else {
      std::printf(" %10s\n", "-");
    }
  }
  std::error_code ec;
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(work, ec);
  return failures == 0 ? 0 : 1;
}
