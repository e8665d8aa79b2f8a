/*
 * Adds a ledger group under a parent chosen from Combo1. The parents come from the data file
 * through combo_fill(), and choosing one runs the shared under_chosen() of the group boxes. save()
 * passes the boxes to add_group() without checking them first; a refusal keeps them as they are,
 * while success empties them and refills the parent list.
 */
#include "masters/ui/led_grps_add.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "masters/ledger_codes.h"
#include "masters/ledger_groups.h"
#include "masters/ledger_text.h"
#include "masters/ui/ledger_group_boxes.h"
#include "masters/ui/ledger_keys.h"
#include "masters/ui/ledger_window_support.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::masters::ledger_ui {

namespace t = ledger_text;
using qb::ui::set_hint;

led_grps_add::led_grps_add(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("led_grps_add"));
    setWindowTitle(t::kGroupsAddCaption);
    b_ = make_group_boxes(this, QStringLiteral("Does it afftect gross profit ?"));
    Label5_ = new QLabel(this);
    Label5_->setObjectName(QStringLiteral("Label5"));
    Command1_ = new QPushButton(QStringLiteral("&SAVE"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command2_ = new QPushButton(QStringLiteral("&Refresh Lists"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));

    auto* grid = new QGridLayout(this);
    b_.place(grid, 0, 2);
    grid->addWidget(Command1_, 5, 1);
    grid->addWidget(Command2_, 5, 2);
    grid->addWidget(Label5_, 6, 0, 1, 3);

    set_hint(b_.Text1,
             QStringLiteral("Type New Group Name. CapsLock need not be used. Max Len - 50"));
    set_hint(b_.Combo1,
             QStringLiteral(" Select  'Primary Type / Group'. Use F4 to Open / Close list"));
    set_hint(b_.Check1, QStringLiteral(" Press Space Bar to Check \\ Uncheck"));
    set_hint(Command1_, QStringLiteral("Press Enter / Space to SAVE"));
    set_hint(Command2_, QStringLiteral("Press Enter / Space to Reload all lists in this window."));
    b_.Check1->hide();

    new qb::ui::EntryConventions(this, Label5_);
    auto* keys = new LedgerKeys(this, Label5_, TypedRule::LedgerGroup, QColor(96, 191, 163));
    keys->name_box(b_.Text1, false);

    // activated reports only the user's own choice. Changing the index from code doesn't run
    // under_chosen(), so save() has to reset the labels and the check box itself.
    connect(b_.Combo1, qOverload<int>(&QComboBox::activated), this, [this] { under_chosen(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { save(); });
    connect(Command2_, &QPushButton::clicked, this, [this] {
        combo_fill();
        b_.Text1->setFocus();
    });
    combo_fill();
}

void led_grps_add::combo_fill() {
    read_or_say([this] {
        // Reading comes before clear(), so a failed read keeps the old parents on offer.
        const auto groups = read_groups(data_file());
        b_.Combo1->clear();
        for (const LedgerGroup& g : groups)
            if (!is_reserved_group(g.code)) b_.Combo1->addItem(g.name, g.code);
    });
    // The first item added to an empty combo box becomes current. Resetting to -1 makes the user
    // choose a parent instead of taking the first by accident.
    b_.Combo1->setCurrentIndex(-1);
}

void led_grps_add::under_chosen() { b_.under_chosen(pending_type_); }

void led_grps_add::save() {
    Command1_->setEnabled(false);
    // The tick counts only while the check box is shown: one left over from an earlier parent is
    // sent as false once the box is hidden. isHidden() tests the box's own state, so it doesn't
    // depend on the window being on screen.
    const LedgerOutcome o =
        add_group(data_file(), {b_.Text1->text(), b_.Combo1->currentText(), 0,
                                !b_.Check1->isHidden() && b_.Check1->isChecked()});
    Command1_->setEnabled(true);
    if (!show_outcome(o)) {
        (o.focus == LedgerFocus::Under ? static_cast<QWidget*>(b_.Combo1) : b_.Text1)->setFocus();
        return;
    }
    b_.Text1->clear();
    b_.Combo1->setCurrentIndex(-1);
    b_.Label3->clear();
    b_.Label4->clear();
    b_.Check1->setChecked(false);
    b_.Check1->hide();
    pending_type_.clear();
    // The lists are read again so that the new group can itself be chosen as a parent for the next
    // one.
    combo_fill();
    b_.Text1->setFocus();
}

}  // namespace qb::masters::ledger_ui

QB_REGISTER_WINDOW(led_grps_add, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::ledger_ui::led_grps_add, main);
})
