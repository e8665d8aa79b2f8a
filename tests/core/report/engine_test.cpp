// Report runs end to end: layouts over a small company file, golden texts,
// selections, group selections, two data files, failures and members.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include "core/messages.h"
#include "core/report/formula.h"
#include "core/report/layout.h"
#include "report_fixture.h"

using namespace qb;
using namespace qb::report;
using qb::testing::Captured;
using qb::testing::ReportShop;
namespace qt = qb::testing;

namespace {

// A replacement formula in the form "name=body". With a tax_rate of 0, or a vat_tax other than 4,
// the tax is vat_tax percent of the rate, after taking off mrp as a percentage, times the
// quantity. Otherwise it is 4 percent of vat_amt divided by the packing, times the quantity. mrp
// and packing are texts, hence tonumber().
const QString kVamt = QStringLiteral(
    "vamt=if {bills.tax_rate}=0 or {bills.vat_tax}<>4 then "
    "(({bills.rate}-({bills.rate}*tonumber({bills.mrp})/100))"
    "*.01*{bills.vat_tax})*{bills.sqty} else "
    "({bills.vat_amt}/tonumber({medicines.packing}))*.04*{bills.sqty}");

// A layout listing one field per record, so a selection's records can be read off.
const QString kDaybook = QStringLiteral(
    "report width=40 lines=60 noheadings nopagenumbers\n"
    "table daybok file=0\n"
    "sort : {daybok.rec_counter}\n"
    "column width=10 : {daybok.vouctype} + totext({daybok.vno},0)\n");
// The layout's own vamt is 0, a stand-by value for a run to replace by name. The left join to
// inventory keeps bill lines without a matching batch, while a line without its medicine drops
// out. The first column is 10 wide, which the selection test relies on when it cuts the names off.
const QString kLines = QStringLiteral(
    "report width=40 lines=60 noheadings nopagenumbers\n"
    "formula vamt : 0\n"
    "table bills file=0\n"
    "join medicines file=0 : {bills.medcode} = {medicines.mcode}\n"
    "join inventory file=0 left : {bills.medcode} = {inventory.mcode} and {bills.batch} = "
    "{inventory.batch}\n"
    "sort : {bills.count}\n"
    "column width=10 : {medicines.mname}\n"
    "column width=12 mask=\"####0.0000\" : {@vamt}\n");

// Empty lines are dropped, so tests compare printed lines without counting the blank ones around
// them. Blanks inside a line stay, and column positions can still be checked.
QStringList body(const Captured& c) {
    QStringList l = c.text().split(u'\n', Qt::SkipEmptyParts);
    return l;
}

// A scratch file of stock lines (product code, units, amount), as a window
// fills one for a report joined to the company file.
struct ScratchLine {
    int mcode;
    int qty;
    // Decimal text, turned into Currency when the row is stored.
    const char* amt;
};
// Creates the file in the shop's own folder and returns its path. The connection ends with the
// function, which leaves the file free for add_scratch_row's exclusive open and for the run.
QString make_scratch(const ReportShop& shop, const std::vector<ScratchLine>& lines) {
    const QString scratch = shop.dir() + QStringLiteral("/report.mdb");
    auto db = db::Database::create(scratch);
    db->exec(QStringLiteral("CREATE TABLE stk_rpt (mcode INTEGER, qty REAL, amt CURRENCY)"));
    for (const ScratchLine& l : lines)
        db->exec(QStringLiteral("INSERT INTO stk_rpt VALUES (?, ?, ?)"),
                 {l.mcode, l.qty,
                  QVariant::fromValue(*Currency::parse(QString::fromLatin1(l.amt)))});
    return scratch;
}

// A row more in the scratch file: product code, quantity and amount (in
// ten-thousandths).
void add_scratch_row(const QString& scratch, const db::Params& row) {
    auto db = db::Database::open(scratch, db::OpenMode::Exclusive);
    // The amount is bound as a raw integer, so 30000 stands for 3.00. Taking Params rather than a
    // ScratchLine also lets a test store an empty quantity, which an int cannot hold.
    db->exec(QStringLiteral("INSERT INTO stk_rpt VALUES (?, ?, ?)"), row);
}

// A summary of the scratch lines: `keys` (its formulas, table, groups and
// footers), then a blank column and the amount, totalled.
QString scratch_summary(const QString& keys) {
    // The keys are spliced in as they are, so they must end with a line break or the first column
    // would join their last line. The blank column gives the group labels a place to the left of
    // the amount.
    return QStringLiteral("report width=40 lines=40 summary noheadings nopagenumbers\n") + keys +
           QStringLiteral("column width=14 : ''\n"
                          "column width=10 mask=\"######0.00\" total : {stk_rpt.amt}\n");
}

// A run of the layout over the scratch file, the company file second.
ReportControl over_scratch(const ReportShop& shop, const QString& layout,
                           const QString& scratch) {
    // The index in data_files is the number a layout gives as file=, so a layout run this way
    // names stk_rpt with file=0 and company tables with file=1.
    ReportControl r = shop.control(layout);
    r.data_files[0] = scratch;
    r.data_files[1] = shop.company();
    return r;
}

// A run over the scratch file of a layout written as `name`: what it
// printed, and its lines with their blanks made single.
struct ScratchRun {
    Captured cap;
    QStringList lines;
};
ScratchRun run_over_scratch(const ReportShop& shop, const QString& name, const QString& layout,
                            const QString& scratch) {
    shop.write_layout(name, layout);
    ReportControl r = over_scratch(shop, name, scratch);
    ScratchRun out{qt::run_captured(r), {}};
    // ASSERT_TRUE returns without a value and cannot be used in a function that returns one. A
    // failed run therefore still reaches the caller, which has to check cap.ok or cap.doc itself
    // before reading the document.
    EXPECT_TRUE(out.cap.ok) << r.last_error().toStdString();
    // simplified() trims the ends and makes inner runs of blanks single, so expected lines need
    // not repeat the column widths.
    for (const QString& line : body(out.cap)) out.lines << line.simplified();
    return out;
}

// Whether the scratch file's statement joins the attached company file.
bool joins_company(const QString& query) {
    // f1 is the name under which the file at index 1 is attached, so finding it proves that SQL
    // did the join across both files.
    return query.contains(QStringLiteral("JOIN f1.\"medicines\""));
}

}  // namespace

