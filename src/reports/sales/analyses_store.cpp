#include "reports/sales/analyses_store.h"

#include "billing/bill_document.h"

namespace qb::sales_reports::analyses_store {

namespace {

// A choice for each row of `sql`, which reads a code, then a name. The
// products are 20,000 rows: each is read column by column, not as a row.
Choices coded(db::Database& db, const QString& sql) {
    Choices out;
    db::Statement st(db, sql);
    while (st.step()) out.push_back({st.text(1), st.integer(0)});
    return out;
}

}  // namespace

Choices manufacturers(db::Database& db, bool ordered) {
    return coded(db, ordered ? QStringLiteral("SELECT man_code, man_name FROM manufacturers "
                                              "ORDER BY man_name")
                             : QStringLiteral("SELECT man_code, man_name FROM manufacturers"));
}

Choices products(db::Database& db) {
    return coded(db, QStringLiteral("SELECT mcode, mname FROM medicines ORDER BY mname"));
}

Choices products_with_packing(db::Database& db) {
    Choices out;
    db::Statement st(db,
                     QStringLiteral("SELECT mname, mcode, packing FROM medicines ORDER BY mname"));
    while (st.step())
        out.push_back({st.text(0) + QStringLiteral(" >> ") + st.text(2), st.integer(1)});
    return out;
}

QStringList bill_doctors(db::Database& db) {
    // The names in order, each found by one step along the index on the
    // doctor column (never by reading every line): lines without a doctor
    // first (one empty entry), then from one name to the next.
    QStringList out;
    if (!db.scalar(QStringLiteral("SELECT 1 FROM bills WHERE doctor IS NULL OR doctor = '' "
                                  "LIMIT 1"))
             .isNull())
        out << QString();
    db::Statement next(db, QStringLiteral("SELECT MIN(doctor) FROM bills WHERE doctor > ?"));
    QString after = QStringLiteral("");
    for (;;) {
        next.reset();
        next.bind(1, after);
        if (!next.step() || next.is_null(0)) break;
        after = next.text(0);
        out << after;
    }
    return out;
}

Choices employees(db::Database& db) {
    return coded(db, QStringLiteral("SELECT code, name FROM employee ORDER BY name"));
}

Choices categories(db::Database& db) {
    return coded(db, QStringLiteral("SELECT code, name FROM category ORDER BY name"));
}

QStringList batches_sold(db::Database& db, qint64 product) {
    QStringList out;
    db::Statement st(db, QStringLiteral("SELECT DISTINCT batch FROM bills WHERE medcode = ?"));
    st.bind(1, product);
    while (st.step()) out << st.text(0);
    return out;
}

std::vector<CashDay> cash_days(db::Database& db, const QDate& from, const QDate& to, int tax_mode) {
    std::vector<CashDay> out;
    if (from > to) return out;
    db::Statement st(db, QStringLiteral("SELECT inv_date, rate, sqty, mrp, vat_tax, vat_amt, "
                                        "tax_rate, packing FROM bills "
                                        "WHERE inv_date >= ? AND inv_date < ? AND +inv_no_cash > 0 "
                                        "ORDER BY inv_date"));
    st.bind(1, from);
    st.bind(2, to.addDays(1));
    while (st.step()) {
        // Read column by column: a year holds half a million lines.
        const QDate day = st.date(0);
        // The line's amount as its bill shows it.
        const Currency shown = billing::stored_line_amount(st, 1, tax_mode);
        if (out.empty() || out.back().day != day) out.push_back({day, Currency{}});
        out.back().amount += shown;
    }
    return out;
}

db::Rows credit_note_lots(db::Database& db, const QDate& day) {
    return db.query(QStringLiteral("SELECT pur_rate, extra1, sale_rate, pur_sqty, pur_fqty "
                                   "FROM inventory WHERE op = 3 AND pur_bill_dt >= ? AND "
                                   "pur_bill_dt < ?"),
                    {day, day.addDays(1)});
}

}  // namespace qb::sales_reports::analyses_store
