// The statement, balance-list and carry windows offscreen: what their buttons
// show and which grid Explore and Hide work on.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "ledgers/ui/Breports.h"
#include "ledgers/ui/balance_list_window.h"
#include "support/shop.h"
#include "ui/date_box.h"
#include "ui/window_registry.h"

namespace qb::ledgers {
namespace {

// A shown top-level widget under the name the windows look for their main form by. The QMdiArea
// has main as its parent, so it dies with main, and the pointers open() hands out are good only
// while this struct lives.
struct Main {
    QWidget main;
    Main() {
        main.setObjectName(QStringLiteral("MDIForm1"));
        auto* area = new QMdiArea(&main);
        main.resize(1200, 900);
        area->resize(1200, 900);
        main.show();
    }
    // One name serves twice: as the key given to open_window and as the object name looked up
    // among main's children. Null means either that the opening failed or that no child of type W
    // bears the name, so callers assert on it before use.
    template <typename W>
    W* open(const char* name) {
        if (!ui::open_window(QString::fromLatin1(name), &main)) return nullptr;
        return main.findChild<W*>(QString::fromLatin1(name));
    }
};

// A cell without an item reads as an empty string, so a wrong row or column shows up as a failed
// text comparison and not as a crash.
QString cell(QTableWidget* g, int row, int column) {
    const QTableWidgetItem* i = g->item(row, column);
    return i ? i->text() : QString();
}

// First row whose column 0 equals the text exactly, or -1. The figures checked below stand one row
// under the group's name, hence the + 1 at the callers.
int row_of(QTableWidget* g, const QString& text) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (cell(g, r, 0) == text) return r;
    return -1;
}

TEST(StatementWindow, ShowsExploresHidesAndPrintsOnlyAfterShow) {
    testing::Shop shop;
    const qint64 a = shop.add_account(QStringLiteral("Ravi Stores"), 24);
    const qint64 b = shop.add_account(QStringLiteral("Anita Rao"), 24);
    const qint64 c = shop.add_account(QStringLiteral("Overdrawn"), 24);
    {
        auto db = shop.open();
        // Two debit balances, 300 + 200 = 500, against one credit balance of 50: each side gets
        // its own total and the difference, 450, is left to balance them.
        for (const auto& [code, amount] : {std::pair{a, 300}, std::pair{b, 200}, std::pair{c, -50}})
            db->exec(QStringLiteral("UPDATE ledger_acts SET opbal = ? WHERE code = ?"),
                     {QVariant::fromValue(Currency::from_units(amount)), code});
    }
    // Sets the last date Show accepts: 01/04/27 is one day past it and is refused, 31/03/27 is the
    // day itself and passes.
    module1().fy_end = QDate(2027, 3, 31);
    Main m;
    auto* w = m.open<Breports>("Breports");
    ASSERT_NE(w, nullptr);
    w->setWindowTitle(QStringLiteral("Balance Sheet"));
    auto* show = w->findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* print = w->findChild<QPushButton*>(QStringLiteral("Command2"));
    auto* grid1 = w->findChild<QTableWidget*>(QStringLiteral("Grid1"));
    auto* grid2 = w->findChild<QTableWidget*>(QStringLiteral("Grid2"));
    auto* grid3 = w->findChild<QTableWidget*>(QStringLiteral("Grid3"));
    auto* tex = w->findChild<ui::DateBox*>(QStringLiteral("tex"));
    EXPECT_EQ(show->text(), " Show ( &1 )");
    EXPECT_FALSE(print->isEnabled());

    // Must exist before the first click, since the message that click raises is read back through
    // last().
    msg::Script script;
    tex->setText(QStringLiteral("01/04/27"));
    show->click();
    EXPECT_EQ(script.last().text, "INVALID DATE");
    EXPECT_FALSE(print->isEnabled());

    tex->setText(QStringLiteral("31/03/27"));
    show->click();
    // The caption loses its leading space once the statement is shown; Print is enabled by the
    // same successful Show, not by the refused one.
    EXPECT_EQ(show->text(), "Show ( &1 )");
    EXPECT_TRUE(print->isEnabled());
    const int debtors = row_of(grid1, QStringLiteral("Sundry Debtors"));
    ASSERT_GE(debtors, 0);
    EXPECT_EQ(cell(grid1, debtors + 1, 2), "500.00");
    EXPECT_EQ(cell(grid3, 1, 0), "500.00");
    EXPECT_EQ(cell(grid3, 2, 1), "450.00");  // the opening balances' excess
    EXPECT_EQ(cell(grid2, row_of(grid2, QStringLiteral("Sundry Debtors")) + 1, 2), "50.00");

    // Before any click Explore works on Grid2, at its current cell.
    EXPECT_EQ(w->clicked_grid(), 0);
    // Without this, last() could still return the INVALID DATE message from the refused Show.
    script.clear();
    grid2->setCurrentCell(0, 0);
    w->explore_group();
    EXPECT_EQ(script.last().text, "Selection Invalid.");
    EXPECT_EQ(script.last().title, "Quorbel Ver 1.2");

    // A click on Grid1's group row, then Explore twice and Hide.
    const int rows = grid1->rowCount();
    grid1->setCurrentCell(debtors, 0);
    // Item views take mouse events on their viewport, so the click goes there, at the middle of
    // the group row. It is this click that makes Grid1 the grid Explore and Hide work on.
    QTest::mouseClick(grid1->viewport(), Qt::LeftButton, {},
                      grid1->visualItemRect(grid1->item(debtors, 0)).center());
    EXPECT_EQ(w->clicked_grid(), 1);
    w->explore_group();
    w->explore_group();
    // Two calls leave two extra rows in total, one for each debtor, and not a second set. The
    // names come in alphabetical order although Ravi was added first; Overdrawn is absent because
    // it stands on the credit side.
    ASSERT_EQ(grid1->rowCount(), rows + 2);
    EXPECT_EQ(cell(grid1, debtors + 1, 1), "Anita Rao -");
    EXPECT_EQ(cell(grid1, debtors + 2, 1), "Ravi Stores -");
    EXPECT_EQ(cell(grid1, debtors + 2, 2), "300.00");
    if (qEnvironmentVariableIsSet("QB_WINDOW_SHOTS"))
        w->grab().save(qEnvironmentVariable("QB_WINDOW_SHOTS") +
                       QStringLiteral("/Breports_shown.png"));
    w->hide_group();
    EXPECT_EQ(grid1->rowCount(), rows);
}

TEST(BalanceListWindows, ListTheGroupsInCapitalsAndCheckBeforeTheyRun) {
    testing::Shop shop;
    Main m;
    msg::Script script;
    // Opened by their own classes, which links them into this test.
    opbal_list::open(&m.main);
    closbal_list::open(&m.main);
    for (const char* name : {"opbal_list", "closbal_list"}) {
        SCOPED_TRACE(name);
        QWidget* w = m.main.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(w, nullptr);
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
        // Nothing is chosen at the start, so the click on Command1 further down runs into the
        // window's own checks.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->itemText(0), " ALL ");
        EXPECT_EQ(combo->itemText(1), combo->itemText(1).toUpper());
        w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // The closing list needs a date and checks it before the group, so it complains of the
        // data although no group is chosen either. The opening list takes no date and goes
        // straight to the group.
        EXPECT_EQ(script.last().text, QLatin1String(name) == QLatin1String("closbal_list")
                                          ? "INVALID  DATA"
                                          : "INVALID  SELECTION");
        EXPECT_EQ(script.last().title, "Quorbel");
    }
}

TEST(CarryWindow, ListsTheCompanyFilesAndRefusesWithoutAChoice) {
    testing::Shop shop;
    // Set before the window opens, so that the files it lists can come from the shop's own
    // directory.
    module1().program_dir = shop.dir.path();
    Main m;
    QWidget* w = m.open<QWidget>("clos");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Closing Blances");
    auto* files = w->findChild<QListWidget*>(QStringLiteral("File1"));
    // Keeps the loop below from passing on an empty list.
    ASSERT_GT(files->count(), 0);
    for (int i = 0; i < files->count(); ++i)
        EXPECT_TRUE(files->item(i)->text().endsWith(QLatin1String(".qdt")));
    msg::Script script;
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(script.last().text, "INVALID FILE NAME");
    EXPECT_EQ(script.last().icon, msg::Icon::None);
}

}  // namespace
}  // namespace qb::ledgers
