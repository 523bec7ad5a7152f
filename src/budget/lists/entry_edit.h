// The one edit screen behind the debit and credit edits: choosing a line of the page, the
// protection of program-made and closed entries, the removal's double confirmation, the form
// with its field cycle, and the rewriting of the record with its month-index entry in one
// file action. debit_edit.cpp and credit_edit.cpp each derive their kind, saying what tells
// them apart: their texts, the checks of the date and the number, and what a save changes
// besides the record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "budget/files/transaction_record.h"
#include "budget/lists/list_line.h"
#include "budget/ui/entry_fields.h"
#include "budget/ui/field_cycle.h"
#include "budget/ui/program.h"
#include "platform/files.h"

namespace pk {

struct EditKind {
  MonthIndexKind index;  // the index of the entries edited
  const char* noun;      // "Debit" or "Credit", in the titles
  FieldLayout layout;
  EntryLabels labels;
  struct {
    int top, left, bottom, right;
  } frame;
  SideBox side;
  bool may_override;  // Ctrl+F11 while choosing lifts the protection
  // Where a date may move: within its own month (a refused date is the stored one again),
  // or to any month up to the begun one (a refused date is blanked).
  bool keeps_month;
  // The ID Nos. of entries that cannot be edited (the program's own records).
  bool (*made_by_program)(std::string_view id);
  int removal_text_col;  // where the removal warning's lines start
};

class EntryEdit {
 public:
  EntryEdit(Program& program, ListPage& page, RecordFile& records, const EditKind& kind);
  virtual ~EntryEdit() = default;
  EntryEdit(const EntryEdit&) = delete;
  EntryEdit& operator=(const EntryEdit&) = delete;
  void Run();

 protected:
  // The record as a save writes it, and the number its index entry takes.
  struct Written {
    TransactionRecord record;
    int number;
  };

  // The removal warning's four lines.
  virtual std::array<std::string, 4> RemovalLines() const = 0;
  // The number field as it is left: true when taken, false when refused (the notice shown,
  // the field's text what is to be edited again).
  virtual bool CheckNumber(std::string& number) = 0;
  // Everything a save can fail on or be refused for, worked out before anything is written:
  // the record to write and what the save changes besides it; nothing when refused (the
  // message shown).
  virtual std::optional<Written> Prepare(bool removal) = 0;
  // Inside the save's file action: the record written at `record` and the balances (and
  // notations) changed.
  virtual void Write(int32_t record, const Written& written, bool removal) = 0;

  std::string& Text(EntryField f) { return cycle_.Text(table_.FieldOf(f)); }
  void Print(EntryField f, std::string_view text);
  const PageRow& Chosen() const;

  Program& program_;
  State& s_;
  ListPage& page_;
  RecordFile& records_;
  const EditKind& kind_;
  bool override_ = false;
  float old_amount_ = 0;
  int old_number_ = 0;
  std::string old_date_;  // the stored date at the field's width
  int old_month_ = 0;

 private:
  bool Protected();
  void Remove();
  void EditForm();
  void DrawForm();
  bool CheckField(int field);
  bool CheckId();
  bool CheckDate(std::string& date);
  bool CheckAmount();
  void Save(bool removal);

  const EntryFieldTable table_;
  FieldCycle cycle_;
  int last_row_ = 0;
  int row_ = 0;
};

}  // namespace pk
