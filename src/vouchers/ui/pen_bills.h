#pragma once
// The pending-bills windows: receivables (pen_bills) and payables
// (pen_bills_pay) are this one class with its kind.

#include <QWidget>

#include "core/report/report_control.h"
#include "vouchers/pending_bills.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qb::ui {
class DateBox;
}

namespace qb::vouchers {

class pen_bills : public QWidget {
    Q_OBJECT
  public:
    explicit pen_bills(Pending which, QWidget* parent = nullptr);
    Pending which() const { return which_; }
    const report::ReportControl& report() const { return crpt1_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void load_list();
    void show_report();
    void focus(PendingField f);

    Pending which_;
    report::ReportControl crpt1_;
    QLabel* label7_ = nullptr;
    QComboBox* combo2_ = nullptr;
    ui::DateBox* mtext1_ = nullptr;
    QRadioButton* option3_ = nullptr;  // Screen
    QRadioButton* option2_ = nullptr;  // Printer
    QRadioButton* option1_ = nullptr;  // Print Preview
    QRadioButton* option5_ = nullptr;  // Partywise
    QRadioButton* option6_ = nullptr;  // Summary
    QPushButton* command1_ = nullptr;
};

}  // namespace qb::vouchers
