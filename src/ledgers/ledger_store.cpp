#include "ledgers/ledger_store.h"

#include <type_traits>

#include "masters/ledger_codes.h"
#include "vouchers/journal_store.h"

namespace qb::ledgers::store {

namespace {

// The first day after the period: rows dated before it belong to the period.
QDate end_of(const QDate& to) { return to.addDays(1); }

// The condition on the sales entries, with its two values to bind.
const char* const kSalesCondition = " AND (? = 0 OR (vouctype = 'SR') = (? = 1))";
int sales_value(SalesEntries s) { return static_cast<int>(s); }

}  // namespace

std::vector<VoucherLine> lines_by_voucher(db::Database& db, qint64 code, const QDate& from,
                                          const QDate& to, SalesEntries sales) {
    // With the one MIN() of the statement, the bare columns come from the row
    // holding the lowest rec_counter: the voucher's first row in entry order.
    const db::Rows rows = db.query(
        QStringLiteral(
            "SELECT Date AS fdate, vouctype AS fvtype, vno AS fvno, "
            "SUM(CASE WHEN recact = ? THEN amount ELSE 0 END) - "
            "SUM(CASE WHEN payact = ? THEN amount ELSE 0 END) AS \"eff_amt [CURRENCY]\", "
            "MIN(rec_counter) AS first_row, billno AS fbillno, chqno AS fchqno, "
            "party_act AS pact FROM daybok WHERE (recact = ? OR payact = ?) "
            "AND Date >= ? AND Date < ?%1 GROUP BY Date, vno, vouctype "
            "ORDER BY Date, vouctype, vno")
            .arg(QLatin1String(kSalesCondition)),
        {code, code, code, code, from, end_of(to), sales_value(sales), sales_value(sales)});
    std::vector<VoucherLine> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows)
        out.push_back({r.date(QStringLiteral("fdate")), r.text(QStringLiteral("fvtype")),
                       r.integer(QStringLiteral("fvno")), r.currency(QStringLiteral("eff_amt")),
                       r.text(QStringLiteral("fbillno")), r.text(QStringLiteral("fchqno")),
                       r.integer(QStringLiteral("pact"))});
    return out;
}

std::vector<RowLine> lines_by_row(db::Database& db, qint64 code, const QDate& from, const QDate& to,
                                  SalesEntries sales) {
    // Stepped row by row: a cash book's year is hundreds of thousands of rows.
    db::Statement st(
        db, QStringLiteral("SELECT recact, payact, narration, vno, Date, vouctype, billno, chqno, "
                           "amount, party_act FROM daybok WHERE (recact = ? OR payact = ?) "
                           "AND Date >= ? AND Date < ?%1 ORDER BY Date, vouctype, vno, rec_counter")
                .arg(QLatin1String(kSalesCondition)));
    st.bind_all({code, code, from, end_of(to), sales_value(sales), sales_value(sales)});
    std::vector<RowLine> out;
    while (st.step()) {
        const db::Row r = st.row();
        RowLine l;
        l.fdate = r.date(QStringLiteral("Date"));
        l.fvtype = r.text(QStringLiteral("vouctype"));
        l.fvno = r.integer(QStringLiteral("vno"));
        l.recact = r.integer(QStringLiteral("recact"));
        l.payact = r.integer(QStringLiteral("payact"));
        const Currency amount = r.currency(QStringLiteral("amount"));
        if (l.recact == code) l.amount2 = amount;
        if (l.payact == code) l.amount1 = amount;
        l.fbillno = r.text(QStringLiteral("billno"));
        l.fchqno = r.text(QStringLiteral("chqno"));
        l.narration = r.text(QStringLiteral("narration"));
        l.pact = r.integer(QStringLiteral("party_act"));
        out.push_back(std::move(l));
    }
    return out;
}

PeriodSums period_sums(db::Database& db, const QDate& from, const QDate& to) {
    // One pass per side over the (account, Date, amount) index, up to the
    // later of the period's two ends (From after To: no movements).
    const QDate end = end_of(to);
    const QDate last = end > from ? end : from;
    PeriodSums out;
    for (const char* side : {"recact", "payact"}) {
        const db::Rows rows = db.query(
            QStringLiteral("SELECT %1 AS code, "
                           "SUM(CASE WHEN Date < ? THEN amount ELSE 0 END) AS \"b [CURRENCY]\", "
                           "SUM(CASE WHEN Date >= ? AND Date < ? THEN amount ELSE 0 END) "
                           "AS \"w [CURRENCY]\" FROM daybok WHERE Date < ? GROUP BY %1")
                .arg(QLatin1String(side)),
            {from, from, end, last});
        auto& m = QLatin1String(side) == QLatin1String("recact") ? out.debits : out.credits;
        for (const db::Row& r : rows)
            m[r.integer(QStringLiteral("code"))] = {r.currency(QStringLiteral("b")),
                                                    r.currency(QStringLiteral("w"))};
    }
    return out;
}

std::vector<Account> accounts(db::Database& db) {
    std::vector<Account> out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT code, Type, opbal FROM ledger_acts ORDER BY rowid")))
        out.push_back({r.integer(QStringLiteral("code")), r.integer(QStringLiteral("Type")),
                       r.currency(QStringLiteral("opbal"))});
    return out;
}

