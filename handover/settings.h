#pragma once
// The installation's settings file, lumen.toml: everything the master menu fills into the
// hand-over block before the first program of the system runs (the user, the sets of books,
// the folders, the colours, the printer). Every key has a default; every fault is reported in
// plain words, so that a bad setting never reaches a program that would stumble over it.
#include <string>
#include <vector>

#include "console/block.h"

namespace lumen {

inline constexpr const char* kSettingsVariable = "LUMEN_CONFIG";
inline constexpr const char* kSettingsFileName = "lumen.toml";

// The settings file: the one named in LUMEN_CONFIG, or lumen.toml in the current directory;
// an absolute path.
std::string SettingsFilePath();

struct Installation {
  std::string settingsFile;           // absolute path of the file read
  std::string booksDir;               // the year's books: the current directory of the system
  HandOverBlock block;                // the outside variables, the first data set chosen
  std::vector<std::string> problems;  // what is wrong, one sentence each; empty when usable
};

// Reads and checks the settings. Folders given relative are taken relative to the settings
// file and come back absolute, ending in "/". programDir defaults to defaultProgramDir; an
// empty entry_date means today (from today, "MM-DD-YYYY").
Installation LoadSettings(const std::string& path, const std::string& defaultProgramDir,
                          const std::string& today);

// What keeps the new-year roll-over from running: the year being closed or the new year's
// folder missing, or both the same folder. Empty when the roll-over can run.
std::vector<std::string> RollOverProblems(const HandOverBlock& block);

}  // namespace lumen
