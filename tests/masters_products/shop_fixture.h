#pragma once
// A company file with a few manufacturers, categories, suppliers and products.

#include <QDate>
#include <QString>

#include "core/db/database.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

namespace qb::testing {

class Shop {
public:
    Shop();
    const QString& file() const { return file_; }
    // Direct access for arranging and checking rows.
    std::unique_ptr<db::Database> open() const;
    qint64 add_maker(const QString& name, const QString& short_name, qint64 sup1 = 0);
    qint64 add_category(const QString& name);
    qint64 add_product(const QString& name, const QString& packing, qint64 maker = 0,
                       qint64 category = 0, qint64 group = 0);
    // A supplier account (its group's parent is the supplier group).
    qint64 add_supplier(const QString& name);
    void add_batch(qint64 product, double units);
    QVariant value(const QString& sql, const db::Params& params = {}) const;

    TempProgramDir dir;

private:
    QString file_;
    qint64 next_account_ = 5000;
};

}  // namespace qb::testing
