#pragma once
// order_rpt (and its copy order_quick): the order list from average sales,
// for every product or one manufacturer's, refilled into this program's
// orders.mdb and run through the layout orders.rpt (orders_v.rpt on screen).

#include <QWidget>

#include "core/report/report_control.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace qb::purchases {

class order_rpt : public QWidget {
    Q_OBJECT
  public:
    // `quick`: the window order_quick, which differs in its caption and note.
    explicit order_rpt(bool quick, QWidget* parent = nullptr);
    void press_show();  // Command1, "Show ( &1 )"

  protected:
  private:
    QComboBox* Combo1_ = nullptr;
    QRadioButton* Option1_ = nullptr;  // &Screen
    QRadioButton* Option6_ = nullptr;  // &Printer
    report::ReportControl crpt1_;
};

}  // namespace qb::purchases
