#pragma once
// The SQL of the table ledger_acts and of the lists the account windows offer.
// Every function takes an open handle and never opens the file itself.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "masters/ledger_records.h"

namespace qb::masters::store {

// Column and value pairs of one write; the column names are the program's own.
struct AccountColumns {
    QStringList columns;
    db::Params values;
    void set(const QString& column, const QVariant& value) {
        columns << column;
        values.push_back(value);
    }
};

// An account of this name other than `other_than` (0: any).
bool account_name_taken(db::Database& db, const QString& name, qint64 other_than);
// The first date of the books.
QVariant books_start(db::Database& db);
void insert_account(db::Database& db, const AccountColumns& a);
void update_account(db::Database& db, qint64 code, const AccountColumns& a);
void set_opening(db::Database& db, qint64 code, Currency opbal);
void delete_account(db::Database& db, qint64 code);

// The stored account with its group's code only (group.code) and no
// representative's name; nullopt when there is none.
std::optional<AccountRecord> account(db::Database& db, qint64 code);
// The name of the representative, nullopt when there is none of the code.
std::optional<QString> rep_name(db::Database& db, qint64 code);
struct AccountNameType {
    QString name;
    qint64 type = 0;
};
std::optional<AccountNameType> account_name_type(db::Database& db, qint64 code);

// Where an account is in use, in the order the delete checks it.
enum class AccountUse { None, JournalReceiving, JournalPaying, Bills, Inventory };
AccountUse account_use(db::Database& db, qint64 code);

// Accounts whose name holds the text, in any case, by name.
struct AccountNameCity {
    QString name;
    QString city;
    qint64 type = 0;
};
std::vector<AccountNameCity> accounts_named_like(db::Database& db, const QString& text);

AccountLists account_lists(db::Database& db);

}  // namespace qb::masters::store
