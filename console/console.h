#pragma once
// The screen and keyboard routines every program shares: colours from the hand-over block,
// the screen header, the message line on row 25 with its beep, the pause and abort keys of
// listings, and the screen idioms the programs repeat (the one-key question, the Enter pause,
// the notice that sends the user back to the menu).
#include <cstddef>
#include <string>
#include <string_view>

#include "console/program.h"
#include "platform/keys.h"

namespace lumen {

using platform::Key;

// Output on the virtual screen, at the cursor, in the colour in force.
void Locate(Program& p, int row, int column);
void Print(Program& p, std::string_view text);
void PrintLine(Program& p, std::string_view text);  // text, then the line end
void NewLine(Program& p);
void ClearScreen(Program& p);
void ShowCursor(Program& p, bool visible);
// Output placed at column n: column n of this line, filling with blanks, or of the next line
// when the cursor is already past it.
void AtColumn(Program& p, int column);
// A number printed on its own: its sign form and one blank.
void PrintPlain(Program& p, double value);

// Whether a long job's progress line for item n of count is worth drawing: when the terminal
// will show it, and always for the last item, so a job of a hundred thousand records spends
// nothing on counts nobody sees. A job that stops part-way draws its count before it says why.
bool ProgressDue(const Program& p, std::size_t n, std::size_t count);

// Keys. WaitKey waits (doing the program's held work first when no key is typed ahead,
// Program::beforeWaiting); PollKey returns the empty text when no key is waiting.
Key WaitKey(Program& p);
Key PollKey(Program& p);

// The packed attribute a gives foreground (a mod 16) + 16 when a is 128 or more, background
// a div 16; foregrounds 16 to 31 blink.
void SetColorAttribute(Program& p, int attribute);
void ShowScreenHeader(Program& p);
void ClearMessageLine(Program& p);
void ShowMessage(Program& p, std::string_view message);
// Polls once for a listing: no key gives the empty text at once; Esc comes back as it is;
// any other key pauses until the next key, which is returned.
Key CheckPauseKey(Program& p);
void ShowPauseHint(Program& p, int& row, int& column);

// Prints the question at the cursor and waits for one of the accepted characters, upper or
// lower case (a lower-case letter counts as its capital); every other key is ignored. The
// answer comes back in upper case and is not echoed.
char SingleKeyQuestion(Program& p, std::string_view question, std::string_view accepted);
// A line of typing, echoed, until Enter: any printable characters up to the edge of the
// screen, Backspace taking back the last one. The line ends after it.
std::string ReadTypedLine(Program& p);
// Prints the prompt at the cursor exactly, then reads a line of typing, echoed, until Enter;
// what was typed is ignored.
void EnterPause(Program& p, std::string_view prompt = " PRESS RETURN TO CONTINUE ");
// Nothing to work on: shows the notice and, after the Enter pause, starts the menu.
[[noreturn]] void NoticeAndReturnToMenu(Program& p, std::string_view notice,
                                        const std::string& menu);

// Prints the value at the cursor with just enough digit positions (library version A).
void PrintFittedNumber(Program& p, double value, int decimals);

}  // namespace lumen
