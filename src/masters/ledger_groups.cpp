#include "masters/ledger_groups.h"

#include <algorithm>

#include "masters/ledger_codes.h"
#include "masters/ledger_text.h"

namespace qb::masters {

namespace t = ledger_text;
using db::OpenMode;

bool is_income_or_expense(const QString& type) {
    return type.compare(kIncome, Qt::CaseInsensitive) == 0 ||
           type.compare(kExpense, Qt::CaseInsensitive) == 0;
}

bool is_asset_or_liabilities(const QString& type) {
    return type.compare(kAsset, Qt::CaseInsensitive) == 0 ||
           type.compare(kLiabilities, Qt::CaseInsensitive) == 0;
}

namespace {

const QString kSelectGroup =
    QStringLiteral("SELECT code, Name, d_type, p_type, Parent, eff_PL_act FROM ledger_grps ");

LedgerGroup to_group(const db::Row& r) {
    LedgerGroup g;
    g.code = r.integer(QStringLiteral("code"));
    g.name = r.text(QStringLiteral("Name"));
    g.d_type = r.text(QStringLiteral("d_type"));
    g.p_type = r.text(QStringLiteral("p_type"));
    g.parent = r.integer(QStringLiteral("Parent"));
    g.eff_pl = r.yes(QStringLiteral("eff_PL_act"));
    return g;
}

std::optional<LedgerGroup> one(db::Database& db, const QString& where, const db::Params& p) {
    if (auto r = db.query_one(kSelectGroup + where, p)) return to_group(*r);
    return std::nullopt;
}

bool name_taken(db::Database& db, const QString& name, qint64 other_than) {
    return db
        .query_one(QStringLiteral("SELECT code FROM ledger_grps WHERE Name = ? AND code <> ?"),
                   {name, other_than})
        .has_value();
}

}  // namespace

std::optional<LedgerGroup> group_by_name(db::Database& db, const QString& name) {
    return one(db, QStringLiteral("WHERE Name = ?"), {name});
}

std::optional<LedgerGroup> group_by_code(db::Database& db, qint64 code) {
    return one(db, QStringLiteral("WHERE code = ?"), {code});
}

std::vector<qint64> descendant_codes(db::Database& db, qint64 code) {
    // UNION (not UNION ALL) stops at a primary type, which names itself.
    const db::Rows rows = db.query(
        QStringLiteral("WITH RECURSIVE below(code, name) AS ("
                       " SELECT g.code, g.Name FROM ledger_grps g, ledger_grps top"
                       " WHERE top.code = ? AND g.d_type = top.Name COLLATE NOCASE"
                       "   AND g.code <> top.code"
                       " UNION"
                       " SELECT g.code, g.Name FROM ledger_grps g JOIN below"
                       "   ON g.d_type = below.name COLLATE NOCASE AND g.code <> below.code)"
                       " SELECT code FROM below WHERE code <> ?"),
        {code, code});
    std::vector<qint64> codes;
    for (const db::Row& r : rows) codes.push_back(r.integer(QStringLiteral("code")));
    return codes;
}

std::vector<LedgerGroup> read_groups(const QString& path, const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly, retry);
    std::vector<LedgerGroup> groups;
    for (const db::Row& r : db->query(kSelectGroup + QStringLiteral("ORDER BY Name")))
        groups.push_back(to_group(r));
    return groups;
}

std::optional<LedgerGroup> find_group(const QString& path, const QString& name,
                                      const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly, retry);
    return group_by_name(*db, name);
}

std::optional<LedgerGroup> find_group(const QString& path, qint64 code,
                                      const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly, retry);
    return group_by_code(*db, code);
}

GroupDescription describe_under(const std::optional<LedgerGroup>& group) {
    if (!group) return {};
    const LedgerGroup& g = *group;
    const QString affects = g.eff_pl ? t::kAffectsYes : t::kAffectsNo;
    if (is_asset_or_liabilities(g.d_type)) return {t::kUnderPrimaryType + g.d_type, QString()};
    if (is_income_or_expense(g.d_type)) return {t::kUnderPrimaryType + g.d_type, affects};
    return {t::kUnderGroupType + g.d_type, is_income_or_expense(g.p_type) ? affects : QString()};
}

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
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive, retry);
        db::Transaction txn(*db);
        if (name_taken(*db, name, 0))
            return LedgerOutcome::refuse(t::kDuplicateGroup, t::kTitleInvalidData,
                                         msg::Icon::Information, LedgerFocus::Name);
        const auto under = group_by_name(*db, entry.under_name);
        if (!under || is_reserved_group(under->code))
            return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Under);
        const bool eff_pl = entry.eff_pl && is_income_or_expense(under->p_type);
        db->exec(
            QStringLiteral("INSERT INTO ledger_grps (Name, d_type, p_type, Parent, eff_PL_act) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {name, under->name, under->p_type, under->parent, eff_pl});
        const qint64 code = db->last_insert_id();
        txn.commit();
        db->close();
        return LedgerOutcome::done(code);
    } catch (const db::DbError& e) {
        return write_failed(e.message(), LedgerFocus::Name);
    }
}

