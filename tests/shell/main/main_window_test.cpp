#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/db/database.h"
#include "core/messages.h"
#include "core/module1.h"
#include "main_fixture.h"
#include "shell/menu_tree.h"
#include "shell/tickers.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/det_menu.h"
#include "ui/program_end.h"
#include "ui/window_registry.h"

using namespace qb;
using namespace qb::shell;
using qb::testing::MainDir;

namespace {

// Registers a stand-in for every window and command of the menu, recording
// what was opened; a window named in `mdi` is made as an MDI child.
struct Registered {
    QStringList opened;
    explicit Registered(const QStringList& leave_out = {}) {
        ui::clear_window_registry();
        QStringList names;
        for (const MenuItem* m : all_menu_items()) {
            if (!m->opens.isEmpty()) names << m->opens;
            if (m->kind == MenuKind::Command) names << m->name;
        }
        for (const ShortMenuCell& c : short_menu_cells())
            if (!c.heading()) names << c.opens;
        for (const QString& n : names) {
            if (leave_out.contains(n)) continue;
            ui::register_window(n, [this, n](QWidget* main) {
                opened << n;
                auto* w = new QWidget;
                w->setObjectName(n);
                auto* l3 = new QLabel(w);
                l3->setObjectName(QStringLiteral("Label3"));
                auto* l4 = new QLabel(w);
                l4->setObjectName(QStringLiteral("Label4"));
                auto* g = new QTableWidget(2, 2, w);
                g->setObjectName(QStringLiteral("Grid3"));
                auto* c3 = new QWidget(w);
                c3->setObjectName(QStringLiteral("Command3"));
                if (auto* f = qobject_cast<MDIForm1*>(main))
                    f->area()->addSubWindow(w)->show();
                else
                    w->deleteLater();
            });
        }
    }
    ~Registered() { ui::clear_window_registry(); }
};

struct Window {
    MDIForm1* w = new MDIForm1;
    explicit Window(bool show = false) {
        w->load();
        if (show) {
            w->show();
            w->activateWindow();
            (void)QTest::qWaitForWindowActive(w);
        }
    }
    ~Window() {
        w->disconnect();
        delete w;
    }
    MDIForm1* operator->() const { return w; }
};

}  // namespace

TEST(MainWindow, ShortcutsOpenTheirItems) {
    MainDir d;
    d.log_in(1);
    Registered r;
    Window w(true);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* opens;
    };
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, "cashbill"},
        {Qt::Key_F2, Qt::NoModifier, "counter"},
        {Qt::Key_F3, Qt::NoModifier, "debit"},
        {Qt::Key_F1, Qt::ControlModifier, "creditbill"},
        {Qt::Key_F5, Qt::NoModifier, "purchase"},
        {Qt::Key_F6, Qt::NoModifier, "del"},
        {Qt::Key_F7, Qt::NoModifier, "cr_note"},
        {Qt::Key_F7, Qt::ControlModifier, "op_stk"},
        {Qt::Key_R, Qt::ControlModifier, "rec_couch"},
        {Qt::Key_P, Qt::ControlModifier, "pay_couch"},
        {Qt::Key_N, Qt::ControlModifier, "contra_couch"},
        {Qt::Key_J, Qt::ControlModifier, "jv_couch"},
        {Qt::Key_C, Qt::ControlModifier, "cn_couch"},
        {Qt::Key_D, Qt::ControlModifier, "dn_couch"},
        {Qt::Key_U, Qt::ControlModifier, "pr_couch"},
        {Qt::Key_S, Qt::ControlModifier, "sr_couch"},
        {Qt::Key_F6, Qt::ControlModifier, "del_pur"},
        {Qt::Key_K, Qt::ControlModifier, "contents"},
        {Qt::Key_A, Qt::ControlModifier, "det_menu"},
    };
    for (const Case& c : cases) {
        r.opened.clear();
        w->activateWindow();
        QTest::keyClick(w.w, c.key, c.mods);
        EXPECT_EQ(r.opened, QStringList{QString::fromLatin1(c.opens)}) << c.opens;
        if (c.key == Qt::Key_F1 && c.mods == Qt::NoModifier) {
            // Cash Bill opens maximised, in front.
            QMdiSubWindow* s = w->area()->activeSubWindow();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->widget()->objectName(), QStringLiteral("cashbill"));
            EXPECT_TRUE(s->isMaximized());
        }
    }
}

