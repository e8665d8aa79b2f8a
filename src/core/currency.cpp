#include "core/currency.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/text_rules.h"

namespace qb {

std::optional<Currency> Currency::from_double_checked(double value) {
    // nearbyint under the default rounding mode rounds a tie to the even digit.
    const double scaled = std::nearbyint(value * 10000.0);
    // 2^63 is the first value past the range; the range's lowest is -2^63.
    constexpr double limit = 9223372036854775808.0;
    if (!(scaled >= -limit && scaled < limit)) return std::nullopt;  // NaN fails here too
    return from_raw(static_cast<std::int64_t>(scaled));
}

Currency Currency::from_double(double value) {
    if (auto c = from_double_checked(value)) return *c;
    throw CurrencyOverflow();
}

std::optional<Currency> Currency::parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+') {
        negative = t[i] == u'-';
        ++i;
    }
    // The magnitude is gathered in ten-thousandths as an unsigned number, so
    // that the lowest amount (-2^63 ten-thousandths) still fits.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    bool overflow = false;
    std::uint64_t whole = 0;
    int digits = 0;
    while (i < t.size() && is_digit09(t[i])) {
        const auto d = static_cast<std::uint64_t>(t[i].unicode() - u'0');
        if (whole > (kLimit - d) / 10) overflow = true;
        if (!overflow) whole = whole * 10 + d;
        ++i;
        ++digits;
    }
    std::uint64_t frac = 0;
    int frac_digits = 0;
    int next_digit = -1;          // the fifth decimal
    bool beyond_nonzero = false;  // any non-zero digit after the fifth
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && is_digit09(t[i])) {
            const int d = t[i].unicode() - u'0';
            if (frac_digits < 4) {
                frac = frac * 10 + static_cast<std::uint64_t>(d);
                ++frac_digits;
            } else if (next_digit < 0) {
                next_digit = d;
            } else if (d != 0) {
                beyond_nonzero = true;
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0 || i != t.size() || overflow) return std::nullopt;
    while (frac_digits < 4) {
        frac *= 10;
        ++frac_digits;
    }
    if (whole > (kLimit - frac) / 10000) return std::nullopt;
    std::uint64_t mag = whole * 10000 + frac;
    if (next_digit > 5 || (next_digit == 5 && (beyond_nonzero || (mag % 2) == 1))) ++mag;
    if (mag > kLimit || (mag == kLimit && !negative)) return std::nullopt;
    if (negative) return from_raw(static_cast<std::int64_t>(0 - mag));
    return from_raw(static_cast<std::int64_t>(mag));
}

// The size of a count without a sign; right for the lowest count as well,
// whose size has no signed counterpart.
static std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

std::int64_t Currency::rounded_raw(int decimals) const {
    if (decimals >= 4) return raw_;
    if (decimals < 0) decimals = 0;
    std::int64_t unit = 1;
    for (int k = decimals; k < 4; ++k) unit *= 10;
    const std::uint64_t mag = magnitude(raw_);
    const auto u = static_cast<std::uint64_t>(unit);
    std::uint64_t q = mag / u;
    if ((mag % u) * 2 >= u) ++q;
    // Below four decimals the quotient is far inside the range either way.
    return raw_ < 0 ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
}

// A count of 10^-decimals as its text is written: the integer part and
// the decimals, and how many digits the integer part takes (at least
// `min_int_digits`, none at all when it is 0 and no digit is required).
struct Digits {
    std::uint64_t whole = 0, fraction = 0;
    int width = 0;
};
static Digits split_digits(std::uint64_t mag, int decimals, int min_int_digits) {
    std::uint64_t unit = 1;
    for (int k = 0; k < decimals; ++k) unit *= 10;
    Digits d{mag / unit, mag % unit, 0};
    for (std::uint64_t rest = d.whole; d.width < min_int_digits || rest != 0; rest /= 10) ++d.width;
    return d;
}

// The sign, the integer part, the point and `decimals` digits, written
// backwards so that they end at `end`.
template <typename Char>
static void write_digits(Digits d, bool sign, int decimals, Char* end) {
    Char* p = end;
    for (int k = 0; k < decimals; ++k, d.fraction /= 10)
        *--p = static_cast<Char>('0' + d.fraction % 10);
    if (decimals > 0) *--p = static_cast<Char>('.');
    for (int k = 0; k < d.width; ++k, d.whole /= 10) *--p = static_cast<Char>('0' + d.whole % 10);
    if (sign) *--p = static_cast<Char>('-');
}

static qsizetype digits_length(const Digits& d, bool sign, int decimals) {
    return qsizetype{sign} + d.width + (decimals > 0 ? decimals + 1 : 0);
}

// A count of 10^-decimals as text, written once into its own string.
static void digits_into(QString& out, std::uint64_t mag, bool sign, int decimals,
                        int min_int_digits) {
    const Digits d = split_digits(mag, decimals, min_int_digits);
    out.resize(digits_length(d, sign, decimals));
    write_digits(d, sign, decimals, reinterpret_cast<char16_t*>(out.data()) + out.size());
}

static QString digits_text(std::uint64_t mag, bool sign, int decimals, int min_int_digits) {
    QString out;
    digits_into(out, mag, sign, decimals, min_int_digits);
    return out;
}

