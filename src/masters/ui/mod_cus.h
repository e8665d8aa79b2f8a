#pragma once
// "Customer - Modify / Delete": changes a customer of the register.

#include "masters/ui/customer_form.h"

namespace qb::masters::people {

class mod_cus : public CustomerForm {
    Q_OBJECT
  public:
    explicit mod_cus(QWidget* parent = nullptr);
    void refresh_list();  // Command3; also run when the window opens
    void load();          // Enter in the customer list
    void save();          // Command1

  protected:
    void focus_list() override;

  private:
    QComboBox* list_;  // Combo2
};

}  // namespace qb::masters::people
