// The import panel of the purchase window under the offscreen platform: a
// supplier's file listed from its folder, Get Data, and its lines copied into
// the entry line and added one after another, giving the batches that keying
// the same lines by hand gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/messages.h"
#include "core/module1.h"
#include "purchases/purchases_text.h"
#include "purchases/ui/stock_input_window.h"
#include "stock_shop.h"
#include "supplier_files.h"
#include "ui/window_registry.h"

using namespace qb;
using namespace qb::purchases;

namespace {

// Drives the purchase window with mouse and key events and compares the batches it stores. The
// fixture points the global module1() at a fresh shop's file before a window is opened, and its
// script member takes the messages the window shows. Keys go to whichever widget has the focus, so
// the window's own focus order is part of what is tested. The test enters three lines by import
// and the same three by hand, then batches() reads the stored rows back so that the two halves can
// be compared. On the way out the windows are closed while the shop and the script still exist.
struct ImportWindowTest : ::testing::Test {
    qb::testing::StockShop shop;
    msg::Script script;
    QTemporaryDir drive;  // stands for a removable drive's root
    // shop is constructed before this body runs, so its file and folder can be handed on here. The
    // settings must be in place before open_purchase(). The financial year runs from 1 April 2026
    // to 31 March 2027, and the imported bill of 3 November 2026 lies inside it.
    ImportWindowTest() {
        Module1& m = module1();
        m.data_file_path = shop.file();
        m.program_dir = shop.dir.path();
        m.tax_mode = 1;
        m.user_id = 3;
        m.fy_start = QDate(2026, 4, 1);
        m.fy_end = QDate(2027, 3, 31);
    }
    // Members are destroyed after this body, so closing the windows here lets them finish while
    // the data file and the script are still there.
    ~ImportWindowTest() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<StockInputWindow*>(w)) {
                // The answer is given before close(), because a question asked while closing has
                // to be answered before close() returns.
                script.answer(msg::Answer::Yes);
                w->close();
            }
        // Lets events still pending from the closing run before the shop's folder goes.
        QApplication::processEvents();
    }
    // Returns the visible top-level window named "purchase", or null if none is found or it is of
    // another class; the caller must check the result before using it.
    StockInputWindow* open_purchase() {
        EXPECT_TRUE(ui::open_window(QStringLiteral("purchase"), nullptr));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("purchase") && w->isVisible()) {
                // Without an active window QApplication::focusWidget() is null, and the key
                // helpers below would have nothing to send to.
                QApplication::setActiveWindow(w);
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                return qobject_cast<StockInputWindow*>(w);
            }
        return nullptr;
    }
    // Looks a widget up by class and object name together, so a widget with the right name but
    // another class is reported as missing.
    template <class W>
    static W* child(QWidget* w, const char* name) {
        W* c = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QString focused() {
        QWidget* f = QApplication::focusWidget();
        // When the focus is in a part of a combo box, such as its edit field, the combo's own name
        // is reported, so the checks can compare with names like "Combo1".
        if (f && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
        return f ? f->objectName() : QString();
    }
    // The target is looked up anew for each key, so a key follows wherever the previous one moved
    // the focus.
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // Types the text and presses Enter; an empty text presses Enter alone and leaves the box as it
    // was.
    static void type_enter(const QString& text) {
        if (!text.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), text);
        key(Qt::Key_Return);
    }
    // The batches' fields that keying decides, in the order they were added.
    std::vector<QStringList> batches() const {
        // Reads through a connection of its own, so the rows compared are those stored in the file
        // and not what the window holds in memory.
        auto db = db::Database::open(shop.file(), db::OpenMode::SharedReadOnly);
        std::vector<QStringList> out;
        // The counter orders the rows but is not among the columns, because it differs between an
        // imported batch and its hand-keyed twin and would make the comparison fail.
        for (const db::Row& r : db->query(QStringLiteral(
                 "SELECT mcode, batch, exp_dt, pur_sqty, pur_fqty, pur_rate, extra1, sale_rate, "
                 "ch_vat, mrp, unit_mrp, unit_rate, a_sqty, packing, vdate, tax_type1, "
                 "tax_type2, tax_type3, op, sup_code FROM inventory ORDER BY counter"))) {
            QStringList cells;
            // Values become text so that whole rows compare with ==; an expiry reads as
            // "2027-09-01".
            for (int i = 0; i < r.size(); ++i) cells << r.at(i).toString();
            out.push_back(cells);
        }
        return out;
    }
};

