#pragma once
// "Customer - Add New": adds a customer (a member) to the register.

#include "masters/ui/customer_form.h"

namespace qb::masters::people {

class cust : public CustomerForm {
    Q_OBJECT
  public:
    explicit cust(QWidget* parent = nullptr);
    void refresh_list();  // Command2; also run when the window opens
    void save();          // Command1
};

}  // namespace qb::masters::people
