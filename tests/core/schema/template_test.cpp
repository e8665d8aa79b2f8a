// The template company file and the password hashes.

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/password.h"
#include "core/schema/schema.h"
#include "core/schema/template.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

using db::Database;
using db::OpenMode;

// Each test gets a template of its own, so rows that one test adds never reach another. The
// database is declared after the directory and is therefore destroyed first, which closes the file
// before its directory goes.
class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file(schema::kTemplateFileName);
        // The date is fixed so that the expected values can be written out. It sets the accounting
        // year and the default dates that are checked further down.
        schema::make_template(path, QDate(2024, 6, 15));
        db = Database::open(path, OpenMode::Shared);
    }
    testing::TempProgramDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

TEST_F(TemplateTest, HoldsEveryDeclaredTableAndColumn) {
    // The declarations are the expected side here, so a table or column added to them is covered
    // at once. A missing table stops the test, while wrong columns are all reported.
    for (const schema::Table& t : schema::company_tables()) {
        ASSERT_TRUE(db->has_table(t.name)) << t.name.toStdString();
        for (const schema::Column& c : t.columns)
            EXPECT_EQ(db->declared_type(t.name, c.name), c.type)
                << (t.name + u'.' + c.name).toStdString();
    }
}

// A root group is one whose Parent is its own code, such as 23 with Parent 23. The inserted group
// has Parent 23 but its own, higher code, and so sits below that root.
TEST_F(TemplateTest, HoldsTheFixedGroupCodesAsRoots) {
    const int fixed[] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                         34, 35, 36, 37, 38, 69, 70, 72, 73, 91, 92};
    for (int code : fixed) {
        auto row = db->query_one(QStringLiteral("SELECT Parent, p_type FROM ledger_grps WHERE code = ?"),
                                 {code});
        ASSERT_TRUE(row) << code;
        EXPECT_EQ(row->integer(QStringLiteral("Parent")), code);
    }
    for (const char* primary : {"Asset", "Liabilities", "Income", "Expense"})
        EXPECT_TRUE(db->query_one(QStringLiteral("SELECT code FROM ledger_grps WHERE Name = ?"),
                                  {QString::fromLatin1(primary)}))
            << primary;
    // A group that a user adds is numbered above the fixed codes.
    db->exec(QStringLiteral("INSERT INTO ledger_grps (Name, d_type, p_type, Parent) "
                            "VALUES ('Local Suppliers', 'Sundry Creditors', 'Liabilities', 23)"));
    // The insert names no code, so the file gives the number. It has to be above the fixed range,
    // or a group made by a user could take a code that is reserved.
    EXPECT_GT(db->last_insert_id(), schema::kLastFixedGroupCode);
}

// Accounts that feed a purchase-register column have P in kst and the column's number in cst. For
// the check on repeated columns, the distinct count less the full count is 0 when every number
// occurs once; one repeat would give -1.
TEST_F(TemplateTest, HoldsTheDefaultAccountsWithTheirRegisterMarks) {
    // As codes are unique, 51 rows between 1 and 51 mean that no number in the range is missing.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ledger_acts WHERE code BETWEEN 1 AND 51"))
                  .toInt(),
              51);
    struct Case {
        int code, group;
        const char *kst, *cst;
    };
    // Read {12, 34, "P", "1"} as account 12 in group 34, holding register column 1. Accounts with
    // two dashes, such as 2 and 45, have no column. Codes 49 and 50 are the pair that the upgrade
    // adds to older files.
    const Case cases[] = {{2, 27, "-", "-"},  {3, 27, "-", "-"},  {5, 69, "P", "2"},
                          {8, 30, "P", "8"},  {10, 29, "P", "7"}, {12, 34, "P", "1"},
                          {13, 34, "P", "3"}, {14, 34, "P", "5"}, {15, 69, "P", "4"},
                          {41, 73, "P", "6"}, {45, 29, "-", "-"}, {49, 34, "P", "9"},
                          {50, 69, "P", "10"}};
    for (const Case& c : cases) {
        auto row = db->query_one(QStringLiteral("SELECT * FROM ledger_acts WHERE code = ?"), {c.code});
        ASSERT_TRUE(row) << c.code;
        EXPECT_EQ(row->integer(QStringLiteral("Type")), c.group) << c.code;
        EXPECT_EQ(row->text(QStringLiteral("kst")), QLatin1String(c.kst)) << c.code;
        EXPECT_EQ(row->text(QStringLiteral("cst")), QLatin1String(c.cst)) << c.code;
    }
    // Each purchase-register column is held by exactly one account.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT cst) - COUNT(*) FROM ledger_acts "
                                        "WHERE kst = 'P'"))
                  .toInt(),
              0);
    // The code is unique.
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO ledger_acts (code, Name) VALUES (2, 'X')")),
                 db::DbError);
}

