// Statements shaped like the exports of real banks: which column is the date, the amount and
// its direction, what is an id, what is skipped and what is refused, and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/csv_reader.h"
#include "import/ofx_reader.h"
#include "import/statement_file.h"
#include "import/statement_text.h"
#include "statement_shown.h"

namespace pk::import {
namespace {

Statement Read(const std::string& bytes, const ReadOptions& options = {}) {
  StatementFormat format;
  return ReadStatement(bytes, options, format);
}

// The refusal's message, or "accepted".
std::string Refusal(const std::string& bytes, const ReadOptions& options = {}) {
  try {
    Read(bytes, options);
  } catch (const StatementError& e) {
    return e.what();
  }
  return "accepted";
}

ReadOptions SignColumn(const std::string& text) {
  ReadOptions o;
  SignColumnNamed(text, o.csv);
  return o;
}

struct ReadCase {
  const char* what;
  std::string bytes;
  ReadOptions options;
  std::vector<std::string> entries;
};

void ExpectRead(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      EXPECT_EQ(Shown(Read(c.bytes, c.options)), c.entries);
    } catch (const StatementError& e) {
      ADD_FAILURE() << "refused: " << e.what();
    }
  }
}

struct RefusalCase {
  const char* what;
  std::string bytes;
  ReadOptions options;
  const char* message;  // a part of the refusal's message
};

void ExpectRefused(const std::vector<RefusalCase>& cases) {
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string said = Refusal(c.bytes, c.options);
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }
}

// ING (Netherlands): "Af Bij" says the direction of an unsigned "Bedrag (EUR)"; dates are
// YYYYMMDD.
const char kIng[] =
    "\"Datum\",\"Naam / Omschrijving\",\"Rekening\",\"Tegenrekening\",\"Code\",\"Af Bij\","
    "\"Bedrag (EUR)\",\"Mutatiesoort\",\"Mededelingen\"\r\n"
    "\"20260603\",\"Albert Heijn 1234\",\"NL01INGB0001234567\",\"\",\"BA\",\"Af\",\"23,45\","
    "\"Betaalautomaat\",\"Pasvolgnr:001 03-06-2026 17:04\"\r\n"
    "\"20260625\",\"Werkgever BV\",\"NL01INGB0001234567\",\"NL02RABO0123456789\",\"OV\",\"Bij\","
    "\"2.150,00\",\"Overschrijving\",\"Salaris juni\"\r\n";

// Volksbank (Germany): a preamble, "Umsatz" without a sign and an unnamed column of S (Soll,
// money out) and H (Haben, money in), the opening and closing balance after the entries.
const char kVolksbank[] =
    "\"Volksbank Musterstadt eG\"\r\n\r\n"
    "\"Umsatzanzeige\";;;;;;;;;;;;\r\n"
    "\"BLZ:\";\"12345678\";;\"Datum:\";\"30.06.2026\";;;;;;;;\r\n"
    "\"Konto:\";\"1234567\";;\"Uhrzeit:\";\"10:01:02\";;;;;;;;\r\n\r\n"
    "\"Buchungstag\";\"Valuta\";\"Auftraggeber/Zahlungsempf\xE4nger\";"
    "\"Empf\xE4nger/Zahlungspflichtiger\";\"Konto-Nr.\";\"IBAN\";\"BLZ\";\"BIC\";"
    "\"Vorgang/Verwendungszweck\";\"Kundenreferenz\";\"W\xE4hrung\";\"Umsatz\";\" \"\r\n"
    "\"02.06.2026\";\"01.06.2026\";\"Max Muster\";\"Stadtwerke\";\"\";\"DE02...\";\"\";\"\";"
    "\"Lastschrift Strom Juni\";\"KR-77\";\"EUR\";\"64,00\";\"S\"\r\n"
    "\"15.06.2026\";\"15.06.2026\";\"Max Muster\";\"Finanzamt\";\"\";\"DE03...\";\"\";\"\";"
    "\"Erstattung\";\"\";\"EUR\";\"1.010,50\";\"H\"\r\n"
    ";;;;;;;;;;\"Anfangssaldo\";\"EUR\";\"500,00\";\"H\"\r\n"
    ";;;;;;;;;;\"Endsaldo\";\"EUR\";\"1.446,50\";\"H\"\r\n";

// A US bank: "Posting Date", an amount without a sign and "Transaction Type" DEBIT or CREDIT.
const char kUsBank[] =
    "Posting Date,Description,Amount,Transaction Type,Balance,Check or Slip #\n"
    "06/04/2026,CHECK 1042,120.00,DEBIT,880.00,1042\n"
    "06/05/2026,PAYROLL ACME,2000.00,CREDIT,2880.00,\n";

