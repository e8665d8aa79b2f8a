#pragma once
// The boxes the ledger-group windows enter a group with: its name, the group
// or primary type it stands under, the two lines describing that choice and
// the gross-profit check box.

#include <QString>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace qb::masters::ledger_ui {

struct LedgerGroupBoxes {
    QLineEdit* Text1 = nullptr;   // name, at most 50 characters
    QComboBox* Combo1 = nullptr;  // under
    QCheckBox* Check1 = nullptr;  // affects gross profit; hidden until an income or expense
    QLabel* Label3 = nullptr;     // first line describing the "Under" choice
    QLabel* Label4 = nullptr;     // second line

    // Lays out "Name", "Under", the two lines and the check box on rows from
    // first_row, the boxes spanning `span` columns after the caption column.
    void place(QGridLayout* grid, int first_row, int span) const;
    // Describes the group chosen under Combo1 and shows, hides or ticks the
    // check box as that choice asks; pending_type takes the choice's primary type.
    void under_chosen(QString& pending_type) const;
};

// Creates the boxes (Text1, Combo1, Check1, Label3, Label4, in that order) in
// `parent`; the check box carries `check_caption`.
LedgerGroupBoxes make_group_boxes(QWidget* parent, const QString& check_caption);

}  // namespace qb::masters::ledger_ui
