#pragma once
// Numbering: "highest plus one" for every number that is not an AutoNumber,
// and the voucher sequences. Call these only inside an exclusive open, and
// write the numbered row in that same open, so two stations never take the
// same number. A maximum that cannot be read throws; it never reads as "none".

#include <QString>

#include "core/db/database.h"

namespace qb::db {

// The numbered columns, a fixed list: no table or column name ever comes from
// outside the program.
enum class Numbered {
    LedgerAccountCode,  // ledger_acts.code
    LedgerGroupCode,    // ledger_grps.code
    EquivalenceGroup,   // medicines.com
    CashBillNo,         // bills.inv_no_cash
    CounterBillNo,      // bills.inv_no_counter
    CreditBillNo,       // bills.inv_no_credit
    DebitNoteNo,        // bills.inv_no_debit
    KitBillNo,          // bills.inv_no_kit
    BillSerial,         // bills.srno (an unsaved bill's entry serial)
    StockSerial,        // inventory.srno (an unsaved stock document's serial)
    BarCode,            // inventory.bar_code (a batch keyed in a stock-input window)
    RegisterNo,         // inventory.prno
    VoucherNo,          // daybok.vno (all types)
    OrderNo,            // o.ono (a supplier's order)
};

// The table and column behind a numbered kind.
struct NumberedColumn {
    const char* table;
    const char* column;
};
NumberedColumn numbered_column(Numbered what);

// The highest stored value plus one; 1 when there is none.
qint64 next_number(Database& db, Numbered what);

// The shared voucher sequence of purchase bills, converted delivery notes,
// hand-entered PR vouchers and the credit bill's SR posting: one above the
// highest daybok.vno of any type, raised to one above the highest
// inventory.prno when that is not smaller.
qint64 next_shared_vno(Database& db);

// A credit note's own number: one above the highest leading number of
// inventory.pur_bill_no among credit-note batches (op 3); "7A" counts as 7, a
// text without a leading number as 0.
qint64 next_credit_note_no(Database& db);

// The sequence of one voucher type (RV, PV, CE, JV, CN, DN, SR): the highest
// daybok.vno of that type plus one.
qint64 next_type_vno(Database& db, const QString& vouctype);

}  // namespace qb::db
