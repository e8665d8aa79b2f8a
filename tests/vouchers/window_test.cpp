// The voucher window offscreen: opening from the registry, the keys, a voucher
// keyed and saved through the window, and the partial-job question.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "ui/window_registry.h"
#include "voucher_shop.h"
#include "vouchers/ui/VoucherWindow.h"
#include "vouchers/ui/pen_bills.h"
#include "vouchers/vouchers_text.h"

using namespace qb::vouchers;
using qb::testing::Printed;
using qb::testing::VoucherShop;

namespace {

// A main window stand-in: a document area to open windows in.
struct Host {
    // main is declared before area because area is created as its child; main also deletes it.
    QWidget main;
    QMdiArea* area = new QMdiArea(&main);
    Host() {
        main.resize(1200, 900);
        area->resize(1200, 900);
        main.show();
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
    }
    // Opens a window by its registry name and returns what is then active in the area. The result
    // is null if that is not a VoucherWindow, so callers assert on it before use.
    VoucherWindow* open(const char* name) {
        EXPECT_TRUE(qb::ui::open_window(QString::fromLatin1(name), &main));
        QMdiSubWindow* s = area->activeSubWindow();
        return s ? qobject_cast<VoucherWindow*>(s->widget()) : nullptr;
    }
};

// Looks a child up by object name and type. If none matches, the test is marked failed and null
// comes back, so the names passed must be the object names the window gives its widgets.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Selects the entry whose item data is the account code. Setting the index from code does not emit
// activated, so it is emitted by hand to act like a user's choice. A code that is not listed fails
// the test and leaves the box as it was.
void pick(QComboBox* box, qint64 code) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toLongLong() == code) {
            box->setCurrentIndex(i);
            emit box->activated(i);
            return;
        }
    ADD_FAILURE() << "no account " << code;
}

}  // namespace

TEST(VoucherWindowOffscreen, OpensOnceWithOneBeepAndTheFocusInTheDate) {
    VoucherShop shop;
    Host host;
    // The beep counter belongs to the class and not to a window, so tests compare it with a
    // starting value instead of expecting a fixed number.
    const int beeps = VoucherWindow::beeps();
    VoucherWindow* w = host.open("rec_couch");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(VoucherWindow::beeps(), beeps + 1);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "meb1"));
    // displayText() includes the blanks of the input mask, so an empty date shows its underscores;
    // text() would leave them out.
    EXPECT_EQ(child<QLineEdit>(w, "meb1")->displayText(), QStringLiteral("__/__/__"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Receipt Vouchers"));
    EXPECT_EQ(child<QLabel>(w, "Label9")->text(), QStringLiteral(" Receipt Voucher No"));
    EXPECT_GT(child<QComboBox>(w, "Combo2")->count(), 3);
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentIndex(), -1);
    EXPECT_EQ(child<QLabel>(w, "Label15")->text(), qb::vouchers::text::kHintDate);
    // Opened again: the same window, no second load.
    EXPECT_EQ(host.open("rec_couch"), w);
    // A second load would have beeped again and could have added a second frame. Neither happens,
    // so the open just returns to the existing window.
    EXPECT_EQ(VoucherWindow::beeps(), beeps + 1);
    EXPECT_EQ(host.area->subWindowList().size(), 1);

    // The contra window lists cash and bank by name and hides what it lacks.
    VoucherWindow* c = host.open("contra_couch");
    ASSERT_NE(c, nullptr);
    // Cash and State Bank are the two entries; the party and the supplier of the shop are not
    // offered here.
    EXPECT_EQ(child<QComboBox>(c, "Combo2")->count(), 2);
    EXPECT_FALSE(child<QWidget>(c, "Command1")->isVisible());
    EXPECT_FALSE(child<QWidget>(c, "Check1")->isVisible());
    EXPECT_FALSE(child<QWidget>(c, "meb3")->isVisible());
    EXPECT_TRUE(child<QWidget>(c, "meb2")->isVisible());
    EXPECT_EQ(child<QPushButton>(c, "Command2")->text(), QStringLiteral("&Add "));
}

