#pragma once
// The opening and closing balance list windows, opbal_list and closbal_list:
// a group (or " ALL "), a criterion on the balance's sign and a display mode;
// the closing list also takes the as-on date.

#include <QWidget>

#include "core/report/report_control.h"
#include "ledgers/balance_lists.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace qb::ui {
class DateBox;
}

namespace qb::ledgers {

class balance_list_window : public QWidget {
    Q_OBJECT
  public:
    balance_list_window(bool closing, QWidget* parent = nullptr);

    void show_report();  // Command1
    ListRequest request() const;
    report::ReportControl& report_control() { return crpt_; }

  private:
    bool closing_;
    QComboBox* Combo1_ = nullptr;
    ui::DateBox* meb1_ = nullptr;
    QRadioButton* criteria_[5] = {};
    QRadioButton* modes_[3] = {};
    QPushButton* Command1_ = nullptr;
    report::ReportControl crpt_;
};

// The two windows under their own names.
class opbal_list : public balance_list_window {
  public:
    explicit opbal_list(QWidget* parent = nullptr) : balance_list_window(false, parent) {}
    static void open(QWidget* main);
};
class closbal_list : public balance_list_window {
  public:
    explicit closbal_list(QWidget* parent = nullptr) : balance_list_window(true, parent) {}
    static void open(QWidget* main);
};

}  // namespace qb::ledgers
