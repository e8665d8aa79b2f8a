/*
 * Writes, finds and deletes the daybok rows of vouchers, and works out the balances and labels of
 * ledger accounts. A voucher is the set of rows with the same vouctype and vno, while rec_counter
 * picks a single row, so a function's parameters show how much it touches. Rows added or restamped
 * get modify set to kYes, and release_line sets it to kNo. No function here begins a transaction,
 * so steps that belong together must be grouped by the caller.
 */
#include "vouchers/journal_store.h"

#include "masters/ledger_codes.h"

namespace qb::vouchers::journal {

namespace {

// Keeps the amount a Currency inside the variant instead of turning it into a double.
QVariant money(Currency c) { return QVariant::fromValue(c); }

// A missing date becomes an empty variant, as the other absent values in add_line do.
QVariant optional_date(const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); }

}  // namespace

// The values follow the order of the column list, so a new column needs its name, placeholder and
// value at the same place in all three. Some fields depend on others: post is stored only with a
// chqno, and adj1_vtype only when adj1 is not 0. A line with post set but no chqno therefore
// stores no post.
qint64 add_line(db::Database& db, const Line& l) {
    db.exec(QStringLiteral(
                "INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, billno, chqno, "
                "chqdate, post, chq_clrd_dt, narration, adj1, adj1_vtype, modify, userid, due_dt, "
                "bill_dt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {l.vouctype, l.vno, l.date, money(l.amount), l.recact, l.payact, l.billno,
             l.chqno ? QVariant(*l.chqno) : QVariant(), optional_date(l.chqdate),
             l.chqno ? QVariant(l.post ? kYes : kNo) : QVariant(), optional_date(l.chq_clrd_dt),
             l.narration, l.adj1 != 0 ? QVariant(l.adj1) : QVariant(),
             l.adj1 != 0 ? QVariant(l.adj1_vtype) : QVariant(), kYes, l.userid,
             optional_date(l.due_dt), optional_date(l.bill_dt)});
    // Read straight after the insert, as another insert on this handle would replace the id.
    return db.last_insert_id();
}

// Covers every row of the voucher in one statement, so its lines cannot end up with different
// dates. Without bill_date, bill_dt keeps its value.
void restamp(db::Database& db, const QString& vouctype, qint64 vno, const QDate& date,
             bool bill_date) {
    if (bill_date) {
        db.exec(QStringLiteral("UPDATE daybok SET modify = ?, Date = ?, bill_dt = ? "
                               "WHERE vouctype = ? AND vno = ?"),
                {kYes, date, date, vouctype, vno});
        return;
    }
    db.exec(QStringLiteral("UPDATE daybok SET modify = ?, Date = ? WHERE vouctype = ? AND vno = ?"),
            {kYes, date, vouctype, vno});
}

std::optional<db::Row> line(db::Database& db, qint64 rec_counter) {
    return db.query_one(QStringLiteral("SELECT * FROM daybok WHERE rec_counter = ?"),
                        {rec_counter});
}

// False means that no row had this rec_counter, for instance because it was already deleted.
bool delete_line(db::Database& db, qint64 rec_counter) {
    return db.exec(QStringLiteral("DELETE FROM daybok WHERE rec_counter = ?"), {rec_counter}) > 0;
}

// Undoes the modify mark that add_line and restamp set. Without a date the row's own Date stays.
void release_line(db::Database& db, qint64 rec_counter, const std::optional<QDate>& date) {
    if (date)
        db.exec(QStringLiteral("UPDATE daybok SET modify = ?, Date = ? WHERE rec_counter = ?"),
                {kNo, *date, rec_counter});
    else
        db.exec(QStringLiteral("UPDATE daybok SET modify = ? WHERE rec_counter = ?"),
                {kNo, rec_counter});
}

// Removes the voucher's own rows only. Rows of other vouchers that name it in adj1 stay as they
// are, so a caller who cares about them must ask settled_elsewhere first.
int delete_voucher(db::Database& db, const QString& vouctype, qint64 vno) {
    return db.exec(QStringLiteral("DELETE FROM daybok WHERE vouctype = ? AND vno = ?"),
                   {vouctype, vno});
}

// Looks for a row of another voucher whose adj1 and adj1_vtype name this one. The NOT clause
// leaves out the voucher's own rows, which would otherwise count when they refer to their own
// number. Number and type are bound twice, in opposite orders, to suit the two conditions.
bool settled_elsewhere(db::Database& db, const QString& vouctype, qint64 vno) {
    return db
        .query_one(QStringLiteral("SELECT 1 FROM daybok WHERE adj1 = ? AND adj1_vtype = ? "
                                  "AND NOT (vouctype = ? AND vno = ?) LIMIT 1"),
                   {vno, vouctype, vouctype, vno})
        .has_value();
}

