// The households of the edit screen scenarios: June's debits for the debit edit, reached
// from the transaction browser, and the deposits for the credit edit, reached from the
// credits listing; each picks an entry's line and retypes its fields the same way.
#pragma once

#include <string>
#include <vector>

#include "budget/lists/credits_listing.h"
#include "budget/lists/list_line.h"
#include "budget/lists/list_window.h"
#include "scenarios/lists/list_scene.h"

namespace pk::test {

// An edit screen over the entries of one month index.
struct EditSceneOf : ListScene {
  explicit EditSceneOf(MonthIndexKind index_kind) : kind(index_kind) {}
  const MonthIndex& Index() const { return program.state.Index(kind); }
  // The screen row of an entry on the first page.
  int RowOf(int record) const {
    for (int e = 1; e <= Index().count; ++e)
      if (Index()[e].record == record) return 5 + e;
    return -1;
  }
  // F5 in the listing and the line of the entry with this record number chosen with Up.
  void Pick(int record) {
    Press(kF5Key);
    const int last_row = Index().count < 15 ? Index().count + 5 : 20;
    for (int i = last_row; i > RowOf(record); --i) Press(kUpKey);
  }
  // Moves from the first field to field `field` with Enter, blanks it and types the text.
  void Retype(int field, const std::string& text) {
    for (int f = 1; f < field; ++f) Press(kEnterKey);
    Press(kCtrlEndKey);
    Type(text);
  }
  const IndexEntry* EntryOf(int record) const {
    for (int e = 1; e <= Index().count; ++e)
      if (Index()[e].record == record) return &Index()[e];
    return nullptr;
  }
  // The listing the edit screen is reached from, until it returns or the keys run out.
  Outcome Open() {
    if (kind == MonthIndexKind::kCredits) return Call([&] { CreditsListing(program); });
    return Call([&] {
      int selector = kBrowseSelector;
      ListWindow(program, selector, std::string(10, ' '));
    });
  }
  // Everything an edit may change on disk.
  std::string Disk() const {
    return p.ReadFile(kDebitsFile) + "|" + p.ReadFile(kDebitIndexFile) + "|" +
           p.ReadFile(kBalancesFile) + "|" + p.ReadFile(kCreditsFile) + "|" +
           p.ReadFile(kCreditIndexFile);
  }

  MonthIndexKind kind;
};

// Record numbers of the June household below.
enum DebitRecord { kRent = 1, kCinema, kTransfer, kPlus, kBegin, kDeficit, kMinus, kMayCheck };

inline std::vector<Entry> June() {
  return {
      {Check("101", "06/10", "LANDLORD", "JUNE RENT", "50", "3")},
      {Check("102", "06/11", "CINEMA", "TICKETS", "20", "2")},
      {{"01", "****", "06/12 ", "Transfer to \"Groceries\"", "From \"Rent\"", "7", "3"}},
      {{" 1", "++++", "06/01 ", "<Previous Month Balance> ", "Groceries Account", "100", ""}},
      {{"  ", "-+-+", "06/01 ", "<<<Begin June>>>", "-----------------", "0", ""}},
      {{"00", "****", "06/05 ", "\"Salary\" Deficit", "Debit", " 50", "40"}, 40},
      {{" 5", "----", "06/01 ", "<Previous Month Balance> ", "Utilities Account", "-3", ""}},
      {Check("099", "05/28", "OLD SHOP", "OLD THINGS", "9", "1")},
  };
}

struct DebitEditScene : EditSceneOf {
  DebitEditScene() : EditSceneOf(MonthIndexKind::kDebits) { SetDebits(June()); }
  Outcome Browse() { return Open(); }
};

// Record numbers of the deposits below. Incomes: 1 Salary "IM" 1000, 2 Bonus "IX",
// 3 Pension "IM" 400, 4 deleted. Expendable balance 20.
enum CreditRecord { kSalary = 1, kGift, kPension, kMaySalary, kOldStar };

inline std::vector<Entry> Deposits() {
  return {
      {Deposit("06/05", "EMPLOYER", "JUNE PAY", "1000", "1")},
      {Deposit("06/08", "AUNT", "GIFT", "200", "2")},
      {Deposit("06/09", "STATE", "PENSION", "400", "3")},
      {Deposit("05/20", "EMPLOYER", "MAY PAY", "1000", "1")},
      {{"99", "****", "06/10 ", "OLD VERSION", "CREDIT", "5", "1"}},
  };
}

struct CreditEditScene : EditSceneOf {
  CreditEditScene() : EditSceneOf(MonthIndexKind::kCredits) {
    SetCredits(Deposits());
    SetDebits({{Check("101", "06/10", "LANDLORD", "JUNE RENT", "50", "3")}});
  }
  Outcome List() { return Open(); }
  std::string CreditRecord(int record) const {
    return p.ReadFile(kCreditsFile).substr((record - 1) * kRecordLength, kRecordLength);
  }
  std::string LastDebitRecord() const {
    const std::string data = p.ReadFile(kDebitsFile);
    return data.substr(data.size() - kRecordLength);
  }
  const IndexEntry* CreditEntryOf(int record) const { return EntryOf(record); }
};

}  // namespace pk::test
