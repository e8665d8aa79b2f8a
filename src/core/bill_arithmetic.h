#pragma once
// The money of a bill being keyed: one line's amount and the totals of one
// bill slot. Written once here; every bill window and the debit note call it.
//
// A line's amount is worked out from typed values (money as Currency); the
// totals below add up the amounts a grid shows, as text.

#include <QString>
#include <optional>
#include <vector>

#include "core/currency.h"

class QAbstractItemModel;

namespace qb {

inline constexpr int kTaxModeNoVat = 3;
inline constexpr int kAmountColumn = 5;
inline constexpr int kSlotColumn = 15;

// ---- the rules on values

struct LineValues {
    Currency rate;        // per unit, before discount and VAT
    double quantity = 0;  // units
    double discount = 0;  // percent
    double vat = 0;       // percent
    Currency mrp;         // per pack
};

// The line amount; nullopt when it cannot be computed (MRP basis with no units
// per pack, or an amount beyond the range of money), in which case the line
// keeps the amount it had.
std::optional<Currency> line_amount(const LineValues& v, bool mrp_basis, int units_per_pack,
                                    int tax_mode);

// One line as the totals see it: the two-decimal amount text, the discount and
// the slot cell's text.
struct SlotLine {
    QString amount;
    QString discount;
    QString slot;
};
// Sum of amount less discount of the slot's lines; 0 unless tax_mode is 3.
// Throws CurrencyOverflow when the sum leaves the range of money.
Currency slot_net_total_of(const std::vector<SlotLine>& lines, int slot, int tax_mode);
// True when a slot cell belongs to the slot (blank or text never does).
bool slot_matches(const QString& slot_cell, int slot);

// ---- the grid form the bill windows call

// A bill grid as the arithmetic sees it: text cells and a current cell.
class BillGrid {
  public:
    virtual ~BillGrid() = default;
    virtual int row_count() const = 0;
    virtual QString cell(int row, int column) const = 0;
    virtual void set_cell(int row, int column, const QString& text) = 0;
    virtual void set_current(int row, int column) = 0;
};

Currency slot_total(BillGrid& grid, int first_row, int last_row, int column, int row_after,
                    int slot);
Currency slot_net_total(BillGrid& grid, int first_row, int last_row, int amount_column,
                        int discount_column, int row_after, int slot, int tax_mode);

// The same with the tax mode of the logged-in company (Module1).
Currency slot_net_total(BillGrid& grid, int first_row, int last_row, int amount_column,
                        int discount_column, int row_after, int slot);

// A BillGrid over an item model (Qt::DisplayRole text); the current cell is
// kept here and reported to an optional callback.
class ModelBillGrid : public BillGrid {
  public:
    explicit ModelBillGrid(QAbstractItemModel& model);
    int row_count() const override;
    QString cell(int row, int column) const override;
    void set_cell(int row, int column, const QString& text) override;
    void set_current(int row, int column) override;
    int current_row() const { return row_; }
    int current_column() const { return column_; }

  private:
    QAbstractItemModel& model_;
    int row_ = 0;
    int column_ = 0;
};

}  // namespace qb
