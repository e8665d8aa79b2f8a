#pragma once
// The bill windows and the debit note are one design in five configurations:
// what differs between the cash, counter, credit, ready-kit and debit-note
// documents is said here, once.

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

// Who a document is made out to: a customer (the bills) or a supplier (the
// debit note, whose party is a chosen account).
enum class Party { Customer, Supplier };

// What the document logic (ADD, SAVE, Modify, take-over, taking lines back)
// does differently for a kind. Everything not said here is the same for all.
struct DocumentRules {
    Party party = Party::Customer;
    bool account_required = false;          // SAVE needs a chosen account (credit, debit)
    bool sale_checks = true;                // items per bill, expired stock, MRP-basis units
    bool date_checked_first = true;         // ADD checks the bill date before the line
    bool vat_masked = true;                 // the VAT cell in two-decimal form
    bool vat_without_tax = false;           // the VAT cell kept in the no-VAT mode (credit)
    bool stamps_clock_at_add = false;       // ADD writes the clock stamp (credit, debit)
    bool cost_from_batch = false;           // the line's cost read with the batch under the lock
    bool sale_columns = true;               // MRP basis, MRP, units per pack, salesman, slot
    bool drops_line_of_lost_batch = false;  // a line whose batch is gone still goes
    bool takes_over_any_kind = true;        // take-over of another kind's serial (asked)
    bool reopen_default_no = false;         // Modify's question defaults to No
    int np_batch_op = 3;                    // inventory.op of a new N.P. batch
    Field take_over_focus = Field::ProductList;
    QString invalid_quantity;  // ADD's refusal of a quantity
    QString save_question;
    QString save_failed;
    QString integrity_failed;
    QString save_or_clear_first;  // the unsaved list refused while lines are on screen
};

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
    DocumentRules doc;
};

const BillWindowConfig& config_of(BillKind kind);
// The heading the window shows again once a bill is saved: the cash and
// credit bills space it otherwise than when the window opens.
QString heading_after_save(BillKind kind);

}  // namespace qb::billing