TEST(ReportRun, TheFirstLayoutsRenderAsTheirGoldenFiles) {
    struct Case {
        const char* layout;
        const char* selection;
        // Replacement formulas in the form "name=body", put in the control's slots from 0 up.
        std::vector<QString> formulas;
        const char* golden;
    } cases[] = {
        {"man_list.qrb", "", {}, "man_list.txt"},
        {"MAN_LIST_SUP.QRB", "", {}, "man_list_sup.txt"},
        {"doc_list.qrb", "", {}, "doc_list.txt"},
        // An empty list still names the firm and the day.
        {"doc_list.qrb", "{doctors.doctors}='NOBODY'", {}, "doc_list_empty.txt"},
        {"emp_list.qrb", "", {}, "emp_list.txt"},
        {"led_grp_list.qrb", "", {}, "led_grp_list.txt"},
        {"phno_lab.qrb", "", {}, "phno_lab.txt"},
        {"stk_dis.rpt", "", {}, "stk_dis.txt"},
        {"stk_dis_v.rpt", "", {}, "stk_dis_v.txt"},
        {"inmrp.qrb", "", {}, "inmrp.txt"},
        {"s1e.qrb", "{bills.inv_no_cash}=12", {kVamt}, "s1e_12.txt"},
        {"s1e.qrb", "{bills.inv_no_cash} in 12 to 13", {kVamt}, "s1e_12_13.txt"},
        {"s1e_credit.qrb", "{bills.inv_no_credit}=3", {kVamt}, "s1e_credit_3.txt"},
    };
    for (const auto& c : cases) {
        ReportShop shop;
        // Takes up any message the run shows, so the test can require below that a successful run
        // shows none.
        msg::Script script;
        ReportControl r = shop.control(QString::fromUtf8(c.layout));
        r.selection_formula = QString::fromUtf8(c.selection);
        for (size_t i = 0; i < c.formulas.size(); ++i)
            r.formulas[static_cast<int>(i)] = c.formulas[i];
        const Captured cap = qt::run_captured(r);
        ASSERT_TRUE(cap.ok) << c.layout << ": " << r.last_error().toStdString();
        EXPECT_TRUE(script.shown().empty()) << c.layout;
        // The comparison covers the whole text, headings and blank lines included, unlike the
        // tests that go through body().
        qt::expect_golden(QString::fromUtf8(c.golden), cap.text());
    }
}

// The cases cover an empty selection, which takes all records, date ranges, or and not, names in
// mixed case, texts in double quotes, a decimal amount that must match exactly, and conditions on
// joined tables, where the company file's inventory and medicines decide which bill lines are
// printed.
TEST(ReportRun, SelectionsOfEveryShapePickTheirRecords) {
    struct Case {
        const char* layout;
        const char* selection;
        const char* expected;  // the records' first column, joined by ","
    } cases[] = {
        {"day", "", "JV1,JV2,JV3,RV1"},
        {"day",
         "{daybok.vouctype}='JV' and {daybok.date} in Date (2005, 04, 01) to Date (2006, 03, 31)",
         "JV1,JV2"},
        {"day", "{DAYBOK.VouCtype}=\"RV\" or {daybok.amount}<1", "JV2,RV1"},
        {"day", "{daybok.amount}=100.1", "JV1"},
        {"day", "not ({daybok.recact}=53)", "JV1,RV1"},
        {"day", "{daybok.date}>=date(2006,04,01)", "JV3"},
        {"lines", "{bills.inv_no_cash}=12", "PARACET 50,COLDREX"},
        {"lines", "{inventory.exp_dt}<date(2006,04,01)", "PARACET 50"},
        {"lines", "tonumber({medicines.packing})=15", "COLDREX"},
        {"lines", "{bills.inv_no_cash}=99", ""},
    };
    for (const auto& c : cases) {
        ReportShop shop;
        shop.write_layout(QStringLiteral("day.qrb"), kDaybook);
        shop.write_layout(QStringLiteral("lines.qrb"), kLines);
        ReportControl r = shop.control(QString::fromUtf8(c.layout) + QStringLiteral(".qrb"));
        r.selection_formula = QString::fromUtf8(c.selection);
        const Captured cap = qt::run_captured(r);
        // Finding nothing is not a fault: bill 99 has no lines, yet the run succeeds and the
        // joined text is empty.
        ASSERT_TRUE(cap.ok) << c.selection << ": " << r.last_error().toStdString();
        QStringList first;
        // Both layouts print a first column of 10, so the cut removes the tax column of the
        // second. 'PARACET 50' fills the width exactly.
        for (const QString& l : body(cap)) first << l.left(10).trimmed();
        EXPECT_EQ(first.join(u','), QString::fromUtf8(c.expected)) << c.selection;
    }
}

TEST(ReportRun, ANamedFormulaReplacesTheLayoutsOwnAndCarriesTheVat) {
    ReportShop shop;
    shop.write_layout(QStringLiteral("lines.qrb"), kLines);
    ReportControl r = shop.control(QStringLiteral("lines.qrb"));
    r.selection_formula = QStringLiteral("{bills.inv_no_cash}>0");
    // The first run prints the layout's own vamt of 0 and gives the state that the second run is
    // compared with.
    Captured before = qt::run_captured(r);
    ASSERT_TRUE(before.ok);
    EXPECT_EQ(body(before), (QStringList{QStringLiteral("PARACET 50       0.0000"),
                                         QStringLiteral("COLDREX          0.0000"),
                                         QStringLiteral("BANNOL           0.0000")}));
    // The name before the equals sign decides which formula is replaced; the index is just a slot.
    // Setting it on the same control also shows that the first run left nothing behind that would
    // keep the old formula in use.
    r.formulas[0] = kVamt;
    const Captured after = qt::run_captured(r);
    ASSERT_TRUE(after.ok) << r.last_error().toStdString();
    // 12.5 % of 1.25 x 10; 4 % of 30/15 x 3 (MRP basis); 4 % of 45 x 1.
    EXPECT_EQ(body(after), (QStringList{QStringLiteral("PARACET 50       1.5625"),
                                        QStringLiteral("COLDREX          0.2400"),
                                        QStringLiteral("BANNOL           1.8000")}));
}

