#pragma once
// "Ledger Accounts - Modify": loads one ledger account, saves its changes,
// deletes one that nothing refers to.

#include <QWidget>
#include <memory>

#include "masters/ledger_groups.h"

class QComboBox;
class QPushButton;

namespace qb::masters::ledger_ui {

struct AccountForm;
struct AccountPanel;

class led_act_mod : public QWidget {
    Q_OBJECT
  public:
    explicit led_act_mod(QWidget* parent = nullptr);
    ~led_act_mod() override;
    void refresh_lists();          // Command3
    void load();                   // Enter in the account list
    void show_fields_for_group();  // Combo1 chosen
    void show_similar();           // Command1
    void save();                   // Command5
    void delete_ledger_account();  // Command4
    AccountForm& form() { return *form_; }
    qint64 loaded_code() const { return loaded_code_; }
    bool locked() const { return locked_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void clear_boxes();
    void reopen_list();
    std::unique_ptr<AccountForm> form_;
    QComboBox* Combo4_;
    std::unique_ptr<AccountPanel> panel_;
    QPushButton* Command3_;
    QPushButton* Command4_;
    QPushButton* Command5_;
    qint64 loaded_code_ = 0;
    bool loading_ = false;
    bool locked_ = false;
};

}  // namespace qb::masters::ledger_ui
