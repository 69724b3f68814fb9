// The installation's settings file: what it fills into the hand-over block, its defaults, and
// the plain-words refusal of every bad setting.
#include <gtest/gtest.h>

#include <filesystem>

#include "handover/settings.h"
#include "tests/support/bench.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using testing::WriteFile;

// The date is handed in rather than read from the clock, so the default entry date can be
// foretold. It carries the century, which the block's "03-15-91" leaves out.
constexpr const char* kToday = "03-15-1991";

// Gives the form in which the block holds folders: absolute, normalised and ending in one slash.
// Normalising "." already leaves a slash at the end, hence the test before one is added; "progs"
// ends without one and gets it here.
std::string Folder(const std::string& relative) {
  std::string s = (fs::current_path() / relative).lexically_normal().string();
  return s.back() == '/' ? s : s + "/";
}

// Loads the settings written into lumen.toml; the programs are in "default-progs" unless the
// settings say otherwise.
Installation Load(const std::string& toml) {
  // Both the file written here and the path given to LoadSettings hang on the current folder, so
  // it must not change between the two lines.
  WriteFile("lumen.toml", toml);
  return LoadSettings(Folder(".") + "lumen.toml", Folder("default-progs"), kToday);
}

TEST(Settings, FillTheOutsideVariablesOfTheBlock) {
  testing::TempDir dir;
  // Neither "books/1991" nor "default-progs" is created: a missing new-year folder is no problem
  // at loading, and the default programs' folder is not missed once program_dir names another.
  for (const char* f : {"progs", "users", "books/1990"}) fs::create_directories(f);
  // The order of the keys matters: in TOML a key after a table header belongs to that table, so
  // the plain settings must stand before [colors].
  Installation in = Load(R"(
title = "CENTRAL SCHOOL DISTRICT"
program_dir = "progs"
users_dir = "users/"
books_dir = "books/1990"
old_year_dir = "books/1990"
new_year_dir = "books/1991"
fiscal_start_month = 9
entry_date = "09-01-90"
user_number = 3
user_rights = "NNNNY"
[colors]
normal = 7
data = 15
edit = 31
menu_bar = 112
alert = 206
[printer]
device = "DISK FILE"
width = "N"
init_codes = "\u001b@"
compress_codes = "\u000f"
reset_codes = "\u0012\u00ff"
[[data_set]]
suffix = "A"
title = "GENERAL FUND"
[[data_set]]
suffix = "b"
title = "ACTIVITY FUNDS"
)");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(in.problems.empty()) << in.problems.front();
  const HandOverBlock& b = in.block;
  EXPECT_EQ(b.headerTitle, "CENTRAL SCHOOL DISTRICT");
  EXPECT_EQ(b.programDir, Folder("progs"));
  EXPECT_EQ(b.usersDir, Folder("users"));
  EXPECT_EQ(in.booksDir, Folder("books/1990"));
  EXPECT_EQ(b.oldYearDir, Folder("books/1990"));
  EXPECT_EQ(b.newYearDir, Folder("books/1991"));  // needed only when the roll-over starts
  EXPECT_EQ(b.fiscalStartMonth, 9);
  EXPECT_EQ(b.entryDate, "09-01-90");
  EXPECT_EQ(b.userNumber, 3);
  EXPECT_EQ(b.userRights, "NNNNY");
  EXPECT_EQ(
      (std::vector<int>{b.normalColor, b.dataColor, b.editColor, b.menuBarColor, b.alertColor}),
      (std::vector<int>{7, 15, 31, 112, 206}));
  EXPECT_EQ(b.printerDevice, "DISK FILE");
  EXPECT_EQ(b.printerWidth, "N");
  EXPECT_EQ(b.printerInitCodes, "\x1b@");
  EXPECT_EQ(b.printerCompressCodes, "\x0f");
  // In printer codes a character up to U+00FF becomes the one byte of the same value, so U+00FF is
  // 0xff and not its two UTF-8 bytes. Titles are treated differently: their letters are turned
  // into the screen's own codes.
  EXPECT_EQ(b.printerResetCodes, "\x12\xff");
  EXPECT_EQ(b.dataSetCount, 2);
  // Data sets are numbered from 1 in the first index; in the second, 1 is the suffix and 2 the
  // title.
  EXPECT_EQ(b.dataSets[1][1], "A");
  EXPECT_EQ(b.dataSets[1][2], "GENERAL FUND");
  EXPECT_EQ(b.dataSets[2][1], "B");  // file names are upper case
  EXPECT_EQ(b.dataSets[2][2], "ACTIVITY FUNDS");
  // The first data set listed is the one selected at the start.
  EXPECT_EQ(b.dataSetSuffix, "A");
  EXPECT_EQ(b.dataSetTitle, "GENERAL FUND");
}

