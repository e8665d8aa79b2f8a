#include "core/currency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/text_rules.h"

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

TEST(Currency, AmountsBeyondTheRangeAreReportedNeverWrapped) {
    // Text: the range is -922337203685477.5808 .. 922337203685477.5807.
    struct ParseCase {
        const char* text;
        std::optional<std::int64_t> raw;
    } parses[] = {
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        {"922337203685477.5808", std::nullopt},
        {"922337203685477.58075", std::nullopt},  // rounds up past the top
        {"-922337203685477.5809", std::nullopt},
        {"9999999999999999", std::nullopt},           // sixteen nines
        {"9999999999999999999999999", std::nullopt},  // twenty-five nines
        {"99999999999999999999999999999999999999999", std::nullopt},
        {"1,234.50", std::nullopt},
    };
    for (const auto& c : parses) {
        const auto got = Currency::parse(QString::fromLatin1(c.text));
        ASSERT_EQ(got.has_value(), c.raw.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->raw(), *c.raw) << c.text;
        }
    }
    // Doubles: out of range, infinite or NaN is an overflow, never another number.
    for (double d : {1e15, -1e15, 1e25, 9.3e14, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(Currency::from_double(d), qb::CurrencyOverflow) << d;
        EXPECT_FALSE(Currency::from_double_checked(d)) << d;
    }
    EXPECT_EQ(Currency::from_double(9.2e14).raw(), 9200000000000000000);
    EXPECT_THROW(Currency::from_raw(INT64_MAX).times(2), qb::CurrencyOverflow);
    EXPECT_THROW(Currency::from_raw(INT64_MAX) + Currency::from_raw(1), qb::CurrencyOverflow);
    EXPECT_THROW(Currency::from_raw(INT64_MIN) - Currency::from_raw(1), qb::CurrencyOverflow);
    EXPECT_THROW(-Currency::from_raw(INT64_MIN), qb::CurrencyOverflow);
    EXPECT_THROW(Currency::from_units(922337203685478), qb::CurrencyOverflow);
    // The ends of the range print as themselves.
    EXPECT_EQ(Currency::from_raw(INT64_MIN).to_text4(), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(Currency::from_raw(INT64_MAX).to_text4(), QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(Currency::from_raw(INT64_MIN).to_text2(), QStringLiteral("-922337203685477.58"));
    EXPECT_EQ(qb::format_mask(Currency::from_raw(INT64_MIN), QStringLiteral("0")),
              QStringLiteral("-922337203685478"));
}

TEST(Currency, OnlyTheDigitsZeroToNineAreNumbers) {
    // Arabic-Indic, Devanagari and full-width digits.
    for (const char16_t* text : {u"\u0661\u0662", u"\u0967\u0968.5", u"\uFF11\uFF12", u"1\u0662"}) {
        const QString t = QString::fromUtf16(text);
        EXPECT_FALSE(Currency::parse(t)) << qPrintable(t);
        EXPECT_EQ(qb::val(t), t.startsWith(u'1') ? 1.0 : 0.0) << qPrintable(t);
        EXPECT_FALSE(qb::money_box_value(t)) << qPrintable(t);
    }
}

TEST(Currency, AMoneyBoxHoldsExactlyTheAmountTyped) {
    EXPECT_EQ(qb::money_box_value(QStringLiteral(""))->raw(), 0);
    EXPECT_EQ(qb::money_box_value(QStringLiteral(" 1234.50 "))->raw(), 12345000);
    for (const char* refused : {"1,234.50", "12a", "9999999999999999", "1.2.3"})
        EXPECT_FALSE(qb::money_box_value(QString::fromLatin1(refused))) << refused;
    // Leaving the box shows the amount in the mask, or what was typed when it is not one.
    EXPECT_EQ(qb::money_box_text(QStringLiteral("1234.5"), QStringLiteral("#######0.00")),
              QStringLiteral("1234.50"));
    EXPECT_EQ(qb::money_box_text(QStringLiteral("1,234.50"), QStringLiteral("#######0.00")),
              QStringLiteral("1,234.50"));
}
