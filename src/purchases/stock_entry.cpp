/*
 * Turns a typed stock line into a batch in the data file and a row for the grid, and later
 * rewrites or deletes that batch. press_add checks the entry, offers open N.P. batches and hands
 * over to add_line, which formats the cells, builds the batch from them and completes the row once
 * the write has succeeded. modify_line works out from the stored batch how many units have gone
 * before it rewrites it. The Document passed in carries the entry's serial and the identity of a
 * loaded document, so the serial add_line returns has to be in it for the next line. The other
 * functions read history, rack, prices and lists.
 */
#include "purchases/stock_entry.h"

#include <cmath>

#include "billing/batch_list.h"
#include "core/dates.h"
#include "core/db/event.h"
#include "core/db/numbering.h"
#include "core/text_rules.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_store.h"

namespace qb::purchases {

using db::Database;
using db::OpenMode;

namespace {

Outcome critical(const QString& message, const QString& title, Field focus = Field::None) {
    return Outcome::refuse(message, title, msg::Icon::Critical, focus);
}

// The grid row of a line, before the data file adds what only it knows (the
// key, the bar code and the units after an N.P. batch is taken up).
QStringList line_cells(const WindowConfig& cfg, const EntryLine& l, const Settings& s) {
    // As wide as the window's grid, so a column the window does not fill stays an empty string.
    // batch_fields and modify_line read prices and texts back out of these cells, so a mask
    // changed here also changes what is stored.
    QStringList c(cfg.grid_columns, QString());
    const QString money2 = QStringLiteral("#######0.00");
    c[col::kMedicine] = l.product_text;
    c[col::kBatch] = l.batch;
    c[col::kExpiry] = l.expiry;
    c[col::kPaid] = number_text(std::abs(val(l.paid)));
    c[col::kFree] = number_text(std::abs(val(l.free)));
    // Two decimals is what reaches the file too: a typed rate of 12.344 becomes the cell 12.34,
    // and the batch takes its rate from the cell.
    c[col::kRate] = format_mask(val(l.rate), money2);
    c[col::kVat] = format_mask(val(l.vat), money2);
    c[col::kMrp] = format_mask(val(l.mrp), money2);
    c[col::kShortSup] = short_supply_text(l.short_sup);
    c[col::kAmount] = line_amount_text(cfg.window, s.tax_mode, l);
    c[col::kProductCode] = QString::number(l.product);
    // A CURRENCY field shows the value as it is stored, so grid and batch agree.
    c[col::kUnitRate] = currency_text(Currency::from_double(val(l.unit_price)));
    c[col::kDiscount] = format_mask(val(l.discount), QStringLiteral("########0.00"));
    if (cfg.window == Window::CreditNote) {
        // one VAT % serves the line and the sale; no input date, no tax types
        c[col::kSaleVat] = number_text(val(l.vat));
        return c;
    }
    // Parsing and formatting again gives the date one spelling in the grid, whatever form was
    // typed. Opening stock has no such column.
    if (cfg.window != Window::OpeningStock)
        c[col::kInputDate] = format_dmy(parse_dmy(l.input_date));
    c[col::kSaleVat] = number_text(val(l.sale_vat));
    // The opening-stock grid keeps its single tax type in a column of its own, given by the
    // configuration; the fixed tax columns belong to the other windows.
    if (cfg.window == Window::OpeningStock) {
        c[cfg.tax_type1_column] = QString::number(l.tax_type1);
    } else {
        c[col::kTaxType1] = QString::number(l.tax_type1);
        c[col::kTaxType2] = QString::number(l.tax_type2);
        c[col::kTaxType3] = QString::number(l.tax_type3);
    }
    if (cfg.window == Window::Purchase) c[col::kRack] = l.rack;
    return c;
}

// The batch fields, each taken from its grid cell.
store::BatchWrite batch_fields(const WindowConfig& cfg, const QStringList& c, const EntryLine& l,
                               const Document& doc, const Settings& s) {
    // Prices, VAT and discount come from the formatted cells so that file and screen show the same
    // figures; quantities, tax types and references come straight from the entry. Supplier and
    // number stay unset unless a registered document is open.
    store::BatchWrite b;
    b.mcode = l.product;
    b.batch = c[col::kBatch];
    b.exp_dt = parse_expiry(c[col::kExpiry]);
    b.pur_sqty = val(l.paid);
    b.pur_fqty = val(l.free);
    b.pur_rate = cell_currency(c[col::kRate]);
    // For a purchase this field holds a percentage in spite of its name: add_line and history both
    // work out the sale price as unit plus unit * sale_rate / 100.
    b.sale_rate = val(c[col::kVat]);
    b.mrp = cell_currency(c[col::kMrp]);
    b.scheme = short_supply_text(l.short_sup);
    b.unit_rate = cell_currency(c[col::kUnitRate]);
    b.extra1 = c[col::kDiscount];
    b.ch_vat = val(c[col::kSaleVat]);
    b.op = static_cast<short>(cfg.op);
    b.usercode = s.user_id;
    if (cfg.window == Window::CreditNote) {
        // An accounted input carrying the sold bill it refers to; the note's
        // date is written by its registration.
        b.ex_long = 1;
        // The bill number is stored only when the whole text is a number: 1042 is kept, while
        // 1042/A leaves the field unset instead of storing a part of it.
        bool whole = false;
        const qint64 bill = l.sale_bill.trimmed().toLongLong(&whole);
        if (whole) b.sale_bill = bill;
        // A date that does not parse leaves the field unset and does not stop the line.
        if (const QDate sold = parse_dmy(l.sale_date); sold.isValid()) b.sale_date = sold;
        b.sale_type = static_cast<int>(val(l.sale_type));
    } else {
        b.vdate = parse_dmy(l.input_date);
        b.tax_type1 = l.tax_type1;
        // Opening stock works with the first tax type alone, so the other two are not written for
        // it.
        if (cfg.window != Window::OpeningStock) {
            b.tax_type2 = l.tax_type2;
            b.tax_type3 = l.tax_type3;
        }
    }
    // Outside modification none of this is set, and add_line gives the line the entry's serial
    // instead.
    if (doc.modify_mode) {
        // The line belongs to the loaded registered document at once, locked.
        b.prno = doc.loaded_prno;
        b.locked = true;
        // The document number goes to a different field by window, del_note_no for a delivery note
        // and pur_bill_no for a bill or credit note, while the date uses pur_bill_dt for all
        // three. Opening stock takes just the register number and the lock.
        if (cfg.window == Window::Purchase) {
            b.sup_code = doc.loaded_sup_code;
            b.pur_bill_no = doc.loaded_bill_no;
            b.pur_bill_dt = doc.loaded_bill_dt;
        } else if (cfg.window == Window::DeliveryNote) {
            b.sup_code = doc.loaded_sup_code;
            b.del_note_no = doc.loaded_bill_no;
            b.pur_bill_dt = doc.loaded_bill_dt;
        } else if (cfg.window == Window::CreditNote) {
            b.sup_code = doc.loaded_sup_code;
            b.pur_bill_no = doc.loaded_bill_no;
            b.pur_bill_dt = doc.loaded_bill_dt;
            // The credit-note grid has no input date, so the line takes over the date of the
            // loaded note; otherwise one note would hold lines with different dates.
            b.vdate = doc.loaded_input_date;
        }
    }
    return b;
}

}  // namespace

// ---------------------------------------------------------------- N.P. list

NpList np_batches(const QString& data_file, qint64 mcode, const db::RetryPolicy& retry) {
    // The outcome is touched only on failure and counts as ok otherwise, so an empty list with an
    // ok outcome means the product has no N.P. batch. Each entry carries the units already sold
    // from it.
    NpList out;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        for (const db::Row& r : store::np_batches(*db, mcode))
            out.batches.push_back(NpBatch{
                r.integer(QStringLiteral("counter")), r.text(QStringLiteral("batch")),
                format_expiry(r.date(QStringLiteral("exp_dt"))), r.real(QStringLiteral("t_sqty"))});
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Product);
    }
    return out;
}