TEST(Settings, EveryKeyHasADefault) {
  testing::TempDir dir;
  // The default programs' folder has to exist, since the empty settings fall back on it and must
  // still load without a problem.
  fs::create_directory("default-progs");
  Installation in = Load("");
  ASSERT_TRUE(in.problems.empty()) << in.problems.front();
  const HandOverBlock& b = in.block;
  EXPECT_EQ(b.programDir, Folder("default-progs"));
  EXPECT_EQ(b.usersDir, Folder("."));  // beside the settings file
  EXPECT_EQ(in.booksDir, Folder("."));
  EXPECT_EQ(b.oldYearDir, in.booksDir);
  EXPECT_EQ(b.fiscalStartMonth, 7);
  EXPECT_EQ(b.entryDate, "03-15-91");  // today
  EXPECT_EQ(b.userNumber, 1);
  EXPECT_EQ(b.printerDevice, "DISK FILE");
  EXPECT_EQ(b.printerWidth, "W");
  EXPECT_EQ(b.dataSetCount, 1);
  EXPECT_EQ(b.dataSetSuffix, "A");
  // The wording of the default title is left open; it only has to fit the 79 cells of the top
  // line.
  EXPECT_LE(b.headerTitle.size(), 79u);
}

struct BadCase {
  // This becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // A std::string and not a literal pointer, because some cases are put together at run time.
  std::string toml;
  const char* said;  // what the one problem says
};
// GoogleTest finds this by the type of its argument, so it must stay in the namespace of BadCase.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSettings : public ::testing::TestWithParam<BadCase> {};

// Exactly one problem is demanded, so a bad setting must not set off further complaints. The
// expected text is only a part of the message, which may say more around it.
TEST_P(BadSettings, AreRefusedInPlainWords) {
  testing::TempDir dir;
  fs::create_directories("progs");
  Installation in = Load("program_dir = \"progs\"\n" + GetParam().toml);
  // Here the list may be empty when the check fails, so front() needs the guard.
  ASSERT_EQ(in.problems.size(), 1u) << (in.problems.empty() ? "" : in.problems.front());
  EXPECT_NE(in.problems.front().find(GetParam().said), std::string::npos) << in.problems.front();
}

// Needed for letters of more than one byte, which the repeating constructor of std::string cannot
// take: 80 of the letter U+00C9 make 160 bytes but 80 cells.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The suffixes are the numbers 1 to count, so up to nine they are valid and distinct. Eight data
// sets are therefore refused for their number alone.
std::string DataSets(int count) {
  std::string s;
  for (int k = 1; k <= count; ++k) s += "[[data_set]]\nsuffix = \"" + std::to_string(k) + "\"\n";
  return s;
}

