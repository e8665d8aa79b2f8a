/*
 * Brings stored batches back into the entry grids: opening stock, a registered bill or note, or an
 * entry not yet saved. Each load tests its arguments first, then reads the rows and marks them
 * (locks, or a new owner) inside one db::write_event call, and batch_cells turns rows into grid
 * cells. The counters a load hands back are what release_locks later needs to clear the locks. The
 * lists to choose from are shared read-only reads and lock nothing.
 */
#include "purchases/stock_documents.h"

#include <cmath>

#include "core/dates.h"
#include "core/db/event.h"
#include "core/text_rules.h"
#include "masters/ledger_codes.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_grid.h"
#include "purchases/stock_store.h"

namespace qb::purchases {

using db::OpenMode;

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

Outcome critical(const QString& message, const QString& title, Field focus = Field::None) {
    return Outcome::refuse(message, title, msg::Icon::Critical, focus);
}

// Success that still sends the user to a field: only the focus of a done outcome is changed, so
// callers testing ok see no difference.
Outcome focus_on(Field f) {
    Outcome o = Outcome::done();
    o.focus = f;
    return o;
}

// The cells every reload fills from a batch, as the loads format them.
QStringList batch_cells(const WindowConfig& cfg, const db::Row& r, const QString& name,
                        const QString& packing_shown) {
    // Every cell starts empty, so a column this window does not fill stays blank until the caller
    // writes it. The amount is left out because its formula depends on the load and the tax mode.
    // grid_columns must be larger than any column index used below.
    QStringList c(cfg.grid_columns, QString());
    c[col::kMedicine] = name + s(" >> ") + packing_shown;
    c[col::kBatch] = r.text(s("batch"));
    c[col::kExpiry] = format_expiry(r.date(s("exp_dt")));
    c[col::kPaid] = number_text(r.real(s("pur_sqty")));
    c[col::kFree] = number_text(r.real(s("pur_fqty")));
    c[col::kRate] = format_mask(r.currency(s("pur_rate")), s("##########0.00"));
    // The VAT cell is filled from sale_rate. load_bill applies the same field as a percentage on
    // the unit rate, while reloaded_amount multiplies it by the quantity in tax mode 3.
    c[col::kVat] = format_mask(r.real(s("sale_rate")), s("########0.00"));
    c[col::kMrp] = format_mask(r.currency(s("mrp")), s("#########0.00"));
    c[col::kShortSup] = r.text(s("scheme"));
    c[col::kProductCode] = QString::number(r.integer(s("mcode")));
    c[col::kUnitRate] = currency_text(r.currency(s("unit_rate")));
    c[col::kUnitsIn] = number_text(r.real(s("a_sqty")));
    c[col::kCounter] = QString::number(r.integer(s("counter")));
    // Units per pack come from the batch's own packing, whatever packing_shown put into the
    // product cell; take_over passes m_packing there.
    c[col::kUnitsPerPack] = r.text(s("packing"));
    // The layouts part here. A credit note gets no input date or tax types, and opening stock gets
    // no bar code and keeps its first tax type in a column named by the configuration. The last
    // branch serves purchases, delivery notes and conversions.
    if (cfg.window == Window::CreditNote) {
        c[col::kSaleVat] = number_text(r.real(s("ch_vat")));
        c[col::kBarCode] = QString::number(r.integer(s("bar_code")));
    } else if (cfg.window == Window::OpeningStock) {
        c[col::kSaleVat] = r.text(s("ch_vat"));
        c[cfg.tax_type1_column] = QString::number(r.integer(s("tax_type1")));
    } else {
        c[col::kSaleVat] = number_text(r.real(s("ch_vat")));
        c[col::kBarCode] = QString::number(r.integer(s("bar_code")));
        c[col::kInputDate] = format_dmy(r.date(s("vdate")));
        c[col::kTaxType1] = QString::number(r.integer(s("tax_type1")));
        c[col::kTaxType2] = QString::number(r.integer(s("tax_type2")));
        c[col::kTaxType3] = QString::number(r.integer(s("tax_type3")));
    }
    return c;
}

// One counter per row, in row order. The loads lock and remember keys taken from the same rows, so
// a later release covers exactly what was locked.
std::vector<qint64> keys_of(const db::Rows& rows) {
    std::vector<qint64> keys;
    keys.reserve(rows.size());
    for (const db::Row& r : rows) keys.push_back(r.integer(s("counter")));
    return keys;
}

}  // namespace

