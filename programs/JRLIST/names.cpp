// The listings of names: the account descriptors (programs, functions, objects, sources), one
// list after another from a small menu, and the vendors in number or alphabetic order.
#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/menu.h"
#include "console/numbers.h"
#include "programs/JRLIST/listing.h"
#include "records/accounts.h"
#include "records/descriptors.h"

namespace lumen::jrlist {

std::string VendorSortKey(std::string_view name) {
  std::string key(name.substr(0, 15));
  // Padding gives every key 15 characters: "Acme" becomes "ACME" and 11 blanks. Names that differ
  // only after the 15th character get equal keys.
  key.resize(15, ' ');
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return key;
}

std::vector<std::int32_t> AlphabeticVendorOrder(const std::vector<std::string>& keys) {
  std::vector<std::int32_t> order(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) order[i] = static_cast<std::int32_t>(i) + 1;
  // Ascending keys; of equal keys the later vendor first.
  std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    const std::string& ka = keys[static_cast<std::size_t>(a - 1)];
    const std::string& kb = keys[static_cast<std::size_t>(b - 1)];
    // Comparing the numbers on a tie leaves no two entries equal, so the result is fixed although
    // std::sort is not stable. Keys B, A, A give the order 3, 2, 1.
    return ka != kb ? ka < kb : a > b;
  });
  return order;
}

namespace {

// One entry drives a whole list: item, row and column place it in the menu, kind selects the file
// to open, and word goes into the title and the empty-file notice.
struct DescriptorList {
  const char* item;
  int row;
  int column;
  DescriptorKind kind;
  const char* word;
};

// The order matters: menu choice n opens entry n - 1, so a new list needs its place here and a
// wider range check in ListAccountDescriptors.
const DescriptorList kDescriptorLists[] = {
    {"Programs", 4, 32, DescriptorKind::Program, "PROGRAMS"},
    {"Functions", 5, 32, DescriptorKind::Function, "FUNCTIONS"},
    {"Objects", 6, 32, DescriptorKind::Object, "OBJECTS"},
    {"Sources", 7, 32, DescriptorKind::Source, "SOURCES"},
};

Menu DescriptorMenu() {
  std::vector<MenuLine> items;
  for (const DescriptorList& d : kDescriptorLists) items.push_back({d.item, d.row, d.column});
  // Added after the lists, so that it takes no number from 1 to 4 and its choice leaves the menu
  // loop.
  items.push_back({"Return to output menu", 9, 26});
  return BuildMenuFromData({{"LIST ACCOUNTS", 2, 32}}, items);
}

// Returns on every path, unlike the listings that end the run, so that the menu can offer another
// list. It leaves its channels open for the caller to close.
void ListDescriptors(Listing& run, const DescriptorList& list) {
  Program& p = run.p;
  NewLine(p);
  ChooseScreenOrPrinter(run);
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenDescriptorFile(p, list.kind, kListedChannel);
  });
  const auto names = Trap(p, __LINE__, [&] { return ReadAllRecords<AccountDescriptorRecord>(file); });
  // Tests the stored records, deleted ones included: a file holding only deleted descriptors gets
  // a heading with no lines under it, not the notice.
  if (names.empty()) {
    NewLine(p);
    ShowNotice(run, std::string(" NO ") + list.word + " ");
    SetColorAttribute(p, p.block.normalColor);
    NewLine(p);
    EnterPause(p, " PRESS RETURN TO CONTINUE ");
    return;
  }
  const std::string title = std::string("LISTING OF ") + list.word;
  if (run.target == OutputTarget::Screen) {
    StartScreenListing(run);
    Lines& out = run.screenLines;
    out.endLine();
    out.line(" " + title);
    out.endLine();
    for (const AccountDescriptorRecord& d : names) {
      if (d.status() == StatusDeleted) continue;
      PrintPlacedLine(out, {{1, PrintedPlain(d.code())}, {8, d.description()}});
      if (StopRequested(run)) break;
    }
    SetColorAttribute(p, p.block.normalColor);
    NewLine(p);
    EnterPause(p, " PRESS RETURN TO CONTINUE ");
    return;
  }
  // Each printed list opens the report anew and starts at page 1.
  StartPrinting(run);
  Lines& out = run.reportLines;
  int pageNumber = 0;
  int lineCount = 0;
  auto heading = [&] {
    // The heading leaves the counter at 1 and the record that caused a break is not counted again.
    // Without deleted records the first page therefore takes 49 lines (counts 2 to 50) and later
    // full pages take 50.
    lineCount = 1;
    ++pageNumber;
    PrintPlacedLine(out, {{1, title}, {40, "PAGE " + PrintedPlain(pageNumber)}});
    out.endLine();
  };
  heading();
  const auto recordCount = static_cast<std::int32_t>(names.size());
  for (std::int32_t i = 1; i <= recordCount; ++i) {
    const AccountDescriptorRecord& d = names[static_cast<std::size_t>(i - 1)];
    if (d.status() != StatusDeleted) {
      ++lineCount;
      if (BreaksPage(lineCount, kPageLength, recordCount, i)) {
        run.out.formFeed();
        heading();
      }
      PrintPlacedLine(out, {{1, PrintedPlain(d.code())}, {8, d.description()}});
    }
    // Checked after deleted records as well, so Esc is noticed even during a long run of them.
    if (StopRequested(run)) {
      MarkIncomplete(run);
      break;
    }
  }
  // Ejects the last page of a complete and of an interrupted list alike.
  run.out.formFeed();
}

