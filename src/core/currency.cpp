#include "core/currency.h"

#include <cmath>
#include <cstdlib>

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

static QString fixed_text(std::int64_t scaled, int decimals, int min_int_digits) {
    const bool negative = scaled < 0;
    const std::uint64_t mag = magnitude(scaled);
    std::uint64_t unit = 1;
    for (int k = 0; k < decimals; ++k) unit *= 10;
    QString ip = (mag / unit == 0 && min_int_digits == 0) ? QString() : QString::number(mag / unit);
    while (ip.size() < min_int_digits) ip.prepend(u'0');
    QString out = ip;
    if (decimals > 0) {
        out += u'.';
        out += QString::number(mag % unit).rightJustified(decimals, u'0');
    }
    if (negative && mag != 0) out.prepend(u'-');
    return out;
}

QString Currency::to_text2() const { return fixed_text(rounded_raw(2), 2, 1); }
QString Currency::to_text4() const { return fixed_text(raw_, 4, 1); }

static void mask_shape(const QString& mask, int& decimals, int& min_int) {
    const int dot = mask.indexOf(u'.');
    const QString ip = dot < 0 ? mask : mask.left(dot);
    decimals = dot < 0 ? 0 : static_cast<int>(mask.size() - dot - 1);
    if (decimals > 4) decimals = 4;
    min_int = static_cast<int>(ip.count(u'0'));
}

QString format_mask(Currency value, const QString& mask) {
    int decimals = 0, min_int = 0;
    mask_shape(mask, decimals, min_int);
    return fixed_text(value.rounded_raw(decimals), decimals, min_int);
}

QString format_mask(double value, const QString& mask) {
    // Through exact decimal text first so that 2.675 shows as written, not as
    // its binary neighbour.
    if (const auto c = Currency::parse(QString::number(value, 'f', 6)))
        return format_mask(*c, mask);
    // Beyond the range of money: the number as it is, never another one.
    int decimals = 0, min_int = 0;
    mask_shape(mask, decimals, min_int);
    return QString::number(value, 'f', decimals);
}

}  // namespace qb
