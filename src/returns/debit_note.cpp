#include "returns/debit_note.h"

#include <cmath>

#include "billing/batch_list.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "core/bill_arithmetic.h"
#include "core/dates.h"
#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/text_rules.h"
#include "returns/debit_note_store.h"
#include "returns/debit_note_text.h"
#include "shell/shared_clock.h"

namespace qb::returns {

namespace {
using Field = billing::Field;
using Outcome = billing::Outcome;
}  // namespace

namespace t = billing::text;
namespace d = debit_text;
namespace col = billing::col;
using billing::kSupNpBatch;

billing::DocumentContext debit_context() {
    return billing::document_context(billing::BillKind::Debit);
}

namespace {

msg::Message box(const QString& text, const QString& title, msg::Icon icon,
                 msg::Buttons buttons = msg::Buttons::Ok,
                 std::optional<msg::Answer> default_answer = std::nullopt) {
    return {text, title, buttons, icon, default_answer};
}

qint64 cell_number(const billing::BillLines& lines, int row, int column) {
    return static_cast<qint64>(val(lines.cell(row, column)));
}

QStringList blank_cells() {
    QStringList cells;
    for (int i = 0; i < col::kCount; ++i) cells << QString();
    return cells;
}

// The clock stamp of a line: the shared clock, or this station's own time
// when emit.mdb cannot be read.
QString clock_stamp(const billing::BillContext& c) {
    const auto stamp = shell::read_shared_clock(c.program_dir, c.retry);
    return stamp ? stamp->hhmm : c.now.toString(QStringLiteral("hh:mm"));
}

// Whether a stored row is still a line of the note on screen: a debit-note
// row of this user under the note's serial (or, loaded, its number).
bool ours(const db::Row& row, const BillState& s, qint64 user_id) {
    if (row.integer(QStringLiteral("op")) != billing::kOutDebitNote) return false;
    if (row.integer(QStringLiteral("userid")) != user_id) return false;
    if (s.modify_mode) return row.integer(QStringLiteral("inv_no_debit")) == s.modify_bill_no;
    return row.integer(QStringLiteral("srno")) == s.entry_srno;
}

// The loaded note's own header, written with every line added to it.
void stamp_loaded_note(store::NoteLine& l, const BillState& s, const NoteHeader& h) {
    if (!s.modify_mode) return;
    l.note_no = s.modify_bill_no;
    l.ptime = s.modify_ptime;
    if (h.supplier) {
        l.supplier_name = h.supplier_name;
        l.supplier_code = *h.supplier;
    }
    l.ad1 = h.ad1.isEmpty() ? QStringLiteral("-") : h.ad1;
}

}  // namespace

// ------------------------------------------------------------------ lists

DebitLists refresh_debit_lists(const QString& data_file, const db::RetryPolicy& retry) {
    DebitLists out;
    db::Rows products;
    db::Rows suppliers;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        products = billing::store::all_products(*db);
        if (!products.empty()) suppliers = store::suppliers(*db);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Entry);
        return out;
    }
    out.products_read = true;
    if (products.empty()) {
        out.outcome = Outcome::refuse(t::kNoMedicines, t::kTitleNotFound, msg::Icon::Critical);
        return out;
    }
    for (const db::Row& r : products)
        out.products.push_back({billing::product_item_text(r.text(QStringLiteral("mname")),
                                                           r.text(QStringLiteral("packing"))),
                                r.integer(QStringLiteral("mcode"))});
    if (suppliers.empty()) {
        out.outcome =
            Outcome::refuse(t::kNoLedgerAccounts, t::kTitleRequiredNotFound, msg::Icon::Critical);
        return out;
    }
    out.suppliers_read = true;
    for (const db::Row& r : suppliers)
        out.suppliers.push_back(
            {r.text(QStringLiteral("Name")), r.integer(QStringLiteral("code"))});
    out.outcome = Outcome::done();
    out.outcome.focus = Field::Entry;
    return out;
}

// ------------------------------------------------------------------ ADD

