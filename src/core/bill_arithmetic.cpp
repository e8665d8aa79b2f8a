#include "core/bill_arithmetic.h"

#include <QAbstractItemModel>

#include "core/module1.h"
#include "core/text_rules.h"

namespace qb {

static Currency cur(double v) { return Currency::from_double(v); }

std::optional<Currency> line_amount_value(const LineValues& v, bool mrp_basis, int units_per_pack,
                                          int tax_mode) {
    // Each product is taken in the order written, left to right in doubles,
    // and rounded to currency: on ties another order gives another amount.
    try {
        if (tax_mode == kTaxModeNoVat) return cur(cur(v.rate).to_double() * v.quantity);
        const Currency rate = cur(v.rate);
        if (mrp_basis && v.vat == 4.0) {
            // VAT on the MRP, for the 4 % class only.
            if (units_per_pack == 0) return std::nullopt;
            const Currency vat_per_unit = cur((v.vat * 0.01 * v.mrp) / units_per_pack);
            const Currency discount_per_unit = cur(0.01 * v.discount * v.rate);
            const Currency net = rate + vat_per_unit - discount_per_unit;
            return cur(v.quantity * net.to_double());
        }
        const Currency x = rate - cur(rate.to_double() * v.discount * 0.01);
        const Currency y = x + cur(x.to_double() * v.vat * 0.01);
        return cur(y.to_double() * v.quantity);
    } catch (const CurrencyOverflow&) {
        return std::nullopt;  // beyond the range of money: the line keeps its amount
    }
}

bool slot_matches(const QString& slot_cell, int slot) {
    const auto n = leading_number(slot_cell);
    return n && *n == static_cast<double>(slot);
}

static Currency two_decimal(const QString& text) { return cur(val(text)); }

Currency slot_total_of(const std::vector<SlotLine>& lines, int slot) {
    Currency total;
    for (const SlotLine& l : lines)
        if (slot_matches(l.slot, slot)) total += two_decimal(l.amount);
    return total;
}

Currency slot_net_total_of(const std::vector<SlotLine>& lines, int slot, int tax_mode) {
    if (tax_mode != kTaxModeNoVat) return {};
    Currency total;
    for (const SlotLine& l : lines) {
        if (!slot_matches(l.slot, slot)) continue;
        const Currency a = two_decimal(l.amount);
        total += a - cur(a.to_double() * val(l.discount) / 100.0);
    }
    return total;
}

void line_amount(BillGrid& grid, int row, int rate_column, int quantity_column, int discount_column,
                 int vat_column, int mrp_column, int mrp_basis, int units_per_pack, int tax_mode) {
    grid.set_current(row, rate_column);
    const LineValues v{val(grid.cell(row, rate_column)), val(grid.cell(row, quantity_column)),
                       val(grid.cell(row, discount_column)), val(grid.cell(row, vat_column)),
                       val(grid.cell(row, mrp_column))};
    const bool mrp_rule = tax_mode != kTaxModeNoVat && mrp_basis != 0 && v.vat == 4.0;
    const auto amount = line_amount_value(v, mrp_basis != 0, units_per_pack, tax_mode);
    if (!amount) return;  // the line keeps the amount it had
    if (!mrp_rule) grid.set_current(row, kAmountColumn);
    grid.set_cell(row, kAmountColumn, amount->to_text2());
}

Currency slot_total(BillGrid& grid, int first_row, int last_row, int column, int row_after,
                    int slot) {
    Currency total;
    for (int r = first_row; r <= last_row; ++r)
        if (slot_matches(grid.cell(r, kSlotColumn), slot))
            total += two_decimal(grid.cell(r, column));
    grid.set_current(row_after, column);
    return total;
}

Currency slot_net_total(BillGrid& grid, int first_row, int last_row, int amount_column,
                        int discount_column, int row_after, int slot, int tax_mode) {
    if (tax_mode != kTaxModeNoVat) return {};
    std::vector<SlotLine> lines;
    for (int r = first_row; r <= last_row; ++r) {
        grid.set_current(r, amount_column);
        lines.push_back({grid.cell(r, amount_column), grid.cell(r, discount_column),
                         grid.cell(r, kSlotColumn)});
    }
    grid.set_current(row_after, amount_column);
    return slot_net_total_of(lines, slot, tax_mode);
}

void line_amount(BillGrid& grid, int row, int rate_column, int quantity_column, int discount_column,
                 int vat_column, int mrp_column, int mrp_basis, int units_per_pack) {
    line_amount(grid, row, rate_column, quantity_column, discount_column, vat_column, mrp_column,
                mrp_basis, units_per_pack, module1().tax_mode);
}

Currency slot_net_total(BillGrid& grid, int first_row, int last_row, int amount_column,
                        int discount_column, int row_after, int slot) {
    return slot_net_total(grid, first_row, last_row, amount_column, discount_column, row_after,
                          slot, module1().tax_mode);
}

ModelBillGrid::ModelBillGrid(QAbstractItemModel& model) : model_(model) {}

int ModelBillGrid::row_count() const { return model_.rowCount(); }

QString ModelBillGrid::cell(int row, int column) const {
    if (row < 0 || row >= model_.rowCount() || column < 0 || column >= model_.columnCount())
        return {};
    return model_.data(model_.index(row, column)).toString();
}

void ModelBillGrid::set_cell(int row, int column, const QString& text) {
    model_.setData(model_.index(row, column), text);
}

void ModelBillGrid::set_current(int row, int column) {
    row_ = row;
    column_ = column;
}

}  // namespace qb
