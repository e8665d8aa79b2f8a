#pragma once
// "Manufacturer - Modify": loads, changes and deletes manufacturers.

#include "masters/ui/product_maker_form.h"

namespace qb::masters {

class mod_man : public product_ui::MakerForm {
    Q_OBJECT
public:
    explicit mod_man(QWidget* parent = nullptr);
    void load_manufacturer();    // Enter in Combo2
    void modify_manufacturer();  // Command1
    void delete_manufacturer();  // Command2
};

}  // namespace qb::masters
