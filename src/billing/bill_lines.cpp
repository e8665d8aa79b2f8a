/*
 * Holds the bill's lines as rows of text and works out the money from that text: values() parses
 * the cells, line_amount computes and write_amount puts the result back as text. Rows, colours and
 * MRP-basis flags sit in three parallel vectors indexed by grid row, so whatever adds, removes or
 * resets a row changes all three together. add_line, set_quantity and recompute all end in
 * write_amount, while setData changes a cell's text alone. Row 1 exists even when there are no
 * lines, which is what is_empty and remove_row build on.
 */
#include "billing/bill_lines.h"

#include <QLocale>

#include "core/bill_arithmetic.h"
#include "core/module1.h"
#include "core/text_rules.h"

namespace qb::billing {

namespace {
QStringList blank_row() {
    QStringList r;
    for (int i = 0; i < col::kCount; ++i) r << QString();
    return r;
}
// The tax column is headed "Tax Amt" for credit bills and debit notes and "T.R" for the other
// kinds; columns given no text here keep an empty heading.
QStringList heading(BillKind kind) {
    QStringList h = blank_row();
    h[col::kProduct] = QStringLiteral("PRODUCT");
    h[col::kBatch] = QStringLiteral("BATCH");
    h[col::kExpiry] = QStringLiteral("EXP");
    h[col::kRate] = QStringLiteral("RATE");
    h[col::kQuantity] = QStringLiteral("QTY");
    h[col::kAmount] = QStringLiteral("AMOUNT");
    h[col::kMrp] = QStringLiteral("M.R.P");
    h[col::kDiscount] = QStringLiteral("Dis");
    h[col::kVat] = kind == BillKind::Credit || kind == BillKind::Debit ? QStringLiteral("Tax Amt")
                                                                       : QStringLiteral("T.R");
    return h;
}
}  // namespace

QString quantity_text(double units) {
    return QLocale::c().toString(units, 'f', QLocale::FloatingPointShortest);
}

// A rate of 12.5000 loses its zeros and becomes "12.5"; 10.0000 becomes "10." and then "10". The
// decimal point stops the loop, so zeros of the whole part are never cut.
QString money_text(Currency value, MoneyCell cell) {
    if (cell == MoneyCell::Amount) return value.to_text2();
    QString text = value.to_text4();
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

// The three vectors start with two entries each, heading and blank row. Row 1 can therefore be
// read and filled without a size check.
BillLines::BillLines(BillKind kind, QObject* parent) : QAbstractTableModel(parent), kind_(kind) {
    rows_ = {heading(kind), blank_row()};
    colours_ = {QColor(), QColor(Qt::white)};
    mrp_basis_ = {false, false};
}

int BillLines::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BillLines::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : col::kCount;
}

QVariant BillLines::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= col::kCount) return {};
    const auto r = static_cast<size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return rows_[r][index.column()];
        case Qt::BackgroundRole:
            // A line appended by add_line has an invalid colour for a moment; an empty variant
            // then leaves the background to the view.
            return colours_[r].isValid() ? QVariant(colours_[r]) : QVariant();
        case Qt::TextAlignmentRole:
            if (index.column() >= col::kBatch && index.column() <= col::kAmount)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

// Stores the text as given and leaves the amount as it was; after changing a rate, quantity or
// discount this way, call recompute for the row.
bool BillLines::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) return false;
    rows_[static_cast<size_t>(index.row())][index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

QVariant BillLines::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < col::kCount)
        return rows_[0][section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString BillLines::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= col::kCount) return {};
    return rows_[static_cast<size_t>(row)][column];
}

QColor BillLines::colour(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    return colours_[static_cast<size_t>(row)];
}

// Only the product cell of row 1 is looked at, so a line added without a product name counts as
// blank and the next add_line overwrites it.
bool BillLines::is_empty() const { return cell(1, col::kProduct).isEmpty(); }

bool BillLines::in_slot(int row, int slot) const {
    return row >= 1 && slot_matches(cell(row, col::kSlot), slot);
}

int BillLines::lines_in_slot(int slot) const {
    int n = 0;
    for (int r = 1; r < rowCount(); ++r)
        if (in_slot(r, slot)) ++n;
    return n;
}

