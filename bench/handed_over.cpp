// The program a measured job hands over to. A job's time ends the moment the next program has
// been started: this one notes that moment (the monotonic clock, first thing) into the file
// named by LUMEN_HANDED_OVER_AT, as two native 64-bit numbers (seconds, nanoseconds), and ends.
// Its own start-up, and the start-up of whatever would come next, is not the job's.
//
// On x86-64 it is built without the C library, so nothing runs before the clock is read but
// the kernel's own loading of a page or two; elsewhere it is a plain static program.
#include <cstddef>
#include <cstdint>

#include "bench/bare_program.h"

namespace {

using lumen::bench::Moment;

constexpr char kVariable[] = "LUMEN_HANDED_OVER_AT=";

// The file's name from the environment, or nullptr.
const char* FileName(char** environment) {
  for (char** e = environment; *e != nullptr; ++e) {
    const char* s = *e;
    std::size_t i = 0;
    while (kVariable[i] != '\0' && s[i] == kVariable[i]) ++i;
    if (kVariable[i] == '\0') return s + i;
  }
  return nullptr;
}

}  // namespace

#if defined(__x86_64__) && defined(LUMEN_BARE_PROGRAM)

using namespace lumen::bench;

extern "C" [[noreturn]] void HandedOver(long* stack) {
  Moment now{};
  Call(kClockGetTime, kClockMonotonic, reinterpret_cast<long>(&now));
  const long count = stack[0];
  char** environment = reinterpret_cast<char**>(stack + 1 + count + 1);
  if (const char* name = FileName(environment)) {
    const long fd = Call(kOpen, reinterpret_cast<long>(name), kWriteCreateTruncate, 0644);
    if (fd >= 0) {
      Call(kWrite, fd, reinterpret_cast<long>(&now), sizeof now);
      Call(kClose, fd);
    }
  }
  Call(kExitGroup, 0);
  __builtin_unreachable();
}

LUMEN_BARE_ENTRY(HandedOver);

#else

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

int main() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const Moment now{t.tv_sec, t.tv_nsec};
  if (const char* name = FileName(environ)) {
    const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      if (write(fd, &now, sizeof now) < 0) return 1;
      close(fd);
    }
  }
  return 0;
}

#endif
