#pragma once
// The SQL of the VAT preparation: the company file's side (refusals, the
// deletes, the rows written, the settings) and the reads of the private copy
// of the old edition's file. Every function takes open handles.

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/db/database.h"

namespace qb::schema {
struct Table;
}

namespace qb::vat::store {

// True when super.ready holds the lock (-1).
bool preparation_locked(db::Database& company);
// True when the file holds bill lines or journal rows.
bool holds_sales_or_vouchers(db::Database& company);
// Deletes the masters and the stock that the preparation replaces: every
// category, batch, product, manufacturer, doctor and composition, and the
// accounts above the default ones.
void delete_replaced_rows(db::Database& company);
// VAT mode from the next login.
void switch_to_vat_mode(db::Database& company);
// super.ready = -1.
void lock_preparation(db::Database& company);

// The import of an old file's rows (old_file_import.h) reads and writes
// through these.

// A row's fields by name, in the order they are written.
using Fields = std::vector<std::pair<QString, QVariant>>;

// The rows of one table of the old file, read in their stored order, with the
// fields found by name once. A table the file lacks has no rows.
class OldRows {
  public:
    OldRows(db::Database& old, const QString& table);
    ~OldRows();
    bool next();
    bool has(const QString& field) const;
    QVariant operator[](const QString& field) const;  // null when the table lacks it
    double num(const QString& field) const;           // the field read as a number
  private:
    std::unique_ptr<db::Statement> st_;
    db::Row row_;
};

// Writes rows into one table of the company file, a statement per set of
// fields, each value taken to the type the column declares.
class RowWriter {
  public:
    RowWriter(db::Database& db, const QString& table);
    ~RowWriter();
    // Adds the old row's field of the same name, when the old table has it.
    void copy(Fields& f, const OldRows& s, std::initializer_list<const char*> names) const;
    qint64 insert(const Fields& f);  // the new row's key

  private:
    db::Database& db_;
    QString table_;
    const schema::Table* decl_ = nullptr;
    std::map<QString, std::unique_ptr<db::Statement>> statements_;
};

// True when the doctors' list holds the name.
bool has_doctor(db::Database& company, const QString& name);

}  // namespace qb::vat::store
