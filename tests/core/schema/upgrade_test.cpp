// The schema upgrade of an older company file.

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/password.h"
#include "core/schema/schema.h"
#include "core/schema/template.h"
#include "core/schema/upgrade.h"
#include "older_file.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

using db::Database;
using db::OpenMode;

// Far from the 2002-03-31 year end of the older file, so a date filled in from the accounting year
// cannot be mistaken for one filled in from the day of the upgrade.
const QDate kUpgradeDay(2024, 7, 9);

// Only the path is set up here; each test makes the file itself, as some need tables left out or
// rows changed first. The upgrade opens the file exclusively, so the tests let go of their own
// connection before they call it, by a closed block or a reset.
class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override { path = dir.file(QStringLiteral("Old Firm.qdt")); }
    schema::UpgradeResult upgrade() {
        auto db = Database::open(path, OpenMode::Exclusive);
        return schema::upgrade_company_file(*db, kUpgradeDay);
    }
    std::unique_ptr<Database> open() { return Database::open(path, OpenMode::Shared); }
    testing::TempProgramDir dir;
    QString path;
};

TEST_F(UpgradeTest, AddsEveryFieldWithItsBackFill) {
    testing::make_older_company_file(path);
    const auto r = upgrade();
    EXPECT_TRUE(r.failed.isEmpty()) << r.failed.join(u'\n').toStdString();
    // The lists are compared with their order, so the upgrade has to report its fields in the
    // order in which they are declared as steps.
    EXPECT_EQ(r.added, schema::upgrade_fields());
    auto db = open();
    for (const QString& f : schema::upgrade_fields()) {
        // A field is named as table and column with a dot between: medicines.ord2dt splits into
        // medicines and ord2dt.
        const QString table = f.section(u'.', 0, 0), field = f.section(u'.', 1);
        EXPECT_EQ(db->declared_type(table, field), schema::company_table(table)->column(field)->type)
            << f.toStdString();
    }
    struct Case {
        const char* sql;
        QVariant expected;
    };
    // Each case reads a row that was there before the upgrade. Product dates come from the year
    // end in super, inventory sale dates from the day of the upgrade, and daybok.add3_amt is left
    // null.
    const Case cases[] = {
        {"SELECT old_code FROM manufacturers WHERE man_code = 2", 0},
        {"SELECT old_code FROM category", 0},
        {"SELECT ord3 + ord1_sup + sup2 + old_code FROM medicines WHERE mcode = 2", 0},
        {"SELECT ord1dt FROM medicines WHERE mcode = 1", QDate(2002, 3, 31)},
        {"SELECT ord3dt FROM medicines WHERE mcode = 2", QDate(2002, 3, 31)},
        {"SELECT prod_dt FROM medicines WHERE mcode = 2", QDate(2002, 3, 31)},
        {"SELECT sale_date FROM inventory WHERE counter = 1", kUpgradeDay},
        {"SELECT mrp_inv + sale_bill + sale_type + tax_type1 + tax_type3 FROM inventory "
         "WHERE counter = 2", 0},
        {"SELECT cont_vat FROM super", 1},
        {"SELECT package1 FROM super", 2},
        {"SELECT un_acc FROM super", false},
        {"SELECT batch_list + wh + use_trans FROM super", 0},
        {"SELECT inv_no_kit + packing FROM bills", 0},
        {"SELECT add3_amt FROM daybok", QVariant()},  // rows already there stay empty
        {"SELECT ex_num2 + ex_num3 + act + bool2 FROM ledger_acts WHERE code = 60", 0},
    };
    // The expected value picks the comparison: an empty QVariant asks for null, a date is compared
    // as a date, and anything else, false included, as a whole number.
    for (const Case& c : cases) {
        const QVariant v = db->scalar(QString::fromLatin1(c.sql));
        if (c.expected.isNull())
            EXPECT_TRUE(v.isNull()) << c.sql;
        else if (c.expected.metaType() == QMetaType::fromType<QDate>())
            EXPECT_EQ(v.toDate(), c.expected.toDate()) << c.sql;
        else
            EXPECT_EQ(v.toLongLong(), c.expected.toLongLong()) << c.sql;
    }
    // New rows get the declared defaults: products the date of the upgrade.
    db->exec(QStringLiteral("INSERT INTO medicines (mname, packing) VALUES ('New', '10')"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ord2dt FROM medicines WHERE mname = 'New'")).toDate(),
              kUpgradeDay);
    // The same column that stays null on the old entry must be 0 on a new one: the default works
    // for later inserts only and is not written back.
    db->exec(QStringLiteral("INSERT INTO daybok (vouctype, vno) VALUES ('PV', 1)"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT add3_amt FROM daybok WHERE vouctype = 'PV'")).toLongLong(), 0);
    // The index and the stored queries.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'NewIndex'")).isValid());
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'bills_inv_no_cash'"))
                    .isValid());
    EXPECT_TRUE(db->named_query_sql(QStringLiteral("bil")));
    // Both batches count as unsold although product 1 has a bill, because that bill was stored
    // without a date and so cannot be later than the one asked for.
    EXPECT_EQ(db->run_query(QStringLiteral("q1"), {QDate(2000, 1, 1)}).size(), 2u);  // no dated sale
}

// The upgrade rebuilds ledger_acts, and other tables refer to accounts by code, so the gaps
// between the codes must survive. A rebuild that numbered the rows afresh would turn 12 into 4 and
// 60 into 6.
TEST_F(UpgradeTest, AccountsKeepTheirCodesAndGainTheFourPercentAccounts) {
    testing::make_older_company_file(path);
    const auto r = upgrade();
    EXPECT_TRUE(r.accounts_rebuilt);
    EXPECT_TRUE(r.clashes.isEmpty());
    auto db = open();
    const auto rows = db->query(QStringLiteral("SELECT code, Name, Type, kst, cst, addr1 FROM ledger_acts "
                                               "ORDER BY code"));
    // Each account becomes one line of text, so a single comparison covers codes, names, groups
    // and marks, and shows at once if a row is missing or extra.
    QStringList got;
    for (const auto& row : rows)
        got << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(row.integer(QStringLiteral("code")))
                   .arg(row.text(QStringLiteral("Name")))
                   .arg(row.integer(QStringLiteral("Type")))
                   .arg(row.text(QStringLiteral("kst")), row.text(QStringLiteral("cst")),
                        row.text(QStringLiteral("addr1")));
    // The six old accounts are unchanged apart from the dash in the new addr1, and 49 and 50 have
    // come in between 44 and 60.
    EXPECT_EQ(got, (QStringList{"1 CASH 25 - - -", "2 CASH SALES 27 - - -", "3 CREDIT SALES 27 - - -",
                                "12 PURCHASE 4% 34 P 1 -", "44 RENT 30 - - -",
                                "49 VAT PURCHASES 4% 34 P 9 PUR 4%", "50 INPUT VAT 4% 69 P 10 VAT 4%",
                                "60 ACME DISTRIBUTORS 23 TIN1 - -"}));
    // The code is a plain unique number now: a new account gives its own.
    EXPECT_EQ(db->declared_type(QStringLiteral("ledger_acts"), QStringLiteral("code")), u"INTEGER");
    // v5_code must agree with the code on the accounts that were there before. The limit keeps the
    // added accounts 49 and 50 out of the check.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ledger_acts WHERE v5_code <> code AND code < 49"))
                  .toInt(),
              0);
    // Code 44 is taken by RENT, so the insert must fail: codes stay unique after the rebuild even
    // though the file no longer hands them out.
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO ledger_acts (code, Name) VALUES (44, 'X')")),
                 db::DbError);
    db->exec(QStringLiteral("INSERT INTO ledger_acts (code, Name) VALUES (61, 'NEW')"));
    // The rebuild must not leave a table of this name behind in the company file.
    EXPECT_FALSE(db->has_table(QStringLiteral("ledger_acts_v5")));
}

