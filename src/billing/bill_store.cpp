#include "billing/bill_store.h"

namespace qb::billing::store {

namespace {

const QString kBatchColumns = QStringLiteral(
    "counter, batch, exp_dt, unit_rate, a_sqty, mrp, pur_bill_no, del_note_no, pur_bill_dt, op, "
    "pur_rate, extra1, pur_sqty, pur_fqty, packing, sale_rate, ch_vat, mcode, ex_long, bar_code, "
    "t_sqty, sup_code");

QStringList first_column_texts(db::Database& db, const QString& sql) {
    QStringList out;
    for (const db::Row& r : db.query(sql)) out << r.at(0).toString();
    return out;
}

}  // namespace

db::Rows products_for_sale(db::Database& db) {
    return db.query(QStringLiteral(
        "SELECT mname, mcode, packing FROM medicines WHERE NOT discontinue ORDER BY mname"));
}

QStringList doctors(db::Database& db) {
    return first_column_texts(db, QStringLiteral("SELECT doctors FROM doctors"));
}

QStringList stations(db::Database& db) {
    return first_column_texts(db, QStringLiteral("SELECT Description FROM computers"));
}

db::Rows credit_customers(db::Database& db) {
    return db.query(
        QStringLiteral("SELECT ledger_acts.code, ledger_acts.Name FROM ledger_acts, ledger_grps "
                       "WHERE ledger_grps.code = ledger_acts.Type AND ledger_grps.Parent = ?"),
        {24});
}

db::Rows products_like(db::Database& db, const QString& pattern) {
    return db.query(QStringLiteral("SELECT mname, packing FROM medicines WHERE mname LIKE ? "
                                   "ESCAPE '\\' ORDER BY mname"),
                    {pattern});
}

std::optional<db::Row> product(db::Database& db, qint64 mcode) {
    return db.query_one(QStringLiteral("SELECT * FROM medicines WHERE mcode = ?"), {mcode});
}

std::optional<QString> manufacturer_name(db::Database& db, qint64 man_code) {
    const QVariant v = db.scalar(
        QStringLiteral("SELECT man_name FROM manufacturers WHERE man_code = ?"), {man_code});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

std::optional<double> product_stock(db::Database& db, qint64 mcode) {
    const QVariant v =
        db.scalar(QStringLiteral("SELECT SUM(a_sqty) FROM inventory WHERE mcode = ?"), {mcode});
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

db::Rows group_products(db::Database& db, qint64 group) {
    return db.query(
        QStringLiteral("SELECT mcode, mname, packing FROM medicines WHERE com = ? ORDER BY mcode"),
        {group});
}

QString composition(db::Database& db, qint64 mcode) {
    return db.scalar(QStringLiteral("SELECT Description FROM compose WHERE Type = ?"), {mcode})
        .toString();
}

db::Rows stock_batches(db::Database& db, qint64 mcode) {
    return db.query(QStringLiteral("SELECT ") + kBatchColumns +
                        QStringLiteral(" FROM inventory WHERE mcode = ? AND a_sqty > 0 AND "
                                       "purchased = 0 AND sup_code > -1 ORDER BY exp_dt, counter"),
                    {mcode});
}

db::Rows np_batches(db::Database& db, qint64 mcode) {
    return db.query(QStringLiteral("SELECT ") + kBatchColumns +
                        QStringLiteral(" FROM inventory WHERE mcode = ? AND sup_code = -1 "
                                       "ORDER BY exp_dt, counter"),
                    {mcode});
}

db::Rows batches_by_bar_code(db::Database& db, qint64 code) {
    return db.query(QStringLiteral("SELECT ") + kBatchColumns +
                        QStringLiteral(" FROM inventory WHERE bar_code = ? AND a_sqty > 0 AND "
                                       "purchased = 0 ORDER BY counter"),
                    {code});
}

std::optional<qint64> sold_out_product_of_code(db::Database& db, qint64 code) {
    const QVariant v = db.scalar(
        QStringLiteral("SELECT mcode FROM inventory WHERE bar_code = ? AND a_sqty = 0"), {code});
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

std::optional<db::Row> batch(db::Database& db, qint64 counter) {
    return db.query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"), {counter});
}

void set_available_units(db::Database& db, qint64 counter, double a_sqty) {
    db.exec(QStringLiteral("UPDATE inventory SET a_sqty = ? WHERE counter = ?"), {a_sqty, counter});
}

void set_np_units_sold(db::Database& db, qint64 counter, double t_sqty) {
    db.exec(QStringLiteral("UPDATE inventory SET t_sqty = ? WHERE counter = ?"), {t_sqty, counter});
}

qint64 add_np_batch(db::Database& db, const NewNpBatch& b) {
    db.exec(
        QStringLiteral("INSERT INTO inventory (mcode, sup_code, exp_dt, unit_rate, batch, op, "
                       "packing) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {b.mcode, -1, b.expiry, QVariant::fromValue(b.unit_rate), b.batch, 3, QStringLiteral("1")});
    return db.last_insert_id();
}

qint64 add_line(db::Database& db, const LineRow& l) {
    QStringList cols{
        QStringLiteral("op"),       QStringLiteral("inv_date"),  QStringLiteral("medcode"),
        QStringLiteral("sqty"),     QStringLiteral("batch"),     QStringLiteral("invt_ref"),
        QStringLiteral("exp_dt"),   QStringLiteral("rate"),      QStringLiteral("userid"),
        QStringLiteral("mrp"),      QStringLiteral("Time"),      QStringLiteral("vat_tax"),
        QStringLiteral("tax_rate"), QStringLiteral("vat_amt"),   QStringLiteral("pc"),
        QStringLiteral("packing"),  QStringLiteral("sales_boy"), QStringLiteral("bill_id")};
    db::Params vals{l.op,
                    l.inv_date,
                    l.medcode,
                    l.sqty,
                    l.batch,
                    l.invt_ref,
                    l.exp_dt,
                    QVariant::fromValue(l.rate),
                    l.userid,
                    l.discount,
                    l.time,
                    l.vat_tax,
                    l.tax_rate,
                    QVariant::fromValue(l.mrp),
                    QVariant::fromValue(l.cost),
                    l.packing,
                    l.sales_boy,
                    l.bill_id};
    if (l.number_column) {
        // The column comes from the fixed list of numbered columns.
        cols << QString::fromLatin1(db::numbered_column(*l.number_column).column);
        vals.push_back(l.bill_no);
    } else {
        cols << QStringLiteral("srno");
        vals.push_back(l.srno);
    }
    if (l.np) {
        cols << QStringLiteral("disc");
        vals.push_back(1);
    }
    if (l.ptime) {
        cols << QStringLiteral("ptime");
        vals.push_back(*l.ptime);
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO bills (") + cols.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                QStringLiteral(")"),
            vals);
    return db.last_insert_id();
}

}  // namespace qb::billing::store