TEST(BankExports, TheDirectionOfAnAmountFromAColumnThatSaysIt) {
  ExpectRead({
      {"ING: Af Bij, YYYYMMDD dates, a decimal comma",
       kIng,
       {},
       {"2026-06-03 -2345 [Albert Heijn 1234] [Pasvolgnr:001 03-06-2026 17:04] [] []",
        "2026-06-25 215000 [Werkgever BV] [Salaris juni] [] []"}},
      {"Volksbank: S and H in an unnamed column, the balances after the entries skipped",
       kVolksbank,
       {},
       {"2026-06-02 -6400 [Stadtwerke] [Lastschrift Strom Juni] [] []",
        "2026-06-15 101050 [Finanzamt] [Erstattung] [] []"}},
      {"a US bank: Transaction Type DEBIT and CREDIT",
       kUsBank,
       {},
       {"2026-06-04 -12000 [CHECK 1042] [] [1042] []",
        "2026-06-05 200000 [PAYROLL ACME] [] [] []"}},
      {"Mint: Transaction Type debit and credit beside the category",
       "\"Date\",\"Description\",\"Original Description\",\"Amount\",\"Transaction Type\","
       "\"Category\",\"Account Name\",\"Labels\",\"Notes\"\n"
       "\"6/03/2026\",\"Safeway\",\"SAFEWAY #1234\",\"54.20\",\"debit\",\"Groceries\","
       "\"Visa\",\"\",\"\"\n"
       "\"6/14/2026\",\"Refund\",\"AMZN MKTP\",\"19.99\",\"credit\",\"Shopping\",\"Visa\",\"\","
       "\"\"\n",
       {},
       {"2026-06-03 -5420 [Safeway] [] [] []", "2026-06-14 1999 [Refund] [] [] []"}},
      {"Rabobank: Credit/Debet of D and C",
       "Datum;Naam tegenpartij;Omschrijving-1;Bedrag;Credit/Debet\n"
       "03-06-2026;Jumbo;Boodschappen;12,50;D\n04-06-2026;Gemeente;Teruggave;100,00;C\n",
       {},
       {"2026-06-03 -1250 [Jumbo] [Boodschappen] [] []",
        "2026-06-04 10000 [Gemeente] [Teruggave] [] []"}},
      {"DR and CR, the amounts with a minus where they are money out",
       "Date,Narrative,Amount,DR/CR\n15/06/2026,Tesco,-8.00,DR\n16/06/2026,Refund,3.00,CR\n",
       {},
       {"2026-06-15 -800 [Tesco] [] [] []", "2026-06-16 300 [Refund] [] [] []"}},
      {"a card issuer's Type of Sale and Payment, named with --sign-column",
       "Transaction Date,Post Date,Description,Type,Amount\n"
       "06/01/2026,06/02/2026,COFFEE,Sale,4.50\n06/03/2026,06/03/2026,THANK YOU,Payment,200\n"
       "06/04/2026,06/05/2026,LATE FEE,Fee,25\n",
       SignColumn("Type=Sale, fee"),
       {"2026-06-01 -450 [COFFEE] [] [] []", "2026-06-03 20000 [THANK YOU] [] [] []",
        "2026-06-04 -2500 [LATE FEE] [] [] []"}},
      {"--columns with a sign column and its values",
       "2026-06-01|A|5|out\n2026-06-02|B|6|in\n",
       [] {
         ReadOptions o = SignColumn("sign=out");
         o.csv.columns = CsvColumnsNamed("date,payee,amount,sign");
         return o;
       }(),
       {"2026-06-01 -500 [A] [] [] []", "2026-06-02 600 [B] [] [] []"}},
  });
}

TEST(BankExports, ADirectionColumnThatCannotBeUnderstoodIsRefused) {
  ExpectRefused({
      {"Af Bij holding something else",
       "Datum,Naam / Omschrijving,Af Bij,Bedrag (EUR)\n20260603,Shop,Af,1\n20260604,Shop,X,2\n",
       {},
       "\"Af Bij\" says whether an amount is money out or in, but \"X\" says neither (line 3)"},
      {"unsigned amounts beside a type column of other words",
       "Transaction Date,Description,Type,Amount\n06/01/2026,COFFEE,Sale,4.50\n"
       "06/03/2026,THANK YOU,Payment,200\n",
       {},
       "--sign-column \"Type=Sale\""},
      {"a minus where the column says money in",
       "Date,Narrative,Amount,DR/CR\n10/06/2026,Tesco,-8.00,CR\n",
       {},
       "has a minus, but \"DR/CR\" says \"CR\", money in (line 2)"},
      {"a value that is not among those named, nor blank",
       "Date,Payee,Amount,Dir\n06/01/2026,A,1,\n", SignColumn("Dir=out"), "says neither (line 2)"},
      {"a sign column that is not there", kUsBank, SignColumn("Soll/Haben"),
       "no column \"Soll/Haben\""},
  });
}

