// The VAT tools' windows as their menu items open them, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "support/shop.h"
#include "ui/window_registry.h"

namespace qb {
namespace {

// Only visible windows count, because a closed one can stay among the top-level widgets until Qt
// deletes it. A null result therefore means closed or never opened.
QWidget* find_window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// The window, made active so that keys reach the field with the focus.
QWidget* open_active(const QString& name) {
    // A window that refuses to open gives null, which the caller must check. A wait that runs out
    // is not reported either; the caller notices it when the field does not take the focus.
    ui::open_window(name, nullptr);
    QWidget* w = find_window(name);
    if (!w) return nullptr;
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w);
    return w;
}

// An empty name stands for no focus at all, so a failed comparison shows it without touching a
// null widget.
QString focused() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

void close_all() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QApplication::processEvents();
}

// One product has two batches that differ only in VAT, 12.5 and 4, so each rate stands for exactly
// one batch. The user number and the program folder lie in module1(), which outlives a test, so
// each test sets the user it needs.
struct WindowsFixture : ::testing::Test {
    WindowsFixture() {
        const qint64 p = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
        for (double vat : {12.5, 4.0}) {
            testing::BatchRow b;
            b.product = p;
            b.paid = 1;
            b.sale_vat = vat;
            // An MRP of 100 for a pack of 10 gives 10 a unit, the figure from which the rate
            // change test works out its new price.
            b.mrp = Currency::from_units(100);
            shop.add_batch(b);
        }
        shop.copy_layouts();
        module1().program_dir = shop.dir.path();
    }
    ~WindowsFixture() override {
        // The destructor body runs before the shop member is destroyed, so the windows are closed
        // while their data file still exists.
        close_all();
        module1().user_id = 1;
    }
    testing::Shop shop;
};

TEST_F(WindowsFixture, TheCompanyWideToolsOpenForTheSuperUserOnly) {
    // The names are checked first. Otherwise a misspelt or unregistered window would also be not
    // found below and pass for a refused one.
    for (const char* name : {"ch_rates", "vat_rates", "vat_ready", "mmchacc"})
        EXPECT_TRUE(ui::has_window(QString::fromLatin1(name))) << name;
    module1().user_id = 2;
    msg::Script s;
    // Both codes are ready to be typed, so a window that asked would get its answer. The empty
    // asked() shows that user 2 is turned away before the question.
    s.type(QStringLiteral("purgestocktables")).type(QStringLiteral("bluemango"));
    for (const char* name : {"ch_rates", "vat_ready", "mmchacc"}) {
        ui::open_window(QString::fromLatin1(name), nullptr);
        EXPECT_EQ(find_window(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_TRUE(s.asked().empty());
    EXPECT_TRUE(s.shown().empty());
    // The list of rates only reads and prints, and it is open to the same user.
    ui::open_window(QStringLiteral("vat_rates"), nullptr);
    EXPECT_NE(find_window(QStringLiteral("vat_rates")), nullptr);
}

TEST_F(WindowsFixture, VatReadinessOpensOnlyForItsAccessCode) {
    module1().user_id = 1;
    // The two tries are no answer and the rerun code, which is not the code of this window. Both
    // end without a box and without a second question.
    for (const std::optional<QString>& typed :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("bluemango"))}) {
        // A script for each pass makes asked() count the questions of that pass alone.
        msg::Script s;
        s.type(typed);
        ui::open_window(QStringLiteral("vat_ready"), nullptr);
        EXPECT_EQ(find_window(QStringLiteral("vat_ready")), nullptr);
        EXPECT_TRUE(s.shown().empty());
        ASSERT_EQ(s.asked().size(), 1u);
        EXPECT_EQ(s.asked()[0].prompt, QStringLiteral("ENTER PASSWORD"));
    }
    msg::Script s;
    s.type(QStringLiteral("purgestocktables"));
    ui::open_window(QStringLiteral("vat_ready"), nullptr);
    QWidget* w = find_window(QStringLiteral("vat_ready"));
    ASSERT_NE(w, nullptr);
    // An empty path is refused after the question.
    s.answer(msg::Answer::Yes);
    // The answer is queued before the click because the box is answered while the click is still
    // running. Two boxes follow, the warning with No as its default and then the refusal of the
    // empty path.
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_EQ(s.shown().size(), 2u);
    EXPECT_EQ(s.shown()[0].title, QStringLiteral("Quorbel : Waring Message."));
    EXPECT_EQ(s.shown()[0].default_answer, msg::Answer::No);
    EXPECT_EQ(s.last().text, QStringLiteral("INVALID PATH"));
}

TEST_F(WindowsFixture, ChangeRatesListsTheOldRatesAndSaysOver) {
    module1().user_id = 1;
    ui::open_window(QStringLiteral("ch_rates"), nullptr);
    QWidget* w = find_window(QStringLiteral("ch_rates"));
    ASSERT_NE(w, nullptr);
    auto* old_rate = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* new_rate = w->findChild<QComboBox*>(QStringLiteral("Combo2"));
    // The batches went in as 12.5 and then 4, so this order shows that the list is sorted by rate.
    ASSERT_EQ(old_rate->count(), 2);
    EXPECT_EQ(old_rate->itemText(0), QStringLiteral("4.00"));
    EXPECT_EQ(old_rate->itemText(1), QStringLiteral("12.50"));
    EXPECT_FALSE(new_rate->isEditable());
    EXPECT_EQ(new_rate->currentText(), QStringLiteral("4"));
    old_rate->setCurrentIndex(1);
    new_rate->setCurrentIndex(1);  // 5
    msg::Script s;
    w->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(s.last().text, QStringLiteral("OVER"));
    // The new unit rate takes 5 % out of the unit MRP: 100 / 10 / 1.05 = 9.5238. Both batches have
    // the same MRP, so a count of 1 also shows that the batch at 4 was left alone.
    EXPECT_EQ(shop.count(QStringLiteral(
                             "SELECT COUNT(*) FROM inventory WHERE ch_vat = 5 AND unit_rate = ?"),
                         {QVariant::fromValue(*Currency::parse(QStringLiteral("9.5238")))}),
              1);
}

TEST_F(WindowsFixture, VatRatesListsAKindAndPrintsTheChosenRate) {
    module1().user_id = 2;
    ui::open_window(QStringLiteral("vat_rates"), nullptr);
    QWidget* w = find_window(QStringLiteral("vat_rates"));
    ASSERT_NE(w, nullptr);
    auto* kinds = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* grid = w->findChild<QTableWidget*>(QStringLiteral("g1"));
    auto* details = w->findChild<QPushButton*>(QStringLiteral("Command2"));
    std::vector<QString> printed;
    // While this object lives, reports come to the lambda instead of a printer or preview. The
    // text list is declared before it and so outlives it.
    report::ScopedDestination to([&](const report::Delivery& d, QString*) {
        printed.push_back(report::to_text(d.document));
        return true;
    });
    msg::Script s;
    details->click();  // nothing listed: no rate is current
    EXPECT_EQ(s.last().text, QStringLiteral("INVALID DATA"));
    EXPECT_TRUE(printed.empty());
    // Choosing a kind does not list its rates; Enter does.
    kinds->setCurrentIndex(1);  // Purchases
    QTest::keyClick(kinds, Qt::Key_Return);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("12.50"));
    // Command2 prints the rate of the current row, so the row is set before the click.
    grid->setCurrentCell(1, 0);
    details->click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].contains(QStringLiteral("Purchases At VAT 12.50 %")));
    kinds->setCurrentIndex(3);  // Delivery Notes: none
    // The grid empties as soon as the kind changes, before Enter. Rates of the former kind could
    // otherwise be printed as the new one's.
    EXPECT_EQ(grid->rowCount(), 0);
    QTest::keyClick(kinds, Qt::Key_Return);
    EXPECT_EQ(s.last().text, QStringLiteral("NO ENTRIES FOUND UNDER Delivery Notes"));
    EXPECT_EQ(s.last().title, QStringLiteral("Quorbel : NO DATA FOUND"));
}

