#pragma once
// The lists and bill reprints the main window prints at once from its menu,
// on its own report control. Each asks its questions through qb::msg and runs
// the layout on the company file.

#include <QString>
#include <optional>

#include "core/module1.h"
#include "core/report/report_control.h"

namespace qb::shell {

enum class DirectPrint {
    Manufacturers,
    Doctors,
    Employees,
    LedgerGroups,
    PhoneList,
    Discontinued,
    IncorrectMrp,
    CashBillReprint,
    CreditBillReprint,
};

// The print a menu item runs; nullopt for any other item.
std::optional<DirectPrint> direct_print_of(const QString& menu_item);

// Runs the print: asks its questions, sets the control and runs it. False
// when an answer stopped it or the run failed.
bool run_direct_print(DirectPrint which, report::ReportControl& crpt1, const Module1& m);

}  // namespace qb::shell
