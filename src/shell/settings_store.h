#pragma once
// The firm's details and the three settings kept in Master's Details: reading
// the one `super` row and saving it back under the exclusive open.

#include <QString>
#include <array>
#include <optional>

#include "core/db/database.h"
#include "core/module1.h"

namespace qb::shell {

// One detail of the firm: its column, its box, the box's caption, its limit and hint.
struct FirmDetailField {
    const char* column;
    const char* box;
    const char* caption;
    int max_length;
    const char* hint;
};

inline constexpr int kFirmDetailCount = 13;
// The details in the order of the window; the firm name comes first.
const std::array<FirmDetailField, kFirmDetailCount>& firm_detail_fields();

struct MasterDetails {
    std::array<QString, kFirmDetailCount> details;  // in the order of firm_detail_fields()
    QString items_per_bill;                         // the "Max Items In Bills" box
    bool batch_list = false;
    bool restrict_vat = false;
    bool mrp_basis = false;
};

struct MasterOutcome {
    enum class Status { Ok, EmptyName, NoSettingsRow, Failed };
    Status status = Status::Failed;
    QString message;  // the text to show ("" for none)
    QString title;
    bool ok() const { return status == Status::Ok; }
};

struct MasterLoad {
    MasterOutcome outcome;
    MasterDetails details;
};

// Reads the settings row under a shared read-only open.
MasterLoad load_master_details(const QString& data_file, const db::RetryPolicy& policy = {});

// The items per bill as stored: the box's numeric value, 20 when that is 0.
int items_per_bill_value(const QString& box_text);

// SAVE: refuses an empty firm name; stores the trimmed details ("-" for an
// empty one), the items per bill and the three settings under the exclusive
// open, then applies the batch list, the VAT restriction and the items per
// bill to the shared state at once (the MRP basis waits for the next login).
MasterOutcome save_master_details(const QString& data_file, const MasterDetails& typed, Module1& m,
                                  const db::RetryPolicy& policy = {});

}  // namespace qb::shell
