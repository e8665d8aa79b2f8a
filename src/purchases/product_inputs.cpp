/*
 * Feeds the product input view: the product choice, the grid of a product's batches for one input
 * kind, the texts that select the same batches for the printed report, and the batch opened for
 * quick editing. The calls follow each other through plain values: a code from input_products goes
 * into product_inputs, and the last cell of a grid row comes back as the key of
 * input_batch_for_edit. The file is opened read-only here, so nothing is changed. Failures and
 * refusals are returned in the Outcome.
 */
#include "purchases/product_inputs.h"

#include <algorithm>

#include "core/currency.h"
#include "core/dates.h"
#include "core/text_rules.h"
#include "purchases/order_store.h"
#include "purchases/purchases_text.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

namespace {
// Shared by the grid and the quick edit, so a rate looks the same in both.
const QString kRateMask = QStringLiteral("#########0.00");
}

InputProducts input_products(const QString& data_file, const db::RetryPolicy& retry) {
    InputProducts out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        for (const db::Row& r : store::products(*db))
            out.products.push_back(Choice{r.text(QStringLiteral("mname")).toUpper() +
                                              QStringLiteral(" >> ") +
                                              r.text(QStringLiteral("packing")),
                                          r.integer(QStringLiteral("mcode"))});
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        // Leaves at once, so that the empty list is not then reported as "no medicines" in place
        // of the read error.
        return out;
    }
    if (out.products.empty())
        out.outcome = Outcome::refuse(text::kNoMedicines, text::data_not_traced_title());
    // Sorted by the text shown, name and packing together and without regard to case. Being
    // stable, it keeps products with equal texts in the order the store gave them.
    std::stable_sort(out.products.begin(), out.products.end(),
                     [](const Choice& a, const Choice& b) {
                         return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
                     });
    return out;
}

ProductInputs product_inputs(const QString& data_file, qint64 product, InputKind kind,
                             bool in_stock_only, const db::RetryPolicy& retry) {
    ProductInputs out;
    if (product == 0) {
        out.outcome = Outcome::refuse(text::kInvalidSelection, text::invalid_data_title());
        return out;
    }
    // The enum values are the stored inventory.op values, so renumbering the enum would select
    // other batches.
    const int op = static_cast<int>(kind);
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        int serial = 0;
        for (const db::Row& r : store::product_inputs(*db, product, op, in_stock_only)) {
            const QDate billed = r.date(QStringLiteral("pur_bill_dt"));
            const QDate expiry = r.date(QStringLiteral("exp_dt"));
            // The order of the cells is fixed by the grid. The name and the document number depend
            // on the kind: a credit note takes cr_name, and delivery notes take del_note_no. A
            // missing date becomes an empty cell. The batch's key goes last, for
            // input_batch_for_edit.
            out.rows.push_back(
                {QString::number(++serial),
                 kind == InputKind::CreditNote ? r.text(QStringLiteral("cr_name"))
                                               : r.text(QStringLiteral("sup_name")),
                 kind == InputKind::DeliveryNotes ? r.text(QStringLiteral("del_note_no"))
                                                  : r.text(QStringLiteral("pur_bill_no")),
                 billed.isValid() ? format_dmy(billed) : QString(),
                 number_text(r.real(QStringLiteral("pur_sqty"))),
                 number_text(r.real(QStringLiteral("pur_fqty"))), r.text(QStringLiteral("batch")),
                 expiry.isValid() ? format_expiry(expiry) : QString(),
                 number_text(r.real(QStringLiteral("a_sqty"))),
                 format_mask(r.currency(QStringLiteral("unit_rate")), kRateMask),
                 QString::number(r.integer(QStringLiteral("counter")))});
        }
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        // Rows read before the failure are dropped, so a partial list is not mistaken for the full
        // one.
        out.rows.clear();
        return out;
    }
    if (out.rows.empty())
        out.outcome = Outcome::refuse(text::kNoInputRecords, text::nothing_to_list_title());
    return out;
}

QString input_selection(qint64 product, InputKind kind) {
    // Uses the same op and product code as product_inputs. Delivery notes of product 57 give
    // "{inventory.op}=4 and {inventory.mcode}=57".
    return QStringLiteral("{inventory.op}=%1 and {inventory.mcode}=%2")
        .arg(static_cast<int>(kind))
        .arg(product);
}

QString input_supplier_formula(InputKind kind) {
    // Opening stock prints a fixed label; the other kinds print the name of the ledger account.
    return kind == InputKind::OpeningStock ? QStringLiteral("sup='Op Stk'")
                                           : QStringLiteral("sup={ledger_acts.name}");
}

InputBatchEdit input_batch_for_edit(const QString& data_file, const QString& key, int user_id,
                                    const db::RetryPolicy& retry) {
    InputBatchEdit out;
    // Checked before the key and before the file is opened, so other users get the same refusal
    // whatever row they chose.
    if (user_id != 1) {
        out.outcome = Outcome::refuse(text::kNotPermitted, QString(), msg::Icon::None);
        return out;
    }
    // The key arrives as cell text; an empty one reads as 0 and is refused below.
    const qint64 counter = static_cast<qint64>(val(key));
    if (counter < 1) {
        out.outcome = Outcome::refuse(text::kInvalidSelection, QString(), msg::Icon::None);
        return out;
    }
    std::optional<db::Row> batch;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
        batch = store::batch_by_counter(*db, counter);
    } catch (const db::DbError& e) {
        out.outcome = Outcome::read_failed(e.message());
        return out;
    }
    // The read worked but the key found nothing, for instance when the batch was deleted after the
    // grid was filled. This is kept apart from a failed read.
    if (!batch) {
        out.outcome =
            Outcome::refuse(text::kRequiredDataRetry + QStringLiteral(" ") + text::kSupport,
                            text::batch_gone_title(), msg::Icon::Critical);
        return out;
    }
    // Filled only once the batch is found, so on the earlier returns the fields stay at their
    // defaults.
    out.fields.counter = counter;
    out.fields.batch = batch->text(QStringLiteral("batch"));
    out.fields.rate = format_mask(batch->currency(QStringLiteral("unit_rate")), kRateMask);
    out.fields.expiry = format_expiry(batch->date(QStringLiteral("exp_dt")));
    out.fields.vat = format_mask(batch->real(QStringLiteral("ch_vat")), kRateMask);
    return out;
}

}  // namespace qb::purchases
