/*
 * Turns typed date text into QDate values and back into display or ISO text. The parsers split at
 * the slashes, check that each part is made of digits, and leave the calendar check to QDate, so
 * bad input comes back as an invalid date. The formatters turn an invalid date into an empty
 * string.
 */
#include "core/dates.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/text_rules.h"

namespace qb {

int expand_two_digit_year(int yy) { return yy < 30 ? 2000 + yy : 1900 + yy; }

static bool all_digits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!is_digit09(c)) return false;
    return true;
}

// Accepts two or four digits and returns -1 for anything else, which both parsers treat as no
// date.
static int year_of(const QString& part) {
    if (!all_digits(part)) return -1;
    if (part.size() == 2) return expand_two_digit_year(part.toInt());
    if (part.size() == 4) return part.toInt();
    return -1;
}

QDate parse_dmy(const QString& text) {
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3) return {};
    const QString d = parts[0].trimmed(), m = parts[1].trimmed(), y = parts[2].trimmed();
    if (!all_digits(d) || !all_digits(m) || d.size() > 2 || m.size() > 2) return {};
    const int year = year_of(y);
    if (year < 0) return {};
    return QDate(year, m.toInt(), d.toInt());  // invalid for 31/02 and the like
}

QString format_dmy(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
}
QString format_dmy4(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate parse_expiry(const QString& text) {
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 2) return {};
    const QString m = parts[0].trimmed();
    if (!all_digits(m) || m.size() > 2) return {};
    const int year = year_of(parts[1].trimmed());
    if (year < 0) return {};
    return QDate(year, m.toInt(), 1);
}

QString format_expiry(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("MM/yyyy")) : QString();
}
QString to_iso(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
QDate from_iso(const QString& text) {
    return QDate::fromString(text.trimmed().left(10), Qt::ISODate);
}

QString pad_date_parts(const QString& text) {
    if (text.size() < 8) return text;
    static const QRegularExpression lead(QStringLiteral("^\\s*(\\d{1,2})"));
    QString out = text;
    // The parts sit at fixed offsets, and each replacement puts two characters in place of two, so
    // the later offsets stay right. In "12/__/2026" the middle part has no digit, counts as 0 and
    // becomes "00", while "12" and "20" are left alone.
    for (const int at : {0, 3, 6}) {
        const QRegularExpressionMatch m = lead.match(text.mid(at, 2));
        const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (n < 10) out.replace(at, 2, QStringLiteral("0") + QString::number(n));
    }
    return out;
}

bool within(const QDate& d, const QDate& first, const QDate& last) {
    // An invalid date is refused before the comparisons.
    return d.isValid() && d >= first && d <= last;
}

}  // namespace qb
