#include <gtest/gtest.h>

#include "core/currency.h"

using qb::Currency;

TEST(Currency, ConversionFromADoubleRoundsHalfToEvenAtTheFourthDecimal) {
    struct Case {
        double in;
        std::int64_t raw;
    } cases[] = {
        {1.1875, 11875},     {0.03125, 312},   // tie: 312.5 -> 312 (even)
        {0.09375, 938},                        // tie: 937.5 -> 938 (even)
        {-0.03125, -312},    {-0.09375, -938},
        {2.00005001, 20001}, {10.0, 100000},   {0.0, 0},
        {32.0625, 320625},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::from_double(c.in).raw(), c.raw) << c.in;
}

TEST(Currency, TwoDecimalTextRoundsHalfAwayFromZero) {
    struct Case {
        std::int64_t raw;
        const char* text;
    } cases[] = {
        {320625, "32.06"}, {320650, "32.07"}, {-320650, "-32.07"}, {5000, "0.50"},
        {-49, "0.00"},     {0, "0.00"},       {125, "0.01"},       {1234567899, "123456.79"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::from_raw(c.raw).to_text2(), QString::fromLatin1(c.text)) << c.raw;
}

TEST(Currency, ParsesExactDecimalText) {
    EXPECT_EQ(Currency::parse(QStringLiteral("12.3456"))->raw(), 123456);
    EXPECT_EQ(Currency::parse(QStringLiteral(" -7.5 "))->raw(), -75000);
    EXPECT_EQ(Currency::parse(QStringLiteral("0.00005"))->raw(), 0);  // tie to even
    EXPECT_EQ(Currency::parse(QStringLiteral("0.00015"))->raw(), 2);
    EXPECT_EQ(Currency::parse(QStringLiteral("0.000051"))->raw(), 1);
    EXPECT_FALSE(Currency::parse(QStringLiteral("12a")));
    EXPECT_FALSE(Currency::parse(QStringLiteral("")));
}

TEST(Currency, SumsAreExactWhereDoublesDrift) {
    Currency total;
    double d = 0;
    for (int i = 0; i < 1000; ++i) {
        total += Currency::from_double(0.1);
        d += 0.1;
    }
    EXPECT_EQ(total.raw(), 1000000);
    EXPECT_NE(d, 100.0);
}

TEST(Currency, DisplayMasksGiveTheirDecimalsAndLeadingDigit) {
    const Currency c = Currency::from_raw(1234565);  // 123.4565
    EXPECT_EQ(qb::format_mask(c, QStringLiteral("##########0.00")), QStringLiteral("123.46"));
    EXPECT_EQ(qb::format_mask(c, QStringLiteral("#######0.00")), QStringLiteral("123.46"));
    EXPECT_EQ(qb::format_mask(c, QStringLiteral("###0")), QStringLiteral("123"));
    EXPECT_EQ(qb::format_mask(Currency{}, QStringLiteral("##0.00")), QStringLiteral("0.00"));
    EXPECT_EQ(qb::format_mask(0.05, QStringLiteral("#.0")), QStringLiteral(".1"));
    EXPECT_EQ(qb::format_mask(2.675, QStringLiteral("0.00")), QStringLiteral("2.68"));
}
