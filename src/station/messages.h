#pragma once
// The station services' message texts, word for word.

#include <QString>

namespace qb::station::text {

inline const QString kInvalidCompanyName = QStringLiteral(
    "INVALID COMPANY NAME. A NAME MAY NOT HOLD \\ / : * ? \" < > | OR TWO FULL STOPS IN A ROW.");
inline const QString kCompanyNameTooLong =
    QStringLiteral("THE COMPANY NAME IS TOO LONG. TYPE A SHORTER NAME.");

}  // namespace qb::station::text