TEST(MainWindow, RightsAndPresenceEnableTheItems) {
    MainDir d;
    QStringList rights;
    for (const MenuItem* m : all_menu_items())
        if (!m->right.isEmpty() && m->right != QStringLiteral("Sal_cb") &&
            m->right != QStringLiteral("sy_fin_year"))
            rights << m->right;
    d.log_in(5, rights);
    Registered r({QStringLiteral("debit")});
    Window w;
    EXPECT_FALSE(w->item(QStringLiteral("mmcash"))->isEnabled());  // right false
    EXPECT_TRUE(w->item(QStringLiteral("mmcash"))->isVisible());
    EXPECT_FALSE(w->item(QStringLiteral("mmfin"))->isVisible());  // hidden, not disabled
    EXPECT_TRUE(w->item(QStringLiteral("mmcredit"))->isEnabled());
    EXPECT_FALSE(w->item(QStringLiteral("mmdebit"))->isEnabled());  // no window yet
    EXPECT_TRUE(w->item(QStringLiteral("mmdebit"))->isVisible());
    EXPECT_FALSE(w->item(QStringLiteral("mmmaster"))->isEnabled());  // the super user's alone
    EXPECT_FALSE(w->item(QStringLiteral("mmitems"))->isVisible());   // never shown
    EXPECT_TRUE(w->item(QStringLiteral("mmabout"))->isEnabled());    // no column
    EXPECT_EQ(module1().may_discount, kFalse);

    d.log_in(1);
    Window s;
    EXPECT_TRUE(s->item(QStringLiteral("mmcash"))->isEnabled());
    EXPECT_TRUE(s->item(QStringLiteral("mmfin"))->isVisible());
    EXPECT_TRUE(s->item(QStringLiteral("mmmaster"))->isEnabled());
    EXPECT_FALSE(s->item(QStringLiteral("mmdebit"))->isEnabled());
    EXPECT_EQ(module1().may_discount, kTrue);
}

TEST(MainWindow, ResetMenuHidesTheCounterFeaturesAndASecondPressBringsBackCounterBill) {
    MainDir d;
    d.log_in(1);
    Registered r;
    Window w(true);
    w->choose(QStringLiteral("mnu_salregular"));
    QWidget* sales = w->find_window(QStringLiteral("salesreports"));
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->windowTitle(), QStringLiteral("Sales Reports"));

    QStringList visible_before;
    for (const MenuItem* m : all_menu_items())
        if (w->item(m->name)->isVisible()) visible_before << m->name;

    QTest::keyClick(w.w, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(module1().counter_hidden, kTrue);
    EXPECT_FALSE(sales->findChild<QWidget*>(QStringLiteral("Command3"))->isVisible());
    EXPECT_FALSE(sales->isVisible());
    EXPECT_FALSE(w->submenu(QStringLiteral("mmref"))->menuAction()->isVisible());
    QStringList hidden;
    for (const QString& n : visible_before)
        if (!w->item(n)->isVisible()) hidden << n;
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("mmcounter"), QStringLiteral("mmconvert"),
                                   QStringLiteral("mmrest"), QStringLiteral("mmmenu"),
                                   QStringLiteral("stk_bk"), QStringLiteral("mmstkrack"),
                                   QStringLiteral("mmstkcat"), QStringLiteral("mnustk_cri"),
                                   QStringLiteral("mnustk_cri_urate")}));

    w->activateWindow();
    QTest::keyClick(w.w, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_TRUE(w->item(QStringLiteral("mmcounter"))->isVisible());
    EXPECT_FALSE(w->item(QStringLiteral("mmconvert"))->isVisible());
    EXPECT_FALSE(w->item(QStringLiteral("mmrest"))->isVisible());
    EXPECT_FALSE(w->submenu(QStringLiteral("mmref"))->menuAction()->isVisible());
}

