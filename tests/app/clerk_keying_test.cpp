// A receipt voucher and a credit note keyed as a clerk keys them, from the
// main window's keys to SAVE: every key goes to the control with the focus or
// into the list dropped open, nothing is set in code. Then the rows written
// and the books.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "clerk_keys.h"
#include "core/currency.h"
#include "core/messages.h"
#include "support/books.h"

using namespace qb;
using namespace qb::testing;

namespace {

QVariant money(const char* amount) {
    return QVariant::fromValue(*Currency::parse(QString::fromLatin1(amount)));
}

struct ClerkKeyingTest : ::testing::Test, MainWindowShop {
    msg::Script script;
    template <class W>
    static W* child(QWidget* w, const char* name) {
        W* c = w ? w->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // F4 drops the list open (unless it is open already), the first letters find the entry and
    // Enter takes it.
    static void pick(const char* first_letters, bool open_with_f4 = true) {
        if (open_with_f4) press(Qt::Key_F4);
        QApplication::processEvents();  // what runs before the next key arrives
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "no list dropped open";
        // a new search, not the letters of the last one continued
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        type(QString::fromLatin1(first_letters));
        press(Qt::Key_Return);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stayed open";
    }
};

}  // namespace

TEST_F(ClerkKeyingTest, AReceiptVoucherKeyedFromCtrlRToF11) {
    const Sample& s = shop.sample();
    const qint64 bank = shop.add_account(QStringLiteral("State Bank"), 26);
    // An open sales bill of Ravi Stores: SR 5, bill 1043, 1000.00.
    shop.open()->exec(
        QStringLiteral("INSERT INTO daybok (vouctype, vno, Date, amount, recact, "
                       "payact, billno, modify) VALUES ('SR', 5, ?, ?, ?, 3, '1043', 0)"),
        {QDate(2026, 5, 1), money("1000"), s.debtor});

    press(Qt::Key_R, Qt::ControlModifier);
    QWidget* w = active_window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), QStringLiteral("rec_couch"));
    ASSERT_EQ(focused(), QStringLiteral("meb1"));
    type_enter(QStringLiteral("101226"));
    ASSERT_EQ(focused(), QStringLiteral("Combo2"));
    pick("RAVI");
    EXPECT_EQ(child<QComboBox>(w, "Combo2")->currentText(), QStringLiteral("RAVI STORES"));
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("Combo3"));
    pick("CASH");
    EXPECT_EQ(child<QComboBox>(w, "Combo3")->currentText(), QStringLiteral("CASH"));
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("Command1"));
    press(Qt::Key_Return);  // Adj Bill No: the open bills, the focus in the bill list
    ASSERT_EQ(focused(), QStringLiteral("Combo1"));
    pick("SR");
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("1000.00"));
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("Text1"));
    type_enter(QStringLiteral("400"));  // a part of the bill
    ASSERT_EQ(focused(), QStringLiteral("Text2"));
    type_enter(QStringLiteral("556677"));
    ASSERT_EQ(focused(), QStringLiteral("meb2"));  // a cheque brings its date into the order
    type_enter(QStringLiteral("101226"));
    ASSERT_EQ(focused(), QStringLiteral("Check1"));
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("meb3"));
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("Text3"));
    type_enter(QStringLiteral("PART PAYMENT"));
    ASSERT_EQ(focused(), QStringLiteral("Command2"));
    press(Qt::Key_Return);  // Add
    ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    ASSERT_EQ(focused(), QStringLiteral("Combo2"));
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), QStringLiteral("1"));

    // A second line into the bank, the credit account kept, no bill.
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("Combo3"));
    pick("STATE");
    press(Qt::Key_Return);
    press(Qt::Key_Return);  // Adj Bill No again: the bill's balance is listed
    ASSERT_EQ(focused(), QStringLiteral("Combo1"));
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("Text1"));
    type_enter(QStringLiteral("100"));
    press(Qt::Key_Return);  // no cheque
    ASSERT_EQ(focused(), QStringLiteral("Text3"));
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("Command2"));
    press(Qt::Key_Return);
    ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    EXPECT_EQ(child<QLabel>(w, "Label3")->text(), QStringLiteral("500.00"));

    press(Qt::Key_F11);  // SAVE
    EXPECT_TRUE(script.shown().empty()) << script.last().text.toStdString();
    EXPECT_EQ(focused(), QStringLiteral("Combo2"));
    EXPECT_EQ(child<QTableView>(w, "G1")->model()->rowCount(), 0);

    const auto rows = [&](const QString& where, const db::Params& p) {
        return shop.count(QStringLiteral("SELECT count(*) FROM daybok WHERE vouctype = 'RV' AND "
                                         "vno = 1 AND modify = 0 AND Date = '2026-12-10' AND ") +
                              where,
                          p);
    };
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM daybok WHERE vouctype = 'RV'")), 2);
    EXPECT_EQ(rows(QStringLiteral("amount = ? AND payact = ? AND recact = 1 AND adj1 = 5 AND "
                                  "adj1_vtype = 'SR' AND billno = '1043' AND chqno = '556677' AND "
                                  "chqdate = '2026-12-10' AND narration = 'PART PAYMENT'"),
                   {money("400"), s.debtor}),
              1);
    EXPECT_EQ(rows(QStringLiteral("amount = ? AND payact = ? AND recact = ? AND billno = '-' AND "
                                  "adj1 IS NULL AND narration = 'PART PAYMENT'"),
                   {money("100"), s.debtor, bank}),
              1);
    EXPECT_TRUE(stock_agrees(shop.file()));
    EXPECT_TRUE(journal_balances(shop.file()));
}

