#pragma once
// "Employee - Add New" and "Employee - Modify": the shop's sales men.

#include <QWidget>

#include "masters/people_outcome.h"
#include "masters/staff.h"
#include "masters/ui/person_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QFormLayout;

namespace qb::ui {
class DateBox;
}

namespace qb::masters::people {

// The boxes both employee windows have.
class EmployeeForm : public PersonForm {
    Q_OBJECT
  protected:
    EmployeeForm(const QString& name, const QString& title);
    void add_boxes();
    Employee boxes() const;
    void show_employee(const Employee& e, qint64 code);
    void clear_boxes();
    virtual void focus_field(Field f);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QFormLayout* form_ = nullptr;
    QLineEdit* Text1_ = nullptr;   // Name
    QLineEdit* Text2_ = nullptr;   // add1
    QLineEdit* Text3_ = nullptr;   // add2
    QLineEdit* Text10_ = nullptr;  // city
    QLineEdit* Text11_ = nullptr;  // pin
    QLineEdit* Text4_ = nullptr;   // ph
    QLineEdit* Text5_ = nullptr;   // qulif
    QLineEdit* Text6_ = nullptr;   // Exp
    QLineEdit* Text7_ = nullptr;   // salary
    QLineEdit* Text8_ = nullptr;   // Emp ID, never typed in
    QLineEdit* Text9_ = nullptr;   // ref
    ui::DateBox* Med1_ = nullptr;  // joining date
    ui::DateBox* med2_ = nullptr;  // leaving date
    QLabel* med2_label_ = nullptr;
};

class emp_add : public EmployeeForm {
    Q_OBJECT
  public:
    explicit emp_add(QWidget* parent = nullptr);
    void save();  // Command1
};

class emp_mod : public EmployeeForm {
    Q_OBJECT
  public:
    explicit emp_mod(QWidget* parent = nullptr);
    void refresh_lists();  // Command3; also run when the window opens
    void load();           // Enter in the list
    void save();           // Command1
    void remove();         // Command2

  protected:
    void focus_field(Field f) override;

  private:
    QComboBox* Combo1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
};

}  // namespace qb::masters::people
