// Test-only program: started through a real program start, it writes the hand-over block it
// received, as bytes, to the file named by LUMEN_TEST_ECHO, and ends.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "console/block.h"

int main() {
  const char* out = std::getenv("LUMEN_TEST_ECHO");
  if (out == nullptr) return 2;
  auto block = lumen::BlockFromEnvironment();
  if (!block) return 3;
  std::ofstream f(out, std::ios::binary);
  f << lumen::SerializeBlock(*block);
  return f ? 0 : 4;
}
