/*
 * Builds and lays out the group-entry boxes and keeps them in step with the "Under" choice.
 * make_group_boxes creates them, place puts them in a grid, and under_chosen looks the chosen text
 * up in the data file and passes the result to the labels, the check box and the caller's pending
 * type.
 */
#include "masters/ui/ledger_group_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "masters/ledger_groups.h"
#include "masters/ui/ledger_window_support.h"
#include "ui/window_kit.h"

namespace qb::masters::ledger_ui {

LedgerGroupBoxes make_group_boxes(QWidget* parent, const QString& check_caption) {
    LedgerGroupBoxes b;
    b.Text1 = new QLineEdit(parent);
    b.Text1->setObjectName(QStringLiteral("Text1"));
    b.Text1->setMaxLength(50);
    ui::fit_to_name(b.Text1);
    b.Combo1 = new QComboBox(parent);
    b.Combo1->setObjectName(QStringLiteral("Combo1"));
    b.Check1 = new QCheckBox(check_caption, parent);
    b.Check1->setObjectName(QStringLiteral("Check1"));
    b.Label3 = new QLabel(parent);
    b.Label3->setObjectName(QStringLiteral("Label3"));
    b.Label4 = new QLabel(parent);
    b.Label4->setObjectName(QStringLiteral("Label4"));
    return b;
}

// Takes five rows, so the next free one is first_row + 5.
void LedgerGroupBoxes::place(QGridLayout* grid, int first_row, int span) const {
    QWidget* parent = grid->parentWidget();
    grid->addWidget(new QLabel(QStringLiteral("Name"), parent), first_row, 0);
    grid->addWidget(Text1, first_row, 1, 1, span);
    grid->addWidget(new QLabel(QStringLiteral("Under"), parent), first_row + 1, 0);
    grid->addWidget(Combo1, first_row + 1, 1, 1, span);
    grid->addWidget(Label3, first_row + 2, 1, 1, span);
    grid->addWidget(Label4, first_row + 3, 1, 1, span);
    grid->addWidget(Check1, first_row + 4, 1, 1, span);
}

void LedgerGroupBoxes::under_chosen(QString& pending_type) const {
    std::optional<LedgerGroup> found;
    // When the read fails, the labels, the check box and pending_type all keep their earlier
    // values.
    if (!read_or_say([&] { found = find_group(data_file(), Combo1->currentText()); })) return;
    const GroupDescription d = describe_under(found);
    Label3->setText(d.line1);
    Label4->setText(d.line2);
    // Without a choice, only the two lines have changed. Within a choice, visibility and tick are
    // each optional, and an unset one leaves that side of the check box as it was.
    if (const auto choice = choose_under(found)) {
        pending_type = choice->pending_type;
        if (choice->show_box) Check1->setVisible(*choice->show_box);
        if (choice->tick) Check1->setChecked(*choice->tick);
    }
}

}  // namespace qb::masters::ledger_ui