// Looks up the window's configuration for callers that have only the window. The amount cell comes
// back blank, as batch_cells leaves it.
QStringList reloaded_cells(Window w, const db::Row& batch, const QString& name,
                           const QString& packing_shown) {
    return batch_cells(config(w), batch, name, packing_shown);
}

// ---------------------------------------------------------------- amounts

QString reloaded_amount(int tax_mode, const db::Row& r) {
    const double paid = r.real(s("pur_sqty"));
    const double rate = r.currency(s("pur_rate")).to_double();
    if (tax_mode == 3) {
        // The gross is formatted and read back with val, so the discount is worked out on the
        // amount as rounded for display, not on the raw product.
        const QString gross = format_mask(rate * std::abs(paid), s("#######0.00"));
        return format_mask(
            r.real(s("sale_rate")) * std::abs(paid) - val(gross) * val(r.text(s("extra1"))) / 100,
            s("########0.00"));
    }
    return format_mask(paid * rate, s("#########0.00"));
}

// Rebuilds an entry line from the stored fields, as text, and lets line_amount_text work out the
// amount, so there is no second formula to keep in step. The window passed on is OpeningStock for
// every caller, including take_over when it runs for another window.
QString net_rate_amount(int tax_mode, const db::Row& r) {
    EntryLine l;
    l.paid = number_text(r.real(s("pur_sqty")));
    l.free = number_text(r.real(s("pur_fqty")));
    l.rate = r.currency(s("pur_rate")).to_text4();
    l.vat = number_text(r.real(s("sale_rate")));
    l.discount = r.text(s("extra1"));
    return line_amount_text(Window::OpeningStock, tax_mode, l);
}

// ---------------------------------------------------------------- previous documents

DocumentList previous_documents(const QString& data_file, Window w, bool may_modify,
                                std::optional<qint64> supplier, const db::RetryPolicy& retry) {
    DocumentList out;
    // Opening stock has no list of earlier documents, so it ends like a user who may not modify:
    // cancelled, with the database untouched.
    if (!may_modify || w == Window::OpeningStock) {
        out.outcome = Outcome::cancelled(Field::BillNo);
        return out;
    }
    if (!supplier) {
        out.outcome = Outcome::refuse(msg::Message{text::kInvalidSelection, QString(),
                                                   msg::Buttons::Ok, msg::Icon::None, std::nullopt},
                                      Field::Supplier);
        return out;
    }
    // Credit notes and conversions share the last case and get their notes oldest first.
    const store::DocumentKind kind = w == Window::Purchase ? store::DocumentKind::Purchases
                                     : w == Window::DeliveryNote
                                         ? store::DocumentKind::NotesNewestFirst
                                         : store::DocumentKind::NotesOldestFirst;
    db::Rows rows;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        rows = store::previous_documents(*db, kind, *supplier);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Supplier);
        return out;
    }
    out.outcome = focus_on(Field::Documents);
    // Finding nothing is no error here: the outcome stays a success, and only the focus moves from
    // the empty list to the bill number.
    if (rows.empty()) {
        out.outcome.focus = Field::BillNo;
        return out;
    }
    // The heading entry carries 0 in place of a document number, and it is added only when at
    // least one note follows it.
    if (w == Window::Conversion) out.items.push_back(Choice{text::kListOfNotes, 0});
    // A purchase shows its bill number alone, while a note numbered 17 shows as "17: " and its
    // date. In both cases the choice carries purno, not the number shown.
    for (const db::Row& r : rows) {
        const QString number = r.text(s("fbn"));
        out.items.push_back(
            Choice{w == Window::Purchase ? number : number + s(": ") + format_dmy(r.date(s("fbd"))),
                   r.integer(s("purno"))});
    }
    return out;
}

