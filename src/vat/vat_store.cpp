/*
 * Runs the SQL that reprices batches, moves ledger accounts out of and into the purchase register,
 * and lists the distinct VAT rates in use. A listed rate has two decimals, and a band of half a
 * hundredth around it finds the stored rates that round to it. The lists are built by
 * walk_distinct, which jumps from one stored value to the next, and add_rate, which merges
 * neighbours that look alike. No function here begins or commits a transaction; that is left to
 * the caller.
 */
#include "vat/vat_store.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "vat/reprice.h"

namespace qb::vat {

namespace {

// A rate as it is listed is matched by every stored rate that shows as it:
// the half-open band around it at two decimals.
constexpr double kHalfCent = 0.005;

// The walk asks for values strictly above its start, so this has to lie below zero and negative
// rates too. numeric_limits min() would not do: for a double it is the smallest positive normal
// number.
constexpr double kBelowEveryRate = -std::numeric_limits<double>::max();

// Rounds to two decimals: 12.499 becomes 12.5 and 12.494 becomes 12.49.
double listed(double rate) { return std::round(rate * 100.0) / 100.0; }

}  // namespace

// The new unit rate is the MRP divided by the packing, with the tax taken out. An MRP of 112.50, a
// packing of 10 and a new rate of 12.5 give a divisor of 1.125 and a unit rate of 112.50 / 10 /
// 1.125 = 10.
RepriceResult reprice_from_mrp(db::Database& db, double old_rate, double new_rate) {
    const double from = listed(old_rate) - kHalfCent;
    const double to = listed(old_rate) + kHalfCent;
    const double divisor = (100.0 + new_rate) / 100.0;
    RepriceResult r;
    // This condition is the complement of the join in the update, so a batch in the band is either
    // kept or changed. The same test keeps a packing of 0 out of the division.
    r.kept = db.scalar(QStringLiteral("SELECT COUNT(*) FROM inventory i WHERE i.ch_vat >= ? "
                                      "AND i.ch_vat < ? AND NOT EXISTS (SELECT 1 FROM medicines m "
                                      "WHERE m.mcode = i.mcode AND val(m.packing) > 0)"),
                       {from, to})
                 .toLongLong();
    r.changed = db.exec(
        QStringLiteral(
            "UPDATE inventory SET "
            "unit_rate = number_to_money(money_to_number(inventory.mrp) / val(m.packing) / ?), "
            "ch_vat = ? FROM medicines m WHERE m.mcode = inventory.mcode "
            "AND val(m.packing) > 0 AND inventory.ch_vat >= ? AND inventory.ch_vat < ?"),
        {divisor, new_rate, from, to});
    return r;
}

namespace store {

QString vat_accounts_code(db::Database& company) {
    return company.scalar(QStringLiteral("SELECT vatacc_code FROM super")).toString();
}

QString vat_preparation_code(db::Database& company) {
    return company.scalar(QStringLiteral("SELECT vatprep_code FROM super")).toString();
}

// The class is both the condition and one of the columns overwritten, so a second call in a row
// finds no accounts.
void clear_purchase_register(db::Database& company) {
    company.exec(
        QStringLiteral("UPDATE ledger_acts SET kst = '-', cst = '-', addr1 = '-' "
                       "WHERE kst = 'P'"));
}

void write_register_column(db::Database& company, const RegisterColumn& c) {
    if (c.name) {
        company.exec(
            QStringLiteral("UPDATE ledger_acts SET Name = ?, Type = ?, kst = 'P', cst = ?, "
                           "addr1 = ? WHERE code = ?"),
            {QString::fromLatin1(c.name), c.group, QString::fromLatin1(c.column),
             QString::fromLatin1(c.heading), c.code});
    } else {
        // group and heading are not read in this branch, so an entry without a name may leave them
        // 0 and null.
        company.exec(QStringLiteral("UPDATE ledger_acts SET kst = 'P', cst = ? WHERE code = ?"),
                     {QString::fromLatin1(c.column), c.code});
    }
}

namespace {

// Walks the distinct values of a column in ascending order by repeated seeks:
// `next_sql` answers the least value above its last parameter (no row at the
// end), `start` is below every value.
template <typename Add>
void walk_distinct(db::Database& db, const QString& next_sql, db::Params params, double start,
                   Add add) {
    // Each value found replaces the last parameter, so the "greater than" placeholder must come
    // last in next_sql. Stored values 4, 4 and 12.5 give 4, then 12.5, then no row.
    params.push_back(start);
    db::Statement next(db, next_sql);
    for (;;) {
        next.reset();
        next.bind_all(params);
        if (!next.step() || next.is_null(0)) return;
        const QVariant v = next.row().at(0);
        // v is a copy and outlives the reset, so no cursor is open while add runs.
        next.reset();
        add(v);
        params.back() = v;
    }
}

// Only the last entry is compared, so the rates must arrive in ascending order. Stored rates of
// 12.5 and 12.501 both list as 12.5 and give one entry.
void add_rate(std::vector<double>& rates, double rate) {
    const double r = listed(rate);
    if (rates.empty() || rates.back() != r) rates.push_back(r);
}

}  // namespace

std::vector<double> batch_rates(db::Database& company, int op_from, int op_to, bool without_np) {
    // The kinds present are found first, then the rates of each. The start op_from - 0.5 makes
    // "greater than" include op_from itself, and being a double it cannot overflow at the lowest
    // int.
    std::vector<qint64> ops;
    walk_distinct(
        company,
        QStringLiteral("SELECT op FROM inventory WHERE op <= ? AND op > ? ORDER BY op LIMIT 1"),
        {op_to}, op_from - 0.5, [&](const QVariant& v) { ops.push_back(v.toLongLong()); });
    std::vector<double> all;
    for (qint64 op : ops)
        walk_distinct(company,
                      QStringLiteral("SELECT ch_vat FROM inventory WHERE op = ? AND ch_vat > ? "
                                     "ORDER BY ch_vat LIMIT 1"),
                      {op}, kBelowEveryRate,
                      [&](const QVariant& v) { all.push_back(v.toDouble()); });
    // Each kind's walk starts again from the bottom, so the joined list is not in order. Rates 4,
    // 12.5 and 4, 5 become 4, 4, 5, 12.5, which add_rate reduces to 4, 5, 12.5.
    std::sort(all.begin(), all.end());
    std::vector<double> rates;
    db::Statement real(company,
                       QStringLiteral("SELECT 1 FROM inventory WHERE op >= ? AND op <= ? AND "
                                      "ch_vat >= ? AND ch_vat < ? AND sup_code <> -1 LIMIT 1"));
    for (double v : all) {
        // The walks do not look at sup_code, so each rate must be backed by at least one batch
        // with another supplier code. The test covers the whole band: a value stays if one that
        // lists the same has such a batch.
        if (without_np) {
            real.reset();
            real.bind_all({op_from, op_to, listed(v) - kHalfCent, listed(v) + kHalfCent});
            const bool found = real.step();
            real.reset();
            if (!found) continue;
        }
        add_rate(rates, v);
    }
    return rates;
}

// A single walk is already ascending, so no sort is needed before add_rate. Lines with a null
// vat_tax are never met, as the comparison is not true for them.
std::vector<double> bill_line_rates(db::Database& company) {
    std::vector<double> rates;
    walk_distinct(
        company,
        QStringLiteral("SELECT vat_tax FROM bills WHERE vat_tax > ? ORDER BY vat_tax LIMIT 1"), {},
        kBelowEveryRate, [&](const QVariant& v) { add_rate(rates, v.toDouble()); });
    return rates;
}

}  // namespace store

}  // namespace qb::vat