TEST_F(UpgradeTest, SecondRunChangesNothing) {
    testing::make_older_company_file(path);
    upgrade();
    // The text holds the definitions as well as the rows, so a second run that only rebuilt an
    // index or a table in another form would be noticed too.
    const QString after_first = testing::dump_database(path);
    const auto second = upgrade();
    // The result's own word and the content of the file are checked separately, as either could be
    // right without the other.
    EXPECT_FALSE(second.changed());
    EXPECT_TRUE(second.failed.isEmpty());
    EXPECT_EQ(testing::dump_database(path), after_first);
}

// Yes is stored as -1, but the older file may hold 1. Code that compares with -1 in SQL would miss
// such rows, so the upgrade converts them, once for each file.
TEST_F(UpgradeTest, YesNoFieldsStoredAsOneBecomeMinusOneOnce) {
    testing::make_older_company_file(path);
    {
        // The block closes this connection before the upgrade opens the file exclusively.
        auto db = open();
        // Only B1 is set. B2 stays at no, to show that the conversion leaves zeros alone.
        db->exec(QStringLiteral("UPDATE inventory SET purchased = 1 WHERE batch = 'B1'"));
        db->exec(QStringLiteral("UPDATE daybok SET post = 1, modify = 0"));
        db->exec(QStringLiteral("UPDATE bills SET transfer = 1"));
    }
    const auto first = upgrade();
    EXPECT_TRUE(first.yes_no_converted);
    EXPECT_TRUE(first.failed.isEmpty()) << first.failed.join(u'\n').toStdString();
    auto db = open();
    const auto count = [&](const char* sql) {
        return db->scalar(QString::fromLatin1(sql)).toLongLong();
    };
    // Multiplying by 1 gives the number as stored: in SQLite an expression has no declared type,
    // so nothing marks the result as a yes/no field to be translated.
    EXPECT_EQ(count("SELECT purchased * 1 FROM inventory WHERE batch = 'B1'"), -1);
    EXPECT_EQ(count("SELECT purchased * 1 FROM inventory WHERE batch = 'B2'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM daybok WHERE post = -1 AND modify = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bills WHERE transfer <> -1"), 0);
    // Read through the layer, -1 and any other non-zero value are yes.
    EXPECT_TRUE(db->query_one(QStringLiteral("SELECT purchased FROM inventory WHERE batch = 'B1'"))
                    ->yes(QStringLiteral("purchased")));
    // A true bound as a parameter must be stored as -1 as well, so rows written after the upgrade
    // agree with the converted ones.
    db->exec(QStringLiteral("UPDATE inventory SET purchased = ? WHERE batch = 'B2'"), {true});
    EXPECT_EQ(count("SELECT purchased * 1 FROM inventory WHERE batch = 'B2'"), -1);
    // Lets go of the file, which the next statements open again on their own.
    db.reset();
    // A later run leaves a value written since then alone.
    open()->exec(QStringLiteral("UPDATE bills SET transfer = 1"));
    // The 1 written just before is still 1 afterwards. The conversion therefore goes by whether it
    // has been done before, not by whether such values are present.
    EXPECT_FALSE(upgrade().yes_no_converted);
    EXPECT_EQ(open()->scalar(QStringLiteral("SELECT transfer * 1 FROM bills")).toLongLong(), 1);
}

