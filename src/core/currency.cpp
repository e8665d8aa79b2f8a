#include "core/currency.h"

#include <cmath>
#include <cstdlib>

namespace qb {

Currency Currency::from_double(double value) {
    if (!std::isfinite(value)) return {};
    // nearbyint under the default rounding mode rounds a tie to the even digit.
    return from_raw(static_cast<std::int64_t>(std::nearbyint(value * 10000.0)));
}

std::optional<Currency> Currency::parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+') {
        negative = t[i] == u'-';
        ++i;
    }
    std::int64_t whole = 0;
    int digits = 0;
    while (i < t.size() && t[i].isDigit()) {
        whole = whole * 10 + t[i].digitValue();
        ++i;
        ++digits;
    }
    std::int64_t frac = 0;
    int frac_digits = 0;
    int next_digit = -1;     // the fifth decimal
    bool beyond_nonzero = false;  // any non-zero digit after the fifth
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            const int d = t[i].digitValue();
            if (frac_digits < 4) {
                frac = frac * 10 + d;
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
    if (digits == 0 || i != t.size()) return std::nullopt;
    while (frac_digits < 4) {
        frac *= 10;
        ++frac_digits;
    }
    std::int64_t raw = whole * 10000 + frac;
    if (next_digit > 5 || (next_digit == 5 && (beyond_nonzero || (raw % 2) == 1))) ++raw;
    return from_raw(negative ? -raw : raw);
}

std::int64_t Currency::rounded_raw(int decimals) const {
    if (decimals >= 4) return raw_;
    if (decimals < 0) decimals = 0;
    std::int64_t unit = 1;
    for (int k = decimals; k < 4; ++k) unit *= 10;
    const std::int64_t mag = std::llabs(raw_);
    std::int64_t q = mag / unit;
    if ((mag % unit) * 2 >= unit) ++q;
    return raw_ < 0 ? -q : q;
}

static QString fixed_text(std::int64_t scaled, int decimals, int min_int_digits) {
    const bool negative = scaled < 0;
    std::int64_t mag = std::llabs(scaled);
    std::int64_t unit = 1;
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
    const auto c = Currency::parse(QString::number(value, 'f', 6));
    return format_mask(c.value_or(Currency{}), mask);
}

}  // namespace qb
