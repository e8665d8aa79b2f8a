/*
 * Reads, describes, adds, moves and deletes ledger groups, leaving the SQL to the store functions.
 * Each write first turns away input that is wrong in itself, such as an empty name or a code of 0,
 * without opening the file. It then looks the groups up inside write_event, since they may have
 * changed after the window listed them. describe_under and choose_under work on a group already
 * read and touch no file.
 */
#include "masters/ledger_groups.h"

#include <algorithm>

#include "core/db/event.h"
#include "masters/ledger_codes.h"
#include "masters/ledger_groups_store.h"
#include "masters/ledger_text.h"

namespace qb::masters {

namespace t = ledger_text;
using db::OpenMode;

// Letter case is ignored but spaces are not: "INCOME" matches, "Income " does not.
bool is_income_or_expense(const QString& type) {
    return type.compare(kIncome, Qt::CaseInsensitive) == 0 ||
           type.compare(kExpense, Qt::CaseInsensitive) == 0;
}

bool is_asset_or_liabilities(const QString& type) {
    return type.compare(kAsset, Qt::CaseInsensitive) == 0 ||
           type.compare(kLiabilities, Qt::CaseInsensitive) == 0;
}

// A DbError from the open or the read is not caught here or in find_group and reaches the caller;
// check_group_delete turns it into an outcome instead.
std::vector<LedgerGroup> read_groups(const QString& path, const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly, retry);
    return store::groups(*db);
}

std::optional<LedgerGroup> find_group(const QString& path, const QString& name,
                                      const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly, retry);
    return store::group_by_name(*db, name);
}

std::optional<LedgerGroup> find_group(const QString& path, qint64 code,
                                      const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly, retry);
    return store::group_by_code(*db, code);
}

GroupDescription describe_under(const std::optional<LedgerGroup>& group) {
    if (!group) return {};
    const LedgerGroup& g = *group;
    const QString affects = g.eff_pl ? t::kAffectsYes : t::kAffectsNo;
    if (is_asset_or_liabilities(g.d_type)) return {t::kUnderPrimaryType + g.d_type, QString()};
    if (is_income_or_expense(g.d_type)) return {t::kUnderPrimaryType + g.d_type, affects};
    // A group two levels below Expense has another group's name in d_type but Expense in p_type,
    // so it still gets the second line; one below Asset gets an empty one.
    return {t::kUnderGroupType + g.d_type, is_income_or_expense(g.p_type) ? affects : QString()};
}

// Primary types are recognised by the group's own name here, not by d_type as in describe_under.
// Choosing Expense gives show_box true and Asset false, with the tick unset. Choosing a group
// below Income gives pending_type Income and the group's eff_pl as the tick, with show_box unset.
std::optional<UnderChoice> choose_under(const std::optional<LedgerGroup>& group) {
    if (!group) return std::nullopt;
    UnderChoice c;
    if (is_income_or_expense(group->name) || is_asset_or_liabilities(group->name)) {
        // A primary type: the box belongs to Income and Expense only.
        c.pending_type = group->name;
        c.show_box = is_income_or_expense(group->name);
        return c;
    }
    // A group: its primary type and its gross-profit setting are inherited; the
    // box keeps whether it is shown.
    c.pending_type = group->p_type;
    c.tick = group->eff_pl;
    return c;
}

LedgerOutcome add_group(const QString& path, const GroupEntry& entry,
                        const db::RetryPolicy& retry) {
    const QString name = entry.name.trimmed();
    if (name.isEmpty())
        return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Name);
    if (entry.under_name.isEmpty())
        return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Under);
    return db::write_event(
        path,
        [&](db::Database& db) {
            // A new group has no code of its own to leave out, hence the 0; modify_group passes
            // the group's code so that it may keep its name.
            if (store::group_name_taken(db, name, 0))
                return LedgerOutcome::refuse(t::kDuplicateGroup, t::kTitleInvalidData,
                                             msg::Icon::Information, LedgerFocus::Name);
            const auto under = store::group_by_name(db, entry.under_name);
            if (!under || is_reserved_group(under->code))
                return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None,
                                             LedgerFocus::Under);
            // The tick counts just below Income and Expense; under an asset group a ticked box is
            // stored as false.
            const bool eff_pl = entry.eff_pl && is_income_or_expense(under->p_type);
            return LedgerOutcome::done(store::insert_group(db, name, *under, eff_pl));
        },
        retry, LedgerFocus::Name);
}

