#pragma once
// The three stock windows with a threshold (stk_cri, stk_cri_val,
// stk_cri_sup_val): one class, the differences in a table of kinds. The
// window reads its controls into a request, hands it to the plan and runs
// what comes back on its own report control.

#include <QWidget>
#include <vector>

#include "core/report/report_control.h"
#include "reports/stock/stock_threshold.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qb::stock_reports {

class StockThreshold : public QWidget {
    Q_OBJECT
  public:
    explicit StockThreshold(ThresholdWindow kind, QWidget* parent = nullptr);

    void refresh_lists();  // Command5
    void show_report();    // Command4
    void select_maker();   // Command2 and F12 in Combo1 (stk_cri)
    ThresholdRequest request() const;
    report::ReportControl& report_control() { return crpt1_; }

    static void open(ThresholdWindow kind, QWidget* main);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QRadioButton* option(QWidget* frame, const char* name, const char* caption);
    void focus(Field f);

    ThresholdWindow kind_;
    QComboBox* Combo1_ = nullptr;  // manufacturers
    QComboBox* Combo2_ = nullptr;  // suppliers (stk_cri_sup_val), the measure (stk_cri)
    QComboBox* measure_ = nullptr;
    QListWidget* List1_ = nullptr;  // the comparison
    QListWidget* List2_ = nullptr;  // the chosen manufacturers (stk_cri)
    QLineEdit* Text1_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QRadioButton* by_maker_ = nullptr;     // the "Manufacturerwise" option
    QRadioButton* by_supplier_ = nullptr;  // "Supplierwise"
    QRadioButton* packing_ = nullptr;      // the product-and-packing format
    QRadioButton* preview_ = nullptr;
    QRadioButton* printer_ = nullptr;
    QPushButton* Command4_ = nullptr;
    std::vector<QWidget*> esc_inert_;  // Esc does nothing while one has the focus
    bool all_chosen_ = false;
    report::ReportControl crpt1_;
};

}  // namespace qb::stock_reports
