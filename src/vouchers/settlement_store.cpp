#include "vouchers/settlement_store.h"

#include "masters/ledger_codes.h"

namespace qb::vouchers::settlement_store {

namespace {

QVariant money(Currency c) { return QVariant::fromValue(c); }

QVariant optional_date(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace

db::Rows bill_rows(db::Database& db, const SettlementRule& rule, qint64 party,
                   const std::optional<QDate>& due_by) {
    const QString side = rule.party_debited ? QStringLiteral("recact") : QStringLiteral("payact");
    const QString other = rule.party_debited ? QStringLiteral("payact") : QStringLiteral("recact");
    QStringList marks;
    db::Params p;
    for (const QString& t : rule.types) {
        marks << QStringLiteral("?");
        p.push_back(t);
    }
    p.push_back(party);
    // A stored date may carry a time: "due on or before the day" is "before the next day".
    QString due;
    if (due_by) {
        due = QStringLiteral(" AND due_dt IS NOT NULL AND due_dt < ?");
        p.push_back(due_by->addDays(1));
    }
    // The first row on the party's side is the lowest rec_counter of the group.
    const QString sql =
        QStringLiteral(
            "WITH g AS (SELECT vouctype, vno, MIN(rec_counter) AS first_row, "
            "SUM(amount) AS amt, MAX(COALESCE(add1_amt, 0)) AS a1, "
            "MAX(COALESCE(add2_amt, 0)) AS a2, MAX(COALESCE(less1_amt, 0)) AS l1, "
            "MAX(COALESCE(less2_amt, 0)) AS l2 FROM daybok "
            "WHERE vouctype IN (%1) AND %2 = ?%3 GROUP BY vouctype, vno) "
            "SELECT g.vouctype AS vouctype, g.vno AS vno, f.billno AS billno, "
            "f.Date AS \"bill_date [DATE]\", f.due_dt AS \"due_dt [DATE]\", "
            "g.amt AS \"amt [CURRENCY]\", g.a1 AS \"a1 [CURRENCY]\", g.a2 AS \"a2 [CURRENCY]\", "
            "g.l1 AS \"l1 [CURRENCY]\", g.l2 AS \"l2 [CURRENCY]\", "
            "(SELECT COALESCE(SUM(t.amount), 0) FROM daybok t WHERE t.vouctype = g.vouctype "
            "AND t.vno = g.vno AND t.%4 = ?) AS \"taken_off [CURRENCY]\", "
            "(SELECT COALESCE(SUM(s.amount), 0) FROM daybok s WHERE s.adj1 = g.vno "
            "AND s.adj1_vtype = g.vouctype AND s.%4 = ?) AS \"settled_opposite [CURRENCY]\", "
            "(SELECT COALESCE(SUM(s.amount), 0) FROM daybok s WHERE s.adj1 = g.vno "
            "AND s.adj1_vtype = g.vouctype AND s.%2 = ?) AS \"settled_same [CURRENCY]\" "
            "FROM g JOIN daybok f ON f.rec_counter = g.first_row "
            "ORDER BY f.due_dt IS NOT NULL, f.due_dt, g.vouctype, g.vno")
            .arg(marks.join(QStringLiteral(", ")), side, due, other);
    p.push_back(party);
    p.push_back(party);
    p.push_back(party);
    return db.query(sql, p);
}

db::Rows receivable_accounts(db::Database& db, const std::optional<QString>& area) {
    QString sql = QStringLiteral(
        "SELECT ledger_acts.code AS code, ledger_acts.lzone AS zone FROM ledger_acts, ledger_grps "
        "WHERE ledger_acts.Type = ledger_grps.code AND ledger_grps.Parent = ?");
    db::Params p{masters::grp_credit_customers};
    if (area) {
        sql += QStringLiteral(" AND ledger_acts.lzone = ?");
        p.push_back(*area);
    }
    return db.query(sql + QStringLiteral(" ORDER BY ledger_acts.lzone, ledger_acts.Name"), p);
}

db::Rows payable_accounts(db::Database& db, qint64 group) {
    // The group's own accounts and those of every group whose parent it is:
    // for the supplier root that is every supplier, for a subgroup its own.
    return db.query(
        QStringLiteral("SELECT code, city AS zone FROM ledger_acts WHERE Type = ? OR Type IN "
                       "(SELECT code FROM ledger_grps WHERE Parent = ?) ORDER BY Name"),
        {group, group});
}

QStringList areas(db::Database& db) {
    QStringList out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT DISTINCT lzone FROM ledger_acts WHERE lzone IS NOT NULL "
                                 "AND TRIM(lzone) <> '' AND TRIM(lzone) <> '-' ORDER BY lzone")))
        out << r.text(QStringLiteral("lzone"));
    return out;
}

db::Rows supplier_groups(db::Database& db) {
    return db.query(
        QStringLiteral("SELECT Name, code FROM ledger_grps WHERE Parent = ? ORDER BY Name"),
        {masters::grp_suppliers});
}

db::Rows listing_accounts(db::Database& db) {
    return db.query(QStringLiteral("SELECT code, Name, city FROM ledger_acts"));
}

void clear_pending(db::Database& scratch) { scratch.exec(QStringLiteral("DELETE FROM bills")); }

void add_pending(db::Database& scratch, const PendingRow& r) {
    scratch.exec(QStringLiteral("INSERT INTO bills (num, bdate, due_dt, bamount, nbamount, "
                                "ramount, balamount, Type, net_bal, zone, act) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {r.num, optional_date(r.bdate), optional_date(r.due_dt), money(r.bamount),
                  money(r.nbamount), money(r.ramount), money(r.balamount), r.type, money(r.net_bal),
                  r.zone, r.act});
}

}  // namespace qb::vouchers::settlement_store
