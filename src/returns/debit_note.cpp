/*
 * Runs the debit note, goods sent back to a supplier, on the billing module's document logic.
 * Adding, saving, reopening, listing, taking over, removing and clearing pass the shared BillState
 * and a DocumentContext to the matching billing function. The note's own work is reading the
 * product and supplier lists and auto_fill, which moves a supplier's expiring batches onto the
 * note in one write event. The state's lines and serial are changed there only after that event
 * succeeded, so screen and file stay in step.
 */
#include "returns/debit_note.h"

#include "billing/batch_list.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "billing/document_parts.h"
#include "core/dates.h"
#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/text_rules.h"
#include "returns/debit_note_store.h"
#include "returns/debit_note_text.h"

namespace qb::returns {

namespace {
using Field = billing::Field;
using Outcome = billing::Outcome;
}  // namespace

namespace t = billing::text;
namespace d = debit_text;
namespace col = billing::col;

// The functions below do not set the document kind themselves, so the context they receive must be
// of this kind; with another one the billing functions would work on a different sort of document.
billing::DocumentContext debit_context() {
    return billing::document_context(billing::BillKind::Debit);
}

// ------------------------------------------------------------------ lists

DebitLists refresh_debit_lists(const QString& data_file, const db::RetryPolicy& retry) {
    DebitLists out;
    db::Rows products;
    db::Rows suppliers;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        products = billing::store::all_products(*db);
        // Suppliers are not read when there are no products, because the function then ends with
        // the refusal about missing medicines anyway.
        if (!products.empty()) suppliers = store::suppliers(*db);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Entry);
        return out;
    }
    // Set before the test for an empty table, so the caller can tell a file that was read and has
    // no products from one that could not be read.
    out.products_read = true;
    if (products.empty()) {
        out.outcome = Outcome::refuse(t::kNoMedicines, t::kTitleNotFound, msg::Icon::Critical);
        return out;
    }
    for (const db::Row& r : products)
        out.products.push_back({billing::product_item_text(r.text(QStringLiteral("mname")),
                                                           r.text(QStringLiteral("packing"))),
                                r.integer(QStringLiteral("mcode"))});
    // Unlike a failed read, this refusal leaves the product list filled and products_read true;
    // only the supplier half is missing.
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

// ------------------------------------------------------------------ the document

namespace {

// The note's header as the document logic reads a bill's: the supplier is
// the account it is made out to.
billing::BillHeader bill_header(const NoteHeader& h) {
    // Only these four fields have a counterpart on a note; the others keep the defaults of
    // BillHeader.
    billing::BillHeader b;
    b.date = h.date;
    b.account = h.supplier;
    b.account_name = h.supplier_name;
    b.ad1 = h.ad1;
    return b;
}

}  // namespace

billing::AddResult add_note_line(BillState& s, const billing::LineEntry& e,
                                 const billing::AddContext& c, const billing::Ask& ask) {
    return billing::add_line(s, e, c, ask);
}

billing::SaveResult save_note(BillState& s, const NoteHeader& h, const billing::DocumentContext& c,
                              const billing::Ask& ask) {
    return billing::save_bill(s, bill_header(h), c, ask);
}

billing::ReopenResult reopen_note(BillState& s, const QString& number,
                                  const billing::DocumentContext& c, const billing::Ask& ask) {
    return billing::reopen_bill(s, number, c, ask);
}

billing::UnsavedList list_unsaved_notes(const BillState& s, const billing::DocumentContext& c) {
    return billing::list_unsaved_bills(s, c);
}

// The question callback answers no by itself, so a question raised during the take-over is
// declined without a message reaching the user.
billing::TakeOverResult take_over_note(BillState& s, const QString& entry,
                                       const billing::DocumentContext& c) {
    // Only the note's own lines are taken over: nothing to ask.
    return billing::take_over(s, entry, c, [](const msg::Message&) { return false; });
}

billing::RemoveResult remove_note_line(BillState& s, int row, const billing::DocumentContext& c) {
    return billing::remove_line(s, row, c);
}

