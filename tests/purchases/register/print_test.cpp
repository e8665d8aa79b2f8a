// PRINT of the purchase bill: the posted amounts as the layout's formulas,
// the bill selected by its number and the supplier it was registered with,
// and pur_bill.qrb agreeing with the rows SAVE posted.
#include <gtest/gtest.h>

#include "core/report/document.h"
#include "core/report/report_control.h"
#include "register_shop.h"

using namespace qb;
using namespace qb::purchases;
using qb::testing::RegisterShop;
using qb::testing::save;
using qb::testing::set_box;

namespace {

// Builds posting rows in memory so print_formulas can be tested without a shop file. Each tuple is
// debit account, credit account, amount and add2 amount, in the same order as the column names;
// swapping either order would put values under the wrong column. Both amount texts must parse as
// Currency, because the results are dereferenced unchecked.
db::Rows rows(const std::vector<std::tuple<qint64, qint64, const char*, const char*>>& r) {
    auto names = std::make_shared<const QStringList>(
        QStringList{QStringLiteral("recact"), QStringLiteral("payact"), QStringLiteral("amount"),
                    QStringLiteral("add2_amt")});
    db::Rows out;
    for (const auto& [dr, cr, amount, add2] : r)
        out.emplace_back(names,
                         std::vector<QVariant>{
                             dr, cr, QVariant::fromValue(*Currency::parse(QLatin1String(amount))),
                             QVariant::fromValue(*Currency::parse(QLatin1String(add2)))});
    return out;
}

}  // namespace

TEST(PurchasePrint, PassesThePostedAmountsAsFormulas) {
    // Stands for the supplier's account; which side of a row it is on tells a purchase-side
    // posting from a deduction.
    constexpr qint64 kSup = 5001;
    // Slot i holds formula p(i+1), so f[4] is p5. The account-8 row has the supplier on the debit
    // side, so its 0.40 comes out as p6=-0.4. The 40 posted to account 49 appears in none of p1 to
    // p10.
    const auto f = print_formulas(rows({{12, kSup, "450", "960"},
                                        {5, kSup, "22.5", "0"},
                                        {kSup, 41, "12", "0"},
                                        {kSup, 8, "0.40", "0"},
                                        {49, kSup, "40", "0"}}));
    EXPECT_EQ(f[0], QStringLiteral("p1=450"));
    EXPECT_EQ(f[2], QStringLiteral("p3=12"));
    EXPECT_EQ(f[4], QStringLiteral("p5=22.5"));
    EXPECT_EQ(f[5], QStringLiteral("p6=-0.4"));
    EXPECT_EQ(f[9], QStringLiteral("p10=960"));
    for (int empty : {1, 3, 6, 7, 8}) EXPECT_EQ(f[static_cast<size_t>(empty)], QString()) << empty;

    // p10: the account-12 row's even when 0, then the last later one that is not 0.
    const auto g = print_formulas(rows({{12, kSup, "10", "0"}, {8, kSup, "0.35", "0"}}));
    // Here account 8 is debited instead of the supplier, so the same slot keeps a positive sign.
    EXPECT_EQ(g[5], QStringLiteral("p6=0.35"));
    EXPECT_EQ(g[9], QStringLiteral("p10=0"));
    // The account-12 row comes second and carries 0, yet the 7 from the 45 row survives, so that
    // zero must not overwrite it.
    const auto h = print_formulas(rows({{45, kSup, "3", "7"}, {12, kSup, "10", "0"}}));
    EXPECT_EQ(h[9], QStringLiteral("p10=7"));
    // With no rows p10 is an empty string, not "p10=0".
    EXPECT_EQ(print_formulas(db::Rows{})[9], QString());
}

TEST(PurchasePrint, PrintsTheBillOfItsRegisteredSupplierAsPosted) {
    RegisterShop shop;
    shop.copy_layouts();
    PurchaseBill bill = shop.key_bill(2);
    // The boxes are filled by control name; the expected text further down shows where each lands:
    // Text20 in purchases, Text12 in input VAT, Text19 in the deduction and Text22 in round off.
    set_box(bill, "Text20", QStringLiteral("1800.00"));
    set_box(bill, "Text12", QStringLiteral("90.00"));
    set_box(bill, "Text19", QStringLiteral("12.00"));
    set_box(bill, "Text22", QStringLiteral("-0.40"));
    bill.accounts.mrp_total_5 = QStringLiteral("3000.00");
    const Registration r = save(shop, bill);
    ASSERT_TRUE(r.outcome.ok);

    report::ReportControl control;
    std::optional<report::Document> shown;
    // Catches the delivery in place of a printer. The lambda writes to shown by reference, so
    // shown is declared first and outlives it; it stays empty until a run really delivers
    // something.
    report::ScopedDestination capture([&](const report::Delivery& d, QString*) {
        shown = d.document;
        EXPECT_EQ(d.destination, report::kToPrinter);
        return true;
    });
    // Nothing registered yet: nothing at all; no supplier chosen: refused.
    const auto never = [](const msg::Message&) {
        // Both calls using this handler must return before the print question, so being asked at
        // all fails the test.
        ADD_FAILURE() << "asked";
        return msg::Answer::Cancel;
    };
    EXPECT_FALSE(
        print_bill(control, PrintJob{}, true, shop.file(), shop.dir.path(), never).has_message());
    EXPECT_EQ(print_bill(control, PrintJob{r.prno, r.supplier}, false, shop.file(), shop.dir.path(),
                         never)
                  .message.text,
              QStringLiteral("INVALID SELECTION"));
    // Cancel ends without a run.
    print_bill(control, PrintJob{r.prno, r.supplier}, true, shop.file(), shop.dir.path(),
               [](const msg::Message&) { return msg::Answer::Cancel; });
    // Covers the two earlier calls as well as the cancelled one, since any delivery so far would
    // have filled shown.
    EXPECT_FALSE(shown);
    const purchases::Outcome o =
        print_bill(control, PrintJob{r.prno, r.supplier}, true, shop.file(), shop.dir.path(),
                   [](const msg::Message& m) {
                       EXPECT_EQ(m.text, QStringLiteral("PRINT TO PRINTER?"));
                       EXPECT_EQ(m.buttons, msg::Buttons::YesNoCancel);
                       return msg::Answer::Yes;
                   });
    EXPECT_TRUE(o.ok);
    // ASSERT, because the next line dereferences shown.
    ASSERT_TRUE(shown) << control.last_error().toStdString();
    const QString text = report::to_text(*shown);
    // The first bill of a fresh shop gets number 1, and the supplier must be part of the filter
    // too.
    EXPECT_EQ(control.selection_formula,
              QStringLiteral("{inventory.prno}=1 and {inventory.sup_code}=%1").arg(shop.supplier));
    // The padding inside these strings is part of the check. The bill date keyed as 28/04/26 must
    // print with a four-digit year, and the untouched tax-free box must print as 0.00.
    for (const char* expected :
         {"MEDI DISTRIBUTORS", "MD/771", "28/04/2026", "VITAMIN C", "COUGH SYRUP", "B1", "B2",
          "Purchases  5 %             1800.00", "Input VAT  5 %               90.00",
          "M.R.P. Total  5 %          3000.00", "Deduction                    12.00",
          "Round Off                    -0.40", "Tax Free Purchases            0.00", "1800.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << text.toStdString();
    qb::testing::expect_golden(QStringLiteral("pur_bill.txt"), text);
    // The layout's own PDF.
    QString error;
    EXPECT_TRUE(report::write_pdf(*shown, shop.dir.file(QStringLiteral("pur_bill.pdf")), &error))
        << error.toStdString();
}
