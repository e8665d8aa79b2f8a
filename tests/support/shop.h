#pragma once
// The shop every test works in: a company file copied from the template into a
// fresh temporary program directory, with the shared state pointing at it.
//
//   qb::testing::Shop shop;                     // empty company: template rows only
//   const auto& s = shop.add_sample();          // a few products, batches, accounts
//   ... run the logic under test on shop.file() ...
//   EXPECT_TRUE(qb::testing::stock_agrees(shop.file()));    // support/books.h
//   EXPECT_TRUE(qb::testing::journal_balances(shop.file()));
//
// The add_* helpers write rows directly (one shared open each) so a test can
// arrange exactly the state it needs; they are not the program's own paths.

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <ostream>

#include "core/currency.h"
#include "core/db/database.h"
#include "support/temp_dir.h"

// Lets GoogleTest print QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace qb::testing {

// One stock batch as an input line writes it. Quantities are packs on purchase
// batches and units on opening-stock batches; `units_on_hand` defaults to
// (paid + free) x units per pack, which keeps the stock rule.
struct BatchRow {
    qint64 product = 0;
    QString batch = QStringLiteral("B1");
    QDate expiry = QDate(2030, 6, 1);
    QString packing = QStringLiteral("10");
    double paid = 0;
    double free = 0;
    Currency pur_rate;                       // per pack (per unit on opening stock)
    QString discount = QStringLiteral("0");  // extra1, purchase discount %
    double purchase_vat = 0;                 // sale_rate: the VAT % of the purchase line
    double sale_vat = 5;                     // ch_vat
    Currency mrp;                            // per pack
    Currency unit_rate;                      // selling rate per unit before VAT
    int op = 0;              // 0 purchase, 1 opening stock, 3 credit note, 4 delivery note
    qint64 supplier = 0;     // sup_code; -1 makes an N.P. batch
    qint64 register_no = 0;  // prno
    QDate input_date = QDate(2026, 4, 10);
    double units_on_hand = -1;  // a_sqty; < 0: computed from the quantities
};

// The keys of the rows add_sample() writes.
struct Sample {
    qint64 maker = 0;     // manufacturers.man_code
    qint64 crocin = 0;    // "Crocin 500", packing "10"
    qint64 dolo = 0;      // "Dolo 650", packing "15"
    qint64 zincovit = 0;  // "Zincovit", packing "15", no stock
    qint64 supplier = 0;  // ledger_acts.code of "Medi Distributors" (a supplier)
    qint64 debtor = 0;    // ledger_acts.code of "Ravi Stores" (a credit customer)
    qint64 customer = 0;  // customers.code of "Anita Rao"
    // Batches (inventory.counter):
    qint64 crocin_bought = 0;   // purchase: 10 + 1 packs of 10 at 10.00, 110 units
    qint64 crocin_opening = 0;  // opening stock: 40 units at 0.85 each
    qint64 dolo_bought = 0;     // purchase: 5 packs of 15 at 30.00, 10 % discount, 75 units
    qint64 dolo_np = 0;         // N.P. batch of Dolo, nothing sold from it yet
};

class Shop {
  public:
    Shop();
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;

    // The company data file (also the shared state's data_file_path).
    const QString& file() const { return file_; }
    // A shared connection for arranging and checking rows.
    std::unique_ptr<db::Database> open() const;
    QVariant value(const QString& sql, const db::Params& params = {}) const;
    qint64 count(const QString& sql, const db::Params& params = {}) const;

    // Masters.
    qint64 add_maker(const QString& name, const QString& short_name, qint64 sup1 = 0);
    qint64 add_category(const QString& name);
    qint64 add_product(const QString& name, const QString& packing, qint64 maker = 0,
                       qint64 category = 0, qint64 group = 0);
    qint64 add_customer(const QString& name);
    // A ledger account under a group; its code is the next free one above 5000.
    qint64 add_account(const QString& name, qint64 group);
    // A supplier account (under "Drug Suppliers", a group of the supplier root 23).
    qint64 add_supplier(const QString& name);
    // A credit customer's account (under Sundry Debtors, 24).
    qint64 add_debtor(const QString& name);

    // Stock.
    qint64 add_batch(const BatchRow& b);
    // A bare batch holding `units` and nothing else (for the masters' "has
    // stock" questions; it does not keep the stock rule of bought units).
    void add_batch(qint64 product, double units);

    // A few products, batches, a supplier, a credit customer and a customer.
    // Call once; the books agree afterwards.
    const Sample& add_sample();
    const Sample& sample() const { return sample_; }

    // Copies the report layouts of the source tree into the program directory.
    void copy_layouts() const;

    TempProgramDir dir;

  private:
    QString file_;
    qint64 next_account_ = 5000;
    Sample sample_;
};

}  // namespace qb::testing
