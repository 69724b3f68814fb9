#pragma once
// What the year-start tests add to the shared helpers: a file's expected bytes from records,
// and a console that shows pictures as a terminal does while keys come typed ahead.
#include <functional>
#include <string>
#include <vector>

#include "platform/scripted.h"
#include "tests/support/bench.h"

namespace lumen::testing {

// The bytes of the records one after the other, as the file holding them has them.
template <class R>
std::string Packed(const std::vector<R>& records) {
  std::string s;
  for (const R& r : records) s += r.bytes.raw(0, R::kLength);
  return s;
}

// A test's console that, like a terminal, has no new picture to show while the keys come typed
// ahead: a program draws there only what the user sees when it waits.
class TypedAheadConsole : public platform::ScriptedConsole {
 public:
  bool frameDue() const override { return false; }
};

// The routine run with the keys typed ahead on that console and the bench's other parts.
inline Outcome RunTypedAhead(Bench& bench, const std::string& keys,
                             const std::function<void(Program&)>& routine,
                             const HandOverBlock& block = TestBlock()) {
  TypedAheadConsole console;
  console.type(keys);
  Program p(console, bench.clock, bench.starter, block, bench.files);
  return bench.run(p, routine);
}

}  // namespace lumen::testing
