// The ledger windows under the offscreen platform: typed characters, the
// lists they offer, the fields they show and what SAVE and DELETE do.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/messages.h"
#include "core/report/report_control.h"
#include "ledger_fixture.h"
#include "masters/ledger_codes.h"
#include "masters/ledger_text.h"
#include "masters/ui/led_act.h"
#include "masters/ui/led_act_mod.h"
#include "masters/ui/led_grps_add.h"
#include "masters/ui/led_grps_mod.h"
#include "masters/ui/led_list.h"
#include "masters/ui/ledger_account_form.h"
#include "ui/window_registry.h"

using namespace qb::masters;
using namespace qb::masters::ledger_ui;
namespace t = qb::masters::ledger_text;

namespace {

// Finds a widget by its object name, so renaming a control in a window breaks these tests. A miss
// is reported here by name, because callers use the pointer straight away.
template <typename T>
T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << qPrintable(text);
    c->setCurrentIndex(i);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so it is sent by
    // hand to run what the window does on a choice. The index must be set first, as the handler
    // may read it.
    emit c->activated(i);
}

QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

using LedgerWindows = qb::testing::LedgerFixture;

TEST_F(LedgerWindows, EveryWindowIsReachableFromTheMainWindow) {
    for (const char* name :
         {"led_grps_add", "led_grps_mod", "led_act", "led_act_mod", "led_list", "mail_lab"})
        EXPECT_TRUE(qb::ui::has_window(QString::fromLatin1(name))) << name;
}

TEST_F(LedgerWindows, NameBoxesDropOrReplaceTheGuardedCharacters) {
    // Both boxes drop * and #. Only the account box changes double quotes to backquotes and & to
    // "And ", which is why "a & b" ends with two spaces before the B: one from the replacement and
    // one typed.
    struct Case {
        const char* typed;
        const char* group_name;
        const char* account_name;
    } cases[] = {
        {"o'neil*#", "O'neil", "Oneil"},
        {"dr \"rao\"", "Dr \"rao\"", "Dr `rao`"},
        {"a & b", "A & B", "A And  B"},
    };
    led_grps_add groups;
    led_act accounts;
    auto* group_name = child<QLineEdit>(groups, "Text1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        group_name->clear();
        accounts.form().name->clear();
        QTest::keyClicks(group_name, QString::fromLatin1(c.typed));
        QTest::keyClicks(accounts.form().name, QString::fromLatin1(c.typed));
        // The apostrophe is taken out of the expected text, so the first row is compared with
        // "Oneil".
        EXPECT_EQ(group_name->text(), QString::fromLatin1(c.group_name).remove(u'\''));
        EXPECT_EQ(accounts.form().name->text(), QString::fromLatin1(c.account_name));
    }
    QLineEdit* opening = accounts.form().opening;
    opening->clear();
    // The letter, the second point and the minus are dropped, leaving 12.50. The box holds no
    // sign, because debit or credit is chosen in the separate side list.
    QTest::keyClicks(opening, QStringLiteral("12a.5.0-"));
    EXPECT_EQ(opening->text(), QStringLiteral("12.50"));
}

