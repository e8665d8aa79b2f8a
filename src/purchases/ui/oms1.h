#pragma once
// oms1: the trial order run over every product and its print.

#include <QWidget>

#include "core/report/report_control.h"

namespace qb::purchases {

class oms1 : public QWidget {
    Q_OBJECT
  public:
    explicit oms1(QWidget* parent = nullptr);
    void press_process();  // Command1, "Process Order"
    void press_print();    // Command2, "Print Order"

  private:
    report::ReportControl crystal_report1_;
};

}  // namespace qb::purchases
