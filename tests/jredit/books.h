#pragma once
// Small books for the change program's tests and a fixture that runs JREDIT on them in a fresh
// temporary folder. The books are those of the entry program's tests: what it stores is what
// the change program finds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/JREDIT/jredit.h"
#include "tests/jradd/books.h"
#include "tests/support/bench.h"
#include "tests/support/books.h"
#include "tests/support/screen.h"

namespace lumen::testing::jredit {

using jradd::Address;
using jradd::Encumbrance;
using jradd::ExpenditureAccount;
using jradd::kOffice;
using jradd::kScience;
using jradd::RevenueAccount;
using jradd::Settings;
using jradd::WriteMasterFiles;

// Ctrl-D blanks the field, so what follows is typed into an empty field.
inline std::string Anew(const std::string& text) { return "\x04" + text + "\r"; }

class JreditTest : public ::testing::Test {
 protected:
  Outcome run(const std::string& keys) {
    bench.keys.type(keys);
    program = bench.program();
    return bench.run(*program, [](Program& p) { RunJredit(p); });
  }

  // The program ended as every screen ends: the input menu started, every key used.
  void expectBackInTheMenu(const Outcome& out) {
    EXPECT_EQ(out.kind, Outcome::Started) << out.message << out.screen;
    EXPECT_EQ(out.next, "JRENTER");
    EXPECT_TRUE(bench.keys.exhausted()) << bench.keys.pending() << " keys left";
  }

  // The program waits for more keys; what it changed so far is on the screen and in the files.
  void expectWaiting(const Outcome& out) {
    EXPECT_EQ(out.kind, Outcome::ScriptExhausted) << out.message << out.screen;
  }

  TempDir dir;
  Bench bench;
  std::unique_ptr<Program> program;
};

}  // namespace lumen::testing::jredit
