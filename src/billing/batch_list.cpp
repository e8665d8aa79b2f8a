/*
 * Lookups for the sale windows: each one that reaches the data opens the file shared and
 * read-only, reads inside a single try block and hands back a plain struct, so no connection
 * outlives the call. Listing by product and picking by bar code both pass their rows through
 * batch_row and read_product, which keeps rate, cost and product fields alike in the two. The bill
 * kind decides what an empty result means: a refusal, a question to the clerk, or a list that may
 * stay empty. When a read fails, rows already gathered are dropped and not returned half filled.
 */
#include "billing/batch_list.h"

#include <cmath>

#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "core/text_rules.h"

namespace qb::billing {

namespace t = text;

// With a pack rate of 100, a discount of 10, 9 packs paid, 1 free and 10 units per pack: 100 less
// 10 is 90, times 9 / 10 is 81, and 81 / 10 gives 8.10 per unit. The opening-stock rate returns
// before any of this, so it is not divided by the packing.
Currency batch_unit_cost(const BatchCostInput& in) {
    if (in.op == kInOpeningStock) return in.pur_rate;
    const double packs = in.pur_sqty + in.pur_fqty;
    const double units = val(in.packing);
    // Both are divisors below; a zero in either gives a cost of 0 in place of a division by zero.
    if (packs == 0 || units == 0) return {};
    const double rate = in.pur_rate.to_double();
    const double cost = ((rate - rate * 0.01 * val(in.extra1)) * in.pur_sqty / packs) / units;
    if (!std::isfinite(cost)) return {};
    return Currency::from_double(cost);
}

// The values are matched to BatchCostInput by position, so the order here must follow the order of
// its fields.
BatchCostInput batch_cost_input(const db::Row& r) {
    return {static_cast<int>(r.integer(QStringLiteral("op"))),
            r.currency(QStringLiteral("pur_rate")),
            r.text(QStringLiteral("extra1")),
            r.real(QStringLiteral("pur_sqty")),
            r.real(QStringLiteral("pur_fqty")),
            r.text(QStringLiteral("packing"))};
}

// The blanks around ">>" belong to this form only; the substitutes, the search rows and the code
// box join name and packing without them.
QString product_item_text(const QString& name, const QString& packing) {
    return name + QStringLiteral(" >> ") + packing;
}

namespace {

// A null in either column empties the whole reference, so half a reference is never shown. Bill
// A12 with note 77 gives "A12/77".
QString joined_ref(const db::Row& r) {
    if (r.is_null(QStringLiteral("pur_bill_no")) || r.is_null(QStringLiteral("del_note_no")))
        return {};
    return r.text(QStringLiteral("pur_bill_no")) + QStringLiteral("/") +
           r.text(QStringLiteral("del_note_no"));
}

// The purchase rate per unit plus the purchase line's VAT (credit's option).
Currency purchase_rate_with_vat(const db::Row& r) {
    // A pack rate of 50, 10 units per pack and a sale_rate of 5 give 50 / 10 x 1.05 = 5.25. Unlike
    // batch_unit_cost, this takes off no discount and ignores free packs.
    const double units = val(r.text(QStringLiteral("packing")));
    if (units == 0) return {};
    const double v = (r.currency(QStringLiteral("pur_rate")).to_double() / units) *
                     (1 + r.real(QStringLiteral("sale_rate")) * .01);
    return std::isfinite(v) ? Currency::from_double(v) : Currency{};
}

// The flag changes the offered rate alone; the cost is worked out from the purchase columns either
// way. The row must therefore carry the product's packing beside the batch's own columns.
BatchRow batch_row(const db::Row& r, bool rate_from_purchase) {
    BatchRow b;
    b.counter = r.integer(QStringLiteral("counter"));
    b.batch = r.text(QStringLiteral("batch"));
    b.expiry = r.date(QStringLiteral("exp_dt"));
    b.rate =
        rate_from_purchase ? purchase_rate_with_vat(r) : r.currency(QStringLiteral("unit_rate"));
    b.units = r.real(QStringLiteral("a_sqty"));
    b.mrp = r.currency(QStringLiteral("mrp"));
    b.purchase_ref = joined_ref(r);
    b.purchase_date = r.date(QStringLiteral("pur_bill_dt"));
    b.cost = batch_unit_cost(batch_cost_input(r));
    b.vat = r.real(QStringLiteral("ch_vat"));
    b.mcode = r.integer(QStringLiteral("mcode"));
    b.ex_long = r.integer(QStringLiteral("ex_long"));
    b.bar_code = r.integer(QStringLiteral("bar_code"));
    return b;
}

// Filled by position, in the order of NpBatchRow's fields.
NpBatchRow np_row(const db::Row& r) {
    return {r.integer(QStringLiteral("counter")), r.text(QStringLiteral("batch")),
            r.date(QStringLiteral("exp_dt")),     r.currency(QStringLiteral("unit_rate")),
            r.real(QStringLiteral("a_sqty")),     r.currency(QStringLiteral("mrp")),
            r.real(QStringLiteral("t_sqty"))};
}

int units_per_pack_of(const QString& packing) {
    const double v = std::round(val(packing));
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<int>(v);
}

// Fills the product fields from medicines and manufacturers; false when the
// product is gone.
bool read_product(db::Database& db, qint64 mcode, ProductFields& p) {
    // When the product is gone, `p` is left untouched, so its stock level stays at whatever the
    // caller had, 0 in a fresh struct.
    const auto r = store::product(db, mcode);
    if (!r) return false;
    p.mcode = mcode;
    p.name = r->text(QStringLiteral("mname")).toUpper();
    p.packing = r->text(QStringLiteral("packing"));
    p.stock_level = r->real(QStringLiteral("stock_Level"));
    p.rack = r->text(QStringLiteral("ext2"));
    p.units_per_pack = units_per_pack_of(p.packing);
    if (const auto m = store::manufacturer_name(db, r->integer(QStringLiteral("manufacturer"))))
        p.manufacturer = m->toUpper();
    return true;
}

// The product asked for belongs to its own group and is skipped. Each remaining product costs two
// further reads, for its composition and its stock, on the database the caller already holds open.
std::vector<Substitute> substitutes_of(db::Database& db, qint64 mcode, qint64 group) {
    std::vector<Substitute> out;
    for (const db::Row& r : store::group_products(db, group)) {
        const qint64 code = r.integer(QStringLiteral("mcode"));
        if (code == mcode) continue;
        out.push_back({r.text(QStringLiteral("mname")).toUpper() + QStringLiteral(">>") +
                           r.text(QStringLiteral("packing")),
                       store::composition(db, code), store::product_stock(db, code)});
    }
    return out;
}

// The caller owns the database; the lookups here keep it local to their try block, so it is
// released before any later step.
std::unique_ptr<db::Database> open_shared(const QString& data_file, const db::RetryPolicy& retry) {
    return db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
}

}  // namespace

BatchListing list_batches(const QString& data_file, BillKind kind, std::optional<qint64> product,
                          const BatchListOptions& options, const Ask& ask,
                          const db::RetryPolicy& retry) {
    BatchListing out;
    if (!product) {
        out.outcome = Outcome::refuse(t::kPleaseSelectProduct, t::kTitleRequiredMissing,
                                      msg::Icon::Critical, Field::Entry);
        return out;
    }
    // The credit bill and the debit note may add an out-of-stock product
    // through an N.P. batch.
    const bool credit = kind == BillKind::Credit || kind == BillKind::Debit;
    // Declared outside the try because its emptiness, not the units it adds up to, decides the
    // outcome after the database is closed.
    db::Rows stock;
    try {
        auto db = open_shared(data_file, retry);
        if (options.show_substitutes) {
            const auto row = store::product(*db, *product);
            // A missing product and a product without a group both come out as 0. The substitutes
            // then stay unset, which differs from a group with no other member: that one sets an
            // empty list.
            const qint64 group = row ? row->integer(QStringLiteral("com")) : 0;
            if (group != 0) out.substitutes = substitutes_of(*db, *product, group);
        }
        stock = store::stock_batches(*db, *product);
        out.product_read = read_product(*db, *product, out.product);
        for (const db::Row& r : stock)
            out.batches.push_back(batch_row(r, credit && options.rate_from_purchase));
        // The N.P. list always belongs to the product asked for.
        for (const db::Row& r : store::np_batches(*db, *product))
            out.np_batches.push_back(np_row(r));
        out.np_listed = true;
    } catch (const db::DbError& e) {
        // A fresh listing goes back, so batches read before the failure can't be taken for the
        // full list.
        BatchListing failed;
        failed.outcome = Outcome::read_failed(e.message(), Field::Entry);
        return failed;
    }

    // The sum is handed over only at the end; a refusal or a No returns first and leaves
    // total_stock unset, so the label keeps its text.
    double total = 0;
    for (const BatchRow& b : out.batches) total += b.units;
    if (stock.empty()) {
        if (!credit) {
            out.outcome = Outcome::refuse(t::kNoStock, t::kTitleNotAvailable,
                                          msg::Icon::Information, Field::ProductList);
            return out;
        }
        const msg::Message q{t::kNoStockAddToStock, t::kTitleNotAvailable, msg::Buttons::YesNo,
                             msg::Icon::Information, msg::Answer::No};
        // The question is put after the database has been released, so the file isn't held open
        // while the clerk decides. No is the preset answer, and it cancels with the rows already
        // read still in the listing.
        if (!ask(q)) {
            out.outcome = Outcome::cancelled(Field::Entry);
            return out;
        }
        out.outcome = Outcome::done();
        out.outcome.focus = Field::NpList;
    } else {
        out.outcome = Outcome::done();
        out.outcome.focus = Field::BatchList;
    }
    out.total_stock = total;
    // A product that couldn't be read has no level to compare with, so it never counts as low.
    // Batches of 20 and 25 against a level of 50 give 45 and set the flag; a total equal to the
    // level does not.
    out.below_stock_level = out.product_read && total < out.product.stock_level;
    return out;
}

CodePick pick_by_bar_code(const QString& data_file, BillKind kind, const QString& typed,
                          const db::RetryPolicy& retry) {
    CodePick out;
    const Outcome wrong = Outcome::refuse(t::kWrongCode, t::kTitleNotAvailable,
                                          msg::Icon::Information, Field::CodeBox);
    const double number = val(typed);
    // A code that reads 0, or no whole number, names no batch.
    if (number == 0 || !std::isfinite(number) || std::fabs(number) > 9e15) {
        out.outcome = wrong;
        return out;
    }
    // The bound of 9e15 lies under 2^53, about 9.007e15, up to which a double holds every whole
    // number, so the cast can't overflow or land on a neighbouring code.
    const auto code = static_cast<qint64>(number);
    const bool credit = kind == BillKind::Credit || kind == BillKind::Debit;
    try {
        auto db = open_shared(data_file, retry);
        const db::Rows rows = store::batches_by_bar_code(*db, code);
        if (rows.empty()) {
            // Credit and debit stop at a plain "no stock" message. The other kinds go on to tell a
            // code whose product is sold out, which is named, from a code that is unknown.
            if (credit) {
                out.outcome = Outcome::refuse(t::kNoStock, t::kTitleNotAvailable,
                                              msg::Icon::Information, Field::CodeBox);
                return out;
            }
            const auto sold_out = store::sold_out_product_of_code(*db, code);
            if (!sold_out) {
                out.outcome = wrong;
                return out;
            }
            // The product's own row may be missing although the code was traced; the message then
            // goes out without a name.
            const auto p = store::product(*db, *sold_out);
            const QString name = p ? (p->text(QStringLiteral("mname")) + QStringLiteral(" > ") +
                                      p->text(QStringLiteral("packing")))
                                         .toUpper()
                                   : QString();
            out.outcome = Outcome::refuse(t::kNoStockProduct + name, t::kTitleNotAvailable,
                                          msg::Icon::Information, Field::CodeBox);
            return out;
        }
        // Every batch carrying the code is kept, each with its own product.
        for (const db::Row& r : rows) {
            out.batches.push_back(batch_row(r, false));
            // The debit note's VAT is the purchase line's.
            if (kind == BillKind::Debit)
                out.batches.back().vat = r.real(QStringLiteral("sale_rate"));
        }
        // The batches may belong to several products, but the window has one set of product
        // fields, so the first batch's product fills them.
        const qint64 mcode = out.batches.front().mcode;
        if (read_product(*db, mcode, out.product))
            out.code_box = out.product.name + QStringLiteral(">>") + out.product.packing;
        // Credit and debit count only the batches carrying this code, so 5 and 7 units give 12.
        // The other kinds take the stock of the whole product, with 0 when it has none on record.
        if (credit) {
            for (const BatchRow& b : out.batches) out.total_stock += b.units;
        } else {
            out.total_stock = store::product_stock(*db, mcode).value_or(0);
        }
    } catch (const db::DbError& e) {
        // Clears batches and product fields that were filled before the failure.
        out = CodePick{};
        out.outcome = Outcome::read_failed(e.message(), Field::CodeBox);
        return out;
    }
    out.below_stock_level = out.total_stock < out.product.stock_level;
    out.outcome = Outcome::done();
    out.outcome.focus = Field::Quantity;
    return out;
}

// A closing "%" is added each time, so the text matches from the start of a name unless it begins
// with "*". Typing "*vit_c" gives "%vit\_c%": the star becomes the wildcard and the underscore is
// escaped to match itself. The query has to treat the backslash as its escape character for this
// to hold.
QString search_pattern(const QString& typed) {
    QString p;
    for (const QChar c : typed) {
        if (c == QLatin1Char('*')) {
            p += QLatin1Char('%');
        } else {
            if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
                p += QLatin1Char('\\');
            p += c;
        }
    }
    return p + QLatin1Char('%');
}

ProductSearch search_products(const QString& data_file, const QString& typed,
                              const db::RetryPolicy& retry) {
    using A = ProductSearch::Action;
    // The star counts towards the length, so "*a" hides the list and "*ab" is the shortest text
    // that searches.
    if (typed.size() <= 2) return {A::Hide, {}};
    if (!typed.startsWith(QLatin1Char('*'))) return {A::Keep, {}};
    ProductSearch out{A::Fill, {}};
    try {
        auto db = open_shared(data_file, retry);
        for (const db::Row& r : store::products_like(*db, search_pattern(typed)))
            out.rows << r.text(QStringLiteral("mname")) + QStringLiteral(">>") +
                            r.text(QStringLiteral("packing"));
    } catch (const db::DbError&) {
        // The reason for the failure is dropped; the window sees the same result as for a search
        // without a match.
        return {A::Empty, {}};
    }
    if (out.rows.isEmpty()) out.action = A::Empty;
    return out;
}

// An MRP of 100, 10 percent and 10 units per pack give (100 + 10) / 10 = 11.00. A negative percent
// lowers the rate: -20 gives 8.00.
RateFromMrp rate_from_mrp(const QString& data_file, std::optional<qint64> product,
                          const QString& mrp, const QString& percent,
                          const db::RetryPolicy& retry) {
    const Outcome select = Outcome::refuse(t::kSelectProductFromList, t::kTitleInvalidDataStop,
                                           msg::Icon::Critical, Field::Rate);
    const double m = val(mrp);
    // Both are tested before the file is opened, so a missing choice costs no read.
    if (!product || m == 0) return {select, {}};
    std::optional<db::Row> row;
    try {
        auto db = open_shared(data_file, retry);
        row = store::product(*db, *product);
    } catch (const db::DbError&) {
        // A failed read takes the same refusal below as a product that no longer exists.
        row.reset();
    }
    if (!row)
        return {Outcome::refuse(t::kUnableToTrace, t::kTitleReadFailure, msg::Icon::Critical,
                                Field::Rate),
                {}};
    const double units = val(row->text(QStringLiteral("packing")));
    // No units per pack gives no rate: refused as an MRP of 0 is.
    if (units == 0) return {select, {}};
    const double x = val(percent);
    const Currency rate = Currency::from_double((m + m * x / 100) / units);
    RateFromMrp out{Outcome::done(), format_mask(rate, QStringLiteral("##########0.00"))};
    out.outcome.focus = Field::Quantity;
    return out;
}

WindowLists refresh_lists(const QString& data_file, BillKind kind, const db::RetryPolicy& retry) {
    WindowLists out;
    const bool credit = kind == BillKind::Credit;
    try {
        auto db = open_shared(data_file, retry);
        // The flags are set before the rows are read, so a return on an empty product list still
        // tells the window to replace both lists with empty ones.
        out.products_read = true;
        out.doctors_read = true;  // both lists are emptied first
        for (const db::Row& r : store::products_for_sale(*db))
            out.products.push_back({product_item_text(r.text(QStringLiteral("mname")),
                                                      r.text(QStringLiteral("packing"))),
                                    r.integer(QStringLiteral("mcode"))});
        // Without products nothing further is read, and the station and customer flags stay false.
        if (out.products.empty()) {
            out.outcome = Outcome::refuse(credit ? t::kNoProducts : t::kNoMedicines,
                                          t::kTitleNotFound, msg::Icon::Critical, Field::Entry);
            return out;
        }
        out.doctors = store::doctors(*db);
        // Only the credit window goes on without doctors; for the other kinds this ends the
        // refresh before the stations are read.
        if (out.doctors.isEmpty() && !credit) {
            out.outcome = Outcome::refuse(t::kNoDoctors, t::kTitleNotFound, msg::Icon::Critical,
                                          Field::Entry);
            return out;
        }
        if (config_of(kind).stations) {
            out.stations = store::stations(*db);
            out.stations_read = true;
        }
        if (credit) {
            for (const db::Row& r : store::credit_customers(*db))
                out.customers.push_back(
                    {r.text(QStringLiteral("Name")), r.integer(QStringLiteral("code"))});
            // An empty result leaves the flag false, so the window keeps the customers it had
            // while the refusal is shown.
            out.customers_read = !out.customers.empty();
            if (!out.customers_read)
                out.outcome = Outcome::refuse(t::kNoLedgerAccounts, t::kTitleRequiredNotFound,
                                              msg::Icon::Critical, Field::Entry);
        }
    } catch (const db::DbError& e) {
        // All flags are false in the fresh result, so a failed read replaces none of the window's
        // lists.
        WindowLists failed;
        failed.outcome = Outcome::read_failed(e.message(), Field::Entry);
        return failed;
    }
    // A refusal set above keeps its own focus; the entry field is chosen here only when nothing
    // was refused.
    if (out.outcome.ok) out.outcome.focus = Field::Entry;
    return out;
}

}  // namespace qb::billing
