#pragma once
// What the year-start tests add to the shared helpers: a file's expected bytes from records.
#include <string>
#include <vector>

namespace lumen::testing {

// The bytes of the records one after the other, as the file holding them has them.
template <class R>
std::string Packed(const std::vector<R>& records) {
  std::string s;
  for (const R& r : records) s += r.bytes.raw(0, R::kLength);
  return s;
}

}  // namespace lumen::testing
