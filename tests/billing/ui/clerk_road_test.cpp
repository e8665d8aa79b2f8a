// The counter's road keyed as a clerk keys it, in each bill window and the
// debit note: every key goes to whatever has the focus (or to the list that is
// open), nothing is set in a widget by the test. Two lines, SAVE, PRINT; then
// the rows written, the printed total against the screen's, and the books.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <optional>

#include "billing/billing_text.h"
#include "billing/ui/bill_window.h"
#include "core/messages.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "core/report/report_control.h"
#include "returns/debit_note_text.h"
#include "shell/ui/MDIForm1.h"
#include "support/books.h"
#include "support/shop.h"
#include "support/typist.h"
#include "ui/window_registry.h"

using namespace qb;
using namespace qb::testing;
namespace t = qb::billing::text;

namespace {

struct Road {
    const char* window;
    int key;  // the window's key in the main window; 0: opened from its menu
    Qt::KeyboardModifiers modifiers;
    const char* number_column;
    int op;
    bool credit;  // a ledger customer chosen in the account list
    bool debit;   // a supplier chosen in the account list
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.window; }

const Road kRoads[] = {
    {"cashbill", Qt::Key_F1, Qt::NoModifier, "inv_no_cash", 1, false, false},
    {"counter", Qt::Key_F2, Qt::NoModifier, "inv_no_counter", 2, false, false},
    {"creditbill", Qt::Key_F1, Qt::ControlModifier, "inv_no_credit", 3, true, false},
    {"kits", 0, Qt::NoModifier, "inv_no_kit", 5, false, false},
    {"debit", Qt::Key_F3, Qt::NoModifier, "inv_no_debit", 4, false, true},
};

struct ClerkRoad : ::testing::TestWithParam<Road> {
    Shop shop;
    msg::Script script;
    qint64 tablets = 0;
    qint64 syrup = 0;

    ClerkRoad() {
        Module1& m = module1();
        m.company_id = 7;
        m.user_id = 1;
        m.user_name = QStringLiteral("SUPER");
        m.may_discount = kTrue;
        m.fy_start = QDate(QDate::currentDate().year() - 1, 4, 1);
        m.fy_end = QDate(QDate::currentDate().year() + 1, 3, 31);
        m.max_bill_items = 20;
        shop.copy_layouts();
        shop.add_supplier(QStringLiteral("Medi Distributors"));
        shop.add_debtor(QStringLiteral("Ravi Stores"));
        shop.open()->exec(QStringLiteral("INSERT INTO doctors (doctors) VALUES ('Dr. Rao')"));
        const qint64 p = shop.add_product(QStringLiteral("Paracetamol 500"), QStringLiteral("10"));
        const qint64 s = shop.add_product(QStringLiteral("Syrup Kof"), QStringLiteral("1"));
        // Rates whose VAT per unit is not a whole paisa, so that rounding the
        // VAT before the quantity gives another amount.
        BatchRow b;
        b.product = p;
        b.batch = QStringLiteral("PA1");
        b.expiry = QDate(2031, 6, 1);
        b.paid = 10;
        b.pur_rate = Currency::from_units(9);
        b.mrp = Currency::from_units(15);
        b.unit_rate = Currency::parse(QStringLiteral("1.23")).value();
        b.sale_vat = 5;
        b.supplier = 1;
        tablets = shop.add_batch(b);
        b.product = s;
        b.batch = QStringLiteral("SY9");
        b.packing = QStringLiteral("1");
        b.paid = 20;
        b.pur_rate = Currency::parse(QStringLiteral("31.50")).value();
        b.mrp = Currency::from_units(45);
        b.unit_rate = Currency::parse(QStringLiteral("37.77")).value();
        b.sale_vat = 12.5;
        syrup = shop.add_batch(b);
    }

    double units(qint64 batch) const {
        return shop.value(QStringLiteral("SELECT a_sqty FROM inventory WHERE counter = ?"), {batch})
            .toDouble();
    }

    // Product typed, Enter, Enter on ">..", the batch chosen in the open list
    // by arrow key and Enter, then Enter past expiry and rate, the quantity,
    // Enter past the discount, Enter on ADD.
    void key_line(const QString& product, const QString& quantity) {
        ASSERT_EQ(focus_name(), QStringLiteral("Combo3"));
        type_enter(product);
        ASSERT_EQ(focus_name(), QStringLiteral("Command3"));
        press(Qt::Key_Return);
        ASSERT_EQ(focus_name(), QStringLiteral("Combo4 popup"));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        // The list stays shut once a batch is chosen; the clerk is on the expiry.
        ASSERT_EQ(focus_name(), QStringLiteral("Text7"));
        press(Qt::Key_Return);
        ASSERT_EQ(focus_name(), QStringLiteral("Text5"));
        press(Qt::Key_Return);
        ASSERT_EQ(focus_name(), QStringLiteral("Text4"));
        type_enter(quantity);
        ASSERT_EQ(focus_name(), QStringLiteral("Text14"));
        press(Qt::Key_Return);
        ASSERT_EQ(focus_name(), QStringLiteral("Command1"));
        press(Qt::Key_Return);
    }
};

QString label_text(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
}

}  // namespace

