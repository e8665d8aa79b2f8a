/*
 * Checks money held as a 64-bit count of ten-thousandths: how it is made from doubles and text,
 * added up, and written out. Two rounding rules meet here. Bringing a value to four decimals sends
 * ties to the even digit, while shortening it for display sends halves away from zero. The quick
 * number writers are compared with slower reference versions defined in this file, over a large
 * repeatable set of doubles. The remaining tests cover the ends of the range, digits of other
 * scripts and what an entry box accepts.
 */
#include "core/currency.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/text_rules.h"

using qb::Currency;

// The ties are binary fractions such as 0.03125 = 1/32, which a double holds exactly, so they are
// true halves. 2.00005001 lies just above a half and goes up to 20001.
TEST(Currency, ConversionFromADoubleRoundsHalfToEvenAtTheFourthDecimal) {
    struct Case {
        double in;
        std::int64_t raw;
    } cases[] = {
        {1.1875, 11875},  {0.03125, 312},  // tie: 312.5 -> 312 (even)
        {0.09375, 938},                    // tie: 937.5 -> 938 (even)
        {-0.03125, -312}, {-0.09375, -938}, {2.00005001, 20001},
        {10.0, 100000},   {0.0, 0},         {32.0625, 320625},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::from_double(c.in).raw(), c.raw) << c.in;
}

// 320650 is 32.065 and must show 32.07, where rounding to even would give 32.06. A small negative
// such as -49 rounds to zero and loses its minus sign.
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
    // 1.5 ten-thousandths goes to the even 2, just as 0.5 went to 0 on the line before.
    EXPECT_EQ(Currency::parse(QStringLiteral("0.00015"))->raw(), 2);
    // 0.51 ten-thousandths is past the half, so digits after the fifth decimal still have to be
    // looked at.
    EXPECT_EQ(Currency::parse(QStringLiteral("0.000051"))->raw(), 1);
    EXPECT_FALSE(Currency::parse(QStringLiteral("12a")));
    // Empty text is no amount here, unlike in money_box_value, which reads it as 0.
    EXPECT_FALSE(Currency::parse(QStringLiteral("")));
}

