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

}  // namespace

// The entries go straight into the tables: a damaged file leaves those read so far in place.
bool ReadMemos(Files& files, State& s) {
  if (!files.Exists(kMemosFile)) return false;
  CsvReader in(files.ReadAll(kMemosFile));
  for (int i = 1; i <= kMemoAccounts; ++i) {
    s.MemoPayee[i] = AtMost(in.Text(), kPayeeWidth);
    s.MemoItem[i] = AtMost(in.Text(), kItemWidth);
    s.MemoAmount[i] = in.Single();
  }
  for (int j = 1; j <= kIncomeSlots; ++j) {
    s.MemoFrom[j] = AtMost(in.Text(), kPayeeWidth);
    s.MemoCreditItem[j] = AtMost(in.Text(), kItemWidth);
    s.MemoCreditAmount[j] = in.Single();
  }
  return true;
}

void WriteMemos(Files& files, const State& s) {
  CsvWriter out;
  for (int i = 1; i <= kMemoAccounts; ++i) {
    out.Text(s.MemoPayee[i]);
    out.Text(s.MemoItem[i]);
    out.Single(s.MemoAmount[i]);
  }
  for (int j = 1; j <= kIncomeSlots; ++j) {
    out.Text(s.MemoFrom[j]);
    out.Text(s.MemoCreditItem[j]);
    out.Single(s.MemoCreditAmount[j]);
  }
  files.WriteAll(kMemosFile, out.data());
}

}  // namespace pk
