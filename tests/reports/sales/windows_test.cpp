// The six windows offscreen: opened as the menus open them, refusing Show as
// the checks say, and giving a PDF when the choices are complete.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "reports/sales/ui/register_criteria.h"
#include "support/shop.h"
#include "ui/window_registry.h"

using namespace qb;

namespace {

// Returns the visible top-level widget whose object name matches the registered name, or null when
// there is none. Windows closed in earlier rounds are passed over by the visibility test.
QWidget* open(const char* name) {
    EXPECT_TRUE(ui::open_window(QString::fromLatin1(name), nullptr)) << name;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Runs the six registers through one sequence, so they must share the control names Combo1,
// mtext1, mtext2, Command1 and Option3.
TEST(RegisterWindows, EachOpensWithItsListAndShowGivesAPdf) {
    qb::testing::Shop shop;
    shop.copy_layouts();
    shop.add_sample();
    for (const char* name :
         {"sal_list", "pur_reg", "sal_tax_list", "pur_tax_reg", "sal_rtn_list", "del_lis"}) {
        QWidget* w = open(name);
        ASSERT_TRUE(w) << name;
        auto* list = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->itemText(0), QStringLiteral("   ALL  ")) << name;
        // The list is filled but nothing is picked, so the user has to choose even to get ALL.
        EXPECT_EQ(list->currentIndex(), -1) << name;
        // findText matches the whole item text by default, including the trailing dash. Index 0
        // belongs to ALL, so a party can be found at 1 or later.
        EXPECT_GE(list->findText(QStringLiteral("RAVI STORES -")), 1) << name;

        auto* from = w->findChild<QLineEdit*>(QStringLiteral("mtext1"));
        auto* to = w->findChild<QLineEdit*>(QStringLiteral("mtext2"));
        auto* show = w->findChild<QPushButton*>(QStringLiteral("Command1"));
        from->setText(QStringLiteral("01/04/26"));
        to->setText(QStringLiteral("31/03/27"));
        {
            // Typed text is no choice.
            msg::Script script;
            // Only the edit text changes and the index stays at -1, so Show refuses although both
            // dates are filled in.
            list->setEditText(QStringLiteral("RAVI"));
            show->click();
            EXPECT_EQ(script.last().text, QStringLiteral("INVALID DATA")) << name;
            EXPECT_EQ(script.last().title, QStringLiteral("Quorbel : INVALID DATA")) << name;
        }
        list->setCurrentIndex(0);
        w->findChild<QRadioButton*>(QStringLiteral("Option3"))->setChecked(true);
        // A fresh script after the refusal's block has ended, so its count of one covers this
        // press alone.
        msg::Script script;
        show->click();
        // Stops the test here if no box appeared, because last() is read next.
        ASSERT_EQ(script.shown().size(), 1u) << name;
        EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("THE REPORT WAS SAVED AS")))
            << name << ": " << script.last().text.toStdString();
        w->close();
    }
    // One PDF from each window; two registers saving under the same file name would give fewer
    // than 6.
    EXPECT_EQ(QDir(report::print_folder()).entryList({QStringLiteral("*.pdf")}).size(), 6);
}

// No dates are entered, so the press ends in a refusal. Finding print80 changed anyway proves that
// it is set ahead of the date check.
TEST(RegisterWindows, TheTaxPurchaseRegisterSetsThe80ColumnPrefixFirst) {
    qb::testing::Shop shop;
    QWidget* w = open("pur_tax_reg");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked());
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("chk1"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isChecked());
    msg::Script script;
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID DATE"));
    EXPECT_EQ(module1().print80, QStringLiteral("80"));
    // The second press shows that print80 follows the box each time and does not keep the 80 from
    // the first.
    box->setChecked(false);
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(module1().print80, QString());
    w->close();
}

}  // namespace
