#pragma once
// The voucher-line grid G1 as a model: one line per journal row of the voucher
// on screen, fourteen columns, and the voucher total. The grid's heading row
// is the model's header, so a grid "without lines" has no model rows.

#include <QAbstractTableModel>
#include <QStringList>
#include <array>

#include "core/currency.h"

namespace qb::vouchers {

namespace col {
inline constexpr int kCredit = 0;
inline constexpr int kAmount = 1;
inline constexpr int kDebit = 2;
inline constexpr int kBillNo = 3;
inline constexpr int kChequeNo = 4;
inline constexpr int kChequeDate = 5;
inline constexpr int kPostDated = 6;
inline constexpr int kClearingDate = 7;
inline constexpr int kNarration = 8;
inline constexpr int kCreditCode = 9;
inline constexpr int kDebitCode = 10;
inline constexpr int kDbRef = 11;
inline constexpr int kAdjBill = 12;
inline constexpr int kAdjType = 13;
inline constexpr int kCount = 14;
}  // namespace col

// How a column of G1 is drawn (width in twips, 0 for the grid's default).
struct LineColumn {
    QString heading;
    int width;
    Qt::Alignment align;
    bool bold;
};
const std::array<LineColumn, col::kCount>& line_columns();

using LineCells = std::array<QString, col::kCount>;

class VoucherLines : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit VoucherLines(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    bool empty() const { return lines_.empty(); }
    int count() const { return static_cast<int>(lines_.size()); }
    const LineCells& line(int row) const { return lines_.at(static_cast<size_t>(row)); }
    QString cell(int row, int column) const { return line(row).at(static_cast<size_t>(column)); }
    // The journal row of a line (column 11).
    qint64 rec_counter(int row) const;
    // Every line's journal row, in grid order.
    std::vector<qint64> rec_counters() const;

    // A heading of this grid other than the common one.
    void set_heading(int column, const QString& text);

    // Appends a line; returns its row.
    int append(const LineCells& cells);
    void remove(int row);
    void clear();

    // The sum of column 1 over the lines.
    Currency total() const;
    // The total as Label3 shows it ("##########0.00").
    QString total_text() const;

  private:
    std::vector<LineCells> lines_;
    std::array<QString, col::kCount> headings_;
};

}  // namespace qb::vouchers