// ---------------------------------------------------------------- ADD

AddResult add_line(const QString& data_file, Window w, const Document& doc, const EntryLine& l,
                   const Settings& s, qint64 np_counter, const db::RetryPolicy& retry) {
    // An np_counter of 0 inserts a new batch; any other value takes up that N.P. batch and sets
    // the units sold from it against the new quantity. On a refusal or failure the result has no
    // cells and the document's own serial.
    const WindowConfig& cfg = config(w);
    AddResult res;
    res.entry_srno = doc.entry_srno;
    if (!cfg.has_add) {
        res.outcome = Outcome::cancelled(Field::Product);
        return res;
    }
    // Cells and batch are built before the write starts, so a price too large for the currency
    // type is refused without touching the file, the rack included.
    QStringList cells;
    store::BatchWrite b;
    try {
        cells = line_cells(cfg, l, s);
        b = batch_fields(cfg, cells, l, doc, s);
    } catch (const CurrencyOverflow&) {
        res.outcome = invalid_data(Field::Rate);  // a price beyond money
        return res;
    }
    const Outcome written = db::write_event(
        data_file,
        [&](db::Database& db) {
            // The rack comes before the product check because refusals in this event keep what was
            // written up to then. The refusals further down all come before the serial and bar
            // code are drawn, so a refused line uses up no number.
            store::write_rack(db, l.product, l.rack);
            // A refusal keeps the rack, as the product's record, and nothing else.
            const std::optional<QString> packing = store::product_packing(db, l.product);
            if (!packing)
                return critical(text::kDataNotTraced, text::data_not_traced_title(),
                                Field::Product);
            // Windows that count in units keep a factor of 1. For the others the packing text must
            // yield a whole number of units, or no stock figure could be worked out.
            int upp = 1;
            if (!cfg.counts_units) {
                const std::optional<int> whole = whole_units_per_pack(*packing);
                if (!whole)
                    return critical(text::kPackingNotWhole, text::not_a_date_title(),
                                    Field::Product);
                upp = *whole;
            }
            // Stays 0 for a new batch, so the full quantity goes into stock.
            double sold_before = 0;
            if (np_counter != 0) {
                // Re-read under the lock: the batch must still be this product's N.P. batch.
                const std::optional<db::Row> np = store::batch(db, np_counter);
                // The choice was made from a list read earlier, and another user may have taken up
                // the batch since. A supplier code of -1 is what still marks it as N.P.; once that
                // or the product differs, using it would count its sold units wrongly.
                if (!np || np->integer(QStringLiteral("sup_code")) != -1 ||
                    np->integer(QStringLiteral("mcode")) != l.product)
                    return critical(text::kNpAdjustedMeanwhile, text::regret_title(), Field::Add);
                sold_before = np->real(QStringLiteral("t_sqty"));
            }
            // Example: 10 paid and 2 free packs of 15 give 180 units; with 30 already sold from
            // the N.P. batch, 150 go into stock. With 200 sold the result would be -20, and the
            // line is refused.
            const double units_in = (b.pur_sqty + b.pur_fqty) * upp;
            b.a_sqty = units_in - sold_before;
            if (b.a_sqty < 0)
                return critical(text::kNegativeStock, text::regret_title(), Field::Product);
            b.packing = QString::number(upp);
            // The first line of a new entry draws the serial and later lines reuse it through the
            // document, which is what holds the entry together until it is registered. Lines of a
            // loaded document carry its register number instead.
            if (!doc.modify_mode) {
                if (res.entry_srno == 0)
                    res.entry_srno = db::next_number(db, db::Numbered::StockSerial);
                b.srno = res.entry_srno;
            }
            // Drawn for an N.P. batch as well, so taking one up gives it a new bar code.
            b.bar_code = db::next_number(db, db::Numbered::BarCode);
            // An N.P. batch is rewritten in place and keeps its key; only a new batch gets a fresh
            // one from the insert.
            qint64 counter = np_counter;
            if (np_counter != 0) {
                // Thrown and not returned as a refusal, because a refusal would keep the serial
                // and bar code drawn just above although no batch took them.
                if (store::adjust_np_batch(db, np_counter, b) != 1)
                    throw db::DbError(QStringLiteral("the N.P. batch was not taken up"), QString(),
                                      1, 1);
            } else {
                counter = store::insert_batch(db, b);
            }
            res.counter = counter;
            return Outcome::done();
        },
        retry, Field::Product, db::OnRefusal::Keep);
    if (!written.ok) {
        // A serial drawn during a failed write must not reach the caller, or the next line would
        // join an entry that was never stored.
        res.entry_srno = doc.entry_srno;
        res.outcome = written;
        return res;
    }
    // The purchase grid shows the units bought, the other windows the units left in stock. In the
    // example of 180 units with 30 sold before, the purchase row reads 180 and a delivery-note row
    // 150.
    const double units = (b.pur_sqty + b.pur_fqty) * val(b.packing);
    cells[col::kUnitsIn] = number_text(w == Window::Purchase ? units : b.a_sqty);
    cells[col::kCounter] = QString::number(res.counter);
    cells[col::kUnitsPerPack] = b.packing;
    cells[col::kBarCode] = QString::number(b.bar_code);
    if (w == Window::Purchase) {
        // In tax mode 3 nothing is added to the unit price. Otherwise a unit price of 10.00 with 5
        // % VAT shows a sale price of 10.50.
        const double unit = b.unit_rate.to_double();
        const double with_vat = s.tax_mode == 3 ? unit : unit + unit * b.sale_rate / 100;
        cells[col::kSalePrice] = format_mask(with_vat, QStringLiteral("########0.00"));
        res.margin = margin_text(s.tax_mode, l, static_cast<int>(val(b.packing)));
    }
    res.cells = cells;
    return res;
}