TEST(Currency, SumsAreExactWhereDoublesDrift) {
    Currency total;
    double d = 0;
    for (int i = 0; i < 1000; ++i) {
        // Each step adds exactly 1000 ten-thousandths, 1000000 after a thousand rounds. The double
        // beside it gathers the error of 0.1 in binary.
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
    // A '#' asks for no digit, so a zero whole part disappears, while 0.05 rounds away from zero
    // to one tenth.
    EXPECT_EQ(qb::format_mask(0.05, QStringLiteral("#.0")), QStringLiteral(".1"));
    // A double holds 2.675 slightly too low. Going through six-decimal text first restores
    // 2.675000, whose half then rounds up.
    EXPECT_EQ(qb::format_mask(2.675, QStringLiteral("0.00")), QStringLiteral("2.68"));
}

namespace {

// The general ways of writing numbers that the quick ones replace: money
// through QString::number's pieces, a double through its six-decimal text.
QString general_mask(Currency value, const QString& mask) {
    const qsizetype dot = mask.indexOf(u'.');
    // Money has four decimals, so a mask asking for six still gets four.
    const int decimals =
        dot < 0 ? 0 : static_cast<int>(std::min<qsizetype>(mask.size() - dot - 1, 4));
    // Only the zeros before the point force digits; '#' places add none.
    const int min_int = static_cast<int>((dot < 0 ? mask : mask.left(dot)).count(u'0'));
    // Counts units of the last shown place: raw 1234565 at two decimals becomes 12346, later split
    // into 123 and 46.
    const std::int64_t scaled = value.rounded_raw(decimals);
    // Negating as unsigned is needed for INT64_MIN, whose magnitude does not fit a signed 64-bit
    // number.
    const std::uint64_t mag =
        scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::uint64_t unit = 1;
    for (int k = 0; k < decimals; ++k) unit *= 10;
    QString out = (mag / unit == 0 && min_int == 0) ? QString() : QString::number(mag / unit);
    while (out.size() < min_int) out.prepend(u'0');
    // The padding keeps leading zeros of the fraction: a remainder of 5 at two decimals must read
    // 05.
    if (decimals > 0) out += u'.' + QString::number(mag % unit).rightJustified(decimals, u'0');
    // The sign follows the rounded value, so an amount that rounds to zero is written without a
    // minus.
    if (scaled < 0 && mag != 0) out.prepend(u'-');
    return out;
}
QString general_mask(double value, const QString& mask) {
    // The double is rounded to six decimals, then to four by parse, and then to the mask.
    // Infinity, NaN and values too large for money do not parse and fall through to Qt's own
    // formatting below.
    if (const auto c = Currency::parse(QString::number(value, 'f', 6)))
        return general_mask(*c, mask);
    const qsizetype dot = mask.indexOf(u'.');
    const int decimals =
        dot < 0 ? 0 : static_cast<int>(std::min<qsizetype>(mask.size() - dot - 1, 4));
    return QString::number(value, 'f', decimals);
}

// Doubles that test the writing of numbers: ties at every place, amounts in
// ten-thousandths, products of amounts and rates, both signs, zeros, the
// ends of the quick range and beyond it, and random bit patterns.
std::vector<double> awkward_doubles() {
    std::vector<double> v{0.0,
                          -0.0,
                          0.5,
                          1.5,
                          2.5,
                          -2.5,
                          0.125,
                          0.375,
                          0.0078125,
                          -0.0078125,
                          2.675,
                          1.005,
                          0.045,
                          1.0000005,
                          -1e-7,
                          -0.4,
                          123456789.125,
                          999999999.9999999,
                          1e9,
                          -1e9,
                          9.2e14,
                          1e20,
                          5e-324,
                          1e-300,
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    // Halves are ties at no decimals, and odd multiples of 1/128 end in a 5 at the seventh place,
    // so they are ties at six. The last series sits near ties at three decimals that binary mostly
    // cannot hold exactly.
    for (int k = -300; k <= 300; ++k) {
        v.push_back(k / 2.0);
        v.push_back(k / 128.0);
        v.push_back(k / 1024.0 + 1000);
        v.push_back(k * 0.001 + 0.0005);
    }
    // Seven shares no factor with ten, so the walk from -20 to 20 passes through every final
    // digit.
    for (std::int64_t raw = -200000; raw <= 200000; raw += 7)
        v.push_back(static_cast<double>(raw) / 10000.0);
    for (double amount : {12.5, 100.0, 3.3, 1234.56, 0.07, 99999.99})
        for (double rate : {0.04, 0.125, 0.135, 1.04, 1.125, 0.05, 4.0 / 104})
            for (double m : {1.0, -1.0, 7.0, 0.01}) v.push_back(amount * rate * m);
    // A fixed seed repeats the same values on each run. The raw generator is used without a
    // standard distribution, whose results may differ between libraries.
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes from 2^-40 to 2^40, every mantissa.
        const int exponent = static_cast<int>(random() % 81) - 40;
        // The top 53 bits divided by 2^53 give a fraction from 0 up to but not including 1, which
        // is added to 1 below to form a full-precision mantissa.
        const double mantissa = static_cast<double>(random() >> 11) / 9007199254740992.0;
        v.push_back((i % 2 ? -1 : 1) * std::ldexp(1 + mantissa, exponent));
    }
    return v;
}

}  // namespace

TEST(Currency, QuickNumberTextsAreTheGeneralOnesToTheLastCharacter) {
    // The empty mask asks for no digits at all, so a zero amount comes out as empty text.
    QStringList masks{
        QStringLiteral("######0.00"), QStringLiteral("##########0.00"), QStringLiteral("#.0"),
        QStringLiteral("0"),          QStringLiteral("###0"),           QStringLiteral("000.000"),
        QStringLiteral("##0.0000"),   QStringLiteral("0.000000"),       QString()};
    // Wider than any number: every digit the mask asks for is written.
    masks << QString(70, u'0') + QStringLiteral(".00");
    // A column's text written over line after line, longer and shorter in
    // turn; a copy of it held elsewhere keeps what it was.
    QString kept;
    for (const double d : awkward_doubles()) {
        for (int decimals : {0, 1, 2, 3, 4, 6, 9, 10}) {
            ASSERT_EQ(qb::number_text(d, decimals), QString::number(d, 'f', decimals))
                << d << " to " << decimals;
            // The same characters as bytes, where the quick way answers.
            char out[32];
            // A count of zero means the quick way declined. fixed_digits must then decline the
            // same number, or the two would disagree about the quick range.
            if (const int n = qb::number_ascii(d, decimals, out); n > 0)
                ASSERT_EQ(QString::fromLatin1(out, n), QString::number(d, 'f', decimals))
                    << d << " to " << decimals;
            else
                ASSERT_FALSE(qb::fixed_digits(d, decimals)) << d << " to " << decimals;
            // The number the text reads back as, where it is worked out without it.
            if (const auto back = qb::number_text_value(d, decimals)) {
                const auto read = qb::leading_number(qb::number_text(d, decimals).toStdString());
                ASSERT_TRUE(read) << d << " to " << decimals;
                // Comparing bits tells -0.0 from 0.0, which an ordinary equality test would take
                // as the same.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(*read))
                    << d << " to " << decimals;
            }
        }
        for (const QString& mask : masks) {
            ASSERT_EQ(qb::format_mask(d, mask), general_mask(d, mask))
                << d << " " << qPrintable(mask);
            // held shares its buffer with kept, while was is built from the characters and owns a
            // separate copy. If format_mask_into overwrote a shared buffer, held would change and
            // no longer match was at the end of the round.
            const QString held = kept, was(kept.constData(), kept.size());
            qb::format_mask_into(kept, d, qb::mask_shape(mask));
            ASSERT_EQ(kept, general_mask(d, mask)) << d << " " << qPrintable(mask);
            // Doubles outside the range of money give nothing here and are compared only through
            // the double overloads.
            if (const auto c = Currency::from_double_checked(d)) {
                ASSERT_EQ(qb::format_mask(*c, mask), general_mask(*c, mask))
                    << c->raw() << " " << qPrintable(mask);
                qb::format_mask_into(kept, *c, qb::mask_shape(mask));
                ASSERT_EQ(kept, general_mask(*c, mask)) << c->raw() << " " << qPrintable(mask);
            }
            ASSERT_EQ(held, was);
        }
    }
    // The ends of the range and both sides of two rounding edges: with no decimals -5000 becomes
    // -1 and -4999 becomes 0; with two, -50 becomes -0.01 and -49 becomes 0.00.
    for (const std::int64_t raw : {INT64_MIN, INT64_MIN + 1, INT64_MAX, std::int64_t{-5000},
                                   std::int64_t{-4999}, std::int64_t{-50}, std::int64_t{-49}})
        for (const QString& mask : masks)
            EXPECT_EQ(qb::format_mask(Currency::from_raw(raw), mask),
                      general_mask(Currency::from_raw(raw), mask))
                << raw << " " << qPrintable(mask);
    // What the table stands for, as a reader of a printed list sees it.
    EXPECT_EQ(qb::number_text(-0.001, 2), QStringLiteral("-0.00"));
    // number_text drops the sign of a negative zero but keeps it for a small negative that rounds
    // to zero. The masks drop it in both cases.
    EXPECT_EQ(qb::number_text(-0.0, 2), QStringLiteral("0.00"));
    EXPECT_EQ(qb::number_text(0.125, 2), QStringLiteral("0.13"));
    EXPECT_EQ(qb::format_mask(-0.004, QStringLiteral("######0.00")), QStringLiteral("0.00"));
    EXPECT_EQ(qb::format_mask(-0.005, QStringLiteral("######0.00")), QStringLiteral("-0.01"));
    // The tie at the fourth decimal is settled by the conversion to money: 1.00005 goes down to
    // the even 0 and 1.00015 up to the even 2.
    EXPECT_EQ(qb::format_mask(1.00005, QStringLiteral("0.0000")), QStringLiteral("1.0000"));
    EXPECT_EQ(qb::format_mask(1.00015, QStringLiteral("0.0000")), QStringLiteral("1.0002"));
}

TEST(Currency, AmountsBeyondTheRangeAreReportedNeverWrapped) {
    // Text: the range is -922337203685477.5808 .. 922337203685477.5807.
    struct ParseCase {
        const char* text;
        // Empty means the text must be refused. In 922337203685477.58075 the tie goes to the even
        // 5808, one step past the top.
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
        // Stops here if one side is empty, so the values are compared only when both exist.
        ASSERT_EQ(got.has_value(), c.raw.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->raw(), *c.raw) << c.text;
        }
    }
    // Doubles: out of range, infinite or NaN is an overflow, never another number.
    for (double d : {1e15, -1e15, 1e25, 9.3e14, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        // from_double throws where from_double_checked returns nothing; both must refuse the same
        // inputs. 9.3e14 needs 9.3e18 ten-thousandths, above the limit of about 9.22e18, while
        // 9.2e14 still fits.
        EXPECT_THROW(Currency::from_double(d), qb::CurrencyOverflow) << d;
        EXPECT_FALSE(Currency::from_double_checked(d)) << d;
    }
    EXPECT_EQ(Currency::from_double(9.2e14).raw(), 9200000000000000000);
    EXPECT_THROW(Currency::from_raw(INT64_MAX).times(2), qb::CurrencyOverflow);
    EXPECT_THROW(Currency::from_raw(INT64_MAX) + Currency::from_raw(1), qb::CurrencyOverflow);
    EXPECT_THROW(Currency::from_raw(INT64_MIN) - Currency::from_raw(1), qb::CurrencyOverflow);
    // The negative end reaches one step further than the positive, so its opposite does not exist.
    EXPECT_THROW(-Currency::from_raw(INT64_MIN), qb::CurrencyOverflow);
    EXPECT_THROW(Currency::from_units(922337203685478), qb::CurrencyOverflow);
    // The ends of the range print as themselves.
    EXPECT_EQ(Currency::from_raw(INT64_MIN).to_text4(), QStringLiteral("-922337203685477.5808"));
    EXPECT_EQ(Currency::from_raw(INT64_MAX).to_text4(), QStringLiteral("922337203685477.5807"));
    EXPECT_EQ(Currency::from_raw(INT64_MIN).to_text2(), QStringLiteral("-922337203685477.58"));
    // The .5808 rounds away from zero, so the whole part shown is one larger than the one stored.
    EXPECT_EQ(qb::format_mask(Currency::from_raw(INT64_MIN), QStringLiteral("0")),
              QStringLiteral("-922337203685478"));
}

TEST(Currency, OnlyTheDigitsZeroToNineAreNumbers) {
    // Arabic-Indic, Devanagari and full-width digits.
    for (const char16_t* text : {u"\u0661\u0662", u"\u0967\u0968.5", u"\uFF11\uFF12", u"1\u0662"}) {
        const QString t = QString::fromUtf16(text);
        EXPECT_FALSE(Currency::parse(t)) << qPrintable(t);
        // val reads the leading part it understands: the mixed text gives 1 and the others 0,
        // whereas parse and the money box refuse the whole text.
        EXPECT_EQ(qb::val(t), t.startsWith(u'1') ? 1.0 : 0.0) << qPrintable(t);
        EXPECT_FALSE(qb::money_box_value(t)) << qPrintable(t);
    }
}

TEST(Currency, AMoneyBoxHoldsExactlyTheAmountTyped) {
    EXPECT_EQ(qb::money_box_value(QStringLiteral(""))->raw(), 0);
    EXPECT_EQ(qb::money_box_value(QStringLiteral(" 1234.50 "))->raw(), 12345000);
    // Beyond the amount limit the books could not sum what is posted.
    for (const char* refused : {"1,234.50", "12a", "9999999999999999", "1.2.3", "1000000000000",
                                "-1000000000000", "922337203685477"})
        EXPECT_FALSE(qb::money_box_value(QString::fromLatin1(refused))) << refused;
    // The limit lies just below 1000000000000 in either direction: this is the largest negative
    // amount accepted, and one ten-thousandth more is refused above.
    EXPECT_EQ(qb::money_box_value(QStringLiteral("-999999999999.9999"))->raw(),
              -9999999999999999LL);
    // Leaving the box shows the amount in the mask, or what was typed when it is not one.
    EXPECT_EQ(qb::money_box_text(QStringLiteral("1234.5"), QStringLiteral("#######0.00")),
              QStringLiteral("1234.50"));
    // The comma makes this no amount, so the typed text comes back unchanged for the user to
    // correct.
    EXPECT_EQ(qb::money_box_text(QStringLiteral("1,234.50"), QStringLiteral("#######0.00")),
              QStringLiteral("1,234.50"));
}
