#pragma once
// A small shop for the voucher tests: a company file with a bank account, two
// parties and a supplier, the shared state pointing at it, and the inputs of
// a voucher line.

#include <QString>
#include <ostream>

#include "core/db/database.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"
#include "vouchers/voucher_entry.h"

// Texts in test failures read as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace qb::testing {

class VoucherShop {
  public:
    VoucherShop();
    const QString& file() const { return file_; }
    std::unique_ptr<db::Database> open() const;
    QVariant value(const QString& sql, const db::Params& params = {}) const;
    void exec(const QString& sql, const db::Params& params = {}) const;
    qint64 add_account(const QString& name, qint64 group, const QString& city = QStringLiteral("-"),
                       double opbal = 0);
    int rows() const;  // daybok rows

    // The operation environment: this shop, user 1, a year from April 2026.
    vouchers::VoucherContext context() const;
    // A valid line: cash credited, the party debited, 100 on 10/12/26.
    vouchers::VoucherInputs line(qint64 credit, qint64 debit,
                                 const QString& amount = QStringLiteral("100")) const;

    TempProgramDir dir;
    qint64 cash = 1;
    qint64 bank = 0;
    qint64 party = 0;     // "Arun Medicals", Salem
    qint64 supplier = 0;  // "Pharma Dist", no city

  private:
    QString file_;
};

}  // namespace qb::testing
