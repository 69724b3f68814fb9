// The libFuzzer driver of one target, named at build time (LUMEN_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const lumen::fuzz::Target* target = [] {
    const lumen::fuzz::Target* t = lumen::fuzz::FindTarget(LUMEN_FUZZ_TARGET);
    if (t == nullptr) {
      std::fprintf(stderr, "no fuzz target %s\n", LUMEN_FUZZ_TARGET);
      std::abort();
    }
    return t;
  }();
  target->entry(data, size);
  return 0;
}
