/*
 * Takes the bill held in a window's BillState through saving, reopening, taking back lines, taking
 * over unsaved bills and copying, keeping the grid in step with the stored lines. A line is
 * already in the data file before its bill is saved, so a save stamps existing rows with a number
 * and header instead of inserting them. Writes run as events through db::write_event, and the grid
 * follows only once the event's outcome is known. An unsaved bill is tracked by entry_srno, a
 * reopened one by modify_mode and modify_bill_no; reopening and taking over both need a window
 * with neither. Differences between kinds come from config_of.
 */
#include "billing/bill_document.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "billing/bill_grid_keys.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "billing/document_parts.h"
#include "core/bill_arithmetic.h"
#include "core/dates.h"
#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "station/rights.h"

namespace qb::billing {

namespace t = text;

// The shared fields are filled first and the rights set on top of them. Rights are read from
// module1() at the moment of the call, so build the context after the user is known.
DocumentContext document_context(BillKind kind) {
    const Module1& m = module1();
    DocumentContext c;
    fill_context(c);
    // The debit note is modified under the credit bill's right.
    const bool credit_right = kind == BillKind::Credit || kind == BillKind::Debit;
    c.may_modify = is_set(credit_right ? m.may_mod_credit_bill : m.may_mod_cash_bill);
    c.may_change_product =
        m.is_super_user() || station::grants(m.rights_row, QStringLiteral("DMed_mod"));
    return c;
}

namespace {

// Whether a stored line still belongs to this window's bill: its kind, its
// user, and its serial (or, reopened, its number).
bool belongs(const db::Row& line, const BillState& s, qint64 user_id) {
    // save_bill drops a line that fails here from the save instead of refusing the whole bill.
    // take_over hands its own op and user to set_line_owner, so a line moved to another kind of
    // window or to another user fails one of the first two tests.
    const BillWindowConfig& config = config_of(s.kind);
    if (line.integer(QStringLiteral("op")) != config.op) return false;
    if (line.integer(QStringLiteral("userid")) != user_id) return false;
    if (s.modify_mode)
        return line.integer(QString::fromLatin1(db::numbered_column(config.number).column)) ==
               s.modify_bill_no;
    return line.integer(QStringLiteral("srno")) == s.entry_srno;
}

}  // namespace

// The column names mislead: loaded_cells shows "mrp" in the discount cell and "vat_amt" in the MRP
// cell, and the values are passed here in that same sense. "tax_rate" is likewise used as a yes/no
// flag for the MRP basis, not as a percentage.
Currency stored_line_amount(const db::Row& l, int tax_mode) {
    const LineValues v{l.currency(QStringLiteral("rate")), l.real(QStringLiteral("sqty")),
                       val(l.text(QStringLiteral("mrp"))), l.real(QStringLiteral("vat_tax")),
                       l.currency(QStringLiteral("vat_amt"))};
    return stored_line_amount(v, l.integer(QStringLiteral("tax_rate")) != 0,
                              static_cast<int>(l.integer(QStringLiteral("packing"))), tax_mode);
}

// The other two overloads end here, so a line is valued the same way whichever way it was read.
// The amount goes through its to_text2 text and back, which makes the stored value exactly what
// that text shows. A line whose amount cannot be worked out, or whose text does not parse, counts
// as zero instead of stopping a total.
Currency stored_line_amount(const LineValues& v, bool mrp_basis, int units_per_pack, int tax_mode) {
    const auto a = line_amount(v, mrp_basis, units_per_pack, tax_mode);
    if (!a) return {};
    return Currency::parse(a->to_text2()).value_or(Currency{});
}

// Reads seven consecutive columns starting at `first`, in the order rate, sqty, mrp, vat_tax,
// vat_amt, tax_rate, packing. With first = 3 the basis flag is column 8 and the units per pack
// column 9, so a query that feeds this must keep that order without gaps.
Currency stored_line_amount(const db::Statement& st, int first, int tax_mode) {
    const LineValues v{st.currency(first), st.real(first + 1), val(st.text(first + 2)),
                       st.real(first + 3), st.currency(first + 4)};
    return stored_line_amount(v, st.integer(first + 5) != 0,
                              static_cast<int>(st.integer(first + 6)), tax_mode);
}

namespace {

// An empty grid must not keep a serial: reopen_bill and take_over refuse while entry_srno is not
// zero, so the window would stay blocked after its last line went. Call it after removing rows.
void end_of_grid(BillState& s) {
    if (s.lines.is_empty()) s.entry_srno = 0;
}

// ---- lines loaded into the grid (Modify, take-over)

enum class LoadedBy { Modify, TakeOver };

// Builds the text cells of one grid row from a stored line. `by` changes only the look: Modify
// spaces the ">>" and masks the discount to two decimals, while a take-over keeps the discount
// text as stored. The np flag comes from the caller, because the two paths find it differently.
QStringList loaded_cells(const db::Row& l, const std::optional<db::Row>& product, bool np,
                         BillKind kind, LoadedBy by) {
    QStringList cells = blank_cells();
    const qint64 mcode = l.integer(QStringLiteral("medcode"));
    if (product)
        cells[col::kProduct] =
            product->text(QStringLiteral("mname")) +
            (by == LoadedBy::Modify ? QStringLiteral(" >> ") : QStringLiteral(">>")) +
            product->text(QStringLiteral("packing"));
    else
        cells[col::kProduct] = t::product_gone(mcode);  // the line keeps its row
    cells[col::kBatch] = l.text(QStringLiteral("batch"));
    cells[col::kExpiry] = l.date(QStringLiteral("exp_dt")).toString(QStringLiteral("MM/yyyy"));
    cells[col::kRate] = money_text(l.currency(QStringLiteral("rate")), MoneyCell::Rate);
    cells[col::kQuantity] = quantity_text(l.real(QStringLiteral("sqty")));
    // The MRP is read from "vat_amt", as stored_line_amount does. Kinds without sale columns leave
    // the cell as blank_cells made it.
    if (config_of(kind).doc.sale_columns)
        cells[col::kMrp] =
            format_mask(l.currency(QStringLiteral("vat_amt")), QStringLiteral("#########0.00"));
    // This cell and the line id below are how the grid finds its stored rows again: take-back
    // needs both above zero, and a save compares the batch id with the row's invt_ref.
    cells[col::kBatchId] = QString::number(l.integer(QStringLiteral("invt_ref")));
    cells[col::kProductCode] = QString::number(mcode);
    if (np) cells[col::kNp] = QStringLiteral("1");
    // "count" is the key of the stored line. Saving, the fetch check and take-back all look the
    // row up by this cell, never by its position in the grid.
    cells[col::kLineId] = QString::number(l.integer(QStringLiteral("count")));
    const QString discount = l.text(QStringLiteral("mrp"));
    cells[col::kDiscount] = by == LoadedBy::Modify
                                ? format_mask(val(discount), QStringLiteral("########0.00"))
                                : discount;
    cells[col::kVat] = format_mask(
        l.real(QStringLiteral("vat_tax")),
        by == LoadedBy::Modify ? QStringLiteral("#########0.00") : QStringLiteral("########0.00"));
    // Kinds without slots get a fixed "0", whatever bill_id the stored line carries from the
    // window it came from.
    cells[col::kSlot] = config_of(kind).has_slots
                            ? QString::number(l.integer(QStringLiteral("bill_id")))
                            : QStringLiteral("0");
    cells[col::kUnitsPerPack] = QString::number(l.integer(QStringLiteral("packing")));
    return cells;
}

// cells[i] and lines[i] must describe the same line, so both callers push one cell list per line
// while walking `lines` in order. Whatever the grid held before is cleared first.
void load_lines(BillState& s, const std::vector<QStringList>& cells, const db::Rows& lines) {
    s.lines.clear();
    for (size_t i = 0; i < cells.size(); ++i) {
        const db::Row& l = lines[i];
        // Each line's amount from its own MRP-basis flag and units per pack.
        s.lines.add_line(cells[i], l.integer(QStringLiteral("tax_rate")) != 0,
                         static_cast<int>(l.integer(QStringLiteral("packing"))));
    }
}

// ---- one line taken back

enum class TakeBack { Done, Gone, NotOurs, BatchMissing };

// What became of the line, and the failure when the event failed.
struct TakenBack {
    // Has meaning only while `outcome` is ok, so callers test `outcome` first. When the event
    // itself fails, this may still hold its starting value.
    TakeBack what = TakeBack::Done;
    Outcome outcome;
};

// Deletes the line and gives its stored units back to its batch, in one
// event. A line of another window or user is left alone; so is a line whose
// batch cannot be read (the event is rolled back), unless the kind lets such
// a line go with nothing to give back to.
TakenBack take_back(const BillState& s, qint64 count, const DocumentContext& c, Field on_failure) {
    // The line is read again inside the event, because another window may have taken or deleted it
    // since the grid was filled. The delete and the return of units are kept or dropped together,
    // so stock cannot move without the line.
    const BillWindowConfig& config = config_of(s.kind);
    TakenBack out;
    // Records why the line was left alone and returns a cancelled outcome, so the event is not
    // kept. Since that outcome carries no message, the check after the event can tell an early
    // stop from a real failure.
    const auto stop = [&](TakeBack why) {
        out.what = why;
        return Outcome::cancelled();
    };
    const Outcome written = db::write_event(
        c.data_file,
        [&](db::Database& db) {
            const auto line = store::line(db, count);
            if (!line) return stop(TakeBack::Gone);
            if (line->integer(QStringLiteral("op")) != config.op ||
                line->integer(QStringLiteral("userid")) != c.user_id)
                return stop(TakeBack::NotOurs);
            const qint64 counter = line->integer(QStringLiteral("invt_ref"));
            const auto batch = store::batch(db, counter);
            if (!batch && !config.doc.drops_line_of_lost_batch) return stop(TakeBack::BatchMissing);
            const double qty = line->real(QStringLiteral("sqty"));
            store::delete_line(db, count);
            // An np batch counts units sold in t_sqty, so giving back subtracts; other batches
            // count units available in a_sqty, so giving back adds. Returning 3 units turns a
            // t_sqty of 10 into 7, but an a_sqty of 10 into 13.
            if (batch && batch->integer(QStringLiteral("sup_code")) == kSupNpBatch)
                store::set_np_units_sold(db, counter, batch->real(QStringLiteral("t_sqty")) - qty);
            else if (batch)
                store::set_available_units(db, counter,
                                           batch->real(QStringLiteral("a_sqty")) + qty);
            // A reopened credit bill already has a sales entry in the accounts. Its amount is
            // worked out again from the lines that remain, in the same event as the delete, so the
            // entry and the bill agree even if the user never saves again. A modify_vno of 0 means
            // there is no entry to correct.
            if (s.kind == BillKind::Credit && s.modify_mode && s.modify_vno > 0)
                rewrite_sales_posting(db, s.modify_bill_no, s.modify_vno, c.tax_mode);
            // Here BatchMissing means the line was deleted with nothing to give its units back to.
            // The early stop above uses the same value for a line that was left in the file, so
            // the value alone does not say whether the line is gone.
            out.what = batch ? TakeBack::Done : TakeBack::BatchMissing;
            return Outcome::done();
        },
        c.retry, on_failure);
    // A line that stopped early wrote nothing; only a failure is one.
    if (!written.ok && written.has_message()) out.outcome = written;
    return out;
}

// Words for the question take_over asks when the kinds differ. An op without a word of its own
// appears as its number, so the question never has a blank in it.
QString kind_word(int op) {
    switch (op) {
        case kOutCashBill:
            return QStringLiteral("CASH");
        case kOutCounterBill:
            return QStringLiteral("COUNTER");
        case kOutCreditBill:
            return QStringLiteral("CREDIT");
        case kOutKitBill:
            return QStringLiteral("READY KIT");
        default:
            return QString::number(op);
    }
}

// The word is appended directly to the serial, so the leading space is part of the entry: serial
// 57 of a cash bill reads "57 Cash". An op not listed here leaves the bare serial.
QString list_word(int op) {
    switch (op) {
        case kOutCashBill:
            return QStringLiteral(" Cash");
        case kOutCounterBill:
            return QStringLiteral(" Counter");
        case kOutCreditBill:
            return QStringLiteral(" Credit");
        case kOutKitBill:
            return QStringLiteral(" Kit");
        case kOutDebitNote:
            return QStringLiteral("Debit Note");
        default:
            return {};
    }
}

// Header fields are repeated on the stored lines, so the first line stands for the whole bill. A
// null "code" leaves the account unset, which differs from account 0: save_bill refuses an unset
// account where one is required.
BillHeader header_of(const db::Row& first) {
    BillHeader h;
    h.date = first.date(QStringLiteral("inv_date"));
    h.customer = first.text(QStringLiteral("cuscode"));
    h.ad1 = first.text(QStringLiteral("ad1"));
    h.ad2 = first.text(QStringLiteral("ad2"));
    h.phone = first.text(QStringLiteral("phone"));
    h.doctor = first.text(QStringLiteral("doctor"));
    if (!first.is_null(QStringLiteral("code"))) h.account = first.integer(QStringLiteral("code"));
    return h;
}

}  // namespace

// Adds amounts already rounded line by line, so the total equals the sum of the lines as shown. A
// number with no lines gives zero. The addition can throw CurrencyOverflow, which is not a
// DbError; save_bill catches it around its event.
Currency stored_bill_total(db::Database& db, db::Numbered column, qint64 bill_no, int tax_mode) {
    Currency total;
    for (const db::Row& l : store::lines_of_bill(db, column, bill_no))
        total += stored_line_amount(l, tax_mode);
    return total;
}

// Reads the lines by credit bill number, so it suits credit bills only. Call it after the line
// changes and inside the same event, otherwise the posting gets the sum from before the change.
void rewrite_sales_posting(db::Database& db, qint64 bill_no, qint64 vno, int tax_mode) {
    store::set_sales_posting_amount(
        db, vno, stored_bill_total(db, db::Numbered::CreditBillNo, bill_no, tax_mode));
}

// ------------------------------------------------------------------ fetch check

Outcome check_fetched(BillState& s, const DocumentContext& c) {
    // Counts only the lines this call removes, so the question in save_bill does not include those
    // of an earlier attempt.
    s.fetched_count = 0;
    if (s.lines.is_empty()) return Outcome::done();
    const BillWindowConfig& config = config_of(s.kind);
    std::vector<qint64> counts;
    // Row 0 holds the headings, so line rows start at 1 and grid row r matches counts[r - 1] and
    // rows[r - 1].
    for (int r = 1; r < s.lines.rowCount(); ++r)
        counts.push_back(cell_number(s.lines, r, col::kLineId));
    std::vector<std::optional<db::Row>> rows;
    const Outcome read = db::write_event(
        c.data_file,
        [&](db::Database& db) {
            rows = store::lines_by_count(db, counts);
            return Outcome::done();
        },
        c.retry,
        [](const db::DbError& e) { return Outcome::read_failed(e.message(), Field::Entry); });
    if (!read.ok) return read;
    // All rows are checked before any grid row is touched, so a refusal leaves the grid as it was.
    // The loop below also relies on this when it dereferences each entry without a test.
    for (const auto& r : rows)
        if (!r)
            return Outcome::refuse(t::kUnknownGetData, t::kTitleReadFailureBlank,
                                   msg::Icon::Critical, Field::Entry);
    // Walks upwards from the last row, because removing a row shifts those below it. If rows 2 and
    // 4 are to go, 4 goes first and row 2 still matches rows[1]. Only the kind is compared here;
    // the user and serial are checked by belongs during the save.
    for (int r = s.lines.rowCount() - 1; r >= 1; --r) {
        if (rows[static_cast<size_t>(r - 1)]->integer(QStringLiteral("op")) == config.op) continue;
        s.lines.remove_row(r);
        ++s.fetched_count;
    }
    end_of_grid(s);
    return Outcome::done();
}

// ------------------------------------------------------------------ SAVE

namespace {

SaveResult refused(const Outcome& o) {
    SaveResult r;
    r.outcome = o;
    return r;
}

// The window after a SAVE: the bill's lines leave the grid, the modes end.
void reset_after_save(BillState& s, const std::vector<int>& rows) {
    // A window with slots can hold several bills at once, so only the saved bill's rows go. They
    // are removed from the back, which needs `rows` in ascending order, or later indexes would
    // point at the wrong lines.
    const bool one_bill = !config_of(s.kind).has_slots;
    if (one_bill) {
        s.lines.clear();
    } else {
        for (auto r = rows.rbegin(); r != rows.rend(); ++r) s.lines.remove_row(*r);
    }
    // With slots, the bills still in the grid share this serial, and belongs would reject their
    // lines if it were cleared early. It goes only with the last line.
    if (one_bill || s.lines.is_empty()) s.entry_srno = 0;
    s.modify_mode = false;
    s.modify_bill_no = 0;
    s.modify_vno = 0;
    s.modify_ptime.clear();
    s.copy_in_progress = false;
    s.copy_rows.clear();
    s.copy_position = 0;
    s.fetched_count = 0;
}

}  // namespace

// Checks and questions come first, so a refusal there writes nothing to the stored bill, though
// check_fetched may already have taken rows off the grid. After that a single event numbers the
// bill, compares each line with its row, stamps the lines and makes the posting; if any part
// fails, none of it is kept and the grid stays for another try.
SaveResult save_bill(BillState& s, const BillHeader& h, const DocumentContext& c, const Ask& ask,
                     SaveAs as) {
    const BillWindowConfig& config = config_of(s.kind);
    const DocumentRules& rules = config.doc;
    const bool credit = s.kind == BillKind::Credit;
    // 1: the account (credit, debit note) and the date within the year
    if (rules.account_required && !h.account)
        return refused(Outcome::refuse(t::kInvalidDataStop, t::kTitleInvalidDataBlank,
                                       msg::Icon::Critical, Field::Account));
    if (!h.date.isValid() || !within(h.date, c.fy_start, c.fy_end))
        return refused(Outcome::refuse(t::kInvalidDate, t::kTitleInvalidDataStop,
                                       msg::Icon::Critical, Field::Date));
    // 2: lines another window has fetched leave the grid
    if (const Outcome o = check_fetched(s, c); !o.ok) return refused(o);
    // 3: the bill being saved holds a line
    const std::vector<int> rows = rows_of_bill(s);
    if (rows.empty())
        return refused(Outcome::refuse(t::kNoBillingItems, t::kTitleInvalidData,
                                       msg::Icon::Question, Field::Entry));
    // 4, 5: the questions
    if (s.fetched_count > 0 &&
        !ask(box(t::fetched_items(s.fetched_count), t::kTitleSearchEngine, msg::Icon::Information,
                 msg::Buttons::YesNo, msg::Answer::Yes)))
        return refused(Outcome::cancelled(Field::Entry));
    if (!ask(box(rules.save_question, t::kTitleConfirmation, msg::Icon::Question,
                 msg::Buttons::YesNo, msg::Answer::Yes)))
        return refused(Outcome::cancelled(Field::Entry));

    // The clock stamp: a reopened bill keeps its first save's; a new one takes
    // the shared clock, or the station's time where there is none.
    QString ptime = s.modify_mode ? s.modify_ptime : QString();
    if (ptime.isEmpty()) ptime = clock_stamp(c);

    // Runs parallel to `rows`, and lines_by_count answers in the same order, so rows[i], counts[i]
    // and stored[i] are one line throughout the event.
    std::vector<qint64> counts;
    for (const int r : rows) counts.push_back(cell_number(s.lines, r, col::kLineId));

    SaveResult out;
    std::vector<qint64> saved;
    std::vector<int> dropped_rows;
    // Set when the event is cancelled because no line was left. Without it that case would look
    // like a failed save, since `written` is not ok in either.
    bool nothing_left = false;
    const auto save_failed = [&] {
        return Outcome::refuse(rules.save_failed, t::kTitlePlain, msg::Icon::None, Field::Entry);
    };
    Outcome written;
    try {
        written = db::write_event(
            c.data_file,
            [&](db::Database& db) {
                // 7: the number (a reopened bill keeps the one Modify loaded)
                const bool to_cash = as == SaveAs::CashBill;
                // Saving as a cash bill takes the next cash number even for a reopened bill,
                // because its loaded number belongs to another series. Reopened bill 40 stays 40
                // when saved as its own kind, but gets the next free cash number when turned into
                // a cash bill.
                const db::Numbered column = to_cash ? db::Numbered::CashBillNo : config.number;
                const qint64 number =
                    s.modify_mode && !to_cash ? s.modify_bill_no : db::next_number(db, column);
                // 9: each grid line against its own row, found by its key
                const auto stored = store::lines_by_count(db, counts);
                // Compares what the user sees with what is stored before anything is stamped. A
                // vanished row or a mismatch refuses the whole save, while a line that now belongs
                // elsewhere is only skipped.
                for (size_t i = 0; i < rows.size(); ++i) {
                    const int r = rows[i];
                    const auto& line = stored[i];
                    if (!line)  // the row is gone: nothing of this SAVE is kept
                        return Outcome::refuse(rules.save_failed, t::kTitlePlain, msg::Icon::None,
                                               Field::Entry);
                    if (!belongs(*line, s, c.user_id)) {
                        dropped_rows.push_back(r);  // another user has it now
                        continue;
                    }
                    const qint64 product = cell_number(s.lines, r, col::kProductCode);
                    if (product <= 0)
                        return Outcome::refuse(rules.save_failed, t::kTitlePlain, msg::Icon::None,
                                               Field::Entry);
                    // The number of the failed check goes into the message title: 1 for the
                    // product, 2 for the quantity, 3 for the batch. The tests are chained, so the
                    // first difference is the one reported.
                    int failed_check = 0;
                    if (line->integer(QStringLiteral("medcode")) != product)
                        failed_check = 1;
                    else if (line->real(QStringLiteral("sqty")) !=
                             val(s.lines.cell(r, col::kQuantity)))
                        failed_check = 2;
                    else if (line->integer(QStringLiteral("invt_ref")) !=
                             cell_number(s.lines, r, col::kBatchId))
                        failed_check = 3;
                    if (failed_check)
                        return Outcome::refuse(rules.integrity_failed,
                                               t::title_integrity(failed_check),
                                               msg::Icon::Critical, Field::Entry);
                    saved.push_back(counts[i]);
                }
                out.dropped = static_cast<int>(dropped_rows.size());
                // Cancelling here drops the event before any stamp is written. The window is then
                // cleared after the event, because none of its lines are this user's bill any
                // more.
                if (saved.empty()) {
                    // Nothing of the bill is left to save: no number is used, no
                    // posting is made (the event is dropped).
                    nothing_left = true;
                    return Outcome::cancelled(Field::Entry);
                }
                store::SavedFields f;
                f.number_column = column;
                f.number = number;
                // The lines leave the window's own kind: they take the cash bill op, and the
                // number column of that kind is named for clearing, so the bill is not also found
                // under its former number.
                if (to_cash) {
                    f.op = kOutCashBill;
                    f.cleared_column = config.number;
                }
                f.inv_date = h.date;
                f.ptime = ptime;
                f.userid = c.user_id;
                // Filled only for credit bills; its presence further down is what decides whether
                // a sales posting is made.
                std::optional<qint64> vno;
                if (rules.party == Party::Supplier) {
                    // The debit note's rows carry the supplier and an address text.
                    f.cuscode = h.account_name;
                    f.code = h.account;
                    f.ad1 = h.ad1.isEmpty() ? QStringLiteral("-") : h.ad1;
                } else {
                    f.ad1 = h.ad1;
                    f.ad2 = h.ad2;
                    f.phone = h.phone;
                    f.doctor = h.doctor;
                    // A credit bill stores the account's name where other sales store the customer
                    // typed by the user.
                    f.cuscode = credit ? h.account_name : h.customer;
                }
                if (credit) {
                    if (!h.account_name.isEmpty()) f.code = h.account;
                    // A reopened bill keeps its voucher.
                    vno =
                        s.modify_mode && s.modify_vno > 0 ? s.modify_vno : db::next_shared_vno(db);
                    f.vno = vno;
                }
                // Must come before the total, which finds the bill's lines by the number stamped
                // here. A new bill totalled first would come to zero.
                store::stamp_lines(db, saved, f);
                // The bill is what its stored lines make, lines another user holds
                // under its number included; the credit bill's sales entry is that sum.
                out.total = stored_bill_total(db, column, number, c.tax_mode);
                if (vno) {
                    // The old posting is removed before one is added under the same voucher, so
                    // saving a reopened bill replaces its entry and does not count the sale twice.
                    // A reopened bill without a voucher got a new one above and has nothing to
                    // delete.
                    if (s.modify_mode && s.modify_vno > 0) store::delete_sales_posting(db, *vno);
                    // The account is dereferenced without a test, relying on the account check at
                    // the start of the save. The credit kind's rules must therefore keep
                    // account_required set.
                    store::add_sales_posting(
                        db, {*vno, h.date, out.total, *h.account, QString::number(number)});
                }
                out.bill_no = number;
                return Outcome::done();
            },
            c.retry, [&](const db::DbError&) { return save_failed(); });
    } catch (const CurrencyOverflow&) {
        written = save_failed();
    }
    // Tested before written.ok, because the event was cancelled on purpose. The window is reset
    // but `saved` is not set, and no number was used.
    if (nothing_left) {
        reset_after_save(s, rows);
        out.outcome = Outcome::done_saying(
            box(t::kAllTransferred, t::kTitleSearchEngineBlank, msg::Icon::Information));
        out.outcome.focus = Field::Entry;
        out.reset = true;
        return out;
    }
    if (!written.ok) return refused(written);
    out.saved = true;
    reset_after_save(s, rows);
    out.reset = true;
    out.outcome = Outcome::done(out.bill_no);
    out.outcome.focus = Field::Entry;
    return out;
}

// ------------------------------------------------------------------ Modify

ReopenResult reopen_bill(BillState& s, const QString& number_text, const DocumentContext& c,
                         const Ask& ask) {
    // Loads a saved bill into an empty window and makes its lines this user's. Nothing in the
    // BillState changes until the event has succeeded, so a refusal or failure leaves the window
    // as empty as it was.
    const BillWindowConfig& config = config_of(s.kind);
    ReopenResult out;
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
    const double typed = val(number_text);
    // Checked before the cast, since converting an infinite or too large double to an integer is
    // undefined. Up to 1e15 a double still holds whole numbers exactly. A fraction is cut off by
    // the cast, so 12.7 looks up bill 12.
    if (typed == 0 || !std::isfinite(typed) || std::fabs(typed) > 1e15) {
        out.outcome = Outcome::cancelled(Field::BillNo);
        return out;
    }
    const auto number = static_cast<qint64>(typed);
    if (!ask(box(t::kProceedModification, t::kTitleConfirmationMessage, msg::Icon::None,
                 msg::Buttons::YesNo,
                 config.doc.reopen_default_no ? msg::Answer::No : msg::Answer::Yes))) {
        out.outcome = Outcome::cancelled(Field::CopyButton);
        return out;
    }
    db::Rows lines;
    std::vector<QStringList> cells;
    // Reading the lines and changing their owner share one event. If the third line has no batch,
    // the owner changes already made to the first two are undone as well.
    const Outcome loaded = db::write_event(
        c.data_file,
        [&](db::Database& db) {
            lines = store::lines_of_bill(db, config.number, number);
            if (lines.empty()) {
                return Outcome::refuse(t::kNoBillFound, t::kTitleDataNotFound, msg::Icon::Warning);
            }
            for (const db::Row& l : lines) {
                const auto batch = store::batch(db, l.integer(QStringLiteral("invt_ref")));
                if (!batch) {
                    out.modify_locked = true;
                    // no line changes owner
                    return Outcome::refuse(t::kModificationNotPossible,
                                           t::kTitleRegretRequestedOperation, msg::Icon::Critical);
                }
                const bool np = batch->integer(QStringLiteral("sup_code")) == kSupNpBatch;
                // A product missing from the master does not stop the reopening: loaded_cells puts
                // a substitute text in the row. Only a missing batch does, because units could not
                // be given back to it.
                cells.push_back(
                    loaded_cells(l, store::product(db, l.integer(QStringLiteral("medcode"))), np,
                                 s.kind, LoadedBy::Modify));
                // Without this, a bill saved by another user would open but lose all its lines on
                // the next save, since belongs compares userid with the current user. take_back
                // makes the same comparison.
                store::set_line_owner(db, l.integer(QStringLiteral("count")), c.user_id);
            }
            out.header = header_of(lines.front());
            // A supplier no longer in the ledger is not chosen.
            if (config.doc.party == Party::Supplier && out.header.account &&
                !store::account_exists(db, *out.header.account))
                out.header.account.reset();
            return Outcome::done();
        },
        c.retry);
    if (!loaded.ok) {
        out.outcome = loaded;
        return out;
    }
    const db::Row& first = lines.front();
    load_lines(s, cells, lines);
    s.modify_mode = true;
    // From here on belongs recognises the lines by this number instead of by a serial, so
    // entry_srno can stay zero.
    s.modify_bill_no = number;
    // Keeps the voucher and the clock stamp of the earlier save, so that saving again reuses both.
    // A vno of 0 makes a credit bill take a new voucher.
    s.modify_vno = first.integer(QStringLiteral("vno"));
    s.modify_ptime = first.text(QStringLiteral("ptime"));
    if (config.has_slots)
        s.current_slot = static_cast<int>(first.integer(QStringLiteral("bill_id")));
    // The MRP-basis box shows the first line's flag (one-bill kinds: the last line's).
    out.mrp_basis =
        (config.has_slots ? first : lines.back()).integer(QStringLiteral("tax_rate")) != 0;
    out.loaded = true;
    out.outcome = Outcome::done(number);
    out.outcome.focus = Field::Entry;
    return out;
}

// ------------------------------------------------------------------ taking lines back

RemoveResult remove_line(BillState& s, int row, const DocumentContext& c) {
    RemoveResult out;
    BillLines& lines = s.lines;
    const bool with_slots = config_of(s.kind).has_slots;
    // A click outside the line rows is ignored without a message; the result simply comes back
    // with nothing removed.
    if (lines.is_empty() || row < 1 || row >= lines.rowCount()) return out;
    if (with_slots && !lines.in_slot(row, s.current_slot)) return out;  // a hidden row
    // A saved bill must keep at least one line, otherwise its number would remain without content.
    // The user has to change the bill in another way or leave this line.
    if (s.modify_mode && lines.line_rows() == 1) {
        out.outcome = Outcome::refuse(t::kLastRowInModification, t::kTitleInvalidOperation,
                                      msg::Icon::Critical);
        return out;
    }
    const qint64 count = cell_number(lines, row, col::kLineId);
    // A row without a batch id or line id has nothing in the file that could be taken back. The
    // user is told, and the row still leaves the grid below.
    if (cell_number(lines, row, col::kBatchId) <= 0) {
        out.outcome = Outcome::done_saying(
            box(t::kNoBatchReference, t::kTitleErrorGettingData, msg::Icon::Critical));
    } else if (count <= 0) {
        out.outcome = Outcome::done_saying(
            box(t::kLineNotTraced, t::kTitleErrorGettingData, msg::Icon::Critical));
    } else {
        // Only a failed event keeps the row. With any other answer, including a line already gone
        // or held by someone else, the grid row is removed below and at most a message tells why
        // no units were given back.
        const TakenBack back = take_back(s, count, c, Field{});
        if (!back.outcome.ok) {
            out.outcome = back.outcome;
            return out;  // the line stays, on screen and in the file
        }
        switch (back.what) {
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
    }
    lines.remove_row(row);
    end_of_grid(s);
    out.removed = true;
    return out;
}

ClearResult clear_bill(BillState& s, const DocumentContext& c, const Ask& ask) {
    ClearResult out;
    BillLines& lines = s.lines;
    const bool with_slots = config_of(s.kind).has_slots;
    // Slot 0 is no bill, so there would be nothing definite to clear; it is refused before the
    // question, which names the slot.
    if (with_slots && s.current_slot == 0) {
        out.outcome = Outcome::refuse(t::kInvalidCashBillId, t::kTitleInvalidData,
                                      msg::Icon::Critical, Field::Slot);
        return out;
    }
    if (!ask(box(t::clear_question(with_slots ? std::optional<int>(s.current_slot) : std::nullopt),
                 t::kTitleWarning, msg::Icon::Critical, msg::Buttons::YesNo, msg::Answer::No))) {
        out.outcome = Outcome::cancelled();
        return out;
    }
    if (s.modify_mode && lines.line_rows() == 1) {
        out.outcome =
            Outcome::refuse(t::kKeepOneProduct, t::kTitleRegretBlank, msg::Icon::Critical);
        return out;
    }
    // Says that the clearing was begun, not that it reached the end. If a line fails on the way,
    // `outcome` carries the failure and the remaining rows are still in the grid.
    out.cleared = true;
    out.outcome = Outcome::done();
    out.outcome.focus = Field::Entry;
    // A reopened bill keeps its first row: a saved bill keeps a line.
    const int last_walked = s.modify_mode ? 2 : 1;
    bool batch_missing = false;
    // Goes from the last row up so that removals do not shift rows still to be visited. For a
    // reopened bill with four lines it visits rows 4, 3 and 2 and leaves row 1. Each line is its
    // own event, unlike a save, so units given back stay given back if a later line fails.
    for (int r = lines.rowCount() - 1; r >= last_walked; --r) {
        if (lines.is_empty()) break;
        if (with_slots && !lines.in_slot(r, s.current_slot)) continue;
        const qint64 count = cell_number(lines, r, col::kLineId);
        // Rows without a batch id or line id have no units to return and only leave the grid.
        if (cell_number(lines, r, col::kBatchId) > 0 && count > 0) {
            const TakenBack back = take_back(s, count, c, Field::Entry);
            if (!back.outcome.ok) {
                // The lines cleared so far stay cleared; this one stays whole.
                out.outcome = back.outcome;
                end_of_grid(s);
                return out;
            }
            // Remembered instead of reported at once, so that several lost batches lead to one
            // message after the walk.
            if (back.what == TakeBack::BatchMissing) batch_missing = true;
        }
        lines.remove_row(r);
    }
    end_of_grid(s);
    if (batch_missing)
        out.outcome = Outcome::done_saying(
            box(t::kBatchNotTraced, t::kTitleErrorGettingData, msg::Icon::Critical));
    out.outcome.focus = Field::Entry;
    return out;
}

// ------------------------------------------------------------------ unsaved bills

UnsavedList list_unsaved_bills(const BillState& s, const DocumentContext& c) {
    // Lists only serials that this user left unsaved, each with the word for its kind. The grid
    // must be empty first, because choosing an entry leads to take_over, which would refuse to
    // load over existing lines.
    UnsavedList out;
    if (!s.lines.is_empty()) {
        out.outcome = Outcome::refuse(config_of(s.kind).doc.save_or_clear_first,
                                      t::kTitleRegeretBlank, msg::Icon::Warning, Field::Entry);
        return out;
    }
    // Cash and counter bills move between the cash, counter and kit windows;
    // the kit window lists its own unsaved kits too, so that their units are
    // never held by a bill no window shows.
    std::vector<int> ops;
    switch (s.kind) {
        case BillKind::Credit:
            ops = {kOutCreditBill};
            break;
        case BillKind::Kits:
            ops = {kOutCashBill, kOutCounterBill, kOutKitBill};
            break;
        case BillKind::Debit:
            ops = {kOutDebitNote};
            break;
        default:
            ops = {kOutCashBill, kOutCounterBill};
    }
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        for (const db::Row& r : store::unsaved_bills(*db, c.user_id, ops))
            out.entries << QString::number(r.integer(QStringLiteral("srno"))) +
                               list_word(static_cast<int>(r.integer(QStringLiteral("op"))));
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Entry);
        return out;
    }
    // An empty list is reported as a refusal with a message, so the window does not move the focus
    // to a list with nothing in it.
    if (out.entries.isEmpty()) {
        out.outcome = Outcome::refuse(t::kNoUnsavedItems, t::kTitleDataNotTraced,
                                      msg::Icon::Information, Field::Entry);
        return out;
    }
    out.outcome = Outcome::done();
    out.outcome.focus = Field::UnsavedList;
    return out;
}

