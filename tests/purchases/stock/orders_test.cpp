// The order window's list and order, the trial order run, the sales of ten
// days, the products still short after an order and the product input view.
#include "purchases/orders.h"

#include <gtest/gtest.h>

#include "entry_shop.h"
#include "purchases/order_store.h"
#include "purchases/product_inputs.h"
#include "purchases/purchases_text.h"
#include "purchases/trial_orders.h"

using namespace qb;
using namespace qb::purchases;

namespace {

// Runs one UPDATE on a single product. The assignments go into the SQL as text, so they may hold
// literals such as ord1 = 7 as well as placeholders. Values must hold exactly one entry for each
// placeholder, in the same order.
void set_product(const qb::testing::Shop& shop, qint64 mcode, const QString& assignments,
                 const db::Params& values) {
    db::Params p = values;
    // The product code has to be bound last, because the placeholder of the WHERE clause stands
    // after those of the assignments.
    p.push_back(mcode);
    shop.open()->exec(QStringLiteral("UPDATE medicines SET %1 WHERE mcode = ?").arg(assignments),
                      p);
}

// Adds one sold line straight to the bills table. The tests vary op, the kind of bill, to see
// which kinds a query counts; the user is fixed at 1.
void bill_line(const qb::testing::Shop& shop, qint64 mcode, double units, const QDate& day,
               int op = 1) {
    shop.open()->exec(QStringLiteral("INSERT INTO bills (op, medcode, sqty, inv_date, userid) "
                                     "VALUES (?, ?, ?, ?, 1)"),
                      {op, mcode, units, day});
}

// Reads the named columns of one product back as text, joined by commas without spaces, so that
// several columns compare in one expectation, as in "7,8,9". The product must exist, since the row
// is used without a test for an empty result.
QString fields(const qb::testing::Shop& shop, qint64 mcode, const QString& columns) {
    const auto r = shop.open()->query_one(
        QStringLiteral("SELECT %1 FROM medicines WHERE mcode = ?").arg(columns), {mcode});
    QStringList out;
    for (int i = 0; i < r->size(); ++i) out << r->at(i).toString();
    return out.join(u',');
}

}  // namespace

// Listing is also a write: products that do not make the list lose their three order quantities.
// Both products start with the same supplier, minimum and quantities, so the stock alone decides
// which is listed and which is cleared.
TEST(Orders, ShowListsTheLowProductsAndClearsTheOrdersOfTheOthers) {
    qb::testing::EntryShop shop;
    const qint64 medi = shop.add_supplier(QStringLiteral("Medi Distributors"));
    const qint64 idle = shop.add_supplier(QStringLiteral("Idle Agencies"));
    for (qint64 p : {shop.vitamin, shop.syrup})
        set_product(shop, p,
                    QStringLiteral("sup1 = ?, stock_Level = 50, ord1 = 7, ord2 = 8, ord3 = 9"),
                    {medi});
    // With a minimum of 50, the 20 here is low and the 50 of the syrup is not: the product must be
    // below its minimum, as reaching it is enough to stay off the list.
    shop.add_batch(shop.vitamin, 20);  // below its minimum
    shop.add_batch(shop.syrup, 50);    // at its minimum

    OrderListing r = list_for_order(shop.file(), medi, false, false);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    ASSERT_EQ(r.rows.size(), 1U);
    EXPECT_EQ(r.rows[0][order_col::kName], QStringLiteral("VITAMIN C"));
    EXPECT_EQ(r.rows[0][order_col::kStock], QStringLiteral("20"));
    EXPECT_EQ(r.rows[0][order_col::kSup1], QStringLiteral("Medi Distributors"));
    EXPECT_EQ(r.rows[0][order_col::kCode1], QString::number(medi));
    EXPECT_EQ(r.rows[0][order_col::kProduct], QString::number(shop.vitamin));
    // The syrup was left off the list, so its 7, 8 and 9 are now zero in the database, while the
    // listed product keeps its own.
    EXPECT_EQ(fields(shop, shop.syrup, QStringLiteral("ord1, ord2, ord3")),
              QStringLiteral("0,0,0"));
    EXPECT_EQ(fields(shop, shop.vitamin, QStringLiteral("ord1, ord2, ord3")),
              QStringLiteral("7,8,9"));

    // The call above set this quantity to 0, so it needs a new value; otherwise a reset by the
    // next call could not be told from no reset.
    set_product(shop, shop.syrup, QStringLiteral("ord1 = 4"), {});
    r = list_for_order(shop.file(), medi, false, true);  // all products: nothing reset
    EXPECT_EQ(r.rows.size(), 2U);
    EXPECT_EQ(fields(shop, shop.syrup, QStringLiteral("ord1")), QStringLiteral("4"));

    struct Case {
        qint64 supplier;
        QString message;
    };
    // No supplier chosen and a supplier that no product names are separate failures, each with its
    // own message.
    for (const Case& c : {Case{0, text::kInvalidSelection}, Case{idle, text::kNoSupplierRecords}}) {
        r = list_for_order(shop.file(), c.supplier, true, false);
        EXPECT_FALSE(r.outcome.ok);
        EXPECT_EQ(r.outcome.message.text, c.message);
    }
}

