#pragma once
// The check run's grouping: the items of one check share their payee (all 20 characters as
// stored) and their fund. The month is read once; the unwritten items are indexed by payee and
// fund in file order, so the candidates of a check are found without reading the month again,
// exactly those a pass over the rest of the file would find.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "records/journal.h"

namespace lumen::jrprint {

// The most items one check carries.
inline constexpr std::size_t maxCheckItems = 7;

class UnwrittenItems {
 public:
  // The items whose check status is "1", by payee and fund, from the month as it was read.
  explicit UnwrittenItems(const std::vector<ExpenditureRecord>& month);
  // The items after item r (counted from 0) with r's payee and fund that were unwritten when
  // the month was read, in file order; empty for an item that was not unwritten then. Whether
  // one is still unwritten is for the caller to see in the month as it stands.
  std::span<const std::size_t> laterOfGroup(std::size_t r) const;

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  std::vector<std::size_t> members_;       // the items of group 0, then of group 1, ...
  std::vector<std::uint32_t> groupStart_;  // per group: where its items begin in members_
  std::vector<std::uint32_t> groupOf_;     // per item: its group, or kNone
  std::vector<std::uint32_t> placeOf_;     // per item: its place in members_
};

// A check total the check cannot carry: from one million on the figure and the words run out.
bool CheckTotalTooLarge(double total);

}  // namespace lumen::jrprint
