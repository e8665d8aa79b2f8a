/*
 * Holds the lines of one stock-input window as rows of text, and picks the headings and column
 * widths that suit the window. The constructor takes the column count from config(w), and later
 * rows are built or padded to that count, so a cell can be indexed once its row and column are in
 * range. A new line goes in by place_line() followed by set_row() on the row it returns. Changes
 * reach the view through the Qt model signals, and the total is summed afresh from the Amount text
 * on each call.
 */
#include "purchases/stock_grid.h"

namespace qb::purchases {

QStringList grid_headings(Window w) {
    const auto s = [](const char* t) { return QString::fromLatin1(t); };
    switch (w) {
        case Window::Purchase:
            // The order must match the col constants, because a heading is looked up by column
            // index; a blank entry is a column without a title.
            return {s("Medicine"), s("Batch"),   s("Exp. Dt"), s("P. Q"),
                    s("F. Q"),     s("P. Rate"), s("VAT%"),    s("M.R.P."),
                    s("S.Sup"),    s("Amount"),  {},           s("U. R"),
                    s("A.Qty"),    s("Code"),    {},           s("Disc"),
                    s("INPUT DT"), s("Vat %"),   s("Code"),    s("S. Price"),
                    s("R ID"),     {},           {},           {}};
        case Window::DeliveryNote:
        case Window::Conversion:
        case Window::OpeningStock:
        case Window::CreditNote: {
            QStringList h{s("Medicine"),
                          s("Batch"),
                          s("Exp. Dt"),
                          s("P. Qty"),
                          s(w == Window::OpeningStock ? "F. Qty" : "F.Qty"),
                          s("P. Rate"),
                          s("R. Rate"),
                          s("M.R.P."),
                          s("S.Sup"),
                          s("Amount"),
                          {},
                          s("U. Price"),
                          s("A.Qty"),
                          s("Code"),
                          {},
                          s("Disc")};
            if (w == Window::DeliveryNote) h << s("INPUT DT");
            while (h.size() < config(w).grid_columns) h << QString();
            return h;
        }
    }
    return {};
}

std::vector<int> grid_widths(Window w) {
    // Thirteen widths for columns 0 to 12, as the purchase window has them; the 0 at index 10
    // hides the product code.
    std::vector<int> widths{1350, 700, 700, 525, 400, 700, 500, 700, 400, 800, 0, 700, 525};
    if (w != Window::Purchase) {
        widths[4] = w == Window::OpeningStock ? 400 : 425;
        widths[6] = 700;
        widths[8] = 500;
    }
    const int columns = config(w).grid_columns;
    // Columns from 13 on start at the default width, and the switch then hides some. It writes up
    // to index 17, so grid_columns must be at least 18 for those windows.
    widths.resize(static_cast<size_t>(columns), -1);
    switch (w) {
        case Window::Purchase:
            widths[13] = widths[14] = widths[16] = widths[17] = 0;
            widths[15] = 400;
            break;
        case Window::Conversion:
            widths[13] = 0;
            break;
        case Window::DeliveryNote:
        case Window::OpeningStock:
        case Window::CreditNote:
            for (int c = 13; c <= 17; ++c) widths[static_cast<size_t>(c)] = 0;
            break;
    }
    return widths;
}

StockGrid::StockGrid(Window w, QObject* parent)
    : QAbstractTableModel(parent),
      window_(w),
      columns_(config(w).grid_columns),
      headings_(grid_headings(w)) {
    // A first row must exist from the start, since place_line() reads rows_.front() without a
    // test.
    rows_.push_back(QStringList(columns_, QString()));
}

int StockGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StockGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant StockGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return cell(index.row(), index.column());
}

QVariant StockGrid::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return headings_.value(section);
    return QString::number(section + 1);
}

QString StockGrid::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return {};
    return rows_[static_cast<size_t>(row)][column];
}

void StockGrid::set_cell(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return;
    rows_[static_cast<size_t>(row)][column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

QStringList StockGrid::row_cells(int row) const {
    if (row < 0 || row >= rowCount()) return QStringList(columns_, QString());
    return rows_[static_cast<size_t>(row)];
}

int StockGrid::line_count() const {
    // Only a lone row is tested for an empty product name; with two or more rows each one counts.
    if (rows_.size() == 1 && rows_.front()[col::kMedicine].isEmpty()) return 0;
    return rowCount();
}

int StockGrid::place_line() {
    // On an empty grid, two calls without set_row() in between both give row 0.
    if (rows_.front()[col::kMedicine].isEmpty()) return 0;
    const int r = rowCount();
    // Qt needs the inclusive range of new rows before the data grows; both ends are r, the old row
    // count.
    beginInsertRows({}, r, r);
    rows_.push_back(QStringList(columns_, QString()));
    endInsertRows();
    return r;
}

void StockGrid::set_row(int row, const QStringList& cells) {
    if (row < 0 || row >= rowCount()) return;
    QStringList& target = rows_[static_cast<size_t>(row)];
    // A short list leaves the remaining cells blank and extra cells are dropped, so the row keeps
    // its width.
    for (int c = 0; c < columns_; ++c) target[c] = cells.value(c);
    emit dataChanged(index(row, 0), index(row, columns_ - 1));
}

void StockGrid::remove_line(int row) {
    if (row < 0 || row >= rowCount()) return;
    if (rowCount() == 1) {
        // The row count stays 1 here, so a data change is signalled and not a removal.
        set_row(0, {});
        return;
    }
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void StockGrid::clear_lines() {
    beginResetModel();
    rows_.assign(1, QStringList(columns_, QString()));
    endResetModel();
}

Currency StockGrid::total() const {
    Currency sum;
    for (const QStringList& r : rows_) sum += cell_currency(r[col::kAmount]);
    return sum;
}

QString StockGrid::total_text() const {
    return format_mask(total(), QStringLiteral("#######0.00"));
}

}  // namespace qb::purchases