LedgerOutcome modify_group(const QString& path, qint64 code, const GroupEntry& entry,
                           const db::RetryPolicy& retry) {
    const QString name = entry.name.trimmed();
    if (code <= 0)
        return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Select);
    if (name.isEmpty())
        return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Name);
    // The group itself needs this separate test because descendant_codes does not count it:
    // deletion_refusal takes an empty result to mean that nothing lies below.
    if (entry.under_code <= 0 || entry.under_code == code)
        return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Under);
    return db::write_event(
        path,
        [&](db::Database& db) {
            const auto group = store::group_by_code(db, code);
            if (!group || !is_changeable_group(code))
                return LedgerOutcome::refuse(t::kInvalidGroupSelection, {}, msg::Icon::None,
                                             LedgerFocus::Select);
            const auto under = store::group_by_code(db, entry.under_code);
            if (!under || is_reserved_group(under->code))
                return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None,
                                             LedgerFocus::Under);
            // A group put under one of its own descendants would cut its
            // subtree off the tree.
            const std::vector<qint64> below = store::descendant_codes(db, code);
            // If A holds B and B holds C, below lists B and C, so A can go under neither.
            if (std::find(below.begin(), below.end(), under->code) != below.end())
                return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None,
                                             LedgerFocus::Under);
            if (store::group_name_taken(db, name, code))
                return LedgerOutcome::refuse(t::kDuplicateGroup, t::kTitleRegret,
                                             msg::Icon::Information, LedgerFocus::Name);
            const bool eff_pl = entry.eff_pl && is_income_or_expense(under->p_type);
            // The record in group still has the old name, which its children hold in d_type, and
            // below lists the descendants as they stood. Both must be read before this call
            // changes the rows.
            store::move_group(db, *group, name, *under, eff_pl, below);
            return LedgerOutcome::done(code);
        },
        retry, LedgerFocus::Name);
}

namespace {

LedgerOutcome no_group_selected() {
    return LedgerOutcome::refuse(t::kInvalidGroupSelection, {}, msg::Icon::None,
                                 LedgerFocus::Select);
}

// The first failed test gives the message, so a group with both accounts and subgroups is reported
// for its accounts. Working on the caller's handle lets delete_group run the check in the same
// event as the deletion.
LedgerOutcome deletion_refusal(db::Database& db, qint64 code) {
    const auto group = store::group_by_code(db, code);
    if (!group || !is_changeable_group(code)) return no_group_selected();
    if (store::group_has_accounts(db, code))
        return LedgerOutcome::refuse(t::kGroupHasAccounts, t::kTitleRegretDeletion,
                                     msg::Icon::Information, LedgerFocus::Select);
    if (!store::descendant_codes(db, code).empty())
        return LedgerOutcome::refuse(t::kGroupHasSubgroups, t::kTitleRegretDeletion,
                                     msg::Icon::Information, LedgerFocus::Select);
    return LedgerOutcome::done(code);
}

}  // namespace

LedgerOutcome check_group_delete(const QString& path, qint64 code, const db::RetryPolicy& retry) {
    if (code <= 0) return no_group_selected();
    try {
        // Opens in the exclusive mode that writes use, although it just reads. The answer may be
        // out of date once this handle is closed.
        auto db = db::open_with_retry(path, OpenMode::Exclusive, retry);
        return deletion_refusal(*db, code);
    } catch (const db::DbError& e) {
        return LedgerOutcome::read_failed(e.message(), LedgerFocus::Select);
    }
}

LedgerOutcome delete_group(const QString& path, qint64 code, const db::RetryPolicy& retry) {
    if (code <= 0) return no_group_selected();
    return db::write_event(
        path,
        [&](db::Database& db) {
            // Checked again because an account or subgroup may have been added since
            // check_group_delete. The caller gets this same outcome, either the refusal or the
            // deleted code.
            LedgerOutcome check = deletion_refusal(db, code);
            if (check.ok) store::delete_group(db, code);
            return check;
        },
        retry, LedgerFocus::Select);
}

}  // namespace qb::masters
