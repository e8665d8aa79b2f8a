/*
 * Sets up a stock file with two products and plays the bill side of the shop straight in SQL, so
 * that tests can move units without the bill windows. Batches and bill lines are tied by key:
 * add() or np_batch() yields a batch's counter, sell() takes it and returns a bill line's key, and
 * give_back() takes that key to undo the sale. A sale or return writes the bill line and the
 * batch's quantity in one transaction, because the two must agree. line() supplies a valid entry
 * for add(), which presses ADD with preset answers.
 */
#include "entry_shop.h"

namespace qb::testing {

EntryShop::EntryShop() {
    vitamin = add_product(QStringLiteral("VITAMIN C"), QStringLiteral("10"));
    syrup = add_product(QStringLiteral("COUGH SYRUP"), QStringLiteral("1"));
}

std::optional<db::Row> EntryShop::batch(qint64 counter) const {
    return open()->query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"),
                             {counter});
}

qint64 EntryShop::count_batches() const {
    return count(QStringLiteral("SELECT count(*) FROM inventory"));
}

qint64 EntryShop::sell(qint64 counter, double units) {
    auto db = open();
    db::Transaction t(*db);
    const auto b = db->query_one(
        QStringLiteral("SELECT mcode, sup_code FROM inventory WHERE counter = ?"), {counter});
    db->exec(QStringLiteral(
                 "INSERT INTO bills (op, invt_ref, medcode, sqty, userid) VALUES (1,?,?,?,1)"),
             {counter, b->integer(QStringLiteral("mcode")), units});
    const qint64 line = db->last_insert_id();
    // A sup_code of -1, which np_batch() writes, marks stock sold before it was bought: 30 units
    // raise t_sqty from 0 to 30 and a_sqty stays 0. Any other batch goes down, 35 units taking an
    // a_sqty of 120 to 85.
    if (b->integer(QStringLiteral("sup_code")) == -1)
        db->exec(QStringLiteral("UPDATE inventory SET t_sqty = t_sqty + ? WHERE counter = ?"),
                 {units, counter});
    else
        db->exec(QStringLiteral("UPDATE inventory SET a_sqty = a_sqty - ? WHERE counter = ?"),
                 {units, counter});
    t.commit();
    return line;
}

void EntryShop::give_back(qint64 line) {
    auto db = open();
    db::Transaction t(*db);
    const auto l =
        db->query_one(QStringLiteral("SELECT invt_ref, sqty FROM bills WHERE count = ?"), {line});
    const qint64 counter = l->integer(QStringLiteral("invt_ref"));
    const double units = l->real(QStringLiteral("sqty"));
    const qint64 sup =
        db->scalar(QStringLiteral("SELECT sup_code FROM inventory WHERE counter = ?"), {counter})
            .toLongLong();
    // Mirrors the branch in sell(), so the units are undone in the same column that the sale
    // changed.
    if (sup == -1)
        db->exec(QStringLiteral("UPDATE inventory SET t_sqty = t_sqty - ? WHERE counter = ?"),
                 {units, counter});
    else
        db->exec(QStringLiteral("UPDATE inventory SET a_sqty = a_sqty + ? WHERE counter = ?"),
                 {units, counter});
    db->exec(QStringLiteral("DELETE FROM bills WHERE count = ?"), {line});
    t.commit();
}

qint64 EntryShop::np_batch(qint64 product, double sold) {
    auto db = open();
    db->exec(QStringLiteral(
                 "INSERT INTO inventory (mcode, batch, exp_dt, packing, op, sup_code, a_sqty, "
                 "t_sqty, pur_bill_no) VALUES (?, 'NP1', '2027-01-01', '1', 3, -1, 0, 0, 'X7')"),
             {product});
    const qint64 counter = db->last_insert_id();
    // The new key is read before the connection is let go, and sell() then opens its own.
    db.reset();
    if (sold > 0) sell(counter, sold);
    return counter;
}

purchases::EntryLine EntryShop::line(qint64 product) const {
    // 10 paid and 2 free packs make 120 units of vitamin, packed in tens, and 12 of syrup.
    purchases::EntryLine l;
    l.product = product;
    l.product_text =
        product == vitamin ? QStringLiteral("VITAMIN C >> 10") : QStringLiteral("COUGH SYRUP >> 1");
    l.rack = QStringLiteral("R4");
    l.batch = QStringLiteral("B1");
    l.expiry = QStringLiteral("06/2028");
    l.paid = QStringLiteral("10");
    l.free = QStringLiteral("2");
    l.rate = QStringLiteral("100");
    l.vat = QStringLiteral("5");
    l.mrp = QStringLiteral("150");
    l.discount = QStringLiteral("10");
    l.unit_price = QStringLiteral("12");
    l.input_date = QStringLiteral("01/05/26");
    l.sale_vat = QStringLiteral("5");
    l.tax_type1 = 0;
    l.tax_type2 = 1;
    l.tax_type3 = 0;
    return l;
}

purchases::Settings EntryShop::settings(int tax_mode) const {
    return purchases::Settings{tax_mode, QDate(2026, 4, 1), QDate(2027, 3, 31), 3};
}

purchases::AddResult add(const EntryShop& shop, purchases::Window w, const purchases::Document& doc,
                         const purchases::EntryLine& line, int tax_mode, qint64 take_np) {
    // The N.P. answer is take_np whatever list is offered, so a caller that wants a batch taken up
    // passes the key from np_batch().
    return purchases::press_add(
        shop.file(), w, doc, line, shop.settings(tax_mode),
        [](const msg::Message&) { return true; },
        [take_np](const std::vector<purchases::NpBatch>&) { return take_np; });
}

}  // namespace qb::testing
