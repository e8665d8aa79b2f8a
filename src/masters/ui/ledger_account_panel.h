#pragma once
// What both ledger account windows show around the account boxes: the line
// describing the chosen group, the hint line, the grid of similar accounts
// and the button that fills it.

#include <initializer_list>

class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace qb::masters::ledger_ui {

struct AccountForm;
class LedgerKeys;

struct AccountPanel {
    // Creates Label15, Label18, Grid1 and Command1 ("Show Similar Accounts ( &1 )"), in that order.
    explicit AccountPanel(QWidget* window);

    QLabel* Label15;      // the chosen group, described
    QLabel* Label18;      // the hint line
    QTableWidget* Grid1;  // "Name and City" of the similar accounts
    QPushButton* Command1;

    // Below the boxes: Label15, then Command1 followed by `buttons`, then
    // Label18; the grid stands to the right of everything.
    void place(QGridLayout* grid, std::initializer_list<QPushButton*> buttons) const;
    // The entry conventions and the ledger-account key rules of the window's
    // boxes, with the hint line; answers the key rules for the window to extend.
    LedgerKeys* apply_keys(QWidget* window, AccountForm& form) const;
    // Lists the accounts whose names hold the name box's text; a refusal or an
    // empty list puts the focus back in the name box.
    void show_similar(const AccountForm& form) const;
};

}  // namespace qb::masters::ledger_ui
