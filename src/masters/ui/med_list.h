#pragma once
// "Product List": prints the product master by manufacturer, category and
// creation date.

#include <QWidget>

#include "core/report/report_control.h"
#include "masters/product_list.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qb::ui {
class DateBox;
}

namespace qb::masters {

class med_list : public QWidget {
    Q_OBJECT
public:
    explicit med_list(QWidget* parent = nullptr);
    void refresh_product_list_choices();  // Command2
    void run_product_list();              // Command1
    // The request the boxes describe (tests read it too).
    ProductListRequest request() const;
    report::ReportControl& report_control() { return crpt1_; }

private:
    QComboBox* Combo1_;
    QComboBox* Combo2_;
    QComboBox* Combo3_;
    QRadioButton* Option1_;
    QRadioButton* Option2_;
    QCheckBox* Check1_;
    QGroupBox* date_range_;
    ui::DateBox* tex_;
    ui::DateBox* tex1_;
    QRadioButton* Option50_;
    QRadioButton* Option40_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QLabel* Label2_;
    report::ReportControl crpt1_;
};

}  // namespace qb::masters
