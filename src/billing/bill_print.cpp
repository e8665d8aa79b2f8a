/*
 * Decides what a print request means and carries it out in two separate steps. bill_print_of is a
 * pure choice from kind, run and settings: it yields a layout with its number column, a refusal
 * text, or nothing at all. print_bill takes such a layout, looks the bill up in the data file,
 * then fills the shared report control and runs it. The column is carried twice, as text for the
 * report's selection and as an enumerator for the lookup, and both must name the same column.
 */
#include "billing/bill_print.h"

#include <QDir>

#include "billing/bill_store.h"
#include "billing/billing_text.h"
#include "core/report/formula.h"
#include "station/reprints.h"

namespace qb::billing {

namespace t = text;

namespace {

// The three signature layouts of a family: 1, 2 and any other value.
QString signature_layout(const QString& stem, const QString& suffix, int format) {
    // With the stem "s1e" and suffix "_wh", format 1 gives "s1e_wh.qrb", 2 gives "s1e1_wh.qrb" and
    // anything else, 0 included, "s1e2_wh.qrb".
    switch (format) {
        case 1:
            return stem + suffix + QStringLiteral(".qrb");
        case 2:
            return stem + QStringLiteral("1") + suffix + QStringLiteral(".qrb");
        default:
            return stem + QStringLiteral("2") + suffix + QStringLiteral(".qrb");
    }
}

}  // namespace

// A choice returned with neither print nor refusal means the key does nothing, as for a wholesale
// run outside the credit window or with wholesale layouts off.
PrintChoice bill_print_of(BillKind kind, PrintRun run, int bill_print_format, int wholesale_layout,
                          bool kit_printable) {
    const QString s1e = QStringLiteral("s1e");
    const QString cash_column = QStringLiteral("inv_no_cash");
    PrintChoice c;
    switch (kind) {
        case BillKind::Debit:
            if (run == PrintRun::Wholesale) return c;
            c.print = BillPrint{QStringLiteral("s1e_debit.qrb"), QStringLiteral("inv_no_debit"),
                                db::Numbered::DebitNoteNo};
            return c;
        case BillKind::Kits:
            if (run == PrintRun::Wholesale) return c;
            if (!kit_printable) {
                c.refusal = run == PrintRun::Print ? t::kCanNotBePrinted : t::kBillCanNotBePrinted;
                return c;
            }
            // A printable kit goes on as a cash bill: the same signature layouts and the cash
            // number column.
            [[fallthrough]];
        case BillKind::Cash:
            if (run == PrintRun::Wholesale) return c;
            c.print = BillPrint{signature_layout(s1e, {}, bill_print_format), cash_column,
                                db::Numbered::CashBillNo};
            return c;
        case BillKind::Counter:
            if (run == PrintRun::Wholesale) return c;
            // The reprint uses the first cash layout on the counter column.
            c.print = BillPrint{run == PrintRun::Print ? QStringLiteral("s1e_COUNTER.qrb")
                                                       : QStringLiteral("s1e.qrb"),
                                QStringLiteral("inv_no_counter"), db::Numbered::CounterBillNo};
            return c;
        case BillKind::Credit:
            if (run != PrintRun::Wholesale) {
                c.print = BillPrint{QStringLiteral("s1e_credit.qrb"),
                                    QStringLiteral("inv_no_credit"), db::Numbered::CreditBillNo};
            } else if (wholesale_layout == -1) {
                c.print = BillPrint{signature_layout(s1e, QStringLiteral("_wh"), bill_print_format),
                                    QStringLiteral("inv_no_CREDIT"), db::Numbered::CreditBillNo};
            }
            return c;
    }
    return c;
}

// Text without a number becomes 0, which print_bill turns into a quiet cancel.
qint64 bill_number_in(const QString& text) { return station::reprint_number(text).value_or(0); }

Outcome print_bill(const BillPrint& p, qint64 number, const BillContext& c,
                   report::ReportControl& crpt1) {
    if (number < 1) return Outcome::cancelled(Field::Entry);
    try {
        // The lookup has its own read-only connection, local to the try block, so it is gone
        // before the report opens the same file.
        auto db = db::open_with_retry(c.data_file, db::OpenMode::SharedReadOnly, c.retry);
        if (store::lines_of_bill(*db, p.number, number).empty())
            return Outcome::refuse(t::kNoBillFound, t::kTitleDataNotFound, msg::Icon::Information,
                                   Field::Entry);
    } catch (const db::DbError& e) {
        return Outcome::read_failed(e.message(), Field::Entry);
    }
    crpt1.data_files[0] = c.data_file;
    crpt1.report_file_name = QDir(c.program_dir).filePath(p.layout);
    // The control is reused from run to run, so old formulas are cleared before a new one is set.
    // The order matters: clearing afterwards would wipe the VAT formula, and a debit note relies
    // on formula 0 staying empty.
    crpt1.clear_formulas(0, 10);
    // The debit note's layout takes no named formula.
    if (p.number != db::Numbered::DebitNoteNo) crpt1.formulas[0] = station::reprint_vat_formula();
    // Limits the report to one bill: the cash column gives {bills.inv_no_cash}= followed by the
    // number. Without it the report would not be restricted to this bill.
    crpt1.selection_formula =
        QStringLiteral("{bills.%1}=").arg(p.column) + report::number_literal(double(number));
    crpt1.destination = report::kToPrinter;
    crpt1.retry = c.retry;
    if (!crpt1.run()) return Outcome::cancelled(Field::Entry);
    return Outcome::done();
}

}  // namespace qb::billing
