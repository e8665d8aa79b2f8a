/*
 * Checks the date and text rules on plain values, with no database behind them. Most tests walk a
 * table of inputs and expected answers and print the input on a mismatch, so a new rule case is
 * usually one more row. Dates go from typed or stored text to QDate and back, and a null QDate
 * stands for text that is no date. Number reading goes through both the QString and the byte
 * overload, which have to agree to the last bit. The typed-character and caret tests pin exact
 * results, blanks included.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/dates.h"
#include "core/text_rules.h"

using namespace qb;

// Two-digit years up to 29 fall in the 2000s and those from 30 on in the 1900s, so 31/03/29 is
// 2029 but 01/01/30 is 1930. A year of four digits is taken as written, which is how 2031 can be
// entered at all. An impossible day, an untouched mask and empty text give a null date, not the
// nearest valid one.
TEST(Dates, TwoDigitYearsFollowTheCenturyRule) {
    struct Case {
        const char* text;
        QDate date;
    } cases[] = {
        {"01/04/05", QDate(2005, 4, 1)},
        {"31/03/29", QDate(2029, 3, 31)},
        {"01/01/30", QDate(1930, 1, 1)},
        {"15/08/99", QDate(1999, 8, 15)},
        {"01/04/2031", QDate(2031, 4, 1)},
        {"31/02/05", QDate()},
        {"__/__/__", QDate()},
        {"1/4/05", QDate(2005, 4, 1)},
        {"", QDate()},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_dmy(QString::fromLatin1(c.text)), c.date) << c.text;
    EXPECT_EQ(format_dmy(QDate(2006, 3, 31)), QStringLiteral("31/03/06"));
}

// An expiry has no day of its own, so the first of the month is stored and "06/2007" survives the
// round trip through parse_expiry and format_expiry.
TEST(Dates, AnExpiryIsTheFirstOfItsMonth) {
    EXPECT_EQ(parse_expiry(QStringLiteral("06/2007")), QDate(2007, 6, 1));
    EXPECT_EQ(parse_expiry(QStringLiteral("12/07")), QDate(2007, 12, 1));
    // Month 13 is refused and does not roll over into January 2008.
    EXPECT_FALSE(parse_expiry(QStringLiteral("13/2007")).isValid());
    EXPECT_EQ(format_expiry(QDate(2007, 6, 1)), QStringLiteral("06/2007"));
    EXPECT_EQ(to_iso(QDate(2007, 6, 1)), QStringLiteral("2007-06-01"));
    // A time after the date is ignored, so stored timestamps can be read as plain dates.
    EXPECT_EQ(from_iso(QStringLiteral("2007-06-01 10:20:00")), QDate(2007, 6, 1));
}

// Reading skips leading blanks, takes a sign, digits and one point, and stops at the first
// character that does not fit: "1.2.3" gives 1.2 and "1x10" gives 1.
TEST(TextRules, TheLeadingNumberRule) {
    struct Case {
        const char* text;
        double v;
    } cases[] = {
        {"10", 10},
        {"10 Tabs", 10},
        {"12.5%", 12.5},
        {" 3.", 3},
        {".5", 0.5},
        {"-2.25x", -2.25},
        {"abc", 0},
        {"", 0},
        {"1x10", 1},
        {"+4", 4},
        {"1.2.3", 1.2},
        // Only the digits 0 to 9 are numbers; any other character ends one.
        {"\t7", 7},
        {"12 \xe0\xa4\x97\xe0\xa5\x8b\xe0\xa4\xb2\xe0\xa5\x80", 12},
        {"\xe2\x82\xb9"
         "10",
         0},
        {"\xd9\xa1\xd9\xa2", 0},
        {"5\xc2\xbd", 5},
    };
    // The text as a QString and as the UTF-8 bytes SQLite stores read alike.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.text)), c.v) << c.text;
        // An empty optional becomes 0 here so that it can be compared with val, which answers 0
        // where there is no number.
        EXPECT_DOUBLE_EQ(leading_number(std::string_view(c.text)).value_or(0), c.v) << c.text;
    }
    // The optional keeps "no number" apart from a real zero, a difference that val loses.
    for (const char* t : {"x1", " ", "\xe2\x82\xb9"}) {
        EXPECT_FALSE(leading_number(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(leading_number(std::string_view(t))) << t;
    }
    // The very double reading the digits gives, short or long.
    for (const char* t :
         {"0.1", "0.3", "-0", "2.675", "123456789012.345", "999999999999999", "0.000000000000001",
          "9007199254740993", "1234567890.1234567", "12345678901234567890.5"}) {
        const double v = *leading_number(QString::fromLatin1(t));
        EXPECT_EQ(v, QString::fromLatin1(t).toDouble()) << t;
        // -0.0 == 0.0 holds, so the equality above cannot see a lost sign on "-0"; signbit can.
        EXPECT_EQ(std::signbit(v), t[0] == '-') << t;
        EXPECT_EQ(*leading_number(std::string_view(t)), v) << t;
    }
}

// Only the letter at the start or after a separator is raised; the others keep their case, so
// "mIxEd" becomes "MIxEd". Text that is empty or ends in a separator is dropped whole for the
// fallback.
TEST(TextRules, CapitaliseWordsAfterBlanksAndFullStops) {
    struct Case {
        const char* text;
        const char* fallback;
        const char* out;
    } cases[] = {
        {"city medical stores", "x", "City Medical Stores"},
        {"a.b", "x", "A.B"},
        {"ends in blank ", "fallback", "fallback"},
        {"", "fallback", "fallback"},
        {"ends.", "fb", "fb"},
        {"mIxEd case", "x", "MIxEd Case"},
        {"dr. k  rao", "x", "Dr. K  Rao"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capitalise_words(QString::fromLatin1(c.text), QStringLiteral(" "),
                                   QStringLiteral("."), QString::fromLatin1(c.fallback)),
                  QString::fromLatin1(c.out))
            << c.text;
}

// Each arrow key answers one less than the position given, so 3 gives 2 and 5 gives 4, and at 0
// there is no answer.
TEST(TextRules, MaskCaretStep) {
    // key, box position, caret -> new position (or none)
    EXPECT_EQ(mask_caret_target(0, 0, kKeyLeft), std::nullopt);
    EXPECT_EQ(mask_caret_target(3, 3, kKeyLeft), 2);
    EXPECT_EQ(mask_caret_target(3, 3, kKeyUp), 2);
    EXPECT_EQ(mask_caret_target(5, 5, kKeyRight), 4);
    EXPECT_EQ(mask_caret_target(5, 5, kKeyDown), 4);
    EXPECT_EQ(mask_caret_target(0, 0, kKeyRight), std::nullopt);  // never below 0
    EXPECT_EQ(mask_caret_target(4, 4, 48), std::nullopt);         // any other key
}

// One sample holds every character the rules treat differently. The calls that pass false keep the
// ampersand, while those that leave the argument out turn it into "And " with its own blank, hence
// two blanks before x.
TEST(TextRules, TypedCharactersOfTheNameBoxes) {
    const QString typed = QStringLiteral("O'Neil \"A\" 1:2;3 *#& x");
    EXPECT_EQ(apply_typed_rule(TypedRule::Keep, typed, false), typed);
    EXPECT_EQ(apply_typed_rule(TypedRule::BackQuoteAll, typed),
              QStringLiteral("O`Neil `A` 1`2`3 *#And  x"));
    EXPECT_EQ(apply_typed_rule(TypedRule::LedgerAccount, typed),
              QStringLiteral("ONeil `A` 1:2;3 And  x"));
    EXPECT_EQ(apply_typed_rule(TypedRule::LedgerGroup, typed, false),
              QStringLiteral("ONeil \"A\" 1:2;3 & x"));
    EXPECT_EQ(apply_typed_rule(TypedRule::Voucher, typed, false),
              QStringLiteral("ONeil `A` 1`2`3 & x"));
}