// A company made from the current template must need nothing. If a field, index or account were
// added to the upgrade but not to the template, this run would change the file and the test would
// fail.
TEST_F(UpgradeTest, TemplateIsAlreadyUpToDate) {
    const QString company = testing::make_company(dir, QStringLiteral("Fresh"));
    const QString before = testing::dump_database(company);
    {
        auto db = Database::open(company, OpenMode::Exclusive);
        const auto r = schema::upgrade_company_file(*db, kUpgradeDay);
        EXPECT_FALSE(r.changed());
        EXPECT_TRUE(r.failed.isEmpty() && r.clashes.isEmpty());
    }
    // Compared with the text taken before the run, so a write that the result does not report is
    // caught as well.
    EXPECT_EQ(testing::dump_database(company), before);
}

TEST_F(UpgradeTest, TakenAccountCodesAreLeftAloneAndReported) {
    testing::make_older_company_file(path);
    {
        auto db = open();
        // Code 49 is one of the two that the upgrade wants for its own accounts, and this file
        // already uses it for a bank.
        db->exec(QStringLiteral("INSERT INTO ledger_acts (code, Name, Type) VALUES (49, 'STATE BANK', 26)"));
    }
    const auto r = upgrade();
    // One clash and not two: code 50 is free, so its account is still added. The user's account
    // keeps both its code and its name.
    ASSERT_EQ(r.clashes.size(), 1);
    EXPECT_TRUE(r.clashes[0].contains(QStringLiteral("49")));
    auto db = open();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM ledger_acts WHERE code = 49")).toString(),
              u"STATE BANK");
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Name FROM ledger_acts WHERE code = 50")).toString(),
              u"INPUT VAT 4%");
    // Six accounts from the older file, the bank added above and the new account 50 make 8.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ledger_acts")).toInt(), 8);
}

