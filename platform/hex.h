#pragma once
// Hexadecimal text: the one codec for what the programs of a chain hand each other in the
// environment, which carries text only (the hand-over block and the keys typed ahead hold any
// byte, NUL included; the terminal modes are numbers). Digits are written in upper case and
// read in either case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumen::platform {

// Two digits for every byte.
std::string HexText(std::string_view bytes);
// The bytes of a text of digit pairs; nothing when a character is no digit or one is left over.
std::optional<std::string> HexBytes(std::string_view text);

// A number in as few digits as it needs ("0" for zero).
std::string HexNumber(std::uint64_t value);
// The number of a text of 1 to 16 digits; nothing otherwise.
std::optional<std::uint64_t> HexNumberValue(std::string_view text);

}  // namespace lumen::platform
