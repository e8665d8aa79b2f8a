#pragma once
// The VAT preparation: the current company file's masters and stock made
// again from the data file of an old edition made before VAT. It is meant to
// run once and can lock itself; a locked file needs the re-run access code.
//
// The old file (Access or SQLite, told by its first bytes) is first copied
// into a private SQLite file of this program; then one event on the company
// file deletes what is replaced, imports the old rows with new keys, classes
// every batch into a VAT rate and switches the file to VAT mode: whole, or
// absent and said. The super user's alone.

#include <QString>
#include <cstdint>
#include <optional>

#include "core/db/database.h"
#include "core/outcome.h"
#include "purchases/supplier_bill.h"
#include "vat/old_file_import.h"

namespace qb::vat {

enum class PrepareField { None, Path };
using PrepareOutcome = BasicOutcome<PrepareField>;

// The menu's access code: true when `typed` is the VAT-preparation code of
// the company file, for the super user only.
bool preparation_code_matches(const QString& data_file, std::int32_t user_id, const QString& typed,
                              const db::RetryPolicy& policy = {});

// Whether a run needs the re-run code (super.ready is -1); nullopt when the
// file could not be read.
std::optional<bool> preparation_locked(const QString& data_file,
                                       const db::RetryPolicy& policy = {});

struct PrepareRequest {
    QString old_file;  // as typed
    ImportOptions options;
    std::optional<QString> rerun_code;  // the answer when the file is locked
};
struct PrepareResult {
    PrepareOutcome outcome;  // done: the skip note to show
    ImportCounts counts;
};
// Make File For VAT, after its question was answered Yes. `src` says where
// the private copy goes and which helper reads an Access file.
PrepareResult prepare_for_vat(const QString& data_file, std::int32_t user_id,
                              const PrepareRequest& request, purchases::ImportSource src,
                              const db::RetryPolicy& policy = {});

// The note shown after a run: the products and batches that were skipped.
msg::Message skip_note(const ImportCounts& counts);

// Locks the preparation against a second run (the closing question's Yes).
Outcome lock_preparation(const QString& data_file, std::int32_t user_id,
                         const db::RetryPolicy& policy = {});

}  // namespace qb::vat
