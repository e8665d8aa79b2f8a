// The stock-now criteria windows, offscreen: each opens from its name, fills
// its lists, keeps its rate buttons to one, refuses as its plan says and
// turns Show into a report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "lots_shop.h"
#include "reports/stock/stock_text.h"
#include "reports/stock/ui/stock_criteria.h"
#include "ui/date_box.h"
#include "ui/window_registry.h"

using namespace qb::stock_reports;
using qb::testing::LotsShop;
namespace t = qb::stock_reports::text;

namespace {

// Hidden widgets are passed over, so a window that was closed but not yet deleted does not count
// as open. A widget of that name but of another class comes back as null from the cast.
StockCriteria* find_open(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && !w->isHidden()) return qobject_cast<StockCriteria*>(w);
    return nullptr;
}

// A miss is recorded with EXPECT, since gtest's ASSERT macros need a function returning void. Null
// is still returned then, so a caller that dereferences at once relies on the name and the type
// being right.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// Keeps the list's order, so comparing with an expected QStringList checks the sorting as well as
// the entries.
QStringList items(QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// A print folder that does not exist yet gives an empty listing and so 0, which lets a test ask
// before the first report.
int pdfs(const QString& dir) {
    return static_cast<int>(QDir(dir + QStringLiteral("/print"))
                                .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                                .size());
}

}  // namespace

TEST(StockWindows, EachNameOpensItsWindowAndShowGivesAReport) {
    LotsShop s;
    qb::msg::Script script;
    const std::pair<const char*, const char*> windows[] = {
        {"stk_rptnew", "Stock Now"},
        {"stk_now", "Stock Now With Value"},
        {"stk_rptnew_cat", "Stock Now - CATEGORYWISE"},
        {"stk_rptnew_rack", "Stock Now Rackwise"},
        {"stk_rpt_kit", "Stock Now Available In Kits"},
        {"stk_min", "Stock Less Than Minimum Stock"},
        {"stk_now_betw", "Stock Now WRT Input Date"},
        {"stk_rpt_as_on", "Stock As On Given Date"},
    };
    // All windows print into the same shop, so the count runs on: the third window must leave
    // exactly 3 files. A Show that prints nothing or prints twice breaks the equality.
    int reports = 0;
    for (const auto& [name, caption] : windows) {
        const QString n = QString::fromLatin1(name);
        ASSERT_TRUE(qb::ui::open_window(n, nullptr)) << name;
        StockCriteria* w = find_open(n);
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(caption));
        // A second opening brings the same window back.
        qb::ui::open_window(n, nullptr);
        EXPECT_EQ(find_open(n), w);

        // This window opens with nothing chosen in Combo2, so an entry is picked before Show.
        if (n == QStringLiteral("stk_rptnew_cat"))
            child<QComboBox>(w, "Combo2")->setCurrentIndex(0);
        // Both ends of the range are set, 1 to 30 April 2026, so the report does not hang on the
        // dates the window opens with.
        if (n == QStringLiteral("stk_now_betw")) {
            child<qb::ui::DateBox>(w, "tex1")->set_date(QDate(2026, 4, 1));
            child<qb::ui::DateBox>(w, "tex2")->set_date(QDate(2026, 4, 30));
        }
        child<QPushButton>(w, "Command1")->click();
        EXPECT_EQ(pdfs(s.shop.dir.path()), ++reports)
            << name << " " << w->report_control().last_error().toStdString();
        w->close();
    }
}