// ---------------------------------------------------------------- opening stock

LoadedLines load_opening_stock(const QString& data_file, bool may_modify, qint64 mcode,
                               int tax_mode, const db::RetryPolicy& retry) {
    LoadedLines out;
    if (!may_modify || mcode == 0) {
        out.outcome = Outcome::cancelled(Field::Product);
        return out;
    }
    const WindowConfig& cfg = config(Window::OpeningStock);
    // This goes through write_event although it mostly reads, because the batches it finds are
    // locked in the same step.
    out.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            const db::Rows rows = store::opening_stock(db, mcode);
            if (rows.empty())
                return critical(text::kNoOpeningStock, text::data_not_found_title(),
                                Field::Product);
            for (const db::Row& r : rows) {
                QStringList c = batch_cells(cfg, r, r.text(s("m_name")), r.text(s("packing")));
                c[col::kAmount] = net_rate_amount(tax_mode, r);
                out.rows.push_back(c);
            }
            out.counters = keys_of(rows);
            store::set_locks(db, out.counters, true);
            return focus_on(Field::Product);
        },
        retry, Field::Product);
    // The lambda fills the rows and counters before write_event has reported its result. On
    // failure both are emptied, so the caller neither shows lines nor later releases locks that
    // this load did not obtain.
    if (!out.outcome.ok) {
        out.rows.clear();
        out.counters.clear();
    }
    return out;
}

// ---------------------------------------------------------------- a registered bill

