/*
 * Checks how one user's row in the rights file turns into enabled menu items and modify flags.
 * Each test logs a user in through MainDir, then hands a rights row, or none, to apply_rights,
 * which returns the items as a hash and writes the flags into the shared Module1. The flags
 * outlive a call, so the tests read them straight after applying. item_allowed is then asked about
 * single items, with the super user's standing passed in separately.
 */
#include "shell/rights.h"

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "core/schema/schema.h"
#include "main_fixture.h"
#include "shell/menu_tree.h"
#include "station/rights.h"

using namespace qb;
using namespace qb::shell;
using namespace qb::station;
using qb::testing::MainDir;

namespace {

// value_sql goes into the statement as SQL text, so NULL gives an empty column and 1 a true one.
// There is no WHERE: every row of menu changes.
void set_column(const MainDir& d, const QString& column, const QString& value_sql) {
    auto db = db::Database::open(d.dir.file(kRightsFileName), db::OpenMode::Exclusive);
    db->exec(QStringLiteral("UPDATE menu SET \"%1\" = %2").arg(column, value_sql));
}

// Takes the column out of the table itself, so reading the row meets a name that is absent, not
// one that holds NULL.
void drop_column(const MainDir& d, const QString& column) {
    auto db = db::Database::open(d.dir.file(kRightsFileName), db::OpenMode::Exclusive);
    db->exec(QStringLiteral("ALTER TABLE menu DROP COLUMN \"%1\"").arg(column));
}

// Reads the row afresh from the file for the user and company m holds now, so log in and edit
// columns before calling it.
QHash<QString, bool> applied(Module1& m) {
    return apply_rights(read_rights_row(m.program_dir, m.user_id, m.company_id), m.is_super_user(),
                        m);
}

}  // namespace

