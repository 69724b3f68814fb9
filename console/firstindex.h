#pragma once
// The look-up every batch job makes: from a key (an account code, a fund number) to the first
// record of a file that carries it, which is the record a search from record 1 would find. The
// books do not prevent duplicate keys, so a later record with an equal key never replaces the
// first.
//
// The index is one flat table (open addressing, linear probing, at most half full), so a look-up
// costs one or two memory reads whatever the size of the books; node-based maps miss the cache
// on nearly every look-up once a district's books outgrow it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lumen {

template <class Key, class Hash = std::hash<Key>>
class FirstIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Room for `expected` keys before the table grows.
  explicit FirstIndex(std::size_t expected = 0) { rebuild(CapacityFor(expected)); }

  // Records `index` for the key unless an earlier record holds it; true when this one was kept.
  bool keepFirst(const Key& key, std::size_t index) {
    if ((size_ + 1) * 2 > slots_.size()) rebuild(slots_.size() * 2);
    Slot& slot = probe(key);
    if (slot.index != npos) return false;
    slot.key = key;
    slot.index = index;
    ++size_;
    return true;
  }

  // Keeps the first record of each key of records 0 to n - 1 in that order: keyOf(i) is the
  // key of record i, and a record for which take(i) is false is left out. The table's memory
  // is fetched a few records ahead, as a pass does with prefetch.
  template <class KeyOf, class Take>
  void keepFirstOfEach(std::size_t n, KeyOf&& keyOf, Take&& take) {
    constexpr std::size_t kAhead = 8;
    if ((size_ + n) * 2 > slots_.size()) rebuild(CapacityFor(size_ + n));
    for (std::size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) prefetch(keyOf(i + kAhead));
      if (take(i)) keepFirst(keyOf(i), i);
    }
  }
  template <class KeyOf>
  void keepFirstOfEach(std::size_t n, KeyOf&& keyOf) {
    keepFirstOfEach(n, keyOf, [](std::size_t) { return true; });
  }

  // The first record of the key, or npos.
  std::size_t find(const Key& key) const { return probe(key).index; }
  // Starts fetching the memory a look-up of the key reads. A pass over a large file asks for
  // the key of a record a few records ahead, so that its look-up finds the slot in the cache
  // instead of waiting for memory, however large the books have grown.
  void prefetch(const Key& key) const {
    const Slot* slot = &slots_[Mix(Hash{}(key)) & (slots_.size() - 1)];
    __builtin_prefetch(slot);
  }
  bool contains(const Key& key) const { return find(key) != npos; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  struct Slot {
    Key key{};
    std::size_t index = npos;  // npos: an empty slot
  };

  static std::size_t CapacityFor(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    return capacity;
  }

  // The integer keys of the books hash to themselves; mixing spreads them over the table. Both
  // multiplications are needed: with one, keys that differ only in their high half (a fund
  // number above an account number) crowd into a few slots and a look-up walks long runs.
  static std::size_t Mix(std::size_t h) {
    std::uint64_t x = h;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x);
  }

  // The slot holding the key, or the empty slot where it would go.
  const Slot& probe(const Key& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Mix(Hash{}(key)) & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.index == npos || slot.key == key) return slot;
    }
  }
  Slot& probe(const Key& key) {
    return const_cast<Slot&>(std::as_const(*this).probe(key));
  }

  void rebuild(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    for (const Slot& s : old) {
      if (s.index != npos) probe(s.key) = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace lumen
