// Master's Details: loading and saving the settings row.

#include <gtest/gtest.h>

#include "admin_fixture.h"
#include "shell/admin_text.h"
#include "shell/settings.h"

namespace qb::shell {
namespace {

using testing::AdminCompany;

// Exercises loading and saving of the firm's settings row directly, with no window involved. A
// save takes the typed details, writes the row and updates the Module1 passed to it; its outcome
// tells whether it worked, what to say and where the focus should go. An empty firm name stops a
// save, so this helper supplies the one detail the other tests cannot do without. Module1 is
// shared by the whole process, so a test that checks whether a setting changed gives it a starting
// value first.
MasterDetails typed_with_name(const QString& name) {
    MasterDetails d;
    d.details[0] = name;
    return d;
}

TEST(MasterDetailsTest, SaveStoresTrimmedDetailsAndDashForEmptyOnes) {
    AdminCompany c;
    MasterDetails d = typed_with_name(QStringLiteral("  Nova Chemists "));
    d.details[3] = QStringLiteral("  Pune  ");  // city
    d.details[12] = QStringLiteral("   ");      // wishes: blanks only
    ASSERT_TRUE(save_master_details(c.file, d, module1()).ok);

    const auto row = c.open()->query_one(QStringLiteral("SELECT * FROM super"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("co_name")), QStringLiteral("Nova Chemists"));
    EXPECT_EQ(row->text(QStringLiteral("city")), QStringLiteral("Pune"));
    // There are 13 details. The blanks in entry 12 are trimmed to nothing, so it counts as empty
    // just like the ten that were not filled in.
    int dashes = 0;
    for (const FirmDetailField& f : firm_detail_fields())
        if (row->text(QString::fromLatin1(f.column)) == QStringLiteral("-")) ++dashes;
    EXPECT_EQ(dashes, 11);  // every detail but the name and the city

    // What was saved loads back into the boxes as stored.
    const MasterLoad load = load_master_details(c.file);
    ASSERT_TRUE(load.outcome.ok);
    EXPECT_EQ(load.details.details[0], QStringLiteral("Nova Chemists"));
    // The dash is not turned back into an empty string on loading.
    EXPECT_EQ(load.details.details[12], QStringLiteral("-"));
}

TEST(MasterDetailsTest, AnEmptyFirmNameIsRefusedAndNothingIsWritten) {
    AdminCompany c;
    const QString before = c.scalar("SELECT co_name FROM super").toString();
    // A null string and one of blanks both count as no name, so the check works on the trimmed
    // text.
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        MasterDetails d = typed_with_name(name);
        // A valid city goes along with the bad name. The file still holding "-" at the end shows
        // that the refusal stops the whole save, not just the name.
        d.details[3] = QStringLiteral("Pune");
        const MasterOutcome o = save_master_details(c.file, d, module1());
        EXPECT_EQ(o.focus, MasterFocus::FirmName);
        EXPECT_EQ(o.message.text, admin_text::kInvalidData);
        EXPECT_TRUE(o.message.title.isEmpty());
    }
    EXPECT_EQ(c.scalar("SELECT co_name FROM super").toString(), before);
    EXPECT_EQ(c.scalar("SELECT city FROM super").toString(), QStringLiteral("-"));
}

TEST(MasterDetailsTest, ItemsPerBillThatReadAsZeroAreStoredAsTwenty) {
    struct Case {
        // The box is read as a leading whole number: "12abc" gives 12 and "7.9" gives 7, while
        // "abc" and blanks give 0 and so become 20.
        const char* box;
        int stored;
    } cases[] = {{"0", 20},  {"", 20},      {"abc", 20}, {"  ", 20},
                 {"35", 35}, {"12abc", 12}, {"7.9", 7}};
    AdminCompany c;
    for (const Case& k : cases) {
        MasterDetails d = typed_with_name(QStringLiteral("Firm"));
        d.items_per_bill = QString::fromLatin1(k.box);
        ASSERT_TRUE(save_master_details(c.file, d, module1()).ok) << k.box;
        EXPECT_EQ(c.scalar("SELECT max_cash_bno FROM super").toInt(), k.stored) << k.box;
        // The running limit must follow the stored one, including the replacement of 0 by 20.
        EXPECT_EQ(module1().max_bill_items, k.stored) << k.box;
    }
}

TEST(MasterDetailsTest, BatchListAndVatRestrictionApplyAtOnceMrpBasisAtNextLogin) {
    AdminCompany c;
    Module1& m = module1();
    // Each switch starts opposite to what is saved below, so a value left alone can be told from
    // one that was applied. tax_mode is not part of the form and must come through unchanged.
    m.batch_list_on = kFalse;
    m.restrict_vat = kTrue;
    m.mrp_basis = kFalse;
    m.tax_mode = 3;
    MasterDetails d = typed_with_name(QStringLiteral("Firm"));
    d.batch_list = true;
    d.restrict_vat = false;
    d.mrp_basis = true;
    ASSERT_TRUE(save_master_details(c.file, d, m).ok);

    EXPECT_EQ(m.batch_list_on, kTrue);
    EXPECT_EQ(m.restrict_vat, kFalse);
    EXPECT_EQ(m.mrp_basis, kFalse);  // keeps its login value
    EXPECT_EQ(m.tax_mode, 3);
    const auto row =
        c.open()->query_one(QStringLiteral("SELECT batch_list, cont_vat, use_mrp FROM super"));
    EXPECT_EQ(row->integer(QStringLiteral("batch_list")), 1);
    EXPECT_EQ(row->integer(QStringLiteral("cont_vat")), 0);
    // The file has the new basis while the running program keeps the old one; the two differ until
    // the next login.
    EXPECT_TRUE(row->yes(QStringLiteral("use_mrp")));

    // Loading reads the file and not Module1, so it already returns the new basis.
    const MasterLoad load = load_master_details(c.file);
    EXPECT_TRUE(load.details.batch_list);
    EXPECT_FALSE(load.details.restrict_vat);
    EXPECT_TRUE(load.details.mrp_basis);
}

TEST(MasterDetailsTest, AFileWithoutItsSettingsRowIsReportedAsDamaged) {
    AdminCompany c;
    c.exec("DELETE FROM super");
    const MasterLoad load = load_master_details(c.file);
    EXPECT_EQ(load.outcome.focus, MasterFocus::CloseWindow);
    // The name is valid, so this refusal is due to the missing row alone. The count of 0 at the
    // end shows that saving does not create the row anew.
    const MasterOutcome saved =
        save_master_details(c.file, typed_with_name(QStringLiteral("Firm")), module1());
    EXPECT_EQ(saved.focus, MasterFocus::CloseWindow);
    for (const MasterOutcome& o : {load.outcome, saved}) {
        EXPECT_EQ(o.message.text, admin_text::kDatabaseError);
        EXPECT_EQ(o.message.title, admin_text::kCriticalErrorTitle);
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM super").toInt(), 0);
}

}  // namespace
}  // namespace qb::shell
