// The journal, note and bill-entry windows offscreen: what each shows and
// says, the bill-entry boxes' keys, and where SAVE AND PRINT sends the print.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/report/report_control.h"
#include "ui/window_registry.h"
#include "voucher_shop.h"
#include "vouchers/ui/VoucherWindow.h"
#include "vouchers/vouchers_text.h"

using namespace qb::vouchers;
using qb::testing::Printed;
using qb::testing::VoucherShop;

namespace {

// A main window with an MDI area for the voucher windows. The area is a child of main, which
// deletes it, so the plain pointer needs no cleanup.
struct Host {
    QWidget main;
    QMdiArea* area = new QMdiArea(&main);
    Host() {
        main.resize(1200, 900);
        area->resize(1200, 900);
        // The window has to be shown and active: isVisible() is true only when the parents are
        // shown, and the focus checks depend on an active window. The result of the wait is
        // dropped, so a slow activation does not fail the test at this point.
        main.show();
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
    }
};

// Looks a control up by its object name. The function returns a value, which rules out ASSERT, so
// a missing control is reported by name and null is returned.
template <typename T>
T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << qPrintable(name);
    return c;
}

// Chooses an account by the code in the item data, not by its text. Qt emits activated only for a
// choice made by the user, so after setCurrentIndex it is emitted by hand to reach handlers that
// listen for it.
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

