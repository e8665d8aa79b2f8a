/*
 * Fills a temporary shop with products and batches and keys bill lines from them, so that the
 * billing tests start from known stock. Rows are inserted through the base Shop, then an UPDATE by
 * the returned id sets the columns that the insert was not given. For a line, list_into loads the
 * product's batches into the bill state, entry_for turns one of them into the texts of an entry,
 * and add_line takes it, in that order. Bill dates and contexts default to 13/12/2026, so the
 * results do not hang on the clock.
 */
#include "bill_shop.h"

#include "core/bill_arithmetic.h"
#include "core/currency.h"
#include "core/dates.h"
#include "core/module1.h"
#include "support/station.h"

namespace qb::testing {

BillShop::BillShop() {
    set_up_station(file(), 1);
    // The tax mode lives in module1() and not in the shop, so each new shop sets it again.
    module1().tax_mode = 0;
}

void BillShop::exec(const QString& sql, const db::Params& params) const {
    open()->exec(sql, params);
}

qint64 BillShop::add_product(const QString& name, const QString& packing, double stock_level,
                             qint64 maker, qint64 group) {
    const qint64 code = Shop::add_product(name, packing, maker, 0, group);
    // The rack R1 written here is the one entry_for puts in its entries.
    exec(QStringLiteral("UPDATE medicines SET stock_Level = ?, ext2 = 'R1' WHERE mcode = ?"),
         {stock_level, code});
    return code;
}

qint64 BillShop::add_maker(const QString& name) { return Shop::add_maker(name, name.left(3)); }

qint64 BillShop::add_batch(qint64 product, const BatchSpec& b) {
    BatchRow r;
    r.product = product;
    r.batch = b.batch;
    r.expiry = b.expiry;
    r.packing = b.packing;
    r.paid = b.paid;
    r.free = b.free;
    r.pur_rate = Currency::from_double(b.pur_rate);
    r.discount = b.discount;
    r.sale_vat = b.vat;
    r.mrp = Currency::from_double(b.mrp);
    r.unit_rate = Currency::from_double(b.rate);
    r.op = b.op;
    r.supplier = b.supplier;
    r.units_on_hand = b.units;
    const qint64 id = Shop::add_batch(r);
    // A locked batch is stored as -1, not 1.
    exec(QStringLiteral("UPDATE inventory SET bar_code = ?, purchased = ?, pur_bill_no = 'PB1', "
                        "del_note_no = '-' WHERE counter = ?"),
         {b.bar_code, b.locked ? -1 : 0, id});
    return id;
}

// A column name cannot be bound as a parameter, so it goes into the SQL text itself; pass only a
// fixed column name.
double BillShop::batch_units(const char* column, qint64 counter) const {
    return value(QStringLiteral("SELECT %1 FROM inventory WHERE counter = ?")
                     .arg(QLatin1String(column)),
                 {counter})
        .toDouble();
}

billing::AddContext BillShop::context() const {
    billing::AddContext c = billing::add_context();
    c.today = QDate(2026, 12, 13);
    c.now = QDateTime(c.today, QTime(10, 30));
    return c;
}

billing::DocumentContext BillShop::documents(billing::BillKind kind) const {
    billing::DocumentContext c = billing::document_context(kind);
    c.program_dir = dir.path();
    c.now = QDateTime(QDate(2026, 12, 13), QTime(10, 30));
    // Both rights are granted here; a test that needs a refusal clears one in the copy it
    // receives.
    c.may_modify = true;
    c.may_change_product = true;
    return c;
}

bool yes(const msg::Message&) { return true; }
bool no(const msg::Message&) { return false; }

int key_line(billing::BillState& s, const BillShop& shop, qint64 product, const QString& quantity,
             int index) {
    // Listing comes first because entry_for reads batch_rows; it replaces the rows on each call,
    // so index counts within this product's list only.
    list_into(s, shop.file(), product);
    const billing::AddResult r =
        billing::add_line(s, entry_for(s, index, quantity), shop.context(), yes);
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value; after
    // a refused ADD the row is still returned.
    EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    return r.row;
}

int key_np_line(billing::BillState& s, const BillShop& shop, qint64 np_batch,
                const QString& quantity) {
    // The batch must exist, as the row is used without a check.
    const auto b = shop.open()->query_one(
        QStringLiteral("SELECT * FROM inventory WHERE counter = ?"), {np_batch});
    billing::LineEntry e;
    e.product = b->integer(QStringLiteral("mcode"));
    e.product_name = QStringLiteral("PRODUCT %1").arg(*e.product);
    // The batch travels in np_text and np_id, and the ordinary batch fields keep their defaults.
    e.np_text = b->text(QStringLiteral("batch"));
    e.np_id = np_batch;
    e.expiry = format_expiry(b->date(QStringLiteral("exp_dt")));
    e.rate = QStringLiteral("10");
    e.quantity = quantity;
    e.bill_date = QDate(2026, 12, 13);
    // M.R.P. and VAT are fixed at the BatchSpec defaults, 120 and 12.5, whatever the batch itself
    // holds.
    e.mrp = QStringLiteral("120.00");
    e.vat = QStringLiteral("12.50");
    const billing::AddResult r = billing::add_line(s, e, shop.context(), yes);
    EXPECT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    return r.row;
}

billing::LineEntry entry_for(const billing::BillState& s, int index, const QString& quantity,
                             const QDate& bill_date) {
    // at() throws when index is outside the listed batches, so a wrong index fails here and not in
    // ADD.
    const billing::BatchRow& b = s.batch_rows.at(static_cast<size_t>(index));
    billing::LineEntry e;
    e.product = b.mcode;
    e.product_name = QStringLiteral("PRODUCT %1").arg(b.mcode);
    e.batch_index = index;
    e.batch_id = b.counter;
    e.batch_text = b.batch;
    e.expiry = format_expiry(b.expiry);
    e.rate = b.rate.to_text4();
    e.quantity = quantity;
    e.bill_date = bill_date;
    // The mask forces two decimals: 120 becomes 120.00.
    e.mrp = format_mask(b.mrp, QStringLiteral("#######0.00"));
    e.vat = format_mask(b.vat, QStringLiteral("##########0.00"));
    e.cost = format_mask(b.cost, QStringLiteral("##########0.00"));
    e.rack = QStringLiteral("R1");
    return e;
}

void list_into(billing::BillState& s, const QString& file, qint64 product) {
    const auto l =
        billing::list_batches(file, s.kind, product, {}, [](const msg::Message&) { return true; });
    s.batch_rows = l.batches;
    // When the listing brings no N.P. batches, the ones already in the state stay.
    if (l.np_listed) s.np_batch_rows = l.np_batches;
    s.units_per_pack = l.product.units_per_pack;
}

}  // namespace qb::testing
