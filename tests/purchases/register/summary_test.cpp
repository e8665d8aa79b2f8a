// The VAT statement of a document's lines and its copy into the accounts
// section; the net amount and the VAT-rate check of the section.
#include <gtest/gtest.h>

#include "purchases/purchase_accounts.h"
#include "purchases/stock_grid.h"

using namespace qb;
using namespace qb::purchases;

namespace {

// A purchase line as the texts a grid would show, so a case can be typed in one row. base_code
// goes to the tax type 2 cell and picks what VAT is charged on: 0 the M.R.P. with its VAT taken
// out, 1 the full M.R.P., 2 the rate, 3 the rate less discount. qty_code goes to tax type 3: with
// 1 the free packs carry VAT as well, with 0 the paid packs alone.
struct L {
    const char* paid;
    const char* free;
    const char* rate;
    const char* vat;
    const char* mrp;
    const char* disc;
    int base_code;
    int qty_code;
};

// Lays the fields out as a 24-cell grid row. The cells not set here, the medicine name among them,
// stay empty, which matters to a test that puts the row into a StockGrid.
QStringList cells(const L& l) {
    QStringList c(24, QString());
    c[col::kPaid] = QString::fromLatin1(l.paid);
    c[col::kFree] = QString::fromLatin1(l.free);
    c[col::kRate] = QString::fromLatin1(l.rate);
    c[col::kVat] = QString::fromLatin1(l.vat);
    c[col::kMrp] = QString::fromLatin1(l.mrp);
    c[col::kDiscount] = QString::fromLatin1(l.disc);
    c[col::kTaxType2] = QString::number(l.base_code);
    c[col::kTaxType3] = QString::number(l.qty_code);
    return c;
}

// One cell of the summary and the text it must show. Row 0 holds the column headings and column 0
// the class labels, so labels are checked the same way as amounts. An empty text matches a null
// QString too, since Qt compares the two as equal.
struct Expect {
    int row;
    int column;
    const char* text;
};

struct SummaryCase {
    const char* name;
    std::vector<L> lines;
    int regime;
    std::vector<Expect> cells;
    // Lines whose VAT rate has no class in the summary. The loop checks this count and also that
    // the note is empty exactly when it is 0.
    int other_rates;
};

}  // namespace

