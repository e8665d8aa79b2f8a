#pragma once
// The shop of the voucher tests: the shared shop with a bank account, a
// credit customer with a city and a supplier without one, the shared state
// pointing at it, and the inputs of a voucher line.

#include <gtest/gtest.h>

#include <QString>

#include "support/shop.h"
#include "vouchers/voucher_entry.h"

namespace qb::testing {

class VoucherShop {
  public:
    VoucherShop();
    const QString& file() const { return shop_.file(); }
    std::unique_ptr<db::Database> open() const { return shop_.open(); }
    QVariant value(const QString& sql, const db::Params& params = {}) const;
    void exec(const QString& sql, const db::Params& params = {}) const;
    qint64 add_account(const QString& name, qint64 group, const QString& city = QStringLiteral("-"),
                       double opbal = 0);
    int rows() const;  // daybok rows

    // The operation environment: this shop, user 1, a year from April 2026.
    vouchers::VoucherContext context() const;
    // A valid line on 10/12/26: `credit` credited, `debit` debited.
    vouchers::VoucherInputs line(qint64 credit, qint64 debit,
                                 const QString& amount = QStringLiteral("100")) const;

  private:
    Shop shop_;

  public:
    TempProgramDir& dir;
    qint64 cash = 1;
    qint64 bank = 0;
    qint64 party = 0;     // "Arun Medicals", Salem
    qint64 supplier = 0;  // "Pharma Dist", no city
};

// The journal checks of the shared books, and the journal store's account
// balance against a sum made apart.
::testing::AssertionResult books_agree(const QString& file);

}  // namespace qb::testing
