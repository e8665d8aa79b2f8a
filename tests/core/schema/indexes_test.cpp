// The lookups the billing, purchase, voucher and report queries make are
// answered through an index, on a new file and on an upgraded older one.
#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/schema/upgrade.h"
#include "older_file.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

using db::Database;
using db::OpenMode;

// One expectation: running sql with params must make SQLite choose the index named here. The table
// may hold the same index more than once, under different queries, so code that loops over it must
// cope with repeated names.
struct Lookup {
    // Compared as text with the query plan and put into DROP INDEX as it stands, so it must be
    // spelt exactly as in the schema.
    const char* index;
    const char* sql;
    // Bound by position: one value for each ? in sql, in the same order, and empty when the query
    // has none.
    db::Params params;
};

// Each index with the query that needs it.
const Lookup kLookups[] = {
    {"bills_day_sales",
     "SELECT medcode, op, SUM(sqty) FROM bills WHERE inv_date >= ? AND inv_date <= ? "
     "GROUP BY medcode, op",
     {QDate(2026, 4, 1), QDate(2026, 4, 30)}},
    {"bills_product_day",
     "SELECT 1 FROM bills WHERE medcode = ? AND inv_date >= ?",
     {7, QDate(2026, 4, 1)}},
    {"bills_srno", "SELECT MAX(srno) FROM bills", {}},
    {"daybok_date",
     "SELECT * FROM daybok WHERE Date >= ? AND Date <= ? ORDER BY Date",
     {QDate(2026, 4, 1), QDate(2026, 4, 30)}},
    {"daybok_vno", "SELECT MAX(vno) FROM daybok", {}},
    {"daybok_recact_date",
     "SELECT SUM(amount) FROM daybok WHERE recact = ? AND Date >= ? AND Date < ?",
     {7, QDate(2026, 4, 1), QDate(2026, 5, 1)}},
    {"daybok_payact_date",
     "SELECT SUM(amount) FROM daybok WHERE payact = ? AND Date < ?",
     {7, QDate(2026, 4, 1)}},
    {"daybok_settled_bill",
     "SELECT SUM(amount) FROM daybok WHERE adj1 = ? AND adj1_vtype = ?",
     {12, QStringLiteral("PR")}},
    {"inventory_vdate",
     "SELECT * FROM inventory WHERE vdate >= ? AND vdate <= ?",
     {QDate(2026, 4, 1), QDate(2026, 4, 30)}},
    {"inventory_prno", "SELECT MAX(prno) FROM inventory", {}},
    {"inventory_supplier_op", "SELECT * FROM inventory WHERE sup_code = ? AND op = ?", {5000, 0}},
    // a kind's lots: either index led by the kind serves; the planner takes this one
    {"inventory_op_bill_date", "SELECT * FROM inventory WHERE op = ?", {4}},
    {"inventory_op_bill_date",
     "SELECT * FROM inventory WHERE op = ? AND pur_bill_dt >= ?",
     {3, QDate(2026, 4, 1)}},
    {"bills_doctor", "SELECT MIN(doctor) FROM bills WHERE doctor > ?", {QStringLiteral("")}},
    {"inventory_op_vat", "SELECT MIN(ch_vat) FROM inventory WHERE op = ? AND ch_vat > ?", {3, 5.0}},
    {"bills_vat_tax", "SELECT MIN(vat_tax) FROM bills WHERE vat_tax > ?", {5.0}},
    // a kind's lots in bill order, sorted as report statements sort them
    {"inventory_bill_order",
     "SELECT batch FROM inventory WHERE (op < ? OR op IS NULL) ORDER BY "
     "coalesce(substr(pur_bill_dt, 1, 10), ''), coalesce(pur_bill_no, '') COLLATE BINARY, "
     "coalesce(counter, 0)",
     {2}},
};