namespace {

// The lines under an unsaved serial that a take-over may load: every line,
// or for a kind that takes over only its own, the user's lines of the kind.
db::Rows lines_to_take_over(db::Database& db, qint64 srno, const BillWindowConfig& config,
                            qint64 user_id) {
    // take_over calls this twice, once to learn the kind and again inside the event, so both reads
    // apply the same rule about which lines may be taken.
    db::Rows lines = store::lines_of_serial(db, srno);
    if (config.doc.takes_over_any_kind) return lines;
    db::Rows mine;
    for (const db::Row& l : lines)
        if (l.integer(QStringLiteral("op")) == config.op &&
            l.integer(QStringLiteral("userid")) == user_id)
            mine.push_back(l);
    return mine;
}

}  // namespace

TakeOverResult take_over(BillState& s, const QString& entry, const DocumentContext& c,
                         const Ask& ask) {
    // Works in two steps: a short read finds the kind of the bill for the question, then an event
    // reads the lines again and takes them. The second read is needed because another window can
    // save or take the bill while the question is on screen.
    const BillWindowConfig& config = config_of(s.kind);
    TakeOverResult out;
    // A reopened bill on screen refuses too: loaded lines never overwrite it.
    if (s.entry_srno != 0 || s.modify_mode || !s.lines.is_empty()) {
        out.outcome =
            Outcome::refuse(t::kFetchOnlyEmpty, t::kTitleRegretRequestedData, msg::Icon::Critical);
        return out;
    }
    if (entry.trimmed().isEmpty()) {
        out.outcome = Outcome::refuse(t::kNoDataSelected, t::kTitleDataMissing, msg::Icon::Question,
                                      Field::UnsavedList);
        return out;
    }
    const Outcome not_available =
        Outcome::refuse(t::kRequiredNotAvailable, t::kTitleDataUnavailable, msg::Icon::Information,
                        Field::UnsavedList);
    const double typed = val(entry);
    // Rejects zero, negative and non-finite values before the cast; text with no usable number
    // gets the same message as a serial that has no lines.
    if (typed <= 0 || !std::isfinite(typed) || typed > 1e15) {
        out.outcome = not_available;
        return out;
    }
    const auto srno = static_cast<qint64>(typed);
    try {
        int first_op = 0;
        {
            // The inner block closes this read-only open before the question is asked, so the file
            // is not held open while the user decides.
            auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
            const db::Rows first = lines_to_take_over(*db, srno, config, c.user_id);
            if (first.empty()) {
                out.outcome = not_available;
                return out;
            }
            first_op = static_cast<int>(first.front().integer(QStringLiteral("op")));
        }
        // Asked only when the first line is of another kind, since taking the bill changes its
        // lines to this window's kind. A bill of the same kind is loaded without a question.
        if (first_op != config.op &&
            !ask(box(t::extract_question(kind_word(first_op), kind_word(config.op)),
                     t::kTitleSearchEngineDot, msg::Icon::Information, msg::Buttons::YesNo,
                     msg::Answer::No))) {
            out.outcome = Outcome::cancelled(Field::UnsavedList);
            return out;
        }
        db::Rows lines;
        std::vector<QStringList> cells;
        const Outcome taken = db::write_event(
            c.data_file,
            [&](db::Database& db) {
                lines = lines_to_take_over(db, srno, config, c.user_id);
                for (const db::Row& l : lines) {
                    // Here the np flag comes from the line's own "disc" column, not from its batch
                    // as in reopen_bill, so a take-over goes ahead even where a batch is missing.
                    cells.push_back(loaded_cells(
                        l, store::product(db, l.integer(QStringLiteral("medcode"))),
                        l.integer(QStringLiteral("disc")) == 1, s.kind, LoadedBy::TakeOver));
                    // Passes the op as well as the user, unlike reopen_bill. A window of another
                    // kind that still shows these lines then finds the changed op in check_fetched
                    // and drops them.
                    store::set_line_owner(db, l.integer(QStringLiteral("count")), c.user_id,
                                          config.op);
                }
                return Outcome::done();
            },
            c.retry, Field::UnsavedList);
        if (!taken.ok) {
            out.outcome = taken;
            return out;
        }
        out.entry_done = true;
        // The lines may have gone between the two reads. The event then succeeds with nothing in
        // it, the window stays empty, and only entry_done tells the caller that the chosen entry
        // is dealt with.
        if (!lines.empty()) {
            load_lines(s, cells, lines);
            // The taken lines keep their serial and the window adopts it; belongs needs this match
            // when the bill is saved.
            s.entry_srno = srno;
            if (config.has_slots)
                s.current_slot = static_cast<int>(lines.back().integer(QStringLiteral("bill_id")));
            out.mrp_basis = lines.back().integer(QStringLiteral("tax_rate")) != 0;
            out.loaded = true;
        }
    } catch (const db::DbError& e) {
        out.outcome = Outcome::write_failed(e.message(), Field::UnsavedList);
        return out;
    }
    out.outcome = Outcome::done();
    out.outcome.focus = config.doc.take_over_focus;
    return out;
}

