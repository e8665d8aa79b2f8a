/*
 * Registers, reloads, looks up, prices and prints a customer's returns, reporting through an
 * Outcome that carries the message and the field to focus. A save runs from take_grid through
 * press_save to check_note and register_note, which stamps the batches in one write event. Loading
 * runs the other way: load_note turns stored batches into grid rows and a Document. That
 * Document's loaded_prno and locked keys must come back unchanged in the next NoteSave, because
 * belongs compares the batches with them. The remaining lookups open the file read-only and change
 * nothing.
 */
#include "returns/credit_note.h"

#include <QDir>
#include <algorithm>
#include <cmath>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "core/text_rules.h"
#include "purchases/note_register.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_grid.h"
#include "purchases/stock_store.h"
#include "returns/credit_note_store.h"
#include "returns/returns_text.h"

namespace qb::returns {

namespace col = purchases::col;
using db::OpenMode;
using purchases::Window;

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

msg::Message plain(const QString& text) {
    return msg::Message{text, QString(), msg::Buttons::Ok, msg::Icon::None, std::nullopt};
}

Outcome critical(const QString& message, const QString& title, Field focus = Field::None) {
    return Outcome::refuse(message, title, msg::Icon::Critical, focus);
}

// A success that also moves the cursor: the outcome stays ok, so callers that test ok go on as
// after a plain done().
Outcome focus_on(Field f) {
    Outcome o = Outcome::done();
    o.focus = f;
    return o;
}

// Grid cells are text, so a key passes through a floating-point value; rounding to the nearest
// whole number, not truncating, turns 41.9999 into 42 and not 41.
qint64 whole(const QString& text) { return std::llround(val(text)); }

bool locked_by(const purchases::Document& doc, qint64 counter) {
    return std::find(doc.locked.begin(), doc.locked.end(), counter) != doc.locked.end();
}

// Whether the batch is one of the note's own: a credit-note batch under the
// note's serial, or, on a reloaded note, one this window locked under its
// register number.
bool belongs(const NoteSave& n, const db::Row& b) {
    // The operation code is tested before anything else, so a counter that leads to another kind
    // of stock entry is refused even when its serial or register number happens to match.
    if (b.integer(s("op")) != config(Window::CreditNote).op) return false;
    // On a reloaded note three things must agree: the key is among those load_note locked, the
    // batch still has its purchased mark, which serves as the lock, and its register number is the
    // one loaded. A batch released or renumbered in the meantime fails here and stops the
    // registration.
    if (n.doc.modify_mode)
        return locked_by(n.doc, b.integer(s("counter"))) && b.yes(s("purchased")) &&
               b.integer(s("prno")) == n.doc.loaded_prno;
    // The test for a serial above 0 matters because stamp_note_batch sets srno and purchased to 0.
    // Without it, a note that has no serial yet would match the batches of notes already
    // registered.
    return n.doc.entry_srno > 0 && b.integer(s("srno")) == n.doc.entry_srno &&
           !b.yes(s("purchased"));
}

}  // namespace

// ---------------------------------------------------------------- SAVE

void take_grid(const purchases::StockGrid& grid, NoteSave& note) {
    // Cleared first, so taking the grid again into the same NoteSave replaces the old rows and
    // does not append to them.
    note.rows.clear();
    for (int r = 0; r < grid.rowCount(); ++r) note.rows.push_back(grid.row_cells(r));
}

Outcome check_note(const NoteSave& n) {
    // Nothing to save shows in two ways: no rows at all, or a single row with a blank batch cell.
    // With two or more rows the batch cells are not looked at here; register_note meets them
    // through their counters.
    if (n.rows.empty() || (n.rows.size() == 1 && n.rows[0].value(col::kBatch).isEmpty()))
        return Outcome::refuse(plain(text::kNothingToSave));
    if (n.customer.trimmed().isEmpty())
        return Outcome::refuse(plain(text::kInvalidSelection), Field::Supplier);
    // The note's date is not held to the financial year.
    if (!parse_dmy(n.note_date).isValid())
        return Outcome::refuse(plain(text::kInvalidData), Field::BillDate);
    return Outcome::done();
}