namespace {

bool batch_chosen(const billing::LineEntry& e) { return e.batch_index && e.batch_id; }

std::optional<Outcome> check_note_line(const BillState& s, const billing::LineEntry& e,
                                       const billing::AddContext& c, const billing::Ask& ask) {
    if (!within(e.bill_date, c.fy_start, c.fy_end))
        return Outcome::refuse(t::kInvalidDate, t::kTitleInvalidDataStop, msg::Icon::Critical,
                               Field::Date);
    if (auto refusal = billing::discount_refusal(e.discount)) return refusal;
    if (batch_chosen(e) && !e.np_text.isEmpty())
        return Outcome::refuse(t::kBothBatches, t::kTitleInvalidDataStop, msg::Icon::Critical,
                               Field::Entry);
    if (!e.code_mode && !e.product)
        return Outcome::refuse(t::kSelectProduct, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::ProductList);
    // A new N.P. batch typed in bar-code mode has no product to belong to.
    if (e.code_mode && !batch_chosen(e) && !e.np_text.isEmpty() && !e.np_id)
        return Outcome::refuse(t::kSelectProduct, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Entry);
    if (!parse_expiry(e.expiry).isValid())
        return Outcome::refuse(t::kInvalidExpDate, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Expiry);
    if (val(e.rate) <= 0 && !ask(box(t::kInvalidRate, t::kTitleInvalidData, msg::Icon::Critical,
                                     msg::Buttons::YesNo, msg::Answer::No)))
        return Outcome::cancelled(Field::Rate);
    const double qty = val(e.quantity);
    const double worst = std::fabs(val(e.rate)) * qty * (1 + std::fabs(val(e.vat)) / 100);
    if (!billing::whole_units(qty) || !amount_within_limit(worst))
        return Outcome::refuse(d::kInvalidQty, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Quantity);
    const bool listed = e.batch_index && *e.batch_index >= 0 &&
                        *e.batch_index < static_cast<int>(s.batch_rows.size());
    if ((!batch_chosen(e) && e.np_text.isEmpty()) || (batch_chosen(e) && e.code_mode && !listed))
        return Outcome::refuse(t::kNoBatch, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Entry);
    return std::nullopt;
}

}  // namespace

billing::AddResult add_note_line(BillState& s, const billing::LineEntry& e, const NoteHeader& h,
                                 const billing::AddContext& c, const billing::Ask& ask) {
    if (auto refusal = check_note_line(s, e, c, ask)) return {*refusal};
    const bool np = !batch_chosen(e);
    const double qty = val(e.quantity);
    const bool no_vat = c.tax_mode == kTaxModeNoVat;

    store::NoteLine line;
    line.inv_date = e.bill_date;
    line.sqty = qty;
    line.batch = np ? e.np_text : e.batch_text;
    line.np = np;
    line.exp_dt = parse_expiry(e.expiry);
    line.rate = Currency::from_double(val(e.rate));
    line.userid = c.user_id;
    line.discount = QString::number(val(e.discount));
    line.time = c.now;
    line.vat_tax = no_vat ? 0 : val(e.vat);
    line.ptime = clock_stamp(c);
    stamp_loaded_note(line, s, h);
    if (!np)
        line.medcode =
            e.code_mode ? s.batch_rows.at(static_cast<size_t>(*e.batch_index)).mcode : *e.product;
    else if (e.product && !e.code_mode)
        line.medcode = *e.product;

    qint64 serial = s.entry_srno;
    qint64 line_id = 0;
    try {
        db::Event event(c.data_file, c.retry);
        db::Database& db = event.db();
        qint64 batch_id = 0;
        if (np && e.np_id) {
            const auto picked = billing::store::batch(db, *e.np_id);
            if (picked)
                if (auto refusal = billing::picked_np_refusal(*picked, billing::line_product(s, e)))
                    return {*refusal};
            batch_id = *e.np_id;
        } else if (np) {
            // The new N.P. batch is part of the line: a rollback leaves none.
            batch_id = store::add_np_batch(db, line.medcode, line.exp_dt, line.rate, e.np_text);
        } else {
            batch_id = *e.batch_id;
        }
        const auto row = billing::store::batch(db, batch_id);
        if (!row)
            return {Outcome::refuse(t::kBatchGone, t::kTitleDataAccessError, msg::Icon::Critical,
                                    Field::Entry)};
        if (np) {
            if (line.medcode == 0) line.medcode = row->integer(QStringLiteral("mcode"));
            billing::store::set_np_units_sold(db, batch_id,
                                              row->real(QStringLiteral("t_sqty")) + qty);
        } else {
            const double n = row->real(QStringLiteral("a_sqty"));
            if (n - qty < 0)
                return {Outcome::refuse(t::short_stock(n), t::kTitleNetworkMessage,
                                        msg::Icon::Critical, Field::Quantity)};
            billing::store::set_available_units(db, batch_id, n - qty);
        }
        const billing::BatchCostInput cost = billing::batch_cost_input(*row);
        if (cost.pur_sqty + cost.pur_fqty > 0) line.cost = billing::batch_unit_cost(cost);
        if (serial == 0 && !s.modify_mode) serial = db::next_number(db, db::Numbered::BillSerial);
        if (!s.modify_mode) line.srno = serial;
        line.invt_ref = batch_id;
        line_id = store::add_line(db, line);
        event.commit();
    } catch (const db::DbError&) {
        return {Outcome::refuse(t::kUnknownError, t::kTitleAddError, msg::Icon::Critical,
                                Field::Entry)};
    }
    if (!s.modify_mode) s.entry_srno = serial;

    QStringList cells = blank_cells();
    cells[col::kProduct] = e.product_name;
    cells[col::kBatch] = line.batch;
    cells[col::kExpiry] = e.expiry;
    cells[col::kRate] = QString::number(val(e.rate));
    cells[col::kQuantity] = billing::quantity_text(qty);
    cells[col::kMrp] = e.mrp;
    cells[col::kBatchId] = QString::number(line.invt_ref);
    cells[col::kProductCode] = QString::number(line.medcode);
    if (np) cells[col::kNp] = QStringLiteral("1");
    cells[col::kLineId] = QString::number(line_id);
    cells[col::kDiscount] = QString::number(val(e.discount));
    cells[col::kVat] = no_vat ? QStringLiteral("0") : QString::number(val(e.vat));
    cells[col::kRack] = e.rack;
    cells[col::kSlot] = QStringLiteral("0");
    cells[col::kUnitsPerPack] = QStringLiteral("0");
    billing::AddResult out{Outcome::done(line_id)};
    out.row = s.lines.add_line(cells, false, 0);
    out.batch_id = line.invt_ref;
    out.outcome.focus = Field::Entry;
    return out;
}

