/*
 * Carries the SAVE of notes, opening stock and converted bills from the user's answer to the
 * database. Both press_ functions ask, check the input, then call a register function that works
 * inside the callback of db::write_event. A note's rows are each found by counter, tested for
 * belonging and compared with the stored batch before being stamped with a number. A conversion
 * stamps its locked batches, then inserts voucher rows under the same number. A callback fails by
 * returning a refusing Outcome, and a Registration gets its number and supplier only when the
 * outcome is ok.
 */
#include "purchases/note_register.h"

#include <algorithm>
#include <cmath>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/text_rules.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_grid.h"
#include "purchases/stock_store.h"

namespace qb::purchases {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

msg::Message plain(const QString& text) {
    return msg::Message{text, QString(), msg::Buttons::Ok, msg::Icon::None, std::nullopt};
}

// No rows at all, or one row with an empty batch cell, counts as nothing to save. Two rows with
// empty batch cells do not: they pass here, and an empty counter cell is then refused in
// register_note.
bool nothing_to_save(const std::vector<QString>& batch_cells) {
    return batch_cells.size() <= 1 && (batch_cells.empty() || batch_cells[0].isEmpty());
}

qint64 whole(const QString& text) { return std::llround(val(text)); }

// A number at the precision of a CURRENCY field.
std::optional<Currency> at_four_decimals(const QString& text) {
    return Currency::from_double_checked(val(text));
}

// The two failures that abandon a registration, in the window's words.
Outcome batch_missing(Window w) {
    return Outcome::refuse(
        w == Window::OpeningStock ? text::kOpeningNotRegistered : text::kCannotRegister,
        text::data_not_traced_title(), msg::Icon::Critical, Field::Save);
}

Outcome comparison_fails(Window w, int check) {
    const bool opening = w == Window::OpeningStock;
    return Outcome::refuse(opening ? text::kOpeningComparisonFails : text::kComparisonFails,
                           text::integrity_title(opening, check), msg::Icon::Critical, Field::Grid);
}

bool locked_by(const Document& doc, qint64 counter) {
    return std::find(doc.locked.begin(), doc.locked.end(), counter) != doc.locked.end();
}

// Whether the batch still belongs to the document on screen: an unsaved entry
// of the window's kind, or a batch this window locked for the loaded document.
bool belongs(const NoteSave& n, const db::Row& b) {
    if (b.integer(s("op")) != config(n.window).op) return false;
    // A locked batch must still be marked purchased, and for a delivery note still carry the
    // loaded number: with note 12 loaded, a locked batch now numbered 15 is refused. Opening stock
    // skips the number test because its batches may each hold a different one.
    if (locked_by(n.doc, b.integer(s("counter")))) {
        if (!b.yes(s("purchased"))) return false;
        return n.window != Window::DeliveryNote || b.integer(s("prno")) == n.doc.loaded_prno;
    }
    return b.integer(s("srno")) > 0;
}

}  // namespace

// ---------------------------------------------------------------- verification

int verify_batch(const QStringList& row, const db::Row& b) {
    // A short row reads as empty cells, so a missing column goes through the comparisons like a
    // blank one instead of indexing past the end.
    const auto cell = [&row](int c) { return c < row.size() ? row[c] : QString(); };
    const auto money = [&](int c, const char* field, const char* mask) {
        return cell(c) == format_mask(b.currency(s(field)), s(mask));
    };
    // In the order of the columns; a check's number is its column.
    if (cell(col::kBatch) != b.text(s("batch"))) return 1;
    const QDate expiry = parse_expiry(cell(col::kExpiry));
    if (!expiry.isValid() || format_dmy4(expiry) != format_dmy4(b.date(s("exp_dt")))) return 2;
    if (val(cell(col::kPaid)) != b.real(s("pur_sqty"))) return 3;
    if (val(cell(col::kFree)) != b.real(s("pur_fqty"))) return 4;
    if (!money(col::kRate, "pur_rate", "#######0.00")) return 5;
    if (cell(col::kVat) != format_mask(b.real(s("sale_rate")), s("##########0.00"))) return 6;
    if (!money(col::kMrp, "mrp", "##########0.00")) return 7;
    if (short_supply_text(cell(col::kShortSup)) != short_supply_text(b.text(s("scheme")))) return 8;
    // Columns 9 and 12 have no check, so the numbers jump from 8 to 10 and from 11 to 13. Keep the
    // gaps when adding a check, because comparison_fails passes the number on to the message
    // title.
    if (whole(cell(col::kProductCode)) != b.integer(s("mcode"))) return 10;
    if (at_four_decimals(cell(col::kUnitRate)) != b.currency(s("unit_rate"))) return 11;
    if (whole(cell(col::kCounter)) != b.integer(s("counter"))) return 13;
    if (val(cell(col::kUnitsPerPack)) != val(b.text(s("packing")))) return 14;
    return 0;
}

