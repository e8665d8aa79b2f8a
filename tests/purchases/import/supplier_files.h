#pragma once
// Supplier bill files made by the tests: an SQLite file with the sender's
// `bill` table (every field of the layout but `octroi` and `net_octroi`, as an
// older sender writes it) and, unless told otherwise, its `accs` table.

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/db/database.h"

namespace qb::testing {

class SupplierFile {
  public:
    explicit SupplierFile(const QString& path, bool with_journal = true);
    using Field = std::pair<const char*, QVariant>;
    // One `bill` row with the fields given; the others stay Null.
    SupplierFile& line(std::initializer_list<Field> fields);
    // One `accs` row: a credit (payact) or a debit (recact) on the sender's
    // `account`, against its customer account 101.
    SupplierFile& journal(bool debit, int account, double amount, double less1_amt,
                          const QDate& due);
    // `n` ordinary lines in one transaction (for a large bill).
    SupplierFile& lines(int n);

  private:
    std::unique_ptr<db::Database> db_;
};

}  // namespace qb::testing
