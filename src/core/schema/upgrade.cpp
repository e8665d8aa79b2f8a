/*
 * Brings an older company file up to date in place. upgrade_company_file walks a fixed list of
 * steps, adding each missing field from its declaration and back-filling the rows, then defines
 * missing stored queries, converts yes/no values once, adds missing indexes and drops retired
 * ones. One step is special: it rebuilds the whole ledger_acts table in a transaction of its own.
 * Results and failures gather in one UpgradeResult that is passed along. The steps must come
 * before the conversion and the indexes, because both look at which fields the file has by then.
 */
#include "core/schema/upgrade.h"

#include <optional>

#include "core/db/database.h"
#include "core/password.h"
#include "core/schema/schema.h"
#include "core/schema/template.h"

namespace qb::schema {

namespace {

// What a step writes into the rows already there once its field is added.
// Default: the rows already there keep the field's default.
enum class Fill {
    Zero,
    One,
    Two,
    OldProductDate,
    Today,
    // Writes an empty value into the existing rows, replacing the field's default there; Default
    // leaves that default alone.
    Empty,
    // Not a value to write: it sends the step to rebuild_accounts, which fills the field itself.
    AccountRebuild,
    // This and the next two are hashed at upgrade time from the default codes that the template
    // also uses, so an upgraded file starts with the same access codes as a new one.
    CodeHash,
    VatAccountsCodeHash,
    VatPreparationCodeHash,
    Default
};

// The position in the list sets the order of the run. The number is read in one place only, where
// step 33 also makes an index.
struct Step {
    int number;
    const char* table;
    const char* field;
    Fill fill;
};

const Step kSteps[] = {
    {1, "manufacturers", "old_code", Fill::Zero},
    {2, "category", "old_code", Fill::Zero},
    {3, "medicines", "ord1", Fill::Zero},
    {4, "medicines", "ord2", Fill::Zero},
    {5, "medicines", "ord3", Fill::Zero},
    {6, "medicines", "ord1dt", Fill::OldProductDate},
    {7, "medicines", "ord2dt", Fill::OldProductDate},
    {8, "medicines", "ord3dt", Fill::OldProductDate},
    {9, "medicines", "ord1_sup", Fill::Zero},
    {10, "medicines", "ord2_sup", Fill::Zero},
    {11, "medicines", "ord3_sup", Fill::Zero},
    {12, "medicines", "sup1", Fill::Zero},
    {13, "medicines", "sup2", Fill::Zero},
    {14, "medicines", "sup3", Fill::Zero},
    {15, "medicines", "old_code", Fill::Zero},
    {16, "medicines", "prod_dt", Fill::OldProductDate},
    {17, "inventory", "mrp_inv", Fill::Zero},
    {18, "inventory", "sale_bill", Fill::Zero},
    {19, "inventory", "sale_type", Fill::Zero},
    {20, "inventory", "sale_date", Fill::Today},
    {21, "inventory", "tax_type1", Fill::Zero},
    {22, "inventory", "tax_type2", Fill::Zero},
    {23, "inventory", "tax_type3", Fill::Zero},
    {24, "super", "un_acc", Fill::Zero},
    {25, "super", "use_mrp", Fill::Zero},
    {26, "super", "batch_list", Fill::Zero},
    {27, "super", "cont_vat", Fill::One},
    {28, "super", "no_tax", Fill::Zero},
    {29, "super", "package1", Fill::Two},
    {30, "bills", "packing", Fill::Zero},
    {31, "super", "wh", Fill::Zero},
    {32, "super", "use_trans", Fill::Zero},
    {33, "bills", "inv_no_kit", Fill::Zero},
    {34, "daybok", "add3_amt", Fill::Empty},
    {35, "ledger_acts", "v5_code", Fill::AccountRebuild},
    {36, "super", "tshoot_code", Fill::CodeHash},
    {37, "super", "vatacc_code", Fill::VatAccountsCodeHash},
    {38, "super", "vatprep_code", Fill::VatPreparationCodeHash},
    {39, "ledger_acts", "extra1", Fill::Default},
    {40, "ledger_acts", "extra2", Fill::Default},
    {41, "ledger_acts", "ex_text1", Fill::Default},
    {42, "ledger_acts", "ex_text2", Fill::Default},
    {43, "ledger_acts", "ex_text3", Fill::Default},
    {44, "ledger_acts", "tdate", Fill::Default},
    {45, "ledger_acts", "ex_num2", Fill::Zero},
    {46, "ledger_acts", "ex_num3", Fill::Zero},
    {47, "ledger_acts", "act", Fill::Zero},
    {48, "ledger_acts", "bool2", Fill::Zero},
    {49, "compose", "old_code", Fill::Zero},
    {50, "inventory", "carried_sold", Fill::Zero},
};

// Products that were there before their ordering dates existed get this date.
const QDate kOldProductDate(2002, 3, 31);

// Values for an account that an older file may lack. They repeat the entries of the same codes in
// the template's account list, so a change to one belongs in the other too. type is the ledger
// group's code.
struct NewAccount {
    int code;
    const char* name;
    const char* kst;
    const char* cst;
    const char* addr1;
    int type;
};

const NewAccount kNewAccounts[] = {
    {49, "VAT PURCHASES 4%", "P", "9", "PUR 4%", 34},
    {50, "INPUT VAT 4%", "P", "10", "VAT 4%", 69},
};

// Makes a name usable as an SQL identifier; a quote inside it is doubled, so a"b becomes "a""b".
QString quote(const QString& name) {
    QString n = name;
    n.replace(QChar(u'"'), QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Empty takes the default branch. Default and AccountRebuild would as well, but the caller handles
// both before it asks for a value.
QVariant fill_value(Fill fill, const QDate& today) {
    switch (fill) {
        case Fill::Zero: return 0;
        case Fill::One: return 1;
        case Fill::Two: return 2;
        case Fill::OldProductDate: return kOldProductDate;
        case Fill::Today: return today;
        case Fill::CodeHash: return hash_password(kDefaultMaintenanceCode);
        case Fill::VatAccountsCodeHash: return hash_password(kDefaultVatAccountsCode);
        case Fill::VatPreparationCodeHash: return hash_password(kDefaultVatPreparationCode);
        default: return QVariant();  // rows already there stay empty
    }
}

QString failure(const QString& what, const db::DbError& e) {
    return what + QStringLiteral(": ") + e.message();
}

// Turns ledger_acts.code from an AutoNumber into a plain number that keeps
// every account's code, then adds the accounts 49 and 50 where their codes
// are free. One transaction: either all of it happens or the file is left
// as it was (the next login tries again).
void rebuild_accounts(db::Database& db, const Column& v5, const QDate& today, UpgradeResult& r) {
    // Null when the table is not declared; the rebuild then relies on the file's own column list
    // and makes no indexes.
    const Table* decl = company_table(QStringLiteral("ledger_acts"));
    db::Transaction txn(db);
    // The presence of v5_code is what tells a later run that the rebuild was done, so it is added
    // inside the transaction and goes away again if anything below fails.
    db.exec(QStringLiteral("ALTER TABLE ledger_acts ADD COLUMN ") + column_definition(v5, today));
    db.exec(QStringLiteral("UPDATE ledger_acts SET v5_code = code"));

    // The new table: code first, a plain unique number; every other field as it is.
    QStringList defs{QStringLiteral("\"code\" INTEGER NOT NULL DEFAULT 0")};
    // names and sources run in parallel, target field and the field it is read from. Only this
    // first pair differs: code is filled from v5_code.
    QStringList names{QStringLiteral("code")};
    QStringList sources{QStringLiteral("v5_code")};
    // Read after the ALTER above, so v5_code is in the list and is carried into the new table.
    for (const db::Row& col : db.query(QStringLiteral("PRAGMA table_info(ledger_acts)"))) {
        const QString name = col.text(QStringLiteral("name"));
        // code already stands first in the definitions; a second one would make the CREATE TABLE
        // fail.
        if (name.compare(QStringLiteral("code"), Qt::CaseInsensitive) == 0) continue;
        const Column* known = decl ? decl->column(name) : nullptr;
        QString def;
        if (known) {
            def = column_definition(*known, today);
        } else {
            // A field the declaration does not know is kept with the type and default the file
            // gives it, so its data survives. The default comes from SQLite as SQL text and is
            // appended without quoting.
            def = quote(name) + u' ' + col.text(QStringLiteral("type"));
            if (!col.is_null(QStringLiteral("dflt_value")))
                def += QStringLiteral(" DEFAULT ") + col.text(QStringLiteral("dflt_value"));
        }
        defs << def;
        names << quote(name);
        sources << quote(name);
    }
    // Taken before the table is dropped, to compare with the rebuilt one.
    const qint64 before = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ledger_acts")).toLongLong();
    db.exec(QStringLiteral("DROP TABLE IF EXISTS ledger_acts_v5"));
    // CREATE TABLE AS copies the rows but no keys or indexes, which is enough for a holding copy.
    // The old table can then be dropped and its name used again.
    db.exec(QStringLiteral("CREATE TABLE ledger_acts_v5 AS SELECT * FROM ledger_acts"));
    db.exec(QStringLiteral("DROP TABLE ledger_acts"));
    db.exec(QStringLiteral("CREATE TABLE ledger_acts (") + defs.join(QStringLiteral(", ")) + u')');
    // Both column lists are written out, so the copy does not depend on the order of fields in the
    // old file.
    db.exec(QStringLiteral("INSERT INTO ledger_acts (%1) SELECT %2 FROM ledger_acts_v5")
                .arg(names.join(QStringLiteral(", ")), sources.join(QStringLiteral(", "))));
    // Two tests: the row count must be the same, and every saved code must be found in the new
    // table. Equal counts alone would not show a changed code.
    const qint64 after = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ledger_acts")).toLongLong();
    const qint64 lost = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ledger_acts_v5 WHERE v5_code NOT IN "
                                                 "(SELECT code FROM ledger_acts)"))
                            .toLongLong();
    // The throw skips the commit, and the caller lists the failure and goes on with the next step.
    if (after != before || lost != 0)
        throw db::DbError(QStringLiteral("account codes would be lost"), QString(), 1, 1);
    db.exec(QStringLiteral("DROP TABLE ledger_acts_v5"));
    // Dropping the old table dropped its indexes too, so the declared ones are made again on the
    // new table.
    if (decl)
        for (const QString& sql : create_index_sql(*decl)) db.exec(sql);

    // A code the user's own account holds is not overwritten. It is reported as a clash, and the
    // other account is still tried.
    for (const NewAccount& a : kNewAccounts) {
        const auto taken = db.query_one(QStringLiteral("SELECT Name FROM ledger_acts WHERE code = ?"), {a.code});
        if (taken) {
            r.clashes << QStringLiteral("account %1 not added: the code belongs to \"%2\"")
                             .arg(a.code)
                             .arg(taken->text(QStringLiteral("Name")));
            continue;
        }
        db.exec(QStringLiteral("INSERT INTO ledger_acts (code, Name, kst, cst, addr1, Type) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {a.code, QString::fromLatin1(a.name), QString::fromLatin1(a.kst),
                 QString::fromLatin1(a.cst), QString::fromLatin1(a.addr1), a.type});
    }
    txn.commit();
    // Set after the commit, so a rebuild that failed does not count as a change.
    r.accounts_rebuilt = true;
}

// Older files stored true as 1; every yes/no field of the company tables
// holds -1 for true from now on. One statement per table, one transaction.
void convert_yes_no(db::Database& db, UpgradeResult& r) {
    // The mark at the end belongs to the same transaction: SQLite keeps user_version in the
    // database header, so it is committed or rolled back together with the converted rows.
    db::Transaction txn(db);
    for (const Table& t : company_tables()) {
        if (!db.has_table(t.name)) continue;
        QStringList sets, tests;
        for (const Column& c : t.columns) {
            // A declared field can still be missing from the file if its step failed; naming it
            // would make the statement for the whole table fail.
            if (c.type != QStringLiteral("YESNO") || !db.has_column(t.name, c.name)) continue;
            // Only 1 changes. 0, -1 and empty values go through ELSE as they are.
            sets << QStringLiteral("%1 = CASE WHEN %1 = 1 THEN -1 ELSE %1 END").arg(quote(c.name));
            // Joined by OR, these limit the update to rows that hold a 1 in at least one yes/no
            // field.
            tests << quote(c.name) + QStringLiteral(" = 1");
        }
        // Without a yes/no field the SET list would be empty, which is not valid SQL.
        if (sets.isEmpty()) continue;
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(quote(t.name), sets.join(QStringLiteral(", ")),
                         tests.join(QStringLiteral(" OR "))));
    }
    mark_yes_no_minus_one(db);
    txn.commit();
    r.yes_no_converted = true;
}

}  // namespace