// The steps run in this order so that the user is asked about N.P. batches only for a line that
// has passed its checks, and nothing is written before the choice is made.
AddResult press_add(const QString& data_file, Window w, const Document& doc, const EntryLine& l,
                    const Settings& s, const Ask& ask, const ChooseNp& choose_np,
                    const db::RetryPolicy& retry) {
    AddResult res;
    res.entry_srno = doc.entry_srno;
    res.outcome = check_line(w, l, s, ask);
    if (!res.outcome.ok) return res;
    const NpList np = np_batches(data_file, l.product, retry);
    if (!np.outcome.ok) {
        res.outcome = np.outcome;
        return res;
    }
    // Without N.P. batches the user is not asked. A returned 0 also means an ordinary new batch.
    const qint64 chosen = np.batches.empty() ? 0 : choose_np(np.batches);
    return add_line(data_file, w, doc, l, s, chosen, retry);
}

// ---------------------------------------------------------------- MODIFY

namespace {

// Units per pack as a whole number (the packing text's leading number).
std::optional<qint64> whole_packing(const QString& packing) {
    const std::optional<int> whole = whole_units_per_pack(packing);
    if (!whole) return std::nullopt;
    return *whole;
}

}  // namespace

// Lays the new entry over the old grid row, then, inside one write event, compares the stored
// batch with what was bought to learn how many units have gone. The new quantity must cover those
// units. The row and the success outcome are set only after the write; on a refusal the caller
// gets no cells and leaves the grid as it is.
ModifyResult modify_line(const QString& data_file, Window w, const Document& doc,
                         const EntryLine& l, qint64 counter, const QStringList& row,
                         const Settings& s, const Ask& ask, const db::RetryPolicy& retry) {
    const WindowConfig& cfg = config(w);
    ModifyResult res;
    if (counter <= 0) {
        // Only the line that Enter took back is rewritten.
        res.outcome = Outcome::refuse(msg::Message{text::kInvalidSelection, QString(),
                                                   msg::Buttons::Ok, msg::Icon::None, std::nullopt},
                                      Field::Grid);
        return res;
    }
    res.outcome = check_modify(w, l, s, ask);
    if (!res.outcome.ok) return res;

    const bool conversion = w == Window::Conversion;
    const bool credit = w == Window::CreditNote;
    // opening stock and the credit note count in units
    const bool opening = w == Window::OpeningStock || credit;
    // The rack: the purchase window writes it first; the delivery note only
    // once units have gone out; the other two never.
    const bool rack_first = w == Window::Purchase;
    const bool rack_when_gone = w == Window::Purchase || w == Window::DeliveryNote;
    const double paid = val(l.paid);
    const double free = val(l.free);

    // Starts from the row as it was, so columns the entry does not supply, such as the bar code,
    // survive the change. Short rows are padded because the assignments below index by column.
    QStringList cells = row;
    while (cells.size() < cfg.grid_columns) cells << QString();
    QStringList entered;
    try {
        entered = line_cells(cfg, l, s);
    } catch (const CurrencyOverflow&) {
        res.outcome = invalid_data(Field::Rate);  // a price beyond money
        return res;
    }
    // Just the columns that may change on any window are copied here; those that depend on the
    // window follow one by one.
    for (int c : {col::kMedicine, col::kBatch, col::kExpiry, col::kPaid, col::kFree, col::kRate,
                  col::kVat, col::kMrp, col::kAmount, col::kProductCode, col::kUnitRate,
                  col::kDiscount, col::kSaleVat})
        cells[c] = entered[c];
    // On the conversion window short supply and input date belong to the delivery note, so both
    // stay as they were in the row and are not put into the rewrite either.
    if (!conversion) cells[col::kShortSup] = short_supply_text(l.short_sup);
    if (!conversion && !opening) cells[col::kInputDate] = entered[col::kInputDate];
    if (credit) {
        // no tax types
    } else if (opening) {
        cells[cfg.tax_type1_column] = QString::number(l.tax_type1);
    } else {
        cells[col::kTaxType1] = entered[col::kTaxType1];
        cells[col::kTaxType2] = entered[col::kTaxType2];
        cells[col::kTaxType3] = entered[col::kTaxType3];
    }

    // A field the window does not own is left unset on purpose. That is how a batch under
    // conversion keeps its supplier, number and date, and an opening-stock batch its register
    // number.
    store::BatchRewrite b;
    b.mcode = l.product;
    b.batch = cells[col::kBatch];
    b.exp_dt = parse_expiry(cells[col::kExpiry]);
    b.pur_sqty = paid;
    b.pur_fqty = free;
    b.pur_rate = cell_currency(cells[col::kRate]);
    b.sale_rate = val(cells[col::kVat]);
    b.mrp = cell_currency(cells[col::kMrp]);
    if (!conversion) b.scheme = cells[col::kShortSup];
    b.unit_rate = cell_currency(cells[col::kUnitRate]);
    b.extra1 = cells[col::kDiscount];
    if (!conversion && !opening) b.vdate = parse_dmy(cells[col::kInputDate]);
    b.ch_vat = val(cells[col::kSaleVat]);
    if (!credit) b.tax_type1 = l.tax_type1;
    if (!opening) {
        b.tax_type2 = l.tax_type2;
        b.tax_type3 = l.tax_type3;
    }
    b.usercode = s.user_id;
    // A batch under conversion also keeps its kind; changing one line must not turn it into a
    // purchase ahead of the registration.
    if (!conversion) b.op = static_cast<short>(cfg.op);
    if (conversion) {
        // A batch of a note being converted keeps its own supplier, number and
        // date until the conversion is registered; it stays locked.
        b.locked = true;
    } else if (doc.modify_mode) {
        // The lock is written again with each change, since the document stays open until it is
        // registered or its window closes.
        b.locked = true;
        if (w == Window::Purchase) {
            b.sup_code = doc.loaded_sup_code;
            b.pur_bill_no = doc.loaded_bill_no;
            b.pur_bill_dt = doc.loaded_bill_dt;
            b.prno = doc.loaded_prno;
        } else if (w == Window::DeliveryNote) {
            b.sup_code = doc.loaded_sup_code;
            b.del_note_no = doc.loaded_bill_no;
            b.pur_bill_dt = doc.loaded_bill_dt;
            b.prno = doc.loaded_prno;
        } else if (credit) {
            b.sup_code = doc.loaded_sup_code;
            b.pur_bill_no = doc.loaded_bill_no;
            b.pur_bill_dt = doc.loaded_bill_dt;
            b.vdate = doc.loaded_input_date;
            b.prno = doc.loaded_prno;
        }
        // opening stock keeps each batch's own register number
    } else {
        // The line belongs to an unsaved entry, so it is tied to that entry's serial and carries
        // supplier code 0.
        b.srno = doc.entry_srno;
        b.sup_code = 0;
    }

    const Outcome written = db::write_event(
        data_file,
        [&](Database& db) {
            // A refusal keeps the rack the window wrote, and nothing else.
            if (rack_first) store::write_rack(db, l.product, l.rack);
            // The batch is read again inside the write event. Stock may have been sold since the
            // line was taken back into the entry boxes, and the figures in the grid row would not
            // show it.
            const std::optional<db::Row> stored = store::batch(db, counter);
            if (!stored)
                return critical(text::kDataNotTraced, text::data_not_traced_wide_title(),
                                Field::Product);
            // The product the batch was stored under is looked up first, even when the line now
            // names another one, because the packing of that product decides the first quantity
            // check.
            const qint64 stored_product = stored->integer(QStringLiteral("mcode"));
            const std::optional<QString> stored_master = store::product_packing(db, stored_product);
            if (!stored_master)
                return critical(text::kDataNotTraced, text::data_not_traced_title(),
                                Field::Product);
            // Units gone: what bills, returns and an N.P. adjustment took out since.
            const double bought =
                (stored->real(QStringLiteral("pur_sqty")) +
                 stored->real(QStringLiteral("pur_fqty"))) *
                static_cast<double>(std::llround(val(stored->text(QStringLiteral("packing")))));
            // Example: a batch of 10 paid and 2 free packs of 10 was 120 units; with 90 on hand,
            // 30 have gone. Rounding drops the small remainders of floating-point sums.
            const double on_hand = stored->real(QStringLiteral("a_sqty"));
            const double gone = static_cast<double>(std::llround(bought - on_hand));
            if (on_hand != bought) {
                // Units already sold went out under the stored product, so the batch can no longer
                // be moved to another one. A batch nobody has sold from may still change its
                // product.
                if (l.product != stored_product)
                    return critical(text::kSoldProductChange, text::leading_regret_title(),
                                    Field::Product);
                // When the packing gives no whole number this check is skipped, and the packing
                // test further down refuses the line instead. Checking the quantity before the
                // rack is written means that a delivery note refused here leaves the rack alone.
                const std::optional<qint64> upp = opening ? 1 : whole_packing(*stored_master);
                if (upp && (paid + free) * static_cast<double>(*upp) - gone < 0)
                    return critical(text::kModifyNegative, text::leading_regret_title(),
                                    Field::PaidQty);
                if (rack_when_gone) store::write_rack(db, l.product, l.rack);
            }
            // From here on the product named in the entry counts, which may differ from the stored
            // one if nothing has gone. Its packing sets the new unit count and is written into the
            // batch.
            const std::optional<QString> chosen = store::product_packing(db, l.product);
            if (!chosen)
                return critical(text::kUnknownProblem, text::regret_title(), Field::Product);
            std::optional<qint64> upp = opening ? std::optional<qint64>(1) : whole_packing(*chosen);
            if (!upp)
                return critical(text::kPackingNotWhole, text::not_a_date_title(), Field::Product);
            const double new_total = (paid + free) * static_cast<double>(*upp);
            if (new_total - gone < 0)
                return critical(text::kModifyNegative, text::regret_title(), Field::PaidQty);
            b.packing = QString::number(*upp);
            // Continuing the example with a t_sqty of 0: cutting the line to 5 packs gives 50
            // units, less the 30 gone leaves 20 in stock. Cutting it to 2 packs would give 20 -
            // 30, which the check above refuses.
            b.a_sqty = new_total - stored->real(QStringLiteral("t_sqty")) - gone;
            // Anything but exactly one row rewritten is thrown as an error, since a refusal would
            // count as handled and keep the rack written before it.
            if (store::rewrite_batch(db, counter, b) != 1)
                throw db::DbError(QStringLiteral("the batch was not rewritten"), QString(), 1, 1);
            return Outcome::done();
        },
        retry, Field::Product, db::OnRefusal::Keep);
    if (!written.ok) {
        res.outcome = written;
        return res;
    }
    cells[col::kUnitsIn] = number_text(b.a_sqty);
    cells[col::kCounter] = QString::number(counter);
    cells[col::kUnitsPerPack] = b.packing;
    if (w == Window::Purchase) {
        const double unit = b.unit_rate.to_double();
        cells[col::kSalePrice] =
            format_mask(unit + unit * 0.01 * b.sale_rate, QStringLiteral("########0.00"));
        // The rack is not among the columns copied above, so the purchase row gets it here, after
        // the file has accepted it.
        cells[col::kRack] = l.rack;
    }
    if (w == Window::Purchase || conversion)
        res.margin = margin_text(s.tax_mode, l, static_cast<int>(val(b.packing)));
    res.cells = cells;
    // Replaces the outcome of the entry check and hands back the key of the rewritten batch; the
    // cursor returns to the product box for the next line.
    res.outcome = Outcome::done(counter);
    res.outcome.focus = Field::Product;
    return res;
}

