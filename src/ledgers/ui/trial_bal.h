#pragma once
// The trial balance window trial_bal: a period, a group and a criterion; Show
// fills the trial balance rows and runs its layout.

#include <QWidget>

#include "core/report/report_control.h"
#include "ledgers/ledger.h"

class QComboBox;
class QRadioButton;

namespace qb::ui {
class DateBox;
}

namespace qb::ledgers {

class trial_bal : public QWidget {
    Q_OBJECT
  public:
    explicit trial_bal(QWidget* parent = nullptr);

    void show_report();  // Command1
    TrialRequest request() const;
    report::ReportControl& report_control() { return crpt_; }

    static void open(QWidget* main);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QComboBox* Combo1_ = nullptr;
    ui::DateBox* tex1_ = nullptr;
    ui::DateBox* tex2_ = nullptr;
    QRadioButton* criteria_[5] = {};
    QRadioButton* Option10_ = nullptr;
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    report::ReportControl crpt_;
};

}  // namespace qb::ledgers
