// The bill grid's quantity keys and profit: one unit more or less, the whole
// bill divided, a line taken over meanwhile, a failing write, the reopened
// credit bill's posting, and the profit of the stored lines.
#include <gtest/gtest.h>

#include "bill_shop.h"
#include "billing/bill_grid_keys.h"
#include "billing/billing_text.h"
#include "core/text_rules.h"

using namespace qb;
using namespace qb::billing;
using qb::testing::BatchSpec;
using qb::testing::BillShop;
using qb::testing::key_line;
using qb::testing::key_np_line;
using qb::testing::yes;
namespace t = qb::billing::text;

namespace {

// Members are built in declaration order, so the shop must come first, then the product, then the
// two batches that need its id. GoogleTest makes a new fixture for each test, so stock changed by
// one test does not reach the next.
struct GridKeys : ::testing::Test {
    BillShop shop;
    qint64 product = shop.add_product(QStringLiteral("Amoxil"), QStringLiteral("10"));
    qint64 batch = [this] {
        BatchSpec b;
        b.paid = 3;  // 30 units
        return shop.add_batch(product, b);
    }();
    // The supplier of -1 is what makes this the N.P. batch of the tests. Its sales are read from
    // t_sqty, while those of the ordinary batch are read from a_sqty.
    qint64 np = [this] {
        BatchSpec b;
        b.batch = QStringLiteral("NP1");
        b.supplier = -1;
        return shop.add_batch(product, b);
    }();

    double stock(const char* column, qint64 counter) const {
        return shop.batch_units(column, counter);
    }
    // Reads the quantity from the file by the line id held in the grid row. The row is therefore a
    // grid row counted from 1, and the answer follows the line when rows above it are removed.
    double stored(const BillState& s, int row) const {
        return shop
            .value(QStringLiteral("SELECT sqty FROM bills WHERE count = ?"),
                   {s.lines.cell(row, col::kLineId)})
            .toDouble();
    }
    // Reads the grid's cell without touching the file. Used beside stored(), it catches a key that
    // updates one side and forgets the other.
    double shown(const BillState& s, int row) const {
        return val(s.lines.cell(row, col::kQuantity));
    }
    BillContext context() const { return shop.context(); }
};

}  // namespace

