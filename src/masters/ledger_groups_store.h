#pragma once
// The SQL of the table ledger_grps. Every function takes an open handle and
// never opens the file itself.

#include <QString>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "masters/ledger_records.h"

namespace qb::masters::store {

// Every group in name order.
std::vector<LedgerGroup> groups(db::Database& db);
std::optional<LedgerGroup> group_by_name(db::Database& db, const QString& name);
std::optional<LedgerGroup> group_by_code(db::Database& db, qint64 code);
// Codes of every group below the given one, at any depth.
std::vector<qint64> descendant_codes(db::Database& db, qint64 code);
// A group of this name other than `other_than` (0: any).
bool group_name_taken(db::Database& db, const QString& name, qint64 other_than);
bool group_has_accounts(db::Database& db, qint64 code);

// Adds the group under `under`, taking its root and primary type; answers the
// new group's code.
qint64 insert_group(db::Database& db, const QString& name, const LedgerGroup& under, bool eff_pl);
// Renames the group `old` and puts it under `under`. The groups directly below
// keep pointing at it by its new name; every group of `below` takes the new
// root and primary type.
void move_group(db::Database& db, const LedgerGroup& old, const QString& name,
                const LedgerGroup& under, bool eff_pl, const std::vector<qint64>& below);
void delete_group(db::Database& db, qint64 code);

}  // namespace qb::masters::store
