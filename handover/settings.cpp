#include "handover/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <initializer_list>
#include <string_view>

// The parser's own consistency checks are left out in every build, as the release build of the
// library leaves them out: a malformed file must come back as a parse error with its line,
// never stop HEADING (the checks guard states that a malformed file reaches and the parser
// then reports).
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSERT
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/toml.h>

#include "console/block.h"
#include "console/screentext.h"

namespace lumen {

namespace fs = std::filesystem;

namespace {

// What a key holds when the file leaves it out.
constexpr const char* kDefaultTitle = "SCHOOL FUND ACCOUNTING";
constexpr const char* kDefaultUsersDir = ".";
constexpr const char* kDefaultBooksDir = ".";
constexpr const char* kDefaultNewYearDir = "next-year";
constexpr int kDefaultFiscalStartMonth = 7;
constexpr int kDefaultUserNumber = 1;
constexpr const char* kDefaultUserRights = "YYYYY";
constexpr int kDefaultNormalColor = 7;     // light grey on black
constexpr int kDefaultDataColor = 15;      // white on black
constexpr int kDefaultEditColor = 31;      // white on blue
constexpr int kDefaultMenuBarColor = 112;  // black on light grey
constexpr int kDefaultAlertColor = 78;     // yellow on red
constexpr const char* kDefaultPrinterDevice = "DISK FILE";
constexpr const char* kDefaultPrinterWidth = "W";
constexpr const char* kDefaultDataSetSuffix = "A";
constexpr const char* kDefaultDataSetTitle = "GENERAL FUND";
constexpr int kMaxDataSets = 7;
// The longest text a variable of the hand-over block holds.
constexpr std::size_t kLongestText = 32767;
// The hand-over block travels from program to program in one environment variable, which a
// program start carries up to 128 KiB long; the programs add a little to the block as they
// go (file names, the last answer typed), so the settings leave room for that.
constexpr std::size_t kLongestBlockText = 120 * 1024;

std::string Line(const toml::node& n) {
  auto line = n.source().begin.line;
  return line > 0 ? " (line " + std::to_string(line) + ")" : "";
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The keys of one table of the file, read with their defaults; every fault is noted.
class TableReader {
 public:
  TableReader(const toml::table& table, std::string prefix, std::vector<std::string>& problems)
      : table_(table), prefix_(std::move(prefix)), problems_(problems) {}

  const toml::node* node(std::string_view key) const { return table_.get(key); }

  std::string name(std::string_view key) const {
    return prefix_.empty() ? std::string(key) : prefix_ + "." + std::string(key);
  }

  // The key's name and line, for the start of a sentence.
  std::string where(std::string_view key) const {
    const toml::node* n = node(key);
    return name(key) + (n != nullptr ? Line(*n) : "");
  }

  std::string text(std::string_view key, std::string fallback) {
    const toml::node* n = node(key);
    if (n == nullptr) return fallback;
    if (const auto* s = n->as_string()) {
      // A text of the hand-over block holds at most kLongestText characters.
      if (s->get().size() > kLongestText) {
        problem(key, "has " + std::to_string(s->get().size()) + " characters; a setting holds at most " +
                         std::to_string(kLongestText) + ".");
        return fallback;
      }
      return s->get();
    }
    problem(key, "must be text in double quotes.");
    return fallback;
  }

  long long integer(std::string_view key, long long fallback) {
    const toml::node* n = node(key);
    if (n == nullptr) return fallback;
    if (const auto* i = n->as_integer()) return i->get();
    problem(key, "must be a whole number.");
    return fallback;
  }

  void problem(std::string_view key, const std::string& sentence) {
    problems_.push_back(where(key) + " " + sentence);
  }

  // Keys that Lumen does not know are most often misspelt ones: say so rather than silently
  // using the default.
  void refuseUnknown(std::initializer_list<std::string_view> known) {
    for (auto&& [key, value] : table_) {
      bool found = false;
      for (std::string_view k : known) found = found || key.str() == k;
      if (!found) {
        problems_.push_back(name(key.str()) + Line(value) +
                            " is not a setting Lumen knows; check its spelling.");
      }
    }
  }

 private:
  const toml::table& table_;
  std::string prefix_;
  std::vector<std::string>& problems_;
};

std::string Folder(const fs::path& base, const std::string& value) {
  fs::path p(value);
  if (p.is_relative()) p = base / p;
  std::string s = p.lexically_normal().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// "" when the folder is there; otherwise why not.
std::string FolderProblem(const std::string& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return {};
  std::string entry = folder;
  while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
  if (fs::exists(entry, ec)) return "names " + entry + ", which is a file, not a folder.";
  return "names the folder " + folder + ", which does not exist.";
}

// Printer codes are written as text whose characters U+0000 to U+00FF stand for the bytes 0
// to 255. Returns the first character above U+00FF, or 0 when there is none.
char32_t ToPrinterBytes(const std::string& utf8, std::string& bytes) {
  bytes.clear();
  for (char32_t cp : Utf8Characters(utf8)) {
    if (cp > 0xFF) return cp;
    bytes += static_cast<char>(cp);
  }
  return 0;
}

// A day of the calendar written "MM-DD-YY". The two-digit year of a leap year is one that
// four divides (2000 was one).
bool IsJournalDate(const std::string& d) {
  if (d.size() != 8 || d[2] != '-' || d[5] != '-') return false;
  for (int i : {0, 1, 3, 4, 6, 7}) {
    if (d[static_cast<std::size_t>(i)] < '0' || d[static_cast<std::size_t>(i)] > '9') return false;
  }
  auto two = [&](int at) { return (d[static_cast<std::size_t>(at)] - '0') * 10 + (d[static_cast<std::size_t>(at) + 1] - '0'); };
  const int month = two(0);
  const int day = two(3);
  const int year = two(6);
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  return !(month == 2 && day == 29 && year % 4 != 0);
}

std::string CodePoint(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  return hex;
}

// A character beyond ASCII outside the texts and comments of the file, where only the names
// of settings, numbers and signs belong: "" when there is none, else where it stands and what
// to do. (The parser of the library reaches undefined behaviour on some of these.) A quote
// opens a text only where a value or a name can begin (at the start of a line, after "=",
// "[", "," or "{"): elsewhere, as in 22"..., the parser reads it as part of a malformed value,
// character by character, so what follows it is held to the same rule.
std::string OutsideTextProblem(const std::string& content) {
  int line = 1;
  std::size_t i = 0;
  char last = '\n';  // the last character outside texts, comments and blanks
  const auto at = [&](std::string_view s) { return content.compare(i, s.size(), s) == 0; };
  const auto opensText = [&] {
    return last == '\n' || last == '=' || last == '[' || last == ',' || last == '{';
  };
  while (i < content.size()) {
    const char c = content[i];
    if (c == '\n') {
      ++line;
      ++i;
      last = '\n';
    } else if (c == '#') {
      while (i < content.size() && content[i] != '\n') ++i;
    } else if ((c == '"' || c == '\'') && opensText()) {
      last = c;
      // A text: basic ("...", with escapes) or literal ('...'), on one line or, tripled, on
      // several.
      const bool basic = c == '"';
      const std::string close = at(basic ? "\"\"\"" : "'''") ? std::string(3, c) : std::string(1, c);
      const bool multiLine = close.size() == 3;
      i += close.size();
      while (i < content.size() && !at(close)) {
        if (content[i] == '\n' && !multiLine) break;  // an unended text: the parser says so
        if (basic && multiLine && content[i] == '\\') {
          // After a backslash the parser tests the characters for blanks (a line ended with a
          // backslash skips the blanks and line ends that follow): the first it meets that is
          // none must be ASCII.
          std::size_t j = i + 1;
          while (j < content.size() && (content[j] == ' ' || content[j] == '\t' ||
                                        content[j] == '\r' || content[j] == '\n')) {
            ++j;
          }
          if (j < content.size() && static_cast<unsigned char>(content[j]) >= 0x80) {
            for (std::size_t k = i; k < j; ++k) line += content[k] == '\n' ? 1 : 0;
            const std::u32string rest = Utf8Characters(std::string_view(content).substr(j, 4));
            const std::string point = CodePoint(rest.empty() ? 0 : rest.front());
            return "line " + std::to_string(line) + ": the character " + point +
                   " follows a backslash in a text; write it as \"\\u" + point.substr(2) +
                   "\" there.";
          }
          if (j > i + 1) {
            for (std::size_t k = i; k < j; ++k) line += content[k] == '\n' ? 1 : 0;
            i = j;
            continue;
          }
        }
        // An escape takes the character after the backslash with it.
        const std::size_t length = basic && content[i] == '\\' && i + 1 < content.size() ? 2 : 1;
        for (std::size_t k = 0; k < length; ++k) line += content[i + k] == '\n' ? 1 : 0;
        i += length;
      }
      if (at(close)) i += close.size();
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      const std::u32string rest = Utf8Characters(std::string_view(content).substr(i, 4));
      return "line " + std::to_string(line) + ": the character " +
             CodePoint(rest.empty() ? 0 : rest.front()) +
             " stands outside double quotes; the names of settings are plain letters, digits, "
             "\"_\" and \"-\", and a text is written in double quotes.";
    } else {
      if (c != ' ' && c != '\t' && c != '\r') last = c;
      ++i;
    }
  }
  return {};
}

bool OnPath(const std::string& command) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t colon = dirs.find(':', start);
    std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos
                                                                     : colon - start);
    if (dir.empty()) dir = ".";
    if (::access((dir + "/" + command).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

// "" when the programs will be able to open the printer; otherwise why not.
std::string DeviceProblem(const std::string& device, const std::string& booksDir) {
  if (device == "DISK FILE") return {};
  if (device.empty()) return "is empty; name a printer, or \"DISK FILE\" to print into files.";
  const std::string is = "is " + Quoted(device) + ", which cannot be reached: ";
  if (device.find('/') != std::string::npos) {
    // A path: a device node or a spool file, opened from the books folder.
    fs::path path(device);
    if (path.is_relative()) path = fs::path(booksDir) / path;
    std::error_code ec;
    if (fs::exists(path, ec)) {
      if (fs::is_directory(path, ec)) return is + path.string() + " is a folder.";
      if (::access(path.c_str(), W_OK) != 0) return is + path.string() + " cannot be written to.";
      return {};
    }
    fs::path parent = path.parent_path();
    if (!fs::is_directory(parent, ec)) {
      return is + "the folder " + parent.string() + " does not exist.";
    }
    if (::access(parent.c_str(), W_OK) != 0) {
      return is + "nothing can be written into the folder " + parent.string() + ".";
    }
    return {};
  }
  if (!OnPath("lp")) {
    return is + "the print command lp is not installed. Install the printing system, or set "
                "device = \"DISK FILE\".";
  }
  return {};
}

void ReadColor(TableReader& r, std::string_view key, int fallback, std::int16_t& out) {
  long long v = r.integer(key, fallback);
  if (v < 0 || v > 255) {
    r.problem(key, "is " + std::to_string(v) + "; a colour is a number from 0 to 255.");
    v = fallback;
  }
  out = static_cast<std::int16_t>(v);
}

// A title shown on the screen, as the screen's bytes; `cells` is how many fit where it is
// shown (0: the place sets no limit of its own).
std::string ReadTitle(TableReader& r, std::string_view key, const std::string& fallback,
                      std::size_t cells) {
  const std::string text = r.text(key, fallback);
  std::string bytes;
  if (char32_t bad = ToScreenText(text, bytes); bad != 0) {
    // Named by its number: the message itself must show on any screen.
    const bool control = bad < 0x20 || (bad >= 0x7F && bad < 0xA0);
    r.problem(key, "holds " + std::string(control ? "the control character " : "the character ") +
                       CodePoint(bad) +
                       ", which the screen cannot show; a title is letters, digits, blanks "
                       "and the signs of the PC character set, its accented letters included.");
    return fallback;
  }
  if (cells > 0 && bytes.size() > cells) {
    r.problem(key, "has " + std::to_string(bytes.size()) + " characters; at most " +
                       std::to_string(cells) + " fit on the top line of the screen.");
  }
  return bytes;
}

void ReadCodes(TableReader& r, std::string_view key, std::string& out) {
  std::string text = r.text(key, "");
  char32_t bad = ToPrinterBytes(text, out);
  if (bad != 0) {
    const std::string hex = CodePoint(bad);
    r.problem(key, std::string("holds the character ") + hex +
                       ", which is no printer byte: printer codes are characters \\u0000 to "
                       "\\u00FF, one for each byte (\"\\u001b@\" is Esc and @).");
    out.clear();
  }
}

void ReadDataSets(const toml::table& top, HandOverBlock& b, std::vector<std::string>& problems) {
  const toml::node* n = top.get("data_set");
  if (n == nullptr) {
    b.dataSetCount = 1;
    b.dataSets[1][1] = kDefaultDataSetSuffix;
    b.dataSets[1][2] = kDefaultDataSetTitle;
    return;
  }
  const toml::array* sets = n->as_array();
  if (sets == nullptr) {
    problems.push_back("data_set" + Line(*n) +
                       " must be written as [[data_set]] tables, each with a suffix and a title.");
    return;
  }
  if (sets->empty()) {
    problems.push_back("data_set" + Line(*n) +
                       " lists no data set; add a [[data_set]] table with a suffix and a title.");
    return;
  }
  if (sets->size() > kMaxDataSets) {
    problems.push_back("There are " + std::to_string(sets->size()) +
                       " data sets ([[data_set]] tables); at most seven are allowed.");
    return;
  }
  int k = 0;
  for (const toml::node& entry : *sets) {
    ++k;
    const std::string name = "data set " + std::to_string(k);
    const toml::table* t = entry.as_table();
    if (t == nullptr) {
      problems.push_back(name + Line(entry) +
                         " must be a [[data_set]] table with a suffix and a title.");
      continue;
    }
    TableReader r(*t, "data_set", problems);
    r.refuseUnknown({"suffix", "title"});
    const toml::node* s = t->get("suffix");
    std::string suffix = r.text("suffix", "");
    const std::string at = name + (s != nullptr ? Line(*s) : Line(entry));
    if (s == nullptr) {
      problems.push_back(at + " has no suffix; give it one letter or digit, e.g. suffix = \"B\".");
    } else if (s->is_string()) {
      const bool single = suffix.size() == 1 && ((suffix[0] >= 'A' && suffix[0] <= 'Z') ||
                                                 (suffix[0] >= 'a' && suffix[0] <= 'z') ||
                                                 (suffix[0] >= '0' && suffix[0] <= '9'));
      if (!single) {
        problems.push_back(at + " has the suffix " + Quoted(suffix) +
                           "; a suffix is one letter or digit, the last character of the names "
                           "of its files.");
      }
    }
    // The books' file names are upper case, like the names of the programs.
    if (suffix.size() == 1 && suffix[0] >= 'a' && suffix[0] <= 'z') {
      suffix[0] = static_cast<char>(suffix[0] - 'a' + 'A');
    }
    // Two data sets with one suffix would share one set of books.
    for (int earlier = 1; earlier < k && suffix.size() == 1; ++earlier) {
      if (b.dataSets[static_cast<std::size_t>(earlier)][1] == suffix) {
        problems.push_back(at + " has the suffix " + Quoted(suffix) + " of data set " +
                           std::to_string(earlier) +
                           "; each data set needs a suffix of its own, or both would keep "
                           "their books in the same files.");
        break;
      }
    }
    b.dataSets[static_cast<std::size_t>(k)][1] = suffix;
    b.dataSets[static_cast<std::size_t>(k)][2] = ReadTitle(r, "title", "", 0);
  }
  b.dataSetCount = static_cast<std::int16_t>(k);
}

}  // namespace

std::string SettingsFilePath() {
  const char* named = std::getenv(kSettingsVariable);
  fs::path path =
      (named != nullptr && *named != '\0') ? fs::path(named) : fs::path(kSettingsFileName);
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

Installation LoadSettings(const std::string& path, const std::string& defaultProgramDir,
                          const std::string& today) {
  Installation in;
  in.settingsFile = path;
  std::vector<std::string>& problems = in.problems;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    problems.push_back("The settings file " + path +
                       " was not found. Start HEADING in the folder that holds lumen.toml, or "
                       "name the file in " + kSettingsVariable + ".");
    return in;
  }
  std::string content;
  {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    content = bytes.str();
  }
  if (std::string why = OutsideTextProblem(content); !why.empty()) {
    problems.push_back("The settings file " + path + " cannot be read at " + why);
    return in;
  }
  toml::table top;
  try {
    top = toml::parse(content, path);
  } catch (const toml::parse_error& e) {
    problems.push_back("The settings file " + path + " cannot be read at line " +
                       std::to_string(e.source().begin.line) + ", column " +
                       std::to_string(e.source().begin.column) + ": " +
                       std::string(e.description()) + ".");
    return in;
  }

  const fs::path base = fs::path(path).parent_path();
  HandOverBlock& b = in.block;
  TableReader r(top, "", problems);
  r.refuseUnknown({"title", "program_dir", "users_dir", "books_dir", "old_year_dir",
                   "new_year_dir", "fiscal_start_month", "entry_date", "user_number",
                   "user_rights", "colors", "printer", "data_set"});

  b.headerTitle = ReadTitle(r, "title", kDefaultTitle, 79);

  // The folders. The year's folders are checked before the roll-over, the others now.
  struct FolderKey {
    const char* key;
    std::string* value;
    std::string fallback;
    bool checkNow;
  };
  in.booksDir = Folder(base, r.text("books_dir", kDefaultBooksDir));
  const std::string programDir = defaultProgramDir.empty() ? base.string() : defaultProgramDir;
  for (FolderKey f : {FolderKey{"program_dir", &b.programDir, programDir, true},
                      FolderKey{"users_dir", &b.usersDir, kDefaultUsersDir, true},
                      FolderKey{"old_year_dir", &b.oldYearDir, in.booksDir, false},
                      FolderKey{"new_year_dir", &b.newYearDir, kDefaultNewYearDir, false}}) {
    *f.value = Folder(base, r.text(f.key, f.fallback));
    if (f.checkNow) {
      std::string why = FolderProblem(*f.value);
      if (!why.empty()) r.problem(f.key, why);
    }
  }
  if (std::string why = FolderProblem(in.booksDir); !why.empty()) r.problem("books_dir", why);

  long long month = r.integer("fiscal_start_month", kDefaultFiscalStartMonth);
  if (month < 1 || month > 12) {
    r.problem("fiscal_start_month", "is " + std::to_string(month) +
                                        "; the fiscal year starts in a month from 1 to 12.");
    month = kDefaultFiscalStartMonth;
  }
  b.fiscalStartMonth = static_cast<std::int16_t>(month);

  b.entryDate = r.text("entry_date", "");
  if (!b.entryDate.empty() && !IsJournalDate(b.entryDate)) {
    r.problem("entry_date", "is " + Quoted(b.entryDate) +
                                "; it must be a real date written MM-DD-YY, such as "
                                "\"09-15-26\", or left out for today's date.");
    b.entryDate.clear();
  }
  if (b.entryDate.empty() && today.size() == 10) {
    b.entryDate = today.substr(0, 6) + today.substr(8, 2);  // "MM-DD-YY"
  }

  long long user = r.integer("user_number", kDefaultUserNumber);
  if (user < 1) {
    r.problem("user_number", "is " + std::to_string(user) + "; user numbers start at 1.");
    user = kDefaultUserNumber;
  } else if (user > 32767) {
    r.problem("user_number", "is " + std::to_string(user) + "; user numbers go up to 32767.");
    user = kDefaultUserNumber;
  }
  b.userNumber = static_cast<std::int16_t>(user);
  b.userRights = r.text("user_rights", kDefaultUserRights);

  static const toml::table kEmpty;
  auto section = [&](const char* key) -> const toml::table& {
    const toml::node* n = top.get(key);
    if (n == nullptr) return kEmpty;
    if (const toml::table* t = n->as_table()) return *t;
    r.problem(key, std::string("must be a table of settings, written [") + key + "].");
    return kEmpty;
  };

  TableReader colors(section("colors"), "colors", problems);
  colors.refuseUnknown({"normal", "data", "edit", "menu_bar", "alert"});
  ReadColor(colors, "normal", kDefaultNormalColor, b.normalColor);
  ReadColor(colors, "data", kDefaultDataColor, b.dataColor);
  ReadColor(colors, "edit", kDefaultEditColor, b.editColor);
  ReadColor(colors, "menu_bar", kDefaultMenuBarColor, b.menuBarColor);
  ReadColor(colors, "alert", kDefaultAlertColor, b.alertColor);

  TableReader printer(section("printer"), "printer", problems);
  printer.refuseUnknown({"device", "width", "init_codes", "compress_codes", "reset_codes"});
  b.printerDevice = printer.text("device", kDefaultPrinterDevice);
  if (std::string why = DeviceProblem(b.printerDevice, in.booksDir); !why.empty()) {
    printer.problem("device", why);
  }
  b.printerWidth = printer.text("width", kDefaultPrinterWidth);
  if (b.printerWidth != "N" && b.printerWidth != "W") {
    printer.problem("width",
                    "is " + Quoted(b.printerWidth) +
                        "; it must be \"N\" for a narrow printer or \"W\" for a wide one.");
  }
  ReadCodes(printer, "init_codes", b.printerInitCodes);
  ReadCodes(printer, "compress_codes", b.printerCompressCodes);
  ReadCodes(printer, "reset_codes", b.printerResetCodes);

  ReadDataSets(top, b, problems);
  if (b.dataSetCount > 0) {
    b.dataSetSuffix = b.dataSets[1][1];
    b.dataSetTitle = b.dataSets[1][2];
  }
  if (const std::size_t size = BlockText(b).size(); size > kLongestBlockText) {
    problems.push_back("Together the settings are too long to be handed from program to program: "
                       "the hand-over block would take " + std::to_string(size) +
                       " characters where a program start carries " +
                       std::to_string(kLongestBlockText) +
                       "; shorten the longest texts (the rights, the titles, the folders).");
  }
  return in;
}

std::vector<std::string> RollOverProblems(const HandOverBlock& block) {
  std::vector<std::string> problems;
  if (std::string why = FolderProblem(block.oldYearDir); !why.empty()) {
    problems.push_back("old_year_dir, the year being closed, " + why);
  }
  if (std::string why = FolderProblem(block.newYearDir); !why.empty()) {
    problems.push_back("new_year_dir, the new year's books, " + why);
  }
  std::error_code ec;
  if (problems.empty() && fs::equivalent(block.oldYearDir, block.newYearDir, ec)) {
    problems.push_back("old_year_dir and new_year_dir are the same folder, " + block.oldYearDir +
                       "; the new year needs a folder of its own.");
  }
  return problems;
}

}  // namespace lumen
