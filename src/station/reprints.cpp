/*
 * Turns a typed bill number into a usable one and supplies the VAT formula text that the bill
 * layouts evaluate.
 */
#include "station/reprints.h"

namespace qb::station {

std::optional<qint64> reprint_number(const QString& typed) {
    bool ok = false;
    // Text such as "12a" or a number beyond 64 bits clears ok; " 007 " gives 7.
    const qint64 n = typed.trimmed().toLongLong(&ok);
    if (!ok || n <= 0) return std::nullopt;
    return n;
}

QString reprint_vat_formula() {
    return QStringLiteral(
        "vamt=if {bills.tax_rate}=0 or {bills.vat_tax}<>4 then "
        "(({bills.rate}-({bills.rate}*tonumber({bills.mrp})/"
        "100))*.01*{bills.vat_tax})*{bills.sqty} "
        "else if tonumber({medicines.packing})=0 then 0 "
        "else ({bills.vat_amt}/tonumber({medicines.packing}))*.04*{bills.sqty}");
}

}  // namespace qb::station
