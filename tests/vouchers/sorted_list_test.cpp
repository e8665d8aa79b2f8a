// The sorted voucher list and the opener of the modification windows: months
// and tabs, the listing and its sorts, what an open refuses or loads, the
// window's keys, and the books after vouchers of every kind were changed
// through their modification windows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "support/books.h"
#include "ui/window_registry.h"
#include "voucher_shop.h"
#include "vouchers/journal_store.h"
#include "vouchers/settlement.h"
#include "vouchers/ui/VoucherWindow.h"
#include "vouchers/ui/open_voucher.h"
#include "vouchers/ui/vouch_sort.h"
#include "vouchers/voucher_sort.h"

using namespace qb::vouchers;
using qb::testing::Posting;
using qb::testing::VoucherShop;
namespace st = qb::vouchers::sort_text;

namespace {

// A shown main window with a document area for the windows under test. area is created with main
// as its parent, so main has to stay declared above it and also deletes it.
struct Host {
    QWidget main;
    QMdiArea* area = new QMdiArea(&main);
    Host() {
        main.resize(1200, 900);
        area->resize(1200, 900);
        main.show();
        // Focus and the active subwindow depend on main being the active window, so the
        // constructor asks for activation and waits. The result is dropped, so a wait that runs
        // out does not fail a test here.
        main.activateWindow();
        (void)QTest::qWaitForWindowActive(&main);
    }
    // Gives the window inside the active frame, not the QMdiSubWindow around it, so callers can
    // cast it straight to its class; null when no subwindow is active.
    QWidget* active() const {
        QMdiSubWindow* s = area->activeSubWindow();
        return s ? s->widget() : nullptr;
    }
    // Deferred deletions normally wait for the event loop, which these tests do not run. They are
    // delivered here first, since a window that was closed but not yet deleted could still be
    // counted.
    int windows() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return static_cast<int>(area->subWindowList().size());
    }
};

// Finds a child by its object name and type. A missing one is recorded as a failure but null is
// still returned, because the ASSERT macros cannot be used in a function that returns a value.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Sets the eight modification rights in the shared state to -1, the value this test uses for a set
// flag. The state is not tied to one window or case, so a test that takes a right away calls this
// again before the next open.
void grant_all() {
    qb::Module1& m = qb::module1();
    for (qb::Flag qb::Module1::*right :
         {&qb::Module1::may_mod_receipt, &qb::Module1::may_mod_payment,
          &qb::Module1::may_mod_contra, &qb::Module1::may_mod_journal,
          &qb::Module1::may_mod_credit_voucher, &qb::Module1::may_mod_debit_voucher,
          &qb::Module1::may_mod_sales_voucher, &qb::Module1::may_mod_purchase_voucher})
        m.*right = -1;
}

// Keys and saves one voucher of a kind through the logic; returns its number.
qint64 key_voucher(const VoucherShop& shop, const char* window, qint64 credit, qint64 debit,
                   const std::vector<QString>& amounts, const QString& date = "10/12/26") {
    // The window name has to be a known kind, since the result is dereferenced unchecked. Each
    // amount becomes a line of its own with its own bill number: {"10", "20"} gives two lines
    // billed B10 and B20.
    VoucherState s(*voucher_kind(QString::fromLatin1(window)));
    for (const QString& a : amounts) {
        VoucherInputs in = shop.line(credit, debit, a);
        in.date = date;
        in.bill_no = QStringLiteral("B") + a;
        in.due_date = date;
        EXPECT_TRUE(add_line(s, in, shop.context()).outcome.ok) << window;
    }
    // The number is read before the save, so the value returned does not depend on what saving
    // leaves in the state.
    const qint64 vno = s.current_vno;
    EXPECT_TRUE(save_voucher(s, shop.context()).outcome.ok);
    return vno;
}

}  // namespace

