/*
 * Runs the SQL for ledger accounts on a handle the caller has opened, and turns rows into records
 * and lists. A write takes its columns and values as parallel lists. No function here begins a
 * transaction or checks before it writes, so the caller must run account_name_taken ahead of an
 * insert or rename, and account_use ahead of delete_account, in the same transaction as the write.
 * A lookup by code that finds nothing gives nullopt.
 */
#include "masters/ledger_accounts_store.h"

#include "masters/ledger_codes.h"

namespace qb::masters::store {

// Passing the account's own code as other_than lets a rename keep the present name without
// counting as a duplicate.
bool account_name_taken(db::Database& db, const QString& name, qint64 other_than) {
    return db
        .query_one(QStringLiteral("SELECT code FROM ledger_acts WHERE Name = ? AND code <> ?"),
                   {name, other_than})
        .has_value();
}

QVariant books_start(db::Database& db) {
    return db.scalar(QStringLiteral("SELECT dt1 FROM super LIMIT 1"));
}

// Column names go into the SQL text while values are bound, so a name must not come from user
// input. Three columns give "?, ?, ?", and the values must stand in the same order.
void insert_account(db::Database& db, const AccountColumns& a) {
    QStringList marks;
    for (int i = 0; i < a.columns.size(); ++i) marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO ledger_acts (%1) VALUES (%2)")
                .arg(a.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            a.values);
}

void update_account(db::Database& db, qint64 code, const AccountColumns& a) {
    QStringList sets;
    for (const QString& c : a.columns) sets << c + QStringLiteral(" = ?");
    // The code goes last because its mark, in WHERE, follows those of SET: Name and city give "SET
    // Name = ?, city = ? WHERE code = ?" with three values. An empty column list would make the
    // SQL invalid.
    db::Params values = a.values;
    values.push_back(code);
    db.exec(QStringLiteral("UPDATE ledger_acts SET %1 WHERE code = ?")
                .arg(sets.join(QStringLiteral(", "))),
            values);
}

void set_opening(db::Database& db, qint64 code, Currency opbal) {
    db.exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"),
            {QVariant::fromValue(opbal), code});
}

void delete_account(db::Database& db, qint64 code) {
    db.exec(QStringLiteral("DELETE FROM ledger_acts WHERE code = ?"), {code});
}

std::optional<AccountRecord> account(db::Database& db, qint64 code) {
    const auto row =
        db.query_one(QStringLiteral("SELECT * FROM ledger_acts WHERE code = ?"), {code});
    if (!row) return std::nullopt;
    AccountRecord a;
    a.code = code;
    a.group.code = row->integer(QStringLiteral("Type"));
    // Text is trimmed here, whereas account_name_type and the lists hand over the stored text with
    // any outer spaces.
    auto text = [&](const char* c) { return row->text(QString::fromLatin1(c)).trimmed(); };
    a.name = text("Name");
    a.opbal = row->currency(QStringLiteral("opbal"));
    a.kst = text("kst");
    a.cst = text("cst");
    a.addr1 = text("addr1");
    a.addr2 = text("addr2");
    a.city = text("city");
    a.state = text("State");
    a.pin = text("pin");
    a.ph = text("ph");
    a.fax = text("fax");
    a.e_mail = text("e_mail");
    a.lzone = text("lzone");
    a.contact = text("contact");
    a.licence1 = text("licence1");
    a.licence2 = text("licence2");
    a.cus_type = text("cus_type");
    a.disc = row->real(QStringLiteral("disc"));
    a.credit_lmt_days = row->integer(QStringLiteral("credit_lmt_days"));
    a.credit_lmt_amt = row->currency(QStringLiteral("credit_lmt_amt"));
    a.stop_billing = row->yes(QStringLiteral("stop_billing"));
    a.ex_num1 = row->integer(QStringLiteral("ex_num1"));
    return a;
}

std::optional<QString> rep_name(db::Database& db, qint64 code) {
    const auto rep = db.query_one(QStringLiteral("SELECT name FROM reps WHERE code = ?"), {code});
    if (!rep) return std::nullopt;
    return rep->text(QStringLiteral("name"));
}