// Saves the quantities of all three preferences for each row, but writes order lines only where
// the preference names the chosen supplier and the quantity is above zero. The outcome's code
// carries the order number.
TEST(Orders, ProcessOrderWritesTheChosenSuppliersLinesAndKeepsEveryQuantity) {
    qb::testing::EntryShop shop;
    const qint64 medi = shop.add_supplier(QStringLiteral("Medi Distributors"));
    const qint64 other = shop.add_supplier(QStringLiteral("Other Pharma"));
    const qint64 third = shop.add_product(QStringLiteral("ZINC"), QStringLiteral("15"));
    // The 5 in every column tells the outcomes apart: a quantity left alone reads 5 afterwards and
    // a cleared one reads 0.
    for (qint64 p : {shop.vitamin, shop.syrup, third})
        set_product(shop, p, QStringLiteral("ord1 = 5, ord2 = 5, ord3 = 5"), {});
    const QString m = QString::number(medi), o = QString::number(other);
    // Each row holds the product code, the three quantities as typed and the three supplier codes,
    // all as text. The position in the second and third list is the preference, so quantity and
    // supplier pair up by index.
    const std::vector<OrderRow> rows = {
        // preference 1 another supplier's; 2 the chosen one's; 3 empty
        {QString::number(shop.vitamin),
         {QStringLiteral("12"), QStringLiteral("40000"), QString()},
         {o, m, o}},
        // chosen as 1 and 3: two lines; 2 is zero
        {QString::number(shop.syrup),
         {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2")},
         {m, o, m}},
        // negative and no number: kept / cleared
        {QString::number(third),
         {QStringLiteral("-4"), QStringLiteral("x"), QStringLiteral("-1")},
         {m, m, m}},
    };
    const QDate today(2026, 12, 14);
    purchases::Outcome r = process_order(shop.file(), medi, rows, today);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(r.code, 1);  // the first order
    QStringList lines;
    // Sorting by rowid gives the lines in the order they were written, which the expectation below
    // depends on.
    for (const db::Row& l : shop.open()->query(
             QStringLiteral("SELECT ono, mcode, supcode, qty, Date FROM o ORDER BY rowid")))
        lines << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(l.integer(QStringLiteral("ono")))
                     .arg(l.integer(QStringLiteral("mcode")))
                     .arg(l.integer(QStringLiteral("supcode")))
                     .arg(l.real(QStringLiteral("qty")))
                     .arg(l.date(QStringLiteral("Date")).toString(Qt::ISODate));
    const QString d = today.toString(Qt::ISODate);
    // Lines come out preference by preference, not row by row: the syrup's 3 from preference 1,
    // the vitamin's 40000 from preference 2, then the syrup's 2 from preference 3. The vitamin's
    // 12 belongs to the other supplier and gives no line here.
    EXPECT_EQ(lines,
              QStringList({QStringLiteral("1:%1:%2:3:%3").arg(shop.syrup).arg(medi).arg(d),
                           QStringLiteral("1:%1:%2:40000:%3").arg(shop.vitamin).arg(medi).arg(d),
                           QStringLiteral("1:%1:%2:2:%3").arg(shop.syrup).arg(medi).arg(d)}));
    // The 12 is stored although it gave no order line, and the empty third box is stored as 0.
    EXPECT_EQ(fields(shop, shop.vitamin, QStringLiteral("ord1, ord2, ord3")),
              QStringLiteral("12,40000,0"));  // no 16-bit limit
    EXPECT_EQ(fields(shop, shop.syrup, QStringLiteral("ord1, ord2, ord3")),
              QStringLiteral("3,0,2"));
    // The negative entries -4 and -1 leave the old 5 in place, while the "x" that is no number
    // becomes 0.
    EXPECT_EQ(fields(shop, third, QStringLiteral("ord1, ord2, ord3")), QStringLiteral("5,0,5"));

    // An order without rows still reports the number it would use, here 2. As nothing is stored
    // under it, the next call gets 2 again. In that call the vitamin's 12 is the one quantity
    // above zero that names this supplier.
    r = process_order(shop.file(), other, {}, today);
    EXPECT_EQ(r.code, 2);  // no line written: the number is free again
    r = process_order(shop.file(), other, rows, today);
    EXPECT_EQ(r.code, 2);
}

TEST(Orders, TheWindowsSmallRules) {
    // Quantity times price, to two decimals: 3 x 12.50 = 37.50. An empty or unreadable quantity
    // gives no value at all, which differs from a value of zero.
    EXPECT_EQ(approximate_value(QStringLiteral("3"), QStringLiteral("12.50")),
              QStringLiteral("37.50"));
    EXPECT_EQ(approximate_value(QString(), QStringLiteral("12.50")), std::nullopt);
    EXPECT_EQ(approximate_value(QStringLiteral("x"), QStringLiteral("12.50")), std::nullopt);
    EXPECT_TRUE(unmarked(QStringLiteral("5"), QStringLiteral("5")));
    EXPECT_FALSE(unmarked(QStringLiteral("6"), QStringLiteral("5")));
    // Empty cells are passed over in the sum: 37.50 + 2.25 = 39.75.
    EXPECT_EQ(total_value_text({QStringLiteral("37.50"), QString(), QStringLiteral("2.25")}),
              QStringLiteral("Total App Value is  : Rs. 39.75"));
    struct Case {
        std::optional<QString> answer;
        std::optional<qint64> number;
    };
    // Only a whole number above zero is accepted as an order number. A cancelled box, an empty
    // answer, trailing letters and 0 all give nothing, so a caller cannot tell them apart by the
    // result.
    for (const Case& c :
         {Case{QStringLiteral("7"), 7}, Case{QString(), std::nullopt},
          Case{QStringLiteral("7A"), std::nullopt}, Case{std::nullopt, std::nullopt},
          Case{QStringLiteral("0"), std::nullopt}})
        EXPECT_EQ(order_number_answer(c.answer), c.number)
            << c.answer.value_or("(cancel)").toStdString();
    EXPECT_EQ(days_answer(QStringLiteral("10")), 10);
    EXPECT_EQ(days_answer(QString()), std::nullopt);
    EXPECT_EQ(days_answer(std::nullopt), std::nullopt);
}

// Sales are summed for bills of kind 1 and 2, from ten days before today up to and including
// today. Of the four lines only 4 and 2.5 qualify, and their sum of 6.5 is rounded half to even;
// rounding half up would give 7.
TEST(Orders, PreviousSalesCountCashAndCounterBillsFromTheFirstDay) {
    qb::testing::EntryShop shop;
    const QDate today(2026, 12, 14);
    bill_line(shop, shop.vitamin, 4, today.addDays(-10), 1);  // the first day counts
    bill_line(shop, shop.vitamin, 2.5, today, 2);             // counter bill
    bill_line(shop, shop.vitamin, 9, today.addDays(-11), 1);  // before the days
    bill_line(shop, shop.vitamin, 9, today, 3);               // a credit bill
    // The answers stand in the order of the product codes passed in, and a product without sales
    // gets a 0 so that the positions still match.
    const PreviousSales s = previous_sales(
        shop.file(), {QString::number(shop.vitamin), QString::number(shop.syrup)}, 10, today);
    ASSERT_TRUE(s.outcome.ok);
    EXPECT_EQ(s.sold, (std::vector<double>{6, 0}));  // 6.5 to the even 6

    // The third argument is a step added to the minimum, and the level returned is the one after
    // the change. A product that does not exist gives no level instead of a zero.
    const LevelChange up = change_stock_level(shop.file(), shop.vitamin, 1);
    EXPECT_EQ(up.level, 1.0);
    EXPECT_EQ(change_stock_level(shop.file(), 999999, 1).level, std::nullopt);
}

// Suppliers are ranked by the packs bought from them, so b with 20 comes before a with 5. With
// only two suppliers to place, the third preference keeps its old 3, and the syrup, which has no
// batches, keeps all of its preferences.
TEST(Orders, AutoUpdateFillsThePreferenceSuppliersBestFirst) {
    qb::testing::EntryShop shop;
    const qint64 a = shop.add_supplier(QStringLiteral("A Agencies"));
    const qint64 b = shop.add_supplier(QStringLiteral("B Pharma"));
    set_product(shop, shop.vitamin, QStringLiteral("sup1 = 1, sup2 = 2, sup3 = 3"), {});
    set_product(shop, shop.syrup, QStringLiteral("sup1 = 1, sup2 = 2, sup3 = 3"), {});
    for (const auto& [sup, packs] : {std::pair{a, 5.0}, std::pair{b, 20.0}}) {
        qb::testing::BatchRow r;
        r.product = shop.vitamin;
        r.supplier = sup;
        r.paid = packs;
        shop.add_batch(r);
    }
    const purchases::Outcome r = update_preference_suppliers(shop.file());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message.text, text::kRecordsUpdated);
    EXPECT_EQ(fields(shop, shop.vitamin, QStringLiteral("sup1, sup2, sup3")),
              QStringLiteral("%1,%2,3").arg(b).arg(a));
    EXPECT_EQ(fields(shop, shop.syrup, QStringLiteral("sup1, sup2, sup3")),
              QStringLiteral("1,2,3"));
}

