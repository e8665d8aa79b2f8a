/*
 * Recomputes account balances from the raw journal rows and returns the disagreements as lines of
 * text. One pass over the rows notes faults of single rows while it gathers movements per account
 * and dates per voucher; the loops after it judge those collections. The last loop sets the
 * store's own balance for an account against the sum made here. The file is opened shared and
 * read-only, so checking it changes nothing.
 */
#include "journal_check.h"

#include <map>
#include <set>

#include "core/db/database.h"
#include "vouchers/journal_store.h"

namespace qb::testing {

QStringList journal_problems(const QString& file) {
    QStringList problems;
    auto db = db::Database::open(file, db::OpenMode::SharedReadOnly);
    std::map<qint64, Currency> opening;
    // The map serves twice: it gives the opening balances and is the list of accounts that exist.
    for (const db::Row& a : db->query(QStringLiteral("SELECT code, opbal FROM ledger_acts")))
        opening[a.integer(QStringLiteral("code"))] = a.currency(QStringLiteral("opbal"));

    std::map<qint64, Currency> moved;  // per account: debits minus credits
    std::map<std::pair<QString, qint64>, std::set<QDate>> dates;
    std::map<std::pair<QString, qint64>, std::pair<Currency, Currency>> sides;
    for (const db::Row& r : db->query(QStringLiteral("SELECT * FROM daybok"))) {
        const qint64 id = r.integer(QStringLiteral("rec_counter"));
        const qint64 dr = r.integer(QStringLiteral("recact"));
        const qint64 cr = r.integer(QStringLiteral("payact"));
        const Currency amount = r.currency(QStringLiteral("amount"));
        const auto key =
            std::make_pair(r.text(QStringLiteral("vouctype")), r.integer(QStringLiteral("vno")));
        const QString where =
            QStringLiteral("row %1 (%2 %3)").arg(id).arg(key.first).arg(key.second);
        // A faulty row is reported but still summed below, so one bad row can lead to several
        // problems in the list.
        if (!opening.count(dr) || !opening.count(cr))
            problems << where + QStringLiteral(": an account that does not exist");
        if (dr == cr) problems << where + QStringLiteral(": the same account on both sides");
        if (amount.is_zero()) problems << where + QStringLiteral(": amount 0");
        if (key.second <= 0) problems << where + QStringLiteral(": no voucher number");
        // recact is the debited account and payact the credited one: a row of 1500 adds 1500 to
        // the first and takes 1500 from the second.
        moved[dr] += amount;
        moved[cr] -= amount;
        dates[key].insert(r.date(QStringLiteral("Date")));
        sides[key].first += amount;
        sides[key].second += amount;
    }
    // A set keeps equal dates once, so a size of 1 means that all rows of the voucher agree.
    for (const auto& [key, d] : dates)
        if (d.size() != 1)
            problems << QStringLiteral("%1 %2: rows on %3 dates")
                            .arg(key.first)
                            .arg(key.second)
                            .arg(d.size());
    for (const auto& [key, s] : sides)
        if (s.first != s.second)
            problems << QStringLiteral("%1 %2: debits differ from credits")
                            .arg(key.first)
                            .arg(key.second);
    Currency overall;
    for (const auto& [code, m] : moved) overall += m;
    if (!overall.is_zero())
        problems << QStringLiteral("the journal's debits differ from its credits");
    for (const auto& [code, open] : opening) {
        const auto stored = vouchers::journal::account_balance(*db, code);
        // An account without rows must still show its opening balance. Opening 100 with debits of
        // 50 and credits of 20 gives 130.
        const Currency expected = open + (moved.count(code) ? moved[code] : Currency{});
        // An account for which the store has no balance is a problem in itself and is not taken as
        // zero.
        if (!stored || *stored != expected)
            problems << QStringLiteral("account %1: balance %2, expected %3")
                            .arg(code)
                            .arg(stored ? stored->to_text4() : QStringLiteral("none"))
                            .arg(expected.to_text4());
    }
    return problems;
}

}  // namespace qb::testing
