/*
 * Declares a window that keeps its choice controls as pointers but holds the report control by
 * value, so the report exists exactly as long as the window that prepares it.
 */
#pragma once
// "Ledger A/c Listings": the ledger accounts in one of five arrangements.

#include <QWidget>

#include "core/report/report_control.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qb::masters::ledger_ui {

class led_list : public QWidget {
    Q_OBJECT
  public:
    explicit led_list(QWidget* parent = nullptr);
    void refresh_lists();  // Command2
    void format_chosen();  // a format option chosen
    void show_report();    // Command1
    // Answers a reference into this window, so a caller must not hold it after the window has been
    // destroyed.
    qb::report::ReportControl& report() { return CrystalReport1_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QRadioButton* Option1_;
    QRadioButton* Option2_;
    QRadioButton* Option3_;
    QRadioButton* Option4_;
    QRadioButton* Option5_;
    QComboBox* Combo1_;
    QComboBox* Combo2_;
    QComboBox* Combo3_;
    QComboBox* Combo4_;
    QCheckBox* Check1_;
    QRadioButton* Option40_;
    QRadioButton* Option50_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QLabel* Label1_;
    qb::report::ReportControl CrystalReport1_;
};

}  // namespace qb::masters::ledger_ui
