/*
 * Recomputes stock, vouchers, account balances and open bills from the raw rows and compares them
 * with the stored figures or with what the code under test reports. Each check gathers one text
 * per mismatch instead of stopping at the first, and verdict() turns the list into a success or a
 * failure. The checks work on an open database; the overloads that take a path reach them through
 * on_file(). Money is compared exactly as Currency, while stock units are doubles and are compared
 * within a tolerance.
 */
#include "support/books.h"

#include <QStringList>
#include <cmath>
#include <map>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/text_rules.h"

namespace qb::testing {

namespace {

// Packs times units per pack is floating-point work and can leave a tiny remainder, so two
// quantities count as equal when they differ by no more than this.
constexpr double kTolerance = 1e-6;

::testing::AssertionResult verdict(const QStringList& faults, const char* what) {
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// Keeps the file open just as long as one check runs. A DbError from the opening or from a query
// inside the check becomes a failed assertion that names the file, so the test reports it like a
// mismatch; other exceptions pass through.
template <typename Check>
::testing::AssertionResult on_file(const QString& data_file, Check check) {
    try {
        auto db = db::Database::open(data_file, db::OpenMode::SharedReadOnly);
        return check(*db);
    } catch (const db::DbError& e) {
        return ::testing::AssertionFailure()
               << "cannot read " << data_file.toStdString() << ": " << e.what();
    }
}

}  // namespace

::testing::AssertionResult stock_agrees(db::Database& db) {
    QStringList faults;
    // The lines are summed per batch before the join, so a batch sold on several lines still gives
    // one row. The left join keeps batches without lines, whose sold figure is then carried_sold
    // alone, or 0.
    const db::Rows batches = db.query(QStringLiteral(
        "SELECT i.counter, i.batch, i.packing, i.pur_sqty, i.pur_fqty, i.a_sqty, i.t_sqty, "
        "i.sup_code, COALESCE(l.units, 0) + COALESCE(i.carried_sold, 0) AS sold "
        "FROM inventory i LEFT JOIN (SELECT invt_ref, SUM(sqty) AS units FROM bills "
        "GROUP BY invt_ref) l ON l.invt_ref = i.counter ORDER BY i.counter"));
    for (const db::Row& r : batches) {
        const double sold = r.real(QStringLiteral("sold"));
        const double on_hand = r.real(QStringLiteral("a_sqty"));
        const double np_sold = r.real(QStringLiteral("t_sqty"));
        const QString name = QStringLiteral("batch %1 (%2)")
                                 .arg(r.integer(QStringLiteral("counter")))
                                 .arg(r.text(QStringLiteral("batch")));
        // With 7 units on its lines an N.P. batch must show a_sqty 0 and t_sqty 7. It leaves the
        // loop early because the formula for bought packs does not apply to it.
        if (r.integer(QStringLiteral("sup_code")) == -1) {
            if (std::abs(on_hand) > kTolerance)
                faults << name + QStringLiteral(": N.P. batch holds %1 units").arg(on_hand);
            if (std::abs(np_sold - sold) > kTolerance)
                faults << name + QStringLiteral(": N.P. batch counts %1 units sold, its lines %2")
                                     .arg(np_sold)
                                     .arg(sold);
            continue;
        }
        const double bought =
            (r.real(QStringLiteral("pur_sqty")) + r.real(QStringLiteral("pur_fqty"))) *
            val(r.text(QStringLiteral("packing")));
        if (std::abs(on_hand - (bought - sold)) > kTolerance)
            faults << name + QStringLiteral(": %1 units on hand, but %2 bought - %3 in lines = %4")
                                 .arg(on_hand)
                                 .arg(bought)
                                 .arg(sold)
                                 .arg(bought - sold);
        if (std::abs(np_sold) > kTolerance)
            faults << name + QStringLiteral(": t_sqty %1 on a batch that is not N.P.").arg(np_sold);
    }
    // The loop above starts from inventory and never sees a line whose batch is missing, so those
    // lines are looked for here. NULL is tested separately because NULL NOT IN a non-empty list is
    // NULL, not true.
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT count, invt_ref FROM bills WHERE invt_ref IS NULL OR invt_ref NOT IN "
             "(SELECT counter FROM inventory)")))
        faults << QStringLiteral("bill line %1 names batch %2, which does not exist")
                      .arg(r.integer(QStringLiteral("count")))
                      .arg(r.integer(QStringLiteral("invt_ref")));
    return verdict(faults, "the stock does not agree with the bill lines");
}

::testing::AssertionResult stock_agrees(const QString& data_file) {
    // The name is overloaded and cannot be passed to the template as it is; the lambda picks the
    // version that takes a handle.
    return on_file(data_file, [](db::Database& db) { return stock_agrees(db); });
}