// ---------------------------------------------------------------- Del

Outcome delete_line(const QString& data_file, StockGrid& grid, int row, bool modify_mode,
                    const Ask& ask, const db::RetryPolicy& retry) {
    // Removes the batch first and the grid row afterwards. A row without a product name holds no
    // line, so it is passed over without a question.
    const Window w = grid.window();
    if (grid.cell(row, col::kMedicine).isEmpty()) return Outcome::cancelled(Field::Product);
    const bool conversion = w == Window::Conversion;
    // A registered document must keep at least one line while it is open for change. Opening stock
    // and conversion are exempt.
    if (!conversion && w != Window::OpeningStock && modify_mode && grid.line_count() == 1)
        return Outcome::refuse(text::kLastRowDuringModify, text::regret_title(),
                               msg::Icon::Information, Field::Grid);
    const QString question = conversion ? text::kRemoveQuestion : text::kDeleteQuestion;
    // The preset answer is No, so pressing Enter by habit deletes nothing.
    if (!ask(msg::Message{question, text::confirmation_title(), msg::Buttons::YesNo,
                          msg::Icon::Question, msg::Answer::No}))
        return Outcome::cancelled(Field::Grid);
    const qint64 counter = static_cast<qint64>(val(grid.cell(row, col::kCounter)));
    const Outcome written = db::write_event(
        data_file,
        [&](db::Database& db) {
            const std::optional<db::Row> b = store::batch(db, counter);
            if (!b)
                return critical(w == Window::CreditNote ? text::kDataNotTraced : text::kBatchGone,
                                text::batch_gone_title(), Field::Grid);
            // A line taken out of a conversion is not deleted: its batch still belongs to the
            // delivery note and is merely unlocked, so that it can be used again.
            if (conversion) {
                store::unlock_batch(db, counter);
            } else {
                // A batch may go only while all its units are in stock. With 12 packs of 15 that
                // is 180 units; at 179 on hand one has left, and deleting the batch would take the
                // record away from under it. The tolerance allows for floating-point remainders.
                const double bought =
                    (b->real(QStringLiteral("pur_sqty")) + b->real(QStringLiteral("pur_fqty"))) *
                    val(b->text(QStringLiteral("packing")));
                if (std::abs(b->real(QStringLiteral("a_sqty")) - bought) > 1e-9)
                    return critical(text::kUnitsBilled, text::regret_title(), Field::Grid);
                store::delete_batch(db, counter);
            }
            return Outcome::done();
        },
        retry, Field::Grid);
    // The row leaves the grid only after the file has been changed, so a failed delete leaves line
    // and batch both in place.
    if (!written.ok) return written;
    grid.remove_line(row);
    Outcome done = Outcome::done();
    done.focus = Field::Product;
    return done;
}

