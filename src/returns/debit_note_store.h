#pragma once
// All SQL of the debit note. Every function takes an open data file; the
// logic opens it (shared for lists, exclusively for a change) and calls these.
// The batch reads and the units taken and given back are the bill windows'.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/currency.h"
#include "core/db/database.h"

namespace qb::returns::store {

// Accounts whose group descends from the suppliers' root group: code, Name.
db::Rows suppliers(db::Database& db);
bool account_exists(db::Database& db, qint64 code);

// A new N.P. batch of the debit note (op 4, no supplier yet, counted in units).
qint64 add_np_batch(db::Database& db, qint64 mcode, const QDate& expiry, Currency unit_rate,
                    const QString& batch);

// One debit-note line as ADD and Auto Fill write it.
struct NoteLine {
    qint64 srno = 0;     // a new note's serial
    qint64 note_no = 0;  // a loaded note's number (then no serial)
    QDate inv_date;
    qint64 medcode = 0;
    double sqty = 0;
    QString batch;
    qint64 invt_ref = 0;
    bool np = false;  // disc 1
    QDate exp_dt;
    Currency rate;
    qint64 userid = 0;
    std::optional<QString> discount;  // mrp; none on Auto Fill's lines
    QString ptime;
    QDateTime time;
    double vat_tax = 0;
    std::optional<Currency> cost;  // pc
    // A loaded note's supplier, address text and first clock stamp, so that
    // its rows stay whole.
    std::optional<QString> supplier_name;
    std::optional<qint64> supplier_code;
    std::optional<QString> ad1;
};
qint64 add_line(db::Database& db, const NoteLine& l);

// What SAVE stamps on a row of the note.
struct NoteStamp {
    qint64 note_no = 0;
    QDate inv_date;
    QString supplier_name;
    qint64 supplier_code = 0;
    QString ad1;
    QString ptime;
    qint64 userid = 0;
};
void stamp_line(db::Database& db, qint64 count, const NoteStamp& s);

// The batches of a supplier that Auto Fill returns: with units, free, not
// N.P., expiring before `before`; in the database's order.
db::Rows expiring_batches(db::Database& db, qint64 sup_code, const QDate& before);

}  // namespace qb::returns::store
