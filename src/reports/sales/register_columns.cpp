/*
 * Reads the accounts of one register class and turns each account's column text into the index of
 * a pair of report formulas, passing over accounts whose text names no column.
 */
#include "reports/sales/register_columns.h"

#include <cmath>

#include "core/report/formula.h"
#include "core/text_rules.h"
#include "reports/sales/sales_store.h"

namespace qb::sales_reports {

int register_column(const QString& cst, int limit) {
    const double k = val(cst);
    // With a limit of 8, both 2.5 and 9 give 0, so the cast sees only small whole numbers.
    if (k != std::floor(k) || k < 1 || k > limit) return 0;
    return static_cast<int>(k);
}

void set_register_columns(db::Database& db, report::ReportControl& control, QChar register_class,
                          int limit) {
    // Read in full first: a read that fails leaves every formula as it was.
    const std::vector<RegisterAccount> accounts = register_accounts(db, register_class);
    for (const RegisterAccount& a : accounts) {
        const int k = register_column(a.column, limit);
        if (k == 0) continue;
        // Column 1 becomes col2 in formulas 1 and 2; column 8 becomes col9 in 15 and 16.
        const QString name = QStringLiteral("col%1").arg(k + 1);
        control.formulas[2 * k - 1] =
            name + u'=' + report::number_literal(static_cast<double>(a.code));
        control.formulas[2 * k] =
            name + QStringLiteral("hd=;") + report::quote_text(a.heading.toString());
    }
}

}  // namespace qb::sales_reports
