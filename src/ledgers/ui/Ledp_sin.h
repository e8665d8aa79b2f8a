#pragma once
// The ledger print of one account, Ledp_sin: an account, a period, a format
// and the first page's number; Show writes the ledger's lines and previews it.

#include <QWidget>

#include "core/report/report_control.h"
#include "ledgers/ledger_print.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace qb::ui {
class DateBox;
}

namespace qb::ledgers {

class Ledp_sin : public QWidget {
    Q_OBJECT
  public:
    explicit Ledp_sin(QWidget* parent = nullptr);

    void show_report();  // Command1
    SinglePrintRequest request() const;
    report::ReportControl& report_control() { return crpt_; }

    static void open(QWidget* main);

  private:
    QComboBox* Combo1_ = nullptr;
    QListWidget* List1_ = nullptr;
    ui::DateBox* tex1_ = nullptr;
    ui::DateBox* tex2_ = nullptr;
    QRadioButton* formats_[3] = {};
    QLineEdit* Text1_ = nullptr;
    report::ReportControl crpt_;
};

}  // namespace qb::ledgers
