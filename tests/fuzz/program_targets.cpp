// The programs on fuzzed books and keys: the menus, the entry program, the month tally, the
// totals reports, the change program and the listings, run in-process as the program tests
// run them. Whatever the books hold and whatever is typed, a run ends (at its next program,
// at an error the error trap reports, or when the keys run out) without a crash, and every
// file it must not write is byte for byte what it was.
#include <fnmatch.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>

#include "console/program.h"
#include "handover/handover.h"
#include "handover/records.h"
#include "platform/errors.h"
#include "programs/JRADD/jradd.h"
#include "programs/JREDIT/jredit.h"
#include "programs/JRENTER/jrenter.h"
#include "programs/JRHOME/jrhome.h"
#include "programs/JRLIST/jrlist.h"
#include "programs/JRREPORT/jrreport.h"
#include "programs/JRSUMS/jrsums.h"
#include "programs/JRTALLY/jrtally.h"
#include "programs/LDHOME/ldhome.h"
#include "records/accounts.h"
#include "records/funds.h"
#include "records/journal.h"
#include "tests/fuzz/books.h"
#include "tests/fuzz/fuzz.h"
#include "tests/support/bench.h"

namespace lumen::fuzz {

namespace {

namespace fs = std::filesystem;

// The files every run may write: its error log and the printer's output.
const std::vector<std::string> kAlways = {"ERROR.LOG", kPrinterFile};
// The journal's transaction files of data set "A".
const std::vector<std::string> kJournal = {"ENCUMB.A", "???.EXA",  "???.REA",  "ADRS.A",
                                           "VOID.EXA", "REF.REA",  "REIMB.EXA"};

std::map<std::string, std::string> Snapshot() {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(".")) {
    if (e.is_regular_file()) {
      const std::string name = e.path().filename().string();
      files[name] = testing::ReadFile(name);
    }
  }
  return files;
}

bool Matches(const std::string& pattern, const std::string& name) {
  return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

// Whether the file changed no more than the fields the job may write. A file rewritten whole
// keeps the records it counts (its length over the record length, rounded): a part of a
// record at its end is written whole or left out, as the count rounds it.
bool OnlyFieldsChanged(const std::vector<FieldWrite>& fields, const std::string& name,
                       const std::string& before, const std::string& after) {
  bool lengthKept = before.size() == after.size();
  for (const FieldWrite& f : fields) {
    const std::size_t whole = before.size() / f.recordLength;
    if (Matches(f.pattern, name) && (after.size() == whole * f.recordLength ||
                                     after.size() == (whole + 1) * f.recordLength)) {
      lengthKept = true;
    }
  }
  if (!lengthKept) return false;
  for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
    if (before[i] == after[i]) continue;
    bool inField = false;
    for (const FieldWrite& f : fields) {
      const std::size_t at = i % f.recordLength;
      if (Matches(f.pattern, name) && at >= f.offset && at < f.offset + f.width) inField = true;
    }
    if (!inField) return false;
  }
  return true;
}

bool Allowed(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& p : patterns) {
    if (Matches(p, name)) return true;
  }
  for (const std::string& p : kAlways) {
    if (name == p) return true;
  }
  return false;
}

// Runs the job of the input's first byte on its books and keys.
void RunJob(const std::vector<Job>& jobs, const std::uint8_t* data, std::size_t size) {
  FuzzedBooks input = ReadFuzzedBooks(data, size);
  const Job& job = jobs[input.job % jobs.size()];
  testing::TempDir dir;
  WriteBooks(input.files);
  if (job.inputOption != 0) SetInputOption(job.inputOption);
  const std::map<std::string, std::string> before = Snapshot();

  testing::Bench bench;
  TypeKeys(bench.keys, input.keys);
  HandOverBlock block = JobBlock();
  block.handOverCode = job.handOverCode;
  try {
    const testing::Outcome out = bench.run(job.routine, block);
    if (out.kind == testing::Outcome::Started) {
      // The next program gets the block whole.
      Expect(BlockFromText(bench.starter.value(kHandOverVariable)).has_value(),
             std::string(job.name) + " handed " + out.next + " a block it cannot read");
    }
    // LUMEN_FUZZ_SHOW=1: how each run ended, for a person replaying an input.
    if (std::getenv("LUMEN_FUZZ_SHOW") != nullptr) {
      std::fprintf(stderr, "%s: ended %d, next %s, %s\n%s\n", job.name, out.kind,
                   out.next.c_str(), out.message.substr(0, 200).c_str(), out.screen.c_str());
    }
  } catch (const platform::RuntimeError&) {
    // Outside every step of the trap: the program's main reports it and ends the run.
  } catch (const std::bad_alloc&) {
  }

  const std::map<std::string, std::string> after = Snapshot();
  for (const auto& [name, bytes] : before) {
    if (Allowed(name, job.mayWrite)) continue;
    auto it = after.find(name);
    Expect(it != after.end(), std::string(job.name) + " removed " + name);
    if (it != after.end() && it->second != bytes) {
      std::size_t at = 0;
      while (at < bytes.size() && at < it->second.size() && bytes[at] == it->second[at]) ++at;
      Expect(OnlyFieldsChanged(job.mayWriteField, name, bytes, it->second),
             std::string(job.name) + " changed " + name + " (" + std::to_string(bytes.size()) +
                 " bytes, now " + std::to_string(it->second.size()) + ", first change at " +
                 std::to_string(at) + ")");
    }
  }
}

}  // namespace

