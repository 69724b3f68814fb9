// What the two small programs of bench/ (the starter of a measured job and the stand-in it hands
// over to) share: the moment they note, and, where they are built without the C library
// (x86-64, LUMEN_BARE_PROGRAM), the system calls straight to the kernel and the kernel's entry.
#pragma once

#include <cstdint>

namespace lumen::bench {

// A reading of the monotonic clock, as the kernel gives it: seconds, nanoseconds.
struct Moment {
  std::int64_t seconds;
  std::int64_t nanoseconds;
};

#if defined(__x86_64__) && defined(LUMEN_BARE_PROGRAM)

inline long Call(long number, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0,
                 long f = 0) {
  long result;
  register long r10 asm("r10") = d;
  register long r8 asm("r8") = e;
  register long r9 asm("r9") = f;
  asm volatile("syscall"
               : "=a"(result)
               : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8), "r"(r9)
               : "rcx", "r11", "memory");
  return result;
}

constexpr long kWrite = 1, kOpen = 2, kClose = 3, kMmap = 9, kGetPid = 39, kFork = 57,
               kExecve = 59, kExit = 60, kWait4 = 61, kClockGetTime = 228, kExitGroup = 231;
constexpr long kWriteCreateTruncate = 01 | 0100 | 01000;
constexpr long kReadWrite = 1 | 2, kSharedAnonymous = 0x01 | 0x20, kClockMonotonic = 1;

#endif

}  // namespace lumen::bench

#if defined(__x86_64__) && defined(LUMEN_BARE_PROGRAM)
// The kernel's entry, calling FUNCTION (extern "C", [[noreturn]], taking the stack): the stack
// holds the argument count, the arguments and the environment.
#define LUMEN_BARE_ENTRY(FUNCTION) \
  asm(".text\n"                    \
      ".globl _start\n"            \
      "_start:\n"                  \
      "  xor %rbp, %rbp\n"         \
      "  mov %rsp, %rdi\n"         \
      "  and $-16, %rsp\n"         \
      "  call " #FUNCTION "\n"     \
      "  hlt\n")
#endif