NoteRegistration register_note(const QString& data_file, const NoteSave& n,
                               const db::RetryPolicy& retry) {
    NoteRegistration reg;
    store::NoteStamp stamp;
    stamp.customer = n.customer;
    stamp.note_dt = parse_dmy(n.note_date);
    // One answer for three cases: a row without a batch key, a batch that is gone or not the
    // note's own, and an update that did not change exactly one row.
    const Outcome missing =
        critical(text::kCannotRegister, msg::title(s("DATA NOT TRACED")), Field::Save);
    // Checking and stamping alternate row by row, so a refusal at the third row comes after two
    // batches were stamped. They must therefore stay inside this one event; splitting the loop
    // over several events could leave a note half registered.
    reg.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            // A reloaded note keeps both its numbers.
            stamp.note_no =
                n.doc.modify_mode ? n.note_no : QString::number(db::next_credit_note_no(db));
            // Both numbers are drawn inside the event and before the loop, so the rows of one note
            // share a single pair. On a reloaded note nothing is drawn and the counters stay where
            // they are.
            stamp.prno = n.doc.modify_mode ? n.doc.loaded_prno
                                           : db::next_number(db, db::Numbered::RegisterNo);
            for (const QStringList& row : n.rows) {
                if (row.value(col::kCounter).trimmed().isEmpty()) return missing;
                const std::optional<db::Row> b =
                    purchases::store::batch(db, whole(row.value(col::kCounter)));
                if (!b || !belongs(n, *b)) return missing;
                // A result of 0 means the row and the stored batch agree. Another value tells
                // which comparison failed and goes into the message title, so the user can find
                // the cell that no longer matches.
                if (const int failed = purchases::verify_batch(row, *b))
                    return critical(text::kComparisonFails,
                                    purchases::text::integrity_title(false, failed), Field::Grid);
                if (store::stamp_note_batch(db, b->integer(s("counter")), stamp) != 1)
                    return missing;
            }
            return focus_on(Field::Supplier);
        },
        retry, Field::Save);
    // The stamp may already hold fresh numbers when a later row is refused, so they are copied out
    // only on success. After a failure prno stays 0, which print_note takes as nothing to print.
    if (reg.outcome.ok) {
        reg.prno = stamp.prno;
        reg.note_no = stamp.note_no;
        reg.outcome.code = stamp.prno;
    }
    return reg;
}

NoteRegistration press_save(const QString& data_file, const NoteSave& n, const Ask& ask,
                            const db::RetryPolicy& retry) {
    NoteRegistration reg;
    // The question comes before check_note, so it is asked even for an empty grid. A no returns
    // without opening the file and sends the cursor back to the product.
    if (!ask(msg::Message{text::kRegisterNoteQuestion,
                          purchases::text::confirmation_required_title(), msg::Buttons::YesNo,
                          msg::Icon::Question, msg::Answer::Yes})) {
        reg.outcome = Outcome::cancelled(Field::Product);
        return reg;
    }
    reg.outcome = check_note(n);
    if (!reg.outcome.ok) return reg;
    return register_note(data_file, n, retry);
}

// ---------------------------------------------------------------- load

LoadedNote load_note(const QString& data_file, std::optional<qint64> chosen, bool grid_has_lines,
                     int tax_mode, const db::RetryPolicy& retry) {
    LoadedNote out;
    if (!chosen) {
        out.outcome = Outcome::cancelled(Field::BillDate);
        return out;
    }
    // Lines on screen would be mixed with the loaded note's, so the refusal comes before the file
    // is opened and before a lock is set.
    if (grid_has_lines) {
        out.outcome = critical(text::kLinesOnScreen, text::regret_title(), Field::Grid);
        return out;
    }
    // Loading is a write event because it also sets the locks. Reading the batches, finding them
    // free and locking them happen in one exclusive open, so no second window can take the note
    // between the test and the lock.
    out.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            const db::Rows rows = store::note_batches(db, *chosen);
            if (rows.empty()) return critical(text::kCannotAccess, text::missing_data_title());
            std::vector<qint64> keys;
            for (const db::Row& r : rows) {
                // another window has the note open for change
                if (r.yes(s("purchased")))
                    return critical(text::kOpenElsewhere, text::regret_title());
                keys.push_back(r.integer(s("counter")));
            }
            // The note has no record of its own: its number and dates are repeated on its batches
            // by stamp_note_batch. The first batch, the one with the lowest counter, therefore
            // speaks for the whole note.
            const db::Row& first = rows.front();
            out.note_no = first.text(s("pur_bill_no"));
            out.note_dt = first.date(s("pur_bill_dt"));
            out.input_dt = first.date(s("vdate"));
            out.doc.modify_mode = true;
            out.doc.loaded_sup_code = first.integer(s("sup_code"));
            out.doc.loaded_bill_no = out.note_no;
            out.doc.loaded_bill_dt = out.note_dt;
            out.doc.loaded_input_date = out.input_dt;
            out.doc.loaded_prno = first.integer(s("prno"));
            // These keys are what belongs later accepts as the note's own; a batch missing from
            // the list could not be registered again.
            out.doc.locked = keys;
            for (const db::Row& r : rows) {
                QStringList c = purchases::reloaded_cells(
                    Window::CreditNote, r, r.text(s("m_name")), r.text(s("packing")));
                // Two cells of the generic reloaded row are replaced: the amount is worked out for
                // the given tax mode, and the discount is read from the column extra1 and shown
                // with two decimals.
                c[col::kAmount] = purchases::net_rate_amount(tax_mode, r);
                c[col::kDiscount] = format_mask(val(r.text(s("extra1"))), s("##########0.00"));
                out.rows.push_back(c);
            }
            // The locks are set after every batch was found free and turned into a row, so a
            // refusal above leaves no lock behind.
            purchases::store::set_locks(db, keys, true);
            return Outcome::done(out.doc.loaded_prno);
        },
        retry, Field::Documents);
    // The callback may have filled the rows and the document before the write failed. Both are
    // dropped, since a document left in modify mode would claim locks that the file does not hold.
    if (!out.outcome.ok) {
        out.rows.clear();
        out.doc = purchases::Document{};
    }
    return out;
}

