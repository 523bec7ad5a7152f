#include "budget/files/memos_file.h"

#include "basic/csv_text.h"
#include "budget/files/file_names.h"

namespace pk {

namespace {

constexpr int kMemoAccounts = kAccountSlots - 1;  // 1..39; slot 0 is never stored
constexpr size_t kPayeeWidth = 25;
constexpr size_t kItemWidth = 18;

// A memorized text longer than its form field is cut to the field; a shorter one stays as it
// is (an empty text means that nothing is memorized).
std::string AtMost(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// Each memorized entry is three items: payee (or payer), item, amount.
void ReadMemo(CsvReader& in, MemorizedEntry& memo) {
  memo.payee = AtMost(in.Text(), kPayeeWidth);
  memo.item = AtMost(in.Text(), kItemWidth);
  memo.amount = in.Single();
}

void WriteMemo(CsvWriter& out, const MemorizedEntry& memo) {
  out.Text(memo.payee);
  out.Text(memo.item);
  out.Single(memo.amount);
}

}  // namespace

// The entries go straight into the tables: a damaged file leaves those read so far in place.
bool ReadMemos(Files& files, State& s) {
  if (!files.Exists(kMemosFile)) return false;
  CsvReader in(files.ReadAll(kMemosFile));
  for (int i = 1; i <= kMemoAccounts; ++i) ReadMemo(in, s.Account(i).memo);
  for (int j = 1; j <= kIncomeSlots; ++j) ReadMemo(in, s.Income(j).memo);
  return true;
}

void WriteMemos(Files& files, const State& s) {
  CsvWriter out;
  for (int i = 1; i <= kMemoAccounts; ++i) WriteMemo(out, s.Account(i).memo);
  for (int j = 1; j <= kIncomeSlots; ++j) WriteMemo(out, s.Income(j).memo);
  files.WriteAll(kMemosFile, out.data());
}

}  // namespace pk
