#pragma once
// The money side of a purchase bill without a data file: the VAT statement
// worked out from the lines, the accounts section (its posting boxes, the net
// amount, the copy from the statement, the VAT-rate check) and the journal
// rows a registration posts from the boxes.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

class StockGrid;

// ---------------------------------------------------------------- VAT summary

inline constexpr int kSummaryRows = 10;
inline constexpr int kSummaryColumns = 6;

// Rows and columns of the summary grid g4 (row 0 and column 0 hold the labels).
namespace srow {
inline constexpr int kFive = 1;
inline constexpr int kHigh = 2;
inline constexpr int kZero = 3;
inline constexpr int kDisFive = 4;
inline constexpr int kDisHigh = 5;
inline constexpr int kDisZero = 6;
inline constexpr int kFour = 7;
inline constexpr int kDisFour = 8;
inline constexpr int kTotals = 9;
}  // namespace srow
namespace scol {
inline constexpr int kValue = 1;
inline constexpr int kVat = 2;
inline constexpr int kBase = 3;  // "VAT COLL ON"
inline constexpr int kBillTotal = 4;
}  // namespace scol

struct VatSummary {
    std::array<std::array<QString, kSummaryColumns>, kSummaryRows> cells;
    // Lines at a VAT % outside the four classes: not in the statement.
    int other_rate_lines = 0;

    const QString& cell(int row, int column) const {
        return cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    // The note under the statement; empty when every line is in it.
    QString other_rates_note() const;
};

// The statement of the lines (grid rows, cells as text), the labels chosen by
// the VAT regime. Every cell is kept as the text it shows and the next line
// adds to that text.
VatSummary vat_summary(const std::vector<QStringList>& lines, int vat_regime);
// The lines of a stock-input grid (none when it holds only its empty row).
VatSummary vat_summary(const StockGrid& grid, int vat_regime);

// ---------------------------------------------------------------- accounts section

// The posting boxes of the accounts section, in posting order.
enum class PostingSide { Purchase, Deduction, RoundOff };
struct PostingBox {
    const char* box;   // the amount box's given name
    const char* list;  // its account list, or nullptr for a fixed account
    qint64 account;    // the default account
    PostingSide side;
    bool accounted;  // counts towards an accounted input (ex_long)
};
inline constexpr int kPostingBoxes = 11;
const std::array<PostingBox, kPostingBoxes>& posting_boxes();
// Index in posting order of a box by its given name; -1 when it is not one.
int posting_box_index(const QString& box);

// The section as the window holds it. Amounts are the boxes' texts; accounts
// the item data of each box's list (the fixed account for the two 4 % boxes),
// 0 when the list is empty; remembered rows the journal rows a loaded bill's
// boxes were posted as, 0 for none.
struct AccountsSection {
    std::array<QString, kPostingBoxes> amounts;
    std::array<qint64, kPostingBoxes> accounts{};
    std::array<qint64, kPostingBoxes> remembered{};
    QString mrp_total_5;  // Text28, posted as add2_amt of the account-12 row
    QString mrp_total_4;  // Text31, posted as add3_amt of the account-49 row
};

// A box's amount; an empty box is 0, and so is a text that is not an amount
// of money (such a box is refused before anything is posted, see
// box_not_money).
Currency box_amount(const QString& text);
// The first box, in posting order, whose text is not an amount of money, or
// -1 when every box holds one. The two MRP totals count as boxes
// kPostingBoxes (Text28) and kPostingBoxes + 1 (Text31).
int box_not_money(const AccountsSection& a);
// The net amount the "A/c Value" box shows.
QString net_amount_text(const AccountsSection& a);
// The batches of the bill count as accounted input when the boxes of accounts
// 12, 13, 15, 14, 5 and 10 add up to more than 0.
bool accounted_input(const AccountsSection& a);
// A box whose amount will be posted but that has no account to post it to.
int box_without_account(const AccountsSection& a);

// "Copy to Accounts Section": the nine boxes filled from the statement.
void copy_summary(const VatSummary& s, AccountsSection& a);

// Leaving an amount box: whether the net amount is worked out again, and the
// mask the box rewrites its own value with (empty: kept as typed).
bool leaving_recomputes_net(Window w, int box);
QString leaving_mask(Window w, int box);

// The VAT rates a purchase line may carry while the rates are restricted.
bool vat_rate_allowed(const QString& text);

// ---------------------------------------------------------------- postings

// What the registration does for one posting box.
struct PostingStep {
    int box = 0;  // posting order
    enum class Kind { Nothing, Post, Delete } kind = Kind::Nothing;
    qint64 recact = 0;  // debited
    qint64 payact = 0;  // credited
    Currency amount;    // always positive
    std::optional<Currency> add2;
    std::optional<Currency> add3;
    qint64 remembered = 0;  // the row to rewrite or delete; 0 for a new row
};
// The eleven steps in posting order, for a bill of the supplier.
std::vector<PostingStep> posting_steps(const AccountsSection& a, qint64 supplier);

}  // namespace qb::purchases
