#pragma once
// Text that comes from outside the system (the settings file, in UTF-8) as the screen holds
// it: one byte of the PC character set in each cell.
#include <string>
#include <string_view>

namespace lumen {

// The characters of a UTF-8 text, as Unicode code points.
std::u32string Utf8Characters(std::string_view utf8);

// The text as the screen's bytes: letters and signs the PC character set has are taken as
// their PC characters (an E acute is byte 144). Returns the first character the screen cannot
// show (a control character, or one the PC character set lacks), or 0 when there is none;
// `bytes` then holds what came before it.
char32_t ToScreenText(std::string_view utf8, std::string& bytes);

}  // namespace lumen
