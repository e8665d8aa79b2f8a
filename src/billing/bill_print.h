#pragma once
// Printing a saved bill: which layout and number column a window's PRINT,
// its reprint from the previous-bills grid and the credit window's wholesale
// print use, and the run itself on the window's report control.

#include <QString>
#include <optional>

#include "billing/bill_document.h"
#include "billing/bill_kinds.h"
#include "core/report/report_control.h"

namespace qb::billing {

enum class PrintRun {
    Print,      // "&PRINT" and F11: the bill in Label2
    Reprint,    // a double click on a row of the previous-bills grid
    Wholesale,  // the credit window's F12
};

struct BillPrint {
    QString layout;       // file name in the program folder
    QString column;       // the bills column the selection is on
    db::Numbered number;  // the same column, for the check that the bill exists
};

// What a print run does: print with `print`, show `refusal`, or nothing.
struct PrintChoice {
    std::optional<BillPrint> print;
    QString refusal;  // the kits window's "can not be printed"
};

// The choice of a window. `bill_print_format` picks the signature layout of
// the cash and wholesale bills; `wholesale_layout` is -1 when wholesale
// layouts are on. `kit_printable` (kits only): for PRINT, a kit loaded by
// Modify; for a reprint, the row's bill is a kit turned into a cash bill.
PrintChoice bill_print_of(BillKind kind, PrintRun run, int bill_print_format, int wholesale_layout,
                          bool kit_printable = false);

// Prints bill `number` to the printer: nothing when the number is below 1,
// "NO BILL FOUND." when no line carries it, else the run (a failed run shows
// its own message and answers not ok without a message of its own here).
Outcome print_bill(const BillPrint& p, qint64 number, const BillContext& c,
                   report::ReportControl& crpt1);

// The number a label or a grid cell holds; 0 for none.
qint64 bill_number_in(const QString& text);

}  // namespace qb::billing
