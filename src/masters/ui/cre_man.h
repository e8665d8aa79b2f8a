/*
 * Extends the shared maker form with the save step for a new manufacturer.
 */
#pragma once
// "Manufacturer - Addnew".

#include "masters/ui/product_maker_form.h"

namespace qb::masters {

class cre_man : public product_ui::MakerForm {
    Q_OBJECT
public:
    explicit cre_man(QWidget* parent = nullptr);
    void save_manufacturer();  // Command1
};

}  // namespace qb::masters
