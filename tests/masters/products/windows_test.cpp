// The windows under the offscreen platform: typed characters, SAVE from the
// boxes, loading by Enter, refusals shown with the focus moved, the product
// list's destination, and the equivalents window's link.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "masters/products_text.h"
#include "masters/ui/cat_mod.h"
#include "masters/ui/cre_man.h"
#include "masters/ui/cre_med.h"
#include "masters/ui/equi.h"
#include "masters/ui/med_list.h"
#include "masters/ui/mod_med.h"
#include "support/shop.h"
#include "ui/date_box.h"
#include "ui/window_registry.h"

using namespace qb::masters;
namespace t = qb::masters::products_text;

namespace {

// The windows are driven as a user would, and results are read from the file by SQL. script takes
// the part of the message boxes: last() gives the latest message and answer() sets the reply to a
// question.
struct WindowsTest : ::testing::Test {
    qb::testing::Shop shop;
    qint64 maker = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    qint64 category = shop.add_category(QStringLiteral("VAT 5%"));
    qb::msg::Script script;
    // The windows are built without a path and find the company file through this shared state, so
    // it has to be set before a test creates one.
    WindowsTest() { qb::module1().data_file_path = shop.file(); }

    // Finds a child by its object name, including the index in names such as "Text1(0)". The check
    // is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    template <class W>
    static W* child(QWidget* w, const char* name) {
        W* c = w->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Focus checks depend on this: in a window that is not active, hasFocus() is false and the
    // application has no focus widget, so the activation is waited for.
    static void show(QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

}  // namespace

// mod_man, cat and contents are not opened by the tests below, so this is where their registration
// is checked.
TEST_F(WindowsTest, EveryWindowIsRegisteredUnderItsName) {
    for (const char* name : {"cre_med", "mod_med", "med_list", "cre_man", "mod_man", "cat",
                             "cat_mod", "equi", "contents"})
        EXPECT_TRUE(qb::ui::has_window(QString::fromUtf8(name))) << name;
}

TEST_F(WindowsTest, AddProductTypesRulesAndSavesFromTheBoxes) {
    auto* w = new cre_med;
    show(w);
    auto* name = child<QLineEdit>(w, "Text1(0)");
    auto* packing = child<QLineEdit>(w, "Text1(1)");
    name->setFocus();
    // Sent key by key because the rules work on typing. Each word gets a capital, the apostrophe
    // becomes a backquote, and "&" becomes "And " with its space, so the "b" after it starts a new
    // word and turns into "B".
    QTest::keyClicks(name, QStringLiteral("dr. reddy's &b"));
    EXPECT_EQ(name->text(), QStringLiteral("Dr. Reddy`s And B"));
    packing->setFocus();
    // The "x" is dropped as it is typed, which leaves "10".
    QTest::keyClicks(packing, QStringLiteral("1x0"));
    EXPECT_EQ(packing->text(), QStringLiteral("10"));

    // No manufacturer chosen: refused, the focus goes to the list.
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(script.last().text, t::kInvalidSelection);
    EXPECT_TRUE(child<QComboBox>(w, "Combo1")->hasFocus());

    // Only the manufacturer is picked by hand. No category is chosen in this test, and the save is
    // still expected to pass.
    child<QComboBox>(w, "Combo1")->setCurrentIndex(0);
    child<QLineEdit>(w, "stl")->setText(QStringLiteral("5"));
    child<QPushButton>(w, "Command1")->click();
    // One string checks four columns at once, and a NULL in one of them would make the whole
    // result NULL. The level reads "5.0" because SQLite writes a real number with its decimal
    // point.
    EXPECT_EQ(
        shop.value(QStringLiteral("SELECT mname || '|' || packing || '|' || stock_Level || '|' || "
                                  "manufacturer FROM medicines"))
            .toString(),
        QStringLiteral("Dr. Reddy`s And B|10|5.0|%1").arg(maker));
    // After a save the window is ready for the next product: the name is empty, the level is back
    // at "0" and the date is today's.
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>(w, "stl")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<qb::ui::DateBox>(w, "tex")->date(), QDate::currentDate());
    w->close();
}

TEST_F(WindowsTest, ModifyProductLoadsOnEnterAndRefusesDeleteWithABatch) {
    const qint64 p =
        shop.add_product(QStringLiteral("Zinc"), QStringLiteral("30"), maker, category);
    shop.add_batch(p, 4);
    auto* w = new mod_med;
    show(w);
    auto* select = child<QComboBox>(w, "Combo5");
    EXPECT_EQ(select->itemText(0), QStringLiteral("ZINC >> 30"));
    select->setCurrentIndex(0);
    select->setFocus();
    // Enter in the list loads the chosen product into the boxes, and it must not close the window,
    // which the visibility check below confirms.
    QTest::keyClick(select, Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(w, "Text1(0)")->text(), QStringLiteral("Zinc"));
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("VAT 5%"));
    EXPECT_TRUE(w->isVisible());

    // This box is the rack, stored in ext2.
    child<QLineEdit>(w, "Text1(2)")->setText(QStringLiteral("R9"));
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(shop.value(QStringLiteral("SELECT ext2 FROM medicines")).toString(),
              QStringLiteral("R9"));
    EXPECT_TRUE(child<QLineEdit>(w, "Text1(0)")->text().isEmpty());

