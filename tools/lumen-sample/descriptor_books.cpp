/*
 * Collects the codes that the account files in the books folder use, adds the group codes above
 * them, and writes one file of names for each of the four kinds of code. WriteDescriptorBooks
 * gathers the codes in sets, so a code shared by many accounts is named once, and WriteNames turns
 * each set into records in ascending order. The account files must be complete on disk before the
 * call, since nothing else tells it which codes exist.
 */
#include "tools/lumen-sample/descriptor_books.h"

#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "records/accounts.h"
#include "records/descriptors.h"
#include "tools/lumen-sample/record_files.h"

namespace lumen::sample {

namespace {

namespace fs = std::filesystem;

// The names of the chart of accounts that every school's books share.
const std::map<int, const char*> kProgramNames = {
    {100, "REGULAR PROGRAMS"},   {110, "ELEMENTARY"},        {120, "MIDDLE SCHOOL"},
    {130, "HIGH SCHOOL"},        {140, "SUMMER SCHOOL"},     {200, "SPECIAL PROGRAMS"},
    {300, "VOCATIONAL PROGRAMS"}, {310, "BUSINESS EDUCATION"}, {410, "ATHLETICS"},
    {420, "BAND AND CHORUS"},    {430, "CLUBS"},
    {400, "OTHER INSTRUCTION"},  {500, "NONPUBLIC PROGRAMS"}, {600, "ADULT EDUCATION"},
    {700, "COMMUNITY SERVICES"}, {800, "ENTERPRISE"},         {900, "DISTRICT-WIDE"},
};
const std::map<int, const char*> kFunctionNames = {
    {1000, "INSTRUCTION"},      {1100, "REGULAR INSTRUCTION"}, {2000, "SUPPORT SERVICES"},
    {2100, "PUPIL SERVICES"},   {2410, "PRINCIPAL'S OFFICE"}, {2620, "BUILDING CARE"},
    {3400, "STUDENT ACTIVITIES"},
    {2200, "INSTRUCTIONAL STAFF"}, {2300, "GENERAL ADMIN"},  {2400, "SCHOOL ADMIN"},
    {2500, "BUSINESS SERVICES"}, {2600, "PLANT OPERATION"},  {2700, "TRANSPORTATION"},
    {2800, "CENTRAL SERVICES"}, {3000, "NONINSTRUCTIONAL"},  {3100, "FOOD SERVICES"},
    {3200, "ENTERPRISE OPS"},   {3300, "COMMUNITY OPS"},     {4000, "FACILITIES"},
    {5000, "DEBT SERVICE"},
};
const std::map<int, const char*> kObjectNames = {
    {100, "SALARIES"},          {200, "EMPLOYEE BENEFITS"}, {300, "PROFESSIONAL SERV"},
    {330, "OTHER PROF SERVICES"}, {400, "PROPERTY SERVICES"}, {430, "REPAIRS"},
    {500, "OTHER SERVICES"},    {510, "TRANSPORT SERVICES"}, {600, "SUPPLIES"},
    {610, "GENERAL SUPPLIES"},  {630, "FOOD"},              {640, "BOOKS"},
    {700, "PROPERTY"},          {800, "OTHER OBJECTS"},     {900, "OTHER USES"},
};
const std::map<int, const char*> kSourceNames = {
    {1000, "LOCAL SOURCES"},     {1100, "TAXES"},           {1110, "PROPERTY TAXES"},
    {1300, "TUITION"},           {1510, "INTEREST"},        {1610, "LUNCH SALES"},
    {1710, "ADMISSIONS"},        {1910, "RENTALS"},         {3110, "BASIC AID"},
    {1400, "TRANSPORTATION FEES"}, {1500, "INTEREST EARNED"}, {1600, "FOOD SERVICES"},
    {1700, "STUDENT ACTIVITIES"}, {1900, "OTHER LOCAL"},     {2000, "COUNTY SOURCES"},
    {3000, "STATE SOURCES"},     {3100, "STATE AID"},       {4000, "FEDERAL SOURCES"},
    {5000, "OTHER SOURCES"},
};

// Integer division drops the lower digits, so Cut(2620, 100) gives 2600 and Cut(2620, 1000) gives
// 2000. A code smaller than the divisor gives 0.
int Cut(int code, int divisor) { return code / divisor * divisor; }

// Names each code from known or, where the chart has no name for it, from its kind and number:
// program 150 becomes "PROGRAM 150". Entries of known that no account uses are not written.
void WriteNames(const fs::path& path, const std::set<int>& codes,
                const std::map<int, const char*>& known, const std::string& kind) {
  std::vector<AccountDescriptorRecord> names;
  for (int code : codes) {
    AccountDescriptorRecord d;
    d.setCode(static_cast<std::int16_t>(code));
    auto it = known.find(code);
    d.setDescription(it != known.end() ? std::string(it->second) : kind + " " + std::to_string(code));
    d.setStatus(StatusActive);
    names.push_back(d);
  }
  WriteFresh(path, names);
}

}  // namespace

void WriteDescriptorBooks(const std::string& booksDir, const std::string& suffix) {
  const fs::path dir(booksDir);
  std::set<int> programs;
  std::set<int> functions;
  std::set<int> objects;
  std::set<int> sources;
  for (const auto& a :
       ReadIfPresent<ExpenditureAccountRecord>(dir / ExpenditureAccountFileName(suffix))) {
    // Program 110 adds 110 and its hundred, 100. A program that is itself a hundred adds a single
    // entry, because the set drops the repeat.
    programs.insert({a.program(), Cut(a.program(), 100)});
    // Function 2620 adds 2620, 2600 and 2000: cut to tens it is 2620 again, which the set drops.
    functions.insert({a.function(), Cut(a.function(), 10), Cut(a.function(), 100),
                      Cut(a.function(), 1000)});
    // Objects go in without group codes, so they are named just as the accounts use them.
    objects.insert(a.object());
  }
  for (const auto& a : ReadIfPresent<RevenueAccountRecord>(dir / RevenueAccountFileName(suffix))) {
    sources.insert({a.source(), Cut(a.source(), 10), Cut(a.source(), 100), Cut(a.source(), 1000)});
  }
  WriteNames(dir / DescriptorFileName(DescriptorKind::Program, suffix), programs, kProgramNames,
             "PROGRAM");
  WriteNames(dir / DescriptorFileName(DescriptorKind::Function, suffix), functions,
             kFunctionNames, "FUNCTION");
  WriteNames(dir / DescriptorFileName(DescriptorKind::Object, suffix), objects, kObjectNames,
             "OBJECT");
  WriteNames(dir / DescriptorFileName(DescriptorKind::Source, suffix), sources, kSourceNames,
             "SOURCE");
}

}  // namespace lumen::sample
