/*
 * Rules for text that users type or that is stored. Both forms of leading_number hand a character
 * reader to one shared template, so a QString and UTF-8 bytes give the same number, and val builds
 * on that with 0 for no number. Money boxes go through Currency instead, with a limit check. The
 * rest capitalises words, places the caret in a mask and replaces or drops typed characters.
 */
#include "core/text_rules.h"

namespace qb {

namespace {

// The leading-number rule over the characters of a text, `at(k)` giving the
// k-th as a number (a QChar's code, or a UTF-8 byte: the rule reads only
// ASCII characters, which UTF-8 writes as themselves, and stops at any other)
// and `part(from, to)` that stretch as a QString.
template <typename At, typename Part>
std::optional<double> leading_number_of(int n, const At& at, const Part& part) {
    const auto digit = [](unsigned c) { return is_digit09(QChar(c)); };
    int i = 0;
    while (i < n && (at(i) == u' ' || at(i) == u'\t')) ++i;
    const int start = i;
    if (i < n && (at(i) == u'-' || at(i) == u'+')) ++i;
    // Counts digits on both sides of the point, leading zeros included, and decides below which
    // way the value is worked out.
    int digits = 0;
    while (i < n && digit(at(i))) {
        ++i;
        ++digits;
    }
    if (i < n && at(i) == u'.') {
        int j = i + 1;
        int frac = 0;
        while (j < n && digit(at(j))) {
            ++j;
            ++frac;
        }
        // A point needs a digit on at least one side: "5." and ".5" are read, a lone "." is not.
        if (frac > 0 || digits > 0) {
            i = j;
            digits += frac;
        }
    }
    // Lets callers tell text without a number, such as "-" or "abc", from a real 0.
    if (digits == 0) return std::nullopt;
    if (digits <= 15) {
        // Up to 15 digits the number is a whole number below 2^53 divided by
        // a power of ten no larger than 10^15, both exact: the one division
        // rounds as reading the text would.
        static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        // For "-12.50" whole becomes 1250 and frac 2; 1250 / 100 gives 12.5, and the sign is put
        // on last.
        qint64 whole = 0;
        int frac = 0;
        bool point = false;
        for (int k = start; k < i; ++k) {
            const unsigned c = at(k);
            if (c == u'.')
                point = true;
            else if (digit(c)) {
                whole = whole * 10 + (c - u'0');
                if (point) ++frac;
            }
        }
        const double v = static_cast<double>(whole) / kTens[frac];
        return at(start) == u'-' ? -v : v;
    }
    bool ok = false;
    QString number = part(start, i);
    if (number.endsWith(u'.')) number.chop(1);
    const double v = number.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> leading_number(const QString& text) {
    return leading_number_of(
        static_cast<int>(text.size()), [&](int k) -> unsigned { return text[k].unicode(); },
        [&](int from, int to) { return text.mid(from, to - from); });
}

std::optional<double> leading_number(std::string_view utf8) {
    return leading_number_of(
        static_cast<int>(utf8.size()),
        [&](int k) -> unsigned { return static_cast<unsigned char>(utf8[static_cast<size_t>(k)]); },
        [&](int from, int to) { return QString::fromLatin1(utf8.data() + from, to - from); });
}

double val(const QString& text) { return leading_number(text).value_or(0.0); }

// An empty box counts as zero. No value comes back when the text does not parse or the amount is
// outside the limit.
std::optional<Currency> money_box_value(const QString& box_text) {
    if (box_text.trimmed().isEmpty()) return Currency{};
    const auto amount = Currency::parse(box_text);
    if (!amount || !amount_within_limit(*amount)) return std::nullopt;
    return amount;
}

// Text that is not a valid amount comes back untouched, so the user can correct it; an empty box
// shows zero in the mask.
QString money_box_text(const QString& box_text, const QString& mask) {
    if (const auto c = money_box_value(box_text)) return format_mask(*c, mask);
    return box_text;
}

static bool cap_after(QString& s, const QString& sep) {
    // An empty separator would be found at the same place again and again, and the loop would not
    // end.
    if (sep.isEmpty()) return true;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = s.indexOf(sep, from, Qt::CaseSensitive);
        if (at < 0) return true;
        const qsizetype next = at + sep.size();
        if (next >= s.size()) return false;  // nothing after the separator
        s[next] = s[next].toUpper();
        from = next;
    }
}

// With a space as separator "sales tax" becomes "Sales Tax", but "sales " gives the fallback,
// because nothing follows the separator.
QString capitalise_words(const QString& text, const QString& first_separator,
                         const QString& second_separator, const QString& fallback) {
    if (text.isEmpty()) return fallback;
    QString s = text;
    s[0] = s[0].toUpper();
    if (!cap_after(s, first_separator)) return fallback;
    if (!cap_after(s, second_separator)) return fallback;
    return s;
}

std::optional<int> mask_caret_target(int box_position, int caret, int key_code) {
    if (key_code == kKeyLeft || key_code == kKeyUp) {
        if (box_position > 0 && caret - 1 >= 0) return caret - 1;
        return std::nullopt;
    }
    if (key_code == kKeyRight || key_code == kKeyDown) {
        if (caret - 1 >= 0) return caret - 1;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace qb

namespace qb {

// An empty result means the character is dropped. A back quote stands in for quotes, colons and
// semicolons where the rule replaces them.
QString typed_character(TypedRule rule, QChar c) {
    const QString self(c);
    const QString back_quote = QStringLiteral("`");
    switch (rule) {
        case TypedRule::Keep:
            return self;
        case TypedRule::BackQuoteAll:
            if (c == u'\'' || c == u'"' || c == u':' || c == u';') return back_quote;
            return self;
        case TypedRule::LedgerAccount:
            if (c == u'\'' || c == u'*' || c == u'#') return {};
            if (c == u'"') return back_quote;
            return self;
        case TypedRule::LedgerGroup:
            if (c == u'\'' || c == u'*' || c == u'#') return {};
            return self;
        case TypedRule::Voucher:
        case TypedRule::ReportCriteria:
            if (c == u'\'' || c == u'*' || c == u'#') return {};
            if (c == u'"' || c == u':' || c == u';') return back_quote;
            return self;
    }
    return self;
}

// Under Voucher, a'b:c becomes ab`c. The ampersand is handled first, and its replacement text does
// not pass through the rule.
QString apply_typed_rule(TypedRule rule, const QString& text, bool ampersand_to_and) {
    QString out;
    for (QChar c : text) {
        if (ampersand_to_and && c == u'&') {
            out += kAmpersandReplacement;
            continue;
        }
        out += typed_character(rule, c);
    }
    return out;
}

// Blank text is stored as "-", the same filler the default accounts use; other text loses its
// outer spaces.
QString stored_optional_text(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

}  // namespace qb