TEST_F(GridKeys, PlusAndMinusMoveOneUnitBetweenBatchAndLine) {
    BillState s(BillKind::Cash);
    s.current_slot = 1;
    key_line(s, shop, product, QStringLiteral("2"));
    key_np_line(s, shop, np, QStringLiteral("2"));
    ASSERT_EQ(stock("a_sqty", batch), 28);
    // Taken before the key is pressed, because Plus overwrites the amount cell. The later check
    // compares two new amounts with three old ones, so it needs no fixed rate and allows 0.02 for
    // rounding.
    const Currency amount = Currency::from_double(val(s.lines.cell(1, col::kAmount)));

    GridKeyResult r = change_quantity(s, 1, QuantityKey::Plus, context());
    EXPECT_EQ(r.beeps, 0);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(stock("a_sqty", batch), 27);
    EXPECT_EQ(stored(s, 1), 3);
    EXPECT_EQ(shown(s, 1), 3);
    // The amount follows the quantity: three units where there were two.
    EXPECT_NEAR(val(s.lines.cell(1, col::kAmount)) * 2, amount.to_double() * 3, 0.02);

    // An N.P. batch has no limit: its t_sqty follows the line both ways.
    change_quantity(s, 2, QuantityKey::Plus, context());
    // Two units were keyed and Plus adds one, so t_sqty counts up to 3. On the ordinary batch the
    // same key makes a_sqty go down, from 28 to 27.
    EXPECT_EQ(stock("t_sqty", np), 3);
    change_quantity(s, 2, QuantityKey::Minus, context());
    change_quantity(s, 2, QuantityKey::Minus, context());
    EXPECT_EQ(stock("t_sqty", np), 1);
    EXPECT_EQ(shown(s, 2), 1);
    // A line of one unit goes no lower: a beep, nothing written.
    r = change_quantity(s, 2, QuantityKey::Minus, context());
    EXPECT_EQ(r.beeps, 1);
    EXPECT_EQ(stock("t_sqty", np), 1);
    EXPECT_EQ(stored(s, 2), 1);

    // An ordinary batch with nothing left refuses Plus by a beep.
    shop.exec(QStringLiteral("UPDATE inventory SET a_sqty = 0, pur_sqty = 0.3 WHERE counter = ?"),
              {batch});
    r = change_quantity(s, 1, QuantityKey::Plus, context());
    EXPECT_EQ(r.beeps, 1);
    EXPECT_EQ(stored(s, 1), 3);
    EXPECT_EQ(shown(s, 1), 3);
    // The blank row of an empty bill does nothing.
    BillState empty(BillKind::Cash);
    // Row 1 of an empty bill has no line behind it. The key is ignored without a beep, unlike the
    // refusals above, which each beep once.
    r = change_quantity(empty, 1, QuantityKey::Plus, context());
    EXPECT_EQ(r.beeps, 0);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// Division by 2 shows the rounding: 7 gives 3.5, so 4 on cash and 3 on credit; 1 stays 1 on both,
// though rounding down would give 0; 10 gives 5. The ordinary batch gets back 3 + 0 units on cash
// and 4 + 0 on credit, and the N.P. batch keeps 5 in t_sqty.
TEST_F(GridKeys, DivisionRoundsUpOnCashAndDownOnCreditAndKeepsToTheSlot) {
    const struct {
        BillKind kind;
        double expected[3];
        double back;  // units returned to the ordinary batch
    } cases[] = {{BillKind::Cash, {4, 1, 5}, 3}, {BillKind::Credit, {3, 1, 5}, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Both kinds run on the same fixture, so the lines of the first must go and both batches
        // must return to their starting figures. Deleting the lines directly does not give their
        // units back, hence the two updates that follow.
        shop.exec(QStringLiteral("DELETE FROM bills"));
        shop.exec(QStringLiteral("UPDATE inventory SET a_sqty = 30 WHERE counter = ?"), {batch});
        shop.exec(QStringLiteral("UPDATE inventory SET t_sqty = 0 WHERE counter = ?"), {np});
        BillState s(c.kind);
        s.current_slot = 1;
        key_line(s, shop, product, QStringLiteral("7"));
        key_line(s, shop, product, QStringLiteral("1"));
        key_np_line(s, shop, np, QStringLiteral("10"));
        if (c.kind == BillKind::Cash) {  // another slot's line keeps its units
            s.current_slot = 2;
            key_line(s, shop, product, QStringLiteral("6"));
            // The division works on the current slot, so slot 1 must be chosen again before the
            // key. The line of slot 2 stays in the grid as row 4, and its 6 units are checked
            // after the division.
            s.current_slot = 1;
        }
        // Read after all lines are keyed, so the difference is what the division alone returned.
        // On cash 30 - 7 - 1 - 6 leaves 16, which becomes 19; on credit 30 - 7 - 1 leaves 22,
        // which becomes 26.
        const double before = stock("a_sqty", batch);
        const GridKeyResult r = divide_quantities(s, 2, context());
        // A division that went through gives one beep and no message. For Plus and Minus a beep
        // means the opposite, a key that was refused.
        EXPECT_EQ(r.beeps, 1);
        EXPECT_TRUE(r.messages.empty());
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(shown(s, row), c.expected[row - 1]) << row;
            EXPECT_EQ(stored(s, row), c.expected[row - 1]) << row;
        }
        EXPECT_EQ(stock("a_sqty", batch), before + c.back);
        EXPECT_EQ(stock("t_sqty", np), 5);
        if (c.kind == BillKind::Cash) {
            EXPECT_EQ(stored(s, 4), 6);
        }
        EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
    }
}

// A half goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Zero, a negative number,
// plain words and an empty answer give no divisor, just as a cancelled question does; they are not
// raised to 1. Blanks around the number are ignored.
TEST_F(GridKeys, TheDivisorIsTheAnswerRoundedToEvenAndAtLeastOne) {
    const struct {
        std::optional<QString> answer;
        std::optional<qint64> divisor;
    } cases[] = {{std::nullopt, std::nullopt},
                 {QStringLiteral(""), std::nullopt},
                 {QStringLiteral("0"), std::nullopt},
                 {QStringLiteral("-2"), std::nullopt},
                 {QStringLiteral("two"), std::nullopt},
                 {QStringLiteral("2.5"), 2},
                 {QStringLiteral("3.5"), 4},
                 {QStringLiteral(" 5 "), 5},
                 {QStringLiteral("40000"), 40000}};
    for (const auto& c : cases)
        EXPECT_EQ(divisor_of(c.answer), c.divisor)
            << c.answer.value_or(QStringLiteral("(cancel)")).toStdString();
    // Three units divided by five come to less than one, and the kit line keeps its 3 units
    // instead of dropping to 0 or 1.
    EXPECT_EQ(divided_quantity(BillKind::Kits, 3, 5), 3);
    // 70000 / 3 is 23333.33, and a counter line rounds up as a cash line does. The figures lie
    // beyond the 16-bit range, so a narrower integer on the way would show here.
    EXPECT_EQ(divided_quantity(BillKind::Counter, 70000, 3), 23334);
}

// The owner test looks at the line's user and its kind; a taken line leaves
// the grid (emptied when it was the only one) and the division goes on.
TEST_F(GridKeys, ALineTakenOverLeavesTheGridAndNothingIsWritten) {
    BillState s(BillKind::Cash);
    s.current_slot = 1;
    key_line(s, shop, product, QStringLiteral("4"));
    key_line(s, shop, product, QStringLiteral("6"));
    // The id is kept now because the row leaves the grid during the division, and the stored line
    // must still be found afterwards to prove that its 4 units were not touched.
    const QString first = s.lines.cell(1, col::kLineId);
    // Changing op alone is enough to make the line another bill's. The second half of the test
    // changes userid instead, so each part of the owner test is tried by itself.
    shop.exec(QStringLiteral("UPDATE bills SET op = 2 WHERE count = ?"), {first});
    GridKeyResult r = divide_quantities(s, 2, context());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, t::kQtyRecordCopied);
    EXPECT_EQ(s.lines.line_rows(), 1);
    // The line of 6 units has moved up to row 1 and was divided to 3. A division that lost its
    // place when the first row was removed would skip it and leave 6.
    EXPECT_EQ(shown(s, 1), 3);
    EXPECT_EQ(stored(s, 1), 3);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT sqty FROM bills WHERE count = ?"), {first}), 4);

    shop.exec(QStringLiteral("UPDATE bills SET userid = 2 WHERE count = ?"),
              {s.lines.cell(1, col::kLineId)});
    r = change_quantity(s, 1, QuantityKey::Plus, context());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(s.lines.is_empty());
    // Lines are numbered from row 1, so two rows are row 0 and one blank line. Removing the last
    // line must leave that blank row in place.
    EXPECT_EQ(s.lines.rowCount(), 2);
    // The lines that were taken over still hold their units, 4 undivided and 3 divided, so neither
    // amount goes back to the batch and 23 remain.
    EXPECT_EQ(stock("a_sqty", batch), 30 - 4 - 3);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// A step that fails after the batch was written leaves batch and line as they
// were and says so; a missing batch ends a division with the rows before it
// divided.
TEST_F(GridKeys, AFailingStepRollsItsLineBackAndSaysSo) {
    BillState s(BillKind::Counter);
    s.current_slot = 1;
    key_line(s, shop, product, QStringLiteral("4"));
    key_line(s, shop, product, QStringLiteral("8"));
    // The trigger refuses a new sqty on bills but lets inventory be written. The batch update
    // therefore succeeds and the line update fails, which is the case where the batch has to be
    // rolled back.
    shop.exec(
        QStringLiteral("CREATE TRIGGER refuse_line BEFORE UPDATE OF sqty ON bills "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    GridKeyResult r = change_quantity(s, 1, QuantityKey::Plus, context());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, t::kQtyUnknownError);
    EXPECT_EQ(r.messages[0].title, t::kTitleQtyLinePlus);
    EXPECT_TRUE(r.stopped);
    // 30 - 4 - 8 is 18, the figure before the key. A batch write left standing without its line
    // would show 17.
    EXPECT_EQ(stock("a_sqty", batch), 18);
    EXPECT_EQ(shown(s, 1), 4);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
    shop.exec(QStringLiteral("DROP TRIGGER refuse_line"));

    // Only the grid's cell is changed, to a batch id that finds no batch; the stored line keeps
    // its true one. Row 1 is still sound, so the division fails on its second step.
    s.lines.setData(s.lines.index(2, col::kBatchId), QStringLiteral("999"));
    r = divide_quantities(s, 2, context());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].title, t::kTitleQtyBatch);
    EXPECT_EQ(stored(s, 1), 2);
    EXPECT_EQ(stored(s, 2), 8);
    // Row 1 went from 4 to 2 and gave 2 units back to the 18. Row 2 kept its 8, so each row is
    // settled by itself and a later failure does not undo the earlier ones.
    EXPECT_EQ(stock("a_sqty", batch), 20);
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(GridKeys, AReopenedCreditBillsPostingFollowsEachChange) {
    const qint64 debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));
    BillState s(BillKind::Credit);
    key_line(s, shop, product, QStringLiteral("5"));
    key_line(s, shop, product, QStringLiteral("3"));
    BillHeader h;
    h.date = QDate(2026, 12, 13);
    h.account = debtor;
    h.account_name = QStringLiteral("Ravi Stores");
    const SaveResult saved = save_bill(s, h, shop.documents(BillKind::Credit), yes);
    ASSERT_TRUE(saved.saved);
    BillState again(BillKind::Credit);
    ASSERT_TRUE(
        reopen_bill(again, QString::number(saved.bill_no), shop.documents(BillKind::Credit), yes)
            .loaded);
    // Neither key is followed by a save, so the posting must be brought up to date by the keys
    // themselves. Row 1 goes 5, 6, then 3; row 2 goes from 3 to 1, because credit rounds 1.5 down.
    change_quantity(again, 1, QuantityKey::Plus, context());
    divide_quantities(again, 2, context());
    EXPECT_EQ(shown(again, 1), 3);
    EXPECT_EQ(shown(again, 2), 1);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT amount FROM daybok WHERE vouctype = 'SR'"))
                  .value<Currency>(),
              again.lines.total(0));
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