TEST(MainWindow, TickerItemsSwitchTheList) {
    MainDir d;
    d.log_in(1);
    d.exec(QStringLiteral("INSERT INTO medicines (mname, packing) VALUES ('Crocin', '10')"));
    d.exec(QStringLiteral("INSERT INTO inventory (mcode, batch, exp_dt, packing, pur_sqty, "
                          "pur_fqty, a_sqty, vdate) "
                          "VALUES (1, 'C1', ?, '10', 11, 0, 100, ?)"),
           {QDate::currentDate(), QDate::currentDate()});
    Window w;
    EXPECT_FALSE(w->strip()->isVisibleTo(w.w));

    w->choose(menu::kExpiry);
    EXPECT_TRUE(w->strip()->isVisibleTo(w.w));
    EXPECT_TRUE(w->item(menu::kExpiry)->isChecked());
    EXPECT_EQ(w->ticker_timer()->interval(), 1500);
    EXPECT_TRUE(w->ticker_timer()->isActive());
    ASSERT_EQ(w->ticker()->count(), 1);
    EXPECT_TRUE(w->ticker()->item(0)->text().startsWith(QStringLiteral("CROCIN")));

    w->choose(menu::kShort);  // replaces the list, moves the mark, keeps the timer
    EXPECT_FALSE(w->item(menu::kExpiry)->isChecked());
    EXPECT_TRUE(w->item(menu::kShort)->isChecked());
    EXPECT_TRUE(w->ticker_timer()->isActive());
    ASSERT_EQ(w->ticker()->count(), 1);
    EXPECT_EQ(w->ticker()->item(0)->text(), QStringLiteral("Crocin/ 200"));

    w->choose(menu::kExcess);  // nothing in excess: the short list does not stay behind
    EXPECT_EQ(w->ticker()->count(), 0);

    w->choose(menu::kExcess);  // the marked item again hides the ticker
    EXPECT_FALSE(w->strip()->isVisibleTo(w.w));
    EXPECT_FALSE(w->ticker_timer()->isActive());
    EXPECT_FALSE(w->item(menu::kExcess)->isChecked());

    d.exec(QStringLiteral("UPDATE inventory SET exp_dt = '2099-01-01'"));
    w->choose(menu::kExpiry);
    ASSERT_EQ(w->ticker()->count(), 1);
    EXPECT_EQ(w->ticker()->item(0)->text(), kNoExpiryItems);
    EXPECT_FALSE(w->ticker_timer()->isActive());
}

TEST(MainWindow, SettingsOfTheRun) {
    MainDir d;
    d.log_in(1);
    Registered r;
    Window w;
    Module1& m = module1();
    EXPECT_EQ(m.bill_print_format, 1);

    w->choose(menu::kSubstitutes);
    EXPECT_EQ(m.show_substitutes, kTrue);
    w->choose(menu::kSubstitutes);
    EXPECT_EQ(m.show_substitutes, kFalse);
    EXPECT_FALSE(w->item(menu::kSubstitutes)->isChecked());

    const std::pair<const char*, int> typed[] = {{"2", 2},  {"0", 2},   {"4", 2},
                                                 {"-1", 2}, {"abc", 2}, {"3", 3}};
    for (const auto& [text, expected] : typed) {
        msg::Script s;
        s.type(QString::fromLatin1(text));
        w->choose(menu::kSignature);
        EXPECT_EQ(m.bill_print_format, expected) << text;
        const bool refused = expected != QString::fromLatin1(text).toInt();
        EXPECT_EQ(s.last().text, refused ? QStringLiteral("Select '1' or '2' or '3'") : QString())
            << text;
    }

    for (Flag unaccounted : {kTrue, kFalse}) {
        m.unaccounted_on = unaccounted;
        m.report_filter = unaccounted == kTrue ? kFalse : kTrue;
        w->choose(QStringLiteral("mnu_stknowval"));
        EXPECT_EQ(m.report_filter, unaccounted);
    }

    // Balance Sheet replaces an open profit and loss account.
    w->choose(menu::kProfitLoss);
    EXPECT_EQ(w->find_window(QStringLiteral("Breports"))->windowTitle(),
              QStringLiteral("Profit And Loss Account"));
    w->choose(menu::kBalanceSheet);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* b = w->find_window(QStringLiteral("Breports"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Balance Sheet"));
    EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Assets"));
    EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
              QStringLiteral("Liabilitites"));
    EXPECT_EQ(b->findChild<QTableWidget*>(QStringLiteral("Grid3"))->item(0, 1)->text(),
              QStringLiteral("Liabilities"));
}

TEST(MainWindow, ClosingHandsOverToTheExitWindow) {
    MainDir d;
    d.exec(QStringLiteral(
        "INSERT INTO users (userid, \"user\", password, logged) VALUES (5, 'CLERK', '', 1)"));
    d.log_in(5);
    ui::reset_program_ended();
    {
        int backs = 0;
        ui::clear_window_registry();
        ui::register_window(QStringLiteral("BACK"), [&](QWidget*) { ++backs; });
        Window w;
        w->close();
        EXPECT_EQ(backs, 1);
        EXPECT_FALSE(ui::program_ended());
        ui::clear_window_registry();
    }
    {
        Window w;
        w->choose(menu::kExit);
        EXPECT_TRUE(ui::program_ended());
        auto db = db::Database::open(d.data_file, db::OpenMode::SharedReadOnly);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT logged FROM users WHERE userid = 5")).toBool(),
                  false);
    }
    ui::reset_program_ended();
}