TEST(SortedList, MonthsSitOnTheTabsOfTheYearFromApril) {
    // April is tab 0 and March tab 11. From April on the tab is the month less 4, so December is
    // 8; the months before April come after it at month plus 8, so January is 9.
    const std::vector<std::pair<int, int>> month_tab{{4, 0}, {5, 1}, {12, 8}, {1, 9}, {3, 11}};
    for (const auto& [month, tab] : month_tab) {
        EXPECT_EQ(tab_of_month(month), tab) << month;
        EXPECT_EQ(month_of_tab(tab), month) << tab;
    }
    // The table above samples five months; this round trip covers all twelve tabs.
    for (int tab = 0; tab < 12; ++tab) EXPECT_EQ(tab_of_month(month_of_tab(tab)), tab);
    // Captions and names are both indexed by tab and not by calendar month: 9 is January and 2 is
    // June.
    EXPECT_EQ(month_tab_captions().at(9), QStringLiteral("Jan (&1)"));
    EXPECT_EQ(month_names().at(2), QStringLiteral("JUN"));
}

// Three JV rows in two months and one RV in April. The RV is there to be left out: April must stay
// empty in a listing of JV.
TEST(SortedList, ListsTheTypeNewestFirstInItsMonthsAndStopsAtAMissingAccount) {
    VoucherShop shop;
    shop.post(
        Posting{"JV", 1, shop.party, shop.cash, "100", "-", {}, 0, {}, "0", QDate(2026, 6, 10)});
    shop.post(Posting{
        "JV", 2, shop.supplier, shop.bank, "2500.5", "-", {}, 0, {}, "0", QDate(2026, 6, 20)});
    shop.post(
        Posting{"JV", 3, shop.party, shop.bank, "7", "-", {}, 0, {}, "0", QDate(2027, 1, 15)});
    shop.post(Posting{"RV", 4, shop.cash, shop.party, "9", "-", {}, 0, {}, "0", QDate(2026, 4, 1)});
    const int jv = 2;  // "Journel Vouchers"
    ASSERT_EQ(listed_types().at(jv).type, QStringLiteral("JV"));

    // True asks for every account, so no account code is needed. The listing is then checked by
    // month, where months is indexed by calendar month while first_tab() counts tabs: June is
    // months[6] but tab 2.
    SortedListing all = list_sorted_vouchers(jv, true, std::nullopt, shop.context());
    ASSERT_TRUE(all.outcome.ok);
    EXPECT_EQ(all.first_tab(), 2);  // June: April and May hold nothing of JV
    ASSERT_EQ(all.months[6].size(), 2u);
    ASSERT_EQ(all.months[1].size(), 1u);
    // Serials run through the whole listing from the newest row and do not restart in a month. The
    // January row of 2027 gets 1, the row of 20 June gets 2.
    const SortedRow& newest = all.months[1][0];
    EXPECT_EQ(newest[sort_col::kSerial], QStringLiteral("1"));
    EXPECT_EQ(newest[sort_col::kVno], QStringLiteral("3"));
    EXPECT_EQ(newest[sort_col::kDate], QStringLiteral("15/01/27"));
    // The label joins the account name with the city in capitals; the shop stored the city as
    // "Salem".
    EXPECT_EQ(newest[sort_col::kDebit], QStringLiteral("Arun Medicals > SALEM"));
    EXPECT_EQ(all.months[6][0][sort_col::kAmount], QStringLiteral("2500.50"));
    EXPECT_EQ(all.months[6][0][sort_col::kSerial], QStringLiteral("2"));
    EXPECT_TRUE(all.months[4].empty());

    // One account: the rows that debit or credit it.
    SortedListing one = list_sorted_vouchers(jv, false, shop.bank, shop.context());
    ASSERT_TRUE(one.outcome.ok);
    // The bank is the credit side of JV 2 and JV 3. JV 1 runs between the party and cash, so June
    // drops from two rows to one.
    EXPECT_EQ(one.months[6].size(), 1u);
    EXPECT_EQ(one.months[1].size(), 1u);

    // Nothing chosen.
    EXPECT_EQ(list_sorted_vouchers(jv, false, std::nullopt, shop.context()).outcome.focus,
              SortField::Account);
    // With no type chosen the focus goes to the type box, although the account choice is complete.
    // The check above has a type but no account and sends the focus to the account box.
    const auto no_type = list_sorted_vouchers(std::nullopt, true, std::nullopt, shop.context());
    EXPECT_EQ(no_type.outcome.message.text, st::kInvalidSelection);
    EXPECT_EQ(no_type.outcome.message.title, st::kTitleInvalidData);
    EXPECT_EQ(no_type.outcome.focus, SortField::Type);

    // A row whose account is gone stops the listing.
    shop.post(Posting{"JV", 5, 999, shop.cash, "1", "-", {}, 0, {}, "0", QDate(2026, 7, 1)});
    // JV 5 debits account 999, which the shop never added. The whole listing fails on it, not just
    // that row.
    const SortedListing broken = list_sorted_vouchers(jv, true, std::nullopt, shop.context());
    EXPECT_FALSE(broken.outcome.ok);
    EXPECT_EQ(broken.outcome.message.text, QStringLiteral("UNABLE TO RETREIVE DATA"));
    EXPECT_EQ(broken.outcome.message.title, QStringLiteral("Quorbel : DATA NOT TRACED"));
    // After a failure there is no tab to show, although June and January have sound rows.
    EXPECT_EQ(broken.first_tab(), -1);
}