// Card issuers that write a charge positive and a payment or refund negative. American
// Express: the card member and the account's last digits (with a minus of their own) beside
// each entry; or the long form with its details, the text on the printed statement, the
// merchant's address and a reference.
const char kAmex[] =
    "Date,Description,Card Member,Account #,Amount\n"
    "06/03/2026,WHOLE FOODS MARKET,JANE DOE,-41005,54.20\n"
    "06/09/2026,AMAZON MARKETPLACE REFUND,JANE DOE,-41005,-19.99\n"
    "06/15/2026,AUTOPAY PAYMENT - THANK YOU,JANE DOE,-41005,-500.00\n";

const char kAmexDetails[] =
    "Date,Description,Amount,Extended Details,Appears On Your Statement As,Address,City/State,"
    "Zip Code,Country,Reference,Category\n"
    "06/04/2026,SHELL OIL 57442,38.10,\"SHELL OIL 57442 HOUSTON TX\",SHELL OIL 57442,"
    "\"1 MAIN ST\",\"HOUSTON TX\",77002,UNITED STATES,'320261550123456789',Transportation-Fuel\n"
    "06/20/2026,ONLINE PAYMENT - THANK YOU,-250.00,,ONLINE PAYMENT - THANK YOU,,,,,"
    "'320261710987654321',\n";

// Discover: "Trans. Date" and "Post Date", one amount, a category.
const char kDiscover[] =
    "Trans. Date,Post Date,Description,Amount,Category\n"
    "06/02/2026,06/03/2026,TRADER JOE'S #123,62.15,Supermarkets\n"
    "06/10/2026,06/10/2026,INTERNET PAYMENT - THANK YOU,-300.00,Payments and Credits\n"
    "06/12/2026,06/13/2026,BEST BUY REFUND,-45.00,Merchandise\n";

// Apple Card: who purchased it, and a type of Purchase or Payment beside signed amounts.
const char kAppleCard[] =
    "Transaction Date,Clearing Date,Description,Merchant,Category,Type,Amount (USD),Purchased By\n"
    "06/05/2026,06/06/2026,UBER *TRIP HELP.UBER.COM,Uber,Transportation,Purchase,23.40,Jane Doe\n"
    "06/20/2026,06/20/2026,ACH DEPOSIT INTERNET TRANSFER,Ach Deposit,Payment,Payment,-200.00,"
    "Jane Doe\n";

ReadOptions Amounts(AmountSigns signs) {
  ReadOptions o;
  o.csv.amount_signs = signs;
  return o;
}

