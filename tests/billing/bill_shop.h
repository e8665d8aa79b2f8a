#pragma once
// The shared shop, with what the billing tests arrange beyond it: a product's
// stock level and rack, a batch's bar code, lock and N.P. units, the ADD
// environment, and the lines of a bill entry taken from a listed batch.

#include <QDate>
#include <QString>

#include "billing/bill_document.h"
#include "billing/bill_entry.h"
#include "support/books.h"
#include "support/shop.h"

namespace qb::testing {

struct BatchSpec {
    QString batch = QStringLiteral("B1");
    QDate expiry = QDate(2028, 6, 1);
    double paid = 10;  // packs; the units on hand follow from them
    double free = 0;
    QString packing = QStringLiteral("10");
    double units = -1;  // a_sqty when set (it may then break the stock rule)
    double rate = 10;   // unit_rate
    double mrp = 120;   // per pack
    double vat = 12.5;  // ch_vat
    int op = 0;
    qint64 supplier = 1;                     // -1: an N.P. batch
    double pur_rate = 100;                   // per pack
    QString discount = QStringLiteral("0");  // extra1
    bool locked = false;                     // purchased
    qint64 bar_code = 0;
};

class BillShop : public Shop {
  public:
    // The super user, a year from April 2026, 20 items a bill.
    BillShop();
    void exec(const QString& sql, const db::Params& params = {}) const;
    qint64 add_product(const QString& name, const QString& packing, double stock_level = 0,
                       qint64 maker = 0, qint64 group = 0);
    qint64 add_maker(const QString& name);
    qint64 add_batch(qint64 product, const BatchSpec& b = {});
    // A number column of a batch (a_sqty, t_sqty, ...).
    double batch_units(const char* column, qint64 counter) const;
    // The ADD environment of this shop, today 13/12/2026.
    billing::AddContext context() const;
    // The document operations' environment: the logged-in user, every right.
    billing::DocumentContext documents(billing::BillKind kind) const;
};

// Answers every question Yes (or No).
bool yes(const msg::Message&);
bool no(const msg::Message&);

// Keys a line of `quantity` units from batch row `index` of the product's
// batch list into the bill, as ADD does; the line's grid row.
int key_line(billing::BillState& s, const BillShop& shop, qint64 product, const QString& quantity,
             int index = 0);
// Keys a line sold from an existing N.P. batch.
int key_np_line(billing::BillState& s, const BillShop& shop, qint64 np_batch,
                const QString& quantity);

// A line entry for batch row `index` of the state's batch list.
billing::LineEntry entry_for(const billing::BillState& s, int index, const QString& quantity,
                             const QDate& bill_date = QDate(2026, 12, 13));
// Lists the product's batches into the state as the ">.." button does.
void list_into(billing::BillState& s, const QString& file, qint64 product);

}  // namespace qb::testing
