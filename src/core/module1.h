#pragma once
// The shared state of the running program: paths, company, user, financial
// year, the settings copied at login, rights flags, hand-over values between
// windows.
//
// Flags are 16-bit integers holding -1 for true and 0 for false.

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/db/database.h"

namespace qb {

using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;
inline constexpr Flag flag(bool b) { return b ? kTrue : kFalse; }
inline constexpr bool is_set(Flag f) { return f != 0; }

struct Module1 {
    // Paths and identity
    QString program_dir;
    QString company_name;
    QString data_file_path;
    std::int32_t user_id = 0;
    QString user_name;
    std::int16_t company_id = 0;

    // Financial year and settings copied at login
    QDate fy_start;
    QDate fy_end;
    std::int16_t vat_regime = 0;
    std::int16_t tax_mode = 0;
    std::int16_t max_bill_items = 0;
    Flag unit_calc_on = 0;
    Flag unaccounted_on = 0;
    Flag report_filter = 0;
    Flag batch_list_on = 0;
    Flag restrict_vat = 0;
    Flag mrp_basis = 0;
    Flag wholesale_layout = 0;
    Flag no_tax_on = 0;
    Flag use_transfer = 0;
    Flag show_substitutes = 0;
    std::int16_t bill_print_format = 0;
    QString tips_text;

    // Rights: the user's row of the rights file, read once at login (none for
    // the super user, who has every right), and the modify flags set from it
    // at main-window load
    std::optional<db::Row> rights_row;
    Flag may_mod_receipt = 0;
    Flag may_mod_payment = 0;
    Flag may_mod_contra = 0;
    Flag may_mod_journal = 0;
    Flag may_mod_credit_voucher = 0;
    Flag may_mod_debit_voucher = 0;
    Flag may_mod_sales_voucher = 0;
    Flag may_mod_purchase_voucher = 0;
    Flag may_mod_delivery_note = 0;
    Flag may_mod_purchase = 0;
    Flag may_mod_credit_note = 0;
    Flag may_mod_opening_stock = 0;
    Flag may_mod_dn_conversion = 0;
    Flag may_mod_cash_bill = 0;
    Flag may_mod_credit_bill = 0;
    Flag may_discount = 0;

    // Hand-over values between windows
    Flag counter_hidden = 0;
    Flag voucher_from_list = 0;
    QString express_caller;
    QString bill_no_column;
    std::int16_t short_sup_mode = 0;
    std::int16_t grid_rows_scratch = 0;
    QString print80;
    std::int16_t mask_key_code = 0;

    bool is_super_user() const { return user_id == 1; }
    // Path of a file in the program directory.
    QString program_file(const QString& name) const;
};

// The one record of the process.
Module1& module1();
// Puts the record back to its start-of-process state (tests only).
void reset_module1();

}  // namespace qb