const BadCase kBadCases[] = {
    {"MissingBooksFolder", "books_dir = \"nowhere\"\n", "nowhere/, which does not exist"},
    {"UsersFolderIsAFile", "users_dir = \"lumen.toml\"\n", "which is a file, not a folder"},
    {"TwoCharacterSuffix", "[[data_set]]\nsuffix = \"AB\"\n",
     "the suffix \"AB\"; a suffix is one letter or digit"},
    {"SuffixLeavingTheFolder", "[[data_set]]\nsuffix = \"/\"\n", "one letter or digit"},
    {"EmptySuffix", "[[data_set]]\nsuffix = \"\"\ntitle = \"X\"\n", "one letter or digit"},
    {"NoSuffix", "[[data_set]]\ntitle = \"X\"\n", "has no suffix"},
    {"SuffixOfAnotherDataSet", "[[data_set]]\nsuffix = \"A\"\n[[data_set]]\nsuffix = \"a\"\n",
     "each data set needs a suffix of its own"},
    {"EightDataSets", DataSets(8), "at most seven"},
    {"NoDataSet", "data_set = []\n", "lists no data set"},
    {"UserNumberZero", "user_number = 0\n", "user numbers start at 1"},
    {"UserNumberTooLarge", "user_number = 40000\n", "up to 32767"},
    {"TitleOfEightyCharacters", "title = \"" + std::string(80, 'T') + "\"\n", "at most 79"},
    {"FiscalStartMonthZero", "fiscal_start_month = 0\n", "from 1 to 12"},
    {"FiscalStartMonthThirteen", "fiscal_start_month = 13\n", "from 1 to 12"},
    {"ColourAbove255", "[colors]\nalert = 256\n",
     "colors.alert (line 3) is 256; a colour is a number from 0 to 255"},
    {"NegativeColour", "[colors]\nnormal = -1\n", "from 0 to 255"},
    {"PrinterWidth", "[printer]\nwidth = \"w\"\n", "\"N\" for a narrow printer or \"W\""},
    {"PrinterInAMissingFolder", "[printer]\ndevice = \"nowhere/lp0\"\n",
     "cannot be reached: the folder"},
    {"PrinterCodeAboveOneByte", "[printer]\ninit_codes = \"\\u001b\\u2019\"\n", "U+2019"},
    {"NotTOML", "title = \n", "cannot be read at line 2"},
    {"TextForANumber", "user_number = \"1\"\n", "user_number (line 2) must be a whole number"},
    {"NumberForText", "title = 5\n", "must be text in double quotes"},
    {"MisspeltKey", "fiscal_start_mont = 7\n", "fiscal_start_mont (line 2) is not a setting"},
    {"MisspeltColour", "[colors]\nmenubar = 7\n", "colors.menubar"},
    // Titles hold only what the PC screen shows; the key is named.
    {"TitleWithTheEuroSign", "title = \"\u20ac FUND\"\n",
     "title (line 2) holds the character U+20AC, which the screen cannot show"},
    {"TitleWithATab", "title = \"CENTRAL\\tSCHOOL\"\n", "title (line 2) holds the control character U+0009"},
    {"TitleWithTheEscape", "title = \"A\\u001bB\"\n", "the control character U+001B"},
    {"TitleWithDelete", "title = \"A\\u007fB\"\n", "the control character U+007F"},
    {"TitleWithAPcPicture", "title = \"\u263a\"\n", "the character U+263A"},
    {"DataSetTitleInGreek", "[[data_set]]\nsuffix = \"A\"\ntitle = \"\u039b\"\n",
     "data_set.title (line 4) holds the character U+039B"},
    // Cells count, not bytes: 80 accented letters do not fit, 79 do (below).
    {"TitleOfEightyAccentedLetters", "title = \"" + Repeat("\u00c9", 80) + "\"\n",
     "has 80 characters; at most 79"},
    {"EntryDateOfMonthThirteen", "entry_date = \"13-01-27\"\n",
     "entry_date (line 2) is \"13-01-27\"; it must be a real date written MM-DD-YY"},
    {"EntryDateOfTheThirtyFirstOfApril", "entry_date = \"04-31-27\"\n", "MM-DD-YY"},
    {"EntryDateTwentyNinthOfFebruaryNotLeap", "entry_date = \"02-29-27\"\n", "MM-DD-YY"},
    {"EntryDateWithTheCentury", "entry_date = \"09-15-2026\"\n", "MM-DD-YY"},
    {"EntryDateWithSlashes", "entry_date = \"09/15/26\"\n", "MM-DD-YY"},
    {"EntryDateWithoutZeros", "entry_date = \"9-5-26\"\n", "MM-DD-YY"},
    // Bounded by what the block holds and what a program start carries.
    {"RightsOfSeventyThousand", "user_rights = \"" + std::string(70000, 'Y') + "\"\n",
     "user_rights (line 2) has 70000 characters; a setting holds at most 32767"},
    {"BlockTooLongToHandOn",
     "[[data_set]]\nsuffix = \"1\"\ntitle = \"" + std::string(30000, 'T') + "\"\n" +
         "[[data_set]]\nsuffix = \"2\"\ntitle = \"" + std::string(30000, 'T') + "\"\n" +
         "[[data_set]]\nsuffix = \"3\"\ntitle = \"" + std::string(30000, 'T') + "\"\n",
     "too long to be handed from program to program"},
    // Files the parser of the library cannot take safely.
    {"AnOpenBracketAndALineEnd", "[\n", "cannot be read at line 2"},
    {"AnAccentedLetterInAKey", "\xc3\xa9t\xc3\xa9 = 1\n",
     "cannot be read at line 2: the character U+00E9 stands outside double quotes"},
    {"AnAccentedLetterForAValue", "title = \xc3\x89\n", "line 2: the character U+00C9"},
    // A quote inside a malformed number opens no text: the letter after it is outside.
    {"ALetterAfterAQuoteInANumber", "title = 22\"\"\"2\xd2\x91\"\"\"\n",
     "line 2: the character U+0491 stands outside double quotes"},
    // After a backslash in a text of several lines, blanks and line ends are skipped; the
    // letter they stop at must not be beyond ASCII.
    {"ALetterAfterALineEndedWithABackslash", "title = \"\"\"A\\\n  \xd2\x91\"\"\"\n",
     "line 3: the character U+0491 follows a backslash in a text; write it as \"\\u0491\" there."},
    {"ALetterAfterABackslashAndABlank", "title = \"\"\"A\\ \xd2\x91\"\"\"\n",
     "line 2: the character U+0491 follows a backslash in a text"},
    {"ALetterRightAfterABackslash", "title = \"\"\"A\\\xd2\x91\"\"\"\n",
     "line 2: the character U+0491 follows a backslash in a text"},
    // A bracket after a value opens no list: the parser reads on through the quote, and the
    // letter beyond ASCII after it is the malformed value's.
    {"ALetterAfterABracketAfterAValue", "t=6['[\xd2\x91" "a\n", "cannot be read at line 2"},
};