LoadedBill load_bill(const QString& data_file, std::optional<BillChoice> chosen,
                     std::optional<qint64> supplier,
                     const std::array<qint64, kPostingBoxes>& accounts, bool grid_has_lines,
                     int tax_mode, const db::RetryPolicy& retry) {
    LoadedBill out;
    if (!chosen) {
        out.outcome = Outcome::cancelled(Field::BillNo);
        return out;
    }
    // Tested before anything is read, so a load refused for lines on screen leaves no batch
    // locked.
    if (grid_has_lines) {
        out.outcome = critical(text::kLinesOnScreen, text::regret_title(), Field::Grid);
        return out;
    }
    const WindowConfig& cfg = config(Window::Purchase);
    db::Rows voucher;
    db::Rows batches;
    out.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            // With no supplier chosen, 0 goes to the query in its place.
            batches = store::bill_batches(db, chosen->prno, supplier.value_or(0), chosen->bill_no);
            if (batches.empty()) return critical(text::kCannotAccess, text::missing_data_title());
            // One batch already marked purchased refuses the whole bill. Every row is tested
            // before set_locks runs, so a refusal never leaves the bill partly locked.
            for (const db::Row& r : batches)
                if (r.yes(s("purchased")))
                    return critical(text::kOpenElsewhere, text::regret_title(), Field::Documents);
            store::set_locks(db, keys_of(batches), true);
            // The voucher is looked up by the prno stored in the first batch rather than the one
            // in the choice. front() is valid because an empty list has already returned.
            voucher = store::pr_voucher(db, batches.front().integer(s("prno")));
            return Outcome::done();
        },
        retry, Field::Documents);
    if (!out.outcome.ok) return out;

    const db::Row& first = batches.front();
    out.bill_no = first.text(s("pur_bill_no"));
    out.bill_dt = first.date(s("pur_bill_dt"));
    // modify_mode is what makes take_over refuse while a bill is loaded. The loaded_ fields hold
    // the bill's identity as stored, next to the separate bill_no and bill_dt, and locked holds
    // the counters in the form release_locks takes.
    out.doc.modify_mode = true;
    out.doc.loaded_prno = first.integer(s("prno"));
    out.doc.loaded_sup_code = first.integer(s("sup_code"));
    out.doc.loaded_bill_no = out.bill_no;
    out.doc.loaded_bill_dt = out.bill_dt;
    out.doc.locked = keys_of(batches);
    for (const db::Row& r : batches) {
        QStringList c = batch_cells(cfg, r, r.text(s("m_name")), r.text(s("packing")));
        c[col::kAmount] = reloaded_amount(tax_mode, r);
        c[col::kDiscount] = format_mask(val(r.text(s("extra1"))), s("##########0.00"));
        // The sale price is the unit rate plus sale_rate percent: a unit rate of 20 with sale_rate
        // 5 gives 20 + 20 * 5 * 0.01 = 21.00.
        const double unit = r.currency(s("unit_rate")).to_double();
        c[col::kSalePrice] =
            format_mask(unit + unit * r.real(s("sale_rate")) * 0.01, s("########0.00"));
        c[col::kRack] = r.text(s("m_rack"));
        out.rows.push_back(c);
    }
    // Taken from the last batch, whereas the bill's number, date and supplier come from the first;
    // if batches differ, the last one decides.
    out.on_mrp = batches.back().integer(s("mrp_inv")) != 0;

    // The journal rows back into their boxes, each box remembering its row.
    const auto& boxes = posting_boxes();
    // boxes, accounts, amounts and remembered share one index, so their order must stay the same.
    // A list box uses the account passed in for it, the others their fixed one. An account of 0
    // means none and is skipped before it could match a voucher row holding 0.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const PostingBox& b = boxes[i];
        const qint64 account = b.list ? accounts[i] : b.account;
        if (account == 0) continue;
        const db::Row* found = nullptr;
        bool credited = false;
        // Returns the first voucher row with the account in the given column, so a second row on
        // the same account is not seen. The pointer leads into voucher, which must stay unchanged
        // while it is used.
        const auto find = [&](const QString& side) {
            for (const db::Row& r : voucher)
                if (r.integer(side) == account) return &r;
            return static_cast<const db::Row*>(nullptr);
        };
        // Deductions are looked up under payact and all other boxes under recact. Only round-off
        // may stand on either side: when it is found under payact instead, its sign is turned, so
        // a stored 0.40 shows as -0.40.
        if (b.side == PostingSide::Deduction) {
            found = find(s("payact"));
        } else {
            found = find(s("recact"));
            if (!found && b.side == PostingSide::RoundOff) {
                found = find(s("payact"));
                credited = found != nullptr;
            }
        }
        // A box with no journal row keeps its initial amount and remembered counter.
        if (!found) continue;
        const Currency amount = found->currency(s("amount"));
        out.amounts[i] = format_mask(credited ? -amount : amount, s("########0.00"));
        out.remembered[i] = found->integer(s("rec_counter"));
        // These three belong to the whole bill but are rewritten for each box that has a row, so
        // the last such box decides. If no box finds a row, they keep their initial values.
        out.due_dt = found->date(s("due_dt"));
        out.voucher_dt = found->date(s("Date"));
        out.narration = found->text(s("narration"));
        // The MRP totals travel on the rows of these two VAT accounts, in a different field for
        // each. The test is on the box's own account, not on one chosen from a list.
        if (b.account == masters::acct_vat_purchases_low)
            out.mrp_total_5 = format_mask(found->currency(s("add2_amt")), s("########0.00"));
        if (b.account == masters::acct_vat_purchases_4pct)
            out.mrp_total_4 = format_mask(found->currency(s("add3_amt")), s("########0.00"));
    }
    // Replaces the plain success returned by the lambda with one that carries the prno of the
    // loaded bill.
    out.outcome = Outcome::done(out.doc.loaded_prno);
    out.outcome.focus = Field::None;
    return out;
}

// ---------------------------------------------------------------- a registered note