// Each case is a whole document: its lines go through cells() and vat_summary(), and a handful of
// result cells are compared as text. A class without lines stays blank, while the totals row shows
// 0.00 even for an empty document.
TEST(VatSummary, WorksOutEachClassFromTheLinesAsTheCellsShowThem) {
    using namespace srow;
    using namespace scol;
    // 10 paid packs at 50.00 give a value of 500.00, and 10 % discount gives -50.00. The base is
    // (10 + 2) x 80.00 = 960.00, its 5 % VAT 48.00, and the bill total 500 - 50 + 48 = 498.00.
    const L five{"10", "2", "50.00", "5.00", "80.00", "10.00", 1, 1};
    // Worked numbers: an M.R.P. of 105.00 holding 5 % VAT gives a base of 100.00. The two 4 %
    // lines give 2 x 40 less 10 % = 72 plus 1 x 40 = 112.00, and 4.48 VAT. Regime 222 changes the
    // label to 14 %, but the line's own 13.5 still sets the VAT. 2.5 and 3.5 packs count as 2 and
    // 4, so 6 x 10 = 60.00, where rounding half up would give 70.00. Discounts of 50 and 2 add up
    // to -52.00.
    const std::vector<SummaryCase> cases{
        {"no lines",
         {},
         0,
         {{kFive, kValue, ""},
          {kZero, kValue, ""},
          {kDisFive, kValue, ""},
          {kFive, kVat, ""},
          {kTotals, kValue, "0.00"},
          {kTotals, kVat, "0.00"},
          {kTotals, kBillTotal, "0.00"},
          {kTotals, kBase, ""}},
         0},
        {"a 5 % line on full M.R.P. with free packs",
         {five},
         0,
         {{kFive, kValue, "500.00"},
          {kFive, kBase, "960.00"},
          {kFive, kVat, "48.00"},
          {kDisFive, kValue, "-50.00"},
          {kTotals, kValue, "450.00"},
          {kTotals, kVat, "48.00"},
          {kTotals, kBillTotal, "498.00"},
          {kHigh, kValue, ""},
          {kDisHigh, kValue, ""}},
         0},
        {"the VAT on paid packs only",
         {{"10", "2", "50.00", "5.00", "80.00", "10.00", 1, 0}},
         0,
         {{kFive, kBase, "800.00"}, {kFive, kVat, "40.00"}},
         0},
        {"base on the reduced M.R.P.",
         {{"1", "0", "90", "5", "105.00", "0", 0, 0}},
         0,
         {{kFive, kBase, "100.00"}, {kFive, kVat, "5.00"}, {kDisFive, kValue, "0.00"}},
         0},
        {"base on the rate with and without its discount",
         {{"2", "0", "40", "4", "60", "10", 3, 0}, {"1", "0", "40", "4", "60", "10", 2, 0}},
         0,
         {{kFour, kBase, "112.00"},
          {kFour, kVat, "4.48"},
          {kFour, kValue, "120.00"},
          {kDisFour, kValue, "-12.00"},
          {kTotals, kValue, "108.00"}},
         0},
        {"13.5 % under the 14 % regime",
         {{"1", "0", "100", "13.5", "200", "0", 2, 0}},
         222,
         {{kHigh, 0, "Value Of 14%"},
          {kDisHigh, 0, "Dis On 14%"},
          {kHigh, kVat, "13.50"},
          {kHigh, kValue, "100.00"}},
         0},
        {"labels of the 13.5 % regime",
         {},
         0,
         {{kHigh, 0, "Value Of 13.5%"},
          {kDisHigh, 0, "Dis On 13.5%"},
          {kFour, 0, "Value Of 4%"},
          {0, kBase, "VAT COLL ON"},
          {0, kBillTotal, "BILL TOTAL"}},
         0},
        {"12 % and 20 % lines are left out and counted",
         {{"1", "0", "100", "12", "200", "0", 2, 0}, {"1", "0", "100", "20.00", "200", "0", 2, 0}},
         0,
         {{kHigh, kValue, ""},
          {kZero, kValue, ""},
          {kTotals, kValue, "0.00"},
          {kTotals, kBillTotal, "0.00"}},
         2},
        {"paid packs rounded half to even",
         {{"2.5", "0", "10", "0", "20", "0", 1, 0}, {"3.5", "0", "10", "0", "20", "0", 1, 0}},
         0,
         {{kZero, kValue, "60.00"}, {kZero, kVat, ""}, {kZero, kBase, ""}},
         0},
        {"discounts of a class grow as one negative amount",
         {{"10", "0", "50", "5", "80", "10", 1, 0}, {"4", "0", "25", "5", "30", "2", 1, 0}},
         0,
         {{kDisFive, kValue, "-52.00"}, {kFive, kValue, "600.00"}},
         0},
        // 0.005 of VAT shows as 0.01, and the next line adds to what is shown.
        {"each line adds to the rounded text",
         {{"1", "0", "0.10", "5", "0.10", "0", 1, 0}, {"1", "0", "0.10", "5", "0.10", "0", 1, 0}},
         0,
         {{kFive, kVat, "0.02"}, {kFive, kBase, "0.20"}, {kTotals, kBillTotal, "0.22"}},
         0},
    };
    for (const SummaryCase& c : cases) {
        std::vector<QStringList> lines;
        for (const L& l : c.lines) lines.push_back(cells(l));
        const VatSummary s = vat_summary(lines, c.regime);
        // The case name, row and column are printed on a mismatch, and EXPECT lets the remaining
        // cells and cases run on.
        for (const Expect& e : c.cells)
            EXPECT_EQ(s.cell(e.row, e.column), QString::fromLatin1(e.text))
                << c.name << " row " << e.row << " column " << e.column;
        EXPECT_EQ(s.other_rate_lines, c.other_rates) << c.name;
        EXPECT_EQ(s.other_rates_note().isEmpty(), c.other_rates == 0) << c.name;
    }
}

// The count is set by hand on a summary without lines, so the wording is tested apart from the
// rate sorting.
TEST(VatSummary, SaysHowManyLinesAreNotInIt) {
    VatSummary s;
    s.other_rate_lines = 2;
    EXPECT_EQ(s.other_rates_note(),
              QStringLiteral("2 LINE(S) AT OTHER VAT RATES ARE NOT IN THIS SUMMARY."));
}

// A fresh grid already has an empty row. Read as a line it would count at rate nought, so the zero
// class must stay blank and not show 0.00.
TEST(VatSummary, ReadsTheGridWithoutItsEmptyRow) {
    StockGrid grid(Window::Purchase);
    EXPECT_EQ(vat_summary(grid, 0).cell(srow::kZero, scol::kValue), QString());
    grid.set_row(0, cells({"10", "2", "50.00", "5.00", "80.00", "10.00", 1, 1}));
    // cells() leaves the medicine name empty, so one is set before the row is expected to count as
    // a line.
    grid.set_cell(0, col::kMedicine, QStringLiteral("X"));
    EXPECT_EQ(vat_summary(grid, 0).cell(srow::kTotals, scol::kBillTotal), QStringLiteral("498.00"));
}