// Each case runs as a test of its own under its own name, so a failure names the case instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Settings, BadSettings, ::testing::ValuesIn(kBadCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Settings, TitlesAreTakenAsTheScreensOwnCharacters) {
  testing::TempDir dir;
  fs::create_directories("default-progs");
  // The literal is split after \xa9 because the "c" that follows is a hex digit and would be drawn
  // into the escape; "\x90" before "COLE" is split for the same reason. The accented letters in
  // the comment must pass, although outside quotes elsewhere they are refused.
  Installation in = Load("# Caf\xc3\xa9 des \xc3\xa9" "coles: the letters of a comment are the file's own\n"
                         "title = \"\u00c9COLE SAINT-FRAN\u00c7OIS \u00a3\"\n"
                         "entry_date = \"02-29-28\"\n"
                         "[[data_set]]\nsuffix = \"A\"\ntitle = \"A\u00d1O ESCOLAR \u00fc\"\n");
  ASSERT_TRUE(in.problems.empty()) << in.problems.front();
  // The PC's letters: E acute 144, C cedilla 128, the pound sign 156, N tilde 165, u umlaut 129.
  EXPECT_EQ(in.block.headerTitle, "\x90" "COLE SAINT-FRAN\x80OIS \x9c");
  EXPECT_EQ(in.block.dataSetTitle, "A\xa5O ESCOLAR \x81");
  // The two-digit year 28 is a leap year in either century, 1928 or 2028, whereas the 02-29-27
  // among the bad cases is a leap day in neither.
  EXPECT_EQ(in.block.entryDate, "02-29-28");  // a leap year
  // The top line holds 79 cells, whatever the bytes of the file.
  in = Load("title = \"" + Repeat("\u00e9", 79) + "\"\n");
  ASSERT_TRUE(in.problems.empty()) << in.problems.front();
  // The title takes 158 bytes in the file but one byte per letter in the block, so it fits
  // exactly.
  EXPECT_EQ(in.block.headerTitle, std::string(79, '\x82'));
}

// LoadSettings is called directly, because Load would first write the file that has to be missing.
TEST(Settings, AMissingFileIsSaidToBeMissing) {
  testing::TempDir dir;
  Installation in = LoadSettings(Folder(".") + "lumen.toml", "", kToday);
  ASSERT_EQ(in.problems.size(), 1u);
  EXPECT_NE(in.problems.front().find("lumen.toml was not found"), std::string::npos);
}

TEST(Settings, TheFileNamedInTheEnvironmentWins) {
  testing::TempDir dir;
  // The last argument replaces a value already set. The path is relative and names nothing that
  // exists: it is made absolute against the current folder without being opened.
  setenv(kSettingsVariable, "elsewhere/my.toml", 1);
  EXPECT_EQ(SettingsFilePath(), Folder("elsewhere") + "my.toml");
  // Clearing the variable keeps it from reaching later tests in the same process. The check above
  // is an EXPECT, so this line runs even when that one fails.
  unsetenv(kSettingsVariable);
  EXPECT_EQ(SettingsFilePath(), Folder(".") + "lumen.toml");
}

// Walks through three states: the new year's folder missing, both folders there, and both settings
// naming one folder. Only the middle one may start the roll-over.
TEST(Settings, TheRollOverNeedsTwoFoldersOfItsOwn) {
  testing::TempDir dir;
  HandOverBlock b;
  b.oldYearDir = Folder("1990");
  b.newYearDir = Folder("1991");
  fs::create_directory("1990");
  ASSERT_EQ(RollOverProblems(b).size(), 1u);
  EXPECT_NE(RollOverProblems(b).front().find("1991/, which does not exist"), std::string::npos);
  fs::create_directory("1991");
  EXPECT_TRUE(RollOverProblems(b).empty());
  // Folder reduces "1990/." to the same text as oldYearDir, so the two settings are equal by the
  // time they are compared.
  b.newYearDir = Folder("1990/.");
  ASSERT_EQ(RollOverProblems(b).size(), 1u);
  EXPECT_NE(RollOverProblems(b).front().find("same folder"), std::string::npos);
}

}  // namespace
}  // namespace lumen
