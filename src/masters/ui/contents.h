#pragma once
// "Compositions": the products of a composition with their stock,
// manufacturer and its preferred suppliers.

#include <QWidget>

class QComboBox;
class QListWidget;

namespace qb::masters {

class contents : public QWidget {
    Q_OBJECT
public:
    explicit contents(QWidget* parent = nullptr);
    void list_composition_products();  // Enter in Combo1
    void show_product_facts();         // click in List1

private:
    QComboBox* Combo1_;
    QListWidget* List1_;
    QListWidget* List2_;
};

}  // namespace qb::masters