// A column grants only when it holds true; false, empty and missing deny.
TEST(Rights, AColumnGrantsOnlyWhenItIsTrue) {
    struct Case {
        const char* state;
        const char* value;  // SQL value, or nullptr to drop the column
        bool granted;
    };
    const Case cases[] = {{"true", "1", true},
                          {"false", "0", false},
                          {"empty", "NULL", false},
                          {"missing", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new directory for each case, since a dropped column would otherwise be gone for the
        // next one.
        MainDir d;
        d.log_in(5);
        for (const char* col : {"Sal_cb", "sal_cbmod", "sy_fin_year"}) {
            if (c.value)
                set_column(d, QString::fromLatin1(col), QString::fromLatin1(c.value));
            else
                drop_column(d, QString::fromLatin1(col));
        }
        Module1& m = module1();
        const auto items = applied(m);
        // value() gives false for a name not in the hash, so it is the true case that proves both
        // items are there.
        EXPECT_EQ(items.value(QStringLiteral("mmcash")), c.granted);
        EXPECT_EQ(items.value(QStringLiteral("mmfin")), c.granted);
        EXPECT_EQ(m.may_mod_cash_bill, flag(c.granted));
        // The other columns are untouched.
        EXPECT_TRUE(items.value(QStringLiteral("mmcredit")));
        EXPECT_EQ(m.may_mod_credit_bill, kTrue);
        // Stays false even with every column granted; the super user's test expects it true.
        EXPECT_EQ(m.may_discount, kFalse);
    }
}

TEST(Rights, TwoColumnsServeTwice) {
    MainDir d;
    d.log_in(5, {QStringLiteral("ACC_purv"), QStringLiteral("ACC_ce")});
    Module1& m = module1();
    auto items = applied(m);
    EXPECT_TRUE(items.value(QStringLiteral("mnupur")));
    EXPECT_EQ(m.may_mod_purchase_voucher, kTrue);
    EXPECT_EQ(m.may_mod_contra, kFalse);
    EXPECT_EQ(m.may_mod_credit_voucher, kFalse);

    // The same user with fewer rights: applying again must also clear may_mod_purchase_voucher,
    // which the first round set.
    d.log_in(5, {QStringLiteral("ACC_cemod")});
    items = applied(m);
    EXPECT_FALSE(items.value(QStringLiteral("mnupur")));
    EXPECT_EQ(m.may_mod_purchase_voucher, kFalse);
    EXPECT_EQ(m.may_mod_contra, kTrue);
    EXPECT_EQ(m.may_mod_credit_voucher, kTrue);
}

TEST(Rights, NoFileOrNoRowDeniesEverything) {
    MainDir d;
    d.log_in(5);
    Module1& m = module1();
    // An empty optional stands for both a missing file and a missing row; applied() would find the
    // row that user 5 has after log_in.
    const auto items = apply_rights(std::nullopt, false, m);
    for (auto it = items.begin(); it != items.end(); ++it)
        EXPECT_FALSE(it.value()) << it.key().toStdString();
    EXPECT_EQ(m.may_mod_receipt, kFalse);
    EXPECT_EQ(m.may_mod_dn_conversion, kFalse);
}

TEST(Rights, TheSuperUserHasEveryRightWithoutARow) {
    MainDir d;
    d.log_in(1);
    Module1& m = module1();
    const auto items = apply_rights(std::nullopt, true, m);
    for (auto it = items.begin(); it != items.end(); ++it)
        EXPECT_TRUE(it.value()) << it.key().toStdString();
    for (Flag f : {m.may_mod_receipt, m.may_mod_payment, m.may_mod_contra, m.may_mod_journal,
                   m.may_mod_credit_voucher, m.may_mod_debit_voucher, m.may_mod_sales_voucher,
                   m.may_mod_purchase_voucher, m.may_mod_delivery_note, m.may_mod_purchase,
                   m.may_mod_credit_note, m.may_mod_opening_stock, m.may_mod_dn_conversion,
                   m.may_mod_cash_bill, m.may_mod_credit_bill, m.may_discount})
        EXPECT_EQ(f, kTrue);
    EXPECT_TRUE(item_allowed(items, QStringLiteral("mmmaster"), true));
    EXPECT_TRUE(item_allowed(items, QStringLiteral("mmcash"), true));
}

// Company-wide commands are the super user's alone, whether or not they have a column.
TEST(Rights, CompanyWideCommandsAreTheSuperUsersAlone) {
    MainDir d;
    d.log_in(5);  // every right
    Module1& m = module1();
    const auto items = applied(m);
    // The same items are asked about twice with only the last argument changed, so the refusal
    // does not come from the row.
    for (const char* name :
         {"mmmaster", "mmchrates", "mmvatready", "mmchacc", "mmclos", "mmupcredit", "mmbackup",
          "mmremove", "mmsetdata", "mmtrouble", "mmall"}) {
        EXPECT_FALSE(item_allowed(items, QString::fromLatin1(name), false)) << name;
        EXPECT_TRUE(item_allowed(items, QString::fromLatin1(name), true)) << name;
    }
    EXPECT_TRUE(item_allowed(items, QStringLiteral("mmcash"), false));
    EXPECT_TRUE(item_allowed(items, QStringLiteral("mmabout"), false));
}

// Every rights column guards a menu item or sets a modify flag, but the two that
// guard nothing; each item column names an item of the tree.
TEST(Rights, EveryColumnIsApplied) {
    const QStringList& columns = schema::rights_columns();
    // 90 item columns, 13 modify flags and the 2 that guard nothing make 105, so a new column
    // means new numbers here.
    EXPECT_EQ(columns.size(), 105);
    QStringList item_columns;
    for (const MenuItem* m : all_menu_items())
        if (!m->right.isEmpty()) item_columns << m->right;
    EXPECT_EQ(item_columns.size(), 90);
    const QStringList flags = QStringLiteral(
                                  "ACC_rvmod ACC_pvmod ACC_cemod ACC_jvmod ACC_dvmod ACC_svmod "
                                  "sal_cbmod sal_crbmod stkin_Purmod "
                                  "stkin_delnmod stkin_crnmod stkin_osmod ut_condelnmod")
                                  .split(u' ');
    // contains() minds upper and lower case, so names such as stkin_Purmod must be spelled as in
    // the schema.
    for (const QString& c : columns) {
        const bool used = item_columns.contains(c) || flags.contains(c) ||
                          c == QStringLiteral("sal_couslmod") || c == QStringLiteral("sal_dnmod");
        EXPECT_TRUE(used) << c.toStdString();
    }
    for (const QString& c : item_columns) EXPECT_TRUE(columns.contains(c)) << c.toStdString();

    // Each modify flag follows its own column alone.
    MainDir d;
    d.log_in(5, {QStringLiteral("stkin_osmod")});
    Module1& m = module1();
    applied(m);
    EXPECT_EQ(m.may_mod_opening_stock, kTrue);
    EXPECT_EQ(m.may_mod_credit_note, kFalse);
    EXPECT_EQ(m.may_mod_purchase, kFalse);
}
