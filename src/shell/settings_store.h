#pragma once
// The SQL of the one `super` row that holds the firm's details and the
// settings of Master's Details. Every function takes an open handle and never
// opens the file itself.

#include <QString>
#include <array>
#include <optional>

#include "core/db/database.h"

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

namespace store {

// The details as stored; nullopt when the file has no settings row.
std::optional<MasterDetails> master_details(db::Database& db);
bool has_settings_row(db::Database& db);
// The firm's name (super.co_name).
QString company_name(db::Database& db);
// Writes the details as given (the caller trims them and turns an empty one
// into "-"), the items per bill and the three settings.
void write_master_details(db::Database& db, const MasterDetails& details, int items_per_bill);

}  // namespace store
}  // namespace qb::shell
