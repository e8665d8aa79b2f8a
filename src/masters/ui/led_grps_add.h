#pragma once
// "Ledger Groups - Add New": a new group under a primary type or a group.

#include <QWidget>

#include "masters/ui/ledger_group_boxes.h"

class QLabel;
class QPushButton;

namespace qb::masters::ledger_ui {

class led_grps_add : public QWidget {
    Q_OBJECT
  public:
    explicit led_grps_add(QWidget* parent = nullptr);
    // Refills the group lists from the data file.
    void combo_fill();
    void save();          // Command1
    void under_chosen();  // Combo1 chosen
    const QString& pending_type() const { return pending_type_; }

  private:
    LedgerGroupBoxes b_;
    QLabel* Label5_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QString pending_type_;
};

}  // namespace qb::masters::ledger_ui
