#pragma once
// The window ch_rates ("Change VAT % for Billing"): moves every stock batch
// of one VAT rate on sale to another, repriced from its MRP.

#include <QWidget>

class QComboBox;
class QPushButton;

namespace qb::vat {

class ch_rates : public QWidget {
    Q_OBJECT
  public:
    explicit ch_rates(QWidget* parent = nullptr);
    void do_changes();  // Command1
    static void open(QWidget* main);

  private:
    QComboBox* Combo1_ = nullptr;
    QComboBox* Combo2_ = nullptr;
};

}  // namespace qb::vat
