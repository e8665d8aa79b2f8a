#pragma once
// The product input view: one product's batches that came in through one kind
// of input document, newest document first, and a batch handed to the quick
// batch edit.

#include <QStringList>
#include <vector>

#include "billing/batch_edit.h"
#include "core/db/database.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

// The input kinds of the view, as inventory.op stores them.
enum class InputKind { Purchases = 0, OpeningStock = 1, CreditNote = 3, DeliveryNotes = 4 };

struct InputProducts {
    Outcome outcome;   // "NO MEDICINES FOUND."
    Choices products;  // "NAME >> packing", sorted by that text
};
InputProducts input_products(const QString& data_file, const db::RetryPolicy& retry = {});

struct ProductInputs {
    Outcome outcome;  // no product chosen, or nothing to list
    // The grid's 11 cells: serial, supplier, bill (or delivery note) number,
    // date, paid and free quantity, batch, expiry, units available, unit rate,
    // and the batch's key.
    std::vector<QStringList> rows;
};
// `product` 0 for none chosen. Batches held by an open document are left out;
// `in_stock_only` leaves out batches without units available.
ProductInputs product_inputs(const QString& data_file, qint64 product, InputKind kind,
                             bool in_stock_only, const db::RetryPolicy& retry = {});

// The printed report's selection and its supplier formula.
QString input_selection(qint64 product, InputKind kind);
QString input_supplier_formula(InputKind kind);

// "&Modify Source Record": the batch of the grid row read for the quick edit,
// VAT included. Only the super user; a key below 1 is no selection.
struct InputBatchEdit {
    Outcome outcome;
    billing::BatchEditFields fields;
};
InputBatchEdit input_batch_for_edit(const QString& data_file, const QString& key, int user_id,
                                    const db::RetryPolicy& retry = {});

}  // namespace qb::purchases