// ------------------------------------------------------------------ SAVE

namespace {

billing::SaveResult save_refused(const Outcome& o) {
    billing::SaveResult r;
    r.outcome = o;
    return r;
}

void end_modes(BillState& s) {
    s.lines.clear();
    s.entry_srno = 0;
    s.modify_mode = false;
    s.modify_bill_no = 0;
    s.modify_ptime.clear();
    s.fetched_count = 0;
}

}  // namespace

billing::SaveResult save_note(BillState& s, const NoteHeader& h, const billing::DocumentContext& c,
                              const billing::Ask& ask) {
    if (!within(h.date, c.fy_start, c.fy_end))
        return save_refused(Outcome::refuse(t::kInvalidDate, t::kTitleInvalidDataStop,
                                            msg::Icon::Critical, Field::Date));
    if (!h.supplier)
        return save_refused(Outcome::refuse(t::kInvalidDataStop, t::kTitleInvalidDataBlank,
                                            msg::Icon::Critical, Field::Account));
    // Lines another window has taken into a bill of its own leave the grid.
    const Outcome fetched = billing::check_fetched(s, c);
    if (fetched.has_message()) return save_refused(fetched);
    if (s.lines.is_empty())
        return save_refused(Outcome::refuse(t::kNoBillingItems, t::kTitleInvalidData,
                                            msg::Icon::Question, Field::Entry));
    if (s.fetched_count > 0 &&
        !ask(box(d::fetched_question(s.fetched_count), t::kTitleSearchEngine,
                 msg::Icon::Information, msg::Buttons::YesNo, msg::Answer::Yes)))
        return save_refused(Outcome::cancelled());
    if (!ask(box(d::kSaveDebitNote, t::kTitleConfirmation, msg::Icon::Question, msg::Buttons::YesNo,
                 msg::Answer::Yes)))
        return save_refused(Outcome::cancelled(Field::Entry));

    const QString station_stamp = clock_stamp(c);
    struct Line {
        int row;
        qint64 count;
        Currency amount;
    };
    std::vector<Line> saved;
    std::vector<int> dropped;
    qint64 number = 0;
    try {
        db::Event ev(c.data_file, c.retry);
        db::Database& db = ev.db();
        std::vector<qint64> counts;
        for (int r = 1; r < s.lines.rowCount(); ++r)
            counts.push_back(cell_number(s.lines, r, col::kLineId));
        const auto rows = billing::store::lines_by_count(db, counts);
        QString ptime = station_stamp;
        if (s.modify_mode) {
            number = s.modify_bill_no;
            // A note saved again keeps the clock stamp of its first save.
            const db::Rows note =
                billing::store::lines_of_bill(db, db::Numbered::DebitNoteNo, number);
            if (!note.empty()) ptime = note.front().text(QStringLiteral("ptime"));
        } else {
            number = db::next_number(db, db::Numbered::DebitNoteNo);
        }
        const store::NoteStamp stamp{number,
                                     h.date,
                                     h.supplier_name,
                                     *h.supplier,
                                     h.ad1.isEmpty() ? QStringLiteral("-") : h.ad1,
                                     ptime,
                                     c.user_id};
        for (int r = 1; r < s.lines.rowCount(); ++r) {
            const auto& row = rows[static_cast<size_t>(r - 1)];
            if (!row)  // the line's row is gone: the note cannot be told whole
                return save_refused(
                    Outcome::refuse(d::kCannotSave, msg::kProduct, msg::Icon::None, Field::Entry));
            if (!ours(*row, s, c.user_id)) {  // taken over by another user: left to him
                dropped.push_back(r);
                continue;
            }
            const QString code = s.lines.cell(r, col::kProductCode);
            if (val(code) <= 0)
                return save_refused(
                    Outcome::refuse(d::kCannotSave, msg::kProduct, msg::Icon::None, Field::Entry));
            int check = 0;
            if (row->text(QStringLiteral("medcode")) != code)
                check = 1;
            else if (row->real(QStringLiteral("sqty")) != val(s.lines.cell(r, col::kQuantity)))
                check = 2;
            else if (row->integer(QStringLiteral("invt_ref")) !=
                     cell_number(s.lines, r, col::kBatchId))
                check = 3;
            if (check != 0)
                return save_refused(Outcome::refuse(d::kIntegrityFailed, d::title_compile(check),
                                                    msg::Icon::Critical, Field::Entry));
            store::stamp_line(db, row->integer(QStringLiteral("count")), stamp);
            saved.push_back({r, row->integer(QStringLiteral("count")),
                             Currency::parse(s.lines.cell(r, col::kAmount)).value_or(Currency{})});
        }
        ev.commit();
    } catch (const db::DbError& e) {
        return save_refused(Outcome::write_failed(e.message(), Field::Entry));
    }
    billing::SaveResult out;
    out.reset = true;
    out.dropped = static_cast<int>(dropped.size());
    out.saved = !saved.empty();
    if (out.saved) {
        out.bill_no = number;
        for (const Line& l : saved) out.total += l.amount;
        out.outcome = Outcome::done(number);
    } else {
        out.outcome = Outcome::done_saying(
            box(t::kAllTransferred, t::kTitleSearchEngineBlank, msg::Icon::Information));
    }
    out.outcome.focus = Field::Entry;
    end_modes(s);
    return out;
}

