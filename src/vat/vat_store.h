#pragma once
// The SQL of the VAT tools. Every function takes an open handle and never
// opens the file itself.

#include <QString>
#include <vector>

#include "core/db/database.h"

namespace qb::vat::store {

// The access codes as stored (hashes): Change Accounts For VAT (and the
// preparation's re-run), and the VAT preparation.
QString vat_accounts_code(db::Database& company);
QString vat_preparation_code(db::Database& company);

// The purchase register's columns: every account of class "P" leaves it
// (kst, cst and addr1 "-").
void clear_purchase_register(db::Database& company);
// One column of the purchase register. With a name, the account's name,
// group and heading are written too. A missing account is passed over.
struct RegisterColumn {
    int code;
    const char* column;  // cst
    const char* name;    // nullptr: name, group and heading stay
    int group;
    const char* heading;
};
void write_register_column(db::Database& company, const RegisterColumn& c);

// The distinct VAT rates on sale of the batches whose input kind (op) lies in
// [op_from, op_to], in ascending order, each read by one seek of the index on
// (op, ch_vat). With `without_np` the N.P. batches (sup_code -1) are left out.
std::vector<double> batch_rates(db::Database& company, int op_from, int op_to, bool without_np);
// The distinct VAT rates of every bill line, ascending, one seek each.
std::vector<double> bill_line_rates(db::Database& company);

}  // namespace qb::vat::store
