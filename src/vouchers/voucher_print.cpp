/*
 * Points a report control at one voucher, picked by type and number together, and runs it, handing
 * the result of the run back to the caller.
 */
#include "vouchers/voucher_print.h"

#include <QDir>

#include "core/report/formula.h"
#include "vouchers/vouchers_text.h"

namespace qb::vouchers {

QString voucher_selection(const QString& type, qint64 vno) {
    return QStringLiteral("{daybok.vouctype}=") + report::quote_text(type) +
           QStringLiteral(" and {daybok.vno}=") + report::number_literal(vno);
}

bool print_voucher(report::ReportControl& control, const QString& type, qint64 vno,
                   const QString& data_file, const QString& program_dir, int destination) {
    // The bound is inclusive: slots 0 to 10, eleven in all, get the same file.
    for (int i = 0; i <= 10; ++i) control.data_files[i] = data_file;
    control.clear_formulas(1, 10);
    control.selection_formula = voucher_selection(type, vno);
    control.report_file_name = QDir(program_dir).filePath(text::kVoucherLayout);
    control.destination = destination;
    return control.run();
}

}  // namespace qb::vouchers