// ------------------------------------------------------------------ Modify

namespace {

// A stored row as a grid line. `spaced` puts blanks around ">>" (Modify).
QStringList row_cells(const db::Row& l, const std::optional<db::Row>& product, bool np,
                      bool spaced) {
    QStringList cells = blank_cells();
    const qint64 mcode = l.integer(QStringLiteral("medcode"));
    if (product)
        cells[col::kProduct] = product->text(QStringLiteral("mname")) +
                               (spaced ? QStringLiteral(" >> ") : QStringLiteral(">>")) +
                               product->text(QStringLiteral("packing"));
    else
        cells[col::kProduct] = t::product_gone(mcode);
    cells[col::kBatch] = l.text(QStringLiteral("batch"));
    cells[col::kExpiry] = format_expiry(l.date(QStringLiteral("exp_dt")));
    cells[col::kRate] = QString::number(l.currency(QStringLiteral("rate")).to_double());
    cells[col::kQuantity] = billing::quantity_text(l.real(QStringLiteral("sqty")));
    cells[col::kBatchId] = QString::number(l.integer(QStringLiteral("invt_ref")));
    cells[col::kProductCode] = QString::number(mcode);
    if (np) cells[col::kNp] = QStringLiteral("1");
    cells[col::kLineId] = QString::number(l.integer(QStringLiteral("count")));
    const QString discount = l.text(QStringLiteral("mrp"));
    cells[col::kDiscount] =
        spaced ? format_mask(val(discount), QStringLiteral("########0.00")) : discount;
    cells[col::kVat] =
        format_mask(l.real(QStringLiteral("vat_tax")),
                    spaced ? QStringLiteral("#########0.00") : QStringLiteral("########0.00"));
    cells[col::kSlot] = QStringLiteral("0");
    cells[col::kUnitsPerPack] = QStringLiteral("0");
    return cells;
}

void show_rows(BillState& s, const std::vector<QStringList>& cells) {
    s.lines.clear();
    for (const QStringList& c : cells) s.lines.add_line(c, false, 0);
}

}  // namespace

