#pragma once
// Choosing what to sell: the window's lists, a product's batches (stock and
// N.P.), the pick by bar code, the cash window's product search and the rate
// taken from the MRP. Reads only, each through one shared read-only open.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "billing/bill_kinds.h"
#include "core/currency.h"
#include "core/db/database.h"

namespace qb::billing {

// A question put to the clerk; true for Yes.
using Ask = std::function<bool(const msg::Message&)>;

// The cost per unit of a batch, shown as "P. Rate" and stored with the line:
// an opening-stock batch's pur_rate as stored; any other batch the pack rate
// less its discount, spread over paid and free packs, per unit. A batch with
// no packs or no units per pack costs 0.
struct BatchCostInput {
    int op = 0;
    Currency pur_rate;
    QString extra1;  // purchase discount %, as text
    double pur_sqty = 0;
    double pur_fqty = 0;
    QString packing;  // units per pack, as text
};
Currency batch_unit_cost(const BatchCostInput& in);
BatchCostInput batch_cost_input(const db::Row& inventory_row);

// One entry of the stock batch list (batch_rows).
struct BatchRow {
    qint64 counter = 0;
    QString batch;
    QDate expiry;
    Currency rate;         // per unit offered
    double units = 0;      // a_sqty
    Currency mrp;          // per pack
    QString purchase_ref;  // "bill/delivery note", empty when either is missing
    QDate purchase_date;
    Currency cost;   // batch_unit_cost
    double vat = 0;  // ch_vat
    qint64 mcode = 0;
    qint64 ex_long = 0;
    qint64 bar_code = 0;
};
// One entry of the N.P. batch list (np_batch_rows).
struct NpBatchRow {
    qint64 counter = 0;
    QString batch;
    QDate expiry;
    Currency rate;
    double units = 0;  // a_sqty
    Currency mrp;
    double sold = 0;  // t_sqty
};

// The product fields a batch list or a bar-code pick fills.
struct ProductFields {
    qint64 mcode = 0;
    QString name;  // upper case
    QString packing;
    double stock_level = 0;
    QString rack;
    int units_per_pack = 0;
    std::optional<QString> manufacturer;  // upper case; nullopt leaves the label
};

struct Substitute {
    QString product;  // NAME>>packing
    QString composition;
    std::optional<double> stock;  // nullopt: no batch at all
};

struct BatchListing {
    Outcome outcome;  // a refusal or a read that failed; its message is shown
    bool product_read = false;
    ProductFields product;
    std::vector<BatchRow> batches;       // replaces batch_rows
    std::vector<NpBatchRow> np_batches;  // replaces np_batch_rows
    bool np_listed = false;              // the N.P. list was refilled
    std::optional<double> total_stock;   // nullopt: the label keeps its text
    bool below_stock_level = false;      // the window and the entry frame turn black
    std::optional<std::vector<Substitute>> substitutes;  // shown when set
};

struct BatchListOptions {
    bool show_substitutes = false;
    bool rate_from_purchase = false;  // credit: "Rate=P.Rate+Vat" ticked
};

// The ">.." button: the chosen product's batches. `product` is the product
// list's item data, nullopt when nothing is chosen. The credit window asks
// `ask` whether to add an out-of-stock product to stock through an N.P. batch.
BatchListing list_batches(const QString& data_file, BillKind kind, std::optional<qint64> product,
                          const BatchListOptions& options, const Ask& ask,
                          const db::RetryPolicy& retry = {});

// Enter in the code box.
struct CodePick {
    Outcome outcome;
    ProductFields product;
    QString code_box;  // NAME>>packing
    std::vector<BatchRow> batches;
    double total_stock = 0;
    bool below_stock_level = false;
};
CodePick pick_by_bar_code(const QString& data_file, BillKind kind, const QString& typed,
                          const db::RetryPolicy& retry = {});

// The cash window's product search, after every key in the code box.
struct ProductSearch {
    enum class Action {
        Hide,   // two characters or fewer: the list is hidden
        Keep,   // not a search: the list stays as it is
        Fill,   // the rows found, shown
        Empty,  // no match, or the search failed: emptied, shown or not as before
    };
    Action action = Action::Keep;
    QStringList rows;  // mname>>packing
};
ProductSearch search_products(const QString& data_file, const QString& typed,
                              const db::RetryPolicy& retry = {});
// The LIKE pattern of a typed search: "*" the wildcard, every other wildcard literal.
QString search_pattern(const QString& typed);

// The keypad minus in the rate box: (MRP + MRP x percent / 100) / units per pack.
struct RateFromMrp {
    Outcome outcome;
    QString rate;  // "##########0.00"
};
RateFromMrp rate_from_mrp(const QString& data_file, std::optional<qint64> product,
                          const QString& mrp, const QString& percent,
                          const db::RetryPolicy& retry = {});

// "&Refresh List" (and the window's load).
struct WindowLists {
    Outcome outcome;  // the first message to show
    bool products_read = false;
    Choices products;  // "mname >> packing", mcode
    bool doctors_read = false;
    QStringList doctors;
    bool stations_read = false;
    QStringList stations;
    bool customers_read = false;  // credit only; false keeps the list
    Choices customers;
};
WindowLists refresh_lists(const QString& data_file, BillKind kind, const db::RetryPolicy& retry);

// A product as the product list shows it: "mname >> packing".
QString product_item_text(const QString& name, const QString& packing);

}  // namespace qb::billing