TEST_F(LedgerWindows, GroupWindowsOfferOnlyTheAllowedGroupsAndSave) {
    led_grps_add add;
    auto* under = child<QComboBox>(add, "Combo1");
    // The combo keeps each group's code as item data, so -1 from findData means the reserved group
    // is not offered.
    for (int code : reserved_group_codes) EXPECT_EQ(under->findData(code), -1) << code;
    EXPECT_EQ(under->currentIndex(), -1);

    // Typed in mixed case on purpose: the group must be stored as "Shop Income", since the modify
    // window's list is later compared in exact case.
    QTest::keyClicks(child<QLineEdit>(add, "Text1"), QStringLiteral("SHOP income"));
    choose(under, QStringLiteral("Income"));
    auto* check = child<QCheckBox>(add, "Check1");
    // isHidden() is asked and not isVisible(), because the window itself is never shown and a
    // child of an unshown window is never visible.
    EXPECT_FALSE(check->isHidden());
    EXPECT_EQ(child<QLabel>(add, "Label3")->text(), QStringLiteral("Under Primary type Income"));
    check->setChecked(true);
    child<QPushButton>(add, "Command1")->click();
    const auto g = group(QStringLiteral("Shop Income"));
    EXPECT_EQ(g.text(QStringLiteral("p_type")), QStringLiteral("Income"));
    EXPECT_TRUE(g.yes(QStringLiteral("eff_PL_act")));
    // Saving sets the window back for the next entry, which hides the box until a parent is chosen
    // again.
    EXPECT_TRUE(check->isHidden());

    led_grps_mod mod;
    auto* select = child<QComboBox>(mod, "Combo2");
    EXPECT_TRUE(items(select).contains(QStringLiteral("Shop Income")));
    for (int i = 0; i < select->count(); ++i)
        EXPECT_GT(select->itemData(i).toLongLong(), last_fixed_group_code);
    // A group under a reserved group loads without an Under choice and is refused.
    exec(QStringLiteral("UPDATE ledger_grps SET d_type = 'Output VAT' WHERE Name = 'Shop Income'"));
    select->setCurrentIndex(select->findText(QStringLiteral("Shop Income")));
    QTest::keyClick(select, Qt::Key_Return);
    EXPECT_EQ(mod.loaded_code(), g.integer(QStringLiteral("code")));
    EXPECT_EQ(child<QLineEdit>(mod, "Text1")->text(), QStringLiteral("Shop Income"));
    // Must exist before the click, since it collects the message that the click brings up.
    qb::msg::Script script;
    child<QPushButton>(mod, "Command1")->click();
    EXPECT_EQ(script.last().text, t::kInvalidData);
    // The refused save must leave the row as it was, with the reserved parent still in place.
    EXPECT_EQ(group(QStringLiteral("Shop Income")).text(QStringLiteral("d_type")),
              QStringLiteral("Output VAT"));
}

