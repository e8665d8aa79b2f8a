#pragma once
// The fixed ledger group codes and default account codes that the system tests.

#include <QString>
#include <algorithm>
#include <array>

#include "core/schema/template.h"

namespace qb::masters {

inline constexpr int default_group_first = 21;
inline constexpr int default_group_last = 37;
inline constexpr int grp_suppliers = 23;
inline constexpr int grp_credit_customers = 24;
inline constexpr int grp_cash = 25;
inline constexpr std::array<int, 3> bank_group_codes{26, 37, 38};
inline constexpr std::array<int, 4> cash_bank_group_codes{25, 26, 37, 38};
inline constexpr int grp_vat_purchases = 34;
inline constexpr int grp_register_accounts = 35;
inline constexpr int grp_input_vat = 69;
inline constexpr std::array<int, 6> reserved_group_codes{34, 35, 69, 70, 72, 73};
inline constexpr std::array<int, 9> locked_group_codes{25, 34, 35, 69, 70, 72, 73, 91, 92};
inline constexpr int last_fixed_group_code = schema::kLastFixedGroupCode;

inline constexpr int last_default_account = schema::kLastDefaultAccount;
inline constexpr int acct_cash_sales = 2;
inline constexpr int acct_credit_sales = 3;
inline constexpr int acct_input_vat_low = 5;
inline constexpr int acct_round_off = 8;
inline constexpr int acct_purchase_charges = 10;
inline constexpr int acct_vat_purchases_low = 12;
inline constexpr int acct_vat_purchases_high = 13;
inline constexpr int acct_tax_free_purchases = 14;
inline constexpr int acct_input_vat_high = 15;
inline constexpr int acct_purchase_deduction = 41;
inline constexpr int acct_purchase_other_charges = 45;
inline constexpr int acct_vat_purchases_4pct = 49;
inline constexpr int acct_input_vat_4pct = 50;

// The register class of a tax account that places it in the sales register.
inline const QString register_class_sales = QStringLiteral("L");

template <size_t N>
constexpr bool is_one_of(const std::array<int, N>& codes, qint64 code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Never offered in an "Under" list or an account's "Account Type" list.
constexpr bool is_reserved_group(qint64 code) { return is_one_of(reserved_group_codes, code); }
// An account of such a group keeps its name and its group.
constexpr bool is_locked_group(qint64 code) { return is_one_of(locked_group_codes, code); }
// Only groups above the fixed ones may be changed or deleted.
constexpr bool is_changeable_group(qint64 code) { return code > last_fixed_group_code; }

// The primary types, rows of the group table like any group.
inline const QString kAsset = QStringLiteral("Asset");
inline const QString kLiabilities = QStringLiteral("Liabilities");
inline const QString kIncome = QStringLiteral("Income");
inline const QString kExpense = QStringLiteral("Expense");
// A group created under a group of this name gives its accounts the party fields.
inline const QString kSundryDebtors = QStringLiteral("Sundry Debtors");

bool is_income_or_expense(const QString& type);
bool is_asset_or_liabilities(const QString& type);

}  // namespace qb::masters
