// Paying: an open purchase order paid in full or in part, and a payment that no purchase
// order preceded. Either way the month gets an expenditure with an unwritten check and the
// check gets its mailing address, from the vendor file when the payee is a known vendor and
// typed otherwise. Every question of a payment, the address and the ledger accounts included,
// is asked before anything is written; then the address, the expenditure and the encumbrance
// are written one right after the other, so a stop during the questions leaves the books as
// they were and a stop between the writes never closes an order that no check pays.
#include <optional>
#include <string>

#include "console/console.h"
#include "console/frame.h"
#include "console/numbers.h"
#include "programs/JRADD/entry.h"
#include "records/account_lookup.h"
#include "records/accounts.h"
#include "records/journal.h"

namespace lumen::jradd {

namespace {

// The files a payment works on.
struct PaymentFiles {
  RecordFile* encumbrances = nullptr;  // paying an encumbrance only
  RecordFile* accounts = nullptr;      // paying without encumbrance only
  RecordFile* expenditures = nullptr;
  RecordFile* vendors = nullptr;
  RecordFile* addresses = nullptr;
};

PaymentFiles OpenPaymentFiles(EntryRun& run, bool encumbrance) {
  Program& p = run.p;
  const std::string month = run.settings.monthCode();
  PaymentFiles f;
  if (encumbrance) {
    f.encumbrances = &Trap(
        p, __LINE__, [&]() -> RecordFile& { return OpenEncumbranceFile(p, kEncumbranceChannel); });
  } else {
    f.accounts = &Trap(p, __LINE__, [&]() -> RecordFile& {
      return OpenExpenditureAccountFile(p, kExpenditureAccountChannel);
    });
  }
  f.expenditures = &Trap(p, __LINE__, [&]() -> RecordFile& {
    return OpenMonthExpenditureFile(p, month, kMonthExpenditureChannel);
  });
  f.vendors =
      &Trap(p, __LINE__, [&]() -> RecordFile& { return OpenVendorFile(p, kVendorChannel); });
  f.addresses = &Trap(
      p, __LINE__, [&]() -> RecordFile& { return OpenCheckAddressFile(p, kCheckAddressChannel); });
  return f;
}

enum class AddressForm { InFull, InPart };

// The " CHECK INFORMATION" screen: the check's mailing address, typed.
void EnterCheckAddress(Program& p, CheckAddressRecord& address, const std::string& payee,
                       double paid, AddressForm form) {
  EntryScreen(p, " CHECK INFORMATION");
  Print(p, " " + payee);
  Print(p, FormatWithMask("$$###,###.##", {paid}));
  NewLine(p);
  NewLine(p);
  if (form == AddressForm::InFull) {
    PrintLine(p, " If you do not choose to use any of the following, just");
    PrintLine(p, " press ENTER when requested to enter that item.");
    NewLine(p);
  } else {
    PrintLine(p, " If you do not choose to use any of the following, press");
    PrintLine(p, " ENTER when requested to enter that item.");
    NewLine(p);
    NewLine(p);
  }
  Print(p, " STREET OR BOX   ");
  address.setStreet(EditTextAt(p, 18, 20));
  NewLine(p);
  Print(p, " CITY            ");
  address.setCity(EditTextAt(p, 18, 15));
  NewLine(p);
  Print(p, " STATE           ");
  address.setState(EditTextAt(p, 18, 2, true));
  NewLine(p);
  // The dash stands in the field's sixth position.
  Print(p, " ZIP CODE             -");
  address.setZip(ZipFromField(EditTextAt(p, 18, 10)));
  NewLine(p);
}

void CopyVendorAddress(const VendorRecord& vendor, CheckAddressRecord& address) {
  address.setStreet(vendor.street());
  address.setCity(vendor.city());
  address.setState(vendor.state());
  address.setZip(vendor.zip());
}

// The address slot of a new check. The expenditure keeps the slot in a 16-bit field, so an
// address file with no free slot in that range takes no more checks: nothing is written.
std::optional<std::int32_t> AddressSlot(Program& p, const RecordFile& addresses) {
  const std::int32_t slot = Trap(p, __LINE__, [&] { return FindFreeAddressSlot(addresses); });
  if (slot > kLastAddressRecord) {
    if (p.screen.col() != 1) NewLine(p);
    AlertLine(p, " ADDRESS FILE IS FULL ");
    NewLine(p);
    return std::nullopt;
  }
  return slot;
}

// An encumbrance being paid: its record number and the record as it goes back.
struct PaidEncumbrance {
  std::int32_t number;
  EncumbranceRecord record;
};

// The end of every payment: the ledger accounts are asked, then the writes follow in the order
// that keeps the money in sight (the address, the expenditure, the encumbrance).
void PostExpenditure(EntryRun& run, const PaymentFiles& f, ExpenditureRecord& expenditure,
                     CheckAddressRecord& address, std::int32_t slot,
                     const PaidEncumbrance* encumbrance) {
  Program& p = run.p;
  const LedgerAccountPair pair = EnterLedgerAccounts(p, run.settings, run.names());
  expenditure.setGlDebitAccount(pair.debit);
  expenditure.setGlCreditAccount(pair.credit);
  expenditure.setAddressRecord(static_cast<std::int16_t>(slot));
  address.setStatus(StatusActive);

  // The check's address first, then the check, and only then the order's reduction or
  // closing: a stop between two writes leaves the money visible, as an order still open beside
  // the check that pays it (which the changes program can remove), never as an order closed with
  // no check. An address written alone is a slot that the next payment may take again.
  Trap(p, __LINE__, [&] { WriteRecord(*f.addresses, slot, address); });
  Trap(p, __LINE__, [&] { AppendRecord(*f.expenditures, expenditure); });
  if (encumbrance != nullptr) {
    Trap(p, __LINE__,
         [&] { WriteRecord(*f.encumbrances, encumbrance->number, encumbrance->record); });
  }
}

// The first open encumbrance with the number. A closed one (paid, removed, or a retired
// payroll encumbrance that still carries its number) is never paid again.
std::optional<PaidEncumbrance> FindOpenEncumbrance(Program& p, const RecordFile& encumbrances,
                                                   double sought) {
  std::optional<PaidEncumbrance> found;
  if (sought == ClosedPoNumber) return found;
  Trap(p, __LINE__, [&] {
    std::int32_t n = 0;
    for (Record& bytes : encumbrances.readAll()) {
      ++n;
      EncumbranceRecord e(std::move(bytes));
      if (e.status() == StatusActive && e.poNumber() == sought) {
        found = PaidEncumbrance{n, e};
        return;
      }
    }
  });
  return found;
}

void ShowEncumbrance(EntryRun& run, const EncumbranceRecord& e) {
  Program& p = run.p;
  const bool units = run.settings.useOperatingUnit() == "Y";
  const bool projects = run.settings.useProjectCode() == "Y";
  NewLine(p);
  SetColorAttribute(p, p.block.dataColor);
  PrintLine(p, " " + e.payee());
  PrintLine(p, " " + e.purpose());
  PrintLine(p, " " + e.orderDate());
  NewLine(p);
  SetColorAttribute(p, p.block.normalColor);
  Print(p, " FUND    PROGRAM   FUNCTION   OBJECT");
  if (units) Print(p, "   UNIT");
  if (projects) Print(p, "   PROJECT");
  NewLine(p);
  SetColorAttribute(p, p.block.dataColor);
  Print(p, FormatWithMask("  ###      ###       ####      ###  ",
                          {static_cast<double>(e.fund()), static_cast<double>(e.program()),
                           static_cast<double>(e.function()), static_cast<double>(e.object())}));
  if (units) Print(p, "      " + e.operatingUnit());
  if (projects) Print(p, "      " + e.project());
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
  NewLine(p);
  Print(p, " ENCUMBERED AMOUNT  ");
  SetColorAttribute(p, p.block.dataColor);
  Print(p, FormatWithMask("#####,###.##", {e.amount()}));
  NewLine(p);
  SetColorAttribute(p, p.block.normalColor);
  NewLine(p);
}

// The paid amount, offered as the open amount, at column 25.
double AskPaidAmount(Program& p, double open) {
  Locate(p, p.screen.row(), 25);
  PrintFittedNumber(p, open, 2);
  return EditNumberAt(p, 25, 11, 2);
}

void PrintTwoOptions(Program& p) {
  PrintLine(p, " YOU HAVE TWO OPTIONS");
  PrintLine(p, "  1.  Pay Encumbrance, correct it as an Expenditure.");
  PrintLine(p, "  2.  Do not pay Encumbrance until you have corrected it.");
}

constexpr std::string_view kPayAsShown = " DO YOU WISH TO PAY THE ENCUMBRANCE AS SHOWN ABOVE (Y/N)  ?";
constexpr std::string_view kWhichOption = " WHICH OPTION DO YOU CHOOSE (1,2)  ?";

// Pays the encumbrance found, in full or in part. False when the user chose not to pay it
// after all, or when the check's address has no room.
bool PayFound(EntryRun& run, const PaymentFiles& f, PaidEncumbrance paid) {
  Program& p = run.p;
  const EncumbranceRecord as = paid.record;  // as stored, before the payment changes it
  ShowEncumbrance(run, as);

  const bool inPart = SingleKeyQuestion(p, " IS THIS A PARTIAL PAYMENT (Y/N)  ?", "YN") == 'Y';
  Print(p, inPart ? "Y" : "N");
  NewLine(p);
  // The paid amount, offered as the open amount, and the vendor's invoice, in full and in part
  // alike; only the amount's prompt tells them apart.
  NewLine(p);
  Print(p, inPart ? " PARTIAL PAYMENT        " : " THE ACTUAL AMOUNT IS   ");
  const double amount = AskPaidAmount(p, as.amount());
  NewLine(p);
  Print(p, " THE VENDOR INVOICE IS  ");
  const std::string invoice = EditTextAt(p, 25, 15);
  NewLine(p);
  NewLine(p);
  // Whether to pay as shown: a payment in full echoes either answer, a partial one only a no.
  if (!inPart) {
    const bool asShown = SingleKeyQuestion(p, kPayAsShown, "YN") == 'Y';
    Print(p, asShown ? "Y" : "N");
    NewLine(p);
    NewLine(p);
    if (!asShown) {
      PrintTwoOptions(p);
      if (SingleKeyQuestion(p, kWhichOption, "12") == '2') {
        Print(p, NumberText(2));
        NewLine(p);
        return false;
      }
      NewLine(p);
    }
  } else {
    if (SingleKeyQuestion(p, kPayAsShown, "YN") == 'N') {
      Print(p, "N");
      NewLine(p);
      PrintTwoOptions(p);
      if (SingleKeyQuestion(p, kWhichOption, "12") == '2') {
        NewLine(p);
        return false;
      }
    }
  }

  // The expenditure is charged as the encumbrance stands; the account is not looked up again.
  ExpenditureRecord expenditure;
  expenditure.setAccountCode(as.accountCode());
  expenditure.setOperatingUnit(as.operatingUnit());
  expenditure.setProject(as.project());
  expenditure.setPayee(as.payee());
  expenditure.setPurpose(as.purpose());
  expenditure.setPoNumber(as.poNumber());
  expenditure.setExpenditureDate(run.settings.runDate());
  expenditure.setAmount(amount);
  expenditure.setCheckNumber(UnwrittenCheckNumber);
  expenditure.setCheckStatus(CheckEntered);
  expenditure.setVendorInvoice(invoice);  // its first ten characters

  if (inPart) {
    paid.record.setAmount(as.amount() - amount);
  } else {
    // Closed: it cannot be found by its number again; the amount stays as it was.
    paid.record.setPoNumber(ClosedPoNumber);
    paid.record.setStatus(StatusDeleted);
  }

  const std::optional<std::int32_t> slot = AddressSlot(p, *f.addresses);
  if (!slot) return false;
  CheckAddressRecord address;
  const std::optional<Found<VendorRecord>> vendor =
      Trap(p, __LINE__, [&] { return FindVendorByName(*f.vendors, expenditure.payee()); });
  if (vendor) {
    CopyVendorAddress(vendor->record, address);
  } else {
    EnterCheckAddress(p, address, expenditure.payee(), amount,
                      inPart ? AddressForm::InPart : AddressForm::InFull);
  }
  PostExpenditure(run, f, expenditure, address, *slot, &paid);

  ClearScreen(p);
  ShowScreenHeader(p);
  Locate(p, 1, 1);
  NewLine(p);
  Print(p, " ENCUMBRANCE PAID    ( PURCHASE ");
  Print(p, "ORDER # ");
  Print(p, FormatWithMask("########", {expenditure.poNumber()}));
  Print(p, " )");
  NewLine(p);
  NewLine(p);
  return true;
}

}  // namespace

void PayEncumbrance(EntryRun& run) {
  Program& p = run.p;
  RequireWorkingMonth(run);
  const PaymentFiles f = OpenPaymentFiles(run, true);
  if (Trap(p, __LINE__, [&] { return f.encumbrances->count(); }) == 0) {
    AlertLine(p, " NO ENCUMBRANCES ");
    NewLine(p);
    EnterPause(p, " PRESS RETURN TO CONTINUE ");
    ExitToMenu(p);
  }

  for (;;) {
    EntryScreen(p, " PAY AN ENCUMBRANCE");
    Print(p, " THE PURCHASE ORDER NUMBER IS  ");
    const double sought = EditNumberAt(p, 32, 8, 0);
    NewLine(p);

    std::string_view question = " TRY ANOTHER (Y/N)  ?";
    std::optional<PaidEncumbrance> found = FindOpenEncumbrance(p, *f.encumbrances, sought);
    if (!found) {
      AlertLine(p, " NO SUCH NUMBER ");
      NewLine(p);
    } else if (PayFound(run, f, *found)) {
      question = " ANY MORE (Y/N)  ?";
    }
    if (SingleKeyQuestion(p, question, "YN") == 'N') ExitToMenu(p);
  }
}

void PayWithoutEncumbrance(EntryRun& run) {
  Program& p = run.p;
  RequireWorkingMonth(run);
  const PaymentFiles f = OpenPaymentFiles(run, false);

  for (;;) {
    EntryScreen(p, " PAY WITHOUT ENCUMBERING");
    const Identified identified =
        IdentifyExpenditureAccount(p, run.settings, *f.accounts, run.account);
    if (identified == Identified::Again) continue;
    if (identified == Identified::Quit) ExitToMenu(p);

    ExpenditureRecord expenditure;
    expenditure.setAccountCode(run.account.code);
    expenditure.setOperatingUnit(run.account.unitText);
    expenditure.setProject(run.account.projectText);
    expenditure.setExpenditureDate(run.settings.runDate());
    expenditure.setCheckStatus(CheckEntered);
    expenditure.setCheckNumber(UnwrittenCheckNumber);

    const Payee payee =
        AskPayee(p, *f.vendors, " TO WHOM (Precede Vendor # with a .)  ", 39, 1);
    expenditure.setPayee(payee.name);

    expenditure.setPurpose(AskPurpose(run, " THE PURPOSE IS  ", 18));
    NewLine(p);
    Print(p, " THE AMOUNT IS   ");
    expenditure.setAmount(EditNumberAt(p, 18, 10, 2));
    NewLine(p);
    // Not looked up: a number of an open encumbrance leaves that encumbrance alone.
    Print(p, " THE PURCHASE ORDER NUMBER IS   ");
    expenditure.setPoNumber(EditNumberAt(p, 33, 6, 0));
    NewLine(p);
    Print(p, " VENDOR INVOICE  ");
    expenditure.setVendorInvoice(EditTextAt(p, 18, 10));
    NewLine(p);

    const std::optional<std::int32_t> slot = AddressSlot(p, *f.addresses);
    if (!slot) {
      if (SingleKeyQuestion(p, " TRY ANOTHER (Y/N)  ?", "YN") == 'N') ExitToMenu(p);
      continue;
    }
    // Only a vendor chosen by number gives the address; a typed name is never looked up.
    CheckAddressRecord address;
    if (payee.vendor) {
      CopyVendorAddress(*payee.vendor, address);
    } else {
      EnterCheckAddress(p, address, expenditure.payee(), expenditure.amount(),
                        AddressForm::InFull);
    }
    PostExpenditure(run, f, expenditure, address, *slot, nullptr);

    EntryScreen(p, " PAY WITHOUT ENCUMBERING");
    if (SingleKeyQuestion(p, " ANY MORE (Y/N)  ?", "YN") == 'N') ExitToMenu(p);
  }
}

}  // namespace lumen::jradd
