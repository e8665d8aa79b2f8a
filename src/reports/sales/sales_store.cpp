/*
 * Runs the queries behind the sales and tax report windows and turns the rows into accounts,
 * choice lists, names and a verdict on a period. The functions take an open database and keep
 * nothing between calls, so they need no set order. Values are bound as parameters; the only SQL
 * text put in at run time is a column name from the table of sales kinds.
 */
#include "reports/sales/sales_store.h"

#include <algorithm>

namespace qb::sales_reports {

namespace {
// The round-off account: always a column of the sales-return register.
constexpr qint64 kRoundOff = 8;
}  // namespace

std::vector<RegisterAccount> register_accounts(db::Database& db, QChar register_class) {
    const QString cls(register_class);
    // The brackets matter in the first query: the class and ' * ' tests bind together, so account
    // 8 comes in even when its own cst is null or ' * '. Sorting is by text, so a cst of 10 stands
    // before 2.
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

PeriodLines period_lines(db::Database& db, SalesKind kind, const QDate& from, const QDate& to) {
    // The column comes from the kinds' table, never from input.
    const QString col = QString::fromLatin1(sales_kind(kind).column);
    // Filling %1 leaves %2 open, so one text serves both probes: the first puts nothing there, the
    // second an upper bound.
    const QString any = QStringLiteral(
                            "SELECT EXISTS (SELECT 1 FROM bills WHERE %1 > 0 AND "
                            "inv_date >= ?%2)")
                            .arg(col);
    if (!db.query_one(any.arg(QString()), {from})->at(0).toLongLong())
        return PeriodLines::NoneFromOn;
    // From after To: the period holds nothing and the report lists nothing.
    if (from > to) return PeriodLines::Listed;
    // The bound is the day after To, exclusive: for To 31 March the test is before 1 April, so a
    // value with a time of day on the 31st still counts.
    if (!db.query_one(any.arg(QStringLiteral(" AND inv_date < ?")), {from, to.addDays(1)})
             ->at(0)
             .toLongLong())
        return PeriodLines::NoneInPeriod;
    return PeriodLines::Listed;
}

std::optional<qint64> highest_bill_number(db::Database& db, BilwiseKind kind) {
    // max() over no rows, or over nulls alone, still gives one row holding null, so the row can be
    // read at once.
    const QVariant v = db.query_one(kind == BilwiseKind::Cash
                                        ? QStringLiteral("SELECT max(inv_no_cash) FROM bills")
                                        : QStringLiteral("SELECT max(inv_no_credit) FROM bills"))
                           ->at(0);
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

Choices product_choices(db::Database& db) {
    Choices out;
    for (const db::Row& r : db.query(QStringLiteral("SELECT mname, mcode, packing FROM medicines")))
        out.push_back({r.text(QStringLiteral("mname")) + QStringLiteral(" >> ") +
                           r.text(QStringLiteral("packing")),
                       r.integer(QStringLiteral("mcode"))});
    // A sorted list, as the window shows it.
    std::stable_sort(out.begin(), out.end(), [](const Choice& a, const Choice& b) {
        // The whole entry is compared, so packs of one name are ordered by packing; equal entries
        // keep the order they were read in.
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    return out;
}

QStringList doctor_names(db::Database& db) {
    QStringList out;
    for (const db::Row& r : db.query(QStringLiteral("SELECT doctors FROM doctors")))
        out << r.text(QStringLiteral("doctors"));
    return out;
}

QStringList patient_names(db::Database& db) {
    // With names A and B the recursion yields A, B and then null; the null ends it and is filtered
    // out. With no bills the first step is already null and the list is empty.
    QStringList out;
    // Each name found from the one before through the index, however many
    // lines carry it.
    for (const db::Row& r : db.query(QStringLiteral(
             "WITH RECURSIVE names(cuscode) AS (SELECT min(cuscode) FROM bills UNION ALL "
             "SELECT (SELECT min(cuscode) FROM bills WHERE cuscode > names.cuscode) FROM names "
             "WHERE names.cuscode IS NOT NULL) "
             "SELECT cuscode FROM names WHERE cuscode IS NOT NULL AND cuscode <> '-' "
             "AND cuscode <> ' '")))
        out << r.text(QStringLiteral("cuscode"));
    return out;
}

}  // namespace qb::sales_reports
