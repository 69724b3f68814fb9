#include "programs/LDROLL/ldroll.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/frame.h"
#include "handover/rollover.h"
#include "records/accounts.h"
#include "records/record.h"
#include "records/rollover.h"

namespace lumen {

namespace {

using namespace ldroll;

// The active records of the old year's file appended to the new year's, in one piece. An old
// file without records leaves the new year's file as it is, not even created.
void CarryActiveRecords(Program& p, const std::string& name, std::size_t length,
                        std::size_t statusOffset) {
  PrintLine(p, " " + name);
  RecordFile& old = Trap(p, __LINE__, [&]() -> RecordFile& {
    return p.open(kOldChannel, p.block.oldYearDir + name, length);
  });
  const std::vector<Record> records = Trap(p, __LINE__, [&] { return ReadAllRecords<Record>(old); });
  if (records.empty()) {
    Trap(p, __LINE__, [&] { p.close(kOldChannel); });
    return;
  }
  RecordFile& carried = Trap(p, __LINE__, [&]() -> RecordFile& {
    return p.open(kNewChannel, p.block.newYearDir + name, length);
  });
  const std::vector<Record> active = ActiveRecords(records, statusOffset);
  Trap(p, __LINE__, [&] { WriteRecords(carried, active, carried.count() + 1); });
  Trap(p, __LINE__, [&] {
    p.close(kOldChannel);
    p.close(kNewChannel);
  });
}

}  // namespace

void RunLdroll(Program& p) {
  ProgramPrologue(p, "LDROLL", EditorVersion::B);
  CheckRollOverFolders(p);
  ClearScreen(p);
  // The block holds rows for seven data sets at most.
  const int sets = std::clamp<int>(p.block.dataSetCount, 0, 7);
  for (int k = 1; k <= sets; ++k) {
    const auto& row = p.block.dataSets[static_cast<std::size_t>(k)];
    p.block.dataSetSuffix = row[1];
    p.block.dataSetTitle = row[2];
    ClearScreen(p);
    NewLine(p);
    PrintLine(p, " TRANSFERRING THE GENERAL LEDGER FILES  -  " + p.block.dataSetTitle);
    const std::string& suffix = row[1];
    CarryActiveRecords(p, InvestmentFileName(suffix), InvestmentRecord::kLength,
                       InvestmentRecord::kStatusOffset);
    CarryActiveRecords(p, BalanceSheetAccountFileName(suffix), BalanceSheetAccountRecord::kLength,
                       BalanceSheetAccountRecord::kStatusOffset);
    CarryActiveRecords(p, AssetAccountFileName(suffix), AssetAccountRecord::kLength,
                       AssetAccountRecord::kStatusOffset);
  }
  ClearScreen(p);
  StartProgram(p, "WGROLL", true);
}

}  // namespace lumen