TEST(BankExports, CardChargesWrittenPositiveAreNotReadAsMoneyIn) {
  const ReadOptions positive = Amounts(AmountSigns::kChargesPositive);
  ReadOptions headerless = positive;
  headerless.csv.columns = CsvColumnsNamed("date,payee,amount,balance");
  ExpectRead({
      {"American Express: a charge, a refund, a payment",
       kAmex,
       positive,
       {"2026-06-03 -5420 [WHOLE FOODS MARKET] [] [] []",
        "2026-06-09 1999 [AMAZON MARKETPLACE REFUND] [] [] []",
        "2026-06-15 50000 [AUTOPAY PAYMENT - THANK YOU] [] [] []"}},
      {"American Express with its details",
       kAmexDetails,
       positive,
       {"2026-06-04 -3810 [SHELL OIL 57442] ['320261550123456789'] [] []",
        "2026-06-20 25000 [ONLINE PAYMENT - THANK YOU] ['320261710987654321'] [] []"}},
      {"Discover: a charge, a payment, a refund",
       kDiscover,
       positive,
       {"2026-06-02 -6215 [TRADER JOE'S #123] [] [] []",
        "2026-06-10 30000 [INTERNET PAYMENT - THANK YOU] [] [] []",
        "2026-06-12 4500 [BEST BUY REFUND] [] [] []"}},
      {"Apple Card",
       kAppleCard,
       positive,
       {"2026-06-05 -2340 [Uber] [] [] []", "2026-06-20 20000 [Ach Deposit] [] [] []"}},
      {"Apple Card, purchases only: no amount has a sign, and its Type is not asked about",
       "Transaction Date,Clearing Date,Description,Merchant,Category,Type,Amount (USD),"
       "Purchased By\n"
       "06/05/2026,06/06/2026,UBER *TRIP,Uber,Transportation,Purchase,23.40,Jane Doe\n"
       "06/07/2026,06/08/2026,BLUE BOTTLE,Blue Bottle,Restaurants,Purchase,6.50,Jane Doe\n",
       positive,
       {"2026-06-05 -2340 [Uber] [] [] []", "2026-06-07 -650 [Blue Bottle] [] [] []"}},
      {"a card's charges only, without a header",
       "2026-06-01,Cafe,4.50,104.50\n2026-06-02,Books,12.00,116.50\n",
       headerless,
       {"2026-06-01 -450 [Cafe] [] [] []", "2026-06-02 -1200 [Books] [] [] []"}},
      {"a card issuer's export said to be written as a bank's",
       kDiscover,
       Amounts(AmountSigns::kChargesNegative),
       {"2026-06-02 6215 [TRADER JOE'S #123] [] [] []",
        "2026-06-10 -30000 [INTERNET PAYMENT - THANK YOU] [] [] []",
        "2026-06-12 -4500 [BEST BUY REFUND] [] [] []"}},
      {"Chase writes a charge negative: its transaction date is not Discover's",
       "Transaction Date,Post Date,Description,Category,Type,Amount,Memo\n"
       "06/01/2026,06/02/2026,STARBUCKS 800,Food & Drink,Sale,-5.25,\n"
       "06/08/2026,06/08/2026,Payment Thank You-Mobile,,Payment,150.00,\n",
       {},
       {"2026-06-01 -525 [STARBUCKS 800] [] [] []",
        "2026-06-08 15000 [Payment Thank You-Mobile] [] [] []"}},
  });
  // The balance is what is owed, and follows the amounts' way: a charge raises it.
  const Statement owed =
      Read("2026-06-01,Cafe,4.50,104.50\n2026-06-02,Books,12.00,116.50\n", headerless);
  ASSERT_TRUE(owed.closing_balance);
  EXPECT_EQ(owed.closing_balance->cents, -11650);
  EXPECT_TRUE(owed.notes.empty());  // not "every amount is money in"
}

TEST(BankExports, ACardIssuersExportIsRefusedUntilTheWayOfItsAmountsIsGiven) {
  const ReadOptions positive = Amounts(AmountSigns::kChargesPositive);
  ExpectRefused({
      {"American Express", kAmex, {}, "a card issuer's export (its column \"Card Member\")"},
      {"American Express with its details", kAmexDetails, {}, "its column \"Extended Details\""},
      {"Discover", kDiscover, {}, "its columns \"Trans. Date\", \"Post Date\" and \"Category\""},
      {"Apple Card", kAppleCard, {}, "its column \"Purchased By\""},
      {"both readings named",
       kAmex,
       {},
       "say which way this statement's amounts go with --amounts charges-positive (a positive "
       "amount is a charge, money out) or --amounts charges-negative (a positive amount is "
       "money in, as a bank writes it)"},
      {"charges positive where debit and credit columns say the direction",
       "Transaction Date,Posted Date,Card No.,Description,Category,Debit,Credit\n"
       "2026-06-03,2026-06-04,1234,GROCERY,Groceries,54.20,\n",
       positive, "--amounts charges-positive: the statement has separate debit and credit columns"},
      {"charges positive where a column says the direction", kUsBank, positive,
       "--amounts charges-positive: the column \"Transaction Type\" says whether an amount is "
       "money out or in"},
      {"charges positive for a QIF card", "!Type:CCard\nD6/3/26\nT-54.20\nPGROCERY\n^\n", positive,
       "--amounts charges-positive is for CSV statements: QIF writes a charge as a "
       "negative amount"},
      {"charges positive for an OFX",
       "OFXHEADER:100\n\n<OFX><STMTTRN><DTPOSTED>20260607<TRNAMT>-5<NAME>A</STMTTRN></OFX>",
       positive, "is for CSV statements: OFX writes"},
  });
  // QIF and OFX are read as written when the option keeps the bank's way.
  EXPECT_EQ(Shown(Read("!Type:CCard\nD6/3/26\nT-54.20\nPGROCERY\n^\n",
                       Amounts(AmountSigns::kChargesNegative))),
            (std::vector<std::string>{"2026-06-03 -5420 [GROCERY] [] [] []"}));
}

