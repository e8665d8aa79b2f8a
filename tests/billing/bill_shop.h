#pragma once
// A small shop for the billing tests: a company file with products and
// batches, the shared state pointing at it, and the stock rule checked
// against the lines written.

#include <QDate>
#include <QString>
#include <map>

#include "billing/bill_entry.h"
#include "core/db/database.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

namespace qb::testing {

struct BatchSpec {
    QString batch = QStringLiteral("B1");
    QDate expiry = QDate(2028, 6, 1);
    double units = 100;  // a_sqty
    double rate = 10;    // unit_rate
    double mrp = 120;    // per pack
    double vat = 12.5;   // ch_vat
    int op = 0;
    qint64 supplier = 1;                     // -1: an N.P. batch
    double pur_rate = 100;                   // per pack
    QString discount = QStringLiteral("0");  // extra1
    double paid = 10;                        // pur_sqty
    double free = 0;                         // pur_fqty
    QString packing = QStringLiteral("10");
    bool locked = false;  // purchased
    qint64 bar_code = 0;
    double sold_np = 0;  // t_sqty
};

class BillShop {
  public:
    BillShop();
    const QString& file() const { return file_; }
    std::unique_ptr<db::Database> open() const;
    QVariant value(const QString& sql, const db::Params& params = {}) const;
    void exec(const QString& sql, const db::Params& params = {}) const;

    qint64 add_product(const QString& name, const QString& packing, double stock_level = 0,
                       qint64 maker = 0, qint64 group = 0);
    qint64 add_maker(const QString& name);
    qint64 add_batch(qint64 product, const BatchSpec& b = {});

    // The ADD environment: this shop, the super user, a year from April 2026,
    // today 13/12/2026.
    billing::AddContext context() const;

    // The stock rule: every registered batch's units on hand plus the units of
    // its lines equal what it started with; every N.P. batch's units sold equal
    // its lines' units. Returns the problems found.
    QStringList stock_problems() const;

    TempProgramDir dir;

  private:
    QString file_;
    std::map<qint64, double> start_;  // units each registered batch started with
};

// A line entry for batch row `index` of the state's batch list.
billing::LineEntry entry_for(const billing::BillState& s, int index, const QString& quantity,
                             const QDate& bill_date = QDate(2026, 12, 13));
// Lists the product's batches into the state as the ">.." button does.
void list_into(billing::BillState& s, const QString& file, qint64 product);

}  // namespace qb::testing
