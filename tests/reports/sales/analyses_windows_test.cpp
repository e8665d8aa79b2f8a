// The seven windows offscreen: opened as the menus open them, with their
// lists, refusals and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "analyses_shop.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/report/report_control.h"
#include "ui/window_registry.h"

using namespace qb;

namespace {

// Visibility is checked as well as the name because a closed window can still be among the
// top-level widgets. Without that check a second opening in one test could return the old one.
// Null comes back when none is found, so callers assert on it before use.
QWidget* open(const char* name) {
    EXPECT_TRUE(ui::open_window(QString::fromLatin1(name), nullptr)) << name;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Searches the whole tree below w for that name and type. A missing child is recorded as a failure
// but still returned as null, so the name must exist wherever the result is used at once.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}

TEST(AnalysisWindows, ListsStartWithAllAndTypedTextChoosesNothing) {
    qb::testing::AnalysesShop s;
    for (const char* name : {"saldocwise", "salmanfwise", "salempwise", "saltypewise"}) {
        QWidget* w = open(name);
        ASSERT_TRUE(w) << name;
        auto* combo1 = child<QComboBox>(w, "Combo1");
        auto* combo2 = child<QComboBox>(w, "Combo2");
        EXPECT_EQ(combo1->itemText(0), QStringLiteral("ALL")) << name;
        EXPECT_EQ(combo1->currentIndex(), 0) << name;
        EXPECT_EQ(combo2->currentIndex(), 0) << name;
        // Valid dates are typed first, so that the combo text is the only thing left to refuse.
        child<QLineEdit>(w, "tex")->setText(QStringLiteral("01/04/26"));
        child<QLineEdit>(w, "tex1")->setText(QStringLiteral("30/04/26"));
        // The text begins a maker's name but is no complete entry; it must be refused, neither
        // completed to Cipla nor taken as the ALL chosen before.
        combo1->setEditText(QStringLiteral("Cip"));
        // Created after the window is open, so the count of one covers the click alone.
        msg::Script script;
        child<QPushButton>(w, "Command1")->click();
        ASSERT_EQ(script.shown().size(), 1u) << name;
        EXPECT_TRUE(script.last().text == QStringLiteral("INVALID DATA.") ||
                    script.last().text == QStringLiteral("INVALID SELECTION."))
            << name;
        w->close();
    }
    QWidget* w = open("saldocwise");
    auto* doctors = child<QComboBox>(w, "Combo2");
    // Entry 0 is ALL and findText gives -1 for a missing text, so at least 1 means that the doctor
    // is listed, after ALL.
    EXPECT_GE(doctors->findText(QStringLiteral("Dr O'Neil")), 1);
    EXPECT_TRUE(child<QRadioButton>(w, "Option1")->isChecked());
    w->close();
    w = open("saltypewise");
    EXPECT_FALSE(child<QRadioButton>(w, "Option1")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(w, "Option3")->isChecked());
    // Entry 0 of this list is a kind of sale and not ALL, which is why the loop above checks only
    // the index of Combo2.
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("Cash Sales"));
    // Esc closes.
    QTest::keyClick(child<QComboBox>(w, "Combo1"), Qt::Key_Escape);
    // Lets any closing work still queued by the key run before visibility is checked.
    QApplication::processEvents();
    EXPECT_TRUE(w == nullptr || !w->isVisible());
}

TEST(AnalysisWindows, ShowGivesAPdf) {
    qb::testing::AnalysesShop s;
    // Each click gets a script of its own, so exactly one message, the saved notice, is allowed
    // per report. An extra warning fails the test even when the file was written.
    const auto saved = [](QWidget* w, const char* button) {
        msg::Script script;
        child<QPushButton>(w, button)->click();
        EXPECT_EQ(script.shown().size(), 1u) << w->objectName().toStdString();
        EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("THE REPORT WAS SAVED AS")))
            << w->objectName().toStdString() << ": " << script.last().text.toStdString();
    };
    for (const char* name : {"saldocwise", "salmanfwise", "salempwise", "saltypewise", "revenue"}) {
        QWidget* w = open(name);
        ASSERT_TRUE(w) << name;
        child<QLineEdit>(w, "tex")->setText(QStringLiteral("01/04/26"));
        child<QLineEdit>(w, "tex1")->setText(QStringLiteral("30/04/26"));
        child<QRadioButton>(w, "Option7")->setChecked(true);
        saved(w, "Command1");
        w->close();
    }
    QWidget* w = open("batch_sales");
    auto* products = child<QComboBox>(w, "Combo1");
    // findText gives -1 when the text differs, which would leave no product chosen; the text must
    // be name, " >> " and packing, as add_note also builds it.
    products->setCurrentIndex(products->findText(QStringLiteral("Dolo 650 >> 15")));
    // Loads the batches of the product; before this click Combo2 has no entry 0 to choose.
    child<QPushButton>(w, "Command1")->click();
    child<QComboBox>(w, "Combo2")->setCurrentIndex(0);
    saved(w, "Command2");
    w->close();
    // Five windows in the loop plus batch_sales make six. The reports need distinct file names, as
    // one overwriting another would lower the count.
    EXPECT_EQ(QDir(report::print_folder()).entryList({QStringLiteral("*.pdf")}).size(), 6);
}

