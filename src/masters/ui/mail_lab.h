#pragma once
// "Mailing Lables": address labels of every account or of one city.

#include <QWidget>

#include "core/report/report_control.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qb::masters::ledger_ui {

class mail_lab : public QWidget {
    Q_OBJECT
public:
    explicit mail_lab(QWidget* parent = nullptr);
    void refresh_lists();  // Command2
    void show_report();    // Command1
    qb::report::ReportControl& report() { return CrystalReport1_; }

private:
    QComboBox* Combo1_;
    QRadioButton* Option3_;
    QRadioButton* Option4_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QLabel* Label2_;
    qb::report::ReportControl CrystalReport1_;
};

}  // namespace qb::masters::ledger_ui
