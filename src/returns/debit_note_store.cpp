#include "returns/debit_note_store.h"

#include <QStringList>

namespace qb::returns::store {

namespace {
constexpr int kGrpSuppliers = 23;
constexpr int kOutDebitNote = 4;
constexpr int kInDebitNpBatch = 4;
}  // namespace

db::Rows suppliers(db::Database& db) {
    return db.query(
        QStringLiteral("SELECT ledger_acts.code, ledger_acts.Name FROM ledger_acts, ledger_grps "
                       "WHERE ledger_grps.code = ledger_acts.Type AND ledger_grps.Parent = ?"),
        {kGrpSuppliers});
}

bool account_exists(db::Database& db, qint64 code) {
    return db.query_one(QStringLiteral("SELECT code FROM ledger_acts WHERE code = ?"), {code})
        .has_value();
}

qint64 add_np_batch(db::Database& db, qint64 mcode, const QDate& expiry, Currency unit_rate,
                    const QString& batch) {
    db.exec(QStringLiteral("INSERT INTO inventory (mcode, sup_code, exp_dt, unit_rate, batch, op, "
                           "packing) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {mcode, -1, expiry, QVariant::fromValue(unit_rate), batch, kInDebitNpBatch,
             QStringLiteral("1")});
    return db.last_insert_id();
}

qint64 add_line(db::Database& db, const NoteLine& l) {
    QStringList cols{
        QStringLiteral("op"),     QStringLiteral("inv_date"), QStringLiteral("medcode"),
        QStringLiteral("sqty"),   QStringLiteral("batch"),    QStringLiteral("invt_ref"),
        QStringLiteral("exp_dt"), QStringLiteral("rate"),     QStringLiteral("userid"),
        QStringLiteral("ptime"),  QStringLiteral("Time"),     QStringLiteral("vat_tax")};
    db::Params vals{kOutDebitNote, l.inv_date, l.medcode, l.sqty,
                    l.batch,       l.invt_ref, l.exp_dt,  QVariant::fromValue(l.rate),
                    l.userid,      l.ptime,    l.time,    l.vat_tax};
    const auto add = [&](const char* column, const QVariant& v) {
        cols << QString::fromLatin1(column);
        vals.push_back(v);
    };
    if (l.note_no > 0)
        add("inv_no_debit", l.note_no);
    else
        add("srno", l.srno);
    if (l.np) add("disc", 1);
    if (l.discount) add("mrp", *l.discount);
    if (l.cost) add("pc", QVariant::fromValue(*l.cost));
    if (l.supplier_name) add("cuscode", *l.supplier_name);
    if (l.supplier_code) add("code", *l.supplier_code);
    if (l.ad1) add("ad1", *l.ad1);
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO bills (") + cols.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                QStringLiteral(")"),
            vals);
    return db.last_insert_id();
}

void stamp_line(db::Database& db, qint64 count, const NoteStamp& s) {
    db.exec(
        QStringLiteral("UPDATE bills SET inv_no_debit = ?, inv_date = ?, cuscode = ?, code = ?, "
                       "ad1 = ?, ptime = ?, userid = ?, srno = 0 WHERE count = ?"),
        {s.note_no, s.inv_date, s.supplier_name, s.supplier_code, s.ad1, s.ptime, s.userid, count});
}

db::Rows expiring_batches(db::Database& db, qint64 sup_code, const QDate& before) {
    return db.query(
        QStringLiteral(
            "SELECT * FROM inventory WHERE sup_code = ? AND a_sqty > 0 AND purchased = 0 "
            "AND sup_code > -1 AND exp_dt < ?"),
        {sup_code, before});
}

}  // namespace qb::returns::store
