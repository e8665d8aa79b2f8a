#pragma once
// Purchase bills for the benchmarks that write them: a new bill's unsaved
// batches as ADD leaves them, and the bill as SAVE reads it from the window.

#include <QFile>
#include <QString>
#include <vector>

#include "core/db/database.h"
#include "five_years.h"
#include "purchases/purchase_register.h"

namespace qb::bench {

// A new bill's unsaved batches of the products (one serial); their keys.
inline std::vector<qint64> key_purchase_lines(const QString& path,
                                              const std::vector<qint64>& products) {
    auto db = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 srno =
        db->scalar(QStringLiteral("SELECT coalesce(max(srno), 0) + 1 FROM inventory")).toLongLong();
    db::Statement st(
        *db, QStringLiteral("INSERT INTO inventory (mcode, batch, exp_dt, packing, pur_sqty, "
                            "pur_fqty, pur_rate, sale_rate, a_sqty, sup_code, op, srno, "
                            "usercode, mrp, unit_rate, extra1, vdate, tax_type2, tax_type3) "
                            "VALUES (?, 'NEW', '2028-06-01', '10', 10, 2, 1000000, 5, 120, "
                            "0, 0, ?, 1, 1500000, 120000, '10.00', '2026-05-01', 1, 0)"));
    std::vector<qint64> keys;
    for (qint64 product : products) {
        st.bind_all({product, srno});
        st.exec();
        keys.push_back(db->last_insert_id());
    }
    db->close();
    return keys;
}

// The bill of those batches: three classes with charges, a deduction and a
// round-off (8 journal rows).
inline purchases::PurchaseBill purchase_bill(const std::vector<qint64>& keys, qint64 supplier,
                                             const QString& bill_no = QStringLiteral("MD/1")) {
    using namespace purchases;
    PurchaseBill b;
    for (qint64 k : keys) {
        b.batch_cells.push_back(QStringLiteral("NEW"));
        b.counter_cells.push_back(QString::number(k));
    }
    b.supplier = supplier;
    b.bill_no = bill_no;
    b.bill_date = b.voucher_date = b.due_date = QStringLiteral("02/05/26");
    const auto& boxes = posting_boxes();
    for (size_t i = 0; i < boxes.size(); ++i) b.accounts.accounts[i] = boxes[i].account;
    for (const auto& [box, amount] :
         std::vector<std::pair<const char*, const char*>>{{"Text20", "54000.00"},
                                                          {"Text12", "2700.00"},
                                                          {"Text21", "900.00"},
                                                          {"Text23", "121.50"},
                                                          {"Text24", "300"},
                                                          {"Text18", "25"},
                                                          {"Text19", "12"},
                                                          {"Text22", "-0.50"}})
        b.accounts.amounts[static_cast<size_t>(posting_box_index(QLatin1String(box)))] =
            QLatin1String(amount);
    b.accounts.mrp_total_5 = QStringLiteral("90000.00");
    return b;
}

// A working copy removed with its journal when the benchmark ends.
struct RemovedAtExit {
    QString path;
    ~RemovedAtExit() {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
    }
};

// A working copy of the five-year file for a benchmark that writes, with the
// supplier its bills and notes go to; made once per run, removed at its end.
struct SupplierFile {
    RemovedAtExit copy{working_copy(five_year_file())};
    const QString& path = copy.path;
    qint64 supplier = 0;
    SupplierFile() {
        auto db = db::Database::open(path, db::OpenMode::Shared);
        supplier = db->scalar(QStringLiteral("SELECT max(code) FROM ledger_acts")).toLongLong();
    }
};
inline SupplierFile& supplier_file() {
    static SupplierFile w;
    return w;
}

}  // namespace qb::bench
