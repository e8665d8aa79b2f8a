#pragma once
// "Product - Modify": loads, changes and deletes products.

#include <QWidget>

#include "masters/ui/product_boxes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace qb::masters {

class mod_med : public QWidget {
    Q_OBJECT
public:
    explicit mod_med(QWidget* parent = nullptr);
    void refresh_list();      // Command3
    void load_product();      // Enter in Combo5
    void modify_product();    // Command1
    void delete_product();    // Command4

private:
    QComboBox* Combo5_;
    product_ui::ProductBoxes boxes_;
    QCheckBox* Check1_;
    QPushButton* Command1_;
    QPushButton* Command4_;
    QPushButton* Command3_;
    QLabel* Label2_;
};

}  // namespace qb::masters
