#pragma once
// The ledger view ledger_sum: one account's ledger of a period in the grid G1,
// Enter on a line opens its voucher for modification, and the ledger fills
// itself again when the user comes back from that window.

#include <QWidget>
#include <vector>

#include "core/report/report_control.h"
#include "ledgers/ledger.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qb::ui {
class DateBox;
}

namespace qb::ledgers {

class ledger_sum : public QWidget {
    Q_OBJECT
  public:
    explicit ledger_sum(QWidget* main = nullptr, QWidget* parent = nullptr);

    void show_ledger();    // Command1
    void zoom();           // Enter on a grid line
    void jump(int label);  // a click on Label4(label)
    void activated();      // the window became the active one again
    LedgerModel& model() { return *model_; }
    report::ReportControl& report_control() { return crpt1_; }

    static void open(QWidget* main);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* e) override;

  private:
    void account_changed();
    void select_row(int row);
    void focus_grid_line();
    // Writes the jump label `over` lit and the others black (none lit: nullptr).
    void light_jump_label(QObject* over);

    QWidget* main_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
    ui::DateBox* meb1_ = nullptr;
    ui::DateBox* meb2_ = nullptr;
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QRadioButton* Option3_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QTableView* G1_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Lab_ = nullptr;
    LedgerModel* model_ = nullptr;
    std::vector<QLabel*> jump_labels_;
    report::ReportControl crpt1_;
};

}  // namespace qb::ledgers