// Covers the three rules the trial run is built from. Mind the order of the members: the supplier
// rows give supplier, paid, free, while a Scheme gives paid, free, supplier. A held scheme of 30 +
// 2 has 15 paid per free, so the 12 of 60 + 5 does not replace it.
TEST(TrialOrders, TheWeeksSalesAgainstTheStockAndTheSchemeWalk) {
    struct Case {
        double sold, stock;
        std::optional<double> order;
    };
    // A quarter of the sales is set against the stock, and the excess is rounded half to even: 100
    // / 4 - 20 = 5, 10 / 4 - 2 = 0.5 gives 0, and 14 / 4 - 0 = 3.5 gives 4. When the quarter is
    // not above the stock, as with 8 / 4 against 2, there is no order. That differs from an order
    // of 0, which the run still writes.
    for (const Case& c : {Case{100, 20, 5.0}, Case{10, 2, 0.0}, Case{0, 0, std::nullopt},
                          Case{8, 2, std::nullopt}, Case{14, 0, 4.0}})
        EXPECT_EQ(trial_order_quantity(c.sold, c.stock), c.order) << c.sold << " " << c.stock;

    // 10 paid per free, then 12 per free: the second replaces the first.
    EXPECT_EQ(choose_scheme({}, {{7, 100, 10}, {8, 60, 5}}), (Scheme{60, 5, 8}));
    // Rows without free goods are passed over; a held scheme is compared.
    EXPECT_EQ(choose_scheme({30, 2, 4}, {{7, 100, 0}, {8, 60, 5}}), (Scheme{30, 2, 4}));
    // The third's ties are kept.
    const auto top = top_three({{1, 90, 0}, {2, 80, 0}, {3, 70, 0}, {4, 70, 0}, {5, 60, 0}});
    // Four rows come back although three are asked for: suppliers 3 and 4 both have 70, so the cut
    // falls after the tie and only the 60 is dropped.
    ASSERT_EQ(top.size(), 4U);
    EXPECT_EQ(top.back().supplier, 4);
}