billing::ReopenResult reopen_note(BillState& s, const QString& number_text,
                                  const billing::DocumentContext& c, const billing::Ask& ask) {
    billing::ReopenResult out;
    if (!c.may_modify) {
        out.outcome =
            Outcome::refuse(t::kPermissionDenied, t::kTitlePermissionDenied, msg::Icon::Critical);
        return out;
    }
    if (s.entry_srno != 0 || s.modify_mode || !s.lines.is_empty()) {
        out.outcome =
            Outcome::refuse(t::kCompleteBilling, t::kTitleRegretRequest, msg::Icon::Warning);
        return out;
    }
    const double v = val(number_text);
    if (v == 0 || !std::isfinite(v) || std::fabs(v) > 1e15) {
        out.outcome = Outcome::cancelled(Field::BillNo);
        return out;
    }
    const auto number = static_cast<qint64>(v);
    if (!ask(box(t::kProceedModification, t::kTitleConfirmationMessage, msg::Icon::None,
                 msg::Buttons::YesNo, msg::Answer::No))) {
        out.outcome = Outcome::cancelled();
        return out;
    }
    std::vector<QStringList> cells;
    QString ptime;
    try {
        db::Event ev(c.data_file, c.retry);
        db::Database& db = ev.db();
        const db::Rows rows = billing::store::lines_of_bill(db, db::Numbered::DebitNoteNo, number);
        if (rows.empty()) {
            out.outcome =
                Outcome::refuse(t::kNoBillFound, t::kTitleDataNotFound, msg::Icon::Warning);
            return out;
        }
        const db::Row& first = rows.front();
        const qint64 code = first.integer(QStringLiteral("code"));
        if (!first.is_null(QStringLiteral("code")) && store::account_exists(db, code))
            out.header.account = code;
        out.header.date = first.date(QStringLiteral("inv_date"));
        ptime = first.text(QStringLiteral("ptime"));
        for (const db::Row& l : rows) {
            const auto batch = billing::store::batch(db, l.integer(QStringLiteral("invt_ref")));
            if (!batch) {  // rolled back: no row changes hands
                out.outcome =
                    Outcome::refuse(t::kModificationNotPossible, t::kTitleRegretRequestedOperation,
                                    msg::Icon::Critical);
                out.modify_locked = true;
                return out;
            }
            const bool np = batch->integer(QStringLiteral("sup_code")) == kSupNpBatch;
            cells.push_back(row_cells(
                l, billing::store::product(db, l.integer(QStringLiteral("medcode"))), np, true));
            out.header.ad1 = l.text(QStringLiteral("ad1"));
            billing::store::set_line_owner(db, l.integer(QStringLiteral("count")), c.user_id);
        }
        ev.commit();
    } catch (const db::DbError& e) {
        out.outcome = Outcome::write_failed(e.message());
        return out;
    }
    show_rows(s, cells);
    s.modify_mode = true;
    s.modify_bill_no = number;
    s.modify_ptime = ptime;
    s.entry_srno = 0;
    out.loaded = true;
    out.outcome = Outcome::done();
    out.outcome.focus = Field::Entry;
    return out;
}

// ------------------------------------------------------------------ unsaved notes