// Asks SQLite how it would run the query, without running it, so the tables need no matching rows.
// Each step of the plan is one row whose detail column is text such as "SEARCH bills USING INDEX
// bills_product_day (medcode=? AND inv_date>?)"; the steps are joined so that one search covers
// them all.
QString plan(Database& db, const Lookup& l) {
    QStringList steps;
    for (const db::Row& r :
         db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(l.sql), l.params))
        steps << r.text(QStringLiteral("detail"));
    return steps.join(QStringLiteral("; "));
}

// EXPECT rather than ASSERT lets the loop go on after a miss, so one run lists each lookup that
// lost its index, with its plan.
void expect_every_lookup_indexed(Database& db) {
    for (const Lookup& l : kLookups) {
        const QString p = plan(db, l);
        // SQLite writes "USING INDEX name" or, when the index alone holds the needed columns,
        // "USING COVERING INDEX name". Searching for "INDEX " and the name accepts both.
        EXPECT_TRUE(p.contains(QStringLiteral("INDEX ") + QString::fromLatin1(l.index)))
            << l.sql << "\n  plan: " << p.toStdString();
    }
}

TEST(Indexes, EveryLookupOfTheCompanyFileUsesItsIndex) {
    testing::TempProgramDir dir;
    const QString file = testing::make_company(dir, QStringLiteral("shop"));
    // No upgrade is run here, so the indexes must come from the creation of the company file
    // itself.
    auto db = Database::open(file, OpenMode::SharedReadOnly);
    expect_every_lookup_indexed(*db);
}

TEST(Indexes, TheUpgradeGivesThemToAnOlderFile) {
    testing::TempProgramDir dir;
    const QString file = dir.file(QStringLiteral("Old.qdt"));
    testing::make_older_company_file(file);
    {
        auto db = Database::open(file, OpenMode::Exclusive);
        // Dropping them first makes the upgrade build each one, whatever the older file already
        // had. IF EXISTS is needed even so: inventory_op_bill_date is listed twice, and its second
        // drop finds nothing.
        for (const Lookup& l : kLookups)
            db->exec(QStringLiteral("DROP INDEX IF EXISTS ") + QString::fromLatin1(l.index));
        // The result's created list names each index as "index " plus its name, for example "index
        // bills_srno".
        const auto r = schema::upgrade_company_file(*db);
        for (const Lookup& l : kLookups)
            EXPECT_TRUE(r.created.contains(QStringLiteral("index ") + QString::fromLatin1(l.index)))
                << l.index;
    }
    // Opened afresh once the block above has released the exclusive handle, so the plans come from
    // what the upgrade left in the file.
    auto db = Database::open(file, OpenMode::SharedReadOnly);
    expect_every_lookup_indexed(*db);
}

// An index that a wider one took over is dropped, so no write keeps it up.
TEST(Indexes, TheUpgradeDropsTheIndexesThatWiderOnesReplaced) {
    testing::TempProgramDir dir;
    const QString file = dir.file(QStringLiteral("Old.qdt"));
    testing::make_older_company_file(file);
    // Index name, table and column. Each is a single-column index; a wider index that starts with
    // the same column, as daybok_recact_date does for recact, answers the same lookups.
    const char* const replaced[][3] = {{"daybok_recact", "daybok", "recact"},
                                       {"daybok_payact", "daybok", "payact"},
                                       {"bills_medcode", "bills", "medcode"},
                                       {"inventory_op", "inventory", "op"}};
    auto db = Database::open(file, OpenMode::Exclusive);
    // Puts the old indexes in place so that the upgrade has something to drop; the first statement
    // becomes CREATE INDEX daybok_recact ON daybok (recact). Names cannot be bound as parameters
    // in SQL, hence the text substitution.
    for (const auto& r : replaced)
        db->exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                     .arg(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
                          QString::fromLatin1(r[2])));
    schema::upgrade_company_file(*db);
    // The query gives 1 while the index is still in the schema table, so a null scalar means no
    // row was found and the index is gone.
    for (const auto& r : replaced)
        EXPECT_TRUE(db->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"),
                               {QString::fromLatin1(r[0])})
                        .isNull())
            << r[0];
}

}  // namespace
}  // namespace qb
