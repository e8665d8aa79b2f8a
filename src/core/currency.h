#pragma once
// Money: a signed 64-bit count of ten-thousandths. Sums are exact; money never
// lives in a double between two steps of a computation.

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace qb {

// An amount outside what money holds (about 922 337 203 685 477.5807 either
// way), or a value that is not a number at all. Conversions and sums throw it
// instead of wrapping round.
class CurrencyOverflow : public std::overflow_error {
  public:
    CurrencyOverflow() : std::overflow_error("amount out of the range of money") {}
};

class Currency {
  public:
    constexpr Currency() = default;
    static constexpr Currency from_raw(std::int64_t ten_thousandths) {
        Currency c;
        c.raw_ = ten_thousandths;
        return c;
    }
    // Throws CurrencyOverflow out of range.
    static constexpr Currency from_units(std::int64_t whole) {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(whole, std::int64_t{10000}, &r)) throw CurrencyOverflow();
        return from_raw(r);
    }
    // Rounds to the nearest ten-thousandth, a tie going to the even digit.
    // Throws CurrencyOverflow out of range and for infinities and NaN.
    static Currency from_double(double value);
    // As from_double, nullopt where that throws.
    static std::optional<Currency> from_double_checked(double value);
    // Exact decimal text ("12.3456", "-3", " 7.5"); more than four decimals are
    // rounded half to even. Only the digits 0 to 9 count. nullopt when the text
    // is not a number or is out of the range of money.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t raw() const { return raw_; }
    double to_double() const { return static_cast<double>(raw_) / 10000.0; }

    // Two decimals, rounded half away from zero, no thousands separator,
    // at least one digit before the point ("32.06", "-0.50", "0.00").
    QString to_text2() const;
    // Four decimals, exact ("32.0625").
    QString to_text4() const;
    // Rounded half away from zero to the given number of decimals (0..4).
    std::int64_t rounded_raw(int decimals) const;

    // Sums and differences are exact; out of range they throw CurrencyOverflow.
    constexpr Currency operator+(Currency o) const {
        std::int64_t r = 0;
        if (__builtin_add_overflow(raw_, o.raw_, &r)) throw CurrencyOverflow();
        return from_raw(r);
    }
    constexpr Currency operator-(Currency o) const {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(raw_, o.raw_, &r)) throw CurrencyOverflow();
        return from_raw(r);
    }
    constexpr Currency operator-() const { return Currency{} - *this; }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    // Currency times a plain number, the result taken to currency
    // (through a double, then rounded half to even). Throws CurrencyOverflow.
    Currency times(double factor) const { return from_double(to_double() * factor); }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool is_zero() const { return raw_ == 0; }

  private:
    std::int64_t raw_ = 0;
};

// The largest amount a window takes (either way, not included) and the
// largest quantity. Amounts below the limit keep a line's worth, a document's
// total and the books' sums of them within the range of money, so a box or a
// line beyond them is refused where it is typed.
inline constexpr double kAmountLimit = 1e12;
inline constexpr double kQuantityLimit = 1e9;
// Finite and below kAmountLimit either way.
constexpr bool amount_within_limit(double v) { return v > -kAmountLimit && v < kAmountLimit; }
constexpr bool amount_within_limit(Currency c) {
    constexpr std::int64_t kRawLimit = 1'000'000'000'000LL * 10'000;
    return c.raw() > -kRawLimit && c.raw() < kRawLimit;
}

// Formats a number with a display mask of the "##########0.00" family: '#' an
// optional digit, '0' a required one, '.' the decimal point. Rounds half away
// from zero. Masks without a point give whole numbers.
QString format_mask(Currency value, const QString& mask);
QString format_mask(double value, const QString& mask);
// A mask's shape, worked out once for a mask used line after line: its
// decimals (at most four) and the digits it requires before the point.
struct MaskShape {
    int decimals = 0;
    int min_int = 0;
};
MaskShape mask_shape(const QString& mask);
QString format_mask(Currency value, MaskShape shape);
QString format_mask(double value, MaskShape shape);
// The same texts written over `out`, whose storage serves again where it
// is its own (a column's text, made again line after line).
void format_mask_into(QString& out, Currency value, MaskShape shape);
void format_mask_into(QString& out, double value, MaskShape shape);

// The digits QString::number(value, 'f', decimals) writes, worked out from
// the double's exact value (a tie rounds away from zero): `magnitude` counts
// 10^-decimals, `negative` says whether the text has a minus sign (it keeps
// one on a value below 0 that rounds to 0). nullopt beyond 10^9, for more
// than nine decimals and for infinities and NaN.
struct FixedDigits {
    std::uint64_t magnitude = 0;
    bool negative = false;
};
std::optional<FixedDigits> fixed_digits(double value, int decimals);
// QString::number(value, 'f', decimals), the same text made without a detour.
QString number_text(double value, int decimals);
// number_text's characters (all ASCII) written to `out`, which has room for
// 32: their count; 0, writing nothing, where fixed_digits has no answer.
int number_ascii(double value, int decimals, char* out);
// The number number_text's digits read back as (leading_number of the
// text), without the text: nullopt where fixed_digits has no answer or the
// digits are too many for one exact division, and the text must be read.
std::optional<double> number_text_value(double value, int decimals);

}  // namespace qb

Q_DECLARE_METATYPE(qb::Currency)