billing::UnsavedList list_unsaved_notes(const BillState& s, const billing::DocumentContext& c) {
    billing::UnsavedList out;
    if (!s.lines.is_empty()) {
        out.outcome = Outcome::refuse(d::kSaveOrClearFirst, t::kTitleRegeretBlank,
                                      msg::Icon::Warning, Field::Entry);
        return out;
    }
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        for (const db::Row& r :
             billing::store::unsaved_bills(*db, c.user_id, {billing::kOutDebitNote}))
            out.entries << QString::number(r.integer(QStringLiteral("srno"))) + d::kListWord;
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Entry);
        return out;
    }
    if (out.entries.isEmpty()) {
        out.outcome = Outcome::refuse(t::kNoUnsavedItems, t::kTitleDataNotTraced,
                                      msg::Icon::Information, Field::Entry);
        return out;
    }
    out.outcome = Outcome::done();
    out.outcome.focus = Field::UnsavedList;
    return out;
}

billing::TakeOverResult take_over_note(BillState& s, const QString& entry,
                                       const billing::DocumentContext& c) {
    billing::TakeOverResult out;
    // Only an empty window takes a note over: not one holding lines or a loaded note.
    if (s.entry_srno != 0 || s.modify_mode || !s.lines.is_empty()) {
        out.outcome =
            Outcome::refuse(t::kFetchOnlyEmpty, t::kTitleRegretRequestedData, msg::Icon::Critical);
        return out;
    }
    if (entry.isEmpty()) {
        out.outcome = Outcome::refuse(t::kNoDataSelected, t::kTitleDataMissing, msg::Icon::Question,
                                      Field::UnsavedList);
        return out;
    }
    const double v = val(entry);
    if (v <= 0 || !std::isfinite(v) || v > 1e15) {
        out.outcome = Outcome::refuse(t::kRequiredNotAvailable, t::kTitleDataUnavailable,
                                      msg::Icon::Information, Field::UnsavedList);
        return out;
    }
    const auto serial = static_cast<qint64>(v);
    std::vector<QStringList> cells;
    try {
        db::Event ev(c.data_file, c.retry);
        db::Database& db = ev.db();
        db::Rows mine;
        // Only the user's own debit-note rows under the serial: a serial now
        // holding a cash or counter bill is never turned into a return.
        for (const db::Row& l : billing::store::lines_of_serial(db, serial))
            if (l.integer(QStringLiteral("op")) == billing::kOutDebitNote &&
                l.integer(QStringLiteral("userid")) == c.user_id)
                mine.push_back(l);
        if (mine.empty()) {
            out.outcome = Outcome::refuse(t::kRequiredNotAvailable, t::kTitleDataUnavailable,
                                          msg::Icon::Information, Field::UnsavedList);
            return out;
        }
        for (const db::Row& l : mine) {
            cells.push_back(
                row_cells(l, billing::store::product(db, l.integer(QStringLiteral("medcode"))),
                          l.integer(QStringLiteral("disc")) == 1, false));
            billing::store::set_line_owner(db, l.integer(QStringLiteral("count")), c.user_id,
                                           billing::kOutDebitNote);
        }
        ev.commit();
    } catch (const db::DbError& e) {
        out.outcome = Outcome::write_failed(e.message(), Field::UnsavedList);
        return out;
    }
    show_rows(s, cells);
    s.entry_srno = serial;
    out.loaded = true;
    out.entry_done = true;
    out.outcome = Outcome::done();
    out.outcome.focus = Field::Entry;
    return out;
}

// ------------------------------------------------------------------ taking lines back

namespace {

enum class TakeBack { Done, Gone, NotOurs, BatchMissing };

// Deletes the line and gives its stored units back to its batch, in one
// event. A line of another document or user is left alone; a line whose
// batch has vanished is deleted all the same, with nothing to give back to.
TakeBack take_back(qint64 count, const billing::DocumentContext& c) {
    db::Event ev(c.data_file, c.retry);
    db::Database& db = ev.db();
    const auto line = billing::store::line(db, count);
    if (!line) return TakeBack::Gone;
    if (line->integer(QStringLiteral("op")) != billing::kOutDebitNote ||
        line->integer(QStringLiteral("userid")) != c.user_id)
        return TakeBack::NotOurs;
    const qint64 counter = line->integer(QStringLiteral("invt_ref"));
    const double qty = line->real(QStringLiteral("sqty"));
    const auto batch = billing::store::batch(db, counter);
    billing::store::delete_line(db, count);
    if (batch) {
        if (batch->integer(QStringLiteral("sup_code")) == kSupNpBatch)
            billing::store::set_np_units_sold(db, counter,
                                              batch->real(QStringLiteral("t_sqty")) - qty);
        else
            billing::store::set_available_units(db, counter,
                                                batch->real(QStringLiteral("a_sqty")) + qty);
    }
    ev.commit();
    return batch ? TakeBack::Done : TakeBack::BatchMissing;
}

void end_of_grid(BillState& s) {
    if (s.lines.is_empty()) s.entry_srno = 0;
}

}  // namespace