// By class: 5 % gives 500 - 50 = 450 with VAT 48; 13.5 % gives 200 - 10 = 190 with VAT 27, charged
// on the undiscounted 200; nought gives 60; 4 % gives 40, with VAT 4.80 on two packs at 60, the
// free one included.
TEST(AccountsSection, CopyFillsTheNineBoxesAndLeavesTheTypedOnes) {
    const std::vector<QStringList> lines{
        cells({"10", "2", "50.00", "5.00", "80.00", "10.00", 1, 1}),
        cells({"2", "0", "100", "13.5", "150", "5", 2, 0}),
        cells({"3", "0", "20", "0", "30", "0", 1, 0}),
        cells({"1", "1", "40", "4", "60", "0", 1, 1})};
    AccountsSection a;
    // The return type must be spelled as a reference: a deduced one would be a copy, and the
    // assignments below would be lost. The name has to be a known box, as its index is used
    // directly.
    const auto box = [&a](const char* name) -> QString& {
        return a.amounts[static_cast<size_t>(posting_box_index(QLatin1String(name)))];
    };
    // These four boxes are typed by hand and must outlive the copy. In the net amount Text19 is
    // typed positive and taken away, while Text22 brings its own sign.
    box("Text18") = QStringLiteral("7");
    box("Text19") = QStringLiteral("12.00");
    box("Text22") = QStringLiteral("-0.35");
    box("Text27") = QStringLiteral("3");
    copy_summary(vat_summary(lines, 0), a);
    EXPECT_EQ(box("Text20"), QStringLiteral("450.00"));
    EXPECT_EQ(box("Text12"), QStringLiteral("48.00"));
    EXPECT_EQ(box("Text21"), QStringLiteral("190.00"));
    EXPECT_EQ(box("Text23"), QStringLiteral("27.00"));
    EXPECT_EQ(box("Text24"), QStringLiteral("60.00"));
    EXPECT_EQ(box("Text29"), QStringLiteral("40.00"));
    EXPECT_EQ(box("Text30"), QStringLiteral("4.80"));
    EXPECT_EQ(a.mrp_total_5, QStringLiteral("960.00"));
    // the 4 % class's base alone, never the bill's total value
    EXPECT_EQ(a.mrp_total_4, QStringLiteral("120.00"));
    EXPECT_EQ(box("Text18"), QStringLiteral("7"));
    EXPECT_EQ(box("Text19"), QStringLiteral("12.00"));
    EXPECT_EQ(box("Text22"), QStringLiteral("-0.35"));
    // 450 + 190 + 27 + 60 + 48 + 7 - 0.35 - 12 + 3 + 40 + 4.80; the M.R.P. totals never count
    EXPECT_EQ(net_amount_text(a), QStringLiteral("817.45"));

    // A class that is blank in the summary is copied as 0.00, not as an empty text.
    AccountsSection only_five;
    copy_summary(vat_summary({lines[0]}, 0), only_five);
    for (const char* zero : {"Text21", "Text23", "Text24", "Text29", "Text30"})
        EXPECT_EQ(only_five.amounts[static_cast<size_t>(posting_box_index(QLatin1String(zero)))],
                  QStringLiteral("0.00"))
            << zero;
}

// The same box behaves differently by window. Leaving Text29 recomputes the net in Conversion but
// not in Purchase, although net_amount_text counts that box without asking for the window. The
// masks differ too: Text21 in Conversion has one more # than Text20 in Purchase, and Text12 has a
// mask in Conversion alone.
TEST(AccountsSection, LeavingABoxFollowsTheWindowsRules) {
    const int t20 = posting_box_index(QStringLiteral("Text20"));
    const int t21 = posting_box_index(QStringLiteral("Text21"));
    const int t29 = posting_box_index(QStringLiteral("Text29"));
    const int t12 = posting_box_index(QStringLiteral("Text12"));
    EXPECT_TRUE(leaving_recomputes_net(Window::Purchase, t20));
    EXPECT_FALSE(leaving_recomputes_net(Window::Purchase, t29));
    EXPECT_TRUE(leaving_recomputes_net(Window::Conversion, t29));
    EXPECT_EQ(leaving_mask(Window::Purchase, t20), QStringLiteral("#######0.00"));
    EXPECT_EQ(leaving_mask(Window::Purchase, t12), QString());
    EXPECT_EQ(leaving_mask(Window::Conversion, t21), QStringLiteral("########0.00"));
    EXPECT_EQ(leaving_mask(Window::Conversion, t12), QStringLiteral("#######0.00"));
}

// Rates are matched by value, so 5 and 5.00 both pass and an empty text counts as nought. 0.5 and
// 12 are refused, so a rate is neither cut down to nought nor taken for its neighbour 12.5.
TEST(AccountsSection, RestrictedVatRatesAreTheFiveClassesAndNought) {
    for (const char* ok : {"0", "", "4", "5", "5.00", "12.5", "13.5", "14"})
        EXPECT_TRUE(vat_rate_allowed(QString::fromLatin1(ok))) << ok;
    for (const char* refused : {"7", "12", "20", "0.5"})
        EXPECT_FALSE(vat_rate_allowed(QString::fromLatin1(refused))) << refused;
}
