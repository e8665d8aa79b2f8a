#pragma once
// The tree of ledger groups: reading it, adding, changing and deleting groups.
// Every write runs under the exclusive open of the company data file and is
// rolled back whole when a step fails.
//
// The tree is linked by name: a group's d_type names the group (or primary
// type) it sits under. Parent holds the code of the root of its subtree and
// p_type its primary type; both are inherited from the group it is put under.

#include <QString>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "masters/ledger_outcome.h"
#include "masters/ledger_records.h"

namespace qb::masters {

// Every group in name order (reads shared and read-only, retrying).
std::vector<LedgerGroup> read_groups(const QString& path, const db::RetryPolicy& retry = {});
std::optional<LedgerGroup> find_group(const QString& path, const QString& name,
                                      const db::RetryPolicy& retry = {});
std::optional<LedgerGroup> find_group(const QString& path, qint64 code,
                                      const db::RetryPolicy& retry = {});

// The two description lines of the group windows for the group chosen under
// "Under" (both empty when nothing was found).
struct GroupDescription {
    QString line1;
    QString line2;
};
GroupDescription describe_under(const std::optional<LedgerGroup>& group);

// What choosing an entry of the "Under" list does to the pending primary type
// and the gross-profit check box.
struct UnderChoice {
    QString pending_type;
    std::optional<bool> show_box;  // nullopt: the box stays shown or hidden as it is
    std::optional<bool> tick;      // nullopt: the tick stays as it is
};
std::optional<UnderChoice> choose_under(const std::optional<LedgerGroup>& group);

// A group as the windows enter it. eff_pl is the check box, shown and ticked.
struct GroupEntry {
    QString name;
    QString under_name;     // add: the group chosen under "Under"
    qint64 under_code = 0;  // modify: the code of the chosen "Under" entry
    bool eff_pl = false;
};

LedgerOutcome add_group(const QString& path, const GroupEntry& entry,
                        const db::RetryPolicy& retry = {});
// Renames or moves the group; the groups below it follow (their link to it,
// their root and their primary type).
LedgerOutcome modify_group(const QString& path, qint64 code, const GroupEntry& entry,
                           const db::RetryPolicy& retry = {});
// Refuses a group with accounts or with groups under it; ok when it may go.
LedgerOutcome check_group_delete(const QString& path, qint64 code,
                                 const db::RetryPolicy& retry = {});
// Checks again and deletes.
LedgerOutcome delete_group(const QString& path, qint64 code, const db::RetryPolicy& retry = {});

}  // namespace qb::masters
