#pragma once
// The hand-over block: the one set of variables that survives from one program to the next.
// Every program receives it when it starts and hands it to the program it starts; a variable
// that a program does not write arrives unchanged, the reserved places included.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace lumen {

struct HandOverBlock {
  // Rows 1 to dataSetCount describe the sets of books: column 1 the one-character file-name
  // suffix, column 2 the title. Row 0 and column 0 are never used.
  std::array<std::array<std::string, 3>, 8> dataSets{};
  std::string userRights;
  std::string dataSetSuffix;
  std::string dataSetTitle;
  std::int16_t dataSetCount = 0;
  std::string headerMonth;
  std::string userMonthCode;
  std::int16_t userFiscalMonth = 0;
  std::string programDir;
  std::string usersDir;
  std::string headerTitle;
  std::string oldYearDir;
  std::string newYearDir;
  std::int16_t normalColor = 7;
  std::int16_t reserved15 = 0;
  std::int16_t dataColor = 7;
  std::int16_t editColor = 7;
  std::int16_t menuBarColor = 112;
  std::int16_t alertColor = 112;
  std::string printerDevice;
  std::string printerWidth;
  std::string printerResetCodes;
  std::string printerCompressCodes;
  std::string printerInitCodes;
  std::array<unsigned char, 6> reserved25{};
  std::string lastDiskFile;
  std::string entryDate;
  std::int16_t fiscalStartMonth = 1;
  std::int16_t userNumber = 0;
  std::array<unsigned char, 8> reserved30{};
  std::string inputText;
  std::int16_t messageShown = 0;
  std::int16_t errorFlag = 0;
  std::int16_t menuChoice = 0;
  std::string handOverCode;
  std::string programName;
  std::array<unsigned char, 6> reserved37{};

  bool operator==(const HandOverBlock&) const = default;
};

// The block as bytes, every variable in its order; binary-safe.
std::string SerializeBlock(const HandOverBlock& block);
// The block from its bytes; nothing when the bytes are not a whole block.
std::optional<HandOverBlock> DeserializeBlock(const std::string& bytes);

// The block travels from program to program in one environment variable of the process, as
// the hexadecimal text of its bytes: never in a file that two users' runs could share.
inline constexpr const char* kHandOverVariable = "LUMEN_HANDOVER";
std::string BlockText(const HandOverBlock& block);
// The block of a variable's text; nothing when the text is not a whole block.
std::optional<HandOverBlock> BlockFromText(std::string_view text);
// What a program start sets to hand the block on.
platform::StartVariables HandOverVariables(const HandOverBlock& block);

// The block handed to this process by the program that started it, or nothing when the
// process was started from the shell.
std::optional<HandOverBlock> BlockFromEnvironment();

}  // namespace lumen
