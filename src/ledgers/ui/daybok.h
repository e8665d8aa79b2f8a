#pragma once
// The book of a cash or bank account, daybok: an account and a period; Show
// writes the book's lines and previews it.

#include <QWidget>

#include "core/report/report_control.h"
#include "ledgers/ledger_print.h"

class QComboBox;
class QRadioButton;

namespace qb::ui {
class DateBox;
}

namespace qb::ledgers {

class daybok : public QWidget {
    Q_OBJECT
  public:
    explicit daybok(QWidget* parent = nullptr);

    void show_report();  // Command1
    BookRequest request() const;
    report::ReportControl& report_control() { return crpt_; }

    static void open(QWidget* main);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QComboBox* Combo1_ = nullptr;
    ui::DateBox* tex1_ = nullptr;
    ui::DateBox* tex2_ = nullptr;
    report::ReportControl crpt_;
};

}  // namespace qb::ledgers
