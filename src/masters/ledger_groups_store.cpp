/*
 * Keeps the rows of ledger_grps, a tree whose links are names: d_type holds the name of the group
 * directly above, while Parent and p_type are values copied down from the group it was put under.
 * The reads share one SELECT text and one row mapping, so a LedgerGroup has the same fields
 * however it was found. Because links go by name, a rename has to be carried to the groups below,
 * which move_group does with the codes its caller collected. The checks for a taken name or for
 * accounts are separate calls; the writing functions do not make them.
 */
#include "masters/ledger_groups_store.h"

namespace qb::masters::store {

namespace {

// The closing space matters: the WHERE or ORDER BY text is appended directly after it.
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

}  // namespace

std::vector<LedgerGroup> groups(db::Database& db) {
    std::vector<LedgerGroup> out;
    for (const db::Row& r : db.query(kSelectGroup + QStringLiteral("ORDER BY Name")))
        out.push_back(to_group(r));
    return out;
}

std::optional<LedgerGroup> group_by_name(db::Database& db, const QString& name) {
    return one(db, QStringLiteral("WHERE Name = ?"), {name});
}

std::optional<LedgerGroup> group_by_code(db::Database& db, qint64 code) {
    return one(db, QStringLiteral("WHERE code = ?"), {code});
}

// Goes down one level per round by matching d_type to the names found so far. With 5 "Debtors", 40
// "North" (d_type "Debtors") and 41 "Hills" (d_type "North"), code 5 gives 40 and 41, and code 41
// gives an empty list. The last WHERE keeps the starting group out even if the links lead back to
// it.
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

// Passing a group's own code lets it keep its name when it is modified.
bool group_name_taken(db::Database& db, const QString& name, qint64 other_than) {
    return db
        .query_one(QStringLiteral("SELECT code FROM ledger_grps WHERE Name = ? AND code <> ?"),
                   {name, other_than})
        .has_value();
}

// Looks only at accounts whose Type is this very code; accounts in groups further down do not
// count.
bool group_has_accounts(db::Database& db, qint64 code) {
    return db
        .query_one(QStringLiteral("SELECT code FROM ledger_acts WHERE Type = ? LIMIT 1"), {code})
        .has_value();
}

// Parent is copied from `under`, not set to its code. Under a group with code 40, name "North" and
// parent 5, the new row gets d_type "North" and Parent 5.
qint64 insert_group(db::Database& db, const QString& name, const LedgerGroup& under, bool eff_pl) {
    db.exec(QStringLiteral("INSERT INTO ledger_grps (Name, d_type, p_type, Parent, eff_PL_act) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {name, under.name, under.p_type, under.parent, eff_pl});
    return db.last_insert_id();
}

// The steps are separate statements and no transaction is opened here, so the caller's must span
// them if they are to succeed or fail together.
void move_group(db::Database& db, const LedgerGroup& old, const QString& name,
                const LedgerGroup& under, bool eff_pl, const std::vector<qint64>& below) {
    db.exec(QStringLiteral("UPDATE ledger_grps SET Name = ?, d_type = ?, p_type = ?, "
                           "eff_PL_act = ?, Parent = ? WHERE code = ?"),
            {name, under.name, under.p_type, eff_pl, under.parent, old.code});
    // `old.name` must be the name stored before the move, since the groups directly below still
    // carry it. The code test spares the moved group, whose d_type was set just above.
    db.exec(QStringLiteral("UPDATE ledger_grps SET d_type = ? "
                           "WHERE d_type = ? COLLATE NOCASE AND code <> ?"),
            {name, old.name, old.code});
    // Deeper groups keep their d_type, because the names they point to have not changed.
    for (qint64 c : below)
        db.exec(QStringLiteral("UPDATE ledger_grps SET Parent = ?, p_type = ? WHERE code = ?"),
                {under.parent, under.p_type, c});
}

void delete_group(db::Database& db, qint64 code) {
    db.exec(QStringLiteral("DELETE FROM ledger_grps WHERE code = ?"), {code});
}

}  // namespace qb::masters::store