const std::vector<Job>& MenuJobs() {
  static const std::vector<std::string> settings = {"PASSINFO.A", "USERS.DAT"};
  static const std::vector<Job> jobs = {
      {"JRHOME", RunJrhome, 0, HandOverCode::Heading, settings},
      {"JRHOME", RunJrhome, 0, HandOverCode::Jrhome, settings},
      {"JRENTER", RunJrenter, 0, HandOverCode::Jrhome, settings},
      {"JRREPORT", RunJrreport, 0, HandOverCode::Jrhome, settings},
      {"LDHOME", RunLdhome, 0, HandOverCode::Heading, settings},
      {"LDHOME", RunLdhome, 0, HandOverCode::Ldhome, settings},
  };
  return jobs;
}

namespace {

// One job for each input option from `first` to `last` of a program that the input menu starts.
std::vector<Job> OptionJobs(const char* name, void (*routine)(Program&), std::int16_t first,
                            std::int16_t last) {
  std::vector<Job> jobs;
  for (std::int16_t option = first; option <= last; ++option) {
    jobs.push_back({name, routine, option, HandOverCode::Jrenter, kJournal});
  }
  return jobs;
}

}  // namespace

const std::vector<Job>& JraddJobs() {
  static const std::vector<Job> jobs = OptionJobs("JRADD", RunJradd, 1, 6);
  return jobs;
}

const std::vector<Job>& JreditJobs() {
  static const std::vector<Job> jobs = OptionJobs("JREDIT", RunJredit, 7, 12);
  return jobs;
}

const std::vector<Job>& JrtallyJobs() {
  static const std::vector<Job> jobs = {
      // A returned check changes its check status and nothing else.
      {"JRTALLY returned checks", RunJrtally, 13, HandOverCode::Jrenter, {},
       {{"???.EXA", ExpenditureRecord::kLength, 80, 1},
        {"REF.REA", RefundRecord::kLength, 75, 1},
        {"CHECK.OUA", PriorYearCheckRecord::kLength, 44, 1}}},
      // Total Month Up writes the month columns of the accounts, the sub-accounts, and the
      // month's flag in the settings.
      {"JRTALLY Total Month Up", RunJrtally, 14, HandOverCode::Jrenter,
       {"SUBACCT.DAA", "PASSINFO.A"},
       {{"EXP.ACA", ExpenditureAccountRecord::kLength, 16, 12 * 8},
        {"REC.ACA", RevenueAccountRecord::kLength, 12, 12 * 8}}},
  };
  return jobs;
}

const std::vector<Job>& JrsumsJobs() {
  static const std::vector<Job> jobs = {
      {"JRSUMS", RunJrsums, 0, HandOverCode::Exp, {}},
      {"JRSUMS", RunJrsums, 0, HandOverCode::Rev, {}},
  };
  return jobs;
}

const std::vector<Job>& JrlistJobs() {
  static const std::vector<Job> jobs = [] {
    std::vector<Job> js;
    for (const char* code : {HandOverCode::Encumb, HandOverCode::Exp, HandOverCode::Rev,
                             HandOverCode::Funds, HandOverCode::ExpAcct, HandOverCode::RevAcct,
                             HandOverCode::AcctDescript, HandOverCode::Vend,
                             HandOverCode::Outstand, HandOverCode::Voids, HandOverCode::Reimb}) {
      // The outstanding-check listing gathers the checks into its work file, emptied first,
      // and keeps each fund's total of outstanding checks.
      std::vector<std::string> files;
      std::vector<FieldWrite> fields;
      if (std::string(code) == HandOverCode::Outstand) {
        files.push_back("OUTSTAND.A");
        fields.push_back({"FUNDS.A", FundRecord::kLength, 72, 8});
      }
      js.push_back({"JRLIST", RunJrlist, 0, code, files, fields});
    }
    return js;
  }();
  return jobs;
}

void FuzzMenus(const std::uint8_t* data, std::size_t size) { RunJob(MenuJobs(), data, size); }
void FuzzJradd(const std::uint8_t* data, std::size_t size) { RunJob(JraddJobs(), data, size); }
void FuzzJrtally(const std::uint8_t* data, std::size_t size) { RunJob(JrtallyJobs(), data, size); }
void FuzzJrsums(const std::uint8_t* data, std::size_t size) { RunJob(JrsumsJobs(), data, size); }
void FuzzJredit(const std::uint8_t* data, std::size_t size) { RunJob(JreditJobs(), data, size); }
void FuzzJrlist(const std::uint8_t* data, std::size_t size) { RunJob(JrlistJobs(), data, size); }

}  // namespace lumen::fuzz