// ---------------------------------------------------------------- U Price

std::optional<QString> rate_with_tax(const QString& rate, const QString& tax_percent) {
    // An empty or zero rate gives no value, which lets the caller tell nothing to compute from a
    // real result. Example: a rate of 200 at 5 % gives 210.00.
    const double r = val(rate);
    if (r == 0) return std::nullopt;
    return format_mask(r + r * val(tax_percent) / 100, QStringLiteral("#######0.00"));
}

// Writes nothing and only proposes a text. The tests run from the tax types to the product and
// then its packing, so the cursor lands on the first thing still missing.
UnitPriceResult unit_price(const QString& data_file, Window w, const EntryLine& l, int tax_mode) {
    UnitPriceResult res;
    const auto invalid = [](Field f) {
        return Outcome::refuse(msg::Message{text::kInvalidData, QString(), msg::Buttons::Ok,
                                            msg::Icon::None, std::nullopt},
                               f);
    };
    // A negative tax type means none has been chosen. The second one is not asked for on opening
    // stock, which has no such box.
    if (l.tax_type1 < 0) {
        res.outcome = invalid(Field::TaxType1);
        return res;
    }
    if (w != Window::OpeningStock && l.tax_type2 < 0) {
        res.outcome = invalid(Field::TaxType2);
        return res;
    }
    if (l.product == 0) {
        res.outcome = critical(text::kSelectProduct, text::select_product_title(), Field::Product);
        return res;
    }
    std::optional<QString> packing;
    try {
        // One try: a busy file reads as not found and the user presses F12 again.
        auto db = Database::open(data_file, OpenMode::SharedReadOnly);
        packing = store::product_packing(*db, l.product);
    } catch (const db::DbError&) {
        // A read error and an unknown product end in the same refusal below.
        packing.reset();
    }
    if (!packing) {
        res.outcome =
            critical(text::kPackingUnreadable, text::read_failure_title(), Field::UnitPrice);
        return res;
    }
    // The leading number of the packing text counts, so 10 TAB gives 10. Text without one gives 0
    // and is refused, as there is no pack size to work with.
    const int upp = static_cast<int>(val(*packing));
    if (upp <= 0) {
        res.outcome = critical(text::kPackingNotWhole, text::not_a_date_title(), Field::UnitPrice);
        return res;
    }
    res.text = unit_price_text(
        UnitPriceInput{tax_mode, l.mrp, l.rate, l.vat, l.sale_vat, l.tax_type1, upp});
    return res;
}

