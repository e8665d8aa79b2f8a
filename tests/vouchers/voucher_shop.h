#pragma once
// The shop of the voucher tests: the shared shop with a bank account, a
// credit customer with a city and a supplier without one, the shared state
// pointing at it, and the inputs of a voucher line.

#include <gtest/gtest.h>

#include <QString>

#include "core/report/document.h"
#include "core/report/report_control.h"
#include "support/shop.h"
#include "vouchers/voucher_entry.h"

namespace qb::testing {

// One journal row written directly, for bills and their settlements.
struct Posting {
    Posting(QString type_, qint64 vno_, qint64 debit_, qint64 credit_, QString amount_,
            QString billno_ = QStringLiteral("-"), QDate due_ = {}, qint64 adj1_ = 0,
            QString adj1_type_ = {}, QString add2_ = QStringLiteral("0"),
            QDate date_ = QDate(2026, 5, 1))
        : type(std::move(type_)),
          vno(vno_),
          debit(debit_),
          credit(credit_),
          amount(std::move(amount_)),
          billno(std::move(billno_)),
          due(due_),
          adj1(adj1_),
          adj1_type(std::move(adj1_type_)),
          add2(std::move(add2_)),
          date(date_) {}
    QString type;
    qint64 vno;
    qint64 debit;   // recact
    qint64 credit;  // payact
    QString amount;
    QString billno;
    QDate due;  // none when invalid
    qint64 adj1;
    QString adj1_type;
    QString add2;
    QDate date;
};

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
    void copy_layouts() const { shop_.copy_layouts(); }
    qint64 post(const Posting& p) const;  // returns rec_counter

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

// Captures what report runs deliver while it lives.
struct Printed {
    std::vector<QString> texts;
    std::vector<int> destinations;
    std::vector<QString> layouts;
    report::ScopedDestination scope{[this](const report::Delivery& d, QString*) {
        texts.push_back(report::to_text(d.document));
        destinations.push_back(d.destination);
        layouts.push_back(d.layout);
        return true;
    }};
};

// Compares a text with a golden file of the voucher tests; QB_UPDATE_GOLDEN=1
// writes it instead.
void expect_golden(const QString& name, const QString& actual);

// The journal checks of the shared books, and the journal store's account
// balance against a sum made apart.
::testing::AssertionResult books_agree(const QString& file);

}  // namespace qb::testing
