#pragma once
// The SQL of the VAT preparation: the company file's side (refusals, the
// deletes, the rows written, the settings) and the reads of the private copy
// of the old edition's file. Every function takes open handles.

#include <QString>

#include "core/db/database.h"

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

struct ImportOptions {
    bool under_cot = false;
    bool ayurvedic = false;
    bool transfer_suppliers = false;
};
struct ImportCounts {
    qint64 skipped_makers = 0;      // products whose manufacturer did not come over
    qint64 skipped_categories = 0;  // products whose category did not come over
    qint64 skipped_batches = 0;     // batches without an imported product, or without MRP
    qint64 products = 0;
    qint64 batches = 0;
};
// Imports the old file's masters and stock into the company file, with new
// keys; old keys are translated through maps of the rows written. Throws
// db::DbError.
ImportCounts import_old_file(db::Database& company, db::Database& old, const ImportOptions& o);

}  // namespace qb::vat::store
