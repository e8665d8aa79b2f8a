#pragma once
// frmunsupplied: for one supplier of the older supplier table, the products
// still below their minimum stock after an order was placed; the others lose
// their order-placed marks. Honours short_sup_mode as the short-supplied
// items window does.

#include <QWidget>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace qb::purchases {

class frmunsupplied : public QWidget {
    Q_OBJECT
  public:
    explicit frmunsupplied(QWidget* parent = nullptr);
    void press_show();  // Command1, "Show ( &1 )"

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void select_first_row();
    QComboBox* Combo1_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QTableWidget* G1_ = nullptr;
};

}  // namespace qb::purchases
