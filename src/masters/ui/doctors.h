#pragma once
// "Doctor - Addnew" and "Doctor - Modify": the doctors whose prescriptions
// the shop fills.

#include <QWidget>

#include "masters/people_outcome.h"
#include "masters/staff.h"
#include "masters/ui/person_form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qb::masters::people {

// The four boxes both doctor windows have.
class DoctorForm : public PersonForm {
    Q_OBJECT
  protected:
    DoctorForm(const QString& name, const QString& title);
    void add_boxes();
    Doctor boxes() const;
    void clear_boxes();
    virtual void focus_field(Field f);

    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QLineEdit* Text4_ = nullptr;
};

class doctors : public DoctorForm {
    Q_OBJECT
  public:
    explicit doctors(QWidget* parent = nullptr);
    void save();  // Command1
};

class doctors_mod : public DoctorForm {
    Q_OBJECT
  public:
    explicit doctors_mod(QWidget* parent = nullptr);
    void refresh_lists();  // Command4; also run when the window opens
    void load();           // Enter in the list
    void save();           // Command1
    void remove();         // Command2

  protected:
    void focus_field(Field f) override;

  private:
    QComboBox* Combo1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command4_ = nullptr;
};

}  // namespace qb::masters::people