// Runs the whole chain on stored data: sales between two dates, stock that has not expired, the
// ranking of suppliers and the choice of a scheme. A product that needs no order must keep what it
// had.
TEST(TrialOrders, TheRunWritesOnlyProductsToOrder) {
    qb::testing::EntryShop shop;
    const QDate today(2026, 12, 14);
    const QDate start = today.addMonths(-1);
    const qint64 idle = shop.add_product(QStringLiteral("IDLE"), QStringLiteral("1"));
    // The 3 and 9 are marks: where they are still there after the run, the product was not
    // written.
    set_product(shop, idle, QStringLiteral("ord1 = 3, ord1_sup = 9"), {});
    set_product(shop, shop.syrup, QStringLiteral("ord1 = 3, ord1_sup = 9"), {});
    bill_line(shop, shop.vitamin, 60, today.addDays(-3), 1);
    bill_line(shop, shop.vitamin, 40, start.addDays(1), 5);  // any kind of line
    // Only the 60 and the 40 lie inside the period, which makes 100. If one of these two lines
    // were counted, 600 / 4 - 20 would order 130 instead of 5.
    bill_line(shop, shop.vitamin, 500, start);               // both end days left out
    bill_line(shop, shop.vitamin, 500, today);
    bill_line(shop, shop.syrup, 10, today.addDays(-1));  // 2.5 over 2 units: 0
    const auto batch = [&](qint64 product, qint64 supplier, double paid, double free, double units,
                           const QDate& expiry, int op = 0) {
        qb::testing::BatchRow b;
        b.product = product;
        b.supplier = supplier;
        b.paid = paid;
        b.free = free;
        b.units_on_hand = units;
        b.expiry = expiry;
        b.op = op;
        shop.add_batch(b);
    };
    batch(shop.vitamin, 0, 200, 0, 20, QDate(2027, 1, 1), 1);   // opening stock ranks first
    batch(shop.vitamin, -1, 100, 10, 0, QDate(2027, 1, 1), 3);  // N.P. code ranks too
    batch(shop.vitamin, 7, 60, 5, 0, QDate(2027, 1, 1));
    // Counting these 50 units would raise the stock to 70, well above the week's 25, and the
    // product would get no order.
    batch(shop.vitamin, 8, 1, 0, 50, start);  // expires on the first day: not counted
    batch(shop.syrup, 7, 2, 0, 2, QDate(2027, 1, 1));

    EXPECT_FALSE(run_trial_orders(shop.file(), 2, today).outcome.ok);  // the super user's alone
    const TrialOrderResult r = run_trial_orders(shop.file(), 1, today);
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_EQ(r.outcome.message.text, text::kOver);
    // The order is 100 / 4 - 20 = 5, from supplier 0, who has the most paid packs with 200. That
    // batch has no free goods, so the scheme is sought further down: 100 + 10 is replaced by 60 +
    // 5 of supplier 7, which fills ord2, ord3 and ord2_sup.
    EXPECT_EQ(fields(shop, shop.vitamin, QStringLiteral("ord1, ord1_sup, ord2, ord3, ord2_sup")),
              QStringLiteral("5,0,60,5,7"));
    // A rounded order of 0 is still written together with its supplier, so the old 3 and 9 are
    // gone. The idle product had no sales and keeps both.
    EXPECT_EQ(fields(shop, shop.syrup, QStringLiteral("ord1, ord1_sup")), QStringLiteral("0,7"));
    EXPECT_EQ(fields(shop, idle, QStringLiteral("ord1, ord1_sup")), QStringLiteral("3,9"));
}

