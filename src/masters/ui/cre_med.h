#pragma once
// "Product - Addnew": adds products one after another.

#include <QWidget>

#include "masters/ui/product_boxes.h"

class QLabel;
class QPushButton;

namespace qb::masters {

class cre_med : public QWidget {
    Q_OBJECT
public:
    explicit cre_med(QWidget* parent = nullptr);
    void refresh_product_lists();  // Command3
    void save_product();           // Command1

private:
    product_ui::ProductBoxes boxes_;
    QPushButton* Command1_;
    QPushButton* Command3_;
    QLabel* Label2_;
};

}  // namespace qb::masters
