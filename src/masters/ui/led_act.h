#pragma once
// "Ledger Accounts - Add New": a new ledger account with the fields its group calls for.

#include <QWidget>
#include <memory>

#include "masters/ledger_groups.h"

class QPushButton;

namespace qb::masters::ledger_ui {

struct AccountForm;
struct AccountPanel;

class led_act : public QWidget {
    Q_OBJECT
  public:
    explicit led_act(QWidget* parent = nullptr);
    ~led_act() override;
    void refresh_lists();          // Command3
    void show_fields_for_group();  // Combo1 chosen
    void show_similar();           // Command1
    void save_ledger_account();    // Command2
    AccountForm& form() { return *form_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::unique_ptr<AccountForm> form_;
    std::unique_ptr<AccountPanel> panel_;
    QPushButton* Command2_;
    QPushButton* Command3_;
    std::optional<LedgerGroup> group_;
};

}  // namespace qb::masters::ledger_ui