TEST(BankExports, AReferenceIsNoIdAndAnIdThatRepeatsIsNone) {
  // Two rent payments of one standing order: its reference is the same each month.
  const Statement rent = Read(
      "Date,Payee,Reference,Amount\n05/01/2026,Landlord,SO-RENT-7,-800\n"
      "06/01/2026,Landlord,SO-RENT-7,-800\n");
  EXPECT_EQ(Shown(rent),
            (std::vector<std::string>{"2026-05-01 -80000 [Landlord] [SO-RENT-7] [] []",
                                      "2026-06-01 -80000 [Landlord] [SO-RENT-7] [] []"}));
  // A transaction id is an id, until it repeats.
  EXPECT_EQ(Read("Date,Name,Net,Transaction ID\n06/01/2026,A,-1,T1\n06/02/2026,B,-2,T2\n")[1].id,
            "T2");
  const Statement repeated =
      Read("Date,Name,Net,Transaction ID\n06/01/2026,A,-1,T1\n06/02/2026,B,-2,T1\n");
  EXPECT_EQ(Shown(repeated), (std::vector<std::string>{"2026-06-01 -100 [A] [] [] []",
                                                       "2026-06-02 -200 [B] [] [] []"}));
  ASSERT_EQ(repeated.notes.size(), 1u);
  EXPECT_EQ(repeated.notes[0],
            "the id \"T1\" is given twice (lines 2 and 3): the entries are told apart by date, "
            "amount and payee");
}

TEST(BankExports, TheBookingOrTransactionDateIsTheEntrysDate) {
  ReadOptions value_date;
  value_date.csv.date_column = "valutadatum";
  ExpectRead({
      {"a statement's own date before the transaction date",
       "account,initial_date,final_date,transaction_date,description,amount\n"
       "1234,2026-06-01,2026-06-30,2026-06-12,Shop,-3.00\n",
       {},
       {"2026-06-12 -300 [Shop] [] [] []"}},
      {"Sparkasse: the value date before the booking date",
       "\"Auftragskonto\";\"Valutadatum\";\"Buchungstag\";\"Buchungstext\";\"Verwendungszweck\";"
       "\"Beguenstigter/Zahlungspflichtiger\";\"Kontonummer/IBAN\";\"Betrag\";\"Waehrung\";"
       "\"Info\"\n"
       "\"DE01\";\"01.07.26\";\"30.06.26\";\"LASTSCHRIFT\";\"Miete Juli\";\"Hausverwaltung\";"
       "\"DE02\";\"-750,00\";\"EUR\";\"Umsatz gebucht\"\n",
       {},
       {"2026-06-30 -75000 [Hausverwaltung] [Miete Juli] [] []"}},
      {"Rabobank: Rentedatum and Transactiedatum",
       "Rentedatum,Transactiedatum,Naam,Bedrag\n2026-07-01,2026-06-30,Huur,-700\n",
       {},
       {"2026-06-30 -70000 [Huur] [] [] []"}},
      {"a card: the transaction date before the posting date",
       "Posting Date,Transaction Date,Merchant,Amount\n06/02/2026,06/01/2026,Cafe,-4\n",
       {},
       {"2026-06-01 -400 [Cafe] [] [] []"}},
      {"--date-column chooses",
       "Buchungstag;Valutadatum;Empf\xC3\xA4nger;Betrag\n30.06.2026;01.07.2026;Miete;-750,00\n",
       value_date,
       {"2026-07-01 -75000 [Miete] [] [] []"}},
  });
  ExpectRefused({
      {"two dates of one rank that differ",
       "Date,Datum,Payee,Amount\n06/01/2026,06/01/2026,A,-1\n06/02/2026,06/03/2026,B,-1\n",
       {},
       "\"Date\" and \"Datum\" both seem to hold the dates, and they differ (line 3): choose "
       "one with --date-column"},
      {"a --date-column that is not there", kUsBank, value_date,
       "--date-column: the header line has no column \"valutadatum\""},
      {"only a statement's own date",
       "initial_date,Payee,Amount\n2026-06-01,A,-1\n",
       {},
       "\"initial_date\" is not the entries' date"},
  });
}