TEST(ReportRun, AGroupSelectionKeepsOnlyGroupsWhoseSumPasses) {
    ReportShop shop;
    // The key is a formula of name and packing, and the same formula is the second argument of Sum
    // in the selections below, which is how a sum finds the group it adds up. The text given as
    // total= replaces the usual label of the last line.
    shop.write_layout(
        QStringLiteral("stk_cri.qrb"),
        QStringLiteral("report width=50 lines=60 noheadings nopagenumbers total=\"All\"\n"
                       "formula med_pac : {medicines.mname} + ' ' + {medicines.packing}\n"
                       "formula tot_qty : {inventory.a_sqty}+{inventory.a_fqty}\n"
                       "formula val : {inventory.a_sqty}*{inventory.unit_rate}\n"
                       "table inventory file=0\n"
                       "join medicines file=0 : {inventory.mcode} = {medicines.mcode}\n"
                       "group noheader : {@med_pac}\n"
                       "footer : {@med_pac}\n"
                       "sort : {inventory.batch}\n"
                       "column width=14 : {inventory.batch}\n"
                       "column width=8 mask=\"####0\" total : {@tot_qty}\n"
                       "column width=12 mask=\"######0.0000\" total : {@val}\n"));
    struct Case {
        const char* group_selection;
        QStringList expected;
    } cases[] = {
        {"Sum ({@tot_qty}, {@med_pac})>10",
         {"P1                   40      36.0000", "P2                   10       8.8000",
          "PARACET 500 10       50      44.8000",
          "--------------------------------------------------",
          "All                  50      44.8000"}},
        {"Sum ({@val}, {@med_pac})<50 and Sum ({@tot_qty}, {@med_pac})<10",
         {"C1                    6      10.3998", "C2                    0       0.0000",
          "COLDREX 15 CAP        6      10.3998",
          "--------------------------------------------------",
          "All                   6      10.3998"}},
    };
    // In the first case PARACET 500 10 has 40 + 10 = 50 units and stays, while COLDREX with 6 is
    // left out. In the second, PARACET's value of 44.80 is under 50 but its 50 units are not under
    // 10, so both conditions are needed. Batch C2 is printed with 0 because the test applies to
    // the group, not to its records, and the last line adds up the kept groups alone.
    for (const auto& c : cases) {
        ReportControl r = shop.control(QStringLiteral("stk_cri.qrb"));
        r.group_selection_formula = QString::fromUtf8(c.group_selection);
        const Captured cap = qt::run_captured(r);
        ASSERT_TRUE(cap.ok) << r.last_error().toStdString();
        EXPECT_EQ(body(cap), c.expected) << c.group_selection;
    }
}

TEST(ReportRun, MoneyTotalsAddExactly) {
    ReportShop shop;
    {
        // The block ends this exclusive connection before the run opens the company file.
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        for (int i = 0; i < 1000; ++i)
            db->exec(
                QStringLiteral("INSERT INTO daybok (vouctype, vno, amount) VALUES ('CE', ?, ?)"),
                {i, QVariant::fromValue(Currency::from_raw(1000))});  // 0.10 each
    }
    // The select line keeps the fixture's own vouchers out of the total. The 2000 lines a page
    // leave room for the thousand rows on one page, so no page break falls between them and the
    // grand total.
    shop.write_layout(
        QStringLiteral("ce.qrb"),
        QStringLiteral("report width=40 noheadings nopagenumbers lines=2000\n"
                       "table daybok file=0\n"
                       "select : {daybok.vouctype}='CE'\n"
                       "column width=6 : {daybok.vouctype}\n"
                       "column width=13 mask=\"##########0.0000\" total : {daybok.amount}\n"
                       "column width=15 mask=\"######0.0000\" total : {daybok.amount}*3\n"));
    ReportControl r = shop.control(QStringLiteral("ce.qrb"));
    const Captured cap = qt::run_captured(r);
    ASSERT_TRUE(cap.ok) << r.last_error().toStdString();
    // A thousand times 0.1000 is 100.0000, and the computed column, three times each amount, comes
    // to 300.0000. The label is the usual "Grand Total", cut down by a first column of 6.
    EXPECT_EQ(body(cap).last(), QStringLiteral("Grand       100.0000        300.0000"));
}

// A distinct formula keeps the first record of each text its value prints
// as: the number 12 and the text '12' are one value, '012' and '-0' others.
TEST(ReportRun, ADistinctFormulaTellsValuesApartByTheirText) {
    ReportShop shop;
    {
        // Closed at the end of the block so that the run can open the file.
        auto db = db::Database::open(shop.company(), db::OpenMode::Exclusive);
        const struct {
            int vno;
            const char* text;
        } rows[] = {{24, ""},  {1, "12"}, {2, "012"}, {5, ""},   {3, "2.50"},
                    {4, "-0"}, {0, ""},   {6, "0"},   {7, "-0"}, {8, "x"}};
        for (const auto& r : rows)
            db->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno, payact) VALUES (?, ?, 99)"),
                     {QString::fromLatin1(r.text), r.vno});
    }
    // A payact of 99 marks the rows added here and keeps the fixture's vouchers out. Sorting by
    // rec_counter reads them in the order they were stored, which decides which of two equal
    // values comes first and is kept.
    shop.write_layout(QStringLiteral("di.qrb"),
                      QStringLiteral("report width=40 noheadings nopagenumbers lines=60\n"
                                     "table daybok file=0\n"
                                     "select : {daybok.payact}=99\n"
                                     "distinct : if {daybok.vouctype} = '' then {daybok.vno} / 2 "
                                     "else {daybok.vouctype}\n"
                                     "sort : {daybok.rec_counter}\n"
                                     "column width=10 : totext({daybok.vno}, 0)\n"));
    ReportControl r = shop.control(QStringLiteral("di.qrb"));
    const Captured cap = qt::run_captured(r);
    ASSERT_TRUE(cap.ok) << r.last_error().toStdString();
    QStringList kept;
    for (const QString& line : body(cap)) kept << line.trimmed();
    // Voucher 24 has no text and gives 24 / 2 = 12, so voucher 1 with the text '12' is dropped.
    // Voucher 5 gives 2.5, printed as 2.50, which drops voucher 3. Voucher 0 gives 0 and drops
    // voucher 6, while '-0' of voucher 4 is a text of its own and drops the second '-0' of voucher
    // 7.
    EXPECT_EQ(kept, (QStringList{QStringLiteral("24"), QStringLiteral("2"), QStringLiteral("5"),
                                 QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("8")}));
}