// The vendor's ZIP code: five digits, and the extension when there is one.
std::string Zip(const VendorRecord& v) {
  const std::string zip = v.zip();
  const std::string extension = zip.substr(5, 4);
  return extension == "    " ? zip.substr(0, 5) : zip.substr(0, 5) + "-" + extension;
}

}  // namespace

void ListAccountDescriptors(Listing& run) {
  Program& p = run.p;
  const Menu menu = DescriptorMenu();
  for (;;) {
    // The report of a printed list is closed here, before the menu.
    Trap(p, __LINE__, [&] { p.closeAll(); });
    const int choice = SelectMenuChoice(p, menu, 12);
    if (choice < 1 || choice > 4) break;
    ListDescriptors(run, kDescriptorLists[choice - 1]);
  }
  FinishAndReturn(run);
}

void ListVendors(Listing& run) {
  Program& p = run.p;
  RecordFile& file = Trap(p, __LINE__, [&]() -> RecordFile& { return OpenVendorFile(p, kListedChannel); });
  NewLine(p);
  const auto vendors = Trap(p, __LINE__, [&] { return ReadAllRecords<VendorRecord>(file); });
  if (vendors.empty()) {
    ShowNotice(run, " NO VENDORS ");
    // Does not return, so the code below can count on at least one vendor.
    EndScreenListing(run);
  }
  const std::size_t recordCount = vendors.size();
  Locate(p, 10, 22);
  ShowCursor(p, false);
  Print(p, "Reading vendors list.  Please wait...");
  // The keys are built before the order is asked for, so listing by number waits for this reading
  // too.
  std::vector<std::string> keys;
  keys.reserve(recordCount);
  for (std::size_t i = 1; i <= recordCount; ++i) {
    if (ProgressDue(p, i, recordCount)) {
      Locate(p, 12, 34);
      // Shows how many vendors are left: with 200 in the file, at the 50th it prints 150.
      Print(p, FormatWithMask("######", {static_cast<double>(recordCount - i)}));
    }
    keys.push_back(VendorSortKey(vendors[i - 1].vendorName()));
  }

  SetColorAttribute(p, p.block.normalColor);
  ClearScreen(p);
  Locate(p, 2, 10);
  Print(p, "Vendors list");
  Locate(p, 4, 10);
  Print(p, "1 - by the vendor number");
  Locate(p, 5, 10);
  Print(p, "2 - in alphabetic order");
  Locate(p, 7, 10);
  const char order = SingleKeyQuestion(p, "Enter your choice ? ", "12");
  // A vendor's number is its position in the file, counted from 1. This sequence is already the
  // answer to choice 1; choice 2 replaces it.
  std::vector<std::int32_t> numbers(recordCount);
  for (std::size_t i = 0; i < recordCount; ++i) numbers[i] = static_cast<std::int32_t>(i) + 1;
  if (order == '2') {
    ClearScreen(p);
    Locate(p, 12, 33);
    ShowCursor(p, true);
    Print(p, "SORTING...");
    numbers = AlphabeticVendorOrder(keys);
    if (recordCount >= 2) {
      Locate(p, 12, 44);
      ShowCursor(p, false);
      PrintLine(p, FormatWithMask("###", {1}));
    }
  }
  ClearScreen(p);
  NewLine(p);
  ChooseScreenOrPrinter(run);

  const bool screen = run.target == OutputTarget::Screen;
  // Taken only after the question above, because run.lines() follows the target at the moment of
  // the call.
  Lines& out = run.lines();
  int pageNumber = 0;
  int lineCount = 0;
  auto heading = [&] {
    lineCount = 1;
    ++pageNumber;
    PrintPlacedLine(out, {{1, "VENDOR LIST"}, {70, "PAGE " + PrintedPlain(pageNumber)}});
    out.endLine();
  };
  if (screen) {
    StartScreenListing(run);
    out.printAt(33, "VENDOR LIST");
    out.endLine();
    out.endLine();
    out.line("  # NAME                  ADDRESS               CITY             ST  ZIP");
    // The dashes start at columns 1, 5, 27, 49, 66 and 70, the columns of the screen lines below;
    // a change to one needs the same change in the other.
    out.line("--- --------------------  --------------------  ---------------  --  ----------");
  } else {
    StartPrinting(run);
    heading();
  }
  for (std::int32_t number : numbers) {
    // On the screen the test stops at the first operand, so nothing is counted or paged. On paper
    // the first page takes 54 vendors and later ones 55. There is no look at what follows, so a
    // last page may hold a single vendor.
    if (!screen && ++lineCount > 55) {
      run.out.formFeed();
      heading();
    }
    const VendorRecord& v = vendors[static_cast<std::size_t>(number - 1)];
    const double n = number;
    if (screen) {
      PrintPlacedLine(out, {{1, FormatWithMask("### ", {n}) + v.vendorName()},
                            {27, v.street()},
                            {49, v.city()},
                            {66, v.state()},
                            {70, Zip(v)}});
    } else {
      // The mask is one blank wider than on the screen, so names start at column 6 and the other
      // columns lie further right.
      PrintPlacedLine(out, {{1, FormatWithMask("###  ", {n}) + v.vendorName()},
                            {28, v.street()},
                            {51, v.city()},
                            {69, v.state()},
                            {73, Zip(v)}});
    }
    if (StopRequested(run)) {
      // Goes to whichever output was chosen, so here an interrupted screen listing is marked as
      // well.
      MarkIncomplete(run);
      break;
    }
  }
  // Does not return, which leaves the lines below to the printed listing.
  if (screen) EndScreenListing(run);
  run.out.formFeed();
  // Leaves directly instead of through EndPrintedListing, which would print fund totals that a
  // vendor list does not have.
  ExitToOutputMenu(run);
}

}  // namespace lumen::jrlist