// With only the blank row present, the line replaces it and no row is inserted. Otherwise the new
// row's number is the row count before the insertion, and the three vectors grow between the begin
// and end calls so that views see them change as one.
int BillLines::add_line(const QStringList& cells, bool mrp_basis, int units_per_pack) {
    int row = 1;
    if (rowCount() == 2 && is_empty()) {
        rows_[1] = cells;
    } else {
        row = rowCount();
        beginInsertRows({}, row, row);
        rows_.push_back(cells);
        colours_.push_back(QColor());
        mrp_basis_.push_back(false);
        endInsertRows();
    }
    // A short cell list is filled up to 17 columns, because values() and write_amount index the
    // columns directly.
    while (rows_[static_cast<size_t>(row)].size() < col::kCount)
        rows_[static_cast<size_t>(row)] << QString();
    const bool np = cells.value(col::kNp) == QStringLiteral("1");
    // The row count includes the heading and the new line: the first line makes it 2 and gets the
    // even colour, the second makes it 3 and gets the odd one. An N.P. line has its own colour
    // whatever its place.
    colours_[static_cast<size_t>(row)] =
        np ? kNpLineColour : (rowCount() % 2 == 0 ? kEvenRowsColour : kOddRowsColour);
    mrp_basis_[static_cast<size_t>(row)] = mrp_basis;
    write_amount(row, mrp_basis, units_per_pack);
    emit dataChanged(index(row, 0), index(row, col::kCount - 1));
    return row;
}

void BillLines::set_quantity(int row, double units) {
    if (row < 1 || row >= rowCount()) return;
    rows_[static_cast<size_t>(row)][col::kQuantity] = quantity_text(units);
    recompute(row);
}

bool BillLines::mrp_basis(int row) const {
    return row >= 1 && row < rowCount() && mrp_basis_[static_cast<size_t>(row)];
}

// The units per pack come back from the line's cell here, whereas add_line uses its argument; the
// two must agree or a later recompute gives another amount.
void BillLines::recompute(int row) {
    if (row < 1 || row >= rowCount()) return;
    write_amount(row, mrp_basis(row), static_cast<int>(val(cell(row, col::kUnitsPerPack))));
    emit dataChanged(index(row, 0), index(row, col::kCount - 1));
}

// Does not check the row: callers must pass an existing one.
std::optional<LineValues> BillLines::values(int row) const {
    const QStringList& r = rows_[static_cast<size_t>(row)];
    const auto rate = Currency::from_double_checked(val(r[col::kRate]));
    const auto mrp = Currency::from_double_checked(val(r[col::kMrp]));
    if (!rate || !mrp) return std::nullopt;
    return LineValues{*rate, val(r[col::kQuantity]), val(r[col::kDiscount]), val(r[col::kVat]),
                      *mrp};
}

// The tax mode is read at each computation, so a recompute follows the mode in force then, not the
// one in force when the line was added.
void BillLines::write_amount(int row, bool mrp_basis, int units_per_pack) {
    const auto v = values(row);
    const auto amount =
        v ? line_amount(*v, mrp_basis, units_per_pack, module1().tax_mode) : std::nullopt;
    if (amount)
        rows_[static_cast<size_t>(row)][col::kAmount] = money_text(*amount, MoneyCell::Amount);
}

// Lines below the removed one move up by one, so row numbers held by a caller go stale; delete
// several rows from the bottom up. Colours travel with their lines and are not dealt out again:
// removing the second of three lines leaves two even-coloured rows together.
void BillLines::remove_row(int row) {
    if (row < 1 || row >= rowCount()) return;
    if (line_rows() > 1) {
        beginRemoveRows({}, row, row);
        rows_.erase(rows_.begin() + row);
        colours_.erase(colours_.begin() + row);
        mrp_basis_.erase(mrp_basis_.begin() + row);
        endRemoveRows();
        return;
    }
    rows_[1] = blank_row();
    colours_[1] = QColor(Qt::white);
    mrp_basis_[1] = false;
    emit dataChanged(index(1, 0), index(1, col::kCount - 1));
}

void BillLines::clear() {
    beginResetModel();
    rows_ = {heading(kind_), blank_row()};
    colours_ = {QColor(), QColor(Qt::white)};
    mrp_basis_ = {false, false};
    endResetModel();
}

// ModelBillGrid takes a model it could write to, hence the cast in this const method. The range is
// rows 1 to the last, which leaves the heading out of the sum.
Currency BillLines::total(int slot) const {
    ModelBillGrid grid(const_cast<BillLines&>(*this));
    return slot_total(grid, 1, rowCount() - 1, col::kAmount, rowCount() - 1, slot);
}

Currency BillLines::net_total(int slot) const {
    ModelBillGrid grid(const_cast<BillLines&>(*this));
    return slot_net_total(grid, 1, rowCount() - 1, col::kAmount, col::kDiscount, rowCount() - 1,
                          slot);
}

}  // namespace qb::billing
