#pragma once
// The boxes both product windows show, in their tab order.

#include <QFormLayout>

#include "masters/products.h"

class QComboBox;
class QLineEdit;

namespace qb::ui {
class DateBox;
}

namespace qb::masters::product_ui {

struct ProductBoxes {
    QLineEdit* name = nullptr;     // Text1(0)
    QLineEdit* packing = nullptr;  // Text1(1)
    QLineEdit* stl = nullptr;
    ui::DateBox* tex = nullptr;
    QLineEdit* ol = nullptr;
    QComboBox* maker = nullptr;    // Combo1
    QComboBox* category = nullptr; // Combo2
    QLineEdit* rack = nullptr;     // Text1(2)

    // Builds the boxes into the form with the add window's or the modify
    // window's hints.
    void build(QWidget* parent, QFormLayout* form, bool modify);
    ProductEntry entry() const;
    void clear();
    QWidget* field(Field f) const;
};

}  // namespace qb::masters::product_ui
