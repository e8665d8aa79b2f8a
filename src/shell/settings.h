#pragma once
// Master's Details: the firm's details and the three settings kept in the one
// `super` row, read under a shared read-only open and saved as one event.

#include <QString>

#include "core/module1.h"
#include "core/outcome.h"
#include "shell/settings_records.h"

namespace qb::shell {

// Where a refusal of Master's Details sends the window.
enum class MasterFocus {
    None,
    FirmName,
    CloseWindow,  // the file has no settings row: the window closes
};
using MasterOutcome = qb::BasicOutcome<MasterFocus>;

struct MasterLoad {
    MasterOutcome outcome;
    MasterDetails details;
};

// Reads the settings row under a shared read-only open.
MasterLoad load_master_details(const QString& data_file, const db::RetryPolicy& policy = {});

// The items per bill as stored: the box's numeric value, 20 when that is 0.
int items_per_bill_value(const QString& box_text);

// SAVE: refuses an empty firm name; stores the trimmed details ("-" for an
// empty one), the items per bill and the three settings as one event, then
// applies the batch list, the VAT restriction and the items per bill to the
// shared state at once (the MRP basis waits for the next login).
MasterOutcome save_master_details(const QString& data_file, const MasterDetails& typed, Module1& m,
                                  const db::RetryPolicy& policy = {});

}  // namespace qb::shell