// PayPal: Gross, Fee and Net beside the amounts of other things.
const char kPayPal[] =
    "\"Date\",\"Time\",\"TimeZone\",\"Name\",\"Type\",\"Status\",\"Currency\",\"Gross\","
    "\"Fee\",\"Net\",\"From Email Address\",\"Transaction ID\",\"Shipping and Handling "
    "Amount\",\"Insurance Amount\",\"Balance\",\"Balance Impact\"\n"
    "\"06/02/2026\",\"10:01:02\",\"PDT\",\"Book Shop\",\"Express Checkout Payment\","
    "\"Completed\",\"USD\",\"-25.00\",\"0.00\",\"-25.00\",\"me@example.com\",\"8AB1\","
    "\"0.00\",\"0.00\",\"75.00\",\"Debit\"\n"
    "\"06/05/2026\",\"11:00:00\",\"PDT\",\"Jane Doe\",\"General Payment\",\"Completed\","
    "\"USD\",\"100.00\",\"-3.20\",\"96.80\",\"jane@example.com\",\"8AB2\",\"0.00\",\"0.00\","
    "\"171.80\",\"Credit\"\n";

TEST(BankExports, TheAmountIsAColumnNamedSoNotOneWhoseNameHoldsTheWord) {
  ExpectRead({
      {"PayPal: the net",
       kPayPal,
       {},
       {"2026-06-02 -2500 [Book Shop] [] [] [8AB1]", "2026-06-05 9680 [Jane Doe] [] [] [8AB2]"}},
      {"Soll and Haben in two columns",
       "Buchungstag;Text;Verwendungszweck;Soll (EUR);Haben (EUR)\n"
       "01.06.2026;REWE;Einkauf;12,30;\n02.06.2026;Arbeitgeber;Lohn;;2.000,00\n",
       {},
       {"2026-06-01 -1230 [REWE] [Einkauf] [] []", "2026-06-02 200000 [Arbeitgeber] [Lohn] [] []"}},
      {"Libell\xC3\xA9 and Montant",
       "Date;Libell\xC3\xA9;Remarque;Montant\n03/06/2026;Boulangerie;pain;-2,40\n",
       {},
       {"2026-06-03 -240 [Boulangerie] [pain] [] []"}},
      {"Concepto and Importe",
       "Fecha;Concepto;Importe\n04/06/2026;Mercadona;-15,10\n",
       {},
       {"2026-06-04 -1510 [Mercadona] [] [] []"}},
  });
  ExpectRefused({
      {"only amounts of other things",
       "Date,Name,Shipping and Handling Amount\n06/02/2026,Book Shop,0.00\n",
       {},
       "\"Shipping and Handling Amount\" is not taken: its name only contains the word"},
      {"no entries", "Date,Payee,Amount\r\n", {}, "the statement holds no entries"},
  });
}

TEST(BankExports, SummaryLinesAndTitlesAroundTheEntries) {
  ReadOptions columns;
  columns.csv.columns = CsvColumnsNamed("date,payee,amount");
  ExpectRead({
      {"a title and an account line above --columns' entries",
       "Kontoauszug Juni 2026\nKonto 1234567,,\n2026-06-01,A,-1\n2026-06-02,B,-2\n",
       columns,
       {"2026-06-01 -100 [A] [] [] []", "2026-06-02 -200 [B] [] [] []"}},
      {"a tab-delimited statement with commas in its title and payees",
       "Statement, June 2026\t\nDate\tPayee\tAmount\n06/10/2026\tShop, Inc\t-1.00\n"
       "06/11/2026\tA, B\t-2.00\n",
       {},
       {"2026-06-10 -100 [Shop, Inc] [] [] []", "2026-06-11 -200 [A, B] [] [] []"}},
  });
  const Statement s =
      Read("Date,Payee,Amount\n06/01/2026,A,-1\n06/02/2026,B,-2\nTotal,,-3\n*** END ***\n");
  EXPECT_EQ(s.size(), 2u);
  ASSERT_EQ(s.skipped.size(), 2u);
  EXPECT_EQ(s.skipped[0].line, 4u);
  EXPECT_EQ(s.skipped[0].reason, "a date that cannot be read: \"Total\"");
  EXPECT_EQ(s.skipped[1].reason, "1 columns, where 3 are needed");
  ExpectRefused({
      {"a line between entries that is no entry",
       "Date,Payee,Amount\n06/01/2026,A,-1\nTotal,,-1\n06/02/2026,B,-2\n",
       {},
       "a date that cannot be read: \"Total\" (line 3)"},
  });
}

TEST(BankExports, TooManyEntriesAreRefusedAsTheyAreRead) {
  // The count is refused at the entry past the bound, before the lines after it are read
  // (here one that could not be read at all).
  std::string many = "Date,Payee,Amount\n";
  for (size_t i = 0; i <= kMaxEntries; ++i) many += "06/01/2026,A,-1\n";
  many += "06/02/2026,\"unclosed,-1\n";
  EXPECT_EQ(Refusal(many), "more than 50000 entries (line 50002)");
}

