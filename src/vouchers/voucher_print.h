#pragma once
// The voucher print: vouchers.qrb, every data file slot the company file, the
// selection one voucher by type and number. Run only after the exclusive
// open is closed: the report reads under its own shared open.

#include <QString>

#include "core/report/report_control.h"

namespace qb::vouchers {

// Sets up the window's report control for a voucher and runs it. A run that
// fails says so through the report engine's message and answers false.
bool print_voucher(report::ReportControl& control, const QString& type, qint64 vno,
                   const QString& data_file, const QString& program_dir, int destination);

// The selection formula of one voucher.
QString voucher_selection(const QString& type, qint64 vno);

}  // namespace qb::vouchers