std::optional<AccountNameType> account_name_type(db::Database& db, qint64 code) {
    const auto row =
        db.query_one(QStringLiteral("SELECT Name, Type FROM ledger_acts WHERE code = ?"), {code});
    if (!row) return std::nullopt;
    return AccountNameType{row->text(QStringLiteral("Name")), row->integer(QStringLiteral("Type"))};
}

// The first hit decides, so an account found both in daybok.recact and in bills reports
// JournalReceiving. Each statement given to the lambda needs exactly one mark, for the code.
AccountUse account_use(db::Database& db, qint64 code) {
    auto used = [&](const char* sql) {
        return db.query_one(QString::fromLatin1(sql), {code}).has_value();
    };
    if (used("SELECT 1 FROM daybok WHERE recact = ? LIMIT 1")) return AccountUse::JournalReceiving;
    if (used("SELECT 1 FROM daybok WHERE payact = ? LIMIT 1")) return AccountUse::JournalPaying;
    if (used("SELECT 1 FROM bills WHERE code = ? LIMIT 1")) return AccountUse::Bills;
    if (used("SELECT 1 FROM inventory WHERE sup_code = ? LIMIT 1")) return AccountUse::Inventory;
    return AccountUse::None;
}

// Using instr instead of LIKE keeps % and _ in the text ordinary characters. Both sides are put in
// capitals, so "ram" finds "Sriram Stores".
std::vector<AccountNameCity> accounts_named_like(db::Database& db, const QString& text) {
    std::vector<AccountNameCity> out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT Name, city, Type FROM ledger_acts "
                                 "WHERE instr(upper(Name), upper(?)) > 0 ORDER BY Name"),
                  {text}))
        out.push_back({r.text(QStringLiteral("Name")), r.text(QStringLiteral("city")),
                       r.integer(QStringLiteral("Type"))});
    return out;
}

AccountLists account_lists(db::Database& db) {
    AccountLists l;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT Name, code FROM ledger_grps ORDER BY Name")))
        if (!is_reserved_group(r.integer(QStringLiteral("code"))))
            l.groups.push_back({r.text(QStringLiteral("Name")), r.integer(QStringLiteral("code"))});
    // Reads the first column of each row, so the wanted one must lead the SELECT. Blank values are
    // dropped.
    auto texts = [&](const QString& sql, const db::Params& p = {}) {
        QStringList out;
        for (const db::Row& r : db.query(sql, p)) {
            const QString v = r.at(0).toString();
            if (!v.trimmed().isEmpty()) out << v;
        }
        return out;
    };
    // Parent holds the root of a group's subtree, so areas also come from groups nested deeper
    // below credit customers. A NULL lzone drops out too, since comparing NULL with '-' is not
    // true.
    l.areas = texts(QStringLiteral("SELECT DISTINCT a.lzone FROM ledger_acts a, ledger_grps g "
                                   "WHERE a.lzone <> '-' AND a.Type = g.code AND g.Parent = ? "
                                   "ORDER BY a.lzone"),
                    {grp_credit_customers});
    l.states = texts(
        QStringLiteral("SELECT DISTINCT State FROM ledger_acts WHERE State <> '-' ORDER BY State"));
    l.cities = texts(
        QStringLiteral("SELECT DISTINCT city FROM ledger_acts WHERE city <> '-' ORDER BY city"));
    // This list takes type SR alone, while rep_name finds a representative by code whatever the
    // type.
    for (const db::Row& r : db.query(QStringLiteral("SELECT code, name FROM reps WHERE type = ?"),
                                     {QStringLiteral("SR")}))
        l.reps.push_back({r.text(QStringLiteral("name")), r.integer(QStringLiteral("code"))});
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT Name, code, city FROM ledger_acts ORDER BY Name")))
        l.accounts.push_back(
            {r.text(QStringLiteral("Name")) + QStringLiteral(">>") + r.text(QStringLiteral("city")),
             r.integer(QStringLiteral("code"))});
    return l;
}

}  // namespace qb::masters::store
