#include "tests/support/books.h"

namespace lumen::testing {

void WriteSettingsRecord(const PassInfoRecord& r, const std::string& suffix) {
  RecordFile f("PASSINFO." + suffix, r.size());
  f.write(1, r.record());
  f.close();
}

PassInfoRecord ReadSettingsRecord(const std::string& suffix) {
  RecordFile f("PASSINFO." + suffix, PassInfoRecord::kLength);
  return PassInfoRecord(f.read(1));
}

void WriteUser(int number, const UserRecord& r) {
  RecordFile f("USERS.DAT", UserRecord::kLength);
  f.write(number, r.record());
  f.close();
}

UserRecord ReadUser(int number) {
  RecordFile f("USERS.DAT", UserRecord::kLength);
  return UserRecord(f.read(number));
}

}  // namespace lumen::testing
