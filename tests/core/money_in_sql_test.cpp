// Money in SQL: the functions every connection carries and the declared type
// of computed money columns, on the expressions the windows and lists run.
#include <gtest/gtest.h>

#include "core/db/database.h"
#include "support/shop.h"

using qb::Currency;
using qb::db::Database;
using qb::db::OpenMode;
using qb::testing::BatchRow;
using qb::testing::Shop;

namespace {

// Lets expected amounts be written as decimal text and compared as Currency, so no double enters
// the expectation. Text that does not parse makes value() fail instead of giving a zero amount.
Currency money(const char* text) { return Currency::parse(QString::fromLatin1(text)).value(); }

}  // namespace

// The number is read from the front: blanks before it are skipped and text after it is ignored, so
// ' 2.5ml' gives 2.5. Text that does not begin with a number gives 0, as 'TAB 10' does, and values
// that are already numbers pass through.
TEST(MoneyInSql, ValReadsTheLeadingNumberOfAText) {
    Shop shop;
    auto db = shop.open();
    const struct {
        QVariant in;
        double out;
    } cases[] = {{QStringLiteral("10"), 10},
                 {QStringLiteral("10 TAB"), 10},
                 {QStringLiteral(" 2.5ml"), 2.5},
                 {QStringLiteral("TAB 10"), 0},
                 {QStringLiteral(""), 0},
                 {QStringLiteral("10.00"), 10},
                 {15, 15},
                 {7.25, 7.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT val(?)"), {c.in}).toDouble(), c.out)
            << c.in.toString().toStdString();
    // NULL stays NULL, unlike the empty text, which counts as 0.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT val(NULL)")).isNull());
}

TEST(MoneyInSql, MoneyBecomesANumberAndComesBackRoundedHalfToEven) {
    Shop shop;
    auto db = shop.open();
    EXPECT_DOUBLE_EQ(db->scalar(QStringLiteral("SELECT money_to_number(?)"),
                                {QVariant::fromValue(money("12.5"))})
                         .toDouble(),
                     12.5);
    // 0.03125 and 0.09375 are 1/32 and 3/32, exact in binary, so both are true ties at the fourth
    // decimal. The first goes down to 0.0312 and the second up to 0.0938, each to the even digit;
    // rounding half up would give 0.0313 for the first.
    const auto row = db->query_one(QStringLiteral(
        "SELECT number_to_money(0.03125) AS \"a [CURRENCY]\", number_to_money(0.09375) AS "
        "\"b [CURRENCY]\", number_to_money(3) AS \"c [CURRENCY]\", number_to_money(NULL) AS "
        "\"d [CURRENCY]\""));
    ASSERT_TRUE(row);
    // The bracketed part of the alias declares the column's type and is not part of its name, so
    // callers look values up by the plain name.
    EXPECT_EQ(row->names(), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(row->value(QStringLiteral("a")).value<Currency>(), money("0.0312"));
    EXPECT_EQ(row->value(QStringLiteral("b")).value<Currency>(), money("0.0938"));
    EXPECT_EQ(row->value(QStringLiteral("c")).value<Currency>(), money("3"));
    EXPECT_TRUE(row->is_null(QStringLiteral("d")));
}

// The batch list's cost per unit: the pack rate less its discount, spread over
// paid and free packs, per unit; an opening-stock batch's rate as it is.
TEST(MoneyInSql, TheBatchListCostPerUnitMatchesTheWindowsFigures) {
    Shop shop;
    const qint64 product = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    const struct {
        const char* packing;
        double paid, free;
        const char* rate;
        const char* discount;
        // An op of 1 makes the statement return pur_rate untouched; other values take the
        // calculated branch.
        int op;
        // The cost keeps four decimals, while the text beside it is the same amount at two: 0.9091
        // is shown as 0.91.
        const char* cost;
        const char* shown;
    } cases[] = {
        {"1", 10, 1, "10", "0", 0, "9.0909", "9.09"},      // free packs lower the cost
        {"1", 10, 0, "10", "10.00", 0, "9.0000", "9.00"},  // 10 % discount
        {"10", 10, 1, "10", "0", 0, "0.9091", "0.91"},     // ten units per pack
        {"10", 10, 0, "10", "10.00", 0, "0.9000", "0.90"},
        {"10 TAB", 4, 0, "25", "0", 4, "2.5000", "2.50"},  // packing with text after the number
        {"1", 40, 0, "0.85", "0", 1, "0.8500", "0.85"},    // opening stock: the rate unchanged
    };
    for (const auto& c : cases) {
        BatchRow b;
        b.product = product;
        b.packing = QString::fromLatin1(c.packing);
        b.paid = c.paid;
        b.free = c.free;
        b.pur_rate = money(c.rate);
        b.discount = QString::fromLatin1(c.discount);
        b.op = c.op;
        const qint64 counter = shop.add_batch(b);
        // For the first case this is 10 x 10 paid packs / 11 packs in all / 1 unit = 9.0909. With
        // a packing of 10 the same sum gives 0.9091 a unit. The discount is stored as text, so it
        // goes through val() like the packing.
        const auto row = shop.open()->query_one(
            QStringLiteral(
                "SELECT iif(op = 1, pur_rate, number_to_money((((money_to_number(pur_rate) "
                "- (money_to_number(pur_rate) * 0.01 * val(extra1))) * pur_sqty) / "
                "(pur_sqty + pur_fqty)) / val(packing))) AS \"pc [CURRENCY]\" "
                "FROM inventory WHERE counter = ?"),
            {counter});
        ASSERT_TRUE(row);
        const Currency pc = row->currency(QStringLiteral("pc"));
        EXPECT_EQ(pc, money(c.cost)) << c.packing << " " << c.rate << " " << c.discount;
        EXPECT_EQ(pc.to_text2(), QString::fromLatin1(c.shown));
        // A computed column would otherwise be a plain number; the alias's declared type is what
        // has to bring it back as Currency.
        EXPECT_EQ(row->value(QStringLiteral("pc")).metaType(), QMetaType::fromType<Currency>());
    }
}

TEST(MoneyInSql, TheCreditWindowsRateIsThePurchaseRatePerUnitPlusItsVat) {
    Shop shop;
    const auto& s = shop.add_sample();  // Dolo: 30.00 a pack of 15, purchase VAT 5 %
    // sale_rate is used as a percentage here: 30.00 / 15 = 2.00 a unit, times 1 + 5 x .01, gives
    // 2.10.
    const auto row = shop.open()->query_one(
        QStringLiteral("SELECT number_to_money((money_to_number(pur_rate) / val(packing)) * "
                       "(1 + (sale_rate * .01))) AS \"rate [CURRENCY]\" FROM inventory "
                       "WHERE counter = ?"),
        {s.dolo_bought});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->currency(QStringLiteral("rate")), money("2.10"));
}

TEST(MoneyInSql, CounterBillAmountsAreTheSumOfQuantityTimesRate) {
    Shop shop;
    {
        // The block ends this connection before the query below opens the file again.
        auto db = shop.open();
        const struct {
            int bill;
            double qty;
            const char* rate;
        } lines[] = {{1, 2, "12.50"}, {1, 3, "1.43"}, {2, 1, "30.25"}, {2, 0.5, "0.01"}};
        for (const auto& l : lines)
            db->exec(QStringLiteral("INSERT INTO bills (op, inv_no_counter, inv_date, sqty, rate) "
                                    "VALUES (2, ?, '2026-05-02', ?, ?)"),
                     {l.bill, l.qty, QVariant::fromValue(money(l.rate))});
    }
    // Bill 1 is 2 x 12.50 + 3 x 1.43 = 29.29. Bill 2 is 30.25 + 0.5 x 0.01 = 30.255, which shows
    // that the sum is not rounded to two decimals. Rounding happens once, after the sum.
    const auto rows = shop.open()->query(
        QStringLiteral(
            "SELECT number_to_money(sum(sqty * money_to_number(rate))) AS \"amount [CURRENCY]\", "
            "inv_no_counter AS cbn FROM bills WHERE inv_date = ? AND inv_no_counter > 0 "
            "GROUP BY inv_no_counter ORDER BY inv_no_counter"),
        {QDate(2026, 5, 2)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].currency(QStringLiteral("amount")), money("29.29"));
    EXPECT_EQ(rows[1].currency(QStringLiteral("amount")), money("30.255"));
}

TEST(MoneyInSql, TheExcessStockListAveragesRatesAndCountsUnitsByPacking) {
    Shop shop;
    const auto& s = shop.add_sample();
    shop.open()->exec(QStringLiteral("UPDATE inventory SET packing = 'TAB' WHERE counter = ?"),
                      {s.crocin_opening});  // no leading number: counts 0 units a pack
    // The batch whose packing is now 'TAB' adds nothing to tqty, since val() gives 0 for it. It
    // still counts in the average rate and in asqty, neither of which reads the packing.
    const auto row = shop.open()->query_one(
        QStringLiteral("SELECT number_to_money(avg(money_to_number(inventory.unit_rate))) AS "
                       "\"urate [CURRENCY]\", sum((inventory.pur_sqty + inventory.pur_fqty) * "
                       "val(inventory.packing)) AS tqty, sum(inventory.a_sqty) AS asqty "
                       "FROM inventory, medicines WHERE medicines.mcode = inventory.mcode "
                       "AND inventory.mcode = ? GROUP BY inventory.mcode"),
        {s.crocin});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->currency(QStringLiteral("urate")), money("1.43"));
    EXPECT_DOUBLE_EQ(row->real(QStringLiteral("tqty")), 110);
    EXPECT_DOUBLE_EQ(row->real(QStringLiteral("asqty")), 150);
}

TEST(MoneyInSql, TheOrderListsCostComesBackAsMoney) {
    Shop shop;
    const auto& s = shop.add_sample();  // the supplier is preference 1 of the maker
    {
        auto db = shop.open();
        db->exec(QStringLiteral("UPDATE medicines SET sup1 = ? WHERE mcode = ?"),
                 {s.supplier, s.dolo});
    }
    auto db = shop.open();
    for (const QString& q : {QStringLiteral("query4"), QStringLiteral("query7")}) {
        // The same supplier is bound to the three parameters of either stored query.
        const auto rows = db->run_query(q, {s.supplier, s.supplier, s.supplier});
        // An empty result would leave the loop below with nothing to check.
        ASSERT_FALSE(rows.empty()) << q.toStdString();
        for (const auto& r : rows) {
            if (r.integer(QStringLiteral("mccode")) != s.dolo) continue;
            EXPECT_EQ(r.value(QStringLiteral("cost")).metaType(), QMetaType::fromType<Currency>());
            EXPECT_EQ(r.currency(QStringLiteral("cost")), money("30")) << q.toStdString();
        }
    }
}