    // Pressed after the save has emptied the boxes, and the batch still stops the delete. The list
    // keeps its one entry.
    child<QPushButton>(w, "Command4")->click();
    EXPECT_EQ(script.last().text, t::kMedicineInInventory);
    EXPECT_EQ(select->count(), 1);
    w->close();
}

TEST_F(WindowsTest, CategorySaveWithoutALoadedCategoryIsRefused) {
    auto* w = new cat_mod;
    show(w);
    // A name is typed while no category is loaded, so there is no row the save could belong to.
    // The stored name has to stay as it was.
    child<QLineEdit>(w, "Text1")->setText(QStringLiteral("RENAMED"));
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(script.last().text, t::kInvalidSelection);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT Name FROM category")).toString(),
              QStringLiteral("VAT 5%"));

    auto* select = child<QComboBox>(w, "Combo1");
    select->setFocus();
    // No index is set first: Enter loads the entry the list already stands on. After that the same
    // SAVE button is accepted, and the name goes in as capitals.
    QTest::keyClick(select, Qt::Key_Return);
    child<QLineEdit>(w, "Text1")->setText(QStringLiteral("vat five"));
    child<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(shop.value(QStringLiteral("SELECT Name FROM category")).toString(),
              QStringLiteral("VAT FIVE"));
    w->close();
}

// Check1 decides where Enter goes from the name: to Text1(11) while it is off, to Text1(1) once it
// is on.
TEST_F(WindowsTest, ManufacturerEnterSkipsTheOptionalBoxesUntilTheyAreEnabled) {
    auto* w = new cre_man;
    show(w);
    auto* name = child<QLineEdit>(w, "Text1(0)");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>(w, "Text1(11)")->hasFocus());
    // past City and State (lists with a line of their own) to the first preference
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), child<QComboBox>(w, "Combo3"));
    // a button's hint shows on the hint line too
    auto* save = child<QPushButton>(w, "Command1");
    // The bound of eight makes a broken tab order fail at the ASSERT below instead of looping for
    // ever.
    for (int i = 0; i < 8 && QApplication::focusWidget() != save; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), save);
    EXPECT_EQ(child<QLabel>(w, "Label2")->text(), t::kHintSave);
    child<QCheckBox>(w, "Check1")->click();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>(w, "Text1(1)")->hasFocus());
    w->close();
}

TEST_F(WindowsTest, ProductListHonoursTheDisplayMode) {
    qb::module1().program_dir = QStringLiteral(QB_LAYOUTS_DIR);
    std::vector<std::pair<QString, int>> delivered;
    // While capture is in scope it receives the reports in place of the preview or the printer.
    // Returning true tells the sender that the delivery succeeded.
    qb::report::ScopedDestination capture([&](const qb::report::Delivery& d, QString*) {
        delivered.emplace_back(d.layout, d.destination);
        return true;
    });
    auto* w = new med_list;
    show(w);
    // The first report uses the window's opening choices, the second follows the two radio
    // buttons, so the pair shows that both layout and destination change.
    child<QPushButton>(w, "Command1")->click();
    child<QRadioButton>(w, "Option50")->setChecked(true);
    child<QRadioButton>(w, "Option2")->setChecked(true);
    child<QPushButton>(w, "Command1")->click();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].second, qb::report::kToPreview);
    EXPECT_TRUE(delivered[0].first.endsWith(QStringLiteral("alp_med_list.qrb")));
    EXPECT_EQ(delivered[1].second, qb::report::kToPrinter);
    EXPECT_TRUE(delivered[1].first.endsWith(QStringLiteral("med_list.qrb")));
    // "alp_med_list.qrb" also ends in "med_list.qrb", so the check above would pass for either
    // layout. This one tells them apart.
    EXPECT_FALSE(delivered[1].first.contains(QStringLiteral("alp_")));
    w->close();
}

TEST_F(WindowsTest, EquivalentsSaveLinksAndClosingAsksFirst) {
    const qint64 a = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10 TAB"), maker);
    const qint64 b = shop.add_product(QStringLiteral("Calpol"), QStringLiteral("15"), maker);
    auto* w = new equi;
    show(w);
    // The label drops the space inside the packing too: "10 TAB" becomes "10TAB".
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), QStringLiteral("CROCIN>>10TAB"));
    // The first list stands on Crocin, so the second has to be moved to Calpol to make a pair.
    child<QComboBox>(w, "Combo2")->setCurrentIndex(1);
    child<QLineEdit>(w, "Text2")->setText(QStringLiteral("Para 500"));
    child<QLineEdit>(w, "Text1")->setText(QStringLiteral("Para 500"));
    child<QPushButton>(w, "Command2")->click();
    EXPECT_EQ(script.last().text, t::kNoEquivalents);  // shown first, the link is made all the same
    // Products that are equivalents share one com above zero. Two separate groups would count 2,
    // and no group at all 0.
    EXPECT_EQ(
        shop.value(
                QStringLiteral(
                    "SELECT count(DISTINCT com) FROM medicines WHERE mcode IN (?, ?) AND com > 0"),
                {a, b})
            .toInt(),
        1);
    // F2 on the first entry is refused as a double click is.
    child<QPushButton>(w, "Command1")->click();
    auto* list = child<QTreeWidget>(w, "ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_F2);
    EXPECT_EQ(script.last().text, t::kCantEdit + QStringLiteral("CALPOL>>15"));
    // With No the close is refused and the window stays open. The answer is then changed to Yes so
    // that the window can really close before the test ends.
    script.answer(qb::msg::Answer::No);
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(script.last().text, t::kCloseEquivalents);
    script.answer(qb::msg::Answer::Yes);
    w->close();
}
