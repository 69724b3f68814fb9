#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace lumen::platform {

namespace {
// The block is binary (printer codes and reserved places may hold any byte, NUL included),
// so it travels as hexadecimal text in one environment variable of the process.
std::string ToHex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}
}  // namespace

int ExecStarter::start(const std::string& path, const std::string& block) {
  if (setenv(kHandOverVariable, ToHex(block).c_str(), 1) != 0) return errno;
  if (access(path.c_str(), X_OK) != 0) return errno;
  if (console_ != nullptr) console_->handOver();
  std::string name = path.substr(path.find_last_of('/') + 1);
  std::vector<char*> argv{name.data(), nullptr};
  execv(path.c_str(), argv.data());
  return errno;
}

}  // namespace lumen::platform