// ---------------------------------------------------------------- note SAVE

void take_grid(const StockGrid& grid, NoteSave& note) {
    note.rows.clear();
    for (int r = 0; r < grid.rowCount(); ++r) note.rows.push_back(grid.row_cells(r));
}

Outcome check_note(const NoteSave& n) {
    std::vector<QString> batches;
    for (const QStringList& r : n.rows) batches.push_back(r.value(col::kBatch));
    if (n.window == Window::OpeningStock) {
        if (nothing_to_save(batches))
            return Outcome::refuse(text::kNothingToSave, text::data_not_found_title(),
                                   msg::Icon::Information);
        if (!parse_dmy(n.input_date).isValid())
            return Outcome::refuse(text::kInvalidData, text::not_a_date_title(),
                                   msg::Icon::Information, Field::InputDate);
        return Outcome::done();
    }
    if (nothing_to_save(batches)) return Outcome::refuse(plain(text::kNothingToSave));
    if (!n.supplier) return Outcome::refuse(plain(text::kInvalidSelection), Field::Supplier);
    const QString number = n.note_no.trimmed();
    // The trimmed text is what counts, so blanks alone and a lone dash are both refused as a note
    // number.
    if (number.isEmpty() || number == s("-"))
        return Outcome::refuse(plain(text::kInvalidData), Field::BillNo);
    // The note's date is not held to the financial year.
    if (!parse_dmy(n.note_date).isValid())
        return Outcome::refuse(plain(text::kInvalidData), Field::BillDate);
    return Outcome::done();
}

Registration register_note(const QString& data_file, const NoteSave& n,
                           const db::RetryPolicy& retry) {
    Registration reg;
    const bool opening = n.window == Window::OpeningStock;
    qint64 number = 0;
    reg.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            // A reloaded note keeps its number; reopened opening stock keeps each
            // batch's own and gives the batches without one a new one.
            const qint64 fresh = db::next_number(db, db::Numbered::RegisterNo);
            // Assigned inside the callback and read after it, where it is used only if the outcome
            // is ok. With note 12 loaded in modify mode and 21 fresh, the note stays 12.
            number = !opening && n.doc.modify_mode ? n.doc.loaded_prno : fresh;
            store::NoteStamp stamp;
            if (!opening) {
                stamp.sup_code = n.supplier.value_or(0);
                stamp.del_note_no = n.note_no;
                stamp.pur_bill_dt = parse_dmy(n.note_date);
                stamp.on_mrp = n.on_mrp;
            }
            for (const QStringList& row : n.rows) {
                const std::optional<db::Row> b = store::batch(db, whole(row.value(col::kCounter)));
                // An empty counter cell is refused on its own account, so the number it converts
                // to can never pick a batch. A blank row is therefore not skipped but ends the
                // whole registration.
                if (!b || row.value(col::kCounter).trimmed().isEmpty() || !belongs(n, *b))
                    return batch_missing(n.window);
                // The comparison uses the batch as read in this same transaction, so one changed
                // since the grid was filled is caught before it is stamped.
                if (const int failed = verify_batch(row, *b))
                    return comparison_fails(n.window, failed);
                const qint64 own = b->integer(s("prno"));
                // Reopened opening stock with batches numbered 7 and 0 and a fresh number 21 gets
                // 7 and 21; further batches without a number share that 21.
                stamp.prno = opening && n.doc.modify_mode && own > 0 ? own : number;
                // Exactly one batch must take the stamp. Any other count refuses the registration,
                // which also drops the stamps given to earlier rows.
                if (store::stamp_note_batch(db, b->integer(s("counter")), stamp) != 1)
                    return batch_missing(n.window);
            }
            Outcome done = Outcome::done(number);
            done.focus = opening ? Field::Product : Field::Supplier;
            return done;
        },
        retry, Field::Save);
    if (reg.outcome.ok) {
        reg.prno = number;
        reg.supplier = n.supplier.value_or(0);
    }
    return reg;
}