std::optional<Account> account(db::Database& db, qint64 code) {
    const auto r = db.query_one(
        QStringLiteral("SELECT code, Type, opbal FROM ledger_acts WHERE code = ?"), {code});
    if (!r) return std::nullopt;
    return Account{r->integer(QStringLiteral("code")), r->integer(QStringLiteral("Type")),
                   r->currency(QStringLiteral("opbal"))};
}

namespace {

// The accounts whose group descends from a cash or bank root (or, with
// `inside` false, from any other), by name.
std::vector<PrintAccount> accounts_by_root(db::Database& db, bool inside) {
    const auto& roots = masters::cash_bank_group_codes;
    std::vector<PrintAccount> out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT ledger_acts.code AS code, ledger_acts.Name AS Name, "
                                 "ledger_acts.city AS city, ledger_acts.addr1 AS addr1, "
                                 "ledger_acts.addr2 AS addr2, ledger_acts.ph AS ph "
                                 "FROM ledger_acts, ledger_grps WHERE ledger_acts.Type = "
                                 "ledger_grps.code AND ledger_grps.Parent %1 IN (?, ?, ?, ?) "
                                 "ORDER BY ledger_acts.Name")
                      .arg(inside ? QString() : QStringLiteral("NOT")),
                  {roots[0], roots[1], roots[2], roots[3]}))
        out.push_back({r.integer(QStringLiteral("code")), r.text(QStringLiteral("Name")),
                       r.text(QStringLiteral("city")),
                       r.text(QStringLiteral("addr1")) + u' ' + r.text(QStringLiteral("addr2")) +
                           QStringLiteral(" PH:") + r.text(QStringLiteral("ph"))});
    return out;
}

}  // namespace

std::vector<PrintAccount> print_accounts(db::Database& db) { return accounts_by_root(db, false); }

std::vector<qint64> group_accounts(db::Database& db, qint64 group) {
    std::vector<qint64> out;
    for (const db::Row& r : db.query(
             QStringLiteral("SELECT code FROM ledger_acts WHERE Type = ? ORDER BY Name"), {group}))
        out.push_back(r.integer(QStringLiteral("code")));
    return out;
}

Choices print_groups(db::Database& db) {
    const auto& roots = masters::cash_bank_group_codes;
    Choices out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT upper(Name) AS n, code AS c FROM ledger_grps "
                                 "WHERE code NOT IN (?, ?, ?, ?) ORDER BY Name"),
                  {roots[0], roots[1], roots[2], roots[3]}))
        out.push_back({r.text(QStringLiteral("n")), r.integer(QStringLiteral("c"))});
    return out;
}

QDate year_start(db::Database& db) {
    const auto r = db.query_one(QStringLiteral("SELECT dt1 FROM super LIMIT 1"));
    return r ? r->date(QStringLiteral("dt1")) : QDate();
}

Choices cash_bank_accounts(db::Database& db) {
    Choices out;
    for (const PrintAccount& a : accounts_by_root(db, true)) out.push_back({a.name, a.code});
    return out;
}

Choices account_choices(db::Database& db) { return vouchers::journal::accounts(db, false); }

Choices groups(db::Database& db) {
    Choices out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT Name, code FROM ledger_grps ORDER BY Name")))
        out.push_back({r.text(QStringLiteral("Name")), r.integer(QStringLiteral("code"))});
    return out;
}

namespace {

template <typename T>
QVariant opt(const std::optional<T>& v) {
    if (!v) return QVariant();
    if constexpr (std::is_same_v<T, Currency>)
        return QVariant::fromValue(*v);
    else if constexpr (std::is_same_v<T, bool>)
        return *v ? -1 : 0;
    else
        return QVariant(*v);
}

}  // namespace

void write_led_sum(db::Database& scratch, const std::vector<LedSumRow>& rows) {
    db::Transaction tx(scratch);
    scratch.exec(QStringLiteral("DELETE FROM led_sum"));
    db::Statement ins(scratch,
                      QStringLiteral("INSERT INTO led_sum (line, Dat, vtype, debit, credit, "
                                     "run_bal, billno, chqno, vno, recact, payact, nar, "
                                     "party_act, grp, pgcnt, pgnum, Show) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const LedSumRow& r : rows) {
        ins.bind_all({r.line, opt(r.date), r.vtype, opt(r.debit), opt(r.credit), opt(r.run_bal),
                      r.billno.isNull() ? QVariant() : QVariant(r.billno),
                      r.chqno.isNull() ? QVariant() : QVariant(r.chqno), opt(r.vno), opt(r.recact),
                      opt(r.payact), opt(r.nar), opt(r.party_act), opt(r.grp), opt(r.pgcnt),
                      opt(r.pgnum), opt(r.show)});
        ins.exec();
        ins.reset();
    }
    tx.commit();
}

void write_trial_bal(db::Database& scratch, const std::vector<TrialRow>& rows) {
    db::Transaction tx(scratch);
    scratch.exec(QStringLiteral("DELETE FROM trial_bal"));
    db::Statement ins(scratch, QStringLiteral("INSERT INTO trial_bal (code, Type, op_bal, debit, "
                                              "credit) VALUES (?, ?, ?, ?, ?)"));
    for (const TrialRow& r : rows) {
        ins.bind_all({r.code, r.type, QVariant::fromValue(r.op_bal), QVariant::fromValue(r.debit),
                      QVariant::fromValue(r.credit)});
        ins.exec();
        ins.reset();
    }
    tx.commit();
}

}  // namespace qb::ledgers::store