::testing::AssertionResult journal_balances(db::Database& db) {
    QStringList faults;
    // One daybok row is both a debit to recact and a credit to payact, so the two sums part only
    // where an account is not found. A row of 100 whose payact matches no ledger account adds 100
    // to the debits and 0 to the credits.
    const db::Rows vouchers =
        db.query(QStringLiteral("SELECT d.vouctype, d.vno, COUNT(DISTINCT d.Date) AS dates, "
                                "SUM(CASE WHEN r.code IS NULL THEN 0 ELSE d.amount END) AS debits, "
                                "SUM(CASE WHEN p.code IS NULL THEN 0 ELSE d.amount END) AS credits "
                                "FROM daybok d LEFT JOIN ledger_acts r ON r.code = d.recact "
                                "LEFT JOIN ledger_acts p ON p.code = d.payact "
                                "GROUP BY d.vouctype, d.vno ORDER BY d.vouctype, d.vno"));
    for (const db::Row& r : vouchers) {
        const QString name = QStringLiteral("voucher %1 %2")
                                 .arg(r.text(QStringLiteral("vouctype")))
                                 .arg(r.integer(QStringLiteral("vno")));
        const Currency debits = r.currency(QStringLiteral("debits"));
        const Currency credits = r.currency(QStringLiteral("credits"));
        if (debits != credits)
            faults << name + QStringLiteral(": debits %1, credits %2")
                                 .arg(debits.to_text2(), credits.to_text2());
        if (r.integer(QStringLiteral("dates")) > 1)
            faults << name + QStringLiteral(": its rows carry %1 dates")
                                 .arg(r.integer(QStringLiteral("dates")));
    }
    // These rows leave the voucher totals equal and would pass the sums above: a zero amount adds
    // nothing to either side, and a row with the same account on both sides adds the same to each.
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT rec_counter, vouctype, vno, amount, recact, payact FROM daybok "
             "WHERE amount IS NULL OR amount = 0 OR recact = payact ORDER BY rec_counter")))
        faults << QStringLiteral("row %1 of voucher %2 %3: amount %4, debits %5 and credits %6")
                      .arg(r.integer(QStringLiteral("rec_counter")))
                      .arg(r.text(QStringLiteral("vouctype")))
                      .arg(r.integer(QStringLiteral("vno")))
                      .arg(r.currency(QStringLiteral("amount")).to_text2())
                      .arg(r.integer(QStringLiteral("recact")))
                      .arg(r.integer(QStringLiteral("payact")));
    // A row with both accounts missing adds 0 to both sums, so each account is looked up by
    // itself. NOT EXISTS also holds for a NULL account, since nothing equals NULL.
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT d.rec_counter, d.vouctype, d.vno, d.recact, d.payact FROM daybok d "
             "WHERE d.vno IS NULL OR d.vno < 1 "
             "OR NOT EXISTS (SELECT 1 FROM ledger_acts a WHERE a.code = d.recact) "
             "OR NOT EXISTS (SELECT 1 FROM ledger_acts a WHERE a.code = d.payact) "
             "ORDER BY d.rec_counter")))
        faults << QStringLiteral(
                      "row %1 of voucher %2 %3: no voucher number or an account "
                      "that does not exist (debits %4, credits %5)")
                      .arg(r.integer(QStringLiteral("rec_counter")))
                      .arg(r.text(QStringLiteral("vouctype")))
                      .arg(r.integer(QStringLiteral("vno")))
                      .arg(r.integer(QStringLiteral("recact")))
                      .arg(r.integer(QStringLiteral("payact")));
    return verdict(faults, "the journal does not balance");
}

::testing::AssertionResult balances_agree(db::Database& db, const BalanceOf& balance_of) {
    // Starting from the accounts means that one without any journal row is still checked, against
    // its opening balance.
    std::map<qint64, Currency> expected;
    for (const db::Row& a : db.query(QStringLiteral("SELECT code, opbal FROM ledger_acts")))
        expected[a.integer(QStringLiteral("code"))] = a.currency(QStringLiteral("opbal"));
    for (const db::Row& r : db.query(QStringLiteral("SELECT amount, recact, payact FROM daybok"))) {
        const Currency amount = r.currency(QStringLiteral("amount"));
        // An opening balance of 100, a debit of 50 and a credit of 30 give 120. A code that has no
        // ledger account gets an entry here too, so it is also put to balance_of.
        expected[r.integer(QStringLiteral("recact"))] += amount;
        expected[r.integer(QStringLiteral("payact"))] -= amount;
    }
    QStringList faults;
    for (const auto& [code, balance] : expected) {
        const std::optional<Currency> got = balance_of(db, code);
        // No answer is a mismatch just like a wrong amount, because each code in the map has an
        // expected balance.
        if (!got || *got != balance)
            faults << QStringLiteral("account %1: balance %2, summed here %3")
                          .arg(code)
                          .arg(got ? got->to_text4() : QStringLiteral("none"))
                          .arg(balance.to_text4());
    }
    return verdict(faults, "the account balances disagree with the journal");
}

