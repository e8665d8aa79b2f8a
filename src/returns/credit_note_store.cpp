/*
 * Reads and stamps credit notes, which exist only as inventory rows with op 3 that share a prno,
 * and reads the lines of sold bills. Values reach the SQL as bound parameters in the order of the
 * question marks. In these rows purchased = 1 marks a batch held open for change, and prno above 0
 * a registered one.
 */
#include "returns/credit_note_store.h"

namespace qb::returns::store {

using db::Database;

db::Rows customer_names(Database& db) {
    return db.query(
        QStringLiteral("SELECT DISTINCT cr_name FROM inventory WHERE op = 3 AND cr_name IS NOT "
                       "NULL AND cr_name <> '' ORDER BY cr_name"));
}

// The lock test sits inside the grouped subquery, so min(counter) is taken over free batches only:
// if a note has batches 5, 6 and 7 and 5 is locked, batch 6 supplies its number and date.
db::Rows previous_notes(Database& db, const QString& customer) {
    // The first unlocked batch of each register number stands for its note.
    return db.query(
        QStringLiteral("SELECT i.prno AS purno, i.pur_bill_no AS fbn, i.pur_bill_dt AS fbd FROM "
                       "inventory i WHERE i.counter IN (SELECT min(counter) FROM inventory "
                       "WHERE prno > 0 AND op = 3 AND cr_name = ? AND purchased = 0 GROUP BY "
                       "prno) ORDER BY i.prno DESC"),
        {customer});
}

db::Rows note_batches(Database& db, qint64 prno) {
    return db.query(QStringLiteral("SELECT inventory.*, medicines.mname AS m_name FROM inventory "
                                   "LEFT JOIN medicines ON medicines.mcode = inventory.mcode "
                                   "WHERE inventory.prno = ? AND inventory.op = 3 "
                                   "ORDER BY inventory.counter"),
                    {prno});
}

// Setting srno to 0 takes the batch off the entry serial and purchased to 0 releases its lock, so
// a stamped batch no longer passes the credit note's ownership test. The date is bound twice, for
// pur_bill_dt and for vdate.
int stamp_note_batch(Database& db, qint64 counter, const NoteStamp& s) {
    return db.exec(QStringLiteral("UPDATE inventory SET prno = ?, cr_name = ?, pur_bill_no = ?, "
                                  "pur_bill_dt = ?, vdate = ?, srno = 0, purchased = 0 "
                                  "WHERE counter = ?"),
                   {s.prno, s.customer, s.note_no, s.note_dt, s.note_dt, counter});
}

db::Rows bill_lines(Database& db, BillKind kind, qint64 number) {
    const QString sql = kind == BillKind::Cash
                            ? QStringLiteral(
                                  "SELECT bills.*, medicines.mname AS m_name FROM bills LEFT JOIN "
                                  "medicines ON medicines.mcode = bills.medcode WHERE "
                                  "bills.inv_no_cash = ? ORDER BY bills.count")
                            : QStringLiteral(
                                  "SELECT bills.*, medicines.mname AS m_name FROM bills LEFT JOIN "
                                  "medicines ON medicines.mcode = bills.medcode WHERE "
                                  "bills.inv_no_credit = ? ORDER BY bills.count");
    return db.query(sql, {number});
}

}  // namespace qb::returns::store
