#pragma once
// "Ledger Groups - Modify": renames, moves or deletes a group made by users.

#include <QWidget>

#include "masters/ui/ledger_group_boxes.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qb::masters::ledger_ui {

class led_grps_mod : public QWidget {
    Q_OBJECT
  public:
    explicit led_grps_mod(QWidget* parent = nullptr);
    void combo_fill();
    void load();          // Enter in the "Select( &5 )" list
    void under_chosen();  // Combo1 chosen
    void save();          // Command1
    void remove();        // Command2
    qint64 loaded_code() const { return loaded_code_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void clear_entries();
    QComboBox* Combo2_;
    LedgerGroupBoxes b_;
    QLabel* Label6_;
    QPushButton* Command1_;
    QPushButton* Command2_;
    QPushButton* Command4_;
    QString pending_type_;
    qint64 loaded_code_ = 0;
};

}  // namespace qb::masters::ledger_ui
