#include "vouchers/settlement_store.h"

#include "masters/ledger_codes.h"

namespace qb::vouchers::settlement_store {

namespace {

QVariant money(Currency c) { return QVariant::fromValue(c); }

QVariant optional_date(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

}  // namespace

namespace {

// The accounts of the receivables (groups under the credit-customer root, in
// one area or all) and of a supplier group (its accounts and those of the
// groups whose parent it is: for the root, every supplier).
QString receivable_codes(const std::optional<QString>& area, db::Params& p) {
    p.push_back(masters::grp_credit_customers);
    if (!area)
        return QStringLiteral(
            "SELECT ledger_acts.code FROM ledger_acts, ledger_grps WHERE "
            "ledger_acts.Type = ledger_grps.code AND ledger_grps.Parent = ?");
    p.push_back(*area);
    return QStringLiteral(
        "SELECT ledger_acts.code FROM ledger_acts, ledger_grps WHERE "
        "ledger_acts.Type = ledger_grps.code AND ledger_grps.Parent = ? AND "
        "ledger_acts.lzone = ?");
}

QString payable_codes(qint64 group, db::Params& p) {
    p.push_back(group);
    p.push_back(group);
    return QStringLiteral(
        "SELECT code FROM ledger_acts WHERE Type = ? OR Type IN "
        "(SELECT code FROM ledger_grps WHERE Parent = ?)");
}

// "column = ?" or "column IN (...)" for the parties, its values added to p.
QString party_is(const QString& column, const Parties& parties, db::Params& p) {
    switch (parties.kind) {
        case Parties::Kind::One:
            p.push_back(parties.code);
            return column + QStringLiteral(" = ?");
        case Parties::Kind::Receivables:
            return column + QStringLiteral(" IN (") + receivable_codes(parties.area, p) +
                   QStringLiteral(")");
        case Parties::Kind::Payables:
            break;
    }
    return column + QStringLiteral(" IN (") + payable_codes(parties.code, p) + QStringLiteral(")");
}

QString types_in(const QStringList& types, db::Params& p) {
    QStringList marks;
    for (const QString& t : types) {
        marks << QStringLiteral("?");
        p.push_back(t);
    }
    return QStringLiteral("vouctype IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

}  // namespace

db::Rows bill_rows(db::Database& db, const SettlementRule& rule, const Parties& parties,
                   const std::optional<QDate>& due_by) {
    const QString side = rule.party_debited ? QStringLiteral("recact") : QStringLiteral("payact");
    const QString other = rule.party_debited ? QStringLiteral("payact") : QStringLiteral("recact");
    db::Params p;
    // The bills: each party's rows on its side, grouped by voucher; the first
    // row is the lowest rec_counter of the group.
    QString sql =
        QStringLiteral(
            "WITH g AS MATERIALIZED (SELECT %1 AS party, vouctype, vno, MIN(rec_counter) AS "
            "first_row, SUM(amount) AS amt, MAX(COALESCE(add1_amt, 0)) AS a1, "
            "MAX(COALESCE(add2_amt, 0)) AS a2, MAX(COALESCE(less1_amt, 0)) AS l1, "
            "MAX(COALESCE(less2_amt, 0)) AS l2 FROM daybok WHERE ")
            .arg(side);
    // Each piece adds its values to p as it is appended, so the pieces are
    // appended one statement at a time, in the order they stand.
    sql += types_in(rule.types, p);
    sql += QStringLiteral(" AND ");
    sql += party_is(side, parties, p);
    if (due_by) {
        // A stored date may carry a time: "due on or before the day" is "before the next day".
        sql += QStringLiteral(" AND due_dt IS NOT NULL AND due_dt < ?");
        p.push_back(due_by->addDays(1));
    }
    sql += QStringLiteral(" GROUP BY %1, vouctype, vno), ").arg(side);
    // What the bill vouchers take off: their rows with the party on the other
    // side, read through the voucher index from the bills found.
    sql += QStringLiteral(
               "t AS (SELECT g.party AS party, g.vouctype AS vouctype, g.vno AS vno, "
               "SUM(d.amount) AS s FROM g CROSS JOIN daybok d INDEXED BY daybok_voucher ON "
               "d.vouctype = g.vouctype AND d.vno = g.vno WHERE d.%1 = g.party "
               "GROUP BY g.party, g.vouctype, g.vno), ")
               .arg(other);
    // The settling rows on either side, read through the index of the bill
    // they name. Held to that index and to the bills as the outer loop: adj1
    // is 0 or empty on nearly every row, so the statistics would send the
    // planner through the party's rows or through the whole index.
    for (const QString& at : {other, side}) {
        sql +=
            QStringLiteral(
                "%1 AS (SELECT g.party AS party, g.vouctype AS adj1_vtype, g.vno AS adj1, "
                "SUM(d.amount) AS s FROM g CROSS JOIN daybok d INDEXED BY daybok_settled_bill ON "
                "d.adj1 = g.vno AND d.adj1_vtype = g.vouctype WHERE d.adj1 <> 0 AND "
                "d.%2 = g.party GROUP BY g.party, g.vouctype, g.vno)")
                .arg(at == other ? QStringLiteral("so") : QStringLiteral("ss"), at);
        sql += at == other ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    sql += QStringLiteral(
        "SELECT g.party AS party, g.vouctype AS vouctype, g.vno AS vno, f.billno AS billno, "
        "f.Date AS \"bill_date [DATE]\", f.due_dt AS \"due_dt [DATE]\", "
        "g.amt AS \"amt [CURRENCY]\", g.a1 AS \"a1 [CURRENCY]\", g.a2 AS \"a2 [CURRENCY]\", "
        "g.l1 AS \"l1 [CURRENCY]\", g.l2 AS \"l2 [CURRENCY]\", "
        "COALESCE(t.s, 0) AS \"taken_off [CURRENCY]\", "
        "COALESCE(so.s, 0) AS \"settled_opposite [CURRENCY]\", "
        "COALESCE(ss.s, 0) AS \"settled_same [CURRENCY]\" "
        "FROM g JOIN daybok f ON f.rec_counter = g.first_row "
        "LEFT JOIN t ON t.party = g.party AND t.vouctype = g.vouctype AND t.vno = g.vno "
        "LEFT JOIN so ON so.party = g.party AND so.adj1_vtype = g.vouctype AND so.adj1 = g.vno "
        "LEFT JOIN ss ON ss.party = g.party AND ss.adj1_vtype = g.vouctype AND ss.adj1 = g.vno "
        "ORDER BY g.party, f.due_dt IS NOT NULL, f.due_dt, g.vouctype, g.vno");
    return db.query(sql, p);
}

db::Rows receivable_accounts(db::Database& db, const std::optional<QString>& area) {
    db::Params p;
    const QString codes = receivable_codes(area, p);
    return db.query(QStringLiteral("SELECT code, lzone AS zone FROM ledger_acts WHERE code IN (") +
                        codes + QStringLiteral(") ORDER BY lzone, Name"),
                    p);
}

db::Rows payable_accounts(db::Database& db, qint64 group) {
    db::Params p;
    const QString codes = payable_codes(group, p);
    return db.query(QStringLiteral("SELECT code, city AS zone FROM ledger_acts WHERE code IN (") +
                        codes + QStringLiteral(") ORDER BY Name"),
                    p);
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

void add_pending(db::Database& scratch, const std::vector<PendingRow>& rows) {
    db::Statement st(scratch, QStringLiteral("INSERT INTO bills (num, bdate, due_dt, bamount, "
                                             "nbamount, ramount, balamount, Type, net_bal, zone, "
                                             "act) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const PendingRow& r : rows) {
        st.bind_all({r.num, optional_date(r.bdate), optional_date(r.due_dt), money(r.bamount),
                     money(r.nbamount), money(r.ramount), money(r.balamount), r.type,
                     money(r.net_bal), r.zone, r.act});
        st.exec();
    }
}

}  // namespace qb::vouchers::settlement_store