billing::RemoveResult remove_note_line(BillState& s, int row, const billing::DocumentContext& c) {
    billing::RemoveResult out;
    billing::BillLines& lines = s.lines;
    if (lines.is_empty() || row < 1 || row >= lines.rowCount()) return out;
    if (s.modify_mode && lines.line_rows() == 1) {
        out.outcome = Outcome::refuse(t::kLastRowInModification, t::kTitleInvalidOperation,
                                      msg::Icon::Critical);
        return out;
    }
    const qint64 count = cell_number(lines, row, col::kLineId);
    if (cell_number(lines, row, col::kBatchId) <= 0) {
        out.outcome = Outcome::done_saying(
            box(t::kNoBatchReference, t::kTitleErrorGettingData, msg::Icon::Critical));
    } else if (count <= 0) {
        out.outcome = Outcome::done_saying(
            box(d::kLineNotTraced, t::kTitleErrorGettingData, msg::Icon::Critical));
    } else {
        try {
            switch (take_back(count, c)) {
                case TakeBack::Done:
                case TakeBack::Gone:
                    break;
                case TakeBack::NotOurs:
                    out.outcome = Outcome::done_saying(
                        box(t::kCopiedByAnotherUser, t::kTitleInformation, msg::Icon::Information));
                    break;
                case TakeBack::BatchMissing:
                    out.outcome = Outcome::done_saying(
                        box(t::kBatchNotTraced, t::kTitleErrorGettingData, msg::Icon::Critical));
                    break;
            }
        } catch (const db::DbError& e) {
            out.outcome = Outcome::write_failed(e.message());
            return out;  // the line stays, on screen and in the file
        }
    }
    lines.remove_row(row);
    end_of_grid(s);
    out.removed = true;
    return out;
}

billing::ClearResult clear_note(BillState& s, const billing::DocumentContext& c,
                                const billing::Ask& ask) {
    billing::ClearResult out;
    billing::BillLines& lines = s.lines;
    if (!ask(box(t::clear_question(std::nullopt), t::kTitleWarning, msg::Icon::Critical,
                 msg::Buttons::YesNo, msg::Answer::No))) {
        out.outcome = Outcome::cancelled();
        return out;
    }
    if (s.modify_mode && lines.line_rows() == 1) {
        out.outcome =
            Outcome::refuse(t::kKeepOneProduct, t::kTitleRegretBlank, msg::Icon::Critical);
        return out;
    }
    out.cleared = true;
    out.outcome = Outcome::done();
    // A loaded note keeps its first line: a saved note keeps a line.
    const int last_walked = s.modify_mode ? 2 : 1;
    for (int r = lines.rowCount() - 1; r >= last_walked; --r) {
        if (lines.is_empty()) break;
        const qint64 count = cell_number(lines, r, col::kLineId);
        if (cell_number(lines, r, col::kBatchId) > 0 && count > 0) {
            try {
                take_back(count, c);
            } catch (const db::DbError& e) {
                // The lines cleared so far stay cleared; this one stays whole.
                out.outcome = Outcome::write_failed(e.message(), Field::Entry);
                end_of_grid(s);
                return out;
            }
        }
        lines.remove_row(r);
    }
    if (!s.modify_mode) s.entry_srno = 0;
    end_of_grid(s);
    out.outcome.focus = Field::Entry;
    return out;
}

// ------------------------------------------------------------------ Auto Fill