// The ten days end on the day before the given one, and a product gets a row only if it sold
// something in them. The syrup's one sale is too old, so a single row remains.
TEST(TenDaySales, TheDaysBeforeTheDayPerProduct) {
    qb::testing::EntryShop shop;
    const QDate day(2026, 12, 14);
    bill_line(shop, shop.vitamin, 3, day.addDays(-10));
    bill_line(shop, shop.vitamin, 2, day.addDays(-10), 3);
    bill_line(shop, shop.vitamin, 4, day.addDays(-1));
    bill_line(shop, shop.vitamin, 99, day);             // the day itself
    bill_line(shop, shop.syrup, 99, day.addDays(-11));  // eleven days before
    EXPECT_EQ(last_bill_date(shop.file()), day);
    const TenDaySales s = ten_day_sales(shop.file(), day);
    ASSERT_TRUE(s.outcome.ok);
    ASSERT_EQ(s.rows.size(), 1U);
    const QStringList& r = s.rows[0];
    ASSERT_EQ(r.size(), 18);
    EXPECT_EQ(r[0], QStringLiteral("VITAMIN C"));
    // Cells 3 to 12 are the ten days, oldest first. D1 is ten days before the given day and adds
    // up its two bills of different kinds, 3 + 2 = 5.
    EXPECT_EQ(r[3], QStringLiteral("5"));  // D1
    // A day without sales is shown as an empty cell, not as 0.
    EXPECT_EQ(r[4], QString());
    EXPECT_EQ(r[12], QStringLiteral("4"));  // D10
    // The first of these cells is the total of the ten days, 5 + 4 = 9.
    EXPECT_EQ(r.mid(13, 3),
              QStringList({QStringLiteral("9"), QStringLiteral("4"), QStringLiteral("3")}));
    // Thirty days on, the ten days before the date hold no bill at all, and the result is a
    // message.
    EXPECT_EQ(ten_day_sales(shop.file(), day.addDays(30)).outcome.message.text,
              text::kNoTransaction);
}

