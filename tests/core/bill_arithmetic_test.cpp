/*
 * Checks the arithmetic that leads from a bill line's values to the total of a slot. line_amount
 * is first run alone against a table of cases. The grid tests then put texts into a Grid, let
 * work_out turn them into column 5 amounts through line_amount, and sum those texts with
 * slot_total and slot_net_total. Amounts must therefore be in place before a total is asked for.
 * The tax mode defaults to the one in the shared module1 state, which is why each grid test resets
 * it first.
 */
#include "core/bill_arithmetic.h"

#include <gtest/gtest.h>

#include <QStandardItemModel>

#include "core/module1.h"

using namespace qb;

namespace {
Currency m(double v) { return Currency::from_double(v); }
}  // namespace

// On the default path the discount comes off the rate, VAT goes on, and the quantity multiplies
// last: 10 less 5% is 9.5, times 1.125 is 10.6875, times 3 is 32.0625. On the MRP basis at VAT 4
// the tax is taken on the MRP of one unit: 120 / 10 = 12, 4% of it is 0.48, and (9.5 + 0.48) × 3 =
// 29.94.
TEST(LineAmount, CasesOfTheRules) {
    struct Case {
        const char* name;
        // In order: rate, quantity, discount percent, VAT percent, MRP. The unit price is held to
        // four decimals before the quantity multiplies it: 2.37 less 2.5% is 2.31075, kept as
        // 2.3107, and 7 of them make 16.1749, shown as 16.17. Unrounded, the line would come to
        // 16.17525 and show 16.18.
        LineValues v;
        bool mrp_basis;
        int units_per_pack;
        // Mode 3 leaves out the discount as well as the VAT, so the worked case gives plain 10 × 3
        // = 30.00.
        int tax_mode;
        // Empty where no amount can be given: an MRP basis with zero units per pack, or a product
        // past what money can hold, such as 1e12 × 1e6.
        std::optional<const char*> amount;
    } cases[] = {
        {"worked case", {m(10.00), 3, 5, 12.5, m(0)}, false, 10, 0, "32.06"},
        {"worked case without VAT", {m(10.00), 3, 5, 12.5, m(0)}, false, 10, 3, "30.00"},
        {"MRP basis at VAT 4", {m(10.00), 3, 5, 4, m(120)}, true, 10, 0, "29.94"},
        {"MRP basis at VAT 4.5 uses the default",
         {m(10.00), 3, 5, 4.5, m(120)},
         true,
         10,
         0,
         "29.78"},
        {"MRP basis at VAT 5 uses the default", {m(10.00), 3, 5, 5, m(120)}, true, 10, 0, "29.93"},
        {"VAT 4 without the box uses the default",
         {m(10.00), 3, 5, 4, m(120)},
         false,
         10,
         0,
         "29.64"},
        {"MRP basis with no units per pack", {m(10.00), 3, 5, 4, m(120)}, true, 0, 0, std::nullopt},
        {"no discount no VAT", {m(7.33), 3, 0, 0, m(0)}, false, 10, 0, "21.99"},
        {"no discount no VAT without VAT", {m(7.33), 3, 0, 0, m(0)}, false, 10, 3, "21.99"},
        {"tie at the fourth decimal", {m(0.25), 1, 0, 12.5, m(0)}, false, 1, 0, "0.28"},
        {"quantity zero", {m(10), 0, 5, 12.5, m(0)}, false, 10, 0, "0.00"},
        // Products taken left to right: x × VAT × 0.01, rate × discount × 0.01.
        {"VAT product in the written order", {m(0.99), 100, 0, 14.5, m(0)}, false, 1, 0, "113.36"},
        {"discount product in the written order", {m(2.37), 7, 2.5, 0, m(0)}, false, 1, 0, "16.17"},
        {"VAT 13.5 in the written order", {m(10.35), 20, 0, 13.5, m(0)}, false, 1, 0, "234.94"},
        {"an amount beyond the range of money",
         {m(1e12), 1e6, 0, 0, m(0)},
         false,
         1,
         0,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto a = line_amount(c.v, c.mrp_basis, c.units_per_pack, c.tax_mode);
        if (!c.amount) {
            EXPECT_FALSE(a) << c.name;
            continue;
        }
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(a->to_text2(), QString::fromLatin1(*c.amount)) << c.name;
    }
    // The worked case exactly: y = 10.6875, amount 32.0625.
    EXPECT_EQ(line_amount({m(10), 3, 5, 12.5, m(0)}, false, 10, 0)->raw(), 320625);
}

namespace {
// A bill grid of 17 columns; each line: rate, quantity, discount, VAT, MRP, slot.
struct Grid {
    // Row 0 stands for the heading, so bill lines start at row 1 and the totals are asked from 1
    // to last().
    QStandardItemModel model{1, 17};
    // Built from the model, which must stay declared above it because members are initialised in
    // that order.
    ModelBillGrid grid{model};
    // Appends a line and returns its row. The MRP is always 0 here, and an amount left out makes
    // column 5 blank until work_out fills it.
    int add(const QString& rate, const QString& qty, const QString& disc, const QString& vat,
            const QString& slot, const QString& amount = {}) {
        const int r = model.rowCount();
        model.insertRow(r);
        auto put = [&](int c, const QString& t) { model.setData(model.index(r, c), t); };
        put(3, rate);
        put(4, qty);
        put(12, disc);
        put(13, vat);
        put(6, QStringLiteral("0"));
        put(15, slot);
        put(5, amount);
        return r;
    }
    QString amount(int r) const { return grid.cell(r, 5); }
    // The line's amount into column 5, as the bill grid writes it; a line
    // whose amount cannot be worked out keeps it.
    void work_out(int r, bool mrp_basis, int units_per_pack, int tax_mode = module1().tax_mode) {
        const LineValues v{m(grid.cell(r, 3).toDouble()), grid.cell(r, 4).toDouble(),
                           grid.cell(r, 12).toDouble(), grid.cell(r, 13).toDouble(),
                           m(grid.cell(r, 6).toDouble())};
        if (const auto a = line_amount(v, mrp_basis, units_per_pack, tax_mode))
            grid.set_cell(r, 5, a->to_text2());
    }
    // With only the heading row this is 0, which makes the range from 1 an empty one.
    int last() const { return model.rowCount() - 1; }
};
}  // namespace

TEST(BillGrid, LineAmountWritesColumnFiveAndTotalsAddTheTwoDecimalTexts) {
    // module1 is shared by the whole test program; a tax mode left behind by another test would
    // change the default that work_out reads.
    reset_module1();
    Grid g;
    const int r1 = g.add(QStringLiteral("10.00"), QStringLiteral("3"), QStringLiteral("5"),
                         QStringLiteral("12.5"), QStringLiteral("1"));
    const int r2 = g.add(QStringLiteral("0.333"), QStringLiteral("1"), QStringLiteral("0"),
                         QStringLiteral("0"), QStringLiteral("1"));
    const int r3 = g.add(QStringLiteral("0.333"), QStringLiteral("1"), QStringLiteral("0"),
                         QStringLiteral("0"), QStringLiteral("2"));
    for (int r : {r1, r2, r3}) g.work_out(r, false, 10);
    EXPECT_EQ(g.amount(r1), QStringLiteral("32.06"));
    EXPECT_EQ(g.amount(r2), QStringLiteral("0.33"));
    // 32.06 + 0.33: the shown texts, not the unrounded 32.0625 + 0.333
    EXPECT_EQ(slot_total(g.grid, 1, g.last(), 5, 1, 1).to_text4(), QStringLiteral("32.3900"));
    EXPECT_EQ(slot_total(g.grid, 1, g.last(), 5, 1, 2).to_text2(), QStringLiteral("0.33"));
    EXPECT_EQ(slot_total(g.grid, 1, g.last(), 5, 1, 3).raw(), 0);
    // Zero because under VAT the discount is already inside each line's amount; a net figure
    // exists only without VAT.
    EXPECT_EQ(slot_net_total(g.grid, 1, g.last(), 5, 12, 1, 1).raw(), 0);  // VAT mode
}

// Read as plain numbers, a blank or "x" slot would turn into 0 and join slot 0. Asking for slot 0
// shows that 5.00 and 7.00 stay out and just the line really marked 0 counts.
TEST(BillGrid, BlankAndTextSlotCellsBelongToNoSlot) {
    reset_module1();
    Grid g;
    g.add(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
          QStringLiteral(""), QStringLiteral("5.00"));
    g.add(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
          QStringLiteral("x"), QStringLiteral("7.00"));
    g.add(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
          QStringLiteral("0"), QStringLiteral("2.50"));
    g.add(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
          QStringLiteral("0"), QStringLiteral("abc"));
    // Only the credit window's slot-0 lines count; a text amount counts as 0.
    EXPECT_EQ(slot_total(g.grid, 1, g.last(), 5, 1, 0).to_text2(), QStringLiteral("2.50"));
    // No lines, or first row past the last: 0.
    Grid empty;
    EXPECT_EQ(slot_total(empty.grid, 1, 0, 5, 0, 1).raw(), 0);
}

TEST(BillGrid, WithoutVatTheNetTotalTakesEachLinesDiscountOff) {
    reset_module1();
    module1().tax_mode = kTaxModeNoVat;
    Grid g;
    const int r = g.add(QStringLiteral("10.00"), QStringLiteral("3"), QStringLiteral("5"),
                        QStringLiteral("12.5"), QStringLiteral("1"));
    // The default argument is evaluated at this call, so it picks up the mode set above.
    g.work_out(r, false, 10);
    EXPECT_EQ(g.amount(r), QStringLiteral("30.00"));
    EXPECT_EQ(slot_total(g.grid, 1, g.last(), 5, 1, 1).to_text2(), QStringLiteral("30.00"));
    // 5% of 30.00 is 1.50, leaving 28.50; the line's VAT of 12.5 plays no part.
    EXPECT_EQ(slot_net_total(g.grid, 1, g.last(), 5, 12, 1, 1).to_text2(), QStringLiteral("28.50"));
    // Puts the shared tax mode back for whatever test runs next.
    reset_module1();
}

TEST(BillGrid, AnUncomputableLineKeepsItsAmount) {
    reset_module1();
    Grid g;
    const int r = g.add(QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("5"),
                        QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("99.99"));
    // An MRP basis with zero units per pack yields no amount, so the 99.99 already in the cell
    // must survive.
    g.work_out(r, true, 0);
    EXPECT_EQ(g.amount(r), QStringLiteral("99.99"));
}

TEST(BillGrid, TheTaxModeGivenWinsOverTheLoggedInOne) {
    reset_module1();  // the logged-in company keeps VAT
    Grid g;
    const int r = g.add(QStringLiteral("10.00"), QStringLiteral("3"), QStringLiteral("5"),
                        QStringLiteral("12.5"), QStringLiteral("1"));
    g.work_out(r, false, 10, kTaxModeNoVat);
    EXPECT_EQ(g.amount(r), QStringLiteral("30.00"));
    EXPECT_EQ(slot_net_total(g.grid, 1, g.last(), 5, 12, 1, 1, kTaxModeNoVat).to_text2(),
              QStringLiteral("28.50"));
    // Same lines without a mode given: the logged-in company's VAT mode applies and the net total
    // is 0 again.
    EXPECT_EQ(slot_net_total(g.grid, 1, g.last(), 5, 12, 1, 1).raw(), 0);
}