billing::ClearResult clear_note(BillState& s, const billing::DocumentContext& c,
                                const billing::Ask& ask) {
    return billing::clear_bill(s, c, ask);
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
    // The note's date goes into each line as inv_date, so it is held to the financial year before
    // anything is written.
    if (!within(h.date, c.fy_start, c.fy_end)) {
        out.outcome = Outcome::refuse(t::kInvalidDate, t::kTitleInvalidDataStop,
                                      msg::Icon::Critical, Field::Date);
        return out;
    }
    // Built ahead of the event because two places use it: a batch that cannot be valued and the
    // handler for database errors.
    const Outcome failed_line =
        Outcome::refuse(t::kUnknownError, t::kTitleAddError, msg::Icon::Critical, Field::Entry);
    // The grid rows and the serial are collected in local copies. The state is left alone until
    // the write has succeeded, so a refusal at the fifth batch does not leave four lines on
    // screen.
    std::vector<QStringList> cells;
    qint64 serial = s.entry_srno;
    const Outcome written = db::write_event(
        c.data_file,
        [&](db::Database& db) {
            // The supplier was tested for a value above, which makes the dereference valid here.
            // An empty result is refused as information, before a serial is drawn.
            const db::Rows batches = store::expiring_batches(db, *h.supplier, limit);
            if (batches.empty()) {
                return Outcome::refuse(d::kNoExpiryProducts, d::kTitleProductBlank,
                                       msg::Icon::Information, Field::Account);
            }
            for (const db::Row& b : batches) {
                const qint64 counter = b.integer(QStringLiteral("counter"));
                // The product is read per batch for its name, packing and rack. A batch whose
                // product is gone stops the whole run and is not skipped.
                const auto product =
                    billing::store::product(db, b.integer(QStringLiteral("mcode")));
                if (!product) {
                    return Outcome::refuse(d::kProductNotFound, d::kTitleFailureToRead,
                                           msg::Icon::Critical, Field::Entry);
                }
                const billing::BatchCostInput in = billing::batch_cost_input(b);
                // A batch without packs or units per pack has no cost to value the line at.
                if (in.op != billing::kInOpeningStock &&
                    (in.pur_sqty + in.pur_fqty <= 0 || val(in.packing) == 0))
                    return failed_line;
                // This has to follow the test above, which stops batches with no packs or no units
                // per pack. Opening stock is exempt from that test.
                const Currency cost = billing::batch_unit_cost(in);
                // The whole available quantity goes onto the line; there is no partial return in
                // this run.
                const double units = b.real(QStringLiteral("a_sqty"));
                // The serial is drawn at the first batch that passes the checks and reused for the
                // rest. A new note that already has lines brings its own serial in, and a loaded
                // note needs none.
                if (serial == 0 && !s.modify_mode)
                    serial = db::next_number(db, db::Numbered::BillSerial);
                billing::store::LineRow line;
                line.op = billing::kOutDebitNote;
                // A line is tied to its note in one of two ways: by the note number when a saved
                // note is being changed, or by the entry serial while the note is still unsaved.
                if (s.modify_mode) {
                    line.number_column = db::Numbered::DebitNoteNo;
                    line.bill_no = s.modify_bill_no;
                } else {
                    line.srno = serial;
                }
                line.inv_date = h.date;
                line.medcode = b.integer(QStringLiteral("mcode"));
                line.sqty = units;
                line.batch = b.text(QStringLiteral("batch"));
                line.invt_ref = counter;
                line.exp_dt = b.date(QStringLiteral("exp_dt"));
                line.rate = cost;
                line.userid = c.user_id;
                line.ptime = billing::clock_stamp(c);
                line.time = c.now;
                // The line's VAT rate comes from the batch column sale_rate and is shown again in
                // the VAT cell below.
                line.vat_tax = b.real(QStringLiteral("sale_rate"));
                line.sale_columns = false;
                // Opening stock can arrive here with no purchased or free packs; its line gets the
                // rate but leaves cost unset.
                if (in.pur_sqty + in.pur_fqty > 0) line.cost = cost;
                // The returned id goes into the row's line-id cell below, which links the row on
                // screen to the stored line.
                const qint64 id = billing::store::add_line(db, line);
                // A line added to a loaded note is the note's at once.
                if (s.modify_mode)
                    billing::store::carry_bill_header(db, id, db::Numbered::DebitNoteNo,
                                                      s.modify_bill_no);
                // The line took every available unit, so the batch drops to zero in the same
                // event: with 30 units on hand, the line gets 30 and the batch keeps 0. Separating
                // the two writes could count the goods twice or lose them.
                billing::store::set_available_units(db, counter, 0);

                // The row repeats what was just stored, so the screen needs no second read. Cells
                // not set here keep what blank_cells gave them.
                QStringList row = billing::blank_cells();
                row[col::kProduct] = product->text(QStringLiteral("mname")) + QStringLiteral(">>") +
                                     product->text(QStringLiteral("packing"));
                row[col::kBatch] = line.batch;
                row[col::kExpiry] = format_dmy4(line.exp_dt);
                row[col::kRate] = billing::money_text(cost, billing::MoneyCell::Rate);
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
            return Outcome::done();
        },
        c.retry, [&](const db::DbError&) { return failed_line; });
    // Returning here leaves the lines and the entry serial of the state as they were before the
    // call.
    if (!written.ok) {
        out.outcome = written;
        return out;
    }
    // A loaded note is known by its number, so its state keeps the serial it had; a new note must
    // remember the serial, or its next line would be stored under another one.
    if (!s.modify_mode) s.entry_srno = serial;
    for (const QStringList& row : cells) s.lines.add_line(row, false, 0);
    out.lines = static_cast<int>(cells.size());
    out.outcome = Outcome::done();
    return out;
}

}  // namespace qb::returns
