#pragma once
// The field editor: the one way the system reads a typed value. A field of fixed width is
// edited in place on the screen between brackets; what it holds at the start is whatever the
// screen shows there, so a caller offers a default by printing it first. The result is left
// in inputText and handed back: `std::string typed = EditField(...)`. Enter is the only way
// out of a field.
#include <string>

#include "console/program.h"

namespace lumen {

// Version A: a numeric result is rounded to its decimals and shown left-aligned.
std::string EditField(Program& p, int width, int decimals, bool numeric, bool upperCase);
// Version B: a numeric result is the number written with its sign position, unrounded.
std::string EditField(Program& p, int width, bool numeric, bool upperCase);
// Version B, numeric, as above; what comes back is the field's characters as they stood when
// Enter was pressed (inputText still gets the number), for a caller that keeps what it stored
// when the user leaves a field as it was offered.
std::string EditNumberFieldAsTyped(Program& p, int width);
// A text field in the running program's version of the editor.
std::string EditTextField(Program& p, int width, bool upperCase);

inline constexpr const char* kNumbersOnly = "NUMBERS ONLY, PLEASE.  TRY AGAIN...";

}  // namespace lumen
