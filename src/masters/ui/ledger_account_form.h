#pragma once
// The boxes the two ledger account windows share, under each window's own
// control names, captions and hints: building them, showing the set that the
// chosen group calls for, reading them into an entry and clearing them.

#include <QString>
#include <map>

#include "masters/ledger_accounts.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace qb::masters::ledger_ui {

class LedgerKeys;

struct AccountForm {
    AccountForm(QWidget* window, QGridLayout* grid, int first_row, AccountWindow which);

    AccountWindow which;
    QLineEdit* name = nullptr;
    QComboBox* type = nullptr;
    QLabel* type_caption = nullptr;
    QLineEdit* opening = nullptr;
    QComboBox* side = nullptr;
    QCheckBox* tick = nullptr;  // add: the sales-register box; modify: stop billing
    QLabel* tin_caption = nullptr;
    std::map<AccountField, QWidget*> boxes;
    std::map<AccountField, QLabel*> captions;

    QLineEdit* edit(AccountField f) const;
    QComboBox* combo(AccountField f) const;
    // Keys and focus rules of the boxes.
    void apply_keys(LedgerKeys& keys);
    // Shows the boxes of the kind; the TIN box's caption and hint follow the root.
    void show_kind(FieldKind kind, qint64 parent);
    void hide_all();
    AccountEntry entry() const;
    // Empties the boxes (opening and credit amount "0.00", credit days "0").
    void clear();
    void fill_lists(const AccountLists& lists);
};

}  // namespace qb::masters::ledger_ui