TEST(ReportRun, AScratchTableAtIndexZeroJoinsTheCompanyFileAtIndexOne) {
    ReportShop shop;
    const QString scratch = make_scratch(shop, {{2, 6, "10.40"}, {1, 48, "44.80"}});
    shop.write_layout(
        QStringLiteral("scratch.qrb"),
        QStringLiteral(
            "report width=40 lines=20\n"
            "formula hd : ''\n"
            "title : {@hd}\n"
            "table stk_rpt file=0\n"
            "join medicines file=1 : {stk_rpt.mcode} = {medicines.mcode}\n"
            "sort : {medicines.mname}\n"
            "column width=14 head=\"Product\" : {medicines.mname}\n"
            "column width=6 head=\"Qty\" mask=\"####0\" : {stk_rpt.qty}\n"
            "column width=10 head=\"Amount\" mask=\"######0.00\" total : {stk_rpt.amt}\n"));
    ReportControl r = over_scratch(shop, QStringLiteral("scratch.qrb"), scratch);
    // The title holds single quotes of its own, so quote_text has to make the formula's text
    // literal; plain quotes around it would end the literal at the word Scratch.
    r.formulas[0] = QStringLiteral("hd=") + quote_text(QStringLiteral("Stock Now 'Scratch'"));
    const Captured cap = qt::run_captured(r);
    ASSERT_TRUE(cap.ok) << r.last_error().toStdString();
    qt::expect_golden(QStringLiteral("two_files.txt"), cap.text());
    // The company file is attached to the scratch file's statement, which
    // joins and sorts.
    ASSERT_FALSE(cap.doc->queries.empty());
    EXPECT_TRUE(joins_company(cap.doc->queries.front()))
        << cap.doc->queries.front().toStdString();
}

// A summary over two files whose key SQL cannot total or group is read
// record by record, after those ways were tried on the same open files:
// the company file stays attached to the scratch file's statement, and the
// totals are the records' own.
TEST(ReportRun, ASummaryOverTwoFilesReadAfterOtherWaysStillJoinsTheSecondFile) {
    ReportShop shop;
    // Product 2 appears twice, with another product between, so its group has to collect records
    // that are not stored side by side.
    const QString scratch = make_scratch(shop, {{2, 6, "10.40"}, {1, 48, "44.80"}, {2, 1, "0.05"}});
    const ScratchRun run = run_over_scratch(
        shop, QStringLiteral("scratch_sum.qrb"),
        QStringLiteral("report width=40 lines=20 summary noheadings nopagenumbers\n"
                       "table stk_rpt file=0\n"
                       "join medicines file=1 : {stk_rpt.mcode} = {medicines.mcode}\n"
                       "group : left({medicines.mname}, 3)\n"
                       "footer : left({medicines.mname}, 3)\n"
                       "column width=14 : ''\n"
                       "column width=10 mask=\"######0.00\" total : {stk_rpt.amt}\n"),
        scratch);
    // run_over_scratch only records a failure and goes on, so the run is checked again here before
    // its document is read.
    ASSERT_TRUE(run.cap.ok);
    ASSERT_FALSE(run.cap.doc->queries.empty());
    EXPECT_TRUE(joins_company(run.cap.doc->queries.back()))
        << run.cap.doc->queries.back().toStdString();
    // The key is the first three letters of a name held in the company file: COL collects 10.40 +
    // 0.05 = 10.45 and PAR has 44.80, together 55.25.
    EXPECT_EQ(run.lines, (QStringList{QStringLiteral("COL 10.45"), QStringLiteral("PAR 44.80"),
                                      QString(40, u'-'), QStringLiteral("Grand Total 55.25")}));
}

// A group key is worked out again for a record whose fields differ from the
// one before, also where the field that differs is read only through a
// formula the key names (the product code), and where only its kind does
// (an empty quantity beside 0). A key whose branch reads a formula another
// key worked out first (whether the quantity is over 5) changes with the
// field that formula reads.
TEST(ReportRun, AGroupKeyChangesWithEveryFieldItReads) {
    ReportShop shop;
    // Neighbouring rows differ in one field at a time: first the product code with the quantity
    // still 6, then the amount, which the key does not read, then the quantity with the code still
    // 3.
    const QString scratch = make_scratch(
        shop, {{2, 6, "10.40"}, {3, 6, "44.80"}, {3, 6, "0.05"}, {3, 7, "1.00"}, {4, 0, "2.00"}});
    // An empty quantity for product 4, which already has a row with quantity 0; the amount is
    // 3.00.
    add_scratch_row(scratch, {4, QVariant(), 30000});
    const ScratchRun run = run_over_scratch(
        shop, QStringLiteral("scratch_keys.qrb"),
        scratch_summary(QStringLiteral(
            "formula code : totext({stk_rpt.mcode}, 0)\n"
            "formula qty : if {stk_rpt.qty} = 0 then 'none' + totext({stk_rpt.qty}, 0) "
            "else totext({stk_rpt.qty}, 2)\n"
            "table stk_rpt file=0\n"
            "group : {@qty} + '/' + {@code}\n"
            "footer : {@qty} + '/' + {@code}\n")),
        scratch);
    // An empty quantity passes the test for 0 but prints as nothing, so its key is 'none/4', while
    // the real 0 gives 'none0/4'. The two must not be merged. Groups come in text order, and '/'
    // sorts before '0', so the empty one is first. For code 3 the two rows of quantity 6 add to
    // 44.80 + 0.05 = 44.85.
    EXPECT_EQ(run.lines, (QStringList{QStringLiteral("6.00/2 10.40"),
                                      QStringLiteral("6.00/3 44.85"), QStringLiteral("7.00/3 1.00"),
                                      QStringLiteral("none/4 3.00"), QStringLiteral("none0/4 2.00"),
                                      QString(40, u'-'), QStringLiteral("Grand Total 61.25")}));

    // Gives product 4 a quantity over 5 as well, with an amount of 0.25, so that one outer group
    // holds both branches of the inner key.
    add_scratch_row(scratch, {4, 9, 2500});
    // left(..., 0) adds an empty text to the outer key. Its value stays the product code, but the
    // key now works out {@big} before the inner key asks for it. The inner key must still notice a
    // change of quantity, which it reads through {@big} alone.
    const ScratchRun branches = run_over_scratch(
        shop, QStringLiteral("scratch_branches.qrb"),
        scratch_summary(QStringLiteral(
            "formula big : {stk_rpt.qty} > 5\n"
            "table stk_rpt file=0\n"
            "group : totext({stk_rpt.mcode}, 0) + left(totext({@big}), 0)\n"
            "group : if {@big} then 'big ' + totext({stk_rpt.mcode}, 0) "
            "else 'small ' + totext({stk_rpt.mcode}, 0)\n")),
        scratch);
    // Inner footers come before the outer one. Product 4 splits into 0.25 for quantity 9 and 2.00
    // + 3.00 = 5.00 for the quantities 0 and empty, which add to 5.25. If the inner key kept its
    // old branch, these amounts would land in one group.
    EXPECT_EQ(branches.lines,
              (QStringList{QStringLiteral("big 2 10.40"), QStringLiteral("2 10.40"),
                           QStringLiteral("big 3 45.85"), QStringLiteral("3 45.85"),
                           QStringLiteral("big 4 0.25"), QStringLiteral("small 4 5.00"),
                           QStringLiteral("4 5.25"), QString(40, u'-'),
                           QStringLiteral("Grand Total 61.50")}));
}

