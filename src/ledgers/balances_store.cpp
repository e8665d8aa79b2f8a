/*
 * Holds the SQL that reads journal sums, accounts, groups and racks, and writes balances and racks
 * back. Readers return plain maps and vectors, so callers can compute without touching the
 * database again. Functions that update the company file open no transaction: they rely on the
 * caller's, which keeps a read and the write based on it together. The two that refill scratch
 * tables open and commit their own.
 */
#include "ledgers/balances_store.h"

namespace qb::ledgers::store {

namespace {

// Runs one prepared statement over every value pair.
template <typename Value>
void update_each(db::Database& db, const QString& sql,
                 const std::vector<std::pair<qint64, Value>>& rows) {
    // The statement is prepared once and reset after each row, since SQLite refuses new bindings
    // on a statement that has not been reset. The value is bound first and the code second, so the
    // SQL given must have its placeholders in that order. A code without a row changes nothing and
    // raises no error.
    db::Statement up(db, sql);
    for (const auto& [code, value] : rows) {
        up.bind_all({QVariant::fromValue(value), code});
        up.exec();
        up.reset();
    }
}

}  // namespace

std::map<qint64, Currency> journal_effects(db::Database& db, const QDate& end) {
    // One pass per side, grouped by account over the (account, Date, amount)
    // index; a sum of a money column is a count of ten-thousandths: exact. The
    // bound is the start of a day, so a row with a time belongs to its day.
    const QString bound = end.isValid() ? QStringLiteral(" WHERE Date < ?") : QString();
    // The parameter list must match the bound above: one value when the placeholder is there, none
    // when it is not. Rows dated on `end` itself are left out, so a balance that includes a day
    // needs the day after it.
    const db::Params p = end.isValid() ? db::Params{end} : db::Params{};
    std::map<qint64, Currency> out;
    // Debits are added in the first pass and credits subtracted in the second. An account debited
    // 100 and 40 and credited 30 stands at 140 after the first pass and 110 after the second.
    for (const char* side : {"recact", "payact"}) {
        const bool debit = QLatin1String(side) == QLatin1String("recact");
        // A placeholder cannot stand for a column name, so the side is spliced in from the fixed
        // pair above; the date is bound.
        const db::Rows rows = db.query(QStringLiteral("SELECT %1 AS code, SUM(amount) AS "
                                                      "\"s [CURRENCY]\" FROM daybok%2 GROUP BY %1")
                                           .arg(QLatin1String(side), bound),
                                       p);
        for (const db::Row& r : rows) {
            // operator[] makes the entry when the account is new, so one that is only credited
            // still appears, with a negative effect.
            Currency& e = out[r.integer(QStringLiteral("code"))];
            const Currency s = r.currency(QStringLiteral("s"));
            e = debit ? e + s : e - s;
        }
    }
    return out;
}

// The order is asked for by rowid because SQLite promises none without ORDER BY.
std::vector<AccountRow> account_rows(db::Database& db) {
    std::vector<AccountRow> out;
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT code, Name, city, Type, opbal FROM ledger_acts ORDER BY rowid")))
        out.push_back({r.integer(QStringLiteral("code")), r.text(QStringLiteral("Name")),
                       r.text(QStringLiteral("city")), r.integer(QStringLiteral("Type")),
                       r.currency(QStringLiteral("opbal"))});
    return out;
}

std::vector<GroupRow> group_rows(db::Database& db) {
    std::vector<GroupRow> out;
    // eff_PL_act as stored (the yes/no reading would turn any value into -1).
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT code, Name, p_type, CAST(eff_PL_act AS INTEGER) AS eff FROM ledger_grps"))) {
        GroupRow g{r.integer(QStringLiteral("code")), r.text(QStringLiteral("Name")),
                   r.text(QStringLiteral("p_type")), std::nullopt};
        // A NULL stays nullopt, so callers can tell "not set" from a stored 0.
        if (!r.is_null(QStringLiteral("eff"))) g.eff_pl = r.integer(QStringLiteral("eff"));
        out.push_back(g);
    }
    return out;
}

