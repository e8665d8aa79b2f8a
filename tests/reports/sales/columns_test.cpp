// The register columns read from the accounts: which account fills which
// formula pair, in which order, and what is left alone.
#include <gtest/gtest.h>

#include <map>

#include "core/db/database.h"
#include "core/report/report_control.h"
#include "reports/sales/register_columns.h"
#include "support/shop.h"

using namespace qb;
using namespace qb::sales_reports;

namespace {

// One account to mark before the run: kst is the register class, cst the column number as text,
// and the heading is stored in addr1. The last two are variants so that a case can store a null.
struct Marked {
    qint64 code;
    QString kst;
    QVariant cst;
    QVariant heading;
};

// Column n fills formulas 2n - 1 and 2n, named col(n+1) and col(n+1)hd, because the names start at
// col2. Column 3 with account 20 thus sets formula 5 to "col4=20" and formula 6 to its heading.
struct ColumnCase {
    const char* what;
    // When true, the expected codes and headings come from the ledger accounts in the shop's
    // template, so a change to those accounts must be carried into these cases.
    bool template_accounts;  // keep the template's register accounts, else none but `marked`
    std::vector<Marked> marked;
    char register_class;
    // Highest column number accepted. The template's accounts 49 and 50 sit at columns 9 and 10,
    // so they appear at limit 10 and drop out at 8.
    int limit;
    // An empty map is a real expectation: nothing at all may be written.
    std::map<int, QString> expected;  // formulas set; every other index stays as it was
};

// Accounts 20 to 23 (capital, drawings, furniture, computers) stand in for
// register accounts the user marked.
const std::vector<ColumnCase> kCases = {
    {"columns go by number, read in text order",
     false,
     {{20, "L", "1", "A"}, {21, "L", "10", "B"}, {22, "L", "2", "C"}},
     'L',
     10,
     {{1, "col2=20"},
      {2, "col2hd=;'A'"},
      {3, "col3=22"},
      {4, "col3hd=;'C'"},
      {19, "col11=21"},
      {20, "col11hd=;'B'"}}},
    {"a leading blank is skipped",
     false,
     {{20, "L", " 3", "X"}},
     'L',
     8,
     {{5, "col4=20"}, {6, "col4hd=;'X'"}}},
    {"letters after the number are ignored",
     false,
     {{20, "L", "3abc", "X"}},
     'L',
     8,
     {{5, "col4=20"}, {6, "col4hd=;'X'"}}},
    {"no whole number from 1 to the limit sets nothing",
     false,
     {{20, "L", "3.5", "X"}, {21, "L", "*", "X"}, {22, "L", "0", "X"}, {23, "L", "9", "X"}},
     'L',
     8,
     {}},
    {"blank, star, blank is not read at all", false, {{20, "L", " * ", "X"}}, 'L', 8, {}},
    {"the later of two accounts at one column wins",
     false,
     {{20, "L", "3", "first"}, {21, "L", "3", "second"}},
     'L',
     8,
     {{5, "col4=21"}, {6, "col4hd=;'second'"}}},
    {"a null heading gives an empty text",
     false,
     {{20, "L", "1", QVariant()}},
     'L',
     8,
     {{1, "col2=20"}, {2, "col2hd=;''"}}},
    {"a heading stays one text whatever it holds",
     false,
     {{20, "L", "1", "O'Brien"}},
     'L',
     8,
     {{1, "col2=20"}, {2, "col2hd=;'O''Brien'"}}},
    {"another class is not read", false, {{20, "P", "1", "X"}}, 'L', 8, {}},
    {"no account of the class sets nothing", false, {}, 'P', 10, {}},
    {"purchases at ten columns take 49 and 50",
     true,
     {},
     'P',
     10,
     {{1, "col2=12"},   {2, "col2hd=;'5% PUR'"},    {3, "col3=5"},    {4, "col3hd=;'IN VAT 5%'"},
      {5, "col4=13"},   {6, "col4hd=;'12.5% PUR'"}, {7, "col5=15"},   {8, "col5hd=;'IN VAT 12.5%'"},
      {9, "col6=14"},   {10, "col6hd=;'T. F PUR'"}, {11, "col7=41"},  {12, "col7hd=;'DEDUCTION'"},
      {13, "col8=10"},  {14, "col8hd=;'CHARGES'"},  {15, "col9=8"},   {16, "col9hd=;'R. OFF'"},
      {17, "col10=49"}, {18, "col10hd=;'PUR 4%'"},  {19, "col11=50"}, {20, "col11hd=;'VAT 4%'"}}},
    {"purchases at eight columns leave 49 and 50 out",
     true,
     {},
     'P',
     8,
     {{1, "col2=12"},
      {2, "col2hd=;'5% PUR'"},
      {3, "col3=5"},
      {4, "col3hd=;'IN VAT 5%'"},
      {5, "col4=13"},
      {6, "col4hd=;'12.5% PUR'"},
      {7, "col5=15"},
      {8, "col5hd=;'IN VAT 12.5%'"},
      {9, "col6=14"},
      {10, "col6hd=;'T. F PUR'"},
      {11, "col7=41"},
      {12, "col7hd=;'DEDUCTION'"},
      {13, "col8=10"},
      {14, "col8hd=;'CHARGES'"},
      {15, "col9=8"},
      {16, "col9hd=;'R. OFF'"}}},
    {"sales returns take the round-off account of class P",
     true,
     {},
     'C',
     8,
     {{1, "col2=17"},
      {2, "col2hd=;'VAT 5%'"},
      {3, "col3=18"},
      {4, "col3hd=;'VAT 12.5%'"},
      {5, "col4=19"},
      {6, "col4hd=;'VAT 4%'"},
      {15, "col9=8"},
      {16, "col9hd=;'R. OFF'"}}},
};

// Every case gets a new shop, so accounts marked for one cannot reach the next. The heading must
// come out as one quoted text, with an apostrophe doubled: O'Brien becomes 'O''Brien'.
TEST(RegisterColumns, EachAccountFillsThePairOfItsColumnNumber) {
    for (const ColumnCase& c : kCases) {
        qb::testing::Shop shop;
        auto db = shop.open();
        // Takes every account out of its class before the case marks its own. The order matters:
        // run after the marking, it would wipe the marks as well.
        if (!c.template_accounts) db->exec(QStringLiteral("UPDATE ledger_acts SET kst = '-'"));
        for (const Marked& m : c.marked)
            db->exec(QStringLiteral("UPDATE ledger_acts SET kst = ?, cst = ?, addr1 = ? "
                                    "WHERE code = ?"),
                     {m.kst, m.cst, m.heading, m.code});
        report::ReportControl crpt;
        // Column 10 ends at formula 20, so 0 and 21 lie just outside the pairs and reveal a write
        // that is off by one. The distinct texts show which formulas were left alone.
        for (int i = 0; i <= 21; ++i) crpt.formulas[i] = QStringLiteral("before%1").arg(i);
        set_register_columns(*db, crpt, QChar::fromLatin1(c.register_class), c.limit);
        for (int i = 0; i <= 21; ++i) {
            // An index missing from the map must still hold its own earlier text, so an unwanted
            // write fails just as a missing one does.
            const auto e = c.expected.find(i);
            const QString want =
                e == c.expected.end() ? QStringLiteral("before%1").arg(i) : e->second;
            EXPECT_EQ(crpt.formulas[i], want) << c.what << ", formula " << i;
        }
    }
}

// 0 means no column. Reading stops at the first letter, so "3abc" gives 3, but a fraction counts:
// "3.0" is whole and gives 3, while "3.5" gives 0. A number above the limit gives 0 too and is not
// cut down to it, as "9" at limit 8 shows.
TEST(RegisterColumns, AColumnIsAWholeNumberWithinTheLimit) {
    const struct {
        const char* cst;
        int limit;
        int column;
    } cases[] = {{"1", 8, 1},  {"8", 8, 8},    {"9", 8, 0},   {"10", 10, 10}, {"11", 10, 0},
                 {" 3", 8, 3}, {"3abc", 8, 3}, {"3.5", 8, 0}, {"3.0", 8, 3},  {"*", 8, 0},
                 {"-", 8, 0},  {"0", 8, 0},    {"-2", 8, 0},  {"", 8, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(register_column(QString::fromLatin1(c.cst), c.limit), c.column) << c.cst;
}

}  // namespace
