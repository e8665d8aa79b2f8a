#pragma once
// Brings a company file made by an older release up to the current tables.
// A fixed list of steps, each adding one field and skipped when the field is
// already there, so a second run changes nothing. There is no version number:
// the presence of each field is the test.

#include <QDate>
#include <QString>
#include <QStringList>

namespace qb::db {
class Database;
}

namespace qb::schema {

struct UpgradeResult {
    QStringList added;    // "table.field" of every field added, in step order
    QStringList created;  // indexes and stored queries made
    QStringList failed;   // what failed, with the engine's message; the rest went on
    QStringList clashes;  // default accounts not added because their code was taken
    bool accounts_rebuilt = false;  // ledger_acts.code turned into a plain number
    bool yes_no_converted = false;  // yes/no fields stored as 1 now hold -1
    bool changed() const {
        return !added.isEmpty() || !created.isEmpty() || accounts_rebuilt || yes_no_converted;
    }
};

// Runs every step on an open company file (the login holds it exclusively).
// A failing statement is skipped and listed; the steps after it still run.
// `today` is the date of the upgrade (the default of the new date fields and
// the back-fill of inventory.sale_date).
UpgradeResult upgrade_company_file(db::Database& db, const QDate& today = QDate::currentDate());

// A company file whose yes/no fields hold -1 for true carries this number as
// its user_version; the upgrade turns an older file's stored 1 into -1 once.
inline constexpr int kYesNoMinusOneVersion = 1;
// Marks a file made with -1 for true (the template) so the upgrade leaves it.
void mark_yes_no_minus_one(db::Database& db);

// The fields the upgrade adds, as "table.field", in step order.
QStringList upgrade_fields();

}  // namespace qb::schema