LedgerOutcome modify_group(const QString& path, qint64 code, const GroupEntry& entry,
                           const db::RetryPolicy& retry) {
    const QString name = entry.name.trimmed();
    if (code <= 0)
        return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Select);
    if (name.isEmpty())
        return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Name);
    if (entry.under_code <= 0 || entry.under_code == code)
        return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Under);
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive, retry);
        db::Transaction txn(*db);
        const auto group = group_by_code(*db, code);
        if (!group || !is_changeable_group(code))
            return LedgerOutcome::refuse(t::kInvalidGroupSelection, {}, msg::Icon::None,
                                         LedgerFocus::Select);
        const auto under = group_by_code(*db, entry.under_code);
        if (!under || is_reserved_group(under->code))
            return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Under);
        // A group put under one of its own descendants would cut its subtree
        // off the tree.
        const std::vector<qint64> below = descendant_codes(*db, code);
        if (std::find(below.begin(), below.end(), under->code) != below.end())
            return LedgerOutcome::refuse(t::kInvalidData, {}, msg::Icon::None, LedgerFocus::Under);
        if (name_taken(*db, name, code))
            return LedgerOutcome::refuse(t::kDuplicateGroup, t::kTitleRegret,
                                         msg::Icon::Information, LedgerFocus::Name);

        const bool eff_pl = entry.eff_pl && is_income_or_expense(under->p_type);
        db->exec(QStringLiteral("UPDATE ledger_grps SET Name = ?, d_type = ?, p_type = ?, "
                                "eff_PL_act = ?, Parent = ? WHERE code = ?"),
                 {name, under->name, under->p_type, eff_pl, under->parent, code});
        // The groups directly below keep pointing at this one by its new name;
        // every group below takes the new root and primary type.
        db->exec(QStringLiteral("UPDATE ledger_grps SET d_type = ? "
                                "WHERE d_type = ? COLLATE NOCASE AND code <> ?"),
                 {name, group->name, code});
        for (qint64 c : below)
            db->exec(QStringLiteral("UPDATE ledger_grps SET Parent = ?, p_type = ? WHERE code = ?"),
                     {under->parent, under->p_type, c});
        txn.commit();
        db->close();
        return LedgerOutcome::done(code);
    } catch (const db::DbError& e) {
        return write_failed(e.message(), LedgerFocus::Name);
    }
}

namespace {

LedgerOutcome deletion_refusal(db::Database& db, qint64 code) {
    const auto group = group_by_code(db, code);
    if (!group || !is_changeable_group(code))
        return LedgerOutcome::refuse(t::kInvalidGroupSelection, {}, msg::Icon::None,
                                     LedgerFocus::Select);
    if (db.query_one(QStringLiteral("SELECT code FROM ledger_acts WHERE Type = ? LIMIT 1"), {code}))
        return LedgerOutcome::refuse(t::kGroupHasAccounts, t::kTitleRegretDeletion,
                                     msg::Icon::Information, LedgerFocus::Select);
    if (!descendant_codes(db, code).empty())
        return LedgerOutcome::refuse(t::kGroupHasSubgroups, t::kTitleRegretDeletion,
                                     msg::Icon::Information, LedgerFocus::Select);
    return LedgerOutcome::done(code);
}

}  // namespace

LedgerOutcome check_group_delete(const QString& path, qint64 code, const db::RetryPolicy& retry) {
    if (code <= 0)
        return LedgerOutcome::refuse(t::kInvalidGroupSelection, {}, msg::Icon::None,
                                     LedgerFocus::Select);
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive, retry);
        return deletion_refusal(*db, code);
    } catch (const db::DbError& e) {
        return LedgerOutcome::read_failed(e.message(), LedgerFocus::Select);
    }
}

LedgerOutcome delete_group(const QString& path, qint64 code, const db::RetryPolicy& retry) {
    if (code <= 0)
        return LedgerOutcome::refuse(t::kInvalidGroupSelection, {}, msg::Icon::None,
                                     LedgerFocus::Select);
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive, retry);
        db::Transaction txn(*db);
        LedgerOutcome check = deletion_refusal(*db, code);
        if (!check.ok) return check;
        db->exec(QStringLiteral("DELETE FROM ledger_grps WHERE code = ?"), {code});
        txn.commit();
        db->close();
        return LedgerOutcome::done(code);
    } catch (const db::DbError& e) {
        return write_failed(e.message(), LedgerFocus::Select);
    }
}

}  // namespace qb::masters