// ------------------------------------------------------------------ copy, pick, change

CopyResult copy_bill(BillState& s, const QString& number_text, const DocumentContext& c,
                     const Ask& ask) {
    // Starts a copy by putting the products and quantities of an earlier bill in a queue. The
    // original bill is only read: no stock moves, no owner changes and the grid gets no lines
    // here.
    const BillWindowConfig& config = config_of(s.kind);
    CopyResult out;
    const qint64 number = static_cast<qint64>(val(number_text));
    if (number == 0) {
        out.outcome = Outcome::cancelled(Field::BillNo);
        return out;
    }
    if (!ask(box(t::kCopyModeStarts, t::kTitleConfirmationMessage, msg::Icon::Question,
                 msg::Buttons::YesNo))) {
        out.outcome = Outcome::cancelled();
        return out;
    }
    // Answering No does not stop the copy; it only selects the current data file as the source.
    const bool old_records = ask(box(t::kCopyFromOld, t::kTitleConfiramttion, msg::Icon::Question,
                                     msg::Buttons::YesNo, msg::Answer::No));
    db::Rows rows;
    try {
        std::unique_ptr<db::Database> db;
        if (old_records) {
            // The old records' file is nobody's to wait for: a missing or
            // unreadable file is said at once.
            const QString z = QDir(c.program_dir).filePath(QStringLiteral("z"));
            // Changes a copy of the retry policy, so the limit applies to the old records' file
            // and leaves the context's own policy alone.
            db::RetryPolicy limited = c.retry;
            limited.max_tries = 100;
            if (QFileInfo::exists(z)) {
                try {
                    db = db::open_with_retry(z, db::OpenMode::SharedReadOnly, limited);
                } catch (const db::DbError&) {
                    db.reset();
                }
            }
            // A file that does not exist and one that would not open both arrive here with no
            // database and get the same message.
            if (!db) {
                out.outcome = Outcome::refuse(t::kOldRecordsMissing, t::kTitleDataNotFound,
                                              msg::Icon::Warning, Field::BillNo);
                return out;
            }
        } else {
            db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        }
        rows = store::copy_lines(*db, config.number, number);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::BillNo);
        return out;
    }
    if (rows.empty()) {
        out.outcome = Outcome::refuse(t::kNoBillFound, t::kTitleDataNotFound, msg::Icon::Warning);
        return out;
    }
    // Replaces any copy already under way and starts again at position 0. This happens after the
    // read succeeded, so a failed or empty lookup leaves the earlier queue intact.
    s.copy_rows.clear();
    for (const db::Row& r : rows)
        s.copy_rows.push_back(
            {r.text(QStringLiteral("prod")), quantity_text(r.real(QStringLiteral("sqty")))});
    s.copy_in_progress = true;
    s.copy_position = 0;
    const db::Row& first = rows.front();
    // Only the customer details are carried over. Date and account are not set from the old bill,
    // which is why header_of is not used here.
    out.header.customer = first.text(QStringLiteral("cuscode"));
    out.header.ad1 = first.text(QStringLiteral("ad1"));
    out.header.ad2 = first.text(QStringLiteral("ad2"));
    out.header.phone = first.text(QStringLiteral("phone"));
    out.header.doctor = first.text(QStringLiteral("doctor"));
    out.started = true;
    out.outcome = Outcome::done();
    out.outcome.focus = s.kind == BillKind::Credit ? Field::Entry : Field::ProductList;
    return out;
}