TEST(VoucherWindowOffscreen, KeysAsTheWindowTakesThem) {
    VoucherShop shop;
    Host host;
    VoucherWindow* w = host.open("pay_couch");
    ASSERT_NE(w, nullptr);
    auto* text3 = child<QLineEdit>(w, "Text3");
    auto* text1 = child<QLineEdit>(w, "Text1");
    auto* text2 = child<QLineEdit>(w, "Text2");
    auto* g1 = child<QTableView>(w, "G1");
    auto* g2 = child<QTableWidget>(w, "g2");
    auto* combo2 = child<QComboBox>(w, "Combo2");

    // Typed characters.
    text3->setFocus();
    // The quote, star and hash are dropped, while the double quote, colon and semicolon each turn
    // into a backtick. That is how a'b*c#d"e:f;g becomes abcd`e`f`g.
    QTest::keyClicks(text3, QStringLiteral("a'b*c#d\"e:f;g"));
    EXPECT_EQ(text3->text(), QStringLiteral("abcd`e`f`g"));
    // Enter moves on; the cheque fields join the order once a cheque number is typed.
    text1->setFocus();
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), text2);
    QTest::keyClick(text2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), text3);
    // With Text2 empty, Enter went straight on to Text3. With "12" in it, the same key must lead
    // to meb2 instead.
    text2->setFocus();
    QTest::keyClicks(text2, QStringLiteral("12"));
    QTest::keyClick(text2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "meb2"));
    // Leaving the amount formats it.
    text1->setFocus();
    QTest::keyClicks(text1, QStringLiteral("1500"));
    // Formatting hangs on the focus leaving the field, so moving it to another widget is what
    // turns 1500 into 1500.00.
    combo2->setFocus();
    EXPECT_EQ(text1->text(), QStringLiteral("1500.00"));
    // F8 to the grid and back; Esc in the grid does nothing.
    QTest::keyClick(combo2, Qt::Key_F8);
    EXPECT_EQ(QApplication::focusWidget(), g1);
    QTest::keyClick(g1, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    // The second F8 has to return to Combo2, where the first one was pressed, and not to a fixed
    // field.
    QTest::keyClick(g1, Qt::Key_F8);
    EXPECT_EQ(QApplication::focusWidget(), combo2);
    // Del in an empty grid does nothing; F11 on an empty grid only beeps.
    const int beeps = VoucherWindow::beeps();
    g1->setFocus();
    QTest::keyClick(g1, Qt::Key_Delete);
    EXPECT_EQ(VoucherWindow::beeps(), beeps);
    QTest::keyClick(g1, Qt::Key_F11);
    EXPECT_EQ(VoucherWindow::beeps(), beeps + 1);
    // Esc hides the bill grid first, then closes.
    g2->show();
    text1->setFocus();
    QTest::keyClick(text1, Qt::Key_Escape);
    EXPECT_FALSE(g2->isVisible());
    QPointer<VoucherWindow> alive(w);
    QTest::keyClick(text1, Qt::Key_Escape);
    // Closing only schedules the deletion. Without delivering it here the guarded pointer would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST(VoucherWindowOffscreen, KeysAVoucherAndAsksBeforeClosingWithLines) {
    VoucherShop shop;
    Host host;
    VoucherWindow* w = host.open("rec_couch");
    ASSERT_NE(w, nullptr);
    child<QLineEdit>(w, "meb1")->setText(QStringLiteral("10/12/26"));
    pick(child<QComboBox>(w, "Combo2"), shop.party);
    pick(child<QComboBox>(w, "Combo3"), shop.cash);
    child<QLineEdit>(w, "Text1")->setText(QStringLiteral("250"));
    child<QPushButton>(w, "Command2")->click();
    // The Add leaves the window ready for the next line: the total is shown, Text3 goes back to
    // "-", the debit box is emptied and the focus returns to Combo2.
    EXPECT_EQ(w->state().lines.count(), 1);
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>(w, "Label3")->text(), QStringLiteral("250.00"));
    EXPECT_EQ(child<QLineEdit>(w, "Text3")->text(), QStringLiteral("-"));
    EXPECT_EQ(child<QComboBox>(w, "Combo3")->currentIndex(), -1);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "Combo2"));

    // Closing balances: the party is credited 250.
    QTest::mouseClick(child<QLabel>(w, "Label11"), Qt::LeftButton);
    // Credits count as negative. The party opens at 0 and is credited 250, and the line already
    // counts although the voucher has not been saved.
    EXPECT_EQ(child<QLabel>(w, "Label12")->text(), QStringLiteral("-250.00"));

    // The partial-job question: No keeps the window, Yes closes it and keeps the line.
    QPointer<VoucherWindow> alive(w);
    {
        qb::msg::Script boxes;
        boxes.answer(qb::msg::Answer::No);
        // The frame is closed, not the inner widget, as a user would do it from the title bar. The
        // scripted answer has to be in place before, since the question is asked within this call.
        w->parentWidget()->close();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Quorbel :WARNIG : WRONG OPERATION"));
        EXPECT_EQ(boxes.shown()[0].text, qb::vouchers::text::kPartialJob);
        EXPECT_EQ(boxes.shown()[0].default_answer, qb::msg::Answer::No);
    }
    // Pending deletions are delivered even after No, so that a window wrongly scheduled for
    // deletion would show up in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "Combo2"));
    {
        qb::msg::Script boxes;
        boxes.answer(qb::msg::Answer::Yes);
        w->parentWidget()->close();
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // An Add writes its row at once, so the line stays in the journal after the window is closed
    // without saving.
    EXPECT_EQ(shop.rows(), 1);

    // F11 saves: the window empties and closes without a question.
    VoucherWindow* again = host.open("rec_couch");
    ASSERT_NE(again, nullptr);
    child<QLineEdit>(again, "meb1")->setText(QStringLiteral("11/12/26"));
    pick(child<QComboBox>(again, "Combo2"), shop.party);
    pick(child<QComboBox>(again, "Combo3"), shop.bank);
    child<QLineEdit>(again, "Text1")->setText(QStringLiteral("40"));
    child<QPushButton>(again, "Command2")->click();
    // Number 1 stays taken by the voucher that was left unsaved, so this one is 2.
    EXPECT_EQ(child<QLabel>(again, "Label10")->text(), QStringLiteral("2"));
    QTest::keyClick(child<QWidget>(again, "Combo2"), Qt::Key_F11);
    EXPECT_TRUE(again->state().lines.empty());
    // Saving empties the lines and the total but leaves the number of the saved voucher on show.
    EXPECT_EQ(child<QLabel>(again, "Label10")->text(), QStringLiteral("2"));
    EXPECT_TRUE(child<QLabel>(again, "Label3")->text().isEmpty());
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT COUNT(*) FROM daybok WHERE vno = 2 AND modify <> 0"))
            .toInt(),
        0);
    // No answer is scripted, since a window without lines must close without asking.
    qb::msg::Script none;
    again->parentWidget()->close();
    EXPECT_TRUE(none.shown().empty());
}

