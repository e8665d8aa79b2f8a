#pragma once
// orders: a purchase order for one supplier. The low-stock list of the
// products he serves, quantities typed per preference supplier, the sales of
// the last days, the order stored under a new number and printed, and the
// preference suppliers filled from the purchase history.

#include <QWidget>

#include "core/report/report_control.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qb::purchases {

class orders : public QWidget {
    Q_OBJECT
  public:
    explicit orders(QWidget* parent = nullptr);

    void press_show();              // Command1, "Show ( &1 )"
    void press_process();           // Command3, "Process &Order"
    void press_print();             // Command2, "&Print Order"
    void press_new_order();         // Command4
    void press_previous_sales();    // Command6
    void press_update_suppliers();  // Command7

  private:
    void open_editor(int row, int column);
    bool editor_key(int key);
    bool grid_key(int key, Qt::KeyboardModifiers modifiers);
    void show_total();
    void hide_unmarked(bool hide);
    void reset_grid();
    QString cell(int row, int column) const;
    void set_cell(int row, int column, const QString& text);

    int list_shown_ = 0;
    qint64 current_ono_ = 0;
    QComboBox* Combo1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QCheckBox* Check2_ = nullptr;
    QCheckBox* Check3_ = nullptr;
    QCheckBox* Check4_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QTableWidget* G1_ = nullptr;
    report::ReportControl crystal_report1_;
};

}  // namespace qb::purchases
