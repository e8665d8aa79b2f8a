#pragma once
// Stock_Pur: one product's batches that came in through one kind of input
// document, newest first, on screen or printed; the super user hands a batch
// to the quick batch edit from the list.

#include <QWidget>

#include "core/report/report_control.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace qb::purchases {

class Stock_Pur : public QWidget {
    Q_OBJECT
  public:
    explicit Stock_Pur(QWidget* parent = nullptr);

    void press_show();    // Command1, "Show ( &1 )"
    void press_modify();  // Command2, "&Modify Source Record"

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void select_first_row();
    QComboBox* Combo1_ = nullptr;
    QRadioButton* Option1_ = nullptr;  // Purchases
    QRadioButton* Option2_ = nullptr;  // Delivery Notes
    QRadioButton* Option3_ = nullptr;  // Opening Stock
    QRadioButton* Option4_ = nullptr;  // Credit Note
    QRadioButton* Option6_ = nullptr;  // Screen
    QRadioButton* Option8_ = nullptr;  // Printer
    QCheckBox* Check1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QTableWidget* G1_ = nullptr;
    report::ReportControl crpt1_;
};

}  // namespace qb::purchases