TEST_F(TemplateTest, HoldsOneSettingsRowAndTheSuperUserWithoutAUsablePassword) {
    const auto rows = db->query(QStringLiteral("SELECT * FROM super"));
    ASSERT_EQ(rows.size(), 1u);
    // The year runs from April to March, so 15 June 2024 falls in the one that starts on 1 April
    // 2024 and ends on 31 March 2025.
    EXPECT_EQ(rows[0].date(QStringLiteral("dt1")), QDate(2024, 4, 1));
    EXPECT_EQ(rows[0].date(QStringLiteral("dt2")), QDate(2025, 3, 31));
    EXPECT_EQ(rows[0].integer(QStringLiteral("cont_vat")), 1);
    auto user = db->query_one(QStringLiteral("SELECT * FROM users WHERE userid = 1"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->text(QStringLiteral("user")), schema::kSuperUserName);
    // Even an empty password is refused, so nobody gets in as the super user of a bare template.
    // Laying out the program directory is what gives this user a working password.
    EXPECT_FALSE(verify_password(user->text(QStringLiteral("password")), QString()));
}

// Each case stores a name in one spelling and looks it up in another with a plain equals sign. The
// rule therefore has to sit in the column itself, not in the queries.
TEST_F(TemplateTest, NamesCompareWithoutCase) {
    struct Case {
        const char *insert, *lookup;
    };
    // The last cases use SELECT 1 as an insert that does nothing, because the template already
    // holds the rows they look for.
    const Case cases[] = {
        {"INSERT INTO manufacturers (man_name, shortname) VALUES ('Cipla Ltd', 'CIP')",
         "SELECT COUNT(*) FROM manufacturers WHERE man_name = 'CIPLA LTD' AND shortname = 'cip'"},
        {"INSERT INTO medicines (mname, packing) VALUES ('Vitamin C', '10')",
         "SELECT COUNT(*) FROM medicines WHERE mname = 'VITAMIN c'"},
        {"INSERT INTO category (Name) VALUES ('TABLETS')",
         "SELECT COUNT(*) FROM category WHERE Name = 'tablets'"},
        {"INSERT INTO customers (Name) VALUES ('Ravi Kumar')",
         "SELECT COUNT(*) FROM customers WHERE Name = 'RAVI KUMAR'"},
        {"INSERT INTO employee (Name, salary) VALUES ('Anil', '5000')",
         "SELECT COUNT(*) FROM employee WHERE Name = 'anil'"},
        {"INSERT INTO doctors (doctors) VALUES ('DR RAO')",
         "SELECT COUNT(*) FROM doctors WHERE doctors = 'Dr Rao'"},
        {"INSERT INTO pre (pre) VALUES ('RETAIL')", "SELECT COUNT(*) FROM pre WHERE pre = 'retail'"},
        {"SELECT 1", "SELECT COUNT(*) FROM ledger_acts WHERE Name = 'cash sales'"},
        {"SELECT 1", "SELECT COUNT(*) FROM ledger_grps WHERE Name = 'SUNDRY DEBTORS'"},
        {"SELECT 1", "SELECT COUNT(*) FROM users WHERE user = 'super'"},
    };
    for (const Case& c : cases) {
        db->exec(QString::fromLatin1(c.insert));
        // The count must be exactly 1, so a lookup that matches other rows as well fails just like
        // one that finds nothing.
        EXPECT_EQ(db->scalar(QString::fromLatin1(c.lookup)).toInt(), 1) << c.lookup;
    }
    // A second user whose name differs only in case is refused.
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO users (user) VALUES ('Super')")), db::DbError);
}

TEST_F(TemplateTest, NewRowsTakeTheDeclaredDefaults) {
    db->exec(QStringLiteral("INSERT INTO medicines (mname, packing) VALUES ('A', '10')"));
    auto row = db->query_one(QStringLiteral("SELECT * FROM medicines"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("ext2")), QStringLiteral("-"));
    EXPECT_EQ(row->integer(QStringLiteral("com")), 0);
    // The date is the one given when the template was made, not the day of the insert. It is part
    // of the column's definition in the file, so later rows get it too.
    EXPECT_EQ(row->date(QStringLiteral("prod_dt")), QDate(2024, 6, 15));
    db->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno) VALUES ('RV', 1)"));
    auto entry = db->query_one(QStringLiteral("SELECT * FROM daybok"));
    ASSERT_TRUE(entry);
    // The insert gives only the type and number of the voucher. The amount must then read as zero
    // and the narration as a dash, so code that reads entries meets no nulls in them.
    EXPECT_EQ(entry->currency(QStringLiteral("amount")), Currency());
    EXPECT_EQ(entry->text(QStringLiteral("narration")), QStringLiteral("-"));
    EXPECT_FALSE(entry->yes(QStringLiteral("modify")));
}