// A record's value, worked out before and compared with its group's total,
// stays its own while the total is worked out over the group's records: of
// a group of 5.00 and 0, the 5.00 equals it.
TEST(ReportRun, AValueComparedWithItsGroupsTotalIsTheRecordsOwn) {
    ReportShop shop;
    const QString scratch =
        make_scratch(shop, {{2, 1, "5.00"}, {2, 1, "0.00"}, {3, 1, "1.00"}, {3, 1, "2.00"}});
    // The first condition reads {@amt} for the record before Sum works out the same formula for
    // the other records of the group. If Sum left its last value in place, the second condition
    // would compare that value instead of the record's own.
    const ScratchRun run = run_over_scratch(
        shop, QStringLiteral("scratch_total.qrb"),
        QStringLiteral("report width=40 lines=40 noheadings nopagenumbers\n"
                       "formula amt : {stk_rpt.amt}\n"
                       "table stk_rpt file=0\n"
                       "group : {stk_rpt.mcode}\n"
                       "groupselect : {@amt} >= 0 and {@amt} = Sum({@amt}, {stk_rpt.mcode})\n"
                       "column width=14 : totext({stk_rpt.mcode}, 0)\n"
                       "column width=10 mask=\"######0.00\" total : {@amt}\n"),
        scratch);
    // Group 2 adds up to 5.00, so its record of 5.00 stays and its record of 0.00 goes. Group 3
    // adds up to 3.00, which neither 1.00 nor 2.00 equals, so the group vanishes with its header.
    // Here the selection reads a record's own value and therefore drops single records; the totals
    // count what is left.
    EXPECT_EQ(run.lines, (QStringList{QStringLiteral("2"), QStringLiteral("2 5.00"),
                                      QStringLiteral("Total 5.00"), QString(40, u'-'),
                                      QStringLiteral("Grand Total 5.00")}));
}

// A summary whose group selection adds up its last group lays each group out
// as it ends: groups left out first, last and between, an outer group left
// with none, the outer totals and the grand total of the kept groups alone,
// and each footer reading its group's last record.
TEST(ReportRun, ASummarysGroupSelectionKeepsWholeGroupsAsTheyEnd) {
    ReportShop shop;
    // The quantity decides whether a group stays and the amount is what is totalled. Products 2, 3
    // and 9 have a quantity of 0 and are left out although their amounts are not 0.
    const QString scratch = make_scratch(shop, {{1, 1, "1.00"},
                                                {1, 1, "2.00"},
                                                {2, 0, "5.00"},
                                                {3, 0, "6.00"},
                                                {4, 2, "3.00"},
                                                {4, 1, "4.00"},
                                                {9, 0, "8.00"}});
    const ScratchRun run = run_over_scratch(
        shop, QStringLiteral("scratch_kept.qrb"),
        scratch_summary(QStringLiteral(
            "table stk_rpt file=0\n"
            "groupselect : Sum({stk_rpt.qty}, {stk_rpt.mcode}) > 0\n"
            "group : if {stk_rpt.mcode} <= 2 then 'b low' else if {stk_rpt.mcode} <= 4 "
            "then 'a high' else 'c top'\n"
            "group : {stk_rpt.mcode}\n"
            "footer : 'P ' + totext({stk_rpt.mcode}, 0) + ' last ' + totext({stk_rpt.amt})\n"
            "sort : {stk_rpt.amt}\n")),
        scratch);
    // The outer keys sort as text, so 'a high' with products 3 and 4 comes before 'b low' with 1
    // and 2. Product 4 gives 3.00 + 4.00 = 7.00 and product 1 gives 1.00 + 2.00 = 3.00. The 6.00
    // and 5.00 of the products left out appear in no total, and 'c top', which held product 9
    // alone, prints no line.
    EXPECT_EQ(run.lines, (QStringList{"P 4 last 4.00 7.00", "a high 7.00", "P 1 last 2.00 3.00",
                                      "b low 3.00", QString(40, u'-'), "Grand Total 10.00"}));
    ASSERT_TRUE(run.cap.doc);
    // Counts the records of the kept groups, two each for products 1 and 4, not the seven that
    // were read.
    EXPECT_EQ(run.cap.doc->records, 4);
}

