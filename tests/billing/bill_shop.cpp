#include "bill_shop.h"

#include "core/bill_arithmetic.h"
#include "core/currency.h"
#include "core/dates.h"
#include "core/module1.h"

namespace qb::testing {

BillShop::BillShop() : file_(make_company(dir, QStringLiteral("shop"))) {
    Module1& m = module1();
    m.data_file_path = file_;
    m.user_id = 1;
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    m.max_bill_items = 20;
    m.tax_mode = 0;
}

std::unique_ptr<db::Database> BillShop::open() const {
    return db::Database::open(file_, db::OpenMode::Shared);
}

QVariant BillShop::value(const QString& sql, const db::Params& params) const {
    return open()->scalar(sql, params);
}

void BillShop::exec(const QString& sql, const db::Params& params) const {
    open()->exec(sql, params);
}

qint64 BillShop::add_product(const QString& name, const QString& packing, double stock_level,
                             qint64 maker, qint64 group) {
    auto db = open();
    db->exec(
        QStringLiteral("INSERT INTO medicines (mname, packing, stock_Level, manufacturer, com, "
                       "ext2) VALUES (?, ?, ?, ?, ?, ?)"),
        {name, packing, stock_level, maker, group, QStringLiteral("R1")});
    return db->last_insert_id();
}

qint64 BillShop::add_maker(const QString& name) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO manufacturers (man_name) VALUES (?)"), {name});
    return db->last_insert_id();
}

qint64 BillShop::add_batch(qint64 product, const BatchSpec& b) {
    auto db = open();
    db->exec(
        QStringLiteral(
            "INSERT INTO inventory (mcode, batch, exp_dt, a_sqty, unit_rate, mrp, ch_vat, op, "
            "sup_code, pur_rate, extra1, pur_sqty, pur_fqty, packing, purchased, bar_code, "
            "t_sqty, pur_bill_no, del_note_no, pur_bill_dt) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'PB1', '-', '2026-05-01')"),
        {product, b.batch, b.expiry, b.units, QVariant::fromValue(Currency::from_double(b.rate)),
         QVariant::fromValue(Currency::from_double(b.mrp)), b.vat, b.op, b.supplier,
         QVariant::fromValue(Currency::from_double(b.pur_rate)), b.discount, b.paid, b.free,
         b.packing, b.locked ? -1 : 0, b.bar_code, b.sold_np});
    const qint64 id = db->last_insert_id();
    if (b.supplier != -1) start_[id] = b.units;
    return id;
}

billing::AddContext BillShop::context() const {
    billing::AddContext c = billing::add_context();
    c.today = QDate(2026, 12, 13);
    c.now = QDateTime(c.today, QTime(10, 30));
    return c;
}

QStringList BillShop::stock_problems() const {
    QStringList out;
    auto db = open();
    for (const db::Row& r : db->query(QStringLiteral(
             "SELECT counter, a_sqty, t_sqty, sup_code, (SELECT TOTAL(sqty) FROM bills WHERE "
             "invt_ref = inventory.counter) AS sold FROM inventory"))) {
        const qint64 id = r.integer(QStringLiteral("counter"));
        const double sold = r.real(QStringLiteral("sold"));
        if (r.integer(QStringLiteral("sup_code")) == -1) {
            if (r.real(QStringLiteral("t_sqty")) != sold)
                out << QStringLiteral("N.P. batch %1: t_sqty %2, lines %3")
                           .arg(id)
                           .arg(r.real(QStringLiteral("t_sqty")))
                           .arg(sold);
            continue;
        }
        const auto start = start_.find(id);
        if (start == start_.end()) continue;
        if (r.real(QStringLiteral("a_sqty")) < 0 ||
            r.real(QStringLiteral("a_sqty")) + sold != start->second)
            out << QStringLiteral("batch %1: a_sqty %2 + lines %3 != %4")
                       .arg(id)
                       .arg(r.real(QStringLiteral("a_sqty")))
                       .arg(sold)
                       .arg(start->second);
    }
    return out;
}

billing::LineEntry entry_for(const billing::BillState& s, int index, const QString& quantity,
                             const QDate& bill_date) {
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
    if (l.np_listed) s.np_batch_rows = l.np_batches;
    s.units_per_pack = l.product.units_per_pack;
}

}  // namespace qb::testing