// Uses the bare Shop with a maker but no product, because AnalysesShop would add some. Loading
// stops after ALL has been put into the lists but before it is chosen, so the index stays -1 and
// the button must refuse.
TEST(AnalysisWindows, AStoppedLoadLeavesAllUnchosen) {
    qb::testing::Shop shop;
    shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("C"));
    // Stands before the opening, since the message comes while the window loads.
    msg::Script script;
    QWidget* w = open("salmanfwise");
    ASSERT_TRUE(w);
    EXPECT_EQ(script.last().text,
              QStringLiteral("NO PRODUCTS FOUND. REPORT CAN NOT BE GENERATED."));
    for (const char* list : {"Combo1", "Combo2", "Combo3"}) {
        auto* l = child<QComboBox>(w, list);
        EXPECT_EQ(l->itemText(0), QStringLiteral("ALL")) << list;
        EXPECT_EQ(l->currentIndex(), -1) << list;
    }
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(script.last().text, QStringLiteral("INVALID DATA."));
    w->close();
}

TEST(BatchSalesWindow, BatchesBelongToTheChosenProduct) {
    qb::testing::AnalysesShop s;
    QWidget* w = open("batch_sales");
    ASSERT_TRUE(w);
    auto* products = child<QComboBox>(w, "Combo1");
    auto* batches = child<QComboBox>(w, "Combo2");
    auto* get = child<QPushButton>(w, "Command1");
    auto* show = child<QPushButton>(w, "Command2");
    EXPECT_EQ(products->currentIndex(), -1);
    {
        msg::Script script;
        get->click();
        EXPECT_EQ(script.last().text, QStringLiteral("SELECT MEDICINE"));
        show->click();  // no batch: no word
        // Still one message, the one from the first click: showing without a batch does nothing
        // and says nothing.
        EXPECT_EQ(script.shown().size(), 1u);
    }
    products->setCurrentIndex(products->findText(QStringLiteral("Dolo 650 >> 15")));
    get->click();
    // Dolo has a single lot, so one entry proves that the batches of other products are kept out.
    EXPECT_EQ(batches->count(), 1);
    EXPECT_EQ(batches->itemText(0), QStringLiteral("D'1"));
    // The product is locked while its batches are listed, and Command3 releases it. That keeps the
    // two lists from disagreeing.
    EXPECT_FALSE(products->isEnabled());
    child<QPushButton>(w, "Command3")->click();
    EXPECT_TRUE(products->isEnabled());
    // Another product: the batches of Dolo go.
    products->setCurrentIndex(products->findText(QStringLiteral("Crocin 500 >> 10")));
    // The list empties on the change of product itself, before the batches are fetched again, so a
    // Dolo batch cannot be shown for Crocin.
    EXPECT_EQ(batches->count(), 0);
    w->close();
}

TEST(CashNotesWindow, ShowFillsADayARow) {
    qb::testing::AnalysesShop s;
    QWidget* w = open("sal_cr");
    ASSERT_TRUE(w);
    auto* from = child<QLineEdit>(w, "meb1");
    auto* to = child<QLineEdit>(w, "meb2");
    EXPECT_EQ(from->text(), format_dmy(QDate::currentDate()));
    EXPECT_EQ(to->text(), format_dmy(QDate::currentDate()));
    auto* grid = child<QTableWidget>(w, "g1");
    EXPECT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Cash Sales"));
    // A reversed range, with both dates valid in themselves, so only their order can be refused.
    from->setText(QStringLiteral("30/04/26"));
    to->setText(QStringLiteral("01/04/26"));
    {
        msg::Script script;
        child<QPushButton>(w, "Command1")->click();
        EXPECT_EQ(script.last().text, QStringLiteral("CHECK DATE RANGE"));
    }
    from->setText(QStringLiteral("01/04/26"));
    to->setText(QStringLiteral("30/04/26"));
    child<QPushButton>(w, "Command1")->click();
    // April has cash bills on the 5th, 6th and 8th. The credit note of the 9th brings no row of
    // its own, and neither does the line being keyed on the 7th.
    ASSERT_EQ(grid->rowCount(), 3);
    // Row 1 is 6 April: Benadryl at 50 plus 4 % of its MRP of 60 gives 52.40.
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("52.40"));
    // The notes of the day are 10.50 and twice 3.15. Each line is rounded before adding; the
    // unrounded sum, 10.50 + 2 x 3.14685 = 16.7937, would show 16.79.
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("16.80"));
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("35.60"));
    w->close();
}

TEST(RevenueWindow, ATickedManufacturerMustBeChosen) {
    qb::testing::AnalysesShop s;
    QWidget* w = open("revenue");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isMaximized());
    auto* makers = child<QComboBox>(w, "Combo1");
    // Two makers and no ALL entry, unlike the other analysis windows: here the tick box decides
    // whether a maker is needed, and ticking it with index -1 must be refused.
    EXPECT_EQ(makers->count(), 2);
    EXPECT_EQ(makers->currentIndex(), -1);
    child<QLineEdit>(w, "tex")->setText(QStringLiteral("01/04/26"));
    child<QLineEdit>(w, "tex1")->setText(QStringLiteral("30/04/26"));
    child<QCheckBox>(w, "Check1")->setChecked(true);
    msg::Script script;
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(script.last().text, QStringLiteral("SELECT MANUFACTURER."));
    EXPECT_EQ(script.last().title, QStringLiteral("Quorbel : DATA INVALID SELECTION."));
    w->close();
}

}  // namespace