// A title wider than the report goes on as many lines as it needs, broken
// at blanks; nothing of it is lost.
TEST(ReportRun, ATitleWiderThanTheReportIsBrokenAtBlanksNotCut) {
    ReportShop shop;
    shop.write_layout(QStringLiteral("wide.qrb"),
                      QStringLiteral("report width=20 lines=20 noheadings nopagenumbers\n"
                                     "formula hd : ''\n"
                                     "title : {@hd}\n"
                                     "table super file=0\n"
                                     "column width=10 : {super.city}\n"));
    ReportControl r = shop.control(QStringLiteral("wide.qrb"));
    // The text has double blanks inside and ends in a word of 34 letters, longer than the width of
    // 20, so both ways of breaking a line are needed.
    r.formulas[0] = QStringLiteral("hd=") +
                    quote_text(QStringLiteral("Stock  Grouped By  Product + Packing, Batchwise "
                                              "Supercalifragilisticexpialidocious"));
    const Captured cap = qt::run_captured(r);
    ASSERT_TRUE(cap.ok) << r.last_error().toStdString();
    // Empty lines are kept in this split because the title is read by position, as the first five
    // lines. Each is trimmed, which leaves its placement across the page out of the comparison.
    QStringList lines = cap.text().split(u'\n');
    QStringList title;
    for (int i = 0; i < 5; ++i) title << lines[i].trimmed();
    // 'Batchwise' stands alone since the next word does not fit beside it. That word has no blank
    // to break at, so it is cut after 20 letters and goes on in the next line. The double blank
    // within the first line survives.
    EXPECT_EQ(title, (QStringList{QStringLiteral("Stock  Grouped By"),
                                  QStringLiteral("Product + Packing,"), QStringLiteral("Batchwise"),
                                  QStringLiteral("Supercalifragilistic"),
                                  QStringLiteral("expialidocious")}));
}

TEST(ReportRun, PagesBreakAndNumberFromThePassedStartPage) {
    ReportShop shop;
    // A page has just 7 lines, headings included, so the three JV rows do not fit on one.
    // firstpage reads the formula pagepass, which is 1 unless a run passes another value.
    shop.write_layout(QStringLiteral("paged.qrb"),
                      QStringLiteral("report width=30 lines=7\n"
                                     "formula pagepass : 1\n"
                                     "title : 'Daybook'\n"
                                     "firstpage : {@pagepass}\n"
                                     "table daybok file=0\n"
                                     "group newpage nototals : {daybok.vouctype}\n"
                                     "sort : {daybok.vno}\n"
                                     "column width=6 head=\"No\" : {daybok.vno}\n"));
    ReportControl r = shop.control(QStringLiteral("paged.qrb"));
    // Slot 2 is used with slots 0 and 1 unset, which must not matter. The three pages then count
    // 5, 6 and 7.
    r.formulas[2] = QStringLiteral("pagepass=5");
    const Captured cap = qt::run_captured(r);
    ASSERT_TRUE(cap.ok) << r.last_error().toStdString();
    qt::expect_golden(QStringLiteral("paged.txt"), cap.text());
    ASSERT_EQ(cap.doc->pages.size(), 3u);  // JV: 3 rows + header overflow, then RV on its own page
    EXPECT_EQ(cap.doc->pages.front().number, 5);
    EXPECT_EQ(cap.doc->pages.back().number, 7);
}

// A page's header is worked out for the page: a title reading the record
// that opens the page changes with it, one reading only the firm's row,
// the day and constants is the same on every page.
TEST(ReportRun, EachPageHeaderReadsTheRecordThatOpensThePage) {
    ReportShop shop;
    // head="@no" takes the column heading from the formula no instead of printing the text itself.
    // super is joined without a condition, which puts the firm's row beside each voucher and lets
    // titles read it.
    shop.write_layout(QStringLiteral("heads.qrb"),
                      QStringLiteral("report width=30 lines=8 nopagenumbers\n"
                                     "formula no : 'No ' + {super.city}\n"
                                     "title : {super.city} + ' ' + totext(currentdate())\n"
                                     "title : 'From ' + totext({daybok.vno}, 0)\n"
                                     "table daybok file=0\n"
                                     "join super file=0 left\n"
                                     "group newpage nototals : {daybok.vouctype}\n"
                                     "sort : {daybok.vno}\n"
                                     "column width=6 head=\"@no\" : {daybok.vno}\n"));
    ReportControl r = shop.control(QStringLiteral("heads.qrb"));
    const Captured cap = qt::run_captured(r);
    ASSERT_TRUE(cap.ok) << r.last_error().toStdString();
    QStringList fixed, from, heading;
    for (const Page& p : cap.doc->pages) {
        // The three lines read below are the two titles and the column heading; the check keeps
        // the indexes within the page.
        ASSERT_GE(p.lines.size(), 3u);
        fixed << p.lines[0].cells.at(0).text.trimmed();
        from << p.lines[1].cells.at(0).text.trimmed();
        heading << p.lines[2].cells.at(0).text.trimmed();
    }
    const QString city = fixed.value(0);
    EXPECT_TRUE(city.endsWith(print_date().toString(QStringLiteral("dd/MM/yyyy"))))
        << city.toStdString();
    // The expected list repeats the first page's title once for each page, so any page that
    // differs fails the comparison.
    EXPECT_EQ(fixed, QStringList(from.size(), city));
    // The JV vouchers take two pages, opened by vouchers 1 and 3, and the RV group starts a page
    // of its own with voucher 1. A title worked out once for the whole report, or once for each
    // group, would not give 3 on the second page.
    EXPECT_EQ(from, (QStringList{QStringLiteral("From 1"), QStringLiteral("From 3"),
                                 QStringLiteral("From 1")}));
    EXPECT_TRUE(heading.value(0).startsWith(QStringLiteral("No")))
        << heading.value(0).toStdString();
    EXPECT_EQ(heading, QStringList(from.size(), heading.value(0)));
}

