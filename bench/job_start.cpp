// Starts a measured job's program as one program of the system starts the next: by an exec from
// a small process, so the job pays for its own start and nothing of the yardstick's (a fork of
// the yardstick would copy its pages and the exec would then remove them again; a process
// made from the yardstick also carries its peak memory as its own).
//
//   lumen_job_start PROGRAM NAME USAGE-FILE
//
// It forks once; the child puts its own process number in front of the keys typed ahead
// (LUMEN_TYPEAHEAD, given as ":" and the keys), notes the moment (the monotonic clock) in a
// page it shares with the parent and execs PROGRAM as NAME with the rest of the environment:
// the job starts there, where the program before it in the chain would have called exec, so
// neither this starter's own start nor its fork is the job's. The parent waits for the child
// and writes the child's status, resource use and that moment (struct JobUsage below) into
// USAGE-FILE, then ends with the child's exit code.
//
// On x86-64 it is built without the C library, so the child is a copy of a page or two;
// elsewhere it is a plain static program.
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>

#include "bench/bare_program.h"

namespace {

using lumen::bench::Moment;

struct JobUsage {
  std::int64_t pid;
  std::int64_t status;
  struct rusage usage;
  Moment execAt;  // zero when the child did not get as far as its exec
};

constexpr char kTypeAhead[] = "LUMEN_TYPEAHEAD=";
constexpr std::size_t kRoom = 1 << 20;
char g_typeAhead[kRoom];

bool StartsWith(const char* s, const char* prefix) {
  for (std::size_t i = 0; prefix[i] != '\0'; ++i) {
    if (s[i] != prefix[i]) return false;
  }
  return true;
}

std::size_t Length(const char* s) {
  std::size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

// The entry with the process number put in after the name; false when it does not fit.
bool WithNumber(const char* entry, long pid) {
  const std::size_t name = sizeof kTypeAhead - 1;
  const std::size_t rest = Length(entry + name);
  if (name + 24 + rest + 1 > kRoom) return false;
  char* to = g_typeAhead;
  for (std::size_t i = 0; i < name; ++i) *to++ = entry[i];
  char digits[24];
  int n = 0;
  for (long v = pid; v > 0 || n == 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
  while (n > 0) *to++ = digits[--n];
  for (std::size_t i = 0; i <= rest; ++i) *to++ = entry[name + i];
  return true;
}

}  // namespace

#if defined(__x86_64__) && defined(LUMEN_BARE_PROGRAM)

using namespace lumen::bench;

namespace {

[[noreturn]] void End(int code) {
  Call(kExitGroup, code);
  __builtin_unreachable();
}

}  // namespace

extern "C" [[noreturn]] void JobStart(long* stack) {
  const long count = stack[0];
  char** argv = reinterpret_cast<char**>(stack + 1);
  char** environment = argv + count + 1;
  if (count < 4) End(127);
  const long page = Call(kMmap, 0, 4096, kReadWrite, kSharedAnonymous, -1, 0);
  if (page < 0 && page > -4096) End(127);
  auto* execAt = reinterpret_cast<Moment*>(page);
  const long pid = Call(kFork);
  if (pid < 0) End(127);
  if (pid == 0) {
    const long self = Call(kGetPid);
    for (char** e = environment; *e != nullptr; ++e) {
      if (StartsWith(*e, kTypeAhead)) {
        if (!WithNumber(*e, self)) Call(kExit, 127);
        *e = g_typeAhead;
      }
    }
    char* programArgv[] = {argv[2], nullptr};
    Call(kClockGetTime, kClockMonotonic, reinterpret_cast<long>(execAt));
    Call(kExecve, reinterpret_cast<long>(argv[1]), reinterpret_cast<long>(programArgv),
         reinterpret_cast<long>(environment));
    execAt->seconds = execAt->nanoseconds = 0;
    Call(kExit, 127);
  }
  JobUsage job{};
  job.pid = pid;
  int status = 0;
  if (Call(kWait4, pid, reinterpret_cast<long>(&status), 0, reinterpret_cast<long>(&job.usage)) < 0) {
    End(127);
  }
  job.status = status;
  job.execAt = *execAt;
  const long fd = Call(kOpen, reinterpret_cast<long>(argv[3]), kWriteCreateTruncate, 0644);
  if (fd >= 0) {
    Call(kWrite, fd, reinterpret_cast<long>(&job), sizeof job);
    Call(kClose, fd);
  }
  End((status & 0x7f) == 0 ? (status >> 8) & 0xff : 128 + (status & 0x7f));
}

LUMEN_BARE_ENTRY(JobStart);

#else

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv, char** environment) {
  if (argc < 4) return 127;
  void* page = mmap(nullptr, sizeof(Moment), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                    -1, 0);
  if (page == MAP_FAILED) return 127;
  auto* execAt = static_cast<Moment*>(page);
  const pid_t pid = fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    for (char** e = environment; *e != nullptr; ++e) {
      if (StartsWith(*e, kTypeAhead)) {
        if (!WithNumber(*e, getpid())) _exit(127);
        *e = g_typeAhead;
      }
    }
    char* programArgv[] = {argv[2], nullptr};
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    *execAt = Moment{t.tv_sec, t.tv_nsec};
    execve(argv[1], programArgv, environment);
    execAt->seconds = execAt->nanoseconds = 0;
    _exit(127);
  }
  JobUsage job{};
  job.pid = pid;
  int status = 0;
  if (wait4(pid, &status, 0, &job.usage) < 0) return 127;
  job.status = status;
  job.execAt = *execAt;
  const int fd = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    if (write(fd, &job, sizeof job) < 0) return 127;
    close(fd);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#endif