// The windows are built directly and never shown, so the lists must be filled by the time the
// constructor returns.
TEST(StockWindows, RefreshFillsTheListsAsEachWindowDoes) {
    LotsShop s;
    qb::msg::Script script;
    StockCriteria plain(StockWindow::Plain);
    auto* sup = child<QComboBox>(&plain, "Combo1");
    auto* man = child<QComboBox>(&plain, "Combo2");
    EXPECT_EQ(items(sup), (QStringList{t::kAll, QStringLiteral("D'Souza Pharma"),
                                       QStringLiteral("Medi Distributors")}));
    EXPECT_EQ(items(man),
              (QStringList{t::kAll, QStringLiteral("Cipla"), QStringLiteral("Micro Labs")}));
    // Each entry carries its database key. Index 2 is Medi Distributors, because the ALL entry
    // takes 0 and D'Souza Pharma 1.
    EXPECT_EQ(sup->itemData(2).toLongLong(), s.medi);
    // Nothing is chosen: "Supplier" asks for a choice.
    EXPECT_EQ(sup->currentIndex(), -1);
    child<QRadioButton>(&plain, "opt2")->setChecked(true);
    child<QPushButton>(&plain, "Command1")->click();
    EXPECT_EQ(script.last().text, t::kSelectSupplier);
    EXPECT_FALSE(child<QRadioButton>(&plain, "opt10")->isEnabled());

    StockCriteria rack(StockWindow::Rack);
    auto* racks = child<QComboBox>(&rack, "Combo2");
    EXPECT_EQ(items(racks), (QStringList{t::kAll, QStringLiteral("-"), QStringLiteral("A'1"),
                                         QStringLiteral("R1")}));
    // The rack list opens on ALL, unlike the supplier list above and the category list below,
    // which open with no choice.
    EXPECT_EQ(racks->currentIndex(), 0);

    StockCriteria cat(StockWindow::Category);
    EXPECT_EQ(child<QComboBox>(&cat, "Combo2")->currentIndex(), -1);
    EXPECT_FALSE(child<QComboBox>(&cat, "Combo1")->isEnabled());
    EXPECT_EQ(child<QComboBox>(&cat, "Combo1")->count(), 0);

    StockCriteria kit(StockWindow::Kit);
    EXPECT_EQ(items(child<QComboBox>(&kit, "Combo1")),
              (QStringList{t::kAll, QStringLiteral("FIRST AID")}));
    EXPECT_TRUE(child<QRadioButton>(&kit, "opt5")->isChecked());

    StockCriteria dated(StockWindow::InputDate);
    EXPECT_EQ(child<QComboBox>(&dated, "Combo3")->currentText(), t::kInputAll);
    EXPECT_TRUE(child<QRadioButton>(&dated, "Opt1")->isChecked());
    // click() is used here because it also emits clicked(), which setChecked() does not.
    child<QRadioButton>(&dated, "Opt3")->click();
    EXPECT_EQ(child<QLabel>(&dated, "Label1")->text(), t::kNote2);
    // Taking opt8 after Opt3 must leave the note as it is. The third note is expected once Opt1
    // and then opt9 have been clicked.
    child<QRadioButton>(&dated, "opt8")->click();
    EXPECT_EQ(child<QLabel>(&dated, "Label1")->text(), t::kNote2);
    child<QRadioButton>(&dated, "Opt1")->click();
    child<QRadioButton>(&dated, "opt9")->click();
    EXPECT_EQ(child<QLabel>(&dated, "Label1")->text(), t::kNote3);
    // The refusal for the missing supplier is the one message of the whole test, so building the
    // five windows raised none.
    EXPECT_TRUE(script.shown().size() == 1u);
}

TEST(StockWindows, AnEmptyMakerTableStopsTheRefreshWithItsMessage) {
    qb::testing::Shop shop;  // the template has no manufacturer
    qb::msg::Script script;
    StockCriteria w(StockWindow::Plain);
    EXPECT_EQ(script.last().text, t::kNoManufacturerList);
    EXPECT_EQ(script.last().title, qb::msg::title(QStringLiteral("DATA UNAVAILABLE")));
    // Both lists must stay empty, not just the one for makers: the refresh does not leave a
    // half-filled window.
    EXPECT_EQ(child<QComboBox>(&w, "Combo1")->count(), 0);
    EXPECT_EQ(child<QComboBox>(&w, "Combo2")->count(), 0);
}