Registration press_save_note(const QString& data_file, const NoteSave& n, const Ask& ask,
                             const db::RetryPolicy& retry) {
    Registration reg;
    const bool opening = n.window == Window::OpeningStock;
    // The question comes before the checks, so a No leaves the input unchecked and the database
    // unopened.
    if (!ask(
            msg::Message{opening ? text::kRegisterQuestion : text::kSaveNoteQuestion,
                         opening ? text::confirmation_title() : text::confirmation_required_title(),
                         msg::Buttons::YesNo, msg::Icon::Question, msg::Answer::Yes})) {
        reg.outcome = Outcome::cancelled(Field::Product);
        return reg;
    }
    reg.outcome = check_note(n);
    if (!reg.outcome.ok) return reg;
    return register_note(data_file, n, retry);
}

// ---------------------------------------------------------------- conversion SAVE

std::vector<PostingStep> conversion_steps(const AccountsSection& a, qint64 supplier) {
    // The conversion posts in this order, by the boxes' given names.
    static const char* const kOrder[] = {"Text20", "Text29", "Text21", "Text30", "Text23",
                                         "Text24", "Text12", "Text18", "Text19", "Text22"};
    AccountsSection posted = a;
    posted.remembered = {};  // every row of a conversion is new
    const std::vector<PostingStep> all = posting_steps(posted, supplier);
    std::vector<PostingStep> steps;
    for (const char* box : kOrder) {
        // Each name must be known to posting_box_index, whose result indexes the steps without a
        // range check. The step is a copy, so resetting add2 leaves `all` as built.
        PostingStep step = all[static_cast<size_t>(posting_box_index(s(box)))];
        step.add2.reset();
        steps.push_back(step);
    }
    return steps;
}

Registration register_conversion(const QString& data_file, const PurchaseBill& b,
                                 const std::vector<qint64>& locked, const db::RetryPolicy& retry) {
    Registration reg;
    const qint64 supplier = b.supplier.value_or(0);
    const std::vector<qint64> counters = batch_keys(b);
    const std::vector<PostingStep> steps = conversion_steps(b.accounts, supplier);
    PrRow row = voucher_row(b);
    qint64 prno = 0;
    reg.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            const Outcome missing = batch_missing(Window::Conversion);
            // Only the delivery-note batches this window locked become the bill.
            for (qint64 c : counters)
                if (std::find(locked.begin(), locked.end(), c) == locked.end()) return missing;
            // Drawn only after every counter was found among the locked ones; the batches and the
            // voucher rows then share it.
            prno = db::next_shared_vno(db);
            const store::BatchStamp stamp{
                prno, supplier, b.bill_no, row.bill_dt, accounted_input(b.accounts), b.on_mrp};
            // The result does not read like a row count: zero or more means failure, and only a
            // negative value lets the posting go on.
            if (store::stamp_converted_batches(db, counters, stamp) >= 0) return missing;
            row.vno = prno;
            for (const PostingStep& step : steps) {
                if (step.kind != PostingStep::Kind::Post) continue;
                // One row object serves every step, so each field that differs between steps is
                // set again here, add2_amt by clearing it; otherwise a value from the previous
                // step would be posted with the next.
                row.amount = step.amount;
                row.recact = step.recact;
                row.payact = step.payact;
                row.add2_amt.reset();
                row.add3_amt = step.add3;
                store::insert_pr_row(db, row);
            }
            Outcome done = Outcome::done(prno);
            done.focus = Field::Supplier;
            return done;
        },
        retry, Field::Save);
    if (reg.outcome.ok) {
        reg.prno = prno;
        reg.supplier = supplier;
    }
    return reg;
}

Registration press_save_conversion(const QString& data_file, const PurchaseBill& bill,
                                   const std::vector<qint64>& locked, const Settings& st,
                                   const Ask& ask, const db::RetryPolicy& retry) {
    Registration reg;
    if (!ask(msg::Message{text::kRegisterQuestion, text::confirmation_required_title(),
                          msg::Buttons::YesNo, msg::Icon::Question, msg::Answer::Yes})) {
        reg.outcome = Outcome::cancelled(Field::Product);
        return reg;
    }
    // The other charges' box is never posted here, so it needs no account.
    PurchaseBill b = bill;
    // Cleared in a copy that goes to both the check and the registration, so accounted_input and
    // the posting steps there also work without this amount.
    b.accounts.amounts[static_cast<size_t>(posting_box_index(s("Text27")))].clear();
    reg.outcome = check_bill(b, st, Window::Conversion);
    if (!reg.outcome.ok) return reg;
    return register_conversion(data_file, b, locked, retry);
}

}  // namespace qb::purchases