AutoFillResult auto_fill(BillState& s, const NoteHeader& h, const QString& expiry_limit,
                         const billing::DocumentContext& c) {
    AutoFillResult out;
    if (!h.supplier) {
        out.outcome = Outcome::refuse(d::kSelectSupplier, d::kTitleInvalidDataNoColon,
                                      msg::Icon::Critical, Field::Account);
        return out;
    }
    const QDate limit = parse_dmy(expiry_limit);
    if (!limit.isValid()) {
        out.outcome = Outcome::refuse(t::kInvalidDate, d::kTitleInvalidDataNoColon,
                                      msg::Icon::Critical, Field::ExpiryLimit);
        return out;
    }
    if (!within(h.date, c.fy_start, c.fy_end)) {
        out.outcome = Outcome::refuse(t::kInvalidDate, t::kTitleInvalidDataStop,
                                      msg::Icon::Critical, Field::Date);
        return out;
    }
    const Outcome failed_line =
        Outcome::refuse(t::kUnknownError, t::kTitleAddError, msg::Icon::Critical, Field::Entry);
    std::vector<QStringList> cells;
    qint64 serial = s.entry_srno;
    try {
        db::Event ev(c.data_file, c.retry);
        db::Database& db = ev.db();
        const db::Rows batches = store::expiring_batches(db, *h.supplier, limit);
        if (batches.empty()) {
            out.outcome = Outcome::refuse(d::kNoExpiryProducts, d::kTitleProductBlank,
                                          msg::Icon::Information, Field::Account);
            return out;
        }
        for (const db::Row& b : batches) {
            const qint64 counter = b.integer(QStringLiteral("counter"));
            const auto product = billing::store::product(db, b.integer(QStringLiteral("mcode")));
            if (!product) {
                out.outcome = Outcome::refuse(d::kProductNotFound, d::kTitleFailureToRead,
                                              msg::Icon::Critical, Field::Entry);
                return out;
            }
            const billing::BatchCostInput in = billing::batch_cost_input(b);
            // A batch without packs or units per pack has no cost to value the line at.
            if (in.op != billing::kInOpeningStock &&
                (in.pur_sqty + in.pur_fqty <= 0 || val(in.packing) == 0))
                return {failed_line, 0};
            const Currency cost = billing::batch_unit_cost(in);
            const double units = b.real(QStringLiteral("a_sqty"));
            if (serial == 0 && !s.modify_mode)
                serial = db::next_number(db, db::Numbered::BillSerial);
            store::NoteLine line;
            line.srno = s.modify_mode ? 0 : serial;
            line.inv_date = h.date;
            line.medcode = b.integer(QStringLiteral("mcode"));
            line.sqty = units;
            line.batch = b.text(QStringLiteral("batch"));
            line.invt_ref = counter;
            line.exp_dt = b.date(QStringLiteral("exp_dt"));
            line.rate = cost;
            line.userid = c.user_id;
            line.ptime = clock_stamp(c);
            line.time = c.now;
            line.vat_tax = b.real(QStringLiteral("sale_rate"));
            if (in.pur_sqty + in.pur_fqty > 0) line.cost = cost;
            stamp_loaded_note(line, s, h);
            const qint64 id = store::add_line(db, line);
            billing::store::set_available_units(db, counter, 0);

            QStringList row = blank_cells();
            row[col::kProduct] = product->text(QStringLiteral("mname")) + QStringLiteral(">>") +
                                 product->text(QStringLiteral("packing"));
            row[col::kBatch] = line.batch;
            row[col::kExpiry] = format_dmy4(line.exp_dt);
            row[col::kRate] = QString::number(cost.to_double());
            row[col::kQuantity] = billing::quantity_text(units);
            row[col::kMrp] =
                format_mask(b.currency(QStringLiteral("mrp")), QStringLiteral("########0.00"));
            row[col::kBatchId] = QString::number(counter);
            row[col::kProductCode] = QString::number(line.medcode);
            row[col::kLineId] = QString::number(id);
            row[col::kDiscount] = QStringLiteral("0");
            row[col::kVat] = QString::number(line.vat_tax);
            row[col::kRack] = product->text(QStringLiteral("ext2"));
            row[col::kSlot] = QStringLiteral("0");
            row[col::kUnitsPerPack] = QStringLiteral("0");
            cells.push_back(row);
        }
        ev.commit();
    } catch (const db::DbError&) {
        return {failed_line, 0};
    }
    if (!s.modify_mode) s.entry_srno = serial;
    for (const QStringList& row : cells) s.lines.add_line(row, false, 0);
    out.lines = static_cast<int>(cells.size());
    out.outcome = Outcome::done();
    return out;
}

}  // namespace qb::returns