TEST_F(ClerkKeyingTest, ACreditNoteOfTwoLinesKeyedFromF7ToF10) {
    const Sample& s = shop.sample();
    // the register number the note will take
    const qint64 prno =
        shop.value(QStringLiteral("SELECT max(prno) FROM inventory")).toLongLong() + 1;
    press(Qt::Key_F7);
    QWidget* w = active_window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->objectName(), QStringLiteral("cr_note"));
    ASSERT_EQ(focused(), QStringLiteral("Combo2"));  // the customer
    type_enter(QStringLiteral("Anita Rao"));
    ASSERT_EQ(focused(), QStringLiteral("Command11"));
    press(Qt::Key_Return);                           // moves on past "&List"
    ASSERT_EQ(focused(), QStringLiteral("tex1"));  // the note date, today
    press(Qt::Key_F8);
    ASSERT_EQ(focused(), QStringLiteral("G1"));
    press(Qt::Key_F8);  // the product box, its list dropped open
    ASSERT_EQ(focused(), QStringLiteral("Combo1"));

    struct Line {
        const char* product;
        const char* batch;
        const char* expiry;
        const char* qty;
        const char* rate;
        const char* vat;
        const char* mrp;
        const char* discount;
    };
    const Line lines[] = {{"CROCIN", "R7", "062028", "4", "50", "5", "120", "10"},
                          {"ZINC", "Z2", "012028", "6", "10", "5", "15", ""}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.product);
        pick(l.product, false);
        ASSERT_EQ(focused(), QStringLiteral("Combo1"));  // the list does not open again
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), QStringLiteral("Text1"));
        type_enter(QString::fromLatin1(l.batch));
        ASSERT_EQ(focused(), QStringLiteral("MaskEdBox1"));
        type_enter(QString::fromLatin1(l.expiry));  // an expiry waits for Enter
        ASSERT_EQ(focused(), QStringLiteral("MaskEdBox2"));
        type_enter(QString::fromLatin1(l.qty));
        ASSERT_EQ(focused(), QStringLiteral("Text2"));
        type_enter(QString::fromLatin1(l.rate));
        ASSERT_EQ(focused(), QStringLiteral("Text10"));
        type_enter(QString::fromLatin1(l.vat));
        ASSERT_EQ(focused(), QStringLiteral("Text11"));
        type_enter(QString::fromLatin1(l.mrp));
        ASSERT_EQ(focused(), QStringLiteral("Text13"));
        type_enter(QString::fromLatin1(l.discount));
        ASSERT_EQ(focused(), QStringLiteral("Text15"));
        press(Qt::Key_F12);  // the unit price from the MRP, and on
        ASSERT_EQ(focused(), QStringLiteral("Command1(0)"));
        press(Qt::Key_Space);  // A D D
        ASSERT_TRUE(script.shown().empty()) << script.last().text.toStdString();
        ASSERT_EQ(focused(), QStringLiteral("Combo1"));
    }
    EXPECT_EQ(child<QLineEdit>(w, "Text14(6)")->text(), QStringLiteral("252.00"));

    QApplication::processEvents();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    press(Qt::Key_Escape);  // closes the product list only
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(focused(), QStringLiteral("Combo1"));
    script.answer(msg::Answer::Yes);
    press(Qt::Key_F10);  // SAVE
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.last().text, QStringLiteral("REGISTER CREDIT NOTE?"));
    EXPECT_EQ(focused(), QStringLiteral("Combo2"));

    const auto batches = [&](const QString& where, db::Params p) {
        p.insert(p.begin(), prno);
        return shop.count(
            QStringLiteral("SELECT count(*) FROM inventory WHERE op = 3 AND srno = 0 "
                           "AND prno = ? AND cr_name = 'Anita Rao' AND "
                           "pur_bill_no = '1' AND packing = '1' AND ex_long = 1 AND ") +
                where,
            p);
    };
    EXPECT_EQ(shop.count(QStringLiteral("SELECT count(*) FROM inventory WHERE prno = ?"), {prno}),
              2);
    EXPECT_EQ(batches(QStringLiteral("mcode = ? AND batch = 'R7' AND exp_dt = '2028-06-01' AND "
                                     "pur_sqty = 4 AND a_sqty = 4 AND pur_rate = ? AND mrp = ?"),
                      {s.crocin, money("50"), money("120")}),
              1);
    EXPECT_EQ(batches(QStringLiteral("mcode = ? AND batch = 'Z2' AND exp_dt = '2028-01-01' AND "
                                     "pur_sqty = 6 AND a_sqty = 6 AND pur_rate = ? AND mrp = ?"),
                      {s.zincovit, money("10"), money("15")}),
              1);
    {
        auto db = shop.open();
        auto rows = db->query(QStringLiteral(
            "SELECT counter, mcode, batch, exp_dt, pur_sqty, a_sqty, pur_rate, mrp, srno, prno, "
            "cr_name, pur_bill_no, packing, ex_long FROM inventory WHERE op = 3"));
        for (auto& r : rows) {
            QStringList l;
            for (int i = 0; i < 14; ++i) l << r.at(i).toString();
            printf("ROW %s\n", qPrintable(l.join(QLatin1Char('|'))));
        }
    }
    EXPECT_TRUE(stock_agrees(shop.file()));
    EXPECT_TRUE(journal_balances(shop.file()));
}