static void fixed_into(QString& out, std::int64_t scaled, int decimals, int min_int_digits) {
    const std::uint64_t mag = magnitude(scaled);
    digits_into(out, mag, scaled < 0 && mag != 0, decimals, min_int_digits);
}

static QString fixed_text(std::int64_t scaled, int decimals, int min_int_digits) {
    QString out;
    fixed_into(out, scaled, decimals, min_int_digits);
    return out;
}

QString Currency::to_text2() const { return fixed_text(rounded_raw(2), 2, 1); }
QString Currency::to_text4() const { return fixed_text(raw_, 4, 1); }

MaskShape mask_shape(const QString& mask) {
    const qsizetype dot = mask.indexOf(u'.');
    MaskShape s;
    s.decimals = dot < 0 ? 0 : static_cast<int>(std::min<qsizetype>(mask.size() - dot - 1, 4));
    for (qsizetype i = 0; i < (dot < 0 ? mask.size() : dot); ++i) s.min_int += mask[i] == u'0';
    return s;
}

QString format_mask(Currency value, MaskShape shape) {
    return fixed_text(value.rounded_raw(shape.decimals), shape.decimals, shape.min_int);
}

void format_mask_into(QString& out, Currency value, MaskShape shape) {
    fixed_into(out, value.rounded_raw(shape.decimals), shape.decimals, shape.min_int);
}

QString format_mask(Currency value, const QString& mask) {
    return format_mask(value, mask_shape(mask));
}

// Wide enough for a 53-bit mantissa times 10^9.
__extension__ typedef unsigned __int128 Wide;

std::optional<FixedDigits> fixed_digits(double value, int decimals) {
    if (!std::isfinite(value) || decimals < 0 || decimals > 9) return std::nullopt;
    const double size = std::fabs(value);
    // Below 10^9 a count of thousand-millionths still fits a 64-bit count.
    if (!(size < 1e9)) return std::nullopt;
    FixedDigits out{0, value < 0};
    if (size == 0) return out;
    std::uint64_t scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    // A whole number (a count of units, a rate of VAT) is its own digits.
    if (size == std::floor(size)) {
        out.magnitude = static_cast<std::uint64_t>(size) * scale;
        return out;
    }
    // size = m * 2^-shift exactly, m a whole number of at most 53 bits.
    int exponent = 0;
    const double fraction = std::frexp(size, &exponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // at least 23 below 10^9
    // Far below the last decimal: rounds to 0.
    if (shift > 100) return out;
    const Wide scaled = static_cast<Wide>(m) * scale;
    const Wide one = 1;
    auto q = static_cast<std::uint64_t>(scaled >> shift);
    const Wide rest = scaled & ((one << shift) - 1);
    // The exact value decides; a tie goes away from zero, as the text does.
    if (rest >= (one << (shift - 1))) ++q;
    out.magnitude = q;
    return out;
}

QString number_text(double value, int decimals) {
    const auto d = fixed_digits(value, decimals);
    if (!d) return QString::number(value, 'f', decimals);
    // The sign stays on a value that rounds to 0 ("-0.00"), as in the text.
    return digits_text(d->magnitude, d->negative, decimals, 1);
}

int number_ascii(double value, int decimals, char* out) {
    const auto f = fixed_digits(value, decimals);
    if (!f) return 0;
    const Digits d = split_digits(f->magnitude, decimals, 1);
    const auto n = static_cast<int>(digits_length(d, f->negative, decimals));
    write_digits(d, f->negative, decimals, out + n);
    return n;
}

std::optional<double> number_text_value(double value, int decimals) {
    // Up to fifteen digits, the text reads back as its digits as one whole
    // number divided by a power of ten, both exact: the same division here.
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals < 0 || decimals > 9) return std::nullopt;
    const auto d = fixed_digits(value, decimals);
    if (!d || d->magnitude >= 1000000000000000ULL) return std::nullopt;
    const double v = static_cast<double>(d->magnitude) / kTens[decimals];
    return d->negative ? -v : v;
}

QString format_mask(double value, const QString& mask) {
    return format_mask(value, mask_shape(mask));
}

// A number as money to the ten-thousandth, as the exact decimal text of six
// places would be read (so that 2.675 shows as written, not as its binary
// neighbour): four decimals kept, the fifth rounding half to even unless a
// digit after it is not 0. None beyond the range of money.
static std::optional<Currency> shown_money(double value) {
    if (const auto d = fixed_digits(value, 6)) {
        std::uint64_t mag = d->magnitude / 100;
        const std::uint64_t fifth = d->magnitude / 10 % 10;
        const bool beyond = d->magnitude % 10 != 0;
        if (fifth > 5 || (fifth == 5 && (beyond || mag % 2 == 1))) ++mag;
        const auto raw = static_cast<std::int64_t>(mag);
        return Currency::from_raw(d->negative ? -raw : raw);
    }
    return Currency::parse(QString::number(value, 'f', 6));
}

QString format_mask(double value, MaskShape shape) {
    QString out;
    format_mask_into(out, value, shape);
    return out;
}

void format_mask_into(QString& out, double value, MaskShape shape) {
    if (const auto c = shown_money(value))
        format_mask_into(out, *c, shape);
    else  // beyond the range of money: the number as it is, never another one
        out = QString::number(value, 'f', shape.decimals);
}

}  // namespace qb
