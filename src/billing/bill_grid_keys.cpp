/*
 * Changes the quantities of lines already in a bill grid and works out the bill's profit.
 * change_quantity handles one row and divide_quantities walks the bill's rows. Both pass a row to
 * change_line, which reads the line and its batch afresh inside one write event and reports a
 * Step, and then to apply_step, which turns that Step into a new grid quantity, a beep, a removed
 * row or an error message. The grid is touched only after the event has ended, so it follows what
 * was stored. bill_profit takes just the line keys from the grid and reads the amounts from the
 * data file.
 */
#include "billing/bill_grid_keys.h"

#include <cmath>

#include "billing/bill_document.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "billing/document_parts.h"
#include "core/db/event.h"
#include "core/text_rules.h"

namespace qb::billing {

namespace t = text;

// Row 0 is never returned, as the lines start at row 1. A window without slots holds a single
// bill, so its rows are taken without a slot test.
std::vector<int> rows_of_bill(const BillState& s) {
    std::vector<int> rows;
    if (s.lines.is_empty()) return rows;
    const bool one_bill = !config_of(s.kind).has_slots;
    for (int r = 1; r < s.lines.rowCount(); ++r)
        if (one_bill || s.lines.in_slot(r, s.current_slot)) rows.push_back(r);
    return rows;
}

// With q = 7 and d = 2 the credit window and the debit note get 3, the others 4. Because q below d
// comes back unchanged, a line of at least one unit never drops to zero.
qint64 divided_quantity(BillKind kind, qint64 q, qint64 d) {
    if (d < 1 || q < d) return q;
    if (kind == BillKind::Credit || kind == BillKind::Debit) return q / d;
    return q / d + (q % d != 0 ? 1 : 0);
}

std::optional<qint64> divisor_of(const std::optional<QString>& answer) {
    if (!answer) return std::nullopt;
    bool ok = false;
    const double v = answer->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // So 2.5 becomes 2 and 3.5 becomes 4, while 0.5 becomes 0 and is turned down by the next test.
    // The upper bound there keeps the cast to qint64 within range.
    const double d = std::nearbyint(v);  // the default rounding: a half to the even number
    if (d < 1 || d > 1e15) return std::nullopt;
    return static_cast<qint64>(d);
}

namespace {

// The titles of the error message by key: the batch row missing, the line
// missing or not written.
QString batch_title(QuantityKey key) {
    return key == QuantityKey::Plus ? t::kTitleQtyBatchPlus : t::kTitleQtyBatch;
}
QString line_title(QuantityKey key) {
    return key == QuantityKey::Plus ? t::kTitleQtyLinePlus : t::kTitleQtyLine;
}

msg::Message error_box(const QString& title) {
    return {t::kQtyUnknownError, title, msg::Buttons::Ok, msg::Icon::Critical, std::nullopt};
}

// Changed also covers a line that needed no move. Refused costs a beep, NotOurs takes the row off
// the grid, and the last two end the handling with an error message.
enum class Step { Changed, Refused, NotOurs, BatchMissing, Failed };

// One line's change in one event: the new quantity from the stored one (the
// key, or the division by `divisor`), the batch moved by the difference.
// `units` gets the line's stored quantity after the event.
Step change_line(BillState& s, int row, QuantityKey key, qint64 divisor, const BillContext& c,
                 double& units) {
    const BillWindowConfig& config = config_of(s.kind);
    // The grid row supplies only the two keys, counter for the batch and count for the line. The
    // quantities come from the data file, since the grid may be out of date.
    const qint64 counter = cell_number(s.lines, row, col::kBatchId);
    const qint64 count = cell_number(s.lines, row, col::kLineId);
    Step step = Step::Changed;
    double changed = 0;
    // A step that stops early has written nothing.
    const auto stop = [&](Step why) {
        // The outcome handed to write_event cannot tell one early stop from another, so the reason
        // is kept in step and read after the call.
        step = why;
        return Outcome::cancelled();
    };
    try {
        const Outcome written = db::write_event(
            c.data_file,
            [&](db::Database& db) {
                const auto line = store::line(db, count);
                // The line is this window's only while its user and its kind are ours.
                if (!line || line->integer(QStringLiteral("userid")) != c.user_id ||
                    line->integer(QStringLiteral("op")) != config.op)
                    return stop(Step::NotOurs);
                const auto batch = store::batch(db, counter);
                if (!batch) return stop(Step::BatchMissing);
                const bool np = batch->integer(QStringLiteral("sup_code")) == kSupNpBatch;
                const double available = batch->real(QStringLiteral("a_sqty"));
                const double sold_np = batch->real(QStringLiteral("t_sqty"));
                const double q = line->real(QStringLiteral("sqty"));
                // Set before any stop below, so that a division which moves nothing still brings
                // the grid to the stored quantity.
                units = q;
                double n = q;
                switch (key) {
                    case QuantityKey::Plus:
                        // An ordinary batch with nothing left refuses the extra unit. An N.P.
                        // batch goes on, and with no available units the unit is added to t_sqty
                        // instead.
                        if (!np && available <= 0) return stop(Step::Refused);
                        n = q + 1;
                        if (available > 0)
                            store::set_available_units(db, counter, available - 1);
                        else
                            store::set_np_units_sold(db, counter, sold_np + 1);
                        break;
                    case QuantityKey::Minus:
                    case QuantityKey::Divide: {
                        // A line of one unit is never reduced to zero here.
                        if (q <= 1) return stop(Step::Refused);
                        n = key == QuantityKey::Minus
                                ? q - 1
                                : static_cast<double>(
                                      divided_quantity(s.kind, static_cast<qint64>(q), divisor));
                        if (n == q) return stop(Step::Changed);  // nothing to move
                        // The units the line gives up go back to its batch: 7 units divided by 2
                        // on the cash window leave 4, so back is 3 and an ordinary batch with 10
                        // available gets 13.
                        const double back = q - n;
                        if (np)
                            store::set_np_units_sold(db, counter, sold_np - back);
                        else
                            store::set_available_units(db, counter, available + back);
                        break;
                    }
                }
                store::set_line_units(db, count, n);
                // A reopened credit bill already has a sales voucher. Its posting is rewritten in
                // the same transaction as the quantity, so the two cannot drift apart if a step
                // fails.
                if (s.kind == BillKind::Credit && s.modify_mode && s.modify_vno > 0)
                    rewrite_sales_posting(db, s.modify_bill_no, s.modify_vno, c.tax_mode);
                // Kept apart from units until the event has succeeded, so a failed write never
                // passes the new quantity to the caller.
                changed = n;
                return Outcome::done();
            },
            c.retry);
        if (written.ok) {
            units = changed;
            return Step::Changed;
        }
        // A message means the write itself failed. Without one the body stopped early, and step
        // holds the reason.
        return written.has_message() ? Step::Failed : step;
    } catch (const CurrencyOverflow&) {
        return Step::Failed;
    }
}

// The grid after one line's step; false when the handling stops there.
bool apply_step(BillState& s, int& row, QuantityKey key, Step step, double units,
                GridKeyResult& out) {
    switch (step) {
        case Step::Changed:
            s.lines.set_quantity(row, units);
            return true;
        case Step::Refused:
            ++out.beeps;
            return true;
        case Step::NotOurs:
            out.messages.push_back({t::kQtyRecordCopied, t::kTitleInformation, msg::Buttons::Ok,
                                    msg::Icon::Information, std::nullopt});
            s.lines.remove_row(row);
            // With its last line gone the window gives up its entry serial, and the next first
            // line is given a new one.
            if (s.lines.is_empty()) s.entry_srno = 0;
            // Keeps the selection on an existing row when the last one was removed: row 5 of a
            // grid that now counts 5 rows becomes row 4.
            row = std::min(row, s.lines.rowCount() - 1);
            return true;
        case Step::BatchMissing:
            out.messages.push_back(error_box(batch_title(key)));
            out.stopped = true;
            return false;
        case Step::Failed:
            out.messages.push_back(error_box(line_title(key)));
            out.stopped = true;
            return false;
    }
    return true;
}

}  // namespace

GridKeyResult change_quantity(BillState& s, int row, QuantityKey key, const BillContext& c) {
    GridKeyResult out;
    out.current_row = row;
    if (row < 1 || row >= s.lines.rowCount() || cell_number(s.lines, row, col::kBatchId) <= 0)
        return out;  // the blank row: nothing but the recompute
    double units = 0;
    // The divisor 0 plays no part for Plus and Minus. The division has its own entry point,
    // divide_quantities.
    const Step step = change_line(s, row, key, 0, c, units);
    apply_step(s, row, key, step, units, out);
    out.current_row = row;
    return out;
}

GridKeyResult divide_quantities(BillState& s, qint64 divisor, const BillContext& c) {
    GridKeyResult out;
    out.current_row = 1;
    if (divisor < 1) return out;
    // Rows are walked by position; a row taken off the grid moves the later
    // ones up, so the walk stays on the same position then.
    for (int r = 1; r < s.lines.rowCount();) {
        const bool ours = !config_of(s.kind).has_slots ? cell_number(s.lines, r, col::kBatchId) > 0
                                                       : s.lines.in_slot(r, s.current_slot);
        // A row without a batch key is skipped even when it belongs to the current slot, because
        // there is no batch to move units back to.
        if (!ours || cell_number(s.lines, r, col::kBatchId) <= 0) {
            ++r;
            continue;
        }
        out.current_row = r;
        double units = 0;
        const int rows_before = s.lines.rowCount();
        const Step step = change_line(s, r, QuantityKey::Divide, divisor, c, units);
        // apply_step may move the row it is given, so it gets a copy and r stays the walk's own
        // position.
        int row = r;
        if (!apply_step(s, row, QuantityKey::Divide, step, units, out)) break;
        // The position is kept only if the grid really became shorter. Otherwise r moves on, which
        // is what guarantees that the loop ends.
        if (step == Step::NotOurs && s.lines.rowCount() < rows_before) continue;
        ++r;
    }
    return out;
}

ProfitResult bill_profit(const BillState& s, const BillContext& c) {
    ProfitResult out;
    std::vector<qint64> counts;
    for (const int r : rows_of_bill(s)) counts.push_back(cell_number(s.lines, r, col::kLineId));
    double sum = 0;
    try {
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        for (const auto& line : store::lines_by_count(*db, counts)) {
            if (!line) continue;
            const auto& l = *line;
            // A null in one of these four fields leaves the whole line out of the sum, rather than
            // counting the missing value as zero.
            if (l.is_null(QStringLiteral("rate")) || l.is_null(QStringLiteral("sqty")) ||
                l.is_null(QStringLiteral("mrp")) || l.is_null(QStringLiteral("pc")))
                continue;
            const double rate = l.currency(QStringLiteral("rate")).to_double();
            const double units = l.real(QStringLiteral("sqty"));
            // The mrp field is read here as the line's discount in per cent. With rate 50, 10
            // units, mrp 10 and cost 40, the line adds 500 - 50 - 400 = 50.
            const double discount = val(l.text(QStringLiteral("mrp")));
            const double cost = l.currency(QStringLiteral("pc")).to_double();
            sum += ((rate * units) - (rate * discount * .01 * units)) - (cost * units);
        }
    } catch (const db::DbError& e) {
        // A read that fails part way discards the partial sum, and profit keeps its initial value.
        out.outcome = Outcome::read_failed(e.message());
        return out;
    }
    // The lines are summed as doubles and turned into Currency once, so rounding happens on the
    // total and not line by line.
    out.profit = Currency::from_double(sum);
    out.outcome = Outcome::done_saying(
        {t::profit_text(format_mask(out.profit, QStringLiteral("#########0.00"))),
         t::kTitleAtYourResponsibility, msg::Buttons::Ok, msg::Icon::None, std::nullopt});
    return out;
}

}  // namespace qb::billing