LoadedNote load_note(const QString& data_file, Window w, std::optional<qint64> chosen,
                     std::optional<qint64> supplier, bool grid_has_lines, int tax_mode,
                     const Ask& ask, const db::RetryPolicy& retry) {
    LoadedNote out;
    const bool conversion = w == Window::Conversion;
    if (!chosen) {
        // The question is put only in a conversion, since the other windows satisfy the condition
        // before ask is reached. Yes leads to the bill number and No back to the list; the load is
        // cancelled either way.
        const bool go_on = !conversion || ask(msg::Message{text::kSelectionInvalid, msg::kProduct,
                                                           msg::Buttons::YesNo, msg::Icon::None,
                                                           msg::Answer::Yes});
        out.outcome = Outcome::cancelled(go_on ? Field::BillNo : Field::Documents);
        return out;
    }
    // A conversion may load a note while lines are already on the grid; the other windows need an
    // empty one.
    if (!conversion && grid_has_lines) {
        out.outcome = critical(text::kLinesOnScreen, text::regret_title(), Field::Grid);
        return out;
    }
    const WindowConfig& cfg = config(w);
    db::Rows batches;
    out.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            batches = store::note_batches(db, *chosen, supplier.value_or(0));
            if (batches.empty()) return critical(text::kCannotAccess, text::missing_data_title());
            // As with a bill, all batches are tested before the first is locked, so a note is
            // taken whole or not at all.
            for (const db::Row& r : batches)
                if (r.yes(s("purchased")))
                    return critical(text::kOpenElsewhere, text::regret_title(), Field::Documents);
            store::set_locks(db, keys_of(batches), true);
            return Outcome::done(*chosen);
        },
        retry, Field::Documents);
    if (!out.outcome.ok) return out;

    const db::Row& first = batches.front();
    out.prno = first.integer(s("prno"));
    out.sup_code = first.integer(s("sup_code"));
    out.note_no = first.text(s("del_note_no"));
    out.note_dt = first.date(s("pur_bill_dt"));
    out.input_dt = first.date(s("vdate"));
    // Kept for the caller to hand to release_locks when the note is given up.
    out.counters = keys_of(batches);
    for (const db::Row& r : batches) {
        QStringList c = batch_cells(cfg, r, r.text(s("m_name")), r.text(s("packing")));
        const double paid = r.real(s("pur_sqty"));
        const double rate = r.currency(s("pur_rate")).to_double();
        // Each case is quantity times rate; they differ in mask and sign. In tax mode 3 a
        // conversion drops the sign, so -4 packs at 25 give 100.00, where the other cases give
        // -100.00.
        c[col::kAmount] = tax_mode != 3 ? format_mask(paid * rate, s("#########0.00"))
                          : conversion  ? format_mask(rate * std::abs(paid), s("#######0.00"))
                                        : format_mask(paid * rate, s("###########.00"));
        c[col::kDiscount] = format_mask(val(r.text(s("extra1"))), s("##########0.00"));
        // A conversion reuses the input date cell for the note number, so each line tells which
        // note it came from. This must follow batch_cells, which has just filled both cells with
        // the batch's own values.
        if (conversion) {
            c[col::kInputDate] = r.text(s("del_note_no"));
            c[col::kBarCode].clear();
        }
        out.rows.push_back(c);
    }
    out.on_mrp = batches.back().integer(s("mrp_inv")) != 0;
    // The outcome already carries the chosen number from the lambda, so only the focus is reset.
    out.outcome.focus = Field::None;
    return out;
}

// ---------------------------------------------------------------- N.P. batches

NpView np_view(const QString& data_file, const db::RetryPolicy& retry) {
    NpView out;
    db::Rows rows;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        rows = store::np_list(*db);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::NpList);
        return out;
    }
    // An empty list is refused with a message, unlike in previous_documents, where it counts as
    // success. When rows exist, the outcome keeps its initial value.
    if (rows.empty()) {
        out.outcome = Outcome::refuse(text::kNoNpProducts, text::search_engine_title(),
                                      msg::Icon::Information, Field::NpList);
        return out;
    }
    for (const db::Row& r : rows)
        out.rows.push_back({r.text(s("product")).toUpper(), number_text(r.real(s("sqty")))});
    return out;
}

// ---------------------------------------------------------------- unsaved entries