TEST_F(LedgerWindows, TheAccountTypeDecidesTheBoxesShown) {
    led_act w;
    AccountForm& f = w.form();
    // The Tin box serves two uses, told apart by its caption: an account number for banks and a
    // tax number for parties. A null caption means the box is hidden, so its text is not checked.
    struct Case {
        const char* group;
        bool tin, area, register_box;
        const char* caption;
    } cases[] = {
        {"Bank Accounts", true, false, false, "A/c No."},
        {"Sundry Debtors", true, true, false, "S.T.  No."},
        {"Cash-In-Hand", false, false, false, nullptr},
        {"Indirect Expenses", false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        choose(f.type, QString::fromLatin1(c.group));
        EXPECT_EQ(!f.boxes[AccountField::Tin]->isHidden(), c.tin);
        EXPECT_EQ(!f.boxes[AccountField::Area]->isHidden(), c.area);
        EXPECT_EQ(!f.tick->isHidden(), c.register_box);
        if (c.caption) {
            EXPECT_EQ(f.tin_caption->text(), QString::fromLatin1(c.caption));
        }
    }
    // A value typed for another group never reaches the account.
    choose(f.type, QStringLiteral("Sundry Debtors"));
    f.edit(AccountField::Fax)->setText(QStringLiteral("999"));
    choose(f.type, QStringLiteral("Indirect Expenses"));
    f.name->setText(QStringLiteral("Tea"));
    f.opening->setText(QStringLiteral("15"));
    f.side->setCurrentIndex(f.side->findText(QStringLiteral("DR")));
    child<QPushButton>(w, "Command2")->click();
    // The first account added to a new company file takes the code right after the default ones.
    const auto a = account(last_default_account + 1);
    EXPECT_EQ(a.text(QStringLiteral("Name")), QStringLiteral("Tea"));
    // The fax number was typed under Sundry Debtors, before the group changed. A field the final
    // group does not show is stored as "-".
    EXPECT_EQ(a.text(QStringLiteral("fax")), QStringLiteral("-"));
    // A DR opening is stored as a positive amount. The modify test below covers the other side,
    // where a negative one is shown as CR.
    EXPECT_EQ(a.currency(QStringLiteral("opbal")), qb::Currency::from_units(15));
    EXPECT_TRUE(f.name->text().isEmpty());
}

TEST_F(LedgerWindows, TheModifyWindowLoadsLocksAndAsksBeforeDeleting) {
    // The balance is stored as -120.5, so the window has to split it into the amount 120.50 and
    // the side CR.
    exec(QStringLiteral("INSERT INTO ledger_acts (code, Name, Type, opbal, city) VALUES (60, 'Asha "
                        "Medicals', 24, ?, 'Pune')"),
         {QVariant::fromValue(qb::Currency::from_double(-120.5))});
    led_act_mod w;
    AccountForm& f = w.form();
    auto* list = child<QComboBox>(w, "Combo4");
    // Entries in this list read name>>city, with "-" when there is no city, as in CASH>>- below.
    // Return loads the account the text names.
    list->setEditText(QStringLiteral("Asha Medicals>>Pune"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w.loaded_code(), 60);
    EXPECT_EQ(f.opening->text(), QStringLiteral("120.50"));
    EXPECT_EQ(f.side->currentText(), QStringLiteral("CR"));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(f.tick->isHidden());  // a party may be stopped from billing

    {
        qb::msg::Script script;  // nobody answers: No is the default
        child<QPushButton>(w, "Command4")->click();
        // Stops the test if no question was shown, because last() needs at least one message.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.last().text, t::kDeleteAccountQuestion);
        EXPECT_EQ(script.last().title, t::kTitleConfirmationSpelt);
    }
    EXPECT_EQ(account(60).text(QStringLiteral("Name")), QStringLiteral("Asha Medicals"));

    // Loading an account disables the list, so it is enabled by hand to load a second one in the
    // same window.
    list->setEnabled(true);
    list->setEditText(QStringLiteral("CASH>>-"));
    QTest::keyClick(list, Qt::Key_Return);
    // CASH is a locked account: it loads, but its name and group cannot be changed.
    EXPECT_TRUE(w.locked());
    EXPECT_FALSE(f.name->isEnabled());
    EXPECT_FALSE(f.type->isEnabled());
}

TEST_F(LedgerWindows, AListingRunClearsTheFormulasOfTheRunBefore) {
    const QDir src(QStringLiteral(QB_LAYOUTS_DIR));
    for (const QString& name : src.entryList({QStringLiteral("led_*")}))
        QFile::copy(src.filePath(name), dir.file(name));
    // Takes every delivery and reports success while it is in scope, so the runs finish without a
    // preview or a printer.
    qb::report::ScopedDestination destination(
        [](const qb::report::Delivery&, QString*) { return true; });
    led_list w;
    child<QCheckBox>(w, "Check1")->setChecked(true);
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(w.report().formulas[1], QStringLiteral("dis=1"));
    child<QRadioButton>(w, "Option4")->setChecked(true);
    EXPECT_TRUE(child<QComboBox>(w, "Combo3")->isEnabled());
    EXPECT_EQ(child<QComboBox>(w, "Combo3")->currentText(), t::kListAllDiscounts);
    child<QPushButton>(w, "Command1")->click();
    // The test never unticks Check1, yet the run grouped by discount must leave no trace of the
    // dis=1 set by the run before.
    EXPECT_TRUE(w.report().formulas[1].isEmpty());
    EXPECT_EQ(w.report().formulas[0],
              QStringLiteral("hd='List Of Ledger A/cs Grouped By Their Discount ( % ).'"));
    ASSERT_TRUE(w.report().last_document().has_value()) << qPrintable(w.report().last_error());
}

}  // namespace
