#pragma once
// A company file in a temporary program directory, with the shared state
// pointing at it, and a few rows the customer and staff tests share.

#include <QString>
#include <ostream>

#include "core/db/database.h"
#include "support/temp_dir.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace qb::testing {

class Shop {
  public:
    Shop();
    QString path() const { return path_; }
    QString dir() const { return dir_.path(); }
    // A connection for checking what was written.
    std::unique_ptr<db::Database> open() const;
    qint64 count(const QString& sql, const db::Params& p = {}) const;
    qint64 add_product(const QString& name, const QString& packing) const;
    // Copies the layouts of the source tree into the program directory.
    void copy_layouts() const;

  private:
    TempProgramDir dir_;
    QString path_;
};

}  // namespace qb::testing
