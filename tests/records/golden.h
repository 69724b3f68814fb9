#pragma once
// Golden bytes of the record layouts: each field is set on a record as read (every byte kRead)
// and must land at its offset, read back what was written and leave every other byte alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/recordfile.h"

namespace lumen::golden {

// Bytes as read from a file that the tests did not write through the records: no field is
// expected to touch them.
inline constexpr unsigned char kRead = 0xA5;

inline std::string Bytes(std::initializer_list<int> bs) {
  std::string s;
  for (int b : bs) s += static_cast<char>(b);
  return s;
}

inline const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Every real is written as 1.5: 00 00 00 00 00 00 F8 3F.
inline const std::string kOneAndAHalf = Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});

struct FieldRow {
  std::string name;
  std::size_t length;          // the record length of the file
  std::size_t offset;          // where the field starts
  std::string stored;          // the bytes the field holds after the write
  std::size_t declared;        // the record type's own length
  std::function<bool(Record&)> write;  // sets the field on the record as read; reads it back
};

// A text field of width w is given w + 1 letters: the last one must not land in the record.
template <class R>
FieldRow Text(std::string name, std::size_t length, std::size_t offset, std::size_t width,
              void (R::*set)(std::string_view), std::string (R::*get)() const) {
  std::string value = kLetters.substr(0, width + 1);
  std::string stored = value.substr(0, width);
  return {name, length, offset, stored, R::kLength, [=](Record& bytes) {
            R r(bytes);
            (r.*set)(value);
            bytes = r.bytes;
            return (r.*get)() == stored;
          }};
}

template <class R>
FieldRow Int(std::string name, std::size_t length, std::size_t offset, std::int16_t value,
             std::string stored, void (R::*set)(std::int16_t), std::int16_t (R::*get)() const) {
  return {name, length, offset, stored, R::kLength, [=](Record& bytes) {
            R r(bytes);
            (r.*set)(value);
            bytes = r.bytes;
            return (r.*get)() == value;
          }};
}

template <class R>
FieldRow Real(std::string name, std::size_t length, std::size_t offset, void (R::*set)(double),
              double (R::*get)() const) {
  return {name, length, offset, kOneAndAHalf, R::kLength, [=](Record& bytes) {
            R r(bytes);
            (r.*set)(1.5);
            bytes = r.bytes;
            return (r.*get)() == 1.5;
          }};
}

template <class R>
FieldRow Month(std::string name, std::size_t length, std::size_t offset, int m,
               void (R::*set)(int, double), double (R::*get)(int) const) {
  return {name, length, offset, kOneAndAHalf, R::kLength, [=](Record& bytes) {
            R r(bytes);
            (r.*set)(m, 1.5);
            bytes = r.bytes;
            return (r.*get)(m) == 1.5;
          }};
}

inline void ExpectEveryFieldAtItsPlace(std::vector<FieldRow> rows) {
  for (FieldRow& row : rows) {
    SCOPED_TRACE(row.name);
    Record bytes(std::vector<unsigned char>(row.length, kRead));
    ASSERT_TRUE(row.write(bytes)) << "the field does not read back what was written";
    std::string expected(row.length, static_cast<char>(kRead));
    expected.replace(row.offset, row.stored.size(), row.stored);
    EXPECT_EQ(bytes.raw(0, row.length), expected);
  }
}

}  // namespace lumen::golden
