#pragma once
// The line grid G1 of a stock-input window as a model: one row per batch of
// the document, cells as text, at least one row kept (an empty one when the
// document has no line). The window's table view shows it; ADD, the loads and
// the grid keys change it through here.

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "core/currency.h"
#include "purchases/stock_input.h"

namespace qb::purchases {

// Columns of G1 (as the purchase window numbers them).
namespace col {
inline constexpr int kMedicine = 0;
inline constexpr int kBatch = 1;
inline constexpr int kExpiry = 2;
inline constexpr int kPaid = 3;
inline constexpr int kFree = 4;
inline constexpr int kRate = 5;
inline constexpr int kVat = 6;
inline constexpr int kMrp = 7;
inline constexpr int kShortSup = 8;
inline constexpr int kAmount = 9;
inline constexpr int kProductCode = 10;
inline constexpr int kUnitRate = 11;
inline constexpr int kUnitsIn = 12;
inline constexpr int kCounter = 13;
inline constexpr int kUnitsPerPack = 14;
inline constexpr int kDiscount = 15;
inline constexpr int kInputDate = 16;
inline constexpr int kSaleVat = 17;
inline constexpr int kBarCode = 18;
inline constexpr int kSalePrice = 19;
inline constexpr int kRack = 20;
inline constexpr int kTaxType1 = 21;
inline constexpr int kTaxType2 = 22;
inline constexpr int kTaxType3 = 23;
}  // namespace col

// Headings and widths (twips; 0 hides, -1 the default width) per window.
QStringList grid_headings(Window w);
std::vector<int> grid_widths(Window w);

class StockGrid : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit StockGrid(Window w, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    Window window() const { return window_; }
    QString cell(int row, int column) const;
    void set_cell(int row, int column, const QString& text);
    QStringList row_cells(int row) const;
    // Lines of the document (rows with a product); 0 when only the empty row is left.
    int line_count() const;
    bool has_lines() const { return line_count() > 0; }
    // The row a new line goes into: the first row while it is empty, else a new
    // row appended.
    int place_line();
    void set_row(int row, const QStringList& cells);
    // Removes a line; the last one is blanked instead, so one row remains.
    void remove_line(int row);
    void clear_lines();
    // Sum of the Amount column in money, and as the total box shows it.
    Currency total() const;
    QString total_text() const;  // "#######0.00"

  private:
    Window window_;
    int columns_;
    QStringList headings_;
    std::vector<QStringList> rows_;
};

}  // namespace qb::purchases
