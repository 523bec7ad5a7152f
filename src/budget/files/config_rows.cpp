#include "budget/files/config_rows.h"

#include "basic/text.h"

namespace pk {

namespace {

constexpr size_t kNameWidth = 10;
constexpr size_t kTypeWidth = 2;

}  // namespace

void ReadConfigItems(CsvReader& in, AccountRow& row) {
  row.name = FitField(in.Text(), kNameWidth);
  row.type = FitField(in.Text(), kTypeWidth);
  row.budget = in.Single();
}

void ReadConfigItems(CsvReader& in, IncomeRow& row) {
  row.name = FitField(in.Text(), kNameWidth);
  row.type = FitField(in.Text(), kTypeWidth);
  row.amount = in.Single();
}

void WriteConfigItems(CsvWriter& out, const AccountRow& row) {
  out.Text(row.name);
  out.Text(row.type);
  out.Single(row.budget);
}

void WriteConfigItems(CsvWriter& out, const IncomeRow& row) {
  out.Text(row.name);
  out.Text(row.type);
  out.Single(row.amount);
}

void CopyConfigItems(const AccountRow& from, AccountRow& to) {
  to.name = from.name;
  to.type = from.type;
  to.budget = from.budget;
}

void CopyConfigItems(const IncomeRow& from, IncomeRow& to) {
  to.name = from.name;
  to.type = from.type;
  to.amount = from.amount;
}

}  // namespace pk
