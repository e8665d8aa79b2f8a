// The sales windows offscreen: opened by their names as the menus open them,
// refusing a run as the checks say, and giving a PDF when the choices are
// complete.
#include "reports/sales/ui/sales_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/report_control.h"
#include "support/shop.h"
#include "ui/window_registry.h"

using namespace qb;

namespace {

// Opens a window through the registry, then finds it among the top-level widgets by object name,
// since the registry call here only reports success. A test that gets null back must stop before
// using it, which is why most callers follow with ASSERT_TRUE.
QWidget* open(const char* name) {
    EXPECT_TRUE(ui::open_window(QString::fromLatin1(name), nullptr)) << name;
    // The visibility test matters because a closed window can still be in the list under the same
    // name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Finds a control by type and object name together, so a name on a control of another type counts
// as missing. A miss is recorded as a failure but null is still returned, and callers dereference
// it at once.
template <typename T>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// Presses the button and returns the one box the press showed.
msg::Message press(QWidget* w, const char* button) {
    // The script has to exist before the click, as it records the boxes shown while the click
    // handler runs.
    msg::Script script;
    child<QPushButton>(w, button)->click();
    EXPECT_EQ(script.shown().size(), 1u) << button;
    // An empty message stands in when no box came up, so last() is not asked for an entry that
    // does not exist. The expectation above has already failed by then.
    return script.shown().empty() ? msg::Message{} : script.last();
}

// Compares only the start of the text, so whatever follows those words is left unchecked.
bool saved(const msg::Message& m) {
    return m.text.startsWith(QStringLiteral("THE REPORT WAS SAVED AS"));
}

// The sample shop plus one doctor and one cash bill, number 7 of 2 May 2026, for a single unit of
// the Crocin lot. The numbers and date ranges in the tests below are chosen around this bill.
struct SalesShop {
    SalesShop() {
        shop.copy_layouts();
        shop.add_sample();
        // Both flags live in module1, outside the fixture, so they are set here to keep a value
        // left by an earlier test from leaking in.
        module1().counter_hidden = kFalse;
        module1().report_filter = kFalse;
        auto db = shop.open();
        db->exec(QStringLiteral("INSERT INTO doctors (doctors) VALUES ('Dr. Rao')"));
        // The bound values fill only the question marks, in column order: op 1, cash number 7,
        // credit number 0, the date, then the product and its lot. The zero credit number is what
        // lets the credit report find nothing.
        db->exec(QStringLiteral(
                     "INSERT INTO bills (op, inv_no_cash, inv_no_credit, inv_date, cuscode, "
                     "doctor, medcode, invt_ref, batch, sqty, rate, mrp, vat_tax, tax_rate, "
                     "vat_amt, packing) VALUES (?, ?, ?, ?, 'Anita Rao', 'Dr. Rao', ?, ?, 'B1', "
                     "1, 10, '0', 5, 0, 100, 10)"),
                 {1, 7, 0, QDate(2026, 5, 2), shop.sample().crocin, shop.sample().crocin_bought});
        // Takes the one sold unit out of the lot, so stock agrees with the sqty of 1 on the bill.
        db->exec(QStringLiteral("UPDATE inventory SET a_sqty = a_sqty - 1 WHERE counter = ?"),
                 {shop.sample().crocin_bought});
    }
    qb::testing::Shop shop;
};

TEST(SalesWindows, EachOpensAndShowGivesAPdf) {
    SalesShop s;
    int pdfs = 0;
    for (const char* name : {"salesreports", "salesreports1"}) {
        QWidget* w = open(name);
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Sales Reports"));
        auto* products = child<QComboBox>(w, "Combo2");
        EXPECT_EQ(products->count(), 3) << name;
        EXPECT_GE(products->findText(QStringLiteral("Crocin 500 >> 10")), 0);
        EXPECT_EQ(child<QComboBox>(w, "Combo3")->count(), 1);
        // The name "salesreports" has 12 characters, so name[12] is its terminating null and
        // Option4 must be enabled. In "salesreports1" the same index holds '1' and Option4 must be
        // disabled.
        EXPECT_EQ(child<QRadioButton>(w, "Option4")->isEnabled(), name[12] != '1');
        EXPECT_FALSE(child<QGroupBox>(w, "Frame1")->isEnabled());
        // Dates are typed day first with a two-digit year. The range 1 to 31 May 2026 takes in the
        // bill of 2 May.
        child<QLineEdit>(w, "tex")->setText(QStringLiteral("01/05/26"));
        child<QLineEdit>(w, "tex1")->setText(QStringLiteral("31/05/26"));
        // Options: a product typed but not picked is no choice.
        child<QCheckBox>(w, "Check1")->setChecked(true);
        EXPECT_TRUE(child<QGroupBox>(w, "Frame1")->isEnabled());
        // setEditText changes the text without moving the current index, which is how a typed but
        // unpicked product is produced.
        products->setEditText(QStringLiteral("Crocin"));
        EXPECT_EQ(press(w, "Command2").text, QStringLiteral("INVALID SELECTION"));
        products->setCurrentIndex(products->findText(QStringLiteral("Crocin 500 >> 10")));
        EXPECT_TRUE(saved(press(w, "Command2"))) << name;
        ++pdfs;
        // Pick fills the patients from the bills.
        child<QPushButton>(w, "Command4")->click();
        EXPECT_EQ(child<QComboBox>(w, "Combo1")->count(), 1);
        // No credit bill in May.
        EXPECT_EQ(press(w, "Command1").text, QStringLiteral("NO CREDIT SALES DURING THIS PERIOD."));
        w->close();
    }
    for (const char* name : {"sales_bilwise", "sales_bilwise1"}) {
        QWidget* w = open(name);
        ASSERT_TRUE(w) << name;
        // The upper bill number comes up already filled with 7, the number of the only bill.
        EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), QStringLiteral("7"));
        EXPECT_EQ(press(w, "Command2").text, QStringLiteral("INVALID DATA"));
        // 8 lies past the last bill, 7, so the range is refused; the 1 set next gives 1 to 7,
        // which is accepted.
        child<QLineEdit>(w, "Text1")->setText(QStringLiteral("8"));
        EXPECT_EQ(press(w, "Command2").text, QStringLiteral("BILL NO. OUT OF RANGE"));
        child<QLineEdit>(w, "Text1")->setText(QStringLiteral("1"));
        child<QRadioButton>(w, "Option9")->setChecked(true);
        EXPECT_TRUE(saved(press(w, "Command2"))) << name;
        ++pdfs;
        w->close();
    }
    for (const char* name : {"vat_sal", "vat_sal1"}) {
        QWidget* w = open(name);
        ASSERT_TRUE(w) << name;
        // A masked field can return its blanks and slashes as text, so both are stripped before
        // checking that no date was entered.
        EXPECT_EQ(child<QLineEdit>(w, "tex1")->text().remove(u'_').remove(u'/').trimmed(),
                  QString());
        EXPECT_EQ(press(w, "Command1").text, QStringLiteral("INVALID DATE."));
        child<QLineEdit>(w, "tex1")->setText(QStringLiteral("01/05/26"));
        child<QLineEdit>(w, "tex2")->setText(QStringLiteral("31/05/26"));
        EXPECT_TRUE(saved(press(w, "Command1"))) << name;
        ++pdfs;
        w->close();
    }
    // Two saves from each of the three loops make 6. A report that overwrote an earlier file would
    // leave the folder short of the count.
    EXPECT_EQ(QDir(report::print_folder()).entryList({QStringLiteral("*.pdf")}).size(), pdfs);
}