// The phone is not part of the text. Empty fields keep their separators, so the parts stay in
// fixed places: with no ad2 the row reads "name > ad1 >  > doctor".
QString PickRow::text() const {
    const QString sep = QStringLiteral(" > ");
    return name + sep + ad1 + sep + ad2 + sep + doctor;
}

PickResult pick_customers(const QString& typed, const DocumentContext& c) {
    PickResult out;
    // Surrounding spaces do not count towards the three characters, so "  ab " is refused. The
    // search pattern itself is built from the text as typed.
    if (typed.trimmed().size() < 3) {
        out.outcome = Outcome::refuse(t::kThreeKeyWords, t::kTitleIncorrectInput,
                                      msg::Icon::Critical, Field::CustomerName);
        return out;
    }
    // A file z1 beside the program stands for the company file's customers.
    const QString z1 = QDir(c.program_dir).filePath(QStringLiteral("z1"));
    const QString file = QFileInfo::exists(z1) ? z1 : c.data_file;
    try {
        auto db = db::open_with_retry(file, db::OpenMode::SharedReadOnly, c.retry);
        for (const db::Row& r : store::customers_like(*db, search_pattern(typed)))
            out.rows.push_back({r.text(QStringLiteral("cuscode")), r.text(QStringLiteral("ad1")),
                                r.text(QStringLiteral("ad2")), r.text(QStringLiteral("doctor")),
                                r.text(QStringLiteral("phone"))});
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::CustomerName);
        return out;
    }
    out.outcome = Outcome::done();
    // Finding no customer is not an error: the outcome is done, the list is empty, and the focus
    // is not sent to it.
    out.outcome.focus = out.rows.empty() ? Field::None : Field::PickList;
    return out;
}

Outcome change_product(const QString& mcode, const QString& stock_level, const QString& rack,
                       const DocumentContext& c) {
    // It writes the product master: the product-modify right's.
    if (!c.may_change_product)
        return Outcome::refuse(t::kPermissionDenied, t::kTitlePermissionDenied,
                               msg::Icon::Critical);
    // Text without a positive code ends as done and writes nothing, so an ok outcome does not
    // prove that a product was changed.
    const qint64 code = static_cast<qint64>(val(mcode));
    if (code <= 0) return Outcome::done();
    // A blank rack is stored as "-", as save_bill does for the debit note's empty address, so the
    // field never holds an empty text.
    const QString r = rack.trimmed().isEmpty() ? QStringLiteral("-") : rack.trimmed();
    return db::write_event(
        c.data_file,
        [&](db::Database& db) {
            store::set_stock_level_and_rack(db, code, val(stock_level), r);
            return Outcome::done();
        },
        c.retry,
        [](const db::DbError& e) {
            return Outcome::write_failed(t::kChangeNotSaved + QStringLiteral(" ") + e.message());
        });
}

}  // namespace qb::billing
