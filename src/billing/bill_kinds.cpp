#include "billing/bill_kinds.h"

namespace qb::billing {

const BillWindowConfig& config_of(BillKind kind) {
    static const BillWindowConfig cash{BillKind::Cash,
                                       QStringLiteral("cashbill"),
                                       QStringLiteral("CASH Bill"),
                                       QStringLiteral("C A S H     B  I  L  L"),
                                       kOutCashBill,
                                       db::Numbered::CashBillNo,
                                       QColor(82, 148, 228),
                                       true,
                                       true,
                                       true,
                                       true,
                                       true,
                                       true,
                                       false,
                                       QStringLiteral("Text16")};
    static const BillWindowConfig counter{BillKind::Counter,
                                          QStringLiteral("counter"),
                                          QStringLiteral("COUNTER Bill"),
                                          QStringLiteral("C O U N T E R     S A L E S"),
                                          kOutCounterBill,
                                          db::Numbered::CounterBillNo,
                                          QColor(129, 194, 189),
                                          true,
                                          true,
                                          false,
                                          true,
                                          false,
                                          false,
                                          true,
                                          QStringLiteral("Text16")};
    static const BillWindowConfig credit{BillKind::Credit,
                                         QStringLiteral("creditbill"),
                                         QStringLiteral("Credit Bill"),
                                         QStringLiteral("C R E D I T    B  I  L  L"),
                                         kOutCreditBill,
                                         db::Numbered::CreditBillNo,
                                         QColor(199, 179, 173),
                                         false,
                                         false,
                                         false,
                                         false,
                                         false,
                                         false,
                                         true,
                                         QStringLiteral("Text15")};
    static const BillWindowConfig kits{BillKind::Kits,
                                       QStringLiteral("kits"),
                                       QStringLiteral("READY KITS"),
                                       QStringLiteral("R  E A D Y   K I T S"),
                                       kOutKitBill,
                                       db::Numbered::KitBillNo,
                                       QColor(51, 151, 162),
                                       true,
                                       true,
                                       true,
                                       true,
                                       false,
                                       true,
                                       false,
                                       QStringLiteral("Text16")};
    static const BillWindowConfig debit{BillKind::Debit,
                                        QStringLiteral("debit"),
                                        QStringLiteral("Debit Note"),
                                        QStringLiteral("D E B I T   N O T E"),
                                        kOutDebitNote,
                                        db::Numbered::DebitNoteNo,
                                        QColor(132, 91, 104),
                                        false,
                                        false,
                                        false,
                                        false,
                                        false,
                                        false,
                                        false,
                                        QStringLiteral("Text16")};
    switch (kind) {
        case BillKind::Cash:
            return cash;
        case BillKind::Counter:
            return counter;
        case BillKind::Credit:
            return credit;
        case BillKind::Debit:
            return debit;
        case BillKind::Kits:
            break;
    }
    return kits;
}

QString heading_after_save(BillKind kind) {
    switch (kind) {
        case BillKind::Cash:
            return QStringLiteral("C  A  S  H     B  I  L  L");
        case BillKind::Credit:
            return QStringLiteral("C R E D I T   B  I  L  L");
        default:
            return config_of(kind).heading;
    }
}

}  // namespace qb::billing