// Both windows stay open with the same dates while the flag changes, so a different record count
// can come only from the flag being read at the press.
TEST(SalesWindows, TheFilterIsReadAtThePressAndNeverNarrowsTheVatRegister) {
    SalesShop s;
    // The sold lot is not accounted.
    s.shop.open()->exec(QStringLiteral("UPDATE inventory SET ex_long = 0"));
    // Presses a button and returns the record count of the window's last document. A result of -1
    // means no document was made, which keeps it apart from a report with 0 records.
    const auto records = [](QWidget* w, const char* button) {
        msg::Script script;
        child<QPushButton>(w, button)->click();
        auto* win = dynamic_cast<sales_reports::SalesCriteria*>(w);
        const auto& d = win->report_control().last_document();
        return d ? d->records : -1;
    };
    QWidget* sales = open("salesreports");
    child<QLineEdit>(sales, "tex")->setText(QStringLiteral("01/05/26"));
    child<QLineEdit>(sales, "tex1")->setText(QStringLiteral("31/05/26"));
    QWidget* vat = open("vat_sal");
    child<QLineEdit>(vat, "tex1")->setText(QStringLiteral("01/05/26"));
    child<QLineEdit>(vat, "tex2")->setText(QStringLiteral("31/05/26"));
    EXPECT_EQ(records(sales, "Command2"), 1);
    EXPECT_EQ(records(vat, "Command1"), 1);
    // With the lot's ex_long at 0, turning the filter on drops the sales report from 1 record to
    // 0, while the VAT register must stay at 1.
    module1().report_filter = kTrue;
    EXPECT_EQ(records(sales, "Command2"), 0);
    EXPECT_EQ(records(vat, "Command1"), 1);
    module1().report_filter = kFalse;
    sales->close();
    vat->close();
}

TEST(SalesWindows, AfterResetMenuTheWindowHasNoCounterSalesAndLoadsNothing) {
    SalesShop s;
    // Set after the fixture, which clears the flag, and before the window opens, so that it is in
    // force while the window loads.
    module1().counter_hidden = kTrue;
    QWidget* w = open("salesreports");
    ASSERT_TRUE(w);
    EXPECT_TRUE(child<QPushButton>(w, "Command3")->isHidden());
    // The same list holds 3 products when the flag is off, so 0 shows that the loading was
    // skipped, not that the shop is empty.
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->count(), 0);
    EXPECT_EQ(press(w, "Command2").text, QStringLiteral("INVALID DATA"));
    module1().counter_hidden = kFalse;
    w->close();
}

}  // namespace
