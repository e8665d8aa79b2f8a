// The ledger print windows offscreen: each menu item's window opens, the
// exclude list's keys, the start page put back to 1, a group list that keeps
// Esc, the book's date parts and its preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "ledgers/ui/Ledp_all.h"
#include "ledgers/ui/Ledp_sin.h"
#include "ledgers/ui/daybok.h"
#include "support/shop.h"
#include "ui/date_box.h"
#include "ui/window_registry.h"

namespace qb::ledgers {
namespace {

// Stands in for the program's main window. The tests declare it after their Shop, so its child
// windows are destroyed before the shop whose data they show.
struct Main {
    QWidget main;
    Main() {
        main.setObjectName(QStringLiteral("MDIForm1"));
        auto* area = new QMdiArea(&main);
        main.resize(1200, 900);
        area->resize(1200, 900);
        // Has to be shown: a child widget counts as visible only while its ancestors are, and the
        // Esc test below asks isVisible().
        main.show();
    }
    // Returns null both when the registry declines the name and when no descendant of main has
    // that object name and type W, so one null check covers the two cases.
    template <typename W>
    W* open(const char* name) {
        if (!ui::open_window(QString::fromLatin1(name), &main)) return nullptr;
        return main.findChild<W*>(QString::fromLatin1(name));
    }
};

TEST(LedgerPrintWindows, EachMenuItemOpensItsWindow) {
    testing::Shop shop;
    Main m;
    // Captions are compared exactly, including the trailing blank of "Ledger Printing " and the
    // double blank inside the book's.
    const std::pair<const char*, const char*> windows[] = {
        {"Ledp_sin", "Ledger Printing"},
        {"Ledp_all", "Ledger Printing "},
        {"ledp_grp", "Ledger Printing - Groupwise"},
        {"daybok", "Cash / Bank  Accounts Book "}};
    for (const auto& [name, caption] : windows) {
        SCOPED_TRACE(name);
        QWidget* w = m.open<QWidget>(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(caption));
        // Chosen again, the same window comes to the front.
        EXPECT_EQ(m.open<QWidget>(name), w);
    }
    // The book lists the cash account, none chosen; the group list leaves out
    // the cash and bank roots.
    auto* book = m.main.findChild<daybok*>();
    auto* accounts = book->findChild<QComboBox*>(QStringLiteral("Combo1"));
    // A combo box selects its first item by itself when it is filled, so -1 holds only if the
    // window clears the choice afterwards.
    EXPECT_EQ(accounts->currentIndex(), -1);
    EXPECT_EQ(accounts->findText(QStringLiteral("CASH")), 0);
    auto* groups = m.main.findChild<ledp_grp*>()->findChild<QComboBox*>(QStringLiteral("Combo1"));
    EXPECT_EQ(groups->findData(25), -1);
    // Shows that the list is filled; without this, the -1 for code 25 would also pass on an empty
    // list.
    EXPECT_NE(groups->findText(QStringLiteral("SUNDRY DEBTORS")), -1);
}

TEST(LedgerPrintWindows, TheExcludeListTakesAccountsOutAndPutsThemBackInTheirPlace) {
    testing::Shop shop;
    // The name sorts before the other accounts, which puts this one at index 0, where the steps
    // below expect it.
    const qint64 a = shop.add_account(QStringLiteral("AAA Agencies"), 24);
    {
        auto db = shop.open();
        db->exec(QStringLiteral("UPDATE ledger_acts SET addr1 = 'Hill Road', addr2 = 'Salem', "
                                "ph = '4455' WHERE code = ?"),
                 {a});
    }
    Main m;
    auto* w = m.open<Ledp_all>("Ledp_all");
    ASSERT_NE(w, nullptr);
    auto* combo = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* exclude = w->findChild<QListWidget*>(QStringLiteral("List1"));
    auto* address = w->findChild<QListWidget*>(QStringLiteral("List2"));
    const int accounts = combo->count();
    ASSERT_EQ(combo->itemData(0).toLongLong(), a);
    EXPECT_EQ(address->currentItem()->text(), QStringLiteral("Hill Road Salem PH:4455"));
    // Removing index 0 moves this account up into the current place, so it must be the one
    // selected after Del.
    const QString second = combo->itemText(1);

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Delete);
    ASSERT_EQ(exclude->count(), 1);
    EXPECT_EQ(combo->count(), accounts - 1);
    EXPECT_EQ(combo->currentText(), second);
    EXPECT_NE(address->currentItem()->text(), QStringLiteral("Hill Road Salem PH:4455"));
    // The request is what a print would work from, so the exclusion has to reach it as well as the
    // two lists on screen.
    const std::vector<qint64> printed = w->request().accounts;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), a), 0);

    // Del there moves it back to its alphabetical place; so does a double-click.
    exclude->setFocus();
    exclude->setCurrentRow(0);
    QTest::keyClick(exclude, Qt::Key_Delete);
    EXPECT_EQ(exclude->count(), 0);
    EXPECT_EQ(combo->itemData(0).toLongLong(), a);
    // A place further down the list: putting the account back at the front would satisfy index 0
    // but not index 3.
    combo->setCurrentIndex(3);
    const qint64 third = combo->currentData().toLongLong();
    w->exclude_chosen();
    // The signal is emitted directly instead of simulating the mouse. Item 0 is the account just
    // excluded, because the list was emptied above.
    emit exclude->itemDoubleClicked(exclude->item(0));
    EXPECT_EQ(combo->itemData(3).toLongLong(), third);
    EXPECT_EQ(combo->count(), accounts);
}

TEST(LedgerPrintWindows, KeysAndBoxesOfTheSingleGroupAndBookWindows) {
    testing::Shop shop;
    Main m;
    auto* single = m.open<Ledp_sin>("Ledp_sin");
    auto* start = single->findChild<QLineEdit*>(QStringLiteral("Text1"));
    // setText() emits textChanged but not textEdited, so the reset to 1 has to work without
    // keystrokes and before the focus leaves the box.
    for (const char* typed : {"", "0", "x"}) {
        start->setText(QString::fromLatin1(typed));
        EXPECT_EQ(start->text(), QStringLiteral("1")) << typed;
    }
    auto* grp = m.open<ledp_grp>("ledp_grp");
    EXPECT_TRUE(grp->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().isEmpty());
    auto* groups = grp->findChild<QComboBox*>(QStringLiteral("Combo1"));
    groups->setFocus();
    // A key that a widget ignores travels on to its parent, so Esc must be consumed by the list
    // for the window to stay open.
    QTest::keyClick(groups, Qt::Key_Escape);
    EXPECT_TRUE(grp->isVisible());

    auto* book = m.open<daybok>("daybok");
    auto* from = book->findChild<ui::DateBox*>(QStringLiteral("tex1"));
    from->setText(QStringLiteral("5_/4_/26"));
    ASSERT_EQ(from->displayText(), QStringLiteral("5_/4_/26"));
    QFocusEvent leave(QEvent::FocusOut);
    // sendEvent() delivers before it returns, so the next line already sees the tidied text: "5_"
    // becomes "05" and "4_" becomes "04".
    QApplication::sendEvent(from, &leave);
    EXPECT_EQ(from->text(), QStringLiteral("05/04/26"));

    // No account chosen: "INVALID SELECTION" and nothing printed.
    msg::Script script;
    book->show_report();
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID SELECTION"));
    // The message alone would not prove that the report stopped; the control must also hold no
    // document.
    EXPECT_FALSE(book->report_control().last_document());
}

}  // namespace
}  // namespace qb::ledgers