// ---------------------------------------------------------------- history

QStringList history_headings(Window w) {
    // The number of headings has to match the columns history builds: 11 for a purchase and 9 for
    // the other windows, whose last column has no title.
    const auto s = [](const char* t) { return QString::fromLatin1(t); };
    if (w == Window::Purchase)
        return {s("Batch"),       s("Exp."),    s("P.T.R."), s("VAT%"),
                s("M.R.P."),      s("P. Qty"),  s("F. Qty"), s("Unit Price"),
                s("Sales Price"), s("Bill No"), s("Date")};
    return {s("Batch"),
            s("Exp."),
            s("P.T.R."),
            s("S. Price"),
            s("M.R.P."),
            s("P. Qty"),
            s("F. Qty"),
            w == Window::DeliveryNote ? s("Unit Price")
            : w == Window::CreditNote ? s("Unit Rate")
                                      : s("Sold Qty"),
            QString()};
}

HistoryList history(const QString& data_file, Window w, qint64 mcode,
                    const db::RetryPolicy& retry) {
    // Reads the product's earlier batches and lays them out in the columns of the window. Without
    // a product it returns at once and does not open the file.
    HistoryList out;
    out.caption = w == Window::DeliveryNote ? text::kHistoryCaptionAll : text::kHistoryCaption;
    const bool credit = w == Window::CreditNote;
    out.unit_rate_heading = w == Window::Purchase || w == Window::DeliveryNote || credit;
    if (mcode == 0) {
        out.outcome = Outcome::cancelled(Field::Product);
        return out;
    }
    const store::HistoryKind kind = w == Window::Purchase ? store::HistoryKind::PurchasesNewestFirst
                                    : w == Window::Conversion ? store::HistoryKind::Purchases
                                                              : store::HistoryKind::Everything;
    db::Rows rows;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        rows = store::history(*db, mcode, kind);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Product);
        return out;
    }
    if (rows.empty()) {
        // Only the purchase and delivery-note windows tell the user that nothing was found; the
        // others get an empty list with an ok outcome.
        if (w == Window::Purchase || w == Window::DeliveryNote)
            out.outcome = Outcome::refuse(text::kNoPrevious, text::information_title(),
                                          msg::Icon::Information, Field::Product);
        return out;
    }
    const QString money = QStringLiteral("########0.00");
    const bool marks = w == Window::Purchase || w == Window::Conversion || credit;
    // A negative value means that no reference cost has been taken yet; the first row with a
    // quantity replaces it.
    double reference = -1;
    for (const db::Row& r : rows) {
        QStringList c(w == Window::Purchase ? 11 : 9, QString());
        const double unit = r.currency(QStringLiteral("unit_rate")).to_double();
        const double sale_rate = r.real(QStringLiteral("sale_rate"));
        c[0] = r.text(QStringLiteral("batch"));
        const QDate exp = r.date(QStringLiteral("exp_dt"));
        c[1] = w == Window::Purchase     ? exp.toString(QStringLiteral("MM/yy"))
               : w == Window::Conversion ? r.text(QStringLiteral("pur_bill_no"))
               : credit                  ? format_dmy(exp)
                                         : format_expiry(exp);
        c[2] = format_mask(r.currency(QStringLiteral("pur_rate")), money);
        c[3] = format_mask(sale_rate, money);
        c[4] = format_mask(r.currency(QStringLiteral("mrp")), money);
        c[5] = number_text(r.real(QStringLiteral("pur_sqty")));
        c[6] = number_text(r.real(QStringLiteral("pur_fqty")));
        if (w == Window::Purchase || w == Window::Conversion || credit)
            c[7] = format_mask(unit, QStringLiteral("#########0.00"));
        else if (w == Window::DeliveryNote)
            c[7] = currency_text(r.currency(QStringLiteral("unit_rate")));
        if (w == Window::Purchase) {
            // sale_rate is used as a percentage here: a unit price of 20.00 with 5 shows 21.00.
            c[8] = format_mask(unit + 0.01 * (sale_rate * unit), money);
            c[9] = r.text(QStringLiteral("pur_bill_no"));
            c[10] = format_dmy(r.date(QStringLiteral("pur_bill_dt")));
        }
        // The row that stands out: the last purchase that cost more per unit
        // than the first one of this list.
        if (marks && r.real(QStringLiteral("pur_sqty")) + r.real(QStringLiteral("pur_fqty")) > 0) {
            // Rows without any quantity are left out, since a cost per unit needs units to divide
            // by.
            const double cost = billing::batch_unit_cost(billing::batch_cost_input(r)).to_double();
            // The reference stays that of the first row and does not move along. With costs of
            // 5.00, 5.50, 4.90 and 6.00 the mark goes to index 1 and then on to index 3. The row
            // is not yet in the list at this point, so the list's size is its index.
            if (reference < 0)
                reference = cost;
            else if (cost > reference)
                out.marked_row = static_cast<int>(out.rows.size());
        }
        out.rows.push_back(c);
    }
    return out;
}