SerialList unsaved_entries(const QString& data_file, Window w, qint64 user,
                           const db::RetryPolicy& retry) {
    SerialList out;
    const WindowConfig& cfg = config(w);
    db::Rows rows;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        // The list is narrowed to this window's op and this user, and take_over applies the same
        // two conditions again when a serial is typed.
        rows = store::unsaved_serials(*db, cfg.op, user);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Unsaved);
        return out;
    }
    // Purchases, credit notes and conversions share the last message.
    if (rows.empty()) {
        const QString none = w == Window::DeliveryNote   ? text::kNoUnsavedNotes
                             : w == Window::OpeningStock ? text::kNoUnsavedStock
                                                         : text::kNoUnsavedPurchases;
        out.outcome = Outcome::refuse(none, text::data_not_traced_title(), msg::Icon::Information);
        return out;
    }
    for (const db::Row& r : rows) out.serials << QString::number(r.integer(s("sno")));
    out.outcome = focus_on(Field::Unsaved);
    return out;
}

TakenOver take_over(const QString& data_file, Window w, std::optional<QString> typed,
                    const Document& doc, bool lines_on_screen, const Settings& st,
                    const db::RetryPolicy& retry) {
    TakenOver out;
    const WindowConfig& cfg = config(w);
    if (!typed || typed->trimmed().isEmpty()) {
        out.outcome =
            critical(w == Window::DeliveryNote ? text::kSelectDeliveryId : text::kSelectPurchaseId,
                     text::invalid_selection_title(), Field::Unsaved);
        return out;
    }
    // A registered bill on screen has its own identity and locks, so an unsaved entry is not mixed
    // into it.
    if (doc.modify_mode) {
        out.outcome = critical(text::kTakeOverWhileLoaded, text::regret_title(), Field::Unsaved);
        return out;
    }
    // A credit note holds one serial: lines of another note on screen could
    // never be registered with the one taken over.
    if (w == Window::CreditNote && lines_on_screen) {
        out.outcome = critical(text::kSaveOrClearFirst, text::regret_title(), Field::Unsaved);
        return out;
    }
    // The whole text must be a number: " 12 " gives 12, while "12a" and "4.5" leave whole false.
    // Those, like 0 or a negative number, get the same answer as a serial that is not found.
    bool whole = false;
    const qint64 srno = typed->trimmed().toLongLong(&whole);
    const Outcome not_found =
        critical(text::kRequiredDataRetry, text::batch_gone_title(), Field::Unsaved);
    if (!whole || srno <= 0) {
        out.outcome = not_found;
        return out;
    }
    out.outcome = db::write_event(
        data_file,
        [&](db::Database& db) {
            const db::Rows rows = store::entry_lines(db, srno, cfg.op);
            // Only an entry the user keyed or took over before is offered.
            bool own = false;
            // One line with the user's code is enough to take over all lines of the serial: with
            // codes 3 and 7, user 7 gets both. No lines at all leaves own false, so an unknown
            // serial ends in the same refusal.
            for (const db::Row& r : rows) own = own || r.integer(s("usercode")) == st.user_id;
            if (!own) return not_found;
            for (const db::Row& r : rows) {
                QStringList c = batch_cells(cfg, r, r.text(s("m_name")), r.text(s("m_packing")));
                c[col::kAmount] = net_rate_amount(st.tax_mode, r);
                // Opening stock keeps the blank discount cell it got from batch_cells.
                if (w != Window::OpeningStock)
                    c[col::kDiscount] = number_text(val(r.text(s("extra1"))));
                out.rows.push_back(c);
            }
            // Reached only once ownership is established, so a refused serial keeps its owners
            // unchanged.
            store::take_over_lines(db, srno, cfg.op, st.user_id);
            return focus_on(w == Window::OpeningStock ? Field::Product : Field::Supplier);
        },
        retry, Field::Unsaved);
    // srno is set only when the write succeeded. Otherwise the rows built inside the lambda are
    // dropped, so the screen never shows lines whose takeover failed.
    if (out.outcome.ok)
        out.srno = srno;
    else
        out.rows.clear();
    return out;
}

// ---------------------------------------------------------------- locks

Outcome release_locks(const std::vector<qint64>& counters, const QString& data_file,
                      const db::RetryPolicy& retry) {
    // With nothing locked this succeeds without touching the database, so it can be called whether
    // or not a document was loaded.
    if (counters.empty()) return Outcome::done();
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            store::set_locks(db, counters, false);
            return Outcome::done();
        },
        retry);
}

}  // namespace qb::purchases