TEST_F(UpgradeTest, BackFillsOnlyTheFieldsItAdds) {
    testing::make_older_company_file(path);
    {
        // A partly upgraded file: cont_vat and ord1dt already there, with values of their own.
        auto db = open();
        // The values differ on purpose from what the upgrade would fill in: 0 where it writes 1,
        // and a date in 2010 where it writes 2002-03-31. Any overwriting shows.
        db->exec(QStringLiteral("ALTER TABLE super ADD COLUMN cont_vat INTEGER DEFAULT 0"));
        db->exec(QStringLiteral("ALTER TABLE medicines ADD COLUMN ord1dt DATE"));
        db->exec(QStringLiteral("UPDATE medicines SET ord1dt = '2010-01-05'"));
    }
    const auto r = upgrade();
    // A field that is already there is neither reported as added nor filled, while the missing
    // ones of the same table still are.
    EXPECT_FALSE(r.added.contains(QStringLiteral("super.cont_vat")));
    EXPECT_TRUE(r.added.contains(QStringLiteral("medicines.ord2dt")));
    auto db = open();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT cont_vat FROM super")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ord1dt FROM medicines WHERE mcode = 1")).toDate(),
              QDate(2010, 1, 5));
    // ord2dt was missing, so it gets the year end of the older file, next to the ord1dt that kept
    // its own date in the same row.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ord2dt FROM medicines WHERE mcode = 1")).toDate(),
              QDate(2002, 3, 31));
}

TEST_F(UpgradeTest, AFailingStatementDoesNotStopTheRest) {
    // No bills table: the index on it fails; the later steps still run.
    testing::make_older_company_file(path, {QStringLiteral("bills")});
    const auto r = upgrade();
    // The failure is collected in the result and does not come out as an exception. The entry
    // names the index, so the message can be traced to its statement.
    ASSERT_FALSE(r.failed.isEmpty());
    EXPECT_TRUE(r.failed.join(u' ').contains(QStringLiteral("NewIndex")));
    EXPECT_TRUE(r.added.contains(QStringLiteral("daybok.add3_amt")));
    // The rebuild of the accounts has nothing to do with bills and has to go through in the same
    // run.
    EXPECT_TRUE(r.accounts_rebuilt);
}

// The upgrade gives both codes a default value but stores only a hash of it. The checks therefore
// go through verify_password, and the last of them shows that case matters.
TEST_F(UpgradeTest, GivesTheVatAccessCodesTheirDefaultsAsHashes) {
    testing::make_older_company_file(path);
    upgrade();
    auto db = open();
    const QString acc = db->scalar(QStringLiteral("SELECT vatacc_code FROM super")).toString();
    const QString prep = db->scalar(QStringLiteral("SELECT vatprep_code FROM super")).toString();
    EXPECT_FALSE(acc.contains(QStringLiteral("bluemango")));
    EXPECT_TRUE(verify_password(acc, QStringLiteral("bluemango")));
    EXPECT_TRUE(verify_password(prep, QStringLiteral("purgestocktables")));
    EXPECT_FALSE(verify_password(prep, QStringLiteral("PURGESTOCKTABLES")));
    // The new text fields of the accounts read "-" on the rows already there.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ex_text1 FROM ledger_acts WHERE code = 60")).toString(),
              QStringLiteral("-"));
}

// Ties two separate lists together: the columns declared with a step and the fields the upgrade
// works through. The builder of the older file drops columns by their step, so a field in only one
// list would make the other tests check the wrong thing.
TEST(UpgradeDeclarationTest, EveryUpgradedFieldIsDeclaredWithItsStep) {
    QStringList declared;
    for (const schema::Table& t : schema::company_tables())
        for (const schema::Column& c : t.columns)
            if (c.upgrade_step > 0) declared << t.name + u'.' + c.name;
    QStringList steps = schema::upgrade_fields();
    // The two lists come in different orders, by table and by step, so both are sorted first. A
    // field that is listed twice on one side still makes them differ.
    declared.sort();
    steps.sort();
    EXPECT_EQ(declared, steps);
}

}  // namespace
}  // namespace qb
