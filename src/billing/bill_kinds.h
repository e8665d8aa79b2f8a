#pragma once
// The four bill windows are one design in four configurations: what differs
// between the cash, counter, credit and ready-kit windows is said here, once.

#include <QColor>
#include <QString>

#include "core/db/numbering.h"
#include "core/outcome.h"

namespace qb::billing {

// The debit note is the one-bill window that sends goods back to a supplier.
enum class BillKind { Cash, Counter, Credit, Kits, Debit };

// The kinds of `bills` line a window writes (`bills.op`).
inline constexpr int kOutCashBill = 1;
inline constexpr int kOutCounterBill = 2;
inline constexpr int kOutCreditBill = 3;
inline constexpr int kOutDebitNote = 4;
inline constexpr int kOutKitBill = 5;

// `inventory` values the bill windows write or test.
inline constexpr int kInOpeningStock = 1;
inline constexpr int kInCreditNote = 3;    // also the N.P. batches of the bill windows
inline constexpr int kInDeliveryNote = 4;  // also the N.P. batches of the debit note
inline constexpr int kSupNpBatch = -1;

inline constexpr int kSlots = 8;

// The account a credit bill's sales entry credits.
inline constexpr int kAcctCreditSales = 3;

struct BillWindowConfig {
    BillKind kind;
    QString name;                     // the window's given name
    QString caption;                  // as laid out
    QString heading;                  // Label16
    int op;                           // bills.op written
    db::Numbered number;              // the bill-number column of the kind
    QColor back;                      // the window's own back colour
    bool has_slots;                   // eight bills at once (not credit)
    bool discount_check;              // ADD asks above 7 % (not credit)
    bool restores_colour_after_line;  // cash, kits
    bool marker;                      // the unaccounted-batch marker (not credit)
    bool product_search;              // "*" search in the code box (cash only)
    bool p_rate_help;                 // "? P. Rate" help (cash, kits)
    bool stations;                    // station list and Transfer (counter, credit)
    QString code_box;                 // Text16, credit Text15
};

const BillWindowConfig& config_of(BillKind kind);
// The heading the window shows again once a bill is saved: the cash and
// credit bills space it otherwise than when the window opens.
QString heading_after_save(BillKind kind);

// The boxes a bill-window operation can send the focus to. Entry is the
// product list when it is shown, else the bar-code box.
enum class Field {
    None,
    Entry,
    ProductList,
    CodeBox,
    Slot,
    Date,
    Discount,
    Expiry,
    Rate,
    Quantity,
    NpList,
    BatchList,
    CustomerName,
    Account,
    BillNo,       // Text13
    CopyButton,   // "Cop&y"
    UnsavedList,  // Combo5
    PickList,     // List1
    Station,      // Combo7, the station list
    TransferNo,   // the transfer's bill number box
    ExpiryLimit,  // the debit note's "Exp Less than" box
};
using Outcome = qb::BasicOutcome<Field>;

}  // namespace qb::billing