TEST(VoucherWindowOffscreen, AModificationWindowLoadsAVoucherAndClosesAfterSave) {
    VoucherShop shop;
    // The voucher is keyed through the logic, not a window. It is the first in a new shop, which
    // is why load(1) finds it below.
    VoucherState keyed(*voucher_kind(QStringLiteral("pay_couch")));
    VoucherInputs in = shop.line(shop.bank, shop.supplier, QStringLiteral("300"));
    ASSERT_TRUE(add_line(keyed, in, shop.context()).outcome.ok);
    ASSERT_TRUE(save_voucher(keyed, shop.context()).outcome.ok);

    Host host;
    VoucherWindow* w = open_voucher_window(QStringLiteral("pay_couch_mod"), &host.main);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->load(1).ok);
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>(w, "meb1")->text(), QStringLiteral("10/12/26"));
    EXPECT_EQ(w->state().lines.count(), 1);
    // The total stays empty after a load, although the voucher has a line of 300.
    EXPECT_TRUE(child<QLabel>(w, "Label3")->text().isEmpty());
    EXPECT_EQ(child<QPushButton>(w, "Command4")->text(), QStringLiteral("&Delete Row"));
    QPointer<VoucherWindow> alive(w);
    // Command5 saves, and a modification window then closes by itself. The entry window in the
    // test above stayed open after its save and had to be closed.
    child<QPushButton>(w, "Command5")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST(VoucherWindowOffscreen, AdjBillNoShowsTheOpenBillsAndAPickFillsTheAmount) {
    VoucherShop shop;
    shop.post({"SR", 1, shop.party, 3, "1000", "101", QDate(2026, 6, 10)});
    shop.post({"SR", 2, shop.party, 3, "250.5", "102"});
    // The receipt names SR 1 as the bill it settles, through its last two values. That leaves 1000
    // less 400, so 600, open on bill 101; bill 102 has nothing settled.
    shop.post({"RV", 9, shop.cash, shop.party, "400", "101", {}, 1, "SR"});
    Host host;
    VoucherWindow* w = host.open("rec_couch");
    ASSERT_NE(w, nullptr);
    auto* g2 = child<QTableWidget>(w, "g2");
    auto* combo1 = child<QComboBox>(w, "Combo1");
    auto* combo2 = child<QComboBox>(w, "Combo2");
    auto* text1 = child<QLineEdit>(w, "Text1");
    auto* command1 = child<QPushButton>(w, "Command1");

    // Without a party: a beep and the party box.
    const int beeps = VoucherWindow::beeps();
    command1->click();
    EXPECT_EQ(VoucherWindow::beeps(), beeps + 1);
    EXPECT_EQ(QApplication::focusWidget(), combo2);
    EXPECT_FALSE(g2->isVisible());

    pick(combo2, shop.party);
    command1->click();
    EXPECT_TRUE(g2->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), combo1);
    ASSERT_EQ(g2->rowCount(), 2);
    EXPECT_EQ(combo1->itemText(0), QStringLiteral("SR=102"));  // no due date first
    // The item data is the bill's voucher number. SR 1 has a due date and so comes second, after
    // SR 2 without one.
    EXPECT_EQ(combo1->itemData(1).toLongLong(), 1);
    // Column 5 holds what has been settled and column 6 what is still open.
    EXPECT_EQ(g2->item(1, 5)->text(), QStringLiteral("400.00"));
    EXPECT_EQ(g2->item(1, 6)->text(), QStringLiteral("600.00"));
    // The second item puts the second bill's Net Balance into the amount; Del empties it.
    combo1->setCurrentIndex(1);
    EXPECT_EQ(text1->text(), QStringLiteral("600.00"));
    QTest::keyClick(combo1, Qt::Key_Delete);
    EXPECT_EQ(combo1->currentIndex(), -1);
    EXPECT_TRUE(text1->text().isEmpty());
    // Esc hides the bill grid first.
    QTest::keyClick(combo1, Qt::Key_Escape);
    EXPECT_FALSE(g2->isVisible());
    EXPECT_TRUE(w->isVisible());

    // Another party takes the list away.
    command1->click();
    combo1->setCurrentIndex(0);
    EXPECT_EQ(text1->text(), QStringLiteral("250.50"));
    // Changing the party empties the bill list, but the amount already taken over, 250.50, stays
    // in its field.
    pick(combo2, shop.supplier);
    EXPECT_FALSE(g2->isVisible());
    EXPECT_EQ(combo1->count(), 0);
    EXPECT_EQ(text1->text(), QStringLiteral("250.50"));
}

