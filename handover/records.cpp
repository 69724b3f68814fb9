/*
 * Handles the month flags and the file access for both records. Each read opens its file and
 * leaves the channel open, so the matching write must follow on that same channel before it is
 * closed.
 */
#include "console/frame.h"
#include "handover/records.h"

namespace lumen {

namespace {
// Period 1 is byte 54 and period 12 is byte 65.
constexpr std::size_t kMonthTotalsFlags = 54;
}  // namespace

char PassInfoRecord::monthTotalsFlag(int period) const {
  if (period < 1 || period > 12) return ' ';
  return record_.text(kMonthTotalsFlags + static_cast<std::size_t>(period - 1), 1)[0];
}

void PassInfoRecord::setMonthTotalsFlag(int period, char flag) {
  // Without this guard period 13 would overwrite byte 66, and period 0 would hit the second byte
  // of the source digits.
  if (period < 1 || period > 12) return;
  record_.setText(kMonthTotalsFlags + static_cast<std::size_t>(period - 1), 1,
                  std::string(1, flag));
}

std::string PassInfoFileName(const HandOverBlock& block) {
  return "PASSINFO." + block.dataSetSuffix;
}

PassInfoRecord ReadPassInfo(Program& p, int channel, std::size_t length) {
  Trap(p, __LINE__, [&] { p.open(channel, PassInfoFileName(p.block), length); });
  return PassInfoRecord(Trap(p, __LINE__, [&] { return p.recordFile(channel).read(1); }));
}

void WritePassInfo(Program& p, int channel, const PassInfoRecord& record) {
  Trap(p, __LINE__, [&] { p.recordFile(channel).write(1, record.record()); });
}

std::string UsersFileName(const HandOverBlock& block) { return block.usersDir + "USERS.DAT"; }

UserRecord ReadUserRecord(Program& p, int channel) {
  Trap(p, __LINE__, [&] { p.open(channel, UsersFileName(p.block), UserRecord::kLength); });
  return UserRecord(
      Trap(p, __LINE__, [&] { return p.recordFile(channel).read(p.block.userNumber); }));
}

void WriteUserRecord(Program& p, int channel, const UserRecord& record) {
  // The record number comes from the block again, so userNumber must not change between read and
  // write, or another user's record is overwritten.
  Trap(p, __LINE__, [&] { p.recordFile(channel).write(p.block.userNumber, record.record()); });
}

}  // namespace lumen