// The ORDER BY fixes the order of the lines; without it SQL promises none.
db::Rows voucher_rows(db::Database& db, const QString& vouctype, qint64 vno) {
    return db.query(QStringLiteral("SELECT * FROM daybok WHERE vno = ? AND vouctype = ? "
                                   "ORDER BY rec_counter"),
                    {vno, vouctype});
}

bool account_exists(db::Database& db, qint64 code) {
    return db.query_one(QStringLiteral("SELECT 1 FROM ledger_acts WHERE code = ?"), {code})
        .has_value();
}

// The balance is the opening balance plus the amounts where the account is recact, less those
// where it is payact. An opening 100 with 50 received and 30 paid gives 120. An unknown account
// gives nullopt, which keeps it apart from a balance of zero.
std::optional<Currency> account_balance(db::Database& db, qint64 code, const BalanceLimit& limit) {
    const auto account =
        db.query_one(QStringLiteral("SELECT opbal FROM ledger_acts WHERE code = ?"), {code});
    if (!account) return std::nullopt;
    // Two sums, each answered from the (account, Date, amount) index alone. A
    // sum over a money column is a count of ten-thousandths: exact. The upper
    // bound is the start of a day, so a row with a time belongs to its day.
    QString bound;
    // The account code comes first and the day second, because the bound is added to the end of
    // the SQL.
    db::Params p{code};
    if (limit.kind != BalanceLimit::All) {
        bound = QStringLiteral(" AND Date < ?");
        // Both limits use "less than". Before 10 May stops at the start of the 10th; the other
        // limit stops at the start of the 11th and so takes in the whole of the 10th.
        p.push_back(limit.kind == BalanceLimit::Before ? limit.day : limit.day.addDays(1));
    }
    // A column name cannot be bound as a parameter, so side goes into the text; it is given only
    // the two literals below. COALESCE turns the null sum of an account without rows into 0. A raw
    // sum of 12500 is 1.25.
    const auto sum = [&](const char* side) {
        const QVariant v = db.scalar(QStringLiteral("SELECT COALESCE(SUM(amount), 0) FROM daybok "
                                                    "WHERE %1 = ?")
                                             .arg(QLatin1String(side)) +
                                         bound,
                                     p);
        return Currency::from_raw(v.toLongLong());
    };
    // A row that names the account on both sides is added and subtracted, and so leaves the
    // balance alone.
    return account->currency(QStringLiteral("opbal")) + sum("recact") - sum("payact");
}

// A blank city or "-" counts as none, even with spaces around it. Trimming serves only this test,
// and the label shows the city with its spaces. "Cash" and "Pune" give "CASH >> PUNE".
QString account_label(const QString& name, const QString& city, bool with_city) {
    const QString c = city.trimmed();
    if (!with_city || c == QStringLiteral("-") || c.isEmpty()) return name.toUpper();
    return name.toUpper() + QStringLiteral(" >> ") + city.toUpper();
}

// The full list leaves the use of the city to account_label's default, while the cash and bank
// list asks for the name alone.
Choices accounts(db::Database& db, bool cash_and_bank_only) {
    Choices out;
    if (!cash_and_bank_only) {
        for (const db::Row& r :
             db.query(QStringLiteral("SELECT code, Name, city FROM ledger_acts ORDER BY Name")))
            out.push_back(
                {account_label(r.text(QStringLiteral("Name")), r.text(QStringLiteral("city"))),
                 r.integer(QStringLiteral("code"))});
        return out;
    }
    // The query has four placeholders for four codes, so a longer cash_bank_group_codes needs more
    // of both, or the extra groups are silently passed over. The test is on the Parent of the
    // account's group, not on the group itself.
    const auto& roots = masters::cash_bank_group_codes;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT ledger_acts.Name AS Name, ledger_acts.code AS code "
                                 "FROM ledger_acts, ledger_grps WHERE ledger_acts.Type = "
                                 "ledger_grps.code AND ledger_grps.Parent IN (?, ?, ?, ?) "
                                 "ORDER BY ledger_acts.Name"),
                  {roots[0], roots[1], roots[2], roots[3]}))
        out.push_back({account_label(r.text(QStringLiteral("Name")), QString(), false),
                       r.integer(QStringLiteral("code"))});
    return out;
}

// An unknown code gives an empty label and no error, so a caller can't tell it from an account
// with an empty name.
QString account_label(db::Database& db, qint64 code, bool with_city) {
    const auto r =
        db.query_one(QStringLiteral("SELECT Name, city FROM ledger_acts WHERE code = ?"), {code});
    if (!r) return {};
    return account_label(r->text(QStringLiteral("Name")), r->text(QStringLiteral("city")),
                         with_city);
}

}  // namespace qb::vouchers::journal
