#pragma once
// "Convert To Cash Sales": a day's counter bills listed with their amounts and
// a running sum, the listed bills of a range converted into the next cash
// bills, and a range of cash bills printed. The work is the billing logic's.

#include <QWidget>

#include "core/report/report_control.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qb::ui {
class DateBox;
}

namespace qb::billing {

class convertsales : public QWidget {
    Q_OBJECT
  public:
    explicit convertsales(QWidget* parent = nullptr);

    void show_bills();   // "Show ( &1 )"
    void convert();      // "Convert"
    void print_bills();  // "&Print Cash Bills"
    report::ReportControl& report_control() { return crpt1_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void f8();

    ui::DateBox* tex_ = nullptr;
    QTableWidget* g1_ = nullptr;
    QLineEdit* text1_ = nullptr;  // From (counter)
    QLineEdit* text2_ = nullptr;  // To (counter)
    QLineEdit* text3_ = nullptr;  // first cash number given
    QLineEdit* text4_ = nullptr;  // last cash number given
    QLineEdit* text6_ = nullptr;  // print From
    QLineEdit* text5_ = nullptr;  // print To
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    report::ReportControl crpt1_;
};

}  // namespace qb::billing