TEST(PendingBillsOffscreen, ShowsTheSummaryOnScreenByDefaultAfterCheckingTheDate) {
    VoucherShop shop;
    shop.copy_layouts();
    // Gives the party a zone; Combo2 below is then expected to hold ALL and one more entry.
    shop.exec(QStringLiteral("UPDATE ledger_acts SET lzone = 'North' WHERE code = ?"),
              {shop.party});
    shop.post({"SR", 1, shop.party, 3, "1000", "101", QDate(2026, 6, 10)});
    Host host;
    ASSERT_TRUE(qb::ui::open_window(QStringLiteral("pen_bills_pay"), &host.main));
    // The two names are separate windows. The second must become the active one, as the cast and
    // the caption confirm.
    ASSERT_TRUE(qb::ui::open_window(QStringLiteral("pen_bills"), &host.main));
    auto* w = qobject_cast<pen_bills*>(host.area->activeSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pending Bills"));
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), QStringLiteral("KNOW    YOUR    RECEIVABLES"));
    auto* combo2 = child<QComboBox>(w, "Combo2");
    ASSERT_EQ(combo2->count(), 2);
    EXPECT_EQ(combo2->currentText(), QStringLiteral("ALL"));
    auto* date = child<QLineEdit>(w, "mtext1");
    {
        qb::msg::Script boxes;
        // The date is still empty, so the click must end in a message with the focus in the date
        // field.
        child<QPushButton>(w, "Command1")->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("INVALID DATE."));
        EXPECT_EQ(QApplication::focusWidget(), date);
    }
    date->setText(QStringLiteral("30/06/26"));
    // Has to be alive before the click, because it catches the report in place of the real
    // destination.
    Printed printed;
    child<QPushButton>(w, "Command1")->click();
    ASSERT_EQ(printed.texts.size(), 1u);
    // Compared in lower case, so the spelling of the layout's file name does not matter.
    EXPECT_EQ(printed.layouts[0].toLower(), QStringLiteral("pen_bills_sum_v.rpt"));
    EXPECT_EQ(printed.destinations[0], qb::report::kToPreview);
    EXPECT_TRUE(printed.texts[0].contains(QStringLiteral("Arun Medicals")));
    // Esc closes.
    QPointer<pen_bills> alive(w);
    QTest::keyClick(combo2, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}
