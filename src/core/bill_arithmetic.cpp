/*
 * Works out the amount of one bill line and adds up the lines that belong to a bill slot.
 * line_amount goes from typed values to Currency, rounding after each product. The totals instead
 * read cell text back into money, so they add up what the rows show. The grid form of
 * slot_net_total gathers rows into SlotLine records and leaves the sum to slot_net_total_of.
 * BillGrid hides where the cells live, and ModelBillGrid supplies them from a Qt item model.
 */
#include "core/bill_arithmetic.h"

#include <QAbstractItemModel>

#include "core/module1.h"
#include "core/text_rules.h"

namespace qb {

static Currency cur(double v) { return Currency::from_double(v); }

std::optional<Currency> line_amount(const LineValues& v, bool mrp_basis, int units_per_pack,
                                    int tax_mode) {
    // Each product is taken in the order written, left to right in doubles,
    // and rounded to currency: on ties another order gives another amount.
    try {
        const Currency rate = v.rate;
        // The discount is left out of the amount in this mode because slot_net_total_of takes it
        // off later, in the total.
        if (tax_mode == kTaxModeNoVat) return cur(rate.to_double() * v.quantity);
        if (mrp_basis && v.vat == 4.0) {
            // VAT on the MRP, for the 4 % class only.
            if (units_per_pack == 0) return std::nullopt;
            // With an MRP of 110.00 for 10 units, VAT is 0.44 a unit. A rate of 8.00 at 5 %
            // discount loses 0.40, so the net is 8.04 and 20 units cost 160.80.
            const Currency vat_per_unit = cur((v.vat * 0.01 * v.mrp.to_double()) / units_per_pack);
            const Currency discount_per_unit = cur(0.01 * v.discount * rate.to_double());
            const Currency net = rate + vat_per_unit - discount_per_unit;
            return cur(v.quantity * net.to_double());
        }
        // Discount comes off before VAT goes on: a rate of 100 with 10 % discount and 5 % VAT
        // gives 90, then 94.50, and 283.50 for three.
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

Currency slot_net_total_of(const std::vector<SlotLine>& lines, int slot, int tax_mode) {
    if (tax_mode != kTaxModeNoVat) return {};
    Currency total;
    for (const SlotLine& l : lines) {
        if (!slot_matches(l.slot, slot)) continue;
        const Currency a = two_decimal(l.amount);
        // An amount of 200.00 with a discount of 5 adds 190.00. Each line's discount is rounded to
        // currency before it joins the sum.
        total += a - cur(a.to_double() * val(l.discount) / 100.0);
    }
    return total;
}

Currency slot_total(BillGrid& grid, int first_row, int last_row, int column, int row_after,
                    int slot) {
    Currency total;
    for (int r = first_row; r <= last_row; ++r)
        if (slot_matches(grid.cell(r, kSlotColumn), slot))
            total += two_decimal(grid.cell(r, column));
    // The current cell ends on row_after even when no row matched.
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