// ---------------------------------------------------------------- earlier notes, names

purchases::DocumentList previous_notes(const QString& data_file, bool may_modify,
                                       const QString& customer, const db::RetryPolicy& retry) {
    purchases::DocumentList out;
    if (!may_modify) {
        out.outcome = Outcome::cancelled(Field::BillDate);
        return out;
    }
    // The name is only tested in trimmed form; the query receives it as typed, and the store
    // compares it for equality with cr_name.
    if (customer.trimmed().isEmpty()) {
        out.outcome = critical(text::kTypeName, text::invalid_data_title(), Field::Supplier);
        return out;
    }
    db::Rows rows;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        rows = store::previous_notes(*db, customer);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Supplier);
        return out;
    }
    for (const db::Row& r : rows)
        out.items.push_back(Choice{r.text(s("fbn")), r.integer(s("purno"))});
    // An empty list is a success, not an error: the cursor goes on to the bill date, and to the
    // list of documents when there is something to choose.
    out.outcome = focus_on(out.items.empty() ? Field::BillDate : Field::Documents);
    return out;
}

QStringList customer_names(const QString& data_file) {
    QStringList names;
    try {
        // one try: a busy file leaves the list empty
        auto db = db::Database::open(data_file, OpenMode::SharedReadOnly);
        for (const db::Row& r : store::customer_names(*db)) names << r.text(s("cr_name"));
    } catch (const db::DbError&) {
        names.clear();
    }
    return names;
}

// ---------------------------------------------------------------- references

ReferencedBill reference_bill(const QString& data_file, BillKind kind,
                              const std::optional<QString>& typed, const db::RetryPolicy& retry) {
    ReferencedBill out;
    bool number = false;
    // The conversion wants the whole text to be a number: " 45 " gives 45, while "4.5", "45a" and
    // an empty answer leave number false. A cancelled box skips the conversion and ends in the
    // same refusal.
    const qint64 bill = typed ? typed->trimmed().toLongLong(&number) : 0;
    if (!number || bill < 1) {
        out.outcome = critical(text::kUseNumbers, text::kWrongInputTitle);
        return out;
    }
    db::Rows rows;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        rows = store::bill_lines(*db, kind, bill);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        return out;
    }
    if (rows.empty()) {
        out.outcome = critical(text::kBillNotFound, text::kBillNotFoundTitle);
        return out;
    }
    for (const db::Row& r : rows) {
        // The name is null when the outer join found no medicine for the line. The result is reset
        // before the refusal, so rows gathered from earlier lines do not reach the window as a
        // partial bill.
        if (r.is_null(s("m_name"))) {
            out = ReferencedBill{};
            out.outcome = critical(text::kNoMedicine, text::kNoMedicineTitle);
            return out;
        }
        out.rows.push_back(
            {r.text(s("m_name")).toUpper(), r.text(s("batch")),
             format_mask(r.currency(s("rate")), s("#######0.00")),
             format_expiry(r.date(s("exp_dt"))), purchases::number_text(r.real(s("vat_tax"))),
             purchases::number_text(r.real(s("sqty"))), QString::number(r.integer(s("invt_ref"))),
             QString::number(r.integer(s("medcode"))),
             format_mask(r.currency(s("vat_amt")), s("#########0.00")), QString()});
    }
    const db::Row& first = rows.front();
    out.customer = first.text(s("cuscode")).toUpper();
    out.bill_date = format_dmy(first.date(s("inv_date")));
    // The number is taken from the column that was searched, as a line has separate columns for
    // cash and credit numbers.
    out.bill_no = QString::number(
        first.integer(kind == BillKind::Cash ? s("inv_no_cash") : s("inv_no_credit")));
    out.kind = kind == BillKind::Cash ? s("0") : s("1");
    return out;
}

