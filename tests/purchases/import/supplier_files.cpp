/*
 * Builds a supplier's bill database for the import tests, row by row. The constructor creates the
 * file with its tables, and the other methods insert through the one connection the object holds.
 * They return the object itself, so calls can be chained. Journal rows need a file that was made
 * with its journal table.
 */
#include "supplier_files.h"

#include <QStringList>

namespace qb::testing {

SupplierFile::SupplierFile(const QString& path, bool with_journal)
    : db_(db::Database::create(path)) {
    db_->exec(QStringLiteral(
        "CREATE TABLE bill (prod TEXT, PACK TEXT, Count INTEGER, dn_no TEXT, dn_date DATE, "
        "inv_no_CASH INTEGER, inv_no_credit INTEGER, inv_date DATE, cuscode INTEGER, "
        "medcode INTEGER, batch TEXT, exp_dt DATE, sqty REAL, fqty REAL, rate REAL, disc REAL, "
        "mrp REAL, dbref INTEGER, invt_ref INTEGER, db_act3 INTEGER, db_amt3 REAL, "
        "db_act4 INTEGER, db_amt4 REAL, tax_rate REAL, tax_act INTEGER, sale_act INTEGER, "
        "op INTEGER, modify INTEGER, packing TEXT, srno INTEGER, inv_no_debit INTEGER, "
        "dn_cat INTEGER, pc REAL, rate2 REAL, rcst1 REAL, userid INTEGER, del_boy TEXT, "
        "btime TEXT, CONVERT INTEGER, mrp_bill INTEGER)"));
    if (with_journal)
        db_->exec(
            QStringLiteral("CREATE TABLE accs (vno INTEGER, recact INTEGER, payact INTEGER, "
                           "amount REAL, less1_amt REAL, due_dt DATE)"));
}

SupplierFile& SupplierFile::line(std::initializer_list<Field> fields) {
    QStringList names, marks;
    db::Params values;
    // Names, marks and values grow in step, so the nth mark binds the nth value: prod and sqty
    // give "(prod,sqty) VALUES (?,?)". At least one field is needed, as SQLite rejects empty
    // column and value lists.
    for (const auto& [name, value] : fields) {
        names << QString::fromLatin1(name);
        marks << QStringLiteral("?");
        values.push_back(value);
    }
    db_->exec(
        QStringLiteral("INSERT INTO bill (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')),
        values);
    return *this;
}

// The side decides the column: a debit on 7 stores recact 7 and payact 101, a credit on 7 the
// reverse. The rows all share voucher number 1.
SupplierFile& SupplierFile::journal(bool debit, int account, double amount, double less1_amt,
                                    const QDate& due) {
    db_->exec(QStringLiteral("INSERT INTO accs (vno, recact, payact, amount, less1_amt, due_dt) "
                             "VALUES (1, ?, ?, ?, ?, ?)"),
              {debit ? account : 101, debit ? 101 : account, amount, less1_amt, due});
    return *this;
}

SupplierFile& SupplierFile::lines(int n) {
    // Without the surrounding transaction each INSERT would commit by itself, which is slow for a
    // large bill.
    db_->exec_script(QStringLiteral("BEGIN"));
    // Only the product name and the batch vary with i; the other fields are the same on each line.
    for (int i = 1; i <= n; ++i)
        line({{"prod", QStringLiteral("PRODUCT %1 TAB").arg(i)},
              {"PACK", QStringLiteral("10'S")},
              {"inv_no_CASH", 77},
              {"inv_date", QDate(2026, 11, 3)},
              {"batch", QStringLiteral("B%1").arg(i)},
              {"exp_dt", QDate(2028, 6, 1)},
              {"sqty", 10},
              {"fqty", 1},
              {"rate", 12.5},
              {"disc", 2},
              {"mrp", 18.75},
              {"tax_rate", 5},
              {"mrp_bill", 0}});
    db_->exec_script(QStringLiteral("COMMIT"));
    return *this;
}

}  // namespace qb::testing
