#pragma once
// The stock-input windows share one design: the purchase bill, the delivery
// note, the conversion of delivery notes into a purchase bill, opening stock
// and the credit note (goods a customer returns, taken back into stock). This header holds what
// they share without a data file: the window configurations, the entry line as typed, the checks of
// ADD as one table per window, and the money rules of a line (amount, margin, unit price).

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/outcome.h"

namespace qb::purchases {

enum class Window { Purchase, DeliveryNote, Conversion, OpeningStock, CreditNote };

// The boxes a stock-input operation can send the focus to.
enum class Field {
    None,
    Product,      // Combo1
    Batch,        // Text1
    Expiry,       // MaskEdBox1
    PaidQty,      // MaskEdBox2
    FreeQty,      // MaskEdBox3
    Rate,         // Text2 (P T R)
    Vat,          // Text10 (VAT %, or the rate in tax mode 3)
    Mrp,          // Text11
    UnitPrice,    // Text15
    Discount,     // Text13
    InputDate,    // tex2
    TaxType1,     // Combo14
    TaxType2,     // Combo15
    TaxType3,     // Combo16
    Add,          // Command1(0)
    Grid,         // G1
    Supplier,     // Combo2
    BillNo,       // Text5 of the supplier frame
    BillDate,     // tex1
    VoucherDate,  // tex4, on the accounts section
    DueDate,      // tex3, on the accounts section
    Refresh,      // Command3
    Save,         // Command2
    Documents,    // Combo3, the previous documents
    Unsaved,      // Combo4, the unsaved entries
    NpList,       // Command10, "Show N P B"
    AmountBox,    // the first amount box of the accounts section not holding money
};
using Outcome = qb::BasicOutcome<Field>;

// What a window asks the user before the lock is taken; true for Yes.
using Ask = std::function<bool(const msg::Message&)>;

// The window's configuration, from the difference tables.
struct WindowConfig {
    Window window;
    QString name;  // the window's given name
    QString caption;
    QString banner;
    int grid_columns;   // 24, 20 on opening stock, 19 on the credit note
    short op;           // inventory.op of its batches
    bool has_add;       // the conversion window keys no lines
    bool counts_units;  // opening stock and the credit note count in units ("1" per pack)
    bool has_supplier;
    bool all_products;     // lists discontinued products too
    int tax_type1_column;  // 21, 19 on opening stock, -1 where there are no tax types
};
const WindowConfig& config(Window w);

// Settings of the shared state that the rules read.
struct Settings {
    int tax_mode = 0;
    QDate fy_start;
    QDate fy_end;
    qint64 user_id = 0;
};
// The settings as the logged-in session holds them.
Settings session_settings();

// The entry line as typed. Numbers are read by the leading-number rule.
struct EntryLine {
    qint64 product = 0;    // item data of the chosen product; 0 for none
    QString product_text;  // the chosen item's text
    QString rack;          // Text16 (Text5 on opening stock)
    QString batch;         // Text1
    QString expiry;        // MaskEdBox1, "MM/yyyy"
    QString paid;          // MaskEdBox2
    QString free;          // MaskEdBox3
    QString rate;          // Text2, P T R
    QString vat;           // Text10
    QString mrp;           // Text11
    QString short_sup;     // Text3
    QString discount;      // Text13
    QString unit_price;    // Text15
    QString input_date;    // tex2, "dd/mm/yy"
    QString sale_vat;      // Text17, or Text12 on the delivery note and opening stock
    int tax_type1 = -1;    // list indexes, -1 for none chosen
    int tax_type2 = -1;
    int tax_type3 = -1;
    // The credit note's sold bill (Text16, Text12 "dd/MM/yy", Text17 "0" cash
    // or "1" credit), written into each batch it adds; empty when none.
    QString sale_bill;
    QString sale_date;
    QString sale_type;
};

// "INVALID DATA" with the focus on the box.
Outcome invalid_data(Field focus);

// ADD's checks for the window, in order; the first that fails ends ADD with
// its message and focus, nothing written. Questions are asked through `ask`.
// Besides the window's own table, every line must be one the books can hold:
// quantities below the quantity limit, prices and the line's worth below the
// amount limit, no negative price or VAT %, a discount from 0 to 100 %.
Outcome check_line(Window w, const EntryLine& line, const Settings& s, const Ask& ask);
// MODIFY's checks: fewer than ADD's, in the window's own order.
Outcome check_modify(Window w, const EntryLine& line, const Settings& s, const Ask& ask);
enum class Press { Add, Modify };
Outcome check_entry(Window w, Press press, const EntryLine& line, const Settings& s,
                    const Ask& ask);

// ---- money rules of a line

// The line amount (grid column 9) as its cell shows it.
QString line_amount_text(Window w, int tax_mode, const EntryLine& line);
// The margin label of the purchase window ("12.50 %"); empty when there is no
// cost to compare with. In tax mode 3 the rate box holds the rate per pack; in
// the VAT modes the cost is the P T R less its discount.
QString margin_text(int tax_mode, const EntryLine& line, int units_per_pack);

// Unit price (F12 in the U Price box), from the line and the product's units
// per pack. In tax mode 3 the price is cut to two decimals; in the VAT modes it
// is the plain number with all its significant digits.
struct UnitPriceInput {
    int tax_mode = 0;
    QString mrp;
    QString rate;      // P T R
    QString vat;       // Text10 (the rate in tax mode 3)
    QString sale_vat;  // VAT % on sale
    int tax_type1 = 0;
    int units_per_pack = 0;
};
QString unit_price_text(const UnitPriceInput& in);

// Units per pack from a product's packing text: its leading number when that
// is a whole number of at least 1, else nullopt.
std::optional<int> whole_units_per_pack(const QString& packing);

// Texts of numbers as the grid keeps them.
QString number_text(double v);  // "10", "12.5", "9.52380952380952"
// The short-supplied packs as the grid shows them and the batch keeps them:
// the number typed ("2.50" and " 2.5" are "2.5"), "0" when the box is empty.
QString short_supply_text(const QString& typed);
QString currency_text(Currency c);            // a CURRENCY field as stored: "9.5238", "10"
Currency cell_currency(const QString& cell);  // the leading number as money

}  // namespace qb::purchases