TEST(ShortMenu, EnterOpensAnItemAndHeadingsDoNothing) {
    MainDir d;
    d.log_in(1);
    Registered r({QStringLiteral("revenue")});
    det_menu m;
    m.show();
    QTableWidget* g = m.grid();
    EXPECT_EQ(g->currentRow(), 3);
    EXPECT_EQ(g->currentColumn(), 1);
    EXPECT_EQ(g->item(3, 1)->background().color(), QColor(192, 192, 255));
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("MEDICINES "));

    emit g->cellClicked(10, 3);  // the heading "SALES"
    emit g->cellClicked(0, 0);   // an empty cell
    emit g->cellClicked(23, 2);  // a window not part of the program yet
    EXPECT_TRUE(m.isVisible());

    g->setCurrentCell(4, 3);
    EXPECT_EQ(g->item(3, 1)->background().color(), QColor(Qt::white));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(m.result(), QDialog::Accepted);
    EXPECT_EQ(m.chosen(), QStringLiteral("stk_now"));
}

TEST(WindowRights, AUserWithOneRightOpensOnlyItsWindowThroughEveryOpener) {
    MainDir d;
    Registered r;
    // A window is guarded when every menu item that opens it needs a right or
    // is the super user's.
    const auto target = [](const MenuItem& m) {
        return m.kind == MenuKind::Command ? m.name : m.opens;
    };
    QSet<QString> guarded, open_to_all;
    for (const MenuItem* m : all_menu_items()) {
        if (target(*m).isEmpty() || m->kind == MenuKind::Unreachable) continue;
        (m->right.isEmpty() && !m->super_only ? open_to_all : guarded) << target(*m);
    }
    guarded -= open_to_all;
    ASSERT_TRUE(guarded.contains(QStringLiteral("cust")) &&
                guarded.contains(QStringLiteral("mod_cus")));

    struct Case {
        const char* right;
        QStringList granted;
    };
    const Case cases[] = {
        {"DMed_add", {QStringLiteral("cre_med")}},
        {"UT_mnu", {QStringLiteral("det_menu")}},
        {"RSA_billdueP", {QStringLiteral("pen_bills_pay")}},
        {"RA_bal", {QStringLiteral("Breports")}},
        {"Sy_resetuser", {}},  // a company-wide command stays the super user's
    };
    for (const Case& c : cases) {
        const QString right = QString::fromLatin1(c.right);
        d.log_in(5, {right});
        const auto may = [&](const QString& w) {
            return !guarded.contains(w) || c.granted.contains(w);
        };
        Window w(true);

        // The one decision, for every registered window.
        for (const QString& name : ui::registered_windows())
            EXPECT_EQ(ui::may_open_window(name), may(name)) << c.right << " " << name.toStdString();

        // The menu and its shortcuts: an item opens when it needs no right or the granted one.
        for (const MenuItem* m : all_menu_items()) {
            if (target(*m).isEmpty() || m->kind == MenuKind::Unreachable) continue;
            const bool opens = !m->super_only && (m->right.isEmpty() || m->right == right);
            r.opened.clear();
            w->choose(m->name);
            EXPECT_EQ(r.opened.contains(target(*m)), opens)
                << c.right << " " << m->name.toStdString();
            if (m->shortcut.isEmpty()) continue;
            r.opened.clear();
            w->activateWindow();
            QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : w.w,
                               QKeySequence(m->shortcut));
            EXPECT_EQ(r.opened.contains(target(*m)), opens)
                << c.right << " " << m->shortcut.toStdString();
        }

        // The short menu: each item typed to with the arrow keys and Enter.
        for (const ShortMenuCell& cell : short_menu_cells()) {
            if (cell.heading()) continue;
            det_menu m;
            m.show();
            m.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
            const auto type = [](Qt::Key key) {
                QTest::keyClick(QApplication::focusWidget(), key);
            };
            QTableWidget* g = m.grid();
            for (int i = 0; i < kShortMenuRows && g->currentRow() != cell.row; ++i)
                type(g->currentRow() < cell.row ? Qt::Key_Down : Qt::Key_Up);
            for (int i = 0; i < kShortMenuColumns && g->currentColumn() != cell.column; ++i)
                type(g->currentColumn() < cell.column ? Qt::Key_Right : Qt::Key_Left);
            ASSERT_EQ(g->currentRow(), cell.row);
            ASSERT_EQ(g->currentColumn(), cell.column);
            type(Qt::Key_Return);
            EXPECT_EQ(m.chosen() == cell.opens, may(cell.opens))
                << c.right << " " << cell.opens.toStdString();
            EXPECT_EQ(m.isVisible(), !may(cell.opens)) << cell.opens.toStdString();
            m.close();
        }
    }
}
