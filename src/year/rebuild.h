#pragma once
// The rebuild commands: values stored beside the documents written again
// from the documents alone, so that a second run gives the same file.
//
// Each is one event: one exclusive open (retried by the policy while another
// station holds the file) and one transaction, wholly done or wholly absent;
// a failure says so and never reports the command done. Questions are the
// window's, asked before the call.

#include <QString>
#include <cstdint>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::year {

// Update Credit Bills (the super user's alone): the credit bills' sales
// entries deleted and written again, one per saved credit bill, each for the
// amount SAVE posts (the sum of its lines' two-decimal amounts under the
// file's tax mode). Sales vouchers keyed by hand stay. Done says "COMPLETED".
Outcome update_credit_bills(const QString& data_file, std::int32_t user_id,
                            const db::RetryPolicy& policy = {});

// Update Product Cost: every sold line's cost per unit from its batch. Done
// says "RECORDS UPDATED."; a file without batches says "NO STOCK INPUT FOUND.".
Outcome update_product_cost(const QString& data_file, const db::RetryPolicy& policy = {});

// Update Records (the super user's alone): marks opening-stock batches put in
// before the typed day (dd/MM/yy or dd/MM/yyyy) and purchase batches posted to
// the journal. Text that is no date says "INCORRECT DATE"; done says "DONE".
Outcome update_records(const QString& data_file, std::int32_t user_id, const QString& typed_date,
                       const db::RetryPolicy& policy = {});

}  // namespace qb::year