TEST_F(TemplateTest, StoredQueriesRunWithTheirParameters) {
    // Product 1 names supplier 7 in sup1 and product 2 names none, although the batches of both
    // come from supplier 7. The queries below tell the two apart by this.
    db->exec(QStringLiteral("INSERT INTO medicines (mcode, mname, packing, sup1) VALUES (1, 'A', '10', 7), "
                            "(2, 'B', '10', 0)"));
    db->exec(QStringLiteral("INSERT INTO inventory (mcode, a_sqty, sup_code, op, pur_sqty) VALUES "
                            "(1, 5, 7, 0, 2), (2, 3, 7, 0, 1)"));
    db->exec(QStringLiteral("INSERT INTO bills (medcode, inv_date, sqty) VALUES (1, '2024-06-01', 1)"));
    // Product 1 sold after 1 May: only product 2's batch is unsold.
    const auto unsold = db->run_query(QStringLiteral("q1"), {QDate(2024, 5, 1)});
    ASSERT_EQ(unsold.size(), 1u);
    EXPECT_EQ(unsold[0].integer(QStringLiteral("mcode")), 2);
    // The sale is dated 1 June, and asking from that same day gives both batches. A sale on the
    // given day does not count, only one after it.
    EXPECT_EQ(db->run_query(QStringLiteral("q1"), {QDate(2024, 6, 1)}).size(), 2u);

    const auto order = db->run_query(QStringLiteral("query7"), {7, 7, 7});
    // Only product 1 comes back, with the 5 pieces of its batch. Product 2 has a batch from
    // supplier 7 too, but its sup1 is 0.
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0].integer(QStringLiteral("mccode")), 1);
    EXPECT_EQ(order[0].real(QStringLiteral("sumofa_sqty")), 5.0);
    const auto best = db->run_query(QStringLiteral("query6"), {2});
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].integer(QStringLiteral("sup")), 7);
    for (const QString& name : schema::stored_query_names()) {
        // The queries differ in how many values they take: three for names that start with query,
        // apart from query6, and one for the rest. A new stored query has to fit this rule or get
        // its own case here.
        const bool by_supplier = name.startsWith(QStringLiteral("query")) && name != u"query6";
        // Zeros need not match any row. The point is that every stored query can be prepared and
        // run against the template's tables.
        EXPECT_NO_THROW(db->run_query(name, by_supplier ? db::Params{0, 0, 0} : db::Params{0}))
            << name.toStdString();
    }
}

// Hashing the same password twice must give two different texts, so stored hashes cannot be
// compared with each other. The only way to check a password is verify_password.
TEST(PasswordTest, HashesVerifyOnlyTheirOwnPassword) {
    const QString stored = hash_password(QStringLiteral("s3cret Word"));
    EXPECT_TRUE(is_password_hash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    EXPECT_NE(stored, hash_password(QStringLiteral("s3cret Word")));  // salted
    struct Case {
        const char* typed;
        bool ok;
    };
    // Each wrong entry is close to the right one: another case, nothing at all, or one trailing
    // space. The space shows that typed text is not trimmed.
    const Case cases[] = {{"s3cret Word", true}, {"s3cret word", false}, {"", false}, {"s3cret Word ", false}};
    for (const Case& c : cases)
        EXPECT_EQ(verify_password(stored, QString::fromLatin1(c.typed)), c.ok) << c.typed;
    // A clear-text or empty stored password is not a hash and never verifies.
    for (const char* old : {"", "secret", "$argon2id$broken"}) {
        // The same text is passed as stored and as typed, so a fallback to plain comparison would
        // let it through. The third one starts like a hash but is broken, and must give false
        // rather than throw.
        EXPECT_FALSE(verify_password(QString::fromLatin1(old), QString::fromLatin1(old))) << old;
    }
    EXPECT_FALSE(is_password_hash(QStringLiteral("secret")));
}

}  // namespace
}  // namespace qb
