#pragma once
// The credit note `cr_note`: a customer's returned goods taken back into stock
// as batches counted in units (op 3), keyed, changed and taken over with the
// stock-input windows' line rules (purchases/stock_entry.h), and here what is
// its own: the registration with its two numbers, loading a registered note
// under a lock, the customer's earlier notes, the sold bill a return refers
// to, the unit price and the print. Each write is one exclusive open and one
// transaction; questions are asked before the open.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "purchases/stock_documents.h"
#include "purchases/stock_entry.h"
#include "returns/returns_records.h"

namespace qb::report {
class ReportControl;
}

namespace qb::returns {

using purchases::Ask;
using purchases::Field;
using purchases::Outcome;

// ---- SAVE

// The note as SAVE reads it from the window.
struct NoteSave {
    std::vector<QStringList> rows;  // every grid row
    QString customer;               // Combo2
    QString note_no;                // Text5: kept on a reloaded note
    QString note_date;              // tex1, "dd/mm/yy"
    purchases::Document doc;        // the serial, or the reloaded note and its locks
};
void take_grid(const purchases::StockGrid& grid, NoteSave& note);

struct NoteRegistration {
    Outcome outcome;
    qint64 prno = 0;  // the register number, 0 when nothing was registered
    QString note_no;  // the note number it was registered under
};
// The checks after the question, in order: the first that fails is the outcome.
Outcome check_note(const NoteSave& note);
// The registration under one exclusive open: both numbers (kept on a reloaded
// note), each batch verified against its row and stamped, one commit. Only
// the note's own batches are stamped: on a new note the credit-note batches
// under its serial, on a reloaded one those locked under its register number.
NoteRegistration register_note(const QString& data_file, const NoteSave& note,
                               const db::RetryPolicy& retry = {});
// The whole SAVE: "REGISTER CREDIT NOTE?" through `ask`, the checks, the registration.
NoteRegistration press_save(const QString& data_file, const NoteSave& note, const Ask& ask,
                            const db::RetryPolicy& retry = {});

// ---- a registered note (Enter in Combo3)

struct LoadedNote {
    Outcome outcome;
    std::vector<QStringList> rows;  // grid rows
    purchases::Document doc;        // modification mode, the note's identity, its locked batches
    QString note_no;
    QDate note_dt;
    QDate input_dt;
};
// Loads and locks the note with register number `chosen` (nullopt: none
// chosen). Refused while the grid holds lines and when a batch of the note is
// locked already.
LoadedNote load_note(const QString& data_file, std::optional<qint64> chosen, bool grid_has_lines,
                     int tax_mode, const db::RetryPolicy& retry = {});

// ---- "Get Prev ( &5 )" and "&List"

// The customer's registered notes that no window holds open for change, the
// newest first (text the note number, code the register number).
purchases::DocumentList previous_notes(const QString& data_file, bool may_modify,
                                       const QString& customer, const db::RetryPolicy& retry = {});
// The customers' names of earlier notes; empty when the file cannot be read.
QStringList customer_names(const QString& data_file);

// ---- "Ref Cash Bill", "Ref Credit Bill"

struct ReferencedBill {
    Outcome outcome;
    QString customer;               // in capitals
    QString bill_no;                // Text16
    QString bill_date;              // Text12, "dd/MM/yy"
    QString kind;                   // Text17: "0" cash, "1" credit
    std::vector<QStringList> rows;  // g4: product, batch, rate, expiry, VAT %, units, batch key,
                                    // product code, MRP, (empty)
};
// `typed`: the input box's answer, nullopt when cancelled. Only a whole number
// of 1 or more is looked up.
ReferencedBill reference_bill(const QString& data_file, BillKind kind,
                              const std::optional<QString>& typed,
                              const db::RetryPolicy& retry = {});

// ---- U Price

enum class PriceKey { KeypadMinus, F12 };
// The unit price from the line and the product's units per pack, read once
// without retry. Keypad minus: with unit calculation the box's value is a
// percentage added to the rate, else the MRP per unit cut to two decimals.
// F12: the MRP per unit less its VAT (tax mode 3: with the rate difference, cut).
purchases::UnitPriceResult unit_price(const QString& data_file, PriceKey key,
                                      const purchases::EntryLine& line, int tax_mode,
                                      bool unit_calc_on);

// ---- Print ( F11 )

// The selection of the note registered under `prno`.
QString print_selection(qint64 prno);
// Prints the note registered last in the window (`prno`; 0: none yet) to the printer.
Outcome print_note(report::ReportControl& control, qint64 prno, const QString& data_file,
                   const QString& program_dir);

}  // namespace qb::returns