TEST(SortedList, DateSortsTheSerialTheOtherWayAndAmountsSortAsNumbers) {
    // Fills just the three columns the sorts are checked on; the others, the voucher number among
    // them, stay empty.
    const auto row = [](const char* date, const char* amount, const char* serial) {
        SortedRow r(sort_col::kCount);
        r[sort_col::kDate] = QString::fromLatin1(date);
        r[sort_col::kAmount] = QString::fromLatin1(amount);
        r[sort_col::kSerial] = QString::fromLatin1(serial);
        return r;
    };
    // As listed: newest first.
    std::vector<SortedRow> rows{row("20/06/26", "90.00", "1"), row("15/06/26", "1000.00", "2"),
                                row("02/06/26", "250.00", "3")};
    // The rows are listed newest first, so rising dates mean falling serials: serial 3, dated
    // 02/06/26, comes to the front.
    sort_month(rows, sort_col::kDate, true);
    EXPECT_EQ(rows.front()[sort_col::kDate], QStringLiteral("02/06/26"));
    sort_month(rows, sort_col::kDate, false);
    EXPECT_EQ(rows.front()[sort_col::kDate], QStringLiteral("20/06/26"));
    // Compared as text, "1000.00" would come before "250.00" and "90.00". Sorted as numbers, 90.00
    // is first and 1000.00 last.
    sort_month(rows, sort_col::kAmount, true);
    EXPECT_EQ(rows[0][sort_col::kAmount], QStringLiteral("90.00"));
    EXPECT_EQ(rows[2][sort_col::kAmount], QStringLiteral("1000.00"));
    sort_month(rows, sort_col::kAmount, false);
    EXPECT_EQ(rows[0][sort_col::kAmount], QStringLiteral("1000.00"));
    // The helper never sets the voucher number, and a row without one is refused with a message
    // instead of being opened as voucher 0.
    EXPECT_FALSE(row_voucher(row("", "", "")).outcome.ok);
    EXPECT_EQ(row_voucher(row("", "", "")).outcome.message.text, st::kNoVoucherNo);
}

