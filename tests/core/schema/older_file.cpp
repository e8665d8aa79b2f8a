/*
 * Builds a company file from the current schema declarations with the later additions filtered
 * out, fills it with rows, and turns a file's definitions and rows into one text. The upgrade
 * tests run the upgrade on such a file, check its rows one by one and compare the texts from
 * before and after a run. Both functions hold their own connection and let it go on return, so a
 * caller can open the file exclusively straight afterwards.
 */
#include "older_file.h"

#include "core/db/database.h"
#include "core/schema/schema.h"

namespace qb::testing {

void make_older_company_file(const QString& path, const QStringList& leave_out) {
    std::vector<schema::Table> tables;
    for (schema::Table t : schema::company_tables()) {
        if (leave_out.contains(t.name)) continue;
        // Filtering by step keeps this in line with the declarations: a field newly declared with
        // a step above 0 is missing here without a change to this code.
        std::erase_if(t.columns, [](const schema::Column& c) { return c.upgrade_step > 0; });
        std::erase_if(t.indexes, [](const schema::Index& ix) {
            return ix.name == u"NewIndex" || ix.name == u"PrimaryKey";
        });
        // The code column is addressed by position, so it must stay the first declared column of
        // ledger_acts and must not carry an upgrade step itself.
        if (t.name == u"ledger_acts") {
            t.columns[0].autonumber = true;
            t.columns[0].not_null = false;
            t.columns[0].default_sql.clear();
        }
        tables.push_back(t);
    }
    auto db = schema::create_database(path, tables);
    // With tables left out, an insert into a missing one throws and is passed over so that the
    // other rows still go in. For a full file the error goes on to the test.
    auto run = [&](const char* sql) {
        if (!leave_out.isEmpty()) {
            try {
                db->exec(QString::fromLatin1(sql));
            } catch (const db::DbError&) {
            }
        } else {
            db->exec(QString::fromLatin1(sql));
        }
    };
    run("INSERT INTO manufacturers (man_name, shortname) VALUES ('Cipla', 'CIP'), ('Sun', 'SUN')");
    run("INSERT INTO category (Name) VALUES ('TABLETS')");
    run("INSERT INTO medicines (mname, packing, manufacturer) VALUES ('Crocin', '10', 1), "
        "('Dolo', '15', 2)");
    run("INSERT INTO inventory (mcode, batch, a_sqty) VALUES (1, 'B1', 20), (2, 'B2', 30)");
    // The year end 2002-03-31 is the value the upgrade tests look for in the back-filled product
    // dates.
    run("INSERT INTO super (co_name, dt1, dt2) VALUES ('OLD FIRM', '2001-04-01', '2002-03-31')");
    run("INSERT INTO bills (op, inv_no_cash, medcode, sqty) VALUES (1, 1, 1, 2)");
    run("INSERT INTO daybok (vouctype, vno, amount, recact, payact) VALUES ('RV', 1, 1000000, 1, 20)");
    // Accounts with gaps in their AutoNumber codes, as deletions leave them.
    run("INSERT INTO ledger_acts (code, Name, Type, kst, cst) VALUES (1, 'CASH', 25, '-', '-'), "
        "(2, 'CASH SALES', 27, '-', '-'), (3, 'CREDIT SALES', 27, '-', '-'), "
        "(12, 'PURCHASE 4%', 34, 'P', '1'), (44, 'RENT', 30, '-', '-'), "
        "(60, 'ACME DISTRIBUTORS', 23, 'TIN1', '-')");
    run("INSERT INTO users (userid, user, password) VALUES (1, 'SUPER', 'plain')");
}

QString dump_database(const QString& path) {
    auto db = db::Database::open(path, db::OpenMode::SharedReadOnly);
    QString out;
    const auto objects = db->query(QStringLiteral(
        "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name"));
    for (const db::Row& o : objects) {
        out += o.text(QStringLiteral("sql")) + u'\n';
        if (o.text(QStringLiteral("type")) != u"table") continue;
        const QString name = o.text(QStringLiteral("name"));
        // Ordering by rowid makes two dumps of an unchanged file equal. Nulls are spelled out
        // below, so a null turning into empty text shows as a difference.
        for (const db::Row& r : db->query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i)
                cells << (r.at(i).isNull() ? QStringLiteral("NULL") : r.at(i).toString());
            out += name + u':' + cells.join(u'|') + u'\n';
        }
    }
    return out;
}

}  // namespace qb::testing
