#pragma once
// The firm's details and the settings of Master's Details as the window, its
// logic and the store of the `super` row exchange them.

#include <QString>
#include <array>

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

}  // namespace qb::shell