TEST(StockWindows, AtMostOneRateIsTickedAndAnUntickedRunKeepsTheLastRate) {
    LotsShop s;
    qb::msg::Script script;
    StockCriteria w(StockWindow::Valued);
    auto* c1 = child<QPushButton>(&w, "c1");
    auto* c2 = child<QPushButton>(&w, "c2");
    auto* c3 = child<QPushButton>(&w, "c3");
    // The window opens with c2 ticked, so the click on c1 below has a tick to take away.
    EXPECT_TRUE(c2->isChecked());
    c1->click();
    EXPECT_TRUE(c1->isChecked());
    EXPECT_FALSE(c2->isChecked());
    EXPECT_FALSE(c3->isChecked());
    child<QRadioButton>(&w, "opt5")->setChecked(true);
    child<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(w.report_control().formulas[1], rate_formula(Rate::LandedCost));
    // A second click on the ticked button clears it, which makes "no rate" a state the request can
    // be in.
    c1->click();
    EXPECT_EQ(w.request().rate, Rate::None);
    // c3 is ticked and cleared with no Show in between. The run below must therefore still use
    // c1's landed cost: what is kept is the rate of the last report, not the last button touched.
    c3->click();
    c3->click();
    child<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(w.report_control().formulas[1], rate_formula(Rate::LandedCost));
}

TEST(StockWindows, EnterMovesOnEscClosesAndAListIsATabStopOnlyFromItsOption) {
    LotsShop s;
    qb::msg::Script script;
    // Made on the heap because closing may delete the window, and a stack object would then be
    // destroyed twice.
    auto* w = new StockCriteria(StockWindow::Plain);
    w->show();
    w->activateWindow();
    // Focus widgets and key presses need an active window, so the test stops here if it does not
    // become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* opt1 = child<QRadioButton>(w, "opt1");
    auto* opt2 = child<QRadioButton>(w, "opt2");
    auto* suppliers = child<QComboBox>(w, "Combo1");
    opt2->setFocus();
    // StrongFocus takes Tab and click, ClickFocus only the mouse. The policy must change as the
    // focus moves between the options.
    EXPECT_EQ(suppliers->focusPolicy(), Qt::StrongFocus);
    opt1->setFocus();
    EXPECT_EQ(suppliers->focusPolicy(), Qt::ClickFocus);
    QTest::keyClick(opt1, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), opt1);
    // QPointer turns null when the window is deleted, so the last check can look at it without
    // touching freed memory.
    QPointer<StockCriteria> alive(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::qWait(0);
    // The test runs no event loop of its own, so deletions queued by deleteLater() are delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!alive || !alive->isVisible());
}

TEST(StockWindows, AsOnOpensOnTodayWithAllChosenAndRefusesAnIncompleteDay) {
    LotsShop s;
    qb::msg::Script script;
    StockCriteria w(StockWindow::AsOn);
    auto* tex = child<qb::ui::DateBox>(&w, "tex");
    EXPECT_EQ(tex->date(), QDate::currentDate());
    EXPECT_EQ(child<QComboBox>(&w, "Combo1")->currentText(), t::kAll);
    EXPECT_EQ(child<QComboBox>(&w, "Combo2")->currentText(), t::kAll);
    // The year has one digit and a blank mask position, so the text is no full date and Show must
    // stop before printing.
    tex->setText(QStringLiteral("12/05/2_"));
    child<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(script.last().text, t::kInvalidData);
    EXPECT_EQ(pdfs(s.shop.dir.path()), 0);
    // A day before the first lot: nothing to list, and no report.
    tex->set_date(QDate(2020, 1, 1));
    child<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(script.last().text, t::kNoStockOnDay);
    EXPECT_EQ(pdfs(s.shop.dir.path()), 0);
    child<QRadioButton>(&w, "opt6")->setChecked(true);
    // The same window must recover from both refusals. The count going from 0 to 1 shows that
    // neither of them left a file.
    tex->set_date(QDate::currentDate());
    child<QPushButton>(&w, "Command1")->click();
    EXPECT_EQ(pdfs(s.shop.dir.path()), 1) << w.report_control().last_error().toStdString();
    EXPECT_EQ(w.report_control().data_files.at(1), s.shop.file());
}