void mark_yes_no_minus_one(db::Database& db) {
    db.exec_script(QStringLiteral("PRAGMA user_version = %1").arg(kYesNoMinusOneVersion));
}

// Read from the step list alone, so the answer is the same whatever a given file already holds.
QStringList upgrade_fields() {
    QStringList out;
    for (const Step& s : kSteps)
        out << QString::fromLatin1(s.table) + u'.' + QString::fromLatin1(s.field);
    return out;
}

UpgradeResult upgrade_company_file(db::Database& db, const QDate& today) {
    UpgradeResult r;
    for (const Step& s : kSteps) {
        const QString table = QString::fromLatin1(s.table);
        const QString field = QString::fromLatin1(s.field);
        const QString what = table + u'.' + field;
        const Table* decl = company_table(table);
        // The definition of a new field comes from the declaration. A step whose field is not
        // declared there adds nothing.
        const Column* col = decl ? decl->column(field) : nullptr;

        // Starts as true so that a check that throws leaves the step out. A missing table also
        // counts as present, since there is nothing to add the field to.
        bool present = true;
        try {
            present = !db.has_table(table) || db.has_column(table, field);
        } catch (const db::DbError& e) {
            r.failed << failure(what, e);
        }
        if (!present && col) {
            if (s.fill == Fill::AccountRebuild) {
                try {
                    rebuild_accounts(db, *col, today, r);
                    r.added << what;
                } catch (const db::DbError& e) {
                    r.failed << failure(QStringLiteral("account-code rebuild"), e);
                }
            } else {
                // Adding and back-filling are tried apart, so a failure names the part that
                // failed, and no fill is tried on a field that was not added.
                bool added = false;
                try {
                    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                .arg(quote(table), column_definition(*col, today)));
                    r.added << what;
                    added = true;
                } catch (const db::DbError& e) {
                    r.failed << failure(what, e);
                }
                if (added && s.fill != Fill::Default) {
                    try {
                        // Every row gets the value, which is right only because the field is new.
                        // On later runs the field is present and this is not reached, so values
                        // entered since then stay.
                        db.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(quote(table), quote(field)),
                                {fill_value(s.fill, today)});
                    } catch (const db::DbError& e) {
                        r.failed << failure(what + QStringLiteral(" back-fill"), e);
                    }
                }
            }
        }
        // Sits outside the test for a missing field, so a file that has inv_no_kit but not the
        // index gets it too. It follows the step's own work because the index needs the field.
        if (s.number == 33) {
            try {
                if (!db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' "
                                              "AND name = 'NewIndex'"))
                         .isValid()) {
                    db.exec(QStringLiteral("CREATE INDEX NewIndex ON bills (inv_no_kit)"));
                    r.created << QStringLiteral("index NewIndex");
                }
            } catch (const db::DbError& e) {
                r.failed << failure(QStringLiteral("index NewIndex"), e);
            }
        }
    }
    // Only a missing query is defined; one the file already has under that name keeps its text.
    for (const QString& name : {QStringLiteral("bil"), QStringLiteral("q1")}) {
        try {
            if (!db.named_query_sql(name)) {
                db.define_query(name, stored_query_sql(name));
                r.created << QStringLiteral("query ") + name;
            }
        } catch (const db::DbError& e) {
            r.failed << failure(QStringLiteral("query ") + name, e);
        }
    }
    try {
        // A file that was never marked reads 0 here. This comes after the steps so that a 1 they
        // back-filled into a yes/no field is turned into -1 as well.
        if (db.scalar(QStringLiteral("PRAGMA user_version")).toLongLong() < kYesNoMinusOneVersion)
            convert_yes_no(db, r);
    } catch (const db::DbError& e) {
        r.failed << failure(QStringLiteral("yes/no fields"), e);
    }
    // The lookup indexes of the declaration (bill numbers, serials, codes),
    // which an older file may lack; an index on a field the file lacks is skipped.
    for (const Table& t : company_tables()) {
        if (!db.has_table(t.name)) continue;
        for (const Index& ix : t.indexes) {
            bool ok = true;
            for (const QString& c : ix.needs()) ok = ok && db.has_column(t.name, c);
            // Index names in SQLite ignore case, so the search does too; otherwise a name in other
            // capitals would be missed and the CREATE would fail.
            if (!ok || !db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' "
                                                 "AND name = ? COLLATE NOCASE"),
                                  {ix.name})
                            .isNull())
                continue;
            // A table holding just this index gives the statements for it alone, so one failure is
            // listed under its own name and the others go on.
            Table one{t.name, {}, {ix}};
            try {
                for (const QString& sql : create_index_sql(one)) db.exec(sql);
                r.created << QStringLiteral("index ") + ix.name;
            } catch (const db::DbError& e) {
                r.failed << failure(QStringLiteral("index ") + ix.name, e);
            }
        }
    }
    // Indexes that newer ones above replace: dropped, so no write keeps them up.
    for (const char* retired :
         {"daybok_recact", "daybok_payact", "bills_medcode", "inventory_op"}) {
        try {
            if (db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' "
                                         "AND name = ? COLLATE NOCASE"),
                          {QString::fromLatin1(retired)})
                    .isNull())
                continue;
            // The name comes from the fixed list above, so it needs no quoting.
            db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + QString::fromLatin1(retired));
        } catch (const db::DbError& e) {
            r.failed << failure(QStringLiteral("index ") + QString::fromLatin1(retired), e);
        }
    }
    return r;
}

}  // namespace qb::schema