// Each line keeps the MRP basis it was keyed with: whatever the window's box
// shows, the grid's keys work a line's amount out by its own flag, so the
// grid, the stored line and a reopened credit bill's posting agree.
TEST_F(GridKeys, ALineIsWorkedOutByItsOwnMrpBasis) {
    const qint64 debtor = shop.add_debtor(QStringLiteral("Ravi Stores"));
    const qint64 vat4 = [this] {
        BatchSpec b;
        b.batch = QStringLiteral("V4");
        b.vat = 4;
        return shop.add_batch(product, b);
    }();
    BillState s(BillKind::Credit);
    qb::testing::list_into(s, shop.file(), product);
    // The product has several batches, so the wanted one is looked up by its counter and no order
    // is assumed. The list must have been filled by list_into first; a batch that is not listed
    // gives -1.
    const auto index_of = [&](qint64 counter) {
        for (size_t i = 0; i < s.batch_rows.size(); ++i)
            if (s.batch_rows[i].counter == counter) return static_cast<int>(i);
        return -1;
    };
    LineEntry on_mrp = qb::testing::entry_for(s, index_of(vat4), QStringLiteral("5"));
    on_mrp.mrp_basis = true;  // VAT on the MRP: 5 x (10 + 0.48)
    ASSERT_TRUE(add_line(s, on_mrp, shop.context(), yes).outcome.ok);
    ASSERT_EQ(s.lines.cell(1, col::kAmount), QStringLiteral("52.40"));
    // This line leaves mrp_basis alone, so its 4 % is worked out on the rate: 10 + 0.40 is 10.40 a
    // unit. The line before it pays 0.48, which is 4 % of 12. The same batch thus gives two
    // different amounts per unit.
    LineEntry plain = qb::testing::entry_for(s, index_of(vat4), QStringLiteral("3"));
    ASSERT_TRUE(add_line(s, plain, shop.context(), yes).outcome.ok);
    BillHeader h;
    h.date = QDate(2026, 12, 13);
    h.account = debtor;
    h.account_name = QStringLiteral("Ravi Stores");
    const SaveResult saved = save_bill(s, h, shop.documents(BillKind::Credit), yes);
    ASSERT_TRUE(saved.saved);
    const auto posting = [&] {
        return shop.value(QStringLiteral("SELECT amount FROM daybok WHERE vouctype = 'SR'"))
            .value<Currency>();
    };
    ASSERT_EQ(posting().to_text2(), QStringLiteral("83.60"));  // 52.40 + 3 x 10.40

    BillState again(BillKind::Credit);
    ASSERT_TRUE(
        reopen_bill(again, QString::number(saved.bill_no), shop.documents(BillKind::Credit), yes)
            .loaded);
    // The keys work each line out by its own flag, whatever the window shows.
    again.lines.recompute(1);
    EXPECT_EQ(again.lines.cell(1, col::kAmount), QStringLiteral("52.40"));
    change_quantity(again, 1, QuantityKey::Plus, context());
    // Six units at 10.48 make 62.88. Had the key used the rate as the basis, the cell would show
    // 62.40.
    EXPECT_EQ(again.lines.cell(1, col::kAmount), QStringLiteral("62.88"));
    change_quantity(again, 2, QuantityKey::Minus, context());
    // Two units at 10.40 make 20.80; on the MRP basis they would make 20.96. The two lines are
    // changed one after the other, so a basis carried over from the first would show here.
    EXPECT_EQ(again.lines.cell(2, col::kAmount), QStringLiteral("20.80"));
    EXPECT_EQ(posting(), again.lines.total(0));
    // Saving works the bill out again from its lines. The posting must come to 62.88 + 20.80 =
    // 83.68, the sum the keys had already reached.
    ASSERT_TRUE(save_bill(again, h, shop.documents(BillKind::Credit), yes).saved);
    EXPECT_EQ(posting().to_text2(), QStringLiteral("83.68"));
    EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

TEST_F(GridKeys, ProfitIsTheStoredLinesRateAfterDiscountLessCost) {
    BillState s(BillKind::Cash);
    s.current_slot = 1;
    ProfitResult p = bill_profit(s, context());
    EXPECT_EQ(p.outcome.message.text, t::profit_text(QStringLiteral("0.00")));
    key_line(s, shop, product, QStringLiteral("10"));
    key_line(s, shop, product, QStringLiteral("1"));
    // On a bill line the mrp column serves here as the discount in percent. The rate of 5 less 10
    // % is 4.50, less the cost of 3 is 1.50, and ten units give the profit of 15 expected below.
    shop.exec(QStringLiteral("UPDATE bills SET rate = ?, mrp = '10', pc = ? WHERE count = ?"),
              {QVariant::fromValue(Currency::from_units(5)),
               QVariant::fromValue(Currency::from_units(3)), s.lines.cell(1, col::kLineId)});
    // A line without a cost adds nothing to the profit. Were the missing cost taken as zero, the
    // unit's whole rate would be added and the total would pass 15.
    shop.exec(QStringLiteral("UPDATE bills SET pc = NULL WHERE count = ?"),
              {s.lines.cell(2, col::kLineId)});
    p = bill_profit(s, context());
    EXPECT_EQ(p.profit, Currency::from_units(15));
    EXPECT_EQ(p.outcome.message.title, t::kTitleAtYourResponsibility);
    EXPECT_TRUE(p.outcome.message.text.startsWith(
        QStringLiteral("PROFIT IN THIS BILL IS Rs. : 15.00   INCASE OF")));
}
