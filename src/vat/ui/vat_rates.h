#pragma once
// The window vat_rates ("VAT % Entered"): the VAT rates entered in each kind
// of entry, and the entries at a chosen rate printed through the kind's layout.

#include <QWidget>
#include <optional>

#include "core/report/report_control.h"

class QComboBox;
class QTableWidget;

namespace qb::vat {

class vat_rates : public QWidget {
    Q_OBJECT
  public:
    explicit vat_rates(QWidget* parent = nullptr);
    void list_rates();  // Enter in Combo1
    void details();     // Command2
    static void open(QWidget* main);
    report::ReportControl& report() { return crpt1_; }

  private:
    QComboBox* Combo1_ = nullptr;
    QTableWidget* g1_ = nullptr;
    report::ReportControl crpt1_;
};

}  // namespace qb::vat