TEST(BankExports, TheBanksBalanceAfterTheLastEntry) {
  // Newest first, as many banks list them: the first line's balance is the last one.
  EXPECT_EQ(Read("Date,Description,Amount,Running Balance\n06/05/2026,B,-20.00,70.00\n"
                 "06/04/2026,A,-10.00,90.00\n")
                .closing_balance->cents,
            7000);
  const Statement us = Read(kUsBank);
  ASSERT_TRUE(us.closing_balance);
  EXPECT_EQ(us.closing_balance->cents, 288000);
  EXPECT_EQ(us.closing_balance->day, 5);
  EXPECT_FALSE(Read(kIng).closing_balance);
}

// A bank's OFX of a checking and a savings account, amounts as its server writes them.
const char kTwoAccounts[] =
    "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><BANKMSGSRSV1>\n"
    "<STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>121000248<ACCTID>000123456789"
    "<ACCTTYPE>CHECKING</BANKACCTFROM>\n<BANKTRANLIST>\n"
    "<STMTTRN><TRNTYPE>XFER<DTPOSTED>20260605<TRNAMT>-00000000001500.0000<FITID>A1"
    "<NAME>TRANSFER TO SAVINGS<BANKACCTTO><BANKID>121000248<ACCTID>000987654321"
    "<ACCTTYPE>SAVINGS</BANKACCTTO></STMTTRN>\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20260606<TRNAMT>-12.3450<FITID>A2<NAME>GAS</STMTTRN>\n"
    "<STMTTRN><TRNTYPE>POS<DTPOSTED>20260607<TRNAMT>-1.2.3<FITID>A3<NAME>BAD</STMTTRN>\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>2345.67<DTASOF>20260630</LEDGERBAL>"
    "<AVAILBAL><BALAMT>1.00<DTASOF>20260630</AVAILBAL></STMTRS></STMTTRNRS>\n"
    "<STMTTRNRS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>121000248<ACCTID>000987654321"
    "<ACCTTYPE>SAVINGS</BANKACCTFROM>\n<BANKTRANLIST>\n"
    "<STMTTRN><TRNTYPE>XFER<DTPOSTED>20260605<TRNAMT>1500.00<FITID>B1"
    "<NAME>TRANSFER FROM CHECKING</STMTTRN>\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>10000.00<DTASOF>20260630</LEDGERBAL></STMTRS>"
    "</STMTTRNRS>\n</BANKMSGSRSV1></OFX>\n";

TEST(BankExports, OfxAmountsAsBanksWriteThemAndAnEntryThatCannotBeRead) {
  ReadOptions checking;
  checking.account = "6789";
  const Statement s = Read(kTwoAccounts, checking);
  EXPECT_EQ(Shown(s), (std::vector<std::string>{
                          "2026-06-05 -150000 [TRANSFER TO SAVINGS] [] [] [A1]",
                          "2026-06-06 -1235 [GAS] [] [] [A2]",  // rounded half away from zero
                      }));
  EXPECT_EQ(s.rounded, 1u);
  ASSERT_EQ(s.left_out.size(), 1u);
  EXPECT_EQ(s.left_out[0].line, 10u);
  EXPECT_EQ(s.left_out[0].reason, "an entry without a valid amount (TRNAMT \"-1.2.3\")");
  ASSERT_TRUE(s.closing_balance);
  EXPECT_EQ(s.closing_balance->cents, 234567);  // the ledger's, not the available balance
  EXPECT_EQ(s.closing_balance->month, 6);
  // No entry at all that can be read is a refusal.
  ExpectRefused({{"every entry unreadable",
                  "OFXHEADER:100\n\n<OFX><STMTTRN><DTPOSTED>20260607<TRNAMT>x</STMTTRN></OFX>",
                  {},
                  "no entry could be read: an entry without a valid amount (TRNAMT \"x\") (line "
                  "3)"}});
}