// ---------------------------------------------------------------- rack

std::optional<QString> product_rack(const QString& data_file, qint64 mcode,
                                    const db::RetryPolicy& retry) {
    // No product, and a file that cannot be read, both give no value and no message, so the caller
    // cannot tell the two apart.
    if (mcode == 0) return std::nullopt;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        return store::product_rack(*db, mcode);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- lists

std::vector<qint64> posting_accounts(Window w) {
    // Account codes in the order of the posting boxes. Conversion uses the purchase list without
    // its last code; the remaining windows have no postings, so load_lists reads no account for
    // them.
    if (w == Window::Purchase) return {12, 5, 13, 15, 14, 41, 10, 8, 45};
    if (w == Window::Conversion) return {12, 5, 13, 15, 14, 41, 10, 8};
    return {};
}

QString product_item_text(const QString& name, const QString& packing) {
    return name + QStringLiteral(" >> ") + packing;
}

Lists load_lists(const QString& data_file, Window w, const db::RetryPolicy& retry) {
    // Fills the product, supplier and account lists over one connection. A failure part way keeps
    // what was read so far, so the caller must look at the outcome before using the lists.
    Lists out;
    const WindowConfig& cfg = config(w);
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        for (const db::Row& r : store::products(*db, cfg.all_products))
            out.products.push_back(Choice{product_item_text(r.text(QStringLiteral("mname")),
                                                            r.text(QStringLiteral("packing"))),
                                          r.integer(QStringLiteral("mcode"))});
        // Nothing can be entered without products, so loading stops here and suppliers and
        // accounts stay empty.
        if (out.products.empty()) {
            out.outcome =
                critical(text::kNoProducts, text::data_not_traced_title(), Field::Product);
            return out;
        }
        if (cfg.has_supplier)
            for (const db::Row& r : store::suppliers(*db))
                out.suppliers.push_back(
                    Choice{r.text(QStringLiteral("name")), r.integer(QStringLiteral("code"))});
        // Each account is stored together with its code, so a box can be matched by code and not
        // just by position.
        for (qint64 code : posting_accounts(w))
            out.accounts.emplace_back(code, store::account(*db, code));
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message(), Field::Product);
    }
    // Set on success and after a read failure alike, so the cursor starts at the product box
    // either way.
    out.outcome.focus = Field::Product;
    return out;
}

}  // namespace qb::purchases
