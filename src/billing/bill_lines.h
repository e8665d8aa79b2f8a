#pragma once
// The bill grid G1 as a model: row 0 the heading, one row per bill line below
// it (an empty grid keeps one blank row 1), 17 text columns. The lines of all
// slots share the grid; a view shows only the current slot's rows. Amounts and
// totals come from the one bill arithmetic.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <vector>

#include "billing/bill_kinds.h"
#include "core/bill_arithmetic.h"
#include "core/currency.h"

namespace qb::billing {

namespace col {
inline constexpr int kProduct = 0;
inline constexpr int kBatch = 1;
inline constexpr int kExpiry = 2;
inline constexpr int kRate = 3;
inline constexpr int kQuantity = 4;
inline constexpr int kAmount = 5;
inline constexpr int kMrp = 6;
inline constexpr int kBatchId = 7;
inline constexpr int kProductCode = 8;
inline constexpr int kNp = 9;
inline constexpr int kLineId = 10;
inline constexpr int kUnused = 11;
inline constexpr int kDiscount = 12;
inline constexpr int kVat = 13;
inline constexpr int kRack = 14;
inline constexpr int kSlot = 15;
inline constexpr int kUnitsPerPack = 16;
inline constexpr int kCount = 17;
}  // namespace col

// A quantity of units as the grid shows it: fixed-point, never with an
// exponent, so that it reads back as the units stored.
QString quantity_text(double units);

// Money as a grid cell shows it: a rate in the fewest decimals that hold it
// (up to four), an amount with two. Every rate and amount cell is written here.
enum class MoneyCell { Rate, Amount };
QString money_text(Currency value, MoneyCell cell);

inline const QColor kNpLineColour(248, 80, 84);
inline const QColor kEvenRowsColour(224, 224, 224);
inline const QColor kOddRowsColour(255, 224, 192);

class BillLines : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit BillLines(BillKind kind, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString cell(int row, int column) const;
    QColor colour(int row) const;
    // True while the grid's first line row is blank.
    bool is_empty() const;
    // Rows 1.. whose slot cell names the slot.
    int lines_in_slot(int slot) const;
    int line_rows() const { return rowCount() - 1; }
    bool in_slot(int row, int slot) const;

    // Puts a line into the blank first row or appends it; colours it, computes
    // its amount (line_amount) and returns its row. The line keeps its MRP
    // basis, the flag it is stored with, for every later computation.
    int add_line(const QStringList& cells, bool mrp_basis, int units_per_pack);
    // Sets a line's quantity and computes its amount again (the units per pack
    // from its own column; an amount that cannot be computed stays).
    void set_quantity(int row, double units);
    // Computes a line's amount again from its cells and its own MRP basis.
    void recompute(int row);
    bool mrp_basis(int row) const;
    // Takes a line off the grid: the row goes, or is blanked when it is the
    // only line row (the grid keeps its blank first row).
    void remove_row(int row);
    // Back to the heading and one blank row.
    void clear();

    // The bill total of a slot and its net of discounts (0 unless without VAT).
    Currency total(int slot) const;
    Currency net_total(int slot) const;

  private:
    // The typed values of a line, read from its cells; nullopt when its rate
    // or MRP is beyond the range of money.
    std::optional<LineValues> values(int row) const;
    // Writes the line's amount; a line whose amount cannot be worked out keeps it.
    void write_amount(int row, bool mrp_basis, int units_per_pack);

    BillKind kind_;
    std::vector<QStringList> rows_;  // rows_[0] is the heading
    std::vector<QColor> colours_;
    std::vector<bool> mrp_basis_;  // each line's own MRP-basis flag
};

}  // namespace qb::billing
