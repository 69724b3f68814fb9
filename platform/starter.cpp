/*
 * Replaces the running program with another in the same process, passing variables through the
 * environment; it returns only on failure, with errno.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace lumen::platform {

int ExecStarter::start(const std::string& path, const StartVariables& variables) {
  for (const auto& [name, value] : variables) {
    if (setenv(name.c_str(), value.c_str(), 1) != 0) return errno;
  }
  if (access(path.c_str(), X_OK) != 0) return errno;
  // Follows the access check, so a path that cannot be executed returns before the console is
  // touched.
  if (console_ != nullptr) console_->handOver();
  std::string name = path.substr(path.find_last_of('/') + 1);
  std::vector<char*> argv{name.data(), nullptr};
  execv(path.c_str(), argv.data());
  return errno;
}

}  // namespace lumen::platform