TEST(ReportRun, AFaultShowsAMessageNamingTheLayoutAndRunsNothing) {
    struct Case {
        const char* layout;
        const char* selection;
        const char* formula;
        int drop_index;     // a data file index to remove, -1 none
        const char* fault;  // part of the message
    } cases[] = {
        {"nothere.qrb", "", "", -1, "NOTHERE.QRB"},
        {"man_list.qrb", "{manufacturers.man_name}==", "", -1, "selection formula is rejected"},
        {"man_list.qrb", "", "zz='x'", -1, "no formula named zz"},
        {"man_list.qrb", "", "hd='unclosed", -1, "formula hd is rejected"},
        {"man_list.qrb", "{manufacturers.nofield}=1", "", -1, "has no field nofield"},
        {"man_list.qrb", "{daybok.vno}=1", "", -1, "does not read the table daybok"},
        {"man_list.qrb", "", "", 0, "no data file is given at index 0"},
        {"man_list.qrb", "{manufacturers.sup1}/0=1", "", -1, "division by zero"},
        {"man_list.qrb", "{manufacturers.man_name}=1", "", -1, "cannot compare"},
        {"man_list.qrb", "{@nothing}", "", -1, "{@nothing}"},
        {"huge.qrb", "", "", -1, "out of the range of money"},
    };
    for (const auto& c : cases) {
        ReportShop shop;
        shop.write_layout(QStringLiteral("broken.qrb"), QStringLiteral("table x\nfrob : 1\n"));
        // This layout is accepted when read. The fault comes from its values, as the amount times
        // 10 to the 15th does not fit into money, so a fault met in the middle of a run is
        // reported like one found before it.
        shop.write_layout(
            QStringLiteral("huge.qrb"),
            QStringLiteral("table daybok file=0\n"
                           "column width=9 total : {daybok.amount}*1000000*1000000*1000\n"));
        msg::Script script;
        ReportControl r = shop.control(QString::fromUtf8(c.layout));
        r.selection_formula = QString::fromUtf8(c.selection);
        // Many of these cases put an empty text in the slot and expect a different fault, so an
        // empty formula must not raise one itself.
        r.formulas[0] = QString::fromUtf8(c.formula);
        // Removes the entry instead of emptying its path, so the run finds no file at that index.
        if (c.drop_index >= 0) r.data_files.erase(c.drop_index);
        const Captured cap = qt::run_captured(r);
        EXPECT_FALSE(cap.ok) << c.selection;
        // No partial document is handed on, even when the fault comes up while records are being
        // worked out.
        EXPECT_FALSE(cap.doc.has_value());
        // One fault gives one message; a second box for the same failure would fail here.
        ASSERT_EQ(script.shown().size(), 1u) << c.selection;
        const msg::Message m = script.last();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.layout), Qt::CaseInsensitive))
            << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.fault), Qt::CaseInsensitive))
            << m.text.toStdString();
        EXPECT_EQ(m.icon, msg::Icon::Critical);
        EXPECT_EQ(m.title, QStringLiteral("Quorbel : REPORT"));
    }
}

TEST(ReportRun, MembersARunDoesNotSetKeepTheirLastValue) {
    ReportShop shop;
    shop.write_layout(QStringLiteral("day.qrb"), kDaybook);
    ReportControl r = shop.control(QStringLiteral("day.qrb"));
    r.selection_formula = QStringLiteral("{daybok.vouctype}='RV'");
    r.destination = kToPrinter;
    ASSERT_TRUE(qt::run_captured(r).ok);
    // The second run sets nothing: same selection, same destination.
    const Captured again = qt::run_captured(r);
    // If the selection had been forgotten, the JV vouchers would be printed as well.
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(body(again), QStringList{QStringLiteral("RV1")});
    EXPECT_EQ(again.destination, kToPrinter);
    // Only an action of 1 runs.
    int delivered = 0;
    {
        // The handler counts deliveries and reports success each time, so the counter shows which
        // actions led to a run.
        ScopedDestination d([&](const Delivery&, QString*) { return ++delivered > 0; });
        r.set_action(0);
        r.set_action(2);
        EXPECT_EQ(delivered, 0);
        r.set_action(1);
        EXPECT_EQ(delivered, 1);
    }
    // Both bounds are included, and the entries stay in place: clearing 0 to 10 leaves 11 of them.
    r.clear_formulas(0, 10);
    EXPECT_EQ(r.formulas.size(), 11u);
}

