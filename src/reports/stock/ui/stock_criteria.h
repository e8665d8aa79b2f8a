#pragma once
// The criteria window of the stock-now family and of stock as on a day: one
// class for the eight windows, which differ by a table of kinds (which options, lists, rate
// buttons and date boxes a window has). The window reads its controls into a
// request, hands it to the window's plan and runs what comes back on its own
// report control.

#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/report/report_control.h"
#include "reports/stock/stock_now.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qb::ui {
class DateBox;
}

namespace qb::stock_reports {

class StockCriteria : public QWidget {
    Q_OBJECT
  public:
    explicit StockCriteria(StockWindow kind, QWidget* parent = nullptr);

    void refresh_lists();  // Command2
    void show_report();    // Command1
    // The request the controls describe (tests read it too).
    StockRequest request() const;
    StockWindow kind() const { return kind_; }
    report::ReportControl& report_control() { return crpt1_; }

    // Shows the window of the kind inside the main window, or brings an open
    // one to the front.
    static void open(StockWindow kind, QWidget* main);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_groups();
    void build_formats();
    void build_rates();
    void build_dates();
    void build_day();
    void set_note_for_group();
    void focus(Field f);

    StockWindow kind_;
    bool closing_ = false;
    QRadioButton* opt1_ = nullptr;  // Alphabetical
    QRadioButton* opt2_ = nullptr;  // Supplier (Kit Name)
    QRadioButton* opt3_ = nullptr;  // Manufacturer (Category)
    QComboBox* Combo1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    QComboBox* Combo3_ = nullptr;  // kind of input
    QRadioButton* opt7_ = nullptr;
    QRadioButton* opt8_ = nullptr;
    QRadioButton* opt9_ = nullptr;
    QRadioButton* opt4_ = nullptr;
    QRadioButton* opt5_ = nullptr;
    QRadioButton* opt6_ = nullptr;
    std::vector<QPushButton*> rates_;  // c1, c2, c3
    QCheckBox* Check1_ = nullptr;
    ui::DateBox* tex1_ = nullptr;
    ui::DateBox* tex2_ = nullptr;
    ui::DateBox* tex_ = nullptr;  // the day of stock as on a day
    QLabel* Label1_ = nullptr;    // the note of the input-date window
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    report::ReportControl crpt1_;
};

}  // namespace qb::stock_reports
