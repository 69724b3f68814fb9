#include "programs/WGHOLDS/deduction_lines.h"

#include <algorithm>
#include <numeric>

#include "console/numbers.h"

namespace lumen::wgholds {

namespace {

// The number in its sign form, blanks in front, cut to its last `width` characters.
std::string LastCharacters(std::int16_t value, std::size_t width) {
  std::string text = std::string(width, ' ') + NumberText(value);
  return text.substr(text.size() - width);
}

}  // namespace

std::vector<YtdDeductionRecord> MakeDeductionLines(const std::vector<EmployeeRecord>& employees,
                                                   const std::vector<PayAccountRecord>& payAccounts,
                                                   const std::vector<EmployeeDeductionRecord>& deductions,
                                                   const LineVisit& visit) {
  std::vector<YtdDeductionRecord> lines;
  for (std::size_t e = 0; e < employees.size(); ++e) {
    const int employee = static_cast<int>(e + 1);
    if (visit) visit(employee, 0, 0);
    for (int s = 1; s <= kPayAccountSlots; ++s) {
      if (visit) visit(employee, s, 0);
      const std::int16_t link = employees[e].payAccountLink(s);
      if (link == kEmptySlot) continue;
      const PayAccountRecord& account = payAccounts.at(static_cast<std::size_t>(link - 1));
      for (int d = 1; d <= kDeductionSlots; ++d) {
        if (visit) visit(employee, s, d);
        const std::int16_t deduction = account.deductionLink(d);
        if (deduction == kEmptySlot) continue;
        YtdDeductionRecord line;  // both sets of amounts zero
        line.setEmployeeNumber(static_cast<std::int16_t>(e + 1));
        line.setDeductionCode(deductions.at(static_cast<std::size_t>(deduction - 1)).deductionCode());
        line.setPayAccountSlot(static_cast<std::int16_t>(s));
        lines.push_back(std::move(line));
      }
    }
  }
  return lines;
}

std::string DeductionKey(std::int16_t employee, std::int16_t slot, std::int16_t code) {
  return LastCharacters(employee, 3) + LastCharacters(slot, 2) + LastCharacters(code, 2);
}

std::string DeductionKey(const YtdDeductionRecord& line) {
  return DeductionKey(line.employeeNumber(), line.payAccountSlot(), line.deductionCode());
}

std::vector<std::size_t> SortedOrder(const std::vector<std::string>& keys) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Texts compare character by character in the machine's order; std::string compares its
  // characters as unsigned bytes.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = keys[a].compare(keys[b]);
    return c != 0 ? c < 0 : a > b;
  });
  return order;
}

}  // namespace lumen::wgholds
