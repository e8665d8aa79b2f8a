#pragma once
// The VAT preparation's import of an old edition's masters and stock into the
// company file: new keys, old keys translated through maps of the rows
// written, and every batch classed into a VAT rate.

#include <QtGlobal>

#include "core/db/database.h"

namespace qb::vat {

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
// Imports the old file's masters and stock into the company file, inside the
// caller's event. Throws db::DbError.
ImportCounts import_old_file(db::Database& company, db::Database& old, const ImportOptions& o);

}  // namespace qb::vat