::testing::AssertionResult balances_agree(const QString& data_file, const BalanceOf& balance_of) {
    return on_file(data_file, [&](db::Database& db) { return balances_agree(db, balance_of); });
}

::testing::AssertionResult journal_balances(const QString& data_file) {
    return on_file(data_file, [](db::Database& db) { return journal_balances(db); });
}

::testing::AssertionResult open_bills_agree(db::Database& db, const QStringList& types,
                                            bool party_debited, qint64 party,
                                            const ListedBills& listed) {
    // The bills are built up in three passes: the first finds them, and the other two change only
    // keys that it found. A bill of 500 with 50 on the other side of its own voucher and 200
    // settled by another voucher ends at 500 - 50 - 200 = 250.
    ListedBills balance;
    std::vector<db::Row> settling;
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT vouctype, vno, amount, recact, payact, adj1, adj1_vtype FROM daybok"))) {
        const qint64 own = party_debited ? r.integer(QStringLiteral("recact"))
                                         : r.integer(QStringLiteral("payact"));
        const qint64 other = party_debited ? r.integer(QStringLiteral("payact"))
                                           : r.integer(QStringLiteral("recact"));
        const Currency amount = r.currency(QStringLiteral("amount"));
        const auto key =
            std::make_pair(r.text(QStringLiteral("vouctype")), r.integer(QStringLiteral("vno")));
        // Adding through operator[] is what makes a voucher a bill, so both the type and the
        // party's side are tested first.
        if (types.contains(key.first) && own == party) balance[key] += amount;
        // Rows come in no stated order, so a settling row can turn up before its bill. It is set
        // aside until all bills are known.
        if (r.integer(QStringLiteral("adj1")) != 0 && (own == party || other == party))
            settling.push_back(r);
    }
    // The bill's own rows on the other side, once its key is known.
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT vouctype, vno, amount, recact, payact FROM daybok"))) {
        const auto key =
            std::make_pair(r.text(QStringLiteral("vouctype")), r.integer(QStringLiteral("vno")));
        const qint64 other = party_debited ? r.integer(QStringLiteral("payact"))
                                           : r.integer(QStringLiteral("recact"));
        // The key is looked up and not created, so a voucher that has the party on the other side
        // only does not become a bill.
        if (other == party && balance.count(key))
            balance[key] -= r.currency(QStringLiteral("amount"));
    }
    for (const db::Row& r : settling) {
        const auto key =
            std::make_pair(r.text(QStringLiteral("adj1_vtype")), r.integer(QStringLiteral("adj1")));
        // A row that settles something outside this party's bills of the wanted types has no
        // balance to change.
        if (!balance.count(key)) continue;
        const qint64 own = party_debited ? r.integer(QStringLiteral("recact"))
                                         : r.integer(QStringLiteral("payact"));
        const Currency amount = r.currency(QStringLiteral("amount"));
        // Rows that settle a bill from the other side lower it; rows on the party's own side raise
        // it again, so a settlement of 200 and a later 50 on the own side take off 150 in total.
        balance[key] += own == party ? amount : -amount;
    }
    QStringList faults;
    for (const auto& [key, b] : balance) {
        const auto it = listed.find(key);
        const QString name = QStringLiteral("bill %1 %2").arg(key.first).arg(key.second);
        // A bill at exactly zero, or settled beyond its amount, must be absent from the list. The
        // branches exclude each other, so a bill gives at most one fault.
        if (b > Currency() && it == listed.end())
            faults << name + QStringLiteral(": balance %1, not listed").arg(b.to_text2());
        else if (b <= Currency() && it != listed.end())
            faults << name + QStringLiteral(": balance %1, listed").arg(b.to_text2());
        else if (it != listed.end() && it->second != b)
            faults << name + QStringLiteral(": balance %1, listed at %2")
                                 .arg(b.to_text2(), it->second.to_text2());
    }
    // The loop above walks the computed bills, so a listed key without a computed bill can be
    // found only from this side.
    for (const auto& [key, b] : listed)
        if (!balance.count(key))
            faults << QStringLiteral("bill %1 %2 listed, but it is no bill of the party")
                          .arg(key.first)
                          .arg(key.second);
    return verdict(faults, "open bills");
}

}  // namespace qb::testing
