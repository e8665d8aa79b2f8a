/*
 * Checks one typed product line and adds it to the bill in a window. The context is filled once
 * from the shared settings and the clock, check_line then runs the refusals and questions, and
 * add_line builds the row and writes it together with the batch's units in one database event.
 * Stock is tested inside that event, on the row as it stands then, and not in check_line. The
 * window's serial and grid are touched only after the event has succeeded, so a refused or failed
 * line leaves both as they were.
 */
#include "billing/bill_entry.h"

#include <cmath>

#include "billing/bill_document.h"
#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "billing/document_parts.h"
#include "core/bill_arithmetic.h"
#include "core/dates.h"
#include "core/db/event.h"
#include "core/module1.h"
#include "core/text_rules.h"

namespace qb::billing {

namespace t = text;

void fill_context(BillContext& c) {
    const Module1& m = module1();
    c.data_file = m.data_file_path;
    c.program_dir = m.program_dir;
    c.user_id = m.user_id;
    c.fy_start = m.fy_start;
    c.fy_end = m.fy_end;
    c.tax_mode = m.tax_mode;
    c.now = QDateTime::currentDateTime();
}

// The clock is read once, in fill_context, and the day is derived from that reading, so the line's
// time and the expiry check cannot fall on different days around midnight. That is why
// fill_context has to run first.
AddContext add_context() {
    AddContext c;
    fill_context(c);
    c.max_bill_items = module1().max_bill_items;
    c.today = c.now.date();
    return c;
}

namespace {

// A line whose amount could not be held as money is refused as bad data.
bool amount_in_range(const LineEntry& e) {
    // Tests the largest amount the line could reach: the higher of rate and MRP, times quantity,
    // plus VAT. Rate 80, MRP 100, quantity 10 and VAT 5 give 100 * 10 * 1.05 = 1050. The discount
    // is left out because it can only lower the amount.
    const double rate = std::fabs(val(e.rate));
    const double qty = std::fabs(val(e.quantity));
    const double vat = std::fabs(val(e.vat));
    const double mrp = std::fabs(val(e.mrp));
    const double worst = std::max(rate, mrp) * qty * (1 + vat / 100);
    return amount_within_limit(worst) && qty < kQuantityLimit;
}

// Both the list position and the batch id must be set; with only one of them the line counts as
// having no chosen batch, and add_line takes it for an N.P. line.
bool batch_chosen(const LineEntry& e) {
    return e.batch_index.has_value() && e.batch_id.has_value();
}

}  // namespace

// In bar-code mode the product is that of the first listed batch. With no rows listed there is no
// product, and picked_np_refusal then skips its product comparison.
std::optional<qint64> line_product(const BillState& s, const LineEntry& e) {
    if (!e.code_mode) return e.product;
    if (s.batch_rows.empty()) return std::nullopt;
    return s.batch_rows.front().mcode;
}

namespace {

// VAT % of the line as the kind keeps it.
QString vat_cell(const DocumentRules& rules, const LineEntry& e, int tax_mode) {
    // The order matters: a kind with vat_without_tax keeps its VAT even in the no-VAT mode.
    // add_line shows this text in the grid and reads the stored VAT back from it, so both carry
    // the same rounding.
    if (rules.vat_without_tax) return QString::number(val(e.vat));
    if (tax_mode == kTaxModeNoVat) return QStringLiteral("0");
    return rules.vat_masked ? format_mask(val(e.vat), QStringLiteral("#########0.00"))
                            : QString::number(val(e.vat));
}

}  // namespace

bool whole_units(double q) {
    // 1 and 10 pass; 0, 2.5, infinity and a value equal to kQuantityLimit do not.
    return std::isfinite(q) && q >= 1 && q < kQuantityLimit && q == std::floor(q);
}

std::optional<Outcome> discount_refusal(const QString& discount) {
    // Both ends are allowed, so 0 and 100 pass. Written as a test for the good range, it also
    // refuses a value that is not a number.
    const double d = val(discount);
    if (d >= 0 && d <= 100) return std::nullopt;
    return Outcome::refuse(t::kInvalidData, t::kTitleInvalidData, msg::Icon::Critical,
                           Field::Discount);
}

// Runs inside add_line's event, on the batch row just read, because the batch may have stopped
// being an N.P. batch since it was picked.
std::optional<Outcome> picked_np_refusal(const db::Row& batch, std::optional<qint64> product) {
    if (batch.integer(QStringLiteral("sup_code")) != kSupNpBatch)
        return Outcome::refuse(t::kNpConverted, t::kTitleSearchEngine, msg::Icon::Information,
                               Field::Entry);
    if (product && batch.integer(QStringLiteral("mcode")) != *product)
        return Outcome::refuse(t::kNoBatch, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Entry);
    return std::nullopt;
}

std::optional<BillState::CopyRow> next_copy_row(BillState& s) {
    if (!s.copy_in_progress) return std::nullopt;
    // The copy ends on the call after the last row: with three rows, calls one to three return
    // them and the fourth clears the list and returns nothing. Until then copy_in_progress stays
    // true.
    if (s.copy_position >= s.copy_rows.size()) {
        s.copy_in_progress = false;
        s.copy_rows.clear();
        s.copy_position = 0;
        return std::nullopt;
    }
    return s.copy_rows[s.copy_position++];
}

// Returns nothing when the line may be added. The first failing check decides the message and the
// field to go to, so moving a check changes what the user sees. No state is changed here, whatever
// the answers.
std::optional<Outcome> check_line(const BillState& s, const LineEntry& e, const AddContext& c,
                                  const Ask& ask) {
    const BillWindowConfig& config = config_of(s.kind);
    const DocumentRules& rules = config.doc;
    // A limit of zero or less counts as not set, and 20 applies.
    const int max_items = c.max_bill_items > 0 ? c.max_bill_items : 20;

    // 1: items per bill
    if (rules.sale_checks) {
        // The new line is not counted yet: with a limit of 20 the question comes when 20 lines are
        // present and a 21st is being added. A window with slots counts only the current slot's
        // lines.
        const int lines = !config.has_slots ? (s.lines.is_empty() ? 0 : s.lines.line_rows())
                                            : s.lines.lines_in_slot(s.current_slot);
        if (lines >= max_items && !ask(box(t::kMoreItems, t::kTitlePlain, msg::Icon::None,
                                           msg::Buttons::YesNo, msg::Answer::Yes)))
            return Outcome::cancelled(Field::Entry);
    }
    // 2: slot
    if (config.has_slots && (s.current_slot < 1 || s.current_slot > kSlots))
        return Outcome::refuse(t::kInvalidId, t::kTitleInvalidDataStop, msg::Icon::Critical,
                               Field::Slot);
    // 3: bill date within the year
    if (rules.date_checked_first && !within(e.bill_date, c.fy_start, c.fy_end))
        return Outcome::refuse(t::kInvalidDate, t::kTitleInvalidDataStop, msg::Icon::Critical,
                               Field::Date);
    // 4: discount, within the whole and asked above 7 %
    if (auto refusal = discount_refusal(e.discount)) return refusal;
    // Exactly 7 passes without a question.
    if (config.discount_check && val(e.discount) > 7 &&
        !ask(box(t::kDiscountHigh, t::kTitleInvalidDataStop, msg::Icon::None, msg::Buttons::YesNo,
                 msg::Answer::No)))
        return Outcome::cancelled(Field::Discount);
    // 5: one batch, not two
    if (batch_chosen(e) && !e.np_text.isEmpty())
        return Outcome::refuse(t::kBothBatches, t::kTitleInvalidDataStop, msg::Icon::Critical,
                               Field::Entry);
    // 6: a product; a new N.P. batch typed in bar-code mode has none either
    if (!e.code_mode && !e.product)
        return Outcome::refuse(t::kSelectProduct, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::ProductList);
    // A picked N.P. batch (np_id set) passes, since add_line can take the product from its row.
    if (e.code_mode && !batch_chosen(e) && !e.np_text.isEmpty() && !e.np_id)
        return Outcome::refuse(t::kSelectProduct, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Entry);
    // 7, 8: expiry
    const QDate expiry = parse_expiry(e.expiry);
    if (!expiry.isValid())
        return Outcome::refuse(t::kInvalidExpDate, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Expiry);
    // A batch expiring today already raises the question.
    if (rules.sale_checks && expiry <= c.today &&
        !ask(box(t::kNoticeExpiry, t::kTitleWarning, msg::Icon::None, msg::Buttons::YesNo,
                 msg::Answer::No)))
        return Outcome::cancelled(Field::Entry);
    // 9: rate
    if (val(e.rate) <= 0 && !ask(box(t::kInvalidRate, t::kTitleInvalidData, msg::Icon::Critical,
                                     msg::Buttons::YesNo, msg::Answer::No)))
        return Outcome::cancelled(Field::Rate);
    // 10: quantity, and an amount that money can hold
    if (!whole_units(val(e.quantity)) || !amount_in_range(e))
        return Outcome::refuse(rules.invalid_quantity, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Quantity);
    // Kinds that did not check the date at step 3 do so here, so every kind is held to the
    // financial year, first and last day included.
    if (!rules.date_checked_first &&
        (e.bill_date < c.fy_start || e.bill_date > c.fy_end || !e.bill_date.isValid()))
        return Outcome::refuse(t::kInvalidDate, t::kTitleInvalidDataStop, msg::Icon::Critical,
                               Field::Date);
    // 11: a batch (in bar-code mode one of the listed rows, which names the product)
    const bool listed = e.batch_index && *e.batch_index >= 0 &&
                        *e.batch_index < static_cast<int>(s.batch_rows.size());
    // In bar-code mode add_line reads the product from batch_rows at this index, so an index left
    // over from another list has to be stopped here.
    if ((!batch_chosen(e) && e.np_text.isEmpty()) || (batch_chosen(e) && e.code_mode && !listed))
        return Outcome::refuse(t::kNoBatch, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Entry);
    // An MRP-basis line at VAT 4 needs the units per pack for its amount.
    if (rules.sale_checks && c.tax_mode != kTaxModeNoVat && e.mrp_basis &&
        val(vat_cell(rules, e, c.tax_mode)) == 4.0 && s.units_per_pack == 0)
        return Outcome::refuse(t::kMrpBasisNoUnits, t::kTitleInvalidData, msg::Icon::Critical,
                               Field::Entry);
    return std::nullopt;
}

AddResult add_line(BillState& s, const LineEntry& e, const AddContext& c, const Ask& ask) {
    // The questions are answered before the event opens, so the database is not held while a
    // message box waits.
    if (auto refusal = check_line(s, e, c, ask)) return {*refusal};
    const BillWindowConfig& config = config_of(s.kind);
    const DocumentRules& rules = config.doc;
    const bool credit = s.kind == BillKind::Credit;
    // After check_line, a line without a chosen batch is sure to have N.P. text.
    const bool np = !batch_chosen(e);
    const double qty = val(e.quantity);
    // A debit note's amounts never work from the MRP or the units per pack.
    const bool mrp_basis = rules.sale_columns && e.mrp_basis;
    const int units_per_pack = rules.sale_columns ? s.units_per_pack : 0;

    store::LineRow line;
    line.op = config.op;
    // A line added to a reopened bill carries the bill's number at once. On a new bill it is
    // stored under the entry serial instead, which the event fills in.
    if (s.modify_mode) {
        line.number_column = config.number;
        line.bill_no = s.modify_bill_no;
    }
    line.inv_date = e.bill_date;
    line.sqty = qty;
    line.batch = np ? e.np_text : e.batch_text;
    line.np = np;
    line.exp_dt = parse_expiry(e.expiry);
    line.rate = Currency::from_double(val(e.rate));
    line.userid = c.user_id;
    line.discount = QString::number(val(e.discount));
    line.time = c.now;
    const QString vat = vat_cell(rules, e, c.tax_mode);
    line.vat_tax = val(vat);
    line.sale_columns = rules.sale_columns;
    line.tax_rate = mrp_basis ? 1 : 0;
    line.mrp = Currency::from_double(val(e.mrp));
    line.packing = units_per_pack;
    if (!rules.cost_from_batch) line.cost = Currency::from_double(val(e.cost));
    if (config.has_slots) {
        line.sales_boy = static_cast<qint64>(val(e.salesman));
        line.bill_id = s.current_slot;
    }
    // The shared clock's stamp at ADD (a station without the clock file
    // stamps its own time).
    if (rules.stamps_clock_at_add) line.ptime = clock_stamp(c);
    // An N.P. line in bar-code mode gets no product here; the event takes it from the batch row.
    if (!np) {
        line.medcode =
            e.code_mode ? s.batch_rows.at(static_cast<size_t>(*e.batch_index)).mcode : *e.product;
    } else if (e.product && !e.code_mode) {
        line.medcode = *e.product;
    }

    // Works on a copy, so a failed event does not leave the window with a serial that no stored
    // line uses.
    qint64 serial = s.entry_srno;
    qint64 line_id = 0;
    const Outcome written = db::write_event(
        c.data_file,
        [&](db::Database& db) {
            qint64 batch_id = 0;
            if (np && e.np_id) {
                // A picked batch that no longer exists is not refused here; the second read below
                // finds it missing and refuses the line.
                const auto picked = store::batch(db, *e.np_id);
                if (picked)
                    if (auto refusal = picked_np_refusal(*picked, line_product(s, e)))
                        return *refusal;
                batch_id = *e.np_id;
            } else if (np) {
                // A new N.P. batch is part of the line: a rollback leaves none.
                batch_id = store::add_np_batch(
                    db, {rules.np_batch_op, line.medcode, line.exp_dt, line.rate, e.np_text});
            } else {
                batch_id = *e.batch_id;
            }
            // Read after a new N.P. batch has been added, so all three ways of getting a batch id
            // continue with a current row.
            const auto row = store::batch(db, batch_id);
            if (!row)
                return Outcome::refuse(t::kBatchGone, t::kTitleDataAccessError, msg::Icon::Critical,
                                       Field::Entry);
            if (np) {
                if (line.medcode == 0) line.medcode = row->integer(QStringLiteral("mcode"));
                // An N.P. batch counts units sold upwards with no stock limit: 30 sold and 10 more
                // give 40.
                store::set_np_units_sold(db, batch_id, row->real(QStringLiteral("t_sqty")) + qty);
            } else {
                const double n = row->real(QStringLiteral("a_sqty"));
                // An ordinary batch counts down and may reach exactly zero: 12 available less 10
                // leaves 2, while 15 is refused and the message gives the 12. Nothing has been
                // written for such a line at this point.
                if (n - qty < 0)
                    return Outcome::refuse(t::short_stock(n), t::kTitleNetworkMessage,
                                           msg::Icon::Critical, Field::Quantity);
                store::set_available_units(db, batch_id, n - qty);
            }
            if (rules.cost_from_batch) {
                const BatchCostInput cost = batch_cost_input(*row);
                // Without purchased units in the row there is nothing to divide the cost over, so
                // the line's cost stays as it was.
                if (cost.pur_sqty + cost.pur_fqty > 0) line.cost = batch_unit_cost(cost);
            }
            // Only the first line of a new bill draws a serial; later lines reuse the one kept in
            // the state. A reopened bill draws none.
            if (serial == 0 && !s.modify_mode)
                serial = db::next_number(db, db::Numbered::BillSerial);
            if (!s.modify_mode) line.srno = serial;
            line.invt_ref = batch_id;
            // The row must be stored before the steps below: the header is carried to it by its
            // id, and the sales entry is rewritten to a sum that has to include it.
            line_id = store::add_line(db, line);
            // A line added to a saved bill is the bill's from here: its customer
            // and voucher, not only its number.
            if (s.modify_mode)
                store::carry_bill_header(db, line_id, config.number, s.modify_bill_no);
            // A reopened credit bill's sales entry follows its lines.
            if (credit && s.modify_mode && s.modify_vno > 0)
                rewrite_sales_posting(db, s.modify_bill_no, s.modify_vno, c.tax_mode);
            return Outcome::done();
        },
        c.retry,
        [](const db::DbError&) {
            return Outcome::refuse(t::kUnknownError, t::kTitleAddError, msg::Icon::Critical,
                                   Field::Entry);
        });
    if (!written.ok) return {written};
    // Kept from here on, so that the next lines join the same unsaved bill.
    if (!s.modify_mode) s.entry_srno = serial;

    // The cells repeat what was stored, with the batch and line ids, which tie the grid row to its
    // database rows.
    QStringList cells = blank_cells();
    cells[col::kProduct] = e.product_name;
    cells[col::kBatch] = line.batch;
    cells[col::kExpiry] = e.expiry;
    cells[col::kRate] = money_text(line.rate, MoneyCell::Rate);
    cells[col::kQuantity] = quantity_text(qty);
    cells[col::kMrp] = e.mrp;
    cells[col::kBatchId] = QString::number(line.invt_ref);
    cells[col::kProductCode] = QString::number(line.medcode);
    if (np) cells[col::kNp] = QStringLiteral("1");
    cells[col::kLineId] = QString::number(line_id);
    cells[col::kDiscount] = *line.discount;
    cells[col::kVat] = vat;
    cells[col::kRack] = e.rack;
    // Windows without slots put 0 here, a value no real slot has, since check_line accepts slots
    // from 1 up.
    cells[col::kSlot] = config.has_slots ? QString::number(s.current_slot) : QStringLiteral("0");
    cells[col::kUnitsPerPack] = QString::number(units_per_pack);
    AddResult out{Outcome::done(line_id)};
    out.row = s.lines.add_line(cells, mrp_basis, units_per_pack);
    out.batch_id = line.invt_ref;
    out.outcome.focus = Field::Entry;
    return out;
}

}  // namespace qb::billing
