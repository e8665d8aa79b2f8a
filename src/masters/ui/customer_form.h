#pragma once
// The boxes the customer add and modify windows share: the text boxes Text1(i),
// the type, city and state lists, the date box, SAVE, Refresh List and the hint
// line, with their key rules (' " : ; become a back-quote; names are written
// with capital initials as they are typed).

#include <QWidget>
#include <array>

#include "masters/customers.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qb::ui {
class DateBox;
class EntryConventions;
}  // namespace qb::ui

namespace qb::masters::people {

class CustomerForm : public QWidget {
    Q_OBJECT
  public:
    // The given names and hints of one window's boxes.
    struct Names {
        std::array<QString, 9> hints;  // Text1 element i (3 unused), then city/state/type below
        QString type_hint, city_hint, state_hint;
        QString city_list;  // Combo2 or Combo6
        QString date_box;   // med2 or med1
        int e_mail_index, tag1_index, tag2_index;
        QString refresh_button;  // Command2 or Command3
        QString refresh_hint, save_hint;
    };

    QLineEdit* box(int index) const { return text1_[static_cast<size_t>(index)]; }

  protected:
    // Row 0 of grid_ is left free for a window's own pick list.
    CustomerForm(const QString& window_name, const QString& title, const Names& names);
    // Builds the record from the boxes.
    Customer boxes() const;
    void show_customer(const Customer& c);
    void clear_boxes();
    // Fills the State, City and Type lists; with no type, says so and answers false.
    bool fill_pick_lists(const CustomerPickLists& lists);
    void focus_field(Field f);
    virtual void focus_list() {}

    std::array<QLineEdit*, 9> text1_{};
    QComboBox* type_ = nullptr;  // Combo3
    QComboBox* city_ = nullptr;
    QComboBox* state_ = nullptr;  // Combo1
    ui::DateBox* date_ = nullptr;
    QPushButton* save_ = nullptr;  // Command1
    QPushButton* refresh_ = nullptr;
    QLabel* hint_ = nullptr;  // Label2
    ui::EntryConventions* conventions_ = nullptr;
    QGridLayout* grid_ = nullptr;
    Names names_;

  private:
    void capitalise(QLineEdit* box);
    bool busy_ = false;
};

}  // namespace qb::masters::people
