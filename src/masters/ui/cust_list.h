#pragma once
// "Customer Listing": shows or prints the customer register in one of five layouts.

#include <QWidget>

#include "core/report/report_control.h"
#include "masters/customer_list.h"

class QPushButton;
class QRadioButton;

namespace qb::masters::people {

class cust_list : public QWidget {
    Q_OBJECT
  public:
    explicit cust_list(QWidget* parent = nullptr);
    CustomerListFormat format() const;
    DisplayMode mode() const;
    bool show_list();  // Command1; false when the run failed
    report::ReportControl& crpt1() { return Crpt1_; }

  private:
    QRadioButton* Option1_;
    QRadioButton* Option2_;
    QRadioButton* Option3_;
    QRadioButton* Option4_;
    QRadioButton* Option5_;
    QRadioButton* Option6_;
    QRadioButton* Option7_;
    QRadioButton* Option8_;
    QPushButton* Command1_;
    report::ReportControl Crpt1_;
};

}  // namespace qb::masters::people