TEST(BankExports, OneAccountOfAStatementThatHoldsSeveral) {
  ReadOptions savings;
  savings.account = "000987654321";
  EXPECT_EQ(Shown(Read(kTwoAccounts, savings)),
            (std::vector<std::string>{"2026-06-05 150000 [TRANSFER FROM CHECKING] [] [] [B1]"}));
  EXPECT_EQ(Read(kTwoAccounts, savings).closing_balance->cents, 1000000);
  EXPECT_TRUE(Read(kTwoAccounts, savings).left_out.empty());  // the checking's bad entry
  // QIF: the accounts of its !Account records.
  const std::string two_qif =
      "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD6/3/26\nT-1\nPA\n^\n"
      "!Account\nNSavings\nTBank\n^\n!Type:Bank\nD6/3/26\nT1\nPA\n^\n";
  ReadOptions qif_savings;
  qif_savings.account = "Savings";
  EXPECT_EQ(Shown(Read(two_qif, qif_savings)),
            (std::vector<std::string>{"2026-06-03 100 [A] [] [] []"}));
  EXPECT_NE(Refusal(two_qif).find("the statement holds 2 accounts: Bank account Checking (1 "
                                  "entry), Bank account Savings (1 entry)"),
            std::string::npos)
      << Refusal(two_qif);
  ReadOptions unknown;
  unknown.account = "1111";
  const char kInvestments[] =
      "OFXHEADER:100\n\n<OFX><INVSTMTMSGSRSV1><INVSTMTTRNRS><INVSTMTRS><INVACCTFROM>"
      "<BROKERID>broker.example<ACCTID>INV-55</INVACCTFROM><INVTRANLIST><INVBANKTRAN><STMTTRN>"
      "<TRNTYPE>CREDIT<DTPOSTED>20260601<TRNAMT>50.00<FITID>I1<NAME>DIVIDEND</STMTTRN>"
      "<SUBACCTFUND>CASH</INVBANKTRAN></INVTRANLIST></INVSTMTRS></INVSTMTTRNRS>"
      "</INVSTMTMSGSRSV1></OFX>\n";
  ExpectRefused({
      {"two accounts, none chosen",
       kTwoAccounts,
       {},
       "the statement holds 2 accounts: CHECKING account 000123456789 (2 entries), SAVINGS "
       "account 000987654321 (1 entry); choose one with --account (its last four digits "
       "suffice)"},
      {"an account that is not there", kTwoAccounts, unknown, "--account 1111: no such account"},
      {"investments only",
       kInvestments,
       {},
       "an investment statement (account INV-55): it holds no bank entries"},
  });
}

TEST(BankExports, QifAsQuickenWritesIt) {
  const char autoswitch[] =
      "!Option:AutoSwitch\r\n!Account\r\nNChecking\r\nTBank\r\n^\r\nNVisa\r\nTCCard\r\n^\r\n"
      "!Clear:AutoSwitch\r\n!Account\r\nNChecking\r\nTBank\r\n^\r\n!Type:Bank\r\n"
      "D6/ 3'26\r\nT-100.00\r\nPSupermarket\r\nSFood\r\nD6/ 1'26\r\n$-60.00\r\nSHousehold\r\n"
      "$-40.00\r\n^\r\n"
      "D6/ 4'26\r\nT-10.005\r\nPKiosk\r\n^\r\n";
  const Statement s = Read(autoswitch);
  EXPECT_EQ(Shown(s), (std::vector<std::string>{"2026-06-03 -10000 [Supermarket] [] [] []",
                                                "2026-06-04 -1001 [Kiosk] [] [] []"}));
  EXPECT_EQ(s.rounded, 1u);
  EXPECT_EQ(s[0].account, "Checking");
  for (const char* head : {"!Clear:AutoSwitch\n!Type:Bank\nD6/3/26\nT-1\nPA\n^\n",
                           "# exported by a bank\n!Type:Bank\nD6/3/26\nT-1\nPA\n^\n",
                           "^\n!Type:Bank\nD6/3/26\nT-1\nPA\n^\n"}) {
    SCOPED_TRACE(head);
    StatementFormat format;
    EXPECT_EQ(ReadStatement(head, {}, format).size(), 1u);
    EXPECT_EQ(format, StatementFormat::kQif);
  }
}

TEST(BankExports, AmountsWithLeadingZerosAndMoreDecimals) {
  const struct {
    const char* text;
    std::optional<int64_t> cents;
    bool rounded;
  } cases[] = {
      {"-00000000001500.0000", -150000, false},
      {"12.345", 1235, true},
      {"-12.345", -1235, true},
      {"12.3449", 1234, true},
      {"0.995", 100, true},
      {"000000000000000001", 100, false},
      {"1000000000000", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool rounded = false;
    EXPECT_EQ(ParseCents(c.text, false, &rounded), c.cents);
    if (c.cents) {
      EXPECT_EQ(rounded, c.rounded);
    }
  }
}

}  // namespace
}  // namespace pk::import
