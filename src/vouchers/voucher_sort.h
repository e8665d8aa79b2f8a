#pragma once
// The sorted voucher list: every journal row of one type (and one account, or
// all), placed in the month list of its date, newest first; the month tabs of
// the financial year; the lists' sorts; and the checks before a voucher opens
// in its modification window.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/outcome.h"
#include "vouchers/voucher_entry.h"

namespace qb::vouchers {

// The voucher types of the list, in the order of its type box.
struct ListedType {
    QString caption;  // "Receipt Vouchers", ...
    QString type;     // RV, ...
};
const std::vector<ListedType>& listed_types();

// Columns of a month list.
namespace sort_col {
inline constexpr int kBillNo = 0;
inline constexpr int kDate = 1;
inline constexpr int kAmount = 2;
inline constexpr int kDebit = 3;
inline constexpr int kCredit = 4;
inline constexpr int kChequeNo = 5;
inline constexpr int kNarration = 6;
inline constexpr int kSerial = 7;  // hidden: the row's place in the listing
inline constexpr int kVno = 8;
inline constexpr int kRecCounter = 9;  // hidden
inline constexpr int kCount = 10;
}  // namespace sort_col

struct SortColumn {
    QString heading;
    int width;  // twips; 0 hidden
};
const std::array<SortColumn, sort_col::kCount>& sort_columns();

// The month lists are numbered by calendar month (1 January .. 12 December);
// the tabs run from April (tab 0) to March (tab 11).
int tab_of_month(int month);
int month_of_tab(int tab);
const QStringList& month_tab_captions();  // by tab
const QStringList& month_names();         // Combo3, by tab

using SortedRow = QStringList;  // sort_col::kCount cells
// Index 1 to 12 by calendar month; index 0 unused.
using MonthLists = std::array<std::vector<SortedRow>, 13>;

enum class SortField { None, Type, Account };  // Combo1, Combo2
using SortOutcome = BasicOutcome<SortField>;

struct SortedListing {
    SortOutcome outcome;
    MonthLists months;
    // The first tab, from April, whose list holds rows; -1 when none does.
    int first_tab() const;
};
// Lists every row of the type, or of the type and account, newest first, each
// in its month's list. A row whose debited or credited account does not exist
// stops the listing with "UNABLE TO RETREIVE DATA" and lists nothing.
// `type_index` and `account` are the entries chosen (nullopt: none chosen);
// `all` is the "    ALL" entry.
SortedListing list_sorted_vouchers(std::optional<int> type_index, bool all,
                                   std::optional<qint64> account, const VoucherContext& c);

// The account list: "    ALL" (code 0) first, then every account as its name,
// " >> " and its city, by name. No account: no entries, and the list keeps
// what it held.
struct SortAccounts {
    SortOutcome outcome;
    Choices entries;
};
SortAccounts sort_accounts(const VoucherContext& c);

// Sorts a month list on a column, numbers as numbers and other text as text.
// The "Date" column sorts on the hidden serial in the opposite direction, so
// that on a newest-first listing ascending puts the oldest row first.
void sort_month(std::vector<SortedRow>& rows, int column, bool ascending);

// The voucher number of a list row: nullopt with the message when its cell is
// empty; 0 opens nothing.
struct RowVoucher {
    SortOutcome outcome;
    qint64 vno = 0;
};
RowVoucher row_voucher(const SortedRow& row);

// Whether a voucher may open in its modification window.
enum class OpenCheck {
    Open,
    NoRight,          // silently refused
    SaleInvoice,      // an SR that is a credit bill's posting
    PurchaseInvoice,  // a PR that is a purchase bill's posting
    ReadFailed,
};
OpenCheck check_open(qint64 vno, const QString& type, const VoucherContext& c);

namespace sort_text {
inline const QString kInvalidSelection = QStringLiteral("INVALID SELECTION");
inline const QString kTitleInvalidData = QStringLiteral("Quorbel : INVALID DATA");
inline const QString kUnableToRetreive = QStringLiteral("UNABLE TO RETREIVE DATA");
inline const QString kTitleNotTraced = QStringLiteral("Quorbel : DATA NOT TRACED");
inline const QString kNoVoucherNo =
    QStringLiteral("NO VOUCHER NO. ALLOTED FOR THIS ENTRY. CHECK LAST COLOUM.");
inline const QString kSaleInvoice =
    QStringLiteral("IT IS A SALE INVOICE AND SHOULD BE MODIFIED FROM INVENTORY.");
inline const QString kPurchaseInvoice =
    QStringLiteral("IT IS A PURCHASE INVOICE AND SHOULD BE MODIFIED FROM INVENTORY.");
// With the leading blank.
inline const QString kTitlePermissionDenied = QStringLiteral(" Quorbel : PERMISSION DENIED.");
inline const QString kUnableToRetrieve = QStringLiteral("UNABLE TO RETRIEVE DATA. RETRY.");
inline const QString kAll = QStringLiteral("    ALL");
inline const QString kCaption = QStringLiteral("Sorted Voucher Listing For Modification");
}  // namespace sort_text

}  // namespace qb::vouchers
