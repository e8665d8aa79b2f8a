#include "reports/sales/sales_store.h"

namespace qb::sales_reports {

namespace {
// The round-off account: always a column of the sales-return register.
constexpr qint64 kRoundOff = 8;
}  // namespace

std::vector<RegisterAccount> register_accounts(db::Database& db, QChar register_class) {
    const QString cls(register_class);
    const db::Rows rows =
        register_class == u'C'
            ? db.query(QStringLiteral("SELECT code, cst, addr1 FROM ledger_acts "
                                      "WHERE code = ? OR (kst = ? AND cst <> ' * ') "
                                      "ORDER BY cst, code"),
                       {kRoundOff, cls})
            : db.query(QStringLiteral("SELECT code, cst, addr1 FROM ledger_acts "
                                      "WHERE kst = ? AND cst <> ' * ' ORDER BY cst, code"),
                       {cls});
    std::vector<RegisterAccount> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows)
        out.push_back({r.integer(QStringLiteral("code")), r.text(QStringLiteral("cst")),
                       r.value(QStringLiteral("addr1"))});
    return out;
}

Choices register_account_list(db::Database& db) {
    Choices out;
    for (const db::Row& r : db.query(QStringLiteral("SELECT code, name, city FROM ledger_acts"))) {
        const QString entry =
            r.text(QStringLiteral("name")) + u' ' + r.text(QStringLiteral("city"));
        out.push_back({entry.toUpper(), r.integer(QStringLiteral("code"))});
    }
    return out;
}

}  // namespace qb::sales_reports