// Asking for a supplier's products also tidies up: a product whose stock has reached its minimum
// again loses its ord1_plcd mark and is left out of the rows.
TEST(Unsupplied, ProductsBackAtTheirMinimumLoseTheirMarks) {
    qb::testing::EntryShop shop;
    // The supplier is inserted by hand to give it the fixed code 31, which the products, the
    // batches and the expected choice all use.
    shop.open()->exec(
        QStringLiteral("INSERT INTO suppliers (supplier, supcode) VALUES ('Medi', 31)"));
    for (qint64 p : {shop.vitamin, shop.syrup}) {
        set_product(shop, p, QStringLiteral("sup1 = 31, ord1_plcd = -1, stock_Level = 10"), {});
        qb::testing::BatchRow b;
        b.product = p;
        b.supplier = 31;
        b.paid = 1;
        b.units_on_hand = p == shop.vitamin ? 4 : 10;  // the syrup is back at its minimum
        const qint64 c = shop.add_batch(b);
        shop.open()->exec(QStringLiteral("UPDATE inventory SET scheme = '2' WHERE counter = ?"),
                          {c});
    }
    // The name is stored as "Medi" but offered in capitals. This is read before the product list,
    // while both products still carry their marks.
    EXPECT_EQ(unsupplied_suppliers(shop.file()).suppliers, (Choices{{QStringLiteral("MEDI"), 31}}));
    Unsupplied u = unsupplied_products(shop.file(), 31);
    ASSERT_TRUE(u.outcome.ok);
    ASSERT_EQ(u.rows.size(), 1U);
    EXPECT_EQ(u.rows[0].mid(0, 3), QStringList({QStringLiteral("VITAMIN C"), QStringLiteral("10"),
                                                QStringLiteral("2")}));
    // The syrup has 10 units against a minimum of 10, so its mark is now 0. The vitamin, with 4,
    // keeps its -1.
    EXPECT_EQ(fields(shop, shop.syrup, QStringLiteral("ord1_plcd")), QStringLiteral("0"));
    EXPECT_EQ(fields(shop, shop.vitamin, QStringLiteral("ord1_plcd")), QStringLiteral("-1"));
    // No supplier chosen and a supplier with nothing outstanding are answered with different
    // messages.
    EXPECT_EQ(unsupplied_products(shop.file(), 0).outcome.message.text, text::kSelectSupplier);
    EXPECT_EQ(unsupplied_products(shop.file(), 77).outcome.message.text, text::kNoUnsupplied);
}