TEST(ReportRun, WithoutAWindowLayerARunWritesAPdfIntoThePrintFolderAndSaysWhere) {
    ReportShop shop;
    msg::Script script;
    // An empty handler stands for a program without windows, for as long as this object lives.
    ScopedDestination none{DestinationHandler{}};
    // The layout is given as a full path with a backslash before the file name, which has to work
    // like a forward slash.
    ReportControl r = shop.control(shop.dir() + QStringLiteral("\\doc_list.qrb"));
    ASSERT_TRUE(r.run()) << r.last_error().toStdString();
    // The file takes the layout's base name followed by a dash and a varying part, hence the
    // pattern.
    const QStringList pdfs =
        QDir(shop.dir() + QStringLiteral("/print")).entryList({QStringLiteral("doc_list-*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    QFile f(shop.dir() + QStringLiteral("/print/") + pdfs.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these characters, so this tells a real document from an empty or
    // plain text file.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    ASSERT_EQ(script.shown().size(), 1u);
    // The message has to name the file, as the user chose neither its name nor its folder.
    EXPECT_TRUE(script.last().text.contains(pdfs.first()));
}

TEST(ReportRun, ARunWaitsWhileAnotherStationHoldsTheCompanyFileAndThenCompletes) {
    ReportShop shop;
    QProcess holder;
    holder.start(QStringLiteral(QB_LOCK_HOLDER),
                 {shop.company(), QStringLiteral("exclusive"), QStringLiteral("1000")});
    ASSERT_TRUE(holder.waitForStarted(5000));
    QByteArray out;
    // Output can arrive in pieces, so it is gathered until the word is complete, for at most 100
    // waits of 100 ms. The run must not start earlier: it could open the file before the holder
    // does and would never have to wait.
    for (int i = 0; i < 100 && !out.contains("LOCKED"); ++i) {
        holder.waitForReadyRead(100);
        out += holder.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("LOCKED"));
    ReportControl r = shop.control(QStringLiteral("doc_list.qrb"));
    int busy = 0;
    // Called when the file is found busy; the count proves below that the run did wait and did not
    // merely succeed.
    r.retry.on_busy = [&](int) { ++busy; };
    const Captured cap = qt::run_captured(r);
    EXPECT_TRUE(cap.ok) << r.last_error().toStdString();
    EXPECT_GT(busy, 0);
    EXPECT_EQ(cap.doc->records, 2);
    // Destroying a QProcess that still runs kills it, so the holder is given time to end on its
    // own.
    EXPECT_TRUE(holder.waitForFinished(10000));
}

TEST(LayoutFiles, AreFoundWithoutCaseAndFaultsNameTheFileAndLine) {
    ReportShop shop;
    // The result carries the name as it is on disk, not as it was asked for.
    EXPECT_TRUE(find_file_nocase(QStringLiteral("Stk_Dis_V.RPT"), shop.dir())
                    .endsWith(QStringLiteral("/stk_dis_v.rpt")));
    // A full path needs no search folder, and its backslash is accepted as a separator.
    EXPECT_TRUE(find_file_nocase(shop.dir() + QStringLiteral("\\S1E.qrb"), QString())
                    .endsWith(QStringLiteral("/s1e.qrb")));
    // A file that is not there gives an empty path, which callers can test for.
    EXPECT_TRUE(find_file_nocase(QStringLiteral("none.qrb"), shop.dir()).isEmpty());

    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"table a\nfrob : 1\n", "x.qrb, line 2: unknown keyword 'frob'"},
        {"table a\ncolumn width=5 : {a.b} +\n", "x.qrb, line 2: formula rejected"},
        {"table a\ncolumn width=zz : 1\n", "line 2: bad width"},
        {"join a : {a.x}={b.y}\n", "'join' before 'table'"},
        {"table a\njoin b : {a.x}>{b.y}\n", "a join is {table.field} = {table.field}"},
        {"table a\ntitle : '${nope}'\n", "${nope} has no value"},
        {"extends missing.qrb\n", "missing.qrb not found"},
        {"report width=40\n", "reads no table"},
        {"table a\nheader : 'x'\n", "'header' before 'group'"},
    };
    for (const auto& c : cases) {
        LayoutError e;
        EXPECT_FALSE(
            read_layout_text(QString::fromUtf8(c.text), QStringLiteral("x.qrb"), shop.dir(), &e))
            << c.text;
        EXPECT_TRUE(e.message.contains(QString::fromUtf8(c.fault))) << e.message.toStdString();
    }
    // A layout that extends itself is refused, not followed for ever.
    shop.write_layout(QStringLiteral("loop.qrb"), QStringLiteral("extends LOOP.qrb\n"));
    LayoutError e;
    // The layout names itself in capitals, so the check has to recognise the same file under a
    // different spelling.
    EXPECT_FALSE(read_layout(shop.dir() + QStringLiteral("/loop.qrb"), &e));
    EXPECT_TRUE(e.message.contains(QStringLiteral("extends itself")));
}

TEST(LayoutFiles, OneSourceServesTheScreenAndPrintVersionsAndItsVariants) {
    ReportShop shop;
    LayoutError e;
    const auto print = read_layout(shop.dir() + QStringLiteral("/stk_dis.rpt"), &e);
    const auto screen = read_layout(shop.dir() + QStringLiteral("/stk_dis_v.rpt"), &e);
    // Both reads share one error object, so its text is useful here whichever of them failed.
    ASSERT_TRUE(print && screen) << e.message.toStdString();
    EXPECT_EQ(print->width, 80);
    EXPECT_EQ(screen->width, 98);
    // The screen version has one column more than the printed one, which goes with its greater
    // width of 98 against 80.
    EXPECT_EQ(screen->columns.size(), print->columns.size() + 1);
    // The layout keeps the name of the file asked for, even where its content comes from a shared
    // source.
    EXPECT_EQ(screen->name, QStringLiteral("stk_dis_v.rpt"));
    const auto credit = read_layout(shop.dir() + QStringLiteral("/s1e_credit.qrb"), &e);
    ASSERT_TRUE(credit) << e.message.toStdString();
    // The credit variant groups by the credit bill number, and its own title comes after the
    // others.
    EXPECT_EQ(credit->groups.front().expr, QStringLiteral("{bills.inv_no_credit}"));
    EXPECT_EQ(credit->titles.last(), QStringLiteral("'CREDIT BILL'"));
}

// A layout read again is what its files hold now: a changed file, a changed
// file it extends, or another file found by the name it extends.
TEST(LayoutFiles, AReadAgainFollowsEveryFileItWasReadFrom) {
    ReportShop shop;
    // Reads the layout afresh at each call and gives -1 when it cannot be read, so the steps below
    // can compare one number.
    const auto width = [&]() {
        LayoutError e;
        const auto l = read_layout(shop.dir() + QStringLiteral("/top.qrb"), &e);
        return l ? l->width : -1;
    };
    const auto base = [](int w) {
        return QStringLiteral("report width=%1\ntable bills\ncolumn width=5 : 1\n").arg(w);
    };
    // Stored in capitals while top.qrb asks for base.qrb, so at first it is found only by ignoring
    // case.
    shop.write_layout(QStringLiteral("BASE.qrb"), base(40));
    shop.write_layout(QStringLiteral("top.qrb"), QStringLiteral("extends base.qrb\n"));
    EXPECT_EQ(width(), 40);
    // With nothing changed in between, a second read must give the same answer.
    EXPECT_EQ(width(), 40);
    // Only the extended file changes, and its new text is as long as the old one. Looking at
    // top.qrb alone, or at file sizes alone, would miss it and still give 40.
    shop.write_layout(QStringLiteral("BASE.qrb"), base(50));
    EXPECT_EQ(width(), 50);
    // A report line after extends overrides the width taken from the base file.
    shop.write_layout(QStringLiteral("top.qrb"), QStringLiteral("extends base.qrb\nreport width=60\n"));
    EXPECT_EQ(width(), 60);
    shop.write_layout(QStringLiteral("top.qrb"), QStringLiteral("extends base.qrb\n"));
    // With its own line gone, the layout falls back to the base's present width of 50, not to the
    // 40 of the first read.
    EXPECT_EQ(width(), 50);
    shop.write_layout(QStringLiteral("base.qrb"), base(70));  // the exact name comes first
    // Neither top.qrb nor BASE.qrb was rewritten here, so the search for the extended name has to
    // be made again as well.
    EXPECT_EQ(width(), 70);
    QFile::remove(shop.dir() + QStringLiteral("/top.qrb"));
    // A layout whose file is gone must fail, even though it was read successfully a moment ago.
    EXPECT_EQ(width(), -1);
}
