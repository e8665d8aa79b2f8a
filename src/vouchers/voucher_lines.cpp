/*
 * Holds the voucher's lines as arrays of text cells and serves them to a Qt view, taking layout
 * from one shared column table and headings from per-grid overrides. Lines change only through
 * append, remove and clear, which wrap the change in the model's begin and end calls so that
 * attached views stay in step. The journal row numbers and the total are read back out of the cell
 * text on each call, so nothing is cached that could go stale.
 */
#include "vouchers/voucher_lines.h"

#include <QColor>
#include <QFont>

#include "core/text_rules.h"

namespace qb::vouchers {

// Rows stand in the order of the col constants, because data and headerData look a column up by
// its position; a new column needs its constant and its row at the same index.
const std::array<LineColumn, col::kCount>& line_columns() {
    static const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    static const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    static const Qt::Alignment plain = Qt::AlignVCenter;
    static const std::array<LineColumn, col::kCount> columns{{
        {QStringLiteral("Credit  A/C"), 2800, left, true},
        {QStringLiteral("Amount "), 1000, right, true},
        {QStringLiteral("Debit A/C"), 2800, left, true},
        {QStringLiteral("Bill No"), 800, left, true},
        {QStringLiteral("Cheque No"), 900, left, true},
        {QStringLiteral("Date"), 800, left, true},
        {QStringLiteral("Post Dated"), 900, left, true},
        {QStringLiteral(" Clr Date"), 800, left, true},
        {QStringLiteral("Narration"), 1500, left, true},
        {QStringLiteral("Cr A/code"), 0, plain, true},
        {QStringLiteral("Dr A/code"), 0, plain, true},
        {QStringLiteral("DBREF"), 0, plain, true},
        {QStringLiteral("Adj. Bill/Note"), 1500, left, false},
        {QStringLiteral("Adj. Type"), 900, left, false},
    }};
    return columns;
}

VoucherLines::VoucherLines(QObject* parent) : QAbstractTableModel(parent) {}

int VoucherLines::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : count();
}

int VoucherLines::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : col::kCount;
}

QVariant VoucherLines::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return cell(index.row(), index.column());
        case Qt::ForegroundRole:
            return index.column() == col::kAmount ? QColor(255, 0, 0) : QColor(0, 128, 0);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(
                line_columns().at(static_cast<size_t>(index.column())).align);
        default:
            return {};
    }
}

QVariant VoucherLines::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= col::kCount) return {};
    const LineColumn& c = line_columns().at(static_cast<size_t>(section));
    if (role == Qt::DisplayRole) {
        // A heading set for this grid wins; setting an empty text brings the common one back.
        const QString& own = headings_.at(static_cast<size_t>(section));
        return own.isEmpty() ? c.heading : own;
    }
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(c.bold);
        return f;
    }
    if (role == Qt::ForegroundRole) return QColor(0, 0, 128);
    return {};
}

void VoucherLines::set_heading(int column, const QString& text) {
    if (column < 0 || column >= col::kCount) return;
    headings_.at(static_cast<size_t>(column)) = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// Text that is not a whole number, a blank cell included, gives 0.
qint64 VoucherLines::rec_counter(int row) const { return cell(row, col::kDbRef).toLongLong(); }

std::vector<qint64> VoucherLines::rec_counters() const {
    std::vector<qint64> out;
    for (int r = 0; r < count(); ++r) out.push_back(rec_counter(r));
    return out;
}

int VoucherLines::append(const LineCells& cells) {
    const int row = count();
    // The new row's index is the old count, announced before the vector grows.
    beginInsertRows({}, row, row);
    lines_.push_back(cells);
    endInsertRows();
    return row;
}

void VoucherLines::remove(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
}

void VoucherLines::clear() {
    // An empty grid returns early, so views get no needless reset.
    if (lines_.empty()) return;
    beginResetModel();
    lines_.clear();
    endResetModel();
}

Currency VoucherLines::total() const {
    Currency sum;
    // A cell that Currency::parse rejects still adds whatever number val makes of it, so one odd
    // amount does not stop the sum.
    for (const LineCells& l : lines_)
        sum +=
            Currency::parse(l[col::kAmount]).value_or(Currency::from_double(val(l[col::kAmount])));
    return sum;
}

QString VoucherLines::total_text() const {
    return format_mask(total(), QStringLiteral("##########0.00"));
}

}  // namespace qb::vouchers
