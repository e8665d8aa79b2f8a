#pragma once
// ord_magic: per product, the units sold on each of the ten days before a day,
// with their total, the largest bill line and the number of lines.

#include <QWidget>

class QLineEdit;
class QTableWidget;

namespace qb::purchases {

class ord_magic : public QWidget {
    Q_OBJECT
  public:
    explicit ord_magic(QWidget* parent = nullptr);
    void press_create();  // Command1, "Create Report"

  protected:
  private:
    QLineEdit* Text1_ = nullptr;
    QTableWidget* G1_ = nullptr;
};

}  // namespace qb::purchases
