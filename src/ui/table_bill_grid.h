/*
 * Lets code written against BillGrid read and write a QTableWidget's texts, holding only a
 * reference, so the table must outlive this object.
 */
#pragma once
// The bill arithmetic's view of a QTableWidget bill grid.

#include <QTableWidget>

#include "core/bill_arithmetic.h"

namespace qb::ui {

class TableBillGrid : public BillGrid {
public:
    explicit TableBillGrid(QTableWidget& table) : table_(table) {}
    int row_count() const override { return table_.rowCount(); }
    QString cell(int row, int column) const override {
        const QTableWidgetItem* it = table_.item(row, column);
        return it ? it->text() : QString();
    }
    void set_cell(int row, int column, const QString& text) override {
        // A cell may have no item yet: it reads as an empty text, and the first write creates the
        // item, which the table then owns.
        if (QTableWidgetItem* it = table_.item(row, column)) {
            it->setText(text);
        } else {
            table_.setItem(row, column, new QTableWidgetItem(text));
        }
    }
    void set_current(int row, int column) override { table_.setCurrentCell(row, column); }

private:
    QTableWidget& table_;
};

}  // namespace qb::ui