// ---------------------------------------------------------------- U Price

purchases::UnitPriceResult unit_price(const QString& data_file, PriceKey key,
                                      const purchases::EntryLine& l, int tax_mode,
                                      bool unit_calc_on) {
    purchases::UnitPriceResult res;
    const Outcome no_packing =
        critical(text::kNoPacking, text::read_failure_title(), Field::UnitPrice);
    // Without a product there is no packing to read. F12 asks for a product, while keypad minus
    // gives the same message as an unreadable packing.
    if (l.product == 0) {
        res.outcome = key == PriceKey::F12 ? critical(text::kSelectProduct,
                                                      text::select_product_title(), Field::Product)
                                           : no_packing;
        return res;
    }
    std::optional<QString> packing;
    try {
        // One try: a busy file reads as not found and the user presses the key again.
        auto db = db::Database::open(data_file, OpenMode::SharedReadOnly);
        packing = purchases::store::product_packing(*db, l.product);
    } catch (const db::DbError&) {
        packing.reset();
    }
    // A packing of no whole units (0 among them) gives no price per unit.
    const std::optional<int> upp =
        packing ? purchases::whole_units_per_pack(*packing) : std::nullopt;
    if (!upp) {
        res.outcome = no_packing;
        return res;
    }
    const double units = *upp;
    if (key == PriceKey::KeypadMinus) {
        if (unit_calc_on) {
            const double rate = val(l.rate);
            // The percentage is added to the pack rate before the division: a rate of 100, a box
            // value of 20 and 10 units per pack give (100 + 20) / 10 = 12.00.
            res.text =
                format_mask((rate + rate * val(l.unit_price) / 100) / units, s("##########0.00"));
        } else {
            // the MRP per unit, cut (never rounded up) to two decimals
            const QString cut = purchases::unit_price_text(
                purchases::UnitPriceInput{3, l.mrp, s("0"), s("0"), QString(), 0, *upp});
            res.text = format_mask(val(cut), s("#########0.00"));
        }
    } else if (tax_mode == 3) {
        // In this mode the rate and the VAT are passed on; the keypad branch above makes the same
        // call with "0" in both places, which leaves the MRP alone to decide.
        res.text = purchases::unit_price_text(
            purchases::UnitPriceInput{3, l.mrp, l.rate, l.vat, QString(), 0, *upp});
    } else {
        // The MRP contains the VAT, so it is divided out and not subtracted as a percentage: an
        // MRP of 112 with 12 % VAT and 10 units per pack gives 112 / 10 / 1.12 = 10.00.
        res.text = format_mask(val(l.mrp) / units / (1 + val(l.vat) / 100), s("###########0.00"));
    }
    res.outcome = focus_on(Field::UnitPrice);
    return res;
}

// ---------------------------------------------------------------- print

QString print_selection(qint64 prno) {
    // The operation code is part of the selection so that only credit-note batches are printed,
    // even if another kind of entry has the same register number.
    return s("{inventory.prno}=") + report::number_literal(static_cast<double>(prno)) +
           s(" and {inventory.op}=3");
}

Outcome print_note(report::ReportControl& control, qint64 prno, const QString& data_file,
                   const QString& program_dir) {
    if (prno == 0)
        return Outcome::refuse(text::kNothingToPrint, text::invalid_operation_title(),
                               msg::Icon::Information, Field::Supplier);
    control.destination = report::kToPrinter;
    control.data_files[0] = data_file;
    // The control belongs to the caller and may keep the selection of an earlier print. It is
    // emptied before the layout changes, and the new selection is set before run.
    control.selection_formula.clear();
    control.report_file_name = QDir(program_dir).filePath(text::kCreditNoteLayout);
    control.selection_formula = print_selection(prno);
    control.run();
    return focus_on(Field::Supplier);
}

}  // namespace qb::returns
