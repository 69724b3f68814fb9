#pragma once
// The amount of a check in words, for the line under its figure: the dollars in capitalised
// English words, the cents as digits. The blanks are part of the text as the check prints it,
// the doubled ones included ("Forty  DOLLARS and  10 CENTS").
#include <string>

namespace lumen::jrprint {

// The words of an amount below one million. The amount is first rounded to whole cents as its
// figure on the check is rounded, so words and figure always agree (0.70 + 0.10 + 0.20 is "One
// DOLLARS and  0 CENTS"). Below one cent (zero and negative amounts included), and from one
// million on, where the words run out, the text is "ERROR".
std::string AmountInWords(double amount);
// The same words appended to the text.
void AppendAmountInWords(double amount, std::string& text);

// Appends the words of n, 0 to 999, to the text; 0 appends nothing.
void AppendWordsBelowThousand(int n, std::string& text);

}  // namespace lumen::jrprint