TEST_P(ClerkRoad, TwoLinesKeyedSavedAndPrintedAsTheScreenShowsThem) {
    const Road road = GetParam();
    const QString name = QString::fromLatin1(road.window);
    auto* main = new shell::MDIForm1;
    main->load();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    if (road.key != 0) {
        QTest::keyClick(main, static_cast<Qt::Key>(road.key), road.modifiers);
    } else {
        ASSERT_TRUE(ui::open_window(name, main));
    }
    QApplication::processEvents();
    QWidget* w = main->find_window(name);
    ASSERT_NE(w, nullptr);

    key_line(QStringLiteral("para"), QStringLiteral("7"));
    ASSERT_EQ(script.shown().size(), 0u) << script.last().text.toStdString();
    EXPECT_EQ(units(tablets), 93);
    key_line(QStringLiteral("syr"), QStringLiteral("3"));
    ASSERT_EQ(script.shown().size(), 0u) << script.last().text.toStdString();
    EXPECT_EQ(units(syrup), 17);
    EXPECT_EQ(focus_name(), QStringLiteral("Combo3"));
    const QString total = label_text(w, "TOTAL");
    EXPECT_NE(total, QStringLiteral("0.00"));

    if (road.credit || road.debit) {
        // Enter in the empty product box goes to the account list, where the
        // first letters choose the account.
        press(Qt::Key_Return);
        ASSERT_EQ(focus_name(), QStringLiteral("Combo6"));
        type(road.credit ? QStringLiteral("R") : QStringLiteral("M"));
    }

    script.answer(msg::Answer::Yes);
    press(Qt::Key_F10);
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.shown().front().text,
              road.debit ? returns::debit_text::kSaveDebitNote : t::kSaveBill);
    EXPECT_EQ(label_text(w, "Label2"), QStringLiteral("1"));

    auto db = shop.open();
    const QString column = QString::fromLatin1(road.number_column);
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT GROUP_CONCAT(sqty, ',') FROM (SELECT sqty FROM bills "
                                  "WHERE op = ? AND %1 = 1 ORDER BY count)")
                       .arg(column),
                   {road.op})
            .toString(),
        QStringLiteral("7.0,3.0"));

    if (road.window != std::string_view("kits")) {
        // PRINT prints the bill just saved; its total is the screen's.
        std::optional<QString> printed;
        report::ScopedDestination to([&](const report::Delivery& d, QString*) {
            printed = report::to_text(d.document);
            return true;
        });
        press(Qt::Key_F11);
        ASSERT_TRUE(printed.has_value()) << script.last().text.toStdString();
        EXPECT_TRUE(printed->contains(total)) << "screen " << total.toStdString() << "\n"
                                              << printed->toStdString();
    }

    EXPECT_TRUE(stock_agrees(shop.file()));
    EXPECT_TRUE(journal_balances(shop.file()));
    main->disconnect();
    delete main;
}

// What the clerk reads: every caption of the window is shown, whole, and no
// two controls are drawn over each other, on a screen of 1366 x 768.
TEST_P(ClerkRoad, EveryCaptionIsShownWholeAndNothingOverlaps) {
    const Road road = GetParam();
    const QString name = QString::fromLatin1(road.window);
    ASSERT_TRUE(ui::open_window(name, nullptr));
    QWidget* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name) w = top;
    ASSERT_NE(w, nullptr);
    w->showNormal();
    w->resize(1366, 740);
    QApplication::processEvents();

    QStringList wanted =
        road.debit
            ? QStringList{"Pr&od",   "Exp",       "Rate",    "Qty",   "Dis",      "M.R.P.",
                          "P. Rate", "PB No",     "PB Dt",   "VAT %", "Medicine", "Manufacturer",
                          "Rack ID", "Stk Level", "Note No", "ID NO", "Bill No",  "Exp Less than"}
            : QStringList{"VAT %",   "PB Dtls", "Addr",    "Ph No", "Dr.",  "Stk Level",
                          "Rack ID", "B No",    "Bill No", "ID NO", "TOTAL"};
    const bool p_rate_help =
        road.window == std::string_view("cashbill") || road.window == std::string_view("kits");
    if (!road.debit) wanted << (p_rate_help ? "? P. Rate" : "P. Rate");
    if (!road.debit && !road.credit)
        wanted << "S.B"
               << "&Bill ID"
               << "&Name";
    QStringList shown;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w)) shown << l->text();
    for (const QString& c : wanted) EXPECT_TRUE(shown.contains(c)) << c.toStdString();

    // The leaves a person sees: boxes, lists, buttons and labels outside the grids.
    std::vector<std::pair<QWidget*, QRect>> leaves;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w) || c->window() != w) continue;
        bool in_grid = false;
        for (QWidget* p = c->parentWidget(); p && p != w; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p))
                in_grid = true;
        if (in_grid) continue;
        if (!qobject_cast<QLabel*>(c) && !qobject_cast<QLineEdit*>(c) &&
            !qobject_cast<QComboBox*>(c) && !qobject_cast<QAbstractButton*>(c))
            continue;
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->text().isEmpty() && !l->wordWrap()) {
            EXPECT_GE(l->width(),
                      l->fontMetrics().horizontalAdvance(QString(l->text()).remove(u'&')))
                << "cut: " << l->text().toStdString();
        }
        leaves.emplace_back(c, QRect(c->mapTo(w, QPoint(0, 0)), c->size()));
    }
    for (size_t i = 0; i < leaves.size(); ++i)
        for (size_t j = i + 1; j < leaves.size(); ++j)
            EXPECT_FALSE(leaves[i].second.intersects(leaves[j].second))
                << leaves[i].first->objectName().toStdString() << " '"
                << (qobject_cast<QLabel*>(leaves[i].first)
                        ? qobject_cast<QLabel*>(leaves[i].first)->text().toStdString()
                        : std::string())
                << "' over " << leaves[j].first->objectName().toStdString() << " '"
                << (qobject_cast<QLabel*>(leaves[j].first)
                        ? qobject_cast<QLabel*>(leaves[j].first)->text().toStdString()
                        : std::string())
                << "'";
    script.answer(msg::Answer::Yes);
    delete w;
}

INSTANTIATE_TEST_SUITE_P(EachWindow, ClerkRoad, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& i) {
                             return std::string(i.param.window);
                         });