// First runs a table of single opens, each in a fresh host, then opens a second voucher over a
// window that still holds lines and answers its question both ways.
TEST(VoucherOpener, RefusesOrLoadsAndClosesABusyWindowOnlyOnYes) {
    VoucherShop shop;
    grant_all();
    const qint64 jv = key_voucher(shop, "jv_couch", shop.party, shop.cash, {"10", "20", "30"});
    const qint64 pr = key_voucher(shop, "pr_couch", shop.supplier, shop.cash, {"500"});
    const qint64 sr = key_voucher(shop, "sr_couch", 3, shop.party, {"700"});
    // A credit bill's posting and a purchase bill's posting.
    shop.post({"SR", 80, shop.party, 3, "300"});
    // SR 80 gets a row in bills and the keyed SR does not. The first must be refused and the
    // second must open; PR 81 and the inventory row below pair up in the same way.
    shop.exec(QStringLiteral("INSERT INTO bills (vno, op, inv_no_credit) VALUES (80, 3, 5)"));
    shop.post({"PR", 81, shop.cash, shop.supplier, "900"});
    shop.exec(QStringLiteral("INSERT INTO inventory (prno, op) VALUES (81, 0)"));

    // One open and what must come of it. box and opens are independent: a refusal may be silent,
    // and a message may come together with an open window.
    struct Case {
        const char* name;
        qint64 vno;
        const char* type;
        qb::Flag qb::Module1::*withhold;  // a right taken away; nullptr: none
        QString box;                      // the message shown; empty: none
        const char* opens;                // the window holding the voucher; nullptr: none
        int lines;
        bool flag_set;
    };
    // The two cases at the ends are the odd ones. Without the right there is neither a message nor
    // a window. CN 77 has no rows, so the message is shown, yet its window stays open with no
    // lines and the flag stays 0.
    const std::vector<Case> cases{
        {"no right", jv, "JV", &qb::Module1::may_mod_journal, {}, nullptr, 0, false},
        {"credit bill's SR", 80, "SR", nullptr, st::kSaleInvoice, nullptr, 0, false},
        {"purchase bill's PR", 81, "PR", nullptr, st::kPurchaseInvoice, nullptr, 0, false},
        {"keyed SR", sr, "SR", nullptr, {}, "sr_couch_mod", 1, true},
        {"keyed PR", pr, "PR", nullptr, {}, "pr_couch_mod", 1, true},
        {"keyed JV", jv, "JV", nullptr, {}, "jv_couch_mod", 3, true},
        {"no rows", 77, "CN", nullptr, st::kUnableToRetrieve, "cn_couch_mod", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        QLineEdit caller(&host.main);
        // An earlier case may have set a right to 0 in the shared state, so all are granted again
        // before this case takes its own away. The flag below is reset for the same reason.
        grant_all();
        if (c.withhold) qb::module1().*(c.withhold) = 0;
        qb::module1().voucher_from_list = 0;
        const int rows = shop.rows();
        // Has to exist before the call, so that the boxes the open shows are recorded here.
        qb::msg::Script boxes;
        VoucherWindow* w = open_voucher_for_modify(c.vno, QString::fromLatin1(c.type), &caller,
                                                   sorted_list_texts(), &host.main);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.shown().empty());
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].text, c.box);
            // A failed load and a refusal differ in the title too: a voucher without rows was not
            // traced, while the bill cases are titled as a denied permission.
            EXPECT_EQ(boxes.shown()[0].title, c.box == st::kUnableToRetrieve
                                                  ? st::kTitleNotTraced
                                                  : st::kTitlePermissionDenied);
        }
        if (c.opens) {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->objectName(), QString::fromLatin1(c.opens));
            EXPECT_EQ(w->state().lines.count(), c.lines);
            EXPECT_EQ(host.windows(), 1);
            if (c.lines > 0) {
                EXPECT_EQ(child<QLabel>(w, "Label10")->text(), QString::number(c.vno));
            }
        } else {
            EXPECT_EQ(w, nullptr);
            EXPECT_EQ(host.windows(), 0);
        }
        // The flag turns to -1 when a voucher was really loaded. An open window alone is not
        // enough, as the case without rows shows.
        EXPECT_EQ(qb::module1().voucher_from_list, c.flag_set ? -1 : 0);
        // Loading a voucher for modification must neither add nor remove journal rows.
        EXPECT_EQ(shop.rows(), rows);
    }

    // A window busy with a voucher is closed through its question first.
    grant_all();
    Host host;
    QLineEdit caller(&host.main);
    VoucherWindow* first =
        open_voucher_for_modify(jv, QStringLiteral("JV"), &caller, sorted_list_texts(), &host.main);
    ASSERT_NE(first, nullptr);
    // Keyed through the logic while the first window stays open, so that window still holds the
    // three lines of jv when jv2 is asked for.
    const qint64 jv2 = key_voucher(shop, "jv_couch", shop.supplier, shop.bank, {"5"});
    {
        // No cancels the open: the caller gets null, and the first window keeps its voucher and
        // its lines.
        qb::msg::Script boxes;
        boxes.answer(qb::msg::Answer::No);
        EXPECT_EQ(open_voucher_for_modify(jv2, QStringLiteral("JV"), &caller, sorted_list_texts(),
                                          &host.main),
                  nullptr);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Quorbel :WARNIG : WRONG OPERATION"));
        EXPECT_EQ(first->state().lines.count(), 3);
        EXPECT_EQ(first->state().current_vno, jv);
    }
    {
        // Yes closes the first window and loads jv2. From here on first must not be used, since
        // its window is gone; the count of one window confirms that.
        qb::msg::Script boxes;
        boxes.answer(qb::msg::Answer::Yes);
        VoucherWindow* second = open_voucher_for_modify(jv2, QStringLiteral("JV"), &caller,
                                                        sorted_list_texts(), &host.main);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(second->state().lines.count(), 1);
        EXPECT_EQ(second->state().current_vno, jv2);
        EXPECT_EQ(host.windows(), 1);
    }
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
}