// Enters the same three lines twice, first by import and then by hand, so that stored row i must
// equal row i + 3.
TEST_F(ImportWindowTest, ImportedLinesAreKeyedOneByOneAsTypedLinesWouldBe) {
    const QString file = drive.filePath(QStringLiteral("MEDI.MDB"));  // an SQLite file
    {
        // The braces end the life of f before the window is opened, so the test is done writing
        // the file by the time it is listed and read.
        qb::testing::SupplierFile f(file);
        // Takes just what differs between the lines; bill number, bill date, rate, discount, MRP
        // and tax rate are the same for the three.
        const auto line = [&f](const char* name, const char* batch, QDate expiry, int paid,
                               int free) {
            f.line({{"prod", QString::fromLatin1(name)},
                    {"inv_no_CASH", 0},
                    {"inv_no_credit", 417},
                    {"inv_date", QDate(2026, 11, 3)},
                    {"batch", QString::fromLatin1(batch)},
                    {"exp_dt", expiry},
                    {"sqty", paid},
                    {"fqty", free},
                    {"rate", 100},
                    {"disc", 10},
                    {"mrp", 150},
                    {"tax_rate", 5},
                    {"mrp_bill", 0}});
        };
        // None of the supplier's names equals a name in the shop's product list, so the products
        // have to be picked by hand later on.
        line("VITAMIN-C 500 TAB", "V1", QDate(2028, 6, 1), 10, 2);
        line("COUGH SYRUP 100ML", "S1", QDate(2027, 9, 1), 5, 0);
        line("VITAMIN C DROPS", "V2", QDate(2028, 1, 1), 3, 1);
        f.journal(false, 3, 1500.00, 100.00, QDate(2026, 12, 3));
    }
    // Creates an empty file of another type beside the supplier's, which the file list must leave
    // out.
    QFile(drive.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);

    StockInputWindow* w = open_purchase();
    ASSERT_TRUE(w);
    auto* products = child<QComboBox>(w, "Combo1");
    auto* g5 = child<QTableWidget>(w, "g5");
    auto* files = child<QListWidget>(w, "File1");
    // list[6] is the last character of the name, so "Combo15" is set to index 1 while "Combo14"
    // and "Combo16" are set to index 0.
    for (const char* list : {"Combo14", "Combo15", "Combo16"})
        child<QComboBox>(w, list)->setCurrentIndex(list[6] == '5' ? 1 : 0);

    QTest::mouseClick(child<QPushButton>(w, "Command15"), Qt::LeftButton);
    EXPECT_EQ(focused(), QStringLiteral("Drive1"));
    // Copy with nothing imported, Get Data with nothing chosen
    QTest::mouseClick(child<QPushButton>(w, "Command17"), Qt::LeftButton);
    EXPECT_EQ(script.last().text, text::kInvalidData);
    QTest::mouseClick(child<QPushButton>(w, "Command16"), Qt::LeftButton);
    EXPECT_EQ(script.last().text, text::kInvalidSelectionImport);

    auto* drives = child<QComboBox>(w, "Drive1");
    // The folder's path travels as the item's data; the text is just a label. Choosing the item
    // fills the file list.
    drives->addItem(QStringLiteral("test drive"), drive.path());
    drives->setCurrentIndex(drives->count() - 1);
    ASSERT_EQ(files->count(), 1);  // the supplier file, whatever its letter case; no other file
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("MEDI.MDB"));
    files->setCurrentRow(0);
    // The message count before Get Data; if it is unchanged afterwards, the import raised no
    // message.
    const size_t shown = script.shown().size();
    QTest::mouseClick(child<QPushButton>(w, "Command16"), Qt::LeftButton);
    ASSERT_EQ(script.shown().size(), shown) << script.last().text.toStdString();
    ASSERT_EQ(g5->rowCount(), 3);
    // The heading fields come from the file: 417 is the lines' credit number, 03/11/26 their bill
    // date and 03/12/26 the date given to journal().
    EXPECT_EQ(child<QLineEdit>(w, "Text5")->text(), QStringLiteral("417"));
    EXPECT_EQ(child<QLineEdit>(w, "tex1")->text(), QStringLiteral("03/11/26"));
    EXPECT_EQ(child<QLineEdit>(w, "tex3")->text(), QStringLiteral("03/12/26"));
    // 1400.00 is the journal's 1500.00 less its 100.00.
    EXPECT_EQ(child<QTableWidget>(w, "g6")->item(9, 1)->text(), QStringLiteral("1400.00"));

    // Copy: the first line in the entry line, its name cut, the row in bold.
    QTest::mouseClick(child<QPushButton>(w, "Command17"), Qt::LeftButton);
    EXPECT_TRUE(g5->item(0, 0)->font().bold());
    EXPECT_EQ(products->currentText(), QStringLiteral("VITAMIN"));  // "VITAMIN-C" chose nothing
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("V1"));
    // The expiry is shown as month and year, so 1 June 2028 reads 06/2028.
    EXPECT_EQ(child<QLineEdit>(w, "MaskEdBox1")->text(), QStringLiteral("06/2028"));
    // The 5 is the line's tax rate; no other field of the first line holds that number.
    EXPECT_EQ(child<QLineEdit>(w, "Text17")->text(), QStringLiteral("5"));
    // This date follows the clock and not the supplier's file, so the expected text is built from
    // today's date.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yy"));
    EXPECT_EQ(child<QLineEdit>(w, "tex2")->text(), today);

    // The clerk picks the product; Enter goes to U Price and F12 adds the line.
    const auto pick_and_add = [&](const char* product) {
        // An open product list would take the input, so it is closed before the combo gets the
        // focus.
        products->hidePopup();
        products->setFocus();
        products->setCurrentIndex(products->findText(QString::fromLatin1(product)));
        key(Qt::Key_Return);
        // One Enter goes from the product straight to Text15, past the fields the copy has already
        // filled.
        EXPECT_EQ(focused(), QStringLiteral("Text15"));
        key(Qt::Key_F12);
    };
    pick_and_add("VITAMIN C >> 10");
    EXPECT_EQ(w->grid().line_count(), 1);
    EXPECT_FALSE(g5->item(0, 0)->font().bold());
    EXPECT_TRUE(g5->item(1, 0)->font().bold());
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("S1"));  // copied on
    pick_and_add("COUGH SYRUP >> 1");
    // The third line goes to the same product as the first, so these two batches share their
    // product key and differ in batch, expiry and quantities.
    pick_and_add("VITAMIN C >> 10");
    ASSERT_EQ(w->grid().line_count(), 3) << script.last().text.toStdString();
    EXPECT_EQ(focused(), QStringLiteral("Combo1"));  // the last row returns to the product list

    // The same lines keyed by hand, with import mode ended by "Close".
    QTest::mouseClick(child<QPushButton>(w, "Label22"), Qt::LeftButton);
    // Day, month and year without separators, as the date is keyed: 3 November 2026 would be
    // 031126.
    const QString day = QDate::currentDate().toString(QStringLiteral("ddMMyy"));
    // Keys one line in the window's focus order. The constants 100, 5, 150 and 10 repeat the rate,
    // tax rate, MRP and discount written to the supplier's file, so changing them in one place
    // alone breaks the comparison.
    const auto type_line = [&](const char* product, const char* batch, const char* expiry,
                               const char* paid, const char* free) {
        products->setFocus();
        type_enter(QString::fromLatin1(product));
        type_enter(QString::fromLatin1(batch));
        // No Enter follows the expiry: the box moves on by itself once its six digits are in, and
        // an extra Enter would shift the later values by one field.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(expiry));
        type_enter(QString::fromLatin1(paid));
        type_enter(QString::fromLatin1(free));
        type_enter(QStringLiteral("100"));
        type_enter(QStringLiteral("5"));
        type_enter(QStringLiteral("150"));
        type_enter(QString());
        // Emptied so that what is typed next does not mix with a value already in the box.
        child<QLineEdit>(w, "Text13")->clear();
        child<QLineEdit>(w, "tex2")->clear();  // keyed into an empty box, it moves on
        type_enter(QStringLiteral("10"));
        QTest::keyClicks(QApplication::focusWidget(), day);
        EXPECT_EQ(focused(), QStringLiteral("Text15"));
        key(Qt::Key_F12);
        // The import run needs no such press between lines, because there the next line is copied
        // in after F12.
        QTest::mouseClick(child<QPushButton>(w, "Command1(0)"), Qt::LeftButton);
    };
    type_line("VITAMIN C >> 10", "V1", "062028", "10", "2");
    type_line("COUGH SYRUP >> 1", "S1", "092027", "5", "0");
    type_line("VITAMIN C >> 10", "V2", "012028", "3", "1");
    ASSERT_EQ(w->grid().line_count(), 6) << script.last().text.toStdString();

    const std::vector<QStringList> all = batches();
    ASSERT_EQ(all.size(), 6U);
    // Two halves can agree and both be wrong, so one imported row is also checked against known
    // values: product key, batch and expiry.
    EXPECT_EQ(all[1].mid(0, 3), QStringList({QString::number(shop.syrup), QStringLiteral("S1"),
                                             QStringLiteral("2027-09-01")}));
    // Rows 0 to 2 were imported and rows 3 to 5 keyed by hand, in the same order.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(all[i], all[i + 3]) << i;
    EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));
}

}  // namespace
