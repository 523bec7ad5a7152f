// A small budget folder made by hand with the budget program's own writers: two months begun,
// one entry of every kind, a removed debit and a removed credit, a code page 437 letter, a
// comma and quotes in texts, a day the calendar lacks, and balances typed by hand that the
// records do not explain.
#pragma once

#include <string>
#include <vector>

#include "basic/csv_text.h"
#include "basic/text.h"
#include "budget/files/balances_file.h"
#include "budget/files/config_file.h"
#include "budget/files/month_index.h"
#include "budget/files/transaction_record.h"
#include "support/test_program.h"

namespace pk {

struct SmallFolder {
  SmallFolder() {
    State& s = t.state();
    s.DisplayMode = 1;
    auto account = [&](int i, const char* name, const char* type, float budget) {
      s.Account(i).name = FitField(name, 10);
      s.Account(i).type = type;
      s.Account(i).budget = budget;
    };
    for (int i = 1; i <= 39; ++i) account(i, "", "EV", 0);
    account(1, "Rent", "EF", 500);
    account(2, "Food", "EV", 300);
    account(3, "Gas", "EW", 20);  // 86.67 a month
    account(4, "Dining", "EX", 0);
    account(5, "<Deleted> ", "EV", 0);
    account(6, "Caf\x82, Bar", "EV", 50);  // é in code page 437
    s.AccountCount = 6;
    for (int j = 1; j <= 9; ++j) {
      s.Income(j).name = FitField("", 10);
      s.Income(j).type = "IX";
      s.Income(j).amount = 0;
    }
    s.Income(1).name = FitField("Salary", 10);
    s.Income(1).type = "IM";
    s.Income(1).amount = 1200;
    s.Income(2).name = FitField("Tips", 10);
    s.IncomeCount = 2;
    s.MonthlyIncome = 1200;
    s.ExpendableAmount = 263.33f;
    SaveConfig(t.program.files, t.program.state);

    Debit("  ", "-+-+", "01/01", "<<<Begin January>>>", "-----------------", "0", "", 0);
    Debit(" 1", "++++", "01/01", "<Previous Month Balance> ", "Rent Account", "100", "", 100);
    Debit("40", "----", "01/01", "<Previous Month Balance> ", "Expendable Account", "-25.5", "",
          4000);
    Debit("00", "1041", "01/03", "Oakwood", "January rent", "500", "1", 1);
    Debit("00", "....", "01/05", "Joe's \"Diner\"", "Lunch", "12.5", "4", 4);
    Debit("99", "****", "01/15", "Added to \"Expendable\"", "From \"Tips\"", "40", "+", 4099);
    Debit("00", "****", "01/15", "\"Salary\" Deficit", "Debit", "100", "40", 40);
    Debit("06", "****", "01/20", "Transfer to \"Caf\x82, Bar\"", "From \"Food\"", "25", "2", 602);
    Debit("00", "XXXX", "12/32", "01/21 ", "D E L E A T E D", "        ", "40", -1);
    Debit("  ", "-+-+", "02/01", "<<<Begin February>>>", "-----------------", "0", "", 0);
    Debit(" 1", "++++", "02/01", "<Previous Month Balance> ", "Rent Account", "100", "", 100);
    // Food carried 280 where the records give 275: a balance typed on the balances screen.
    Debit(" 2", "++++", "02/01", "<Previous Month Balance> ", "Food Account", "280", "", 200);
    Debit(" 3", "++++", "02/01", "<Previous Month Balance> ", "Gas Account", "86.67", "", 300);
    Debit(" 6", "++++", "02/01", "<Previous Month Balance> ", "Caf\x82, Bar Account", "75", "",
          600);
    Debit("40", "++++", "02/01", "<Previous Month Balance> ", "Expendable Account", "165.33", "",
          4000);
    // A payee a spreadsheet would run as a formula (from a bank's statement, say).
    Debit("00", "....", "02/30", "=HYPERLINK(\"x\")", "Gas station", "30", "3", 3);
    Debit("00", "****", "02/10", "Credit of 01/15", "Credit Correction", "10", "40", 40);
    Credit("++++", "01/15", "ACME Corp", "Pay", "1100", "1", 1);
    Credit("++++", "01/15", "Restaurant tips", "Tips", "40", "2", 2);
    Credit("XXXX", "12/32", "", "01/16 ", "D E L E ", "", -1);
    Write();

    // As they stand: Food typed up by another 10 since February began.
    SetBalances(s, {});
    s.Account(1).balance = 600;
    s.Account(2).balance = 590;
    s.Account(3).balance = 143.34f;
    s.Account(6).balance = 125;
    s.ExpendableBalance = 418.66f;
    s.CurrentMonth = 2;
    SaveBalances(t.program.files, t.program.state);
  }

  void Debit(const char* receiving, const char* id, const char* date, const std::string& payee,
             const char* item, const char* amount, const char* account, int key) {
    debits +=
        TransactionRecord{receiving, id, std::string(date) + " ", payee, item, amount, account}
            .Bytes();
    const int record = static_cast<int>(debits.size() / kRecordLength);
    if (key >= 0)
      debit_entries.push_back({Key(date), static_cast<int16_t>(key), static_cast<int16_t>(record)});
  }
  void Credit(const char* id, const char* date, const char* from, const char* item,
              const char* amount, const char* income, int key) {
    credits +=
        TransactionRecord{"99", id, std::string(date) + " ", from, item, amount, income}.Bytes();
    const int record = static_cast<int>(credits.size() / kRecordLength);
    if (key >= 0)
      credit_entries.push_back(
          {Key(date), static_cast<int16_t>(key), static_cast<int16_t>(record)});
  }
  static int16_t Key(const char* date) {
    return static_cast<int16_t>(((date[0] - '0') * 10 + date[1] - '0') * 100 +
                                (date[3] - '0') * 10 + date[4] - '0');
  }
  void Write() {
    State& s = t.state();
    t.Write("debits.dat", debits);
    t.Write("credits.dat", credits);
    s.DebitIndex.count = static_cast<int16_t>(debit_entries.size());
    for (size_t i = 0; i < debit_entries.size(); ++i) s.DebitIndex[i + 1] = debit_entries[i];
    SortDebitIndex(s);
    SaveDebitIndex(t.program.files, t.program.state);
    s.CreditIndex.count = static_cast<int16_t>(credit_entries.size());
    for (size_t i = 0; i < credit_entries.size(); ++i) s.CreditIndex[i + 1] = credit_entries[i];
    SortCreditIndex(s);
    SaveCreditIndex(t.program.files, t.program.state);
  }

  TestProgram t;
  std::string debits, credits;
  std::vector<IndexEntry> debit_entries, credit_entries;
};

}  // namespace pk