TEST(SortedListOffscreen, TypingEmptiesTheListsAndEnterOnARowOpensItsVoucher) {
    VoucherShop shop;
    grant_all();
    // The two vouchers fall in June and August, which leaves April among the empty months and
    // makes June the first tab to show.
    const qint64 jv =
        key_voucher(shop, "jv_couch", shop.party, shop.cash, {"10", "20"}, "15/06/26");
    key_voucher(shop, "jv_couch", shop.supplier, shop.bank, {"5"}, "03/08/26");
    Host host;
    ASSERT_TRUE(qb::ui::open_window(QStringLiteral("vouch_sort"), &host.main));
    auto* w = qobject_cast<vouch_sort*>(host.active());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), st::kCaption);
    auto* combo1 = child<QComboBox>(w, "Combo1");
    auto* combo2 = child<QComboBox>(w, "Combo2");
    auto* combo3 = child<QComboBox>(w, "Combo3");
    auto* tabs = child<QTabWidget>(w, "SSTab1");
    EXPECT_EQ(combo2->itemText(0), st::kAll);
    combo1->setCurrentIndex(2);  // JV
    combo2->setFocus();
    // Choosing the type by index does not list anything yet as far as this test relies on it;
    // Enter in the account box, left at its first entry for all accounts, is what must fill the
    // lists.
    QTest::keyClick(combo2, Qt::Key_Return);
    EXPECT_EQ(w->listed_type(), QStringLiteral("JV"));
    EXPECT_EQ(w->month_list(6)->rowCount(), 2);
    EXPECT_EQ(w->month_list(8)->rowCount(), 1);
    // Tabs count from April, lists go by calendar month: tab 0 is the empty April, and tab 2 is
    // June, whose list is month_list(6).
    EXPECT_FALSE(tabs->isTabEnabled(0));
    EXPECT_TRUE(tabs->isTabEnabled(2));
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(combo3->currentText(), QStringLiteral("JUN"));
    EXPECT_EQ(w->focusWidget(), combo3);
    // A month without vouchers is not shown.
    combo3->setCurrentIndex(5);
    // Setting the index from code does not emit activated, so the user's choice is emulated by
    // hand. Index 5 is September, which is empty, so the June tab stays.
    emit combo3->activated(5);
    EXPECT_EQ(tabs->currentIndex(), 2);

    // Enter on a listed row opens the whole voucher in its modification window.
    QTableWidget* june = w->month_list(6);
    june->setFocus();
    // Both June rows are lines of the same voucher. Starting from the second one must still load
    // the voucher with its two lines.
    june->setCurrentCell(1, 0);
    QTest::keyClick(june, Qt::Key_Return);
    auto* mod = qobject_cast<VoucherWindow*>(host.active());
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(mod->objectName(), QStringLiteral("jv_couch_mod"));
    EXPECT_EQ(mod->state().lines.count(), 2);
    EXPECT_EQ(child<QLabel>(mod, "Label10")->text(), QString::number(jv));
    EXPECT_EQ(child<QLineEdit>(mod, "meb1")->text(), QStringLiteral("15/06/26"));
    EXPECT_EQ(qb::module1().voucher_from_list, -1);

    // Typing in the account box empties every list and disables every tab.
    host.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    combo2->setFocus();
    QTest::keyClick(combo2, Qt::Key_A);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(w->month_list(m)->rowCount(), 0) << m;
    for (int tab = 0; tab < 12; ++tab) EXPECT_FALSE(tabs->isTabEnabled(tab)) << tab;
    EXPECT_EQ(combo3->currentIndex(), -1);
}