// Enter moves from field to field (the kind list of vat_rates lists its
// rates and moves to them) and Esc closes the window from any field.
TEST_F(WindowsFixture, EnterMovesOnAndEscClosesTheRateWindows) {
    module1().user_id = 1;
    struct Case {
        const char* window;
        const char* from;
        const char* to;  // where Enter takes the focus
    };
    // The four cases follow the chain through each window, every one in a newly opened window so
    // that no focus carries over.
    for (const Case& c :
         {Case{"ch_rates", "Combo1", "Combo2"}, Case{"ch_rates", "Combo2", "Command1"},
          Case{"vat_rates", "Combo1", "g1"}, Case{"vat_rates", "g1", "Command2"}}) {
        SCOPED_TRACE(std::string(c.window) + " " + c.from);
        const QString name = QString::fromLatin1(c.window);
        QWidget* w = open_active(name);
        ASSERT_NE(w, nullptr);
        // With Purchases chosen, Enter on the kind list finds rates. A kind without entries would
        // bring up a box, and the check for no boxes would fail.
        if (name == QStringLiteral("vat_rates"))
            w->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(1);  // Purchases
        msg::Script s;
        auto* from = w->findChild<QWidget*>(QString::fromLatin1(c.from));
        ASSERT_NE(from, nullptr);
        from->setFocus();
        // The focus is checked before the key is sent, so a window that never became active fails
        // at this point and not as a wrong move.
        ASSERT_TRUE(from->hasFocus());
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(focused(), QString::fromLatin1(c.to));
        EXPECT_TRUE(s.shown().empty());
        // Esc from the field first left closes the window.
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Escape);
        // Pending events are handled before looking for the window, so a close that was only
        // queued is finished too.
        QApplication::processEvents();
        EXPECT_EQ(find_window(name), nullptr);
        close_all();
    }
}

}  // namespace
}  // namespace qb
