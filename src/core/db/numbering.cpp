/*
 * Works out the next free number for a column by reading its current maximum and adding one. Each
 * of the four next_ functions first checks through require_exclusive that the database is open
 * exclusively, then reads through highest, which keeps "no value" apart from "unreadable value".
 * Nothing is reserved or written here: two calls without a write in between return the same
 * number.
 */
#include "core/db/numbering.h"

#include <algorithm>

namespace qb::db {

namespace {

void require_exclusive(const Database& db, const QString& what) {
    if (db.mode() != OpenMode::Exclusive)
        throw DbError(QStringLiteral("numbering needs the exclusive open"), what, 1, 1);
}

// The highest value of a column as a number; nullopt when the table has no value.
std::optional<qint64> highest(Database& db, const QString& sql, const Params& params = {}) {
    const QVariant max = db.scalar(sql, params);
    // max() over no rows, or over NULLs alone, gives NULL; the callers turn that into 0, so
    // numbering starts at 1.
    if (max.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 v = max.toLongLong(&ok);
    if (!ok) throw DbError(QStringLiteral("the highest number could not be read"), sql, 1, 1);
    return v;
}

}  // namespace

NumberedColumn numbered_column(Numbered what) {
    switch (what) {
        case Numbered::LedgerAccountCode:
            return {"ledger_acts", "code"};
        case Numbered::LedgerGroupCode:
            return {"ledger_grps", "code"};
        case Numbered::EquivalenceGroup:
            return {"medicines", "com"};
        case Numbered::CashBillNo:
            return {"bills", "inv_no_cash"};
        case Numbered::CounterBillNo:
            return {"bills", "inv_no_counter"};
        case Numbered::CreditBillNo:
            return {"bills", "inv_no_credit"};
        case Numbered::DebitNoteNo:
            return {"bills", "inv_no_debit"};
        case Numbered::KitBillNo:
            return {"bills", "inv_no_kit"};
        case Numbered::BillSerial:
            return {"bills", "srno"};
        case Numbered::StockSerial:
            return {"inventory", "srno"};
        case Numbered::BarCode:
            return {"inventory", "bar_code"};
        case Numbered::RegisterNo:
            return {"inventory", "prno"};
        case Numbered::VoucherNo:
            return {"daybok", "vno"};
        case Numbered::OrderNo:
            return {"o", "ono"};
    }
    // Reached only by a value cast from outside the enum's list, since each listed kind returns
    // above.
    throw DbError(QStringLiteral("unknown numbered column"), QString(), 1, 1);
}

qint64 next_number(Database& db, Numbered what) {
    const NumberedColumn c = numbered_column(what);
    const QString sql = QStringLiteral("SELECT max(%1) FROM %2")
                            .arg(QLatin1String(c.column), QLatin1String(c.table));
    // The statement is built before this check so that the error can carry it.
    require_exclusive(db, sql);
    return highest(db, sql).value_or(0) + 1;
}

qint64 next_shared_vno(Database& db) {
    require_exclusive(db, QStringLiteral("next_shared_vno"));
    const qint64 vno = highest(db, QStringLiteral("SELECT max(vno) FROM daybok")).value_or(0);
    const qint64 prno = highest(db, QStringLiteral("SELECT max(prno) FROM inventory")).value_or(0);
    // With a highest vno of 41 and a highest prno of 57 the result is 58, free in both columns.
    return std::max(vno, prno) + 1;
}

qint64 next_credit_note_no(Database& db) {
    // val() gives a real for a text, so the cast cuts "7.9" to 7 before the value is read as a
    // whole number.
    const QString sql =
        QStringLiteral("SELECT CAST(max(val(pur_bill_no)) AS INTEGER) FROM inventory WHERE op = 3");
    require_exclusive(db, sql);
    // A negative maximum is lifted to 0, so the result is never below 1.
    return std::max<qint64>(highest(db, sql).value_or(0), 0) + 1;
}

qint64 next_type_vno(Database& db, const QString& vouctype) {
    const QString sql = QStringLiteral("SELECT max(vno) FROM daybok WHERE vouctype = ?");
    require_exclusive(db, sql);
    // A type with no rows yet starts at 1.
    return highest(db, sql, {vouctype}).value_or(0) + 1;
}

}  // namespace qb::db
