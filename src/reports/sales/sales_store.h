#pragma once
// The statements of the sales and tax reports' windows: the accounts that
// stand for register columns, and the account list of the criteria windows.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"
#include "reports/sales/sales_of_period.h"

namespace qb::sales_reports {

// An account read as a register column: its code, the column number as text
// (cst) and the heading (addr1, null when none).
struct RegisterAccount {
    qint64 code = 0;
    QString column;
    QVariant heading;
};

// The accounts of a register class ('L' sales, 'P' purchases, 'C' sales
// returns) whose column text is neither null nor " * ", in text order of the
// column; the sales-return class also takes the round-off account whatever
// its class. Ties in the order of the codes.
std::vector<RegisterAccount> register_accounts(db::Database& db, QChar register_class);

// Every account as the registers list it: name, a blank and city in capitals,
// with the code.
Choices register_account_list(db::Database& db);

// ---- the sales of a period

// The kind's lines numbered above 0: none dated on or after From, none
// dated From to To, or some.
PeriodLines period_lines(db::Database& db, SalesKind kind, const QDate& from, const QDate& to);
// The highest number of cash or credit bills; nullopt when bills is empty.
std::optional<qint64> highest_bill_number(db::Database& db, BilwiseKind kind);
// Every product as "name >> packing" with its code, in name order without case.
Choices product_choices(db::Database& db);
// The doctors' names.
QStringList doctor_names(db::Database& db);
// The names on the bills (patients, accounts, suppliers, kits), none blank or "-".
QStringList patient_names(db::Database& db);

}  // namespace qb::sales_reports
