// Find Bill opened from a bill window: a search in the company now open hands
// the chosen number to the window's Modify; a search in another company's
// file shows its bills but hands nothing back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <stdexcept>

#include "billing/billing_text.h"
#include "billing/ui/bill_window.h"
#include "billing/ui/frmOptions.h"
#include "core/currency.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/program_dir.h"
#include "support/temp_dir.h"

using namespace qb;
using namespace qb::billing;
namespace t = qb::billing::text;

namespace {

// Lays out a program folder with two company files, then sets the shared module1 state as if Alpha
// were the open company. Both files hold a bill numbered 5, so the number alone cannot show which
// company a result came from.
struct FindBillWindow : ::testing::Test {
    qb::testing::TempProgramDir dir;
    QString alpha;
    QString beta;
    msg::Script script;

    FindBillWindow() {
        // The returned text is an error message, empty on success. Throwing from the constructor
        // fails the test before its body runs on a half-made folder.
        const QString err = lay_out_program_dir(dir.path(), QStringLiteral("secret"),
                                                QStringLiteral(QB_LAYOUTS_DIR));
        if (!err.isEmpty()) throw std::runtime_error(err.toStdString());
        alpha = dir.file(QStringLiteral("Alpha.qdt"));
        beta = dir.file(QStringLiteral("Beta.qdt"));
        // Both companies are copies of one template, so they share a schema and differ only in the
        // bill added below.
        QFile::copy(dir.file(QStringLiteral("Qorb.qdt")), alpha);
        QFile::copy(dir.file(QStringLiteral("Qorb.qdt")), beta);
        Module1& m = module1();
        m.program_dir = dir.path();
        m.data_file_path = alpha;
        m.user_id = 1;
        m.may_mod_cash_bill = kTrue;
        m.fy_start = QDate(2026, 4, 1);
        m.fy_end = QDate(2027, 3, 31);
        bill(alpha, QStringLiteral("O'Hara"));
        bill(beta, QStringLiteral("Beta's Customer"));
    }
    static void bill(const QString& file, const QString& name) {
        auto db = db::Database::open(file, db::OpenMode::Shared);
        db->exec(QStringLiteral("INSERT INTO medicines (mname, packing) VALUES ('Amoxil', '10')"));
        // Rate 4 times quantity 2 gives the 8.00 expected later in the grid. The name is bound,
        // not written into the SQL, because the apostrophe in O'Hara would end a quoted string.
        db->exec(QStringLiteral("INSERT INTO bills (inv_no_cash, cuscode, inv_date, medcode, sqty, "
                                "rate, userid, op) VALUES (5, ?, ?, 1, 2, ?, 1, 1)"),
                 {name, QDate::currentDate(), QVariant::fromValue(Currency::from_units(4))});
    }
    template <class W>
    static W* child(QWidget* w, const QString& name) {
        W* c = w->findChild<W*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
};

}  // namespace

TEST_F(FindBillWindow, ModifyBillHandsTheNumberToTheOpenerOnlyForItsOwnFile) {
    auto* cash = new BillWindow(BillKind::Cash);
    cash->show();
    EXPECT_TRUE(child<QPushButton>(cash, QStringLiteral("Command18"))->isEnabled());

    // Names the column that bill() filled with the number 5, and is set before the search window
    // is built.
    module1().bill_no_column = QStringLiteral("inv_no_cash");
    frmOptions find(cash);
    auto* combo3 = child<QComboBox>(&find, QStringLiteral("Combo3"));
    EXPECT_EQ(combo3->count(), 2);  // Alpha and Beta, never the template
    auto* g1 = child<QTableWidget>(&find, QStringLiteral("G1"));

    combo3->setCurrentIndex(combo3->findText(QStringLiteral("Beta")));
    find.find(FindBy::Name);
    ASSERT_EQ(g1->rowCount(), 1);
    EXPECT_EQ(g1->item(0, 1)->text(), QStringLiteral("BETA'S CUSTOMER"));
    // The search ran in Beta while module1 has Alpha open, so the OK button stays off although a
    // bill was found.
    EXPECT_FALSE(child<QPushButton>(&find, QStringLiteral("cmdOK"))->isEnabled());
    find.show_bill();
    auto* g2 = child<QTableWidget>(&find, QStringLiteral("g2"));
    EXPECT_TRUE(g2->item(0, 1)->text().startsWith(QStringLiteral("BILLED TO BETA'S CUSTOMER")));

    combo3->setCurrentIndex(combo3->findText(QStringLiteral("Alpha")));
    // Lower case and an apostrophe together: the search must ignore case and still treat the quote
    // as part of the name.
    child<QLineEdit>(&find, QStringLiteral("Text1"))->setText(QStringLiteral("o'h"));
    find.find(FindBy::Name);
    EXPECT_TRUE(child<QPushButton>(&find, QStringLiteral("cmdOK"))->isEnabled());
    ASSERT_EQ(g1->rowCount(), 1);
    EXPECT_EQ(g1->item(0, 4)->text(), QStringLiteral("8.00"));
    g1->setCurrentCell(0, 1);  // the name: no number
    find.modify_bill();
    EXPECT_EQ(script.last().text, t::kInvalidSelection);
    g1->setCurrentCell(0, 0);
    // The answer is queued first because the question comes up inside modify_bill. Even with No,
    // the opener's box holds 5 and the dialog ends accepted, since the number is handed over
    // before the question is settled.
    script.answer(msg::Answer::No);  // the opener's Modify asks first
    find.modify_bill();
    EXPECT_EQ(child<QLineEdit>(cash, QStringLiteral("Text13"))->text(), QStringLiteral("5"));
    EXPECT_EQ(script.last().text, t::kProceedModification);
    EXPECT_EQ(find.result(), QDialog::Accepted);
    delete cash;
}
