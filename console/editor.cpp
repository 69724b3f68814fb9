/*
 * Edits one fixed-width field in place, with the screen itself as the store of its characters:
 * keys write to it, and the result is read back from it. A run draws the brackets and takes over
 * what is shown, handles keys until Enter, then redraws the field and leaves the result in
 * inputText. Versions A and B differ in how they treat numbers at the start and end, and in a few
 * keys. The functions at the end choose the version.
 */
#include "console/editor.h"

#include "console/console.h"
#include "console/numbers.h"

namespace lumen {

namespace {

class Field {
 public:
  Field(Program& p, int width, bool numeric, bool upperCase, EditorVersion version)
      : p_(p), width_(width), numeric_(numeric), upper_(upperCase), version_(version) {}

  std::string run(int decimals) {
    start();
    for (;;) {
      Key key = WaitKey(p_);
      // A message stands until the next key, whatever that key is. Clearing it before the key is
      // handled lets a second wrong key show it afresh.
      if (p_.block.messageShown == 1) ClearMessageLine(p_);
      if (platform::IsExtended(key)) {
        extended(key[1]);
        continue;
      }
      if (key.size() != 1) continue;
      auto c = static_cast<unsigned char>(key[0]);
      if (c == 4) {  // Ctrl-D: the whole field blank
        blank(c0_, width_);
        cursor_ = c0_;
      } else if (c == 5) {  // Ctrl-E: blank to the end of the field
        if (cursor_ < end()) blank(cursor_, end() - cursor_);
      } else if (c == 13) {
        return finish(decimals);
      } else if (c == 8 && (version_ == EditorVersion::A || cursor_ > c0_)) {
        // Blanks the character without closing the gap. At the first position version A does
        // nothing here, while version B goes on to the tests below, so a numeric field answers
        // with the numbers-only message.
        if (cursor_ > c0_) {
          --cursor_;
          put(cursor_, ' ');
        }
      } else if (cursor_ >= end()) {
        // Just past the last position every other key is ignored.
      } else if (numeric_ && !((c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '.')) {
        ShowMessage(p_, kNumbersOnly);
      } else {
        if (upper_ && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
        if (c >= ' ' && c <= '~') {
          put(cursor_, static_cast<char>(c));
          ++cursor_;
        }
      }
      // Writing a character moves the screen's cursor, so it is set again from cursor_ after each
      // key.
      Locate(p_, row_, cursor_);
    }
  }

  // The field's characters as they stood when Enter was pressed.
  const std::string& asTyped() const { return asTyped_; }

 private:
  int end() const { return c0_ + width_; }  // just past the last position

  char at(int col) const { return static_cast<char>(p_.screen.charAt(row_, col)); }

  void put(int col, char c) {
    Locate(p_, row_, col);
    Print(p_, std::string(1, c));
  }

  void blank(int from, int count) {
    Locate(p_, row_, from);
    Print(p_, std::string(static_cast<std::size_t>(count), ' '));
  }

  std::string shown() const {
    std::string s;
    for (int c = c0_; c < end(); ++c) s += at(c);
    return s;
  }

  void start() {
    row_ = p_.screen.row();
    c0_ = p_.screen.col();
    // With " 25" shown from column 10 and a width of 5, the field becomes columns 11 to 15: it
    // moves right and keeps its width.
    if (version_ == EditorVersion::B && numeric_ && at(c0_) == ' ' && c0_ + 1 <= 80 &&
        at(c0_ + 1) != ' ') {
      ++c0_;  // a number printed with its sign blank is edited from its first digit
    }
    SetColorAttribute(p_, p_.block.editColor);
    if (c0_ > 1) put(c0_ - 1, '[');
    if (end() <= 80) put(end(), ']');
    Locate(p_, row_, c0_);
    std::string text = shown();
    // Version A edits numbers left-aligned: in a width of 5, "   12" becomes "12   ". A blank
    // field first gets a 0 in its last place, so there is a character to align.
    if (version_ == EditorVersion::A && numeric_) {
      if (text.find_first_not_of(' ') == std::string::npos) {
        text = std::string(static_cast<std::size_t>(width_ - 1), ' ') + "0";
      }
      std::size_t lead = text.find_first_not_of(' ');
      text = text.substr(lead) + std::string(lead, ' ');
    }
    p_.block.inputText = text;
    Locate(p_, row_, c0_);
    Print(p_, text);
    cursor_ = c0_;
    Locate(p_, row_, cursor_);
    ShowCursor(p_, true);
  }

  void extended(char name) {
    switch (name) {
      case 'K':
        if (cursor_ > c0_) --cursor_;
        break;
      case 'M':
        // The arrow stops on the last position; only typing, or End in version B, reaches the
        // place just past it.
        if (cursor_ < end() - 1) ++cursor_;
        break;
      case 'G':
        cursor_ = c0_;
        break;
      case 'O':
        // Both versions go just after the last non-blank character. They differ when the field is
        // full: version A stays on the last position, version B goes past it, where typing is
        // ignored until the cursor moves back.
        if (version_ == EditorVersion::A) {
          cursor_ = end() - 1;
          while (cursor_ > c0_ && at(cursor_ - 1) == ' ') --cursor_;
        } else {
          cursor_ = end();
          do {
            --cursor_;
          } while (cursor_ >= c0_ && at(cursor_) == ' ');
          ++cursor_;
        }
        break;
      case 'R':
        if (cursor_ < end()) {
          // Works from the right so that no character is overwritten before it is copied. The last
          // one drops out: a blank inserted at B turns "ABCDE" into "A BCD".
          for (int c = end() - 1; c > cursor_; --c) put(c, at(c - 1));
          put(cursor_, ' ');
        }
        break;
      case 'S':
        if (cursor_ < end()) {
          for (int c = cursor_; c < end() - 1; ++c) put(c, at(c + 1));
          put(end() - 1, ' ');
        }
        break;
      default:
        break;
    }
    Locate(p_, row_, cursor_);
  }

  std::string finish(int decimals) {
    std::string text = shown();
    // Kept before the redraw below replaces the characters on the screen.
    asTyped_ = text;
    if (version_ == EditorVersion::A) {
      SetColorAttribute(p_, p_.block.normalColor);
      if (c0_ > 1) put(c0_ - 1, ' ');
      if (end() <= 80) put(end(), ' ');
      p_.block.inputText = text;
      SetColorAttribute(p_, p_.block.dataColor);
      blank(c0_, width_);
      Locate(p_, row_, c0_);
      if (!numeric_) {
        Print(p_, text);
      } else {
        Print(p_, FormatFitted(ReadNumber(text), decimals));
        Locate(p_, row_, c0_);
        // Read back from the screen, so the result is the rounded number padded with blanks to the
        // field's width.
        p_.block.inputText = shown();
      }
    } else {
      p_.block.inputText = text;
      SetColorAttribute(p_, p_.block.normalColor);
      if (c0_ > 1) put(c0_ - 1, ' ');
      SetColorAttribute(p_, p_.block.dataColor);
      Locate(p_, row_, c0_);
      if (!numeric_) {
        Print(p_, text);
      } else {
        std::string number = NumberText(ReadNumber(text));
        p_.block.inputText = number;
        // For 25 the result keeps its sign position, " 25", while the screen shows "25" from the
        // field's first column.
        std::string show = number[0] == ' ' ? number.substr(1) : number;
        if (static_cast<int>(show.size()) < width_) {
          show += std::string(static_cast<std::size_t>(width_) - show.size(), ' ');
        }
        Print(p_, show);
      }
      SetColorAttribute(p_, p_.block.normalColor);
      if (end() <= 80) put(end(), ' ');
      Locate(p_, row_, end());
    }
    SetColorAttribute(p_, p_.block.normalColor);
    return p_.block.inputText;
  }

  Program& p_;
  int width_;
  bool numeric_;
  bool upper_;
  EditorVersion version_;
  int row_ = 1;
  int c0_ = 1;
  // A screen column, not an offset. Between keys it stays from c0_ to end(), both included.
  int cursor_ = 1;
  std::string asTyped_;
};

}  // namespace

std::string EditField(Program& p, int width, int decimals, bool numeric, bool upperCase) {
  // At least one position is needed: the blank numeric field is built from width - 1 blanks, which
  // must not go negative.
  if (width < 1) width = 1;
  return Field(p, width, numeric, upperCase, EditorVersion::A).run(decimals);
}

std::string EditField(Program& p, int width, bool numeric, bool upperCase) {
  if (width < 1) width = 1;
  // Version B does not use the decimals, so the 0 has no effect.
  return Field(p, width, numeric, upperCase, EditorVersion::B).run(0);
}

std::string EditNumberFieldAsTyped(Program& p, int width) {
  if (width < 1) width = 1;
  Field field(p, width, true, false, EditorVersion::B);
  field.run(0);
  return field.asTyped();
}

std::string EditTextField(Program& p, int width, bool upperCase) {
  if (p.version == EditorVersion::A) return EditField(p, width, 0, false, upperCase);
  return EditField(p, width, false, upperCase);
}

}  // namespace lumen