TEST(KindWindowsOffscreen, EachWindowShowsItsOwnTextsAndControls) {
    VoucherShop shop;
    // One row per window with what sets it apart. hint_line names the label that shows the hints:
    // Label17 in the purchase and sales windows, Label16 in the others.
    struct Case {
        const char* window;
        const char* caption;
        const char* number;
        const char* hint_line;
        QString amount_hint;
        bool adj_bill;   // Command1
        bool bill_box;   // Combo1
        bool due_box;    // meb2 shown
        int grid_shown;  // G1 columns not hidden (the receipt grid hides the codes)
        QString heading4;
        QString delete_hint;
    };
    namespace t = qb::vouchers::text;
    // Captions and labels are compared letter for letter, so a change to a window's text has to be
    // made here as well.
    const std::vector<Case> cases{
        {"jv_couch", "Journal Vouchers", "Journal Voucher No", "Label16", t::kHintAmount, true,
         true, false, 5, "Cheque No", t::kHintDelete},
        {"jv_couch_mod", "Journal Vouchers - Modification", "Journal Voucher No", "Label16",
         QStringLiteral("Enter amount."), true, true, false, 5, "Cheque No",
         t::kHintDeleteJournalMod},
        {"cn_couch", "Credit Notes", "Credit Voucher No", "Label16", t::kHintAmount, false, false,
         false, 11, "Cheque No", t::kHintDelete},
        {"cn_couch_mod", "Credit Notes Modification", "Credit Voucher No", "Label16",
         t::kHintAmount, false, false, false, 11, "Cheque No", t::kHintDeleteCreditMod},
        {"dn_couch", "Debit Notes", "Debit Voucher No", "Label16", t::kHintAmount, false, false,
         false, 11, "Cheque No", t::kHintDeleteShort},
        {"pr_couch", "Purchase Entries", "Purchase Voucher No", "Label17", t::kHintAmount, false,
         true, true, 11, "Cheque No", t::kHintDeleteReceipt},
        {"pr_couch_mod", "Purchase Entry Modofication", "Purchase Voucher No", "Label17",
         t::kHintAmount, false, true, true, 11, "Cheque No", t::kHintDeletePurchaseMod},
        {"sr_couch", "Sales Entries", "Sales Voucher No", "Label17", t::kHintAmount, false, true,
         true, 11, "Due Date", t::kHintDeleteSales},
        {"sr_couch_mod", "Sales Entry Modification", "Sales Voucher No", "Label17", t::kHintAmount,
         false, true, true, 11, "Cheque No", t::kHintDelete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Each case gets a new main window, so nothing from the window before it can take the
        // focus or be found by name.
        Host host;
        VoucherWindow* w = open_voucher_window(QString::fromLatin1(c.window), &host.main);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(child<QLabel>(w, "Label9")->text(), QString::fromLatin1(c.number));
        auto* hint = child<QLabel>(w, QString::fromLatin1(c.hint_line));
        EXPECT_EQ(child<QWidget>(w, "Command1")->isVisible(), c.adj_bill);
        EXPECT_EQ(child<QWidget>(w, "Combo1")->isVisible(), c.bill_box);
        EXPECT_EQ(child<QWidget>(w, "meb2")->isVisible(), c.due_box);
        // The cheque controls must stay hidden in all of these windows.
        for (const char* cheque : {"Text2", "Check1", "meb3"})
            EXPECT_FALSE(child<QWidget>(w, QString::fromLatin1(cheque))->isVisible()) << cheque;
        auto* g1 = child<QTableView>(w, "G1");
        int shown = 0;
        // The loop variable has the same name as the namespace. A name in front of :: is not
        // looked up among variables, so col::kCount still means the column count.
        for (int col = 0; col < col::kCount; ++col) shown += g1->isColumnHidden(col) ? 0 : 1;
        EXPECT_EQ(shown, c.grid_shown);
        EXPECT_EQ(g1->model()->headerData(col::kChequeNo, Qt::Horizontal).toString(), c.heading4);
        // The hints follow the focus, so each control is focused first and the label read
        // afterwards.
        child<QWidget>(w, "Text1")->setFocus();
        EXPECT_EQ(hint->text(), c.amount_hint);
        child<QWidget>(w, "Command6")->setFocus();
        EXPECT_EQ(hint->text(), c.delete_hint);
        // The debit note's buttons put nothing on the hint line.
        child<QWidget>(w, "Command5")->setFocus();
        // Both sides are booleans, so this checks two things at once: dn_couch must have an empty
        // line, and the other eight windows must not.
        EXPECT_EQ(hint->text().isEmpty(), QString::fromLatin1(c.window) == "dn_couch");
    }
}

TEST(KindWindowsOffscreen, ABillEntryKeysItsBillBoxAndDueDateAndTheDebitNotePrintsToTheScreen) {
    VoucherShop shop;
    shop.copy_layouts();
    Host host;
    VoucherWindow* w = open_voucher_window(QStringLiteral("sr_couch"), &host.main);
    ASSERT_NE(w, nullptr);
    auto* bill = child<QComboBox>(w, "Combo1");
    bill->setFocus();
    QTest::keyClicks(bill, QStringLiteral("A12"));
    EXPECT_EQ(bill->currentText(), QStringLiteral("A12"));
    // The cursor stands at the end of the typed text, where Delete would normally remove nothing.
    // The empty box shows that the key clears the whole entry.
    QTest::keyClick(bill->lineEdit(), Qt::Key_Delete);
    EXPECT_TRUE(bill->currentText().isEmpty());
    QTest::keyClicks(bill, QStringLiteral("B7"));
    child<QLineEdit>(w, "meb1")->setText(QStringLiteral("10/12/26"));
    // The due date is one day before the voucher date and must be refused. Further down the same
    // day, 10/12/26, is accepted, so the earliest due date is the voucher date itself.
    child<QLineEdit>(w, "meb2")->setText(QStringLiteral("09/12/26"));
    pick(child<QComboBox>(w, "Combo2"), 3);
    pick(child<QComboBox>(w, "Combo3"), shop.party);
    child<QLineEdit>(w, "Text1")->setText(QStringLiteral("700"));
    {
        // Records the message boxes brought up by the click. The block limits its life to the
        // refused attempt.
        qb::msg::Script boxes;
        child<QPushButton>(w, "Command2")->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("INVALID DATE."));
        // A refusal puts the focus on the box at fault, here the due date.
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "meb2"));
    }
    child<QLineEdit>(w, "meb2")->setText(QStringLiteral("10/12/26"));
    child<QPushButton>(w, "Command2")->click();
    ASSERT_EQ(w->state().lines.count(), 1);
    EXPECT_EQ(w->state().lines.cell(0, col::kBillNo), QStringLiteral("B7"));
    // In a bill entry the due date is kept in the cheque number column, which is why sr_couch
    // heads that column "Due Date".
    EXPECT_EQ(w->state().lines.cell(0, col::kChequeNo), QStringLiteral("10/12/26"));
    EXPECT_TRUE(bill->currentText().isEmpty());
    // Del/Mod Row brings back the bill number and the due date.
    QTest::keyClick(child<QTableView>(w, "G1"), Qt::Key_Delete);
    // Add had emptied the box, so "B7" can only have come from the row taken back.
    EXPECT_EQ(bill->currentText(), QStringLiteral("B7"));
    EXPECT_EQ(child<QLineEdit>(w, "meb2")->text(), QStringLiteral("10/12/26"));

    // The debit note's SAVE AND PRINT goes to the screen.
    VoucherWindow* dn = open_voucher_window(QStringLiteral("dn_couch"), &host.main);
    ASSERT_NE(dn, nullptr);
    child<QLineEdit>(dn, "meb1")->setText(QStringLiteral("10/12/26"));
    pick(child<QComboBox>(dn, "Combo2"), shop.party);
    pick(child<QComboBox>(dn, "Combo3"), shop.supplier);
    child<QLineEdit>(dn, "Text1")->setText(QStringLiteral("80"));
    child<QPushButton>(dn, "Command2")->click();
    ASSERT_EQ(dn->state().lines.count(), 1);
    // Created before the click so that it is in place when the print is sent.
    Printed printed;
    child<QPushButton>(dn, "Command7")->click();
    ASSERT_EQ(printed.destinations.size(), 1u);
    EXPECT_EQ(printed.destinations[0], qb::report::kToPreview);
    // After a successful save and print the grid is empty, ready for the next voucher.
    EXPECT_TRUE(dn->state().lines.empty());
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}
