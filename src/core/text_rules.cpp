#include "core/text_rules.h"

namespace qb {

std::optional<double> leading_number(const QString& text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const int start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    int digits = 0;
    while (i < n && is_digit09(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        int j = i + 1;
        int frac = 0;
        while (j < n && is_digit09(text[j])) {
            ++j;
            ++frac;
        }
        if (frac > 0 || digits > 0) {
            i = j;
            digits += frac;
        }
    }
    if (digits == 0) return std::nullopt;
    bool ok = false;
    QString part = text.mid(start, i - start);
    if (part.endsWith(u'.')) part.chop(1);
    const double v = part.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

double val(const QString& text) { return leading_number(text).value_or(0.0); }

std::optional<Currency> money_box_value(const QString& box_text) {
    if (box_text.trimmed().isEmpty()) return Currency{};
    return Currency::parse(box_text);
}

QString money_box_text(const QString& box_text, const QString& mask) {
    if (const auto c = money_box_value(box_text)) return format_mask(*c, mask);
    return box_text;
}

static bool cap_after(QString& s, const QString& sep) {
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

QString stored_optional_text(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

}  // namespace qb
