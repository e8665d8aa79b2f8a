// The money of a stock-input line: amount by tax mode, margin, unit price,
// the rate with its tax.
#include <gtest/gtest.h>

#include "purchases/stock_entry.h"
#include "purchases/stock_input.h"

using namespace qb;
using namespace qb::purchases;

namespace {

EntryLine line(const char* paid, const char* free, const char* rate, const char* vat,
               const char* disc) {
    EntryLine l;
    l.paid = QString::fromLatin1(paid);
    l.free = QString::fromLatin1(free);
    l.rate = QString::fromLatin1(rate);
    l.vat = QString::fromLatin1(vat);
    l.discount = QString::fromLatin1(disc);
    return l;
}

}  // namespace

TEST(LineAmount, FollowsTheTaxModeOfEachWindow) {
    struct Case {
        Window w;
        int tax_mode;
        EntryLine l;
        const char* amount;
    };
    const std::vector<Case> table{
        // quantity times rate
        {Window::Purchase, 0, line("10", "", "25", "12.5", ""), "250.00"},
        // at a VAT % outside the classes too, never an empty amount
        {Window::Purchase, 0, line("10", "", "25", "7", ""), "250.00"},
        {Window::DeliveryNote, 0, line("10", "3", "25", "5", "10"), "250.00"},
        // rate box less the discount taken off the P T R value
        {Window::Purchase, 3, line("10", "", "25", "30", "10"), "275.00"},
        {Window::OpeningStock, 3, line("10", "", "25", "30", "10"), "275.00"},
        // VAT on the discounted rate for paid packs, VAT only for free ones
        {Window::Purchase, 1, line("10", "2", "100", "5", "10"), "954.00"},
        {Window::Purchase, 2, line("10", "2", "100", "5", "10"), "954.00"},
        {Window::DeliveryNote, 1, line("10", "2", "100", "5", "10"), "954.00"},
        // opening stock in mode 0 adds the VAT to the discounted rate
        {Window::OpeningStock, 0, line("12", "", "10", "5", "0"), "126.00"},
        {Window::OpeningStock, 1, line("12", "", "10", "5", "0"), "126.00"},
    };
    for (const Case& c : table)
        EXPECT_EQ(line_amount_text(c.w, c.tax_mode, c.l), QString::fromLatin1(c.amount))
            << int(c.w) << " mode " << c.tax_mode;
}

TEST(Margin, ComparesTheUnitRateWithTheCostOfAUnit) {
    EntryLine l = line("10", "0", "25", "30", "0");
    l.unit_price = QStringLiteral("4");
    EXPECT_EQ(margin_text(3, l, 10), QStringLiteral("33.33 %"));  // cost 30 a pack: 3 a unit
    l = line("10", "2", "100", "5", "10");
    l.unit_price = QStringLiteral("9");
    EXPECT_EQ(margin_text(1, l, 10), QStringLiteral("20.00 %"));  // 90 over 12 packs of 10: 7.50
    EXPECT_EQ(margin_text(1, line("10", "0", "0", "0", "0"), 10), QString());  // no cost
}

TEST(UnitPrice, CutsToTwoDecimalsWithoutVatAndKeepsEveryDigitWithVat) {
    struct Case {
        int tax_mode;
        const char* mrp;
        const char* rate;
        const char* vat;
        const char* sale_vat;
        int tax_type1;
        int upp;
        const char* price;
    };
    const std::vector<Case> table{
        {1, "100", "", "", "5", 1, 10, "10"},                // LT Exrta
        {1, "100", "", "", "5", 2, 10, "10"},                // Tax Free
        {1, "100", "", "", "5", 0, 10, "9.52380952380952"},  // Inclusive
        {2, "100", "", "", "", 0, 10, "10"},                 // empty VAT on sale counts 0
        {3, "100", "50", "60", "", 0, 10, "11.00"},
        {3, "100", "0", "0", "", 0, 3, "33.33"},
        {3, "20", "0", "0", "", 0, 3, "6.66"},  // 6.6667 is never shown as 6.67
    };
    for (const Case& c : table) {
        const UnitPriceInput in{c.tax_mode,
                                QString::fromLatin1(c.mrp),
                                QString::fromLatin1(c.rate),
                                QString::fromLatin1(c.vat),
                                QString::fromLatin1(c.sale_vat),
                                c.tax_type1,
                                c.upp};
        EXPECT_EQ(unit_price_text(in), QString::fromLatin1(c.price)) << c.mrp << "/" << c.upp;
    }
}

TEST(GridTexts, ShowMoneyAsStoredAndReadUnitsPerPackAsWholeNumbers) {
    EXPECT_EQ(currency_text(Currency::from_double(9.52380952380952)), QStringLiteral("9.5238"));
    EXPECT_EQ(currency_text(Currency::from_units(10)), QStringLiteral("10"));
    EXPECT_EQ(currency_text(Currency::parse(QStringLiteral("12.50")).value()),
              QStringLiteral("12.5"));
    EXPECT_EQ(whole_units_per_pack(QStringLiteral("10")), 10);
    EXPECT_EQ(whole_units_per_pack(QStringLiteral("15's")), 15);
    EXPECT_EQ(whole_units_per_pack(QStringLiteral("2.5")), std::nullopt);
    EXPECT_EQ(whole_units_per_pack(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(whole_units_per_pack(QStringLiteral("STRIP")), std::nullopt);
}

TEST(RateWithTax, AddsTheTaxPercentToTheRateAndLeavesANilRateAlone) {
    struct Case {
        const char* rate;
        const char* tax;
        std::optional<QString> shown;
    };
    const std::vector<Case> table{
        {"100", "12.5", QStringLiteral("112.50")},
        {"80", "", QStringLiteral("80.00")},      // no tax typed: the rate itself
        {"33.33", "4", QStringLiteral("34.66")},  // to two decimals
        {"1234567.5", "5", QStringLiteral("1296295.88")},
        {"", "12.5", std::nullopt},  // no rate: the key does nothing
        {"0.00", "5", std::nullopt},
        {"abc", "5", std::nullopt},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.rate) + " + " + c.tax + " %");
        EXPECT_EQ(rate_with_tax(QString::fromLatin1(c.rate), QString::fromLatin1(c.tax)), c.shown);
    }
}
