// The statement readers: small statements in each format, what they give, and the files they
// refuse with a clear message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/csv_reader.h"
#include "import/ofx_reader.h"
#include "import/qif_reader.h"
#include "import/statement_file.h"
#include "import/statement_text.h"
#include "statement_shown.h"

namespace pk::import {
namespace {

// A statement as a bank's download writes it: the SGML header, no end tags for values,
// CRLF line ends, a check with its number, entities, a credit card statement after it.
const char kSgmlOfx[] =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n"
    "<OFX>\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<DTSERVER>20260615120000.000[-5:EST]<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\r\n"
    "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\r\n"
    "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>121000248<ACCTID>12345<ACCTTYPE>CHECKING"
    "</BANKACCTFROM>\r\n<BANKTRANLIST><DTSTART>20260601<DTEND>20260615\r\n"
    "<STMTTRN>\r\n<TRNTYPE>CHECK\r\n<DTPOSTED>20260610120000.000[-5:EST]\r\n<TRNAMT>-12.34\r\n"
    "<FITID>2026061001\r\n<CHECKNUM>101\r\n<NAME>Grocer &amp; Sons\r\n<MEMO>food\r\n</STMTTRN>\r\n"
    "<STMTTRN>\r\n<TRNTYPE>CREDIT\r\n<DTPOSTED>20260612\r\n<TRNAMT>1200.00\r\n"
    "<FITID>2026061202\r\n<NAME>Employer\xE9\r\n</STMTTRN>\r\n"
    "</BANKTRANLIST>\r\n<LEDGERBAL><BALAMT>1187.66<DTASOF>20260615</LEDGERBAL>\r\n"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n"
    "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><CCSTMTRS><BANKTRANLIST>\r\n"
    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20260613<TRNAMT>-5,50<FITID>C1<PAYEE><NAME>Cafe"
    "</PAYEE></STMTTRN>\r\n"
    "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>\r\n</OFX>\r\n";

// Unlike in the SGML sample, the values have end tags, the text is UTF-8 and MEMO is present but
// empty, which must give the same empty memo as none at all. The amount -30 has no decimals and
// means -3000 cents.
const char kXmlOfx[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
    "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\n"
    "<!-- one entry -->\n"
    "<STMTTRN><TRNTYPE>POS</TRNTYPE><DTPOSTED>20260611</DTPOSTED><TRNAMT>-30</TRNAMT>"
    "<FITID>X9</FITID><NAME>Caf\xC3\xA9 &#x263A;</NAME><MEMO></MEMO></STMTTRN>\n"
    "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

TEST(OfxReader, ReadsTheSgmlAndXmlForms) {
  EXPECT_EQ(Shown(ReadOfx(kSgmlOfx)),
            (std::vector<std::string>{
                "2026-06-10 -1234 [Grocer & Sons] [food] [101] [2026061001]",
                // 0xE9 of code page 1252 is e-acute, 0x82 in code page 437.
                "2026-06-12 120000 [Employer\x82] [] [] [2026061202]",
                "2026-06-13 -550 [Cafe] [] [] [C1]",
            }));
  // UTF-8 text: the e-acute is 0x82 again; the smiley, a graphic character of the code page
  // but not a printable byte, becomes a question mark.
  EXPECT_EQ(Shown(ReadOfx(kXmlOfx)),
            (std::vector<std::string>{"2026-06-11 -3000 [Caf\x82 ?] [] [] [X9]"}));
  // The two samples begin differently, one with OFXHEADER lines and one with an XML declaration,
  // and both must be recognised.
  EXPECT_TRUE(LooksLikeOfx(kSgmlOfx));
  EXPECT_TRUE(LooksLikeOfx(kXmlOfx));
}

TEST(OfxReader, RefusesMalformedStatements) {
  const std::string good = kSgmlOfx;
  const auto cut = [&](const std::string& from) { return good.substr(0, good.find(from)); };
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const struct {
    std::string bytes;
    const char* message;  // a part of the error's message
  } cases[] = {
      {cut("</BANKTRANLIST>\r\n<LEDGERBAL>"), "cut short"},
      {"OFXHEADER:100\r\n\r\n<BANK>", "no <OFX>"},
      {"hello <OFX></OFX>", "text before"},
      {replaced("<NAME>Employer", "<NAME Employer"), "tag does not close"},
      {replaced("<NAME>Employer", "<NA\x01ME>Employer"), "malformed tag"},
      {replaced("<NAME>Employer", "<NAME>" + std::string(5000, 'x')), "longer than 4096"},
      {replaced("<NAME>Employer", "<" + std::string(100, 'N') + ">x"), "malformed tag"},
      {replaced("</STMTTRN>\r\n<STMTTRN>", "</STMTTRN>\r\n</STMTTRN>"), "without its entry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ReadOfx(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const StatementError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(QifReader, ReadsSeveralDateStyles) {
  // The apostrophe form pads with blanks: 6/ 3' 6 is 3 June 2006, while '26 is 2026. U repeats the
  // amount of T and must not be added to it, and the split lines S and $ give neither a second
  // entry nor a change to the -750 cents.
  const char qif[] =
      "!Type:Bank\r\n"
      "D6/10/26\r\nT-12.34\r\nPGrocer\r\nMfood\r\nN101\r\nLGroceries\r\n^\r\n"
      "D6/12'26\r\nU1,200.00\r\nT1,200.00\r\nPEmployer\r\n^\r\n"
      "D 6/ 3' 6\r\nT-5\r\nPCafe\r\n^\r\n"
      "D06/14/2026\r\nT-7.5\r\nPBook shop\r\nSBooks\r\n$-7.5\r\n^\r\n";
  EXPECT_EQ(Shown(ReadQif(qif)), (std::vector<std::string>{
                                     "2026-06-10 -1234 [Grocer] [food] [101] []",
                                     "2026-06-12 120000 [Employer] [] [] []",
                                     "2006-06-03 -500 [Cafe] [] [] []",
                                     "2026-06-14 -750 [Book shop] [] [] []",
                                 }));
  // Day first: a day above 12 tells; the decimal comma is found from the amounts.
  const char european[] =
      "!Type:CCard\nD25.06.2026\nT-1.234,50\nPRent\n^\nD03.06.2026\nT-2,05\nPBus\n^\n";
  // The order is settled for the file, not for each date: 25.06 can only be day first, so 03.06 is
  // 3 June as well. In -1.234,50 the point groups thousands, which gives -123450 cents.
  EXPECT_EQ(Shown(ReadQif(european)),
            (std::vector<std::string>{"2026-06-25 -123450 [Rent] [] [] []",
                                      "2026-06-03 -205 [Bus] [] [] []"}));
  // The order given: 03/06 read as the 3rd of June.
  QifOptions dmy;
  // Neither number of 03/06 is above 12 and no other date in the text helps, so only this option
  // decides between 3 June and March 6.
  dmy.date_order = DateOrder::kDayMonthYear;
  EXPECT_EQ(Shown(ReadQif("!Type:Bank\nD03/06/2026\nT-1\nPX\n^\n", dmy)),
            (std::vector<std::string>{"2026-06-03 -100 [X] [] [] []"}));
  // Sections of other kinds are passed over.
  EXPECT_EQ(ReadQif("!Account\nNChecking\nTBank\n^\n!Type:Cat\nNFood\n^\n!Type:Bank\nD1/2/26\n"
                    "T3\n^\n")
                .size(),
            1u);
}

TEST(QifReader, RefusesRecordsItCannotRead) {
  const struct {
    const char* bytes;
    const char* message;
  } cases[] = {
      {"D6/10/26\nT-1\n^\n", "no !Type line"},
      {"!Type:Bank\nD6/10/26\nT-1\nPCut", "cut short"},
      {"!Type:Bank\nT-1\n^\n", "without a date (D) (line 2)"},
      {"!Type:Bank\nD6/10/26\n^\n", "without an amount"},
      {"!Type:Bank\nD6/40/26\nT-1\n^\n", "date that cannot be read"},
      {"!Type:Bank\nD6/10/26\nT-1x\n^\n", "amount that cannot be read"},
      {"!Type:Bank\nD6/10/26\nT-1\n!Type:Bank\n", "not ended by ^"},
      {"!Tipe:Bank\n", "unknown header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ReadQif(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const StatementError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(CsvStatement, FindsColumnsDelimiterDecimalCommaAndDateOrder) {
  const struct {
    const char* what;
    std::string bytes;
    CsvOptions options;
    std::vector<std::string> entries;
  } cases[] = {
      {"a US export with a preamble, quotes and a balance column",
       "Account,12345\r\n\r\nDate,Description,Amount,Balance\r\n"
       "06/10/2026,\"GROCER, INC\",-12.34,100.00\r\n06/12/2026,\"Employer \"\"A\"\"\",\"1,200.00\","
       "1300\r\n",
       {},
       {"2026-06-10 -1234 [GROCER, INC] [] [] []", "2026-06-12 120000 [Employer \"A\"] [] [] []"}},
      {"a European export: semicolons, decimal comma, day first",
       "Buchungstag;Empf\xC3\xA4nger;Verwendungszweck;Betrag\n"
       "03.06.2026;Miete;Juni;-750,00\n15.06.2026;Gehalt;;2.100,50\n",
       {},
       {"2026-06-03 -75000 [Miete] [Juni] [] []", "2026-06-15 210050 [Gehalt] [] [] []"}},
      {"separate debit and credit columns, tabs",
       "Posted Date\tPayee\tMemo\tCheck Number\tDebit\tCredit\n"
       "2026-06-10\tGrocer\tfood\t101\t12.34\t\n2026-06-12\tEmployer\t\t\t\t1200\n"
       "2026-06-13\tBank\tfee\t\t-2.00\t\n",
       {},
       {"2026-06-10 -1234 [Grocer] [food] [101] []", "2026-06-12 120000 [Employer] [] [] []",
        "2026-06-13 -200 [Bank] [fee] [] []"}},
      {"columns given, no header",
       "10/06/2026|-5|Cafe\n",
       [] {
         CsvOptions o;
         o.delimiter = '|';
         o.columns = {CsvColumn::kDate, CsvColumn::kAmount, CsvColumn::kPayee};
         o.date_order = DateOrder::kDayMonthYear;
         return o;
       }(),
       {"2026-06-10 -500 [Cafe] [] [] []"}},
      {"Value Date is a date, Details a lesser payee than Description",
       "Details,Value Date,Description,Amount,Transaction ID\nDEBIT,06/11/2026,Shop,-3,T1\n",
       {},
       {"2026-06-11 -300 [Shop] [] [] [T1]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(ReadCsv(c.bytes, c.options)), c.entries);
  }
}

TEST(CsvStatement, RefusesWhatItCannotRead) {
  // Both start from the same three valid columns. The first grows to 103 columns in 217 bytes, too
  // many columns but well within the line limit. The second passes 20000 bytes and breaks both
  // limits, so its case also fixes that the length is what gets reported.
  std::string wide = "Date,Payee,Amount", wider = wide;
  for (int i = 0; i < 100; ++i) wide += ",x";
  for (int i = 0; i < 10000; ++i) wider += ",x";
  // A quoted field may hold the delimiter but not a line end. A short row is refused rather than
  // filled up with empty fields.
  const struct {
    std::string bytes;
    const char* message;
  } cases[] = {
      {wide + "\n", "more than 64 columns (line 1)"},
      {wider + "\n", "longer than 4096 bytes (line 1)"},
      {"Date,Payee,Amount\n06/10/2026,\"two\nlines\",-1\n", "runs over the end of the line"},
      {"a,b,c\n1,2,3\n", "no header line names"},
      {"Date,Payee,Amount\n06/10/2026,Shop\n", "2 columns, where 3 are needed"},
      {"Date,Payee,Amount\nyesterday,Shop,-1\n", "date that cannot be read"},
      {"Date,Payee,Amount\n06/10/2026,Shop,-1.234\n", "amount that cannot be read"},
      {"", "empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      ReadCsv(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const StatementError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(StatementText, AmountsInTheirManyForms) {
  const struct {
    const char* text;
    // True when the comma is the decimal sign and the point or a blank groups thousands; false for
    // the reverse.
    bool comma;
    // Empty means refused, which is not the same as zero cents. A third decimal is accepted only
    // when it is 0: 1.230 is 123 cents, but 1.235 would lose half a cent. With a decimal point,
    // 1,23 is refused because its comma is not followed by three digits. Thirteen nines would
    // still fit in int64_t as cents, so that refusal comes from a limit on the amount, not from
    // overflow.
    std::optional<int64_t> cents;
  } cases[] = {
      {"-12.34", false, -1234},
      {"12", false, 1200},
      {"$1,234.5", false, 123450},
      {"(7.00)", false, -700},
      {"7.00-", false, -700},
      {"-$3.10", false, -310},
      {"5.00 DR", false, -500},
      {"5.00 CR", false, 500},
      {"1.234,56", true, 123456},
      {"1 234,56", true, 123456},
      {"\xE2\x82\xAC 2,5", true, 250},
      {"+.5", false, 50},
      {"1.230", false, 123},
      {"1.235", false, std::nullopt},
      {"1,23", false, std::nullopt},
      {"12a", false, std::nullopt},
      {"", false, std::nullopt},
      {"-", false, std::nullopt},
      {"9999999999999", false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCents(c.text, c.comma), c.cents);
  }
}

TEST(StatementFile, RefusesBinaryEmptyAndHugeFilesBeforeReading) {
  ReadOptions options;
  // Filled in by ReadStatement; its value is looked at only after a read that succeeded.
  StatementFormat format;
  // The lengths are given because a string built from the bare literal would end at the first zero
  // byte. The 21 bytes take in the literal's own terminator. "\x7F" stands apart from "ELF"
  // because E is a hex digit and would be read as part of the escape.
  for (const std::string& bytes : {std::string("Date,Payee,Amount\n\0\n", 21),
                                   std::string("\x7F"
                                               "ELF\x02\x01",
                                               6),
                                   std::string()}) {
    EXPECT_THROW(ReadStatement(bytes, options, format), StatementError);
  }
  // No file name is passed, so the format has to come from the bytes.
  EXPECT_EQ(ReadStatement("!Type:Bank\nD1/2/26\nT3\n^\n", options, format).size(), 1u);
  EXPECT_EQ(format, StatementFormat::kQif);
  EXPECT_EQ(ReadStatement(kXmlOfx, options, format).size(), 1u);
  EXPECT_EQ(format, StatementFormat::kOfx);
}

}  // namespace
}  // namespace pk::import
