#pragma once
// Bill-wise settlement. A bill is a voucher of certain types in which the
// party stands on one side; what it still owes is worked out from the journal
// each time and never stored. The receipt, payment and journal windows and the
// pending-bills reports all judge bills with the one rule here.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"

namespace qb::vouchers {

// Which bills a window or report offers.
enum class BillSet {
    Receivable,  // SR, DN, JV that debit the party (receipts, the receivables report)
    Payable,     // PR, CN, JV that credit the party (payments, the payables report)
    Journal,     // PR, CN, SR, DN that credit the party (journal lines)
};

struct SettlementRule {
    QStringList types;
    bool party_debited = true;  // the party's side on the bill: recact, else payact
};
const SettlementRule& settlement_rule(BillSet set);

// Whose bills: one account, or every account of a report's choice.
struct Parties {
    enum class Kind { One, Receivables, Payables };
    Kind kind = Kind::One;
    qint64 code = 0;              // the account (One) or the supplier group (Payables)
    std::optional<QString> area;  // Receivables: one area, or all of them
    static Parties one(qint64 account) { return {Kind::One, account, {}}; }
};

// One bill of a party, with the values of its first row on the party's side.
struct OpenBill {
    qint64 party = 0;
    QString type;  // fvtype
    qint64 vno = 0;
    QString bill_no;                    // bno
    QDate date;                         // dt
    QDate due;                          // dt1; invalid when the bill has none
    Currency amount;                    // amt: the rows on the party's side
    Currency taken_off;                 // the bill's own rows on the other side
    Currency settled;                   // settling rows opposite the party's side, less those on it
    Currency add1, add2, less1, less2;  // add2 is 0 on a PR bill (an MRP total there)

    Currency net() const { return amount - taken_off; }
    Currency adjustments() const { return add1 + add2 - less1 - less2; }
    Currency net_payable() const { return net() + adjustments(); }
    Currency balance() const { return net() - settled; }
    Currency net_balance() const { return balance() + adjustments(); }
    bool open() const { return balance() > Currency(); }
    // The bill list's entry: "SR=1043".
    QString choice_text() const { return type + QStringLiteral("=") + bill_no; }
};

// Every bill of the party in the set, open or not, by first due date (none
// first), then type and number. With `due_by`, only the bill rows due on or
// before that day make up a bill (rows without a due date never do); what is
// taken off and what is settled counts whatever its date.
std::vector<OpenBill> party_bills(db::Database& db, BillSet set, const Parties& parties,
                                  const std::optional<QDate>& due_by = {});
// The bills of party_bills whose balance is above 0, by party, then as there.
std::vector<OpenBill> open_bills(db::Database& db, BillSet set, const Parties& parties,
                                 const std::optional<QDate>& due_by = {});
inline std::vector<OpenBill> open_bills(db::Database& db, BillSet set, qint64 party,
                                        const std::optional<QDate>& due_by = {}) {
    return open_bills(db, set, Parties::one(party), due_by);
}
// True when the bill (type, vno) is open for the party.
bool bill_is_open(db::Database& db, BillSet set, qint64 party, const QString& type, qint64 vno);

// The cells of a bill's row in the bill grid, columns 0 to 11.
QStringList bill_cells(const OpenBill& bill);

}  // namespace qb::vouchers