std::optional<qint64> group_by_name(db::Database& db, const QString& name) {
    const QVariant v =
        db.scalar(QStringLiteral("SELECT code FROM ledger_grps WHERE Name = ?"), {name});
    // A null result is taken as no such group, which keeps it apart from a group whose code is 0.
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

bool account_exists(db::Database& db, qint64 code) {
    // Selects the constant 1 instead of a column, so a NULL in the row cannot pass for a missing
    // account.
    return !db.scalar(QStringLiteral("SELECT 1 FROM ledger_acts WHERE code = ?"), {code}).isNull();
}

void write_balances(db::Database& db, BalanceColumn column,
                    const std::vector<std::pair<qint64, Currency>>& balances) {
    // The column cannot be bound as a parameter, so each choice has its own fixed statement.
    // Accounts not in the list keep their old figure.
    update_each(db,
                column == BalanceColumn::Statement
                    ? QStringLiteral("UPDATE ledger_acts SET tclosebal = ? WHERE code = ?")
                    : QStringLiteral("UPDATE ledger_acts SET closbal = ? WHERE code = ?"),
                balances);
}

void write_statement_lines(db::Database& scratch, const QDate& as_on,
                           const std::vector<StatementLine>& lines) {
    // Emptying and refilling share one transaction, so another connection sees the previous rows
    // or the full new set, never a part of it.
    db::Transaction tx(scratch);
    scratch.exec(QStringLiteral("DELETE FROM bal_rows"));
    db::Statement ins(scratch, QStringLiteral("INSERT INTO bal_rows (grid, line, c0, c1, c2, "
                                              "as_on) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const StatementLine& l : lines) {
        ins.bind_all({l.grid, l.line, l.c0, l.c1, l.c2, as_on});
        ins.exec();
        ins.reset();
    }
    tx.commit();
}

void write_listed_accounts(db::Database& scratch, const std::vector<ListedAccount>& rows) {
    // One transaction again covers the delete and the inserts, so the list layouts cannot read a
    // half-filled copy. An empty list of rows leaves the table empty.
    db::Transaction tx(scratch);
    scratch.exec(QStringLiteral("DELETE FROM ledger_acts"));
    db::Statement ins(scratch, QStringLiteral("INSERT INTO ledger_acts (code, Name, city, Type, "
                                              "opbal, closbal) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const ListedAccount& a : rows) {
        // The order follows the column list above; the account's group goes into the column Type.
        ins.bind_all({a.code, a.name, a.city, a.group, QVariant::fromValue(a.opbal),
                      QVariant::fromValue(a.closbal)});
        ins.exec();
        ins.reset();
    }
    tx.commit();
}

std::map<qint64, Currency> opening_balances(db::Database& db) {
    std::map<qint64, Currency> out;
    for (const db::Row& r : db.query(QStringLiteral("SELECT code, opbal FROM ledger_acts")))
        out[r.integer(QStringLiteral("code"))] = r.currency(QStringLiteral("opbal"));
    return out;
}

// Tables are checked before their columns. All the names are required whichever kind of carry
// runs, so a file with accounts but no medicines fails even for balances. old_code is not asked
// for, because it is read from the current file and not from the old one.
bool is_company_file(db::Database& db) {
    for (const char* table : {"ledger_acts", "daybok", "medicines"})
        if (!db.has_table(QLatin1String(table))) return false;
    for (const char* column : {"code", "opbal"})
        if (!db.has_column(QStringLiteral("ledger_acts"), QLatin1String(column))) return false;
    for (const char* column : {"amount", "recact", "payact", "Date"})
        if (!db.has_column(QStringLiteral("daybok"), QLatin1String(column))) return false;
    for (const char* column : {"mcode", "ext2"})
        if (!db.has_column(QStringLiteral("medicines"), QLatin1String(column))) return false;
    return true;
}

namespace {
// Reads by position: the SQL must select the current code first and the old code second.
std::vector<std::pair<qint64, qint64>> pairs(db::Database& db, const QString& sql) {
    std::vector<std::pair<qint64, qint64>> out;
    for (const db::Row& r : db.query(sql))
        out.emplace_back(r.at(0).toLongLong(), r.at(1).toLongLong());
    return out;
}
}  // namespace

// The comparison also drops rows whose old_code is NULL. Several accounts may name the same old
// code, and each is returned.
std::vector<std::pair<qint64, qint64>> accounts_with_old_code(db::Database& db) {
    return pairs(db, QStringLiteral("SELECT code, old_code FROM ledger_acts WHERE old_code > 0 "
                                    "ORDER BY rowid"));
}

std::vector<std::pair<qint64, qint64>> products_with_old_code(db::Database& db) {
    return pairs(db, QStringLiteral("SELECT mcode, old_code FROM medicines WHERE old_code > 0 "
                                    "ORDER BY mcode"));
}

std::map<qint64, QString> racks(db::Database& db) {
    std::map<qint64, QString> out;
    for (const db::Row& r : db.query(QStringLiteral("SELECT mcode, ext2 FROM medicines")))
        out[r.integer(QStringLiteral("mcode"))] = r.text(QStringLiteral("ext2"));
    return out;
}

// Replaces opbal outright and adds nothing to it, so a repeated run with the same figures gives
// the same result.
void write_opening_balances(db::Database& db,
                            const std::vector<std::pair<qint64, Currency>>& balances) {
    update_each(db, QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"), balances);
}

void write_racks(db::Database& db, const std::vector<std::pair<qint64, QString>>& racks) {
    update_each(db, QStringLiteral("UPDATE medicines SET ext2 = ? WHERE mcode = ?"), racks);
}

}  // namespace qb::ledgers::store
