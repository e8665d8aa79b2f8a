#pragma once
// Dates as the staff type and read them. Typed dd/mm/yy (or dd/mm/yyyy), shown
// dd/MM/yy; two-digit years 00-29 are 2000-2029 and 30-99 are 1930-1999. An
// expiry is typed MM/yyyy (or MM/yy) and kept as the first day of its month.
// The data file holds ISO text.

#include <QDate>
#include <QString>

namespace qb {

// The century rule for a two-digit year.
int expand_two_digit_year(int yy);
// "dd/mm/yy" or "dd/mm/yyyy"; an invalid QDate when the text is not a date.
QDate parse_dmy(const QString& text);
QString format_dmy(const QDate& d);  // "dd/MM/yy"
QString format_dmy4(const QDate& d);  // "dd/MM/yyyy"
// "MM/yyyy" or "MM/yy" -> the first of that month.
QDate parse_expiry(const QString& text);
QString format_expiry(const QDate& d);  // "MM/yyyy"
QString to_iso(const QDate& d);  // "yyyy-MM-dd"
QDate from_iso(const QString& text);
// A masked date box's text with each of its three two-character parts below
// 10 written with two digits ("5_/4_/26" gives "05/04/26", an empty part "00").
QString pad_date_parts(const QString& text);
// True when the date lies in [first, last].
bool within(const QDate& d, const QDate& first, const QDate& last);

}  // namespace qb
