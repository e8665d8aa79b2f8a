#pragma once
// The SQL of the credit note that the stock-input windows do not share. Every
// function takes an open data file; the caller opens it (exclusively for
// writes) and holds the transaction.

#include <QDate>
#include <QString>

#include "core/db/database.h"
#include "returns/returns_records.h"

namespace qb::returns::store {

// The customers' names of earlier credit notes, each once, by name.
db::Rows customer_names(db::Database& db);

// A customer's registered credit notes with at least one unlocked batch: the
// register number (purno), the note number (fbn) and date (fbd) of its first
// unlocked batch, newest register number first.
db::Rows previous_notes(db::Database& db, const QString& customer);

// The batches of a registered credit note in key order, each with its
// product's name (m_name); a batch whose product is gone has it null.
db::Rows note_batches(db::Database& db, qint64 prno);

// What the registration writes into each batch of the note.
struct NoteStamp {
    qint64 prno = 0;
    QString customer;  // cr_name
    QString note_no;   // pur_bill_no
    QDate note_dt;     // pur_bill_dt and vdate
};
// Stamps one batch, registered and free; returns the rows changed (0: gone).
int stamp_note_batch(db::Database& db, qint64 counter, const NoteStamp& stamp);

// The lines of a saved cash bill (inv_no_cash) or credit bill (inv_no_credit)
// in key order, each with its product's name (m_name; null when the product is gone).
db::Rows bill_lines(db::Database& db, BillKind kind, qint64 number);

}  // namespace qb::returns::store