TEST(VoucherBooks, EveryKindKeyedAndChangedThroughItsWindowKeepsTheBooks) {
    VoucherShop shop;
    grant_all();
    // The credited account comes before the debited one here, as key_voucher() takes them. Posting
    // takes the debit first, so the columns must not be copied from one to the other.
    const struct {
        const char* entry;
        qint64 credit;
        qint64 debit;
    } kinds[] = {
        {"rec_couch", shop.party, shop.cash},    {"pay_couch", shop.bank, shop.supplier},
        {"contra_couch", shop.cash, shop.bank},  {"jv_couch", shop.party, shop.supplier},
        {"cn_couch", shop.supplier, shop.party}, {"dn_couch", shop.party, shop.supplier},
        {"pr_couch", shop.supplier, shop.cash},  {"sr_couch", 3, shop.party},
    };
    // Postings of bills, as the billing and purchase sides leave them.
    shop.post({"SR", 200, shop.party, 3, "1200", "C7"});
    shop.exec(QStringLiteral("INSERT INTO bills (vno, op, inv_no_credit) VALUES (200, 3, 7)"));
    shop.post({"PR", 201, shop.cash, shop.supplier, "5000", "P9", QDate(2026, 12, 31)});
    shop.exec(QStringLiteral("INSERT INTO inventory (prno, op) VALUES (201, 0)"));

    Host host;
    QLineEdit caller(&host.main);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.entry);
        const VoucherKind& entry = *voucher_kind(QString::fromLatin1(k.entry));
        const qint64 vno = key_voucher(shop, k.entry, k.credit, k.debit, {"100", "40"});
        VoucherWindow* w =
            open_voucher_for_modify(vno, entry.type, &caller, sorted_list_texts(), &host.main);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->state().lines.count(), 2);
        // Take the last line back, change its amount, add it again, save.
        QTest::keyClick(child<QTableView>(w, "G1"), Qt::Key_Delete);
        ASSERT_EQ(w->state().lines.count(), 1);
        child<QLineEdit>(w, "Text1")->setText(QStringLiteral("55"));
        child<QPushButton>(w, "Command2")->click();
        ASSERT_EQ(w->state().lines.count(), 2);
        // Taking a line back and adding it again must keep the voucher's number and not draw a new
        // one.
        EXPECT_EQ(w->state().current_vno, vno);
        // The save closes the window and its deletion is deferred. The guarded pointer turns null
        // once the pending deletions are delivered, so w must not be used after the click.
        QPointer<VoucherWindow> alive(w);
        child<QPushButton>(w, "Command5")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
        // The lines are now 100 and 55. Amounts are stored as whole ten-thousandths, so 155 reads
        // back as 1550000. Counting rows with modify = 0 also proves that the voucher was saved.
        EXPECT_EQ(shop.value(QStringLiteral("SELECT SUM(amount) FROM daybok WHERE vouctype = ? "
                                            "AND vno = ? AND modify = 0"),
                             {entry.type, vno})
                      .toLongLong(),
                  1550000);
    }
    // The refused opens change nothing.
    const int rows = shop.rows();
    {
        qb::msg::Script boxes;
        EXPECT_EQ(open_voucher_for_modify(200, QStringLiteral("SR"), &caller, sorted_list_texts(),
                                          &host.main),
                  nullptr);
        EXPECT_EQ(open_voucher_for_modify(201, QStringLiteral("PR"), &caller, sorted_list_texts(),
                                          &host.main),
                  nullptr);
        // One message for each refused open, and below, the same number of rows as before.
        EXPECT_EQ(boxes.shown().size(), 2u);
    }
    EXPECT_EQ(shop.rows(), rows);
    EXPECT_TRUE(qb::testing::books_agree(shop.file()));
    // The journal's bills of the party, less what settles them, are what the
    // settlement lists.
    auto db = shop.open();
    qb::testing::ListedBills listed;
    // Balances are keyed by type and number together, since a voucher number alone may occur under
    // several types.
    for (const OpenBill& b : open_bills(*db, BillSet::Receivable, shop.party))
        listed[{b.type, b.vno}] = b.balance();
    // The rule supplies the bill types and the side the party stands on, so the check against the
    // journal uses the same definition of a receivable.
    const SettlementRule& rule = settlement_rule(BillSet::Receivable);
    EXPECT_TRUE(
        qb::testing::open_bills_agree(*db, rule.types, rule.party_debited, shop.party, listed));
}
