// Changing an expenditure of the working month, its check and, while the check is still to be
// written, the check's mailing address. The address belongs to the expenditure only until the
// check run prints the check and frees the address record for the next payment; after that,
// or when the expenditure names no address record of the file, the address lines stay blank
// and cannot be changed. An address change is written at once, whatever the later answer.
#include <optional>
#include <string>

#include "console/console.h"
#include "console/numbers.h"
#include "programs/JREDIT/change.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jredit {

namespace {

using X = ExpenditureRecord;

std::string StatusWord(const std::string& status) {
  if (status == CheckEntered) return "UNWRITTEN";
  if (status == CheckWritten) return "WRITTEN";
  return "RETURNED";
}

// The ZIP code as the address line shows it: the five digits, and the extension after a dash
// when there is one.
std::string ZipShown(const std::string& zip) {
  if (zip.size() < 9 || zip[5] == ' ') return zip.substr(0, 5);
  return zip.substr(0, 5) + "-" + zip.substr(5, 4);
}

// The address record of the expenditure on the screen, read each time the screen is drawn.
struct CheckAddress {
  std::int32_t number = 0;
  std::optional<CheckAddressRecord> record;

  bool changeable(const X& x) const {
    return x.checkStatus() == CheckEntered && record && record->status() == StatusActive;
  }
};

constexpr std::string_view kNoAddress = " NO ADDRESS ON FILE FOR THIS CHECK ";

Item<X> AddressItem(Program& p, CheckAddress& address, std::string_view label, int row, int width,
                    bool upperCase, std::string (CheckAddressRecord::*get)() const,
                    void (CheckAddressRecord::*set)(std::string_view),
                    std::string (*shownAs)(const std::string&) = nullptr,
                    std::string (*storedAs)(std::string_view) = nullptr) {
  Item<X> item;
  item.kind = ItemKind::Text;
  item.label = label;
  item.row = row;
  item.column = 30;
  item.width = width;
  item.upperCase = upperCase;
  item.shown = [&address, get, shownAs](const X&) {
    const std::string value = (*address.record.*get)();
    return shownAs != nullptr ? shownAs(value) : value;
  };
  item.store = [&p, &address, set, storedAs](X&, const std::string& typed) {
    (*address.record.*set)(storedAs != nullptr ? storedAs(typed) : typed);
    Trap(p, __LINE__,
         [&] { WriteRecord(p.recordFile(kAddressChannel), address.number, *address.record); });
  };
  item.available = [&address](const X& x) { return address.changeable(x); };
  item.unavailable = kNoAddress;
  return item;
}

}  // namespace

void ChangeExpenditure(ChangeRun& run) {
  Program& p = run.p;
  const std::string month = run.settings.monthCode();
  // A working month that names no month stops the program before any file is opened.
  Trap(p, __LINE__, [&] { OpenMonthExpenditureFile(p, month, kExpenditureChannel); });
  Trap(p, __LINE__, [&] {
    OpenExpenditureAccountFile(p, kAccountChannel);
    OpenCheckAddressFile(p, kAddressChannel);
  });

  CheckAddress address;
  ChangePlan<X> plan;
  plan.channel = kExpenditureChannel;
  plan.emptyNotice = " NO EXPENDITURES ";
  plan.searchTitle = " CHANGE AN EXPENDITURE";
  plan.prompt = " ENTER THE PURCHASE ORDER NUMBER  ";
  plan.promptWidth = 8;
  plan.number = &X::poNumber;
  plan.title = " CHANGE AN EXPENDITURE";
  plan.titleRow = 1;
  plan.question = " WHICH NUMBER TO CHANGE (0=Okay)   0 ";
  plan.questionRow = 24;
  plan.questionWidth = 2;
  plan.redrawOutOfRange = true;
  plan.captions = {{10, "      Address"}};
  plan.beforeDraw = [&](const X& x) {
    address.number = x.addressRecord();
    address.record.reset();
    const RecordFile& addresses = p.recordFile(kAddressChannel);
    if (address.number >= 1 && address.number <= RecordCount(p, addresses)) {
      address.record = Trap(
          p, __LINE__, [&] { return ReadRecord<CheckAddressRecord>(addresses, address.number); });
    }
  };

  Item<X> checkNumber =
      NumberItem("  6.  Check #               ", 7, 29, 10, &X::checkNumber, &X::setCheckNumber);
  // A negative number stands one place further right, so its "-" is where the field begins.
  checkNumber.shown = [](const X& x) {
    return (x.checkNumber() < 0 ? " " : "") + NumberText(x.checkNumber());
  };
  Item<X> checkStatus =
      ChoiceItem("  7.  Check Status           ", 8, 30, &X::checkStatus, &X::setCheckStatus,
                 {CheckEntered, CheckWritten, CheckReturned}, Then::Redraw);
  checkStatus.shown = [](const X& x) {
    return x.checkStatus() + "  " + StatusWord(x.checkStatus());
  };
  checkStatus.hint = [](Program& q) {
    Locate(q, 24, 1);
    SetColorAttribute(q, q.block.dataColor);
    Print(q, " CHECK STATUS (1=");
    Print(q, "Unwritten,2=Written,3=Returned) ");
    SetColorAttribute(q, q.block.normalColor);
  };

  using A = CheckAddressRecord;
  plan.items = {
      TextItem("  1.  To Whom                ", 2, 30, 20, &X::payee, &X::setPayee),
      TextItem("  2.  Purpose                ", 3, 30, 20, &X::purpose, &X::setPurpose),
      AmountItem("  3.  Amount                ", 4, 29, 24, &X::amount, &X::setAmount),
      TextItem("  4.  Date                   ", 5, 30, 8, &X::expenditureDate,
               &X::setExpenditureDate),
      NumberItem("  5.  Purchase Order #      ", 6, 29, 8, &X::poNumber, &X::setPoNumber),
      checkNumber,
      checkStatus,
      TextItem("  8.  Vendor Invoice         ", 9, 30, 10, &X::vendorInvoice, &X::setVendorInvoice),
      AddressItem(p, address, "  9.    Street (Box)         ", 11, 20, false, &A::street,
                  &A::setStreet),
      AddressItem(p, address, " 10.    City                 ", 12, 15, false, &A::city,
                  &A::setCity),
      AddressItem(p, address, " 11.    State                ", 13, 2, true, &A::state,
                  &A::setState),
      AddressItem(p, address, " 12.    Zip Code             ", 14, 10, false, &A::zip, &A::setZip,
                  ZipShown, ZipFromField),
      WholeNumberItem(" 13.  GL Debit Account      ", 15, 29, 4, &X::glDebitAccount,
                      &X::setGlDebitAccount),
      WholeNumberItem(" 14.  GL Credit Account     ", 16, 29, 4, &X::glCreditAccount,
                      &X::setGlCreditAccount),
      ExpenditureAccountItem<X>(" 15. Account Code", 17, 18,
                                [](ChangeRun& r, const X&) { ClearScreen(r.p); }),
  };
  RunChangeScreen(run, plan);
}

}  // namespace lumen::jredit
