// BACKUPS stands in for the backup and restore program, which is outside this system.
#include <filesystem>
#include <system_error>

#include "console/frame.h"
#include "outside/standin.h"

namespace {
void RunBackups(lumen::Program& p) {
  std::error_code ec;
  const std::string books = std::filesystem::current_path(ec).string();
  lumen::outside::RunStandIn(p, "BACKUPS", " BACKUP/RESTORE OPTIONS ",
                             {" Backup and restore are not part of this system.",
                              " To keep a copy of the books, copy the folder that holds them:",
                              "   " + books},
                             lumen::outside::CallingMenu(p.block));
}
}  // namespace

int main() { return lumen::RunMain(RunBackups); }
