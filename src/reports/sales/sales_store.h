#pragma once
// The statements of the sales and tax reports' windows: the accounts that
// stand for register columns, and the account list of the criteria windows.

#include <QString>
#include <QVariant>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"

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

}  // namespace qb::sales_reports
