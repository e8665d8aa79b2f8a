/*
 * Turns the journal's grouped bill rows into bills with their settled amounts, and picks out those
 * still owing. A bill set selects a rule (voucher types and the party's side), the store runs one
 * query by that rule, and the other functions narrow or format the result. Nothing is cached, so
 * every call reads the journal again.
 */
#include "vouchers/settlement.h"

#include "core/dates.h"
#include "vouchers/settlement_store.h"

namespace qb::vouchers {

// The rules are static, so the returned reference stays valid after the call. JV stands in both
// the receivable and the payable rule; the party's side decides which of the two a journal
// voucher's rows belong to.
const SettlementRule& settlement_rule(BillSet set) {
    static const SettlementRule receivable{
        {QStringLiteral("SR"), QStringLiteral("DN"), QStringLiteral("JV")}, true};
    static const SettlementRule payable{
        {QStringLiteral("PR"), QStringLiteral("CN"), QStringLiteral("JV")}, false};
    static const SettlementRule journal{
        {QStringLiteral("PR"), QStringLiteral("CN"), QStringLiteral("SR"), QStringLiteral("DN")},
        false};
    switch (set) {
        case BillSet::Receivable:
            return receivable;
        case BillSet::Payable:
            return payable;
        // Leaves the switch for the return below it, which also gives every path a value.
        case BillSet::Journal:
            break;
    }
    return journal;
}

std::vector<OpenBill> party_bills(db::Database& db, BillSet set, const Parties& parties,
                                  const std::optional<QDate>& due_by) {
    std::vector<OpenBill> out;
    for (const db::Row& r :
         settlement_store::bill_rows(db, settlement_rule(set), parties, due_by)) {
        OpenBill b;
        b.party = r.integer(QStringLiteral("party"));
        b.type = r.text(QStringLiteral("vouctype"));
        b.vno = r.integer(QStringLiteral("vno"));
        b.bill_no = r.text(QStringLiteral("billno"));
        b.date = r.date(QStringLiteral("bill_date"));
        b.due = r.date(QStringLiteral("due_dt"));
        // Example: amt 1000 and taken_off 100 make a net of 900; with 500 settled on the opposite
        // side and 200 on the same side, settled is 300 and the balance 600.
        b.amount = r.currency(QStringLiteral("amt"));
        b.taken_off = r.currency(QStringLiteral("taken_off"));
        // Settling rows on the side opposite the party's side on the bill pay
        // it; those on the same side (a refund, a reversal) take that back.
        b.settled = r.currency(QStringLiteral("settled_opposite")) -
                    r.currency(QStringLiteral("settled_same"));
        b.add1 = r.currency(QStringLiteral("a1"));
        // A purchase bill's add2_amt is the MRP total of a VAT class, not an addition.
        if (b.type != QStringLiteral("PR")) b.add2 = r.currency(QStringLiteral("a2"));
        b.less1 = r.currency(QStringLiteral("l1"));
        b.less2 = r.currency(QStringLiteral("l2"));
        out.push_back(b);
    }
    return out;
}

std::vector<OpenBill> open_bills(db::Database& db, BillSet set, const Parties& parties,
                                 const std::optional<QDate>& due_by) {
    std::vector<OpenBill> out;
    // Open is judged on the balance before additions and deductions, so a bill settled to exactly
    // 0 or beyond is dropped even if its adjustments are not 0. The order of party_bills is kept.
    for (OpenBill& b : party_bills(db, set, parties, due_by))
        if (b.open()) out.push_back(std::move(b));
    return out;
}

// No due date limit is passed, so bills without a due date count too. Type and number must both
// match, since the number alone does not identify a voucher. All the party's bills are read for
// this one answer.
bool bill_is_open(db::Database& db, BillSet set, qint64 party, const QString& type, qint64 vno) {
    for (const OpenBill& b : open_bills(db, set, party))
        if (b.type == type && b.vno == vno) return true;
    return false;
}

// The order is the grid's column order, so moving a cell shifts the columns: type is column 7 and
// vno column 9. A bill without a due date gets an empty cell, and the last two columns start
// empty.
QStringList bill_cells(const OpenBill& b) {
    const QString wide = QStringLiteral("########0.00");
    return {b.bill_no,
            format_dmy(b.date),
            b.due.isValid() ? format_dmy(b.due) : QString(),
            format_mask(b.net(), wide),
            format_mask(b.net_payable(), QStringLiteral("#######0.00")),
            format_mask(b.settled, wide),
            format_mask(b.balance(), wide),
            b.type,
            format_mask(b.net_balance(), wide),
            QString::number(b.vno),
            QString(),
            QString()};
}

}  // namespace qb::vouchers