// The kind of input selects batches by their op: 0 for purchases, 3 for credit notes and 4 for
// delivery notes. All batches belong to one product, so a batch under the wrong kind would show up
// in the key lists.
TEST(ProductInputs, EachKindListsItsOwnBatchesAndTheEditKeepsTheVat) {
    qb::testing::EntryShop shop;
    const qint64 medi = shop.add_supplier(QStringLiteral("Medi Distributors"));
    const auto batch = [&](int op, qint64 supplier, double units, const QDate& billed) {
        qb::testing::BatchRow b;
        b.product = shop.vitamin;
        b.op = op;
        b.supplier = supplier;
        b.paid = 2;
        b.units_on_hand = units;
        b.sale_vat = 12.5;
        const qint64 c = shop.add_batch(b);
        // Every batch gets both a bill number and a delivery note number, as well as a customer
        // name, so the checks below show which of them each kind displays.
        shop.open()->exec(
            QStringLiteral("UPDATE inventory SET pur_bill_dt = ?, pur_bill_no = 'PB', "
                           "del_note_no = 'DN', cr_name = 'Walk In' WHERE counter = ?"),
            {billed, c});
        return c;
    };
    const qint64 older = batch(0, medi, 20, QDate(2026, 3, 1));
    const qint64 newer = batch(0, medi, 5, QDate(2026, 4, 1));
    const qint64 spent = batch(0, medi, 0, QDate(2026, 5, 1));
    const qint64 locked = batch(0, medi, 5, QDate(2026, 6, 1));
    shop.open()->exec(QStringLiteral("UPDATE inventory SET purchased = -1 WHERE counter = ?"),
                      {locked});
    const qint64 np = batch(3, -1, 5, QDate(2026, 4, 1));        // a bill's N.P. batch
    const qint64 debit_np = batch(4, -1, 5, QDate(2026, 4, 1));  // a debit note's

    // Cell 10 of a row holds the batch's counter as text, the same key that input_batch_for_edit
    // takes. Comparing these keys checks the selection and the order at once.
    const auto keys = [&](InputKind kind, bool stock_only) {
        QStringList out;
        for (const QStringList& r :
             product_inputs(shop.file(), shop.vitamin, kind, stock_only).rows)
            out << r[10];
        return out;
    };
    const auto k = [](qint64 c) { return QString::number(c); };
    // The latest bill date comes first. The spent batch appears only when batches without stock
    // are asked for, and the one marked as purchased is missing from both lists.
    EXPECT_EQ(keys(InputKind::Purchases, true), QStringList({k(newer), k(older)}));
    EXPECT_EQ(keys(InputKind::Purchases, false), QStringList({k(spent), k(newer), k(older)}));
    EXPECT_EQ(keys(InputKind::CreditNote, true), QStringList({k(np)}));
    EXPECT_EQ(keys(InputKind::DeliveryNotes, true), QStringList({k(debit_np)}));
    const ProductInputs p = product_inputs(shop.file(), shop.vitamin, InputKind::Purchases, true);
    EXPECT_EQ(p.rows[0].mid(0, 4),
              QStringList({QStringLiteral("1"), QStringLiteral("Medi Distributors"),
                           QStringLiteral("PB"), QStringLiteral("01/04/26")}));
    // A credit note's batch has no supplier, its code being -1, so the customer's name fills that
    // cell.
    EXPECT_EQ(product_inputs(shop.file(), shop.vitamin, InputKind::CreditNote, true).rows[0][1],
              QStringLiteral("Walk In"));
    const ProductInputs d =
        product_inputs(shop.file(), shop.vitamin, InputKind::DeliveryNotes, true);
    // For delivery notes the name stays empty, and the number shown is that of the note instead of
    // the bill.
    EXPECT_EQ(d.rows[0][1], QString());
    EXPECT_EQ(d.rows[0][2], QStringLiteral("DN"));
    EXPECT_EQ(product_inputs(shop.file(), shop.vitamin, InputKind::OpeningStock, true)
                  .outcome.message.text,
              text::kNoInputRecords);
    EXPECT_EQ(product_inputs(shop.file(), 0, InputKind::Purchases, true).outcome.message.text,
              text::kInvalidSelection);
    // The filter text must select by the same op as the list does, here 4 for delivery notes, or
    // the two would show different batches.
    EXPECT_EQ(input_selection(shop.vitamin, InputKind::DeliveryNotes),
              QStringLiteral("{inventory.op}=4 and {inventory.mcode}=%1").arg(shop.vitamin));

    // The last argument is the user: 1 may open the batch and 2 is refused. Being marked as
    // purchased keeps a batch out of the list but does not stop it from being opened by its key.
    const InputBatchEdit e = input_batch_for_edit(shop.file(), k(locked), 1);
    ASSERT_TRUE(e.outcome.ok);
    // The 12.5 stored with the batch comes back as text with two decimals.
    EXPECT_EQ(e.fields.vat, QStringLiteral("12.50"));
    EXPECT_EQ(e.fields.counter, locked);
    EXPECT_EQ(input_batch_for_edit(shop.file(), k(locked), 2).outcome.message.text,
              text::kNotPermitted);
    // An empty key means that no row was selected and has its own message; a key that matches no
    // batch fails as well.
    EXPECT_EQ(input_batch_for_edit(shop.file(), QString(), 1).outcome.message.text,
              text::kInvalidSelection);
    EXPECT_FALSE(input_batch_for_edit(shop.file(), QStringLiteral("999999"), 1).outcome.ok);
    const InputProducts list = input_products(shop.file());
    ASSERT_EQ(list.products.size(), 2U);
    // Each choice joins the product's name and its packing with ">>", and the syrup comes before
    // the vitamin.
    EXPECT_EQ(list.products[0].text, QStringLiteral("COUGH SYRUP >> 1"));
}
