/*
 * Changes or deletes an existing ledger group. Combo2_ lists the groups that may be changed and
 * b_.Combo1 the possible parents, both filled from one read. Enter in Combo2_ runs load(), which
 * fills the boxes and sets loaded_code_; save() writes to that code, while remove() works on the
 * entry selected in Combo2_ and needs no load. After a successful save or deletion the code
 * returns to 0, so another save needs a new load.
 */
#include "masters/ui/led_grps_mod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/messages.h"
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

led_grps_mod::led_grps_mod(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("led_grps_mod"));
    setWindowTitle(t::kGroupsModCaption);
    Combo2_ = new QComboBox(this);
    Combo2_->setObjectName(QStringLiteral("Combo2"));
    b_ = make_group_boxes(this, QStringLiteral("Does it affect gross profit ?"));
    Label6_ = new QLabel(this);
    Label6_->setObjectName(QStringLiteral("Label6"));
    Command1_ = new QPushButton(QStringLiteral("&SAVE"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command2_ = new QPushButton(QStringLiteral("&DELETE"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command4_ = new QPushButton(QStringLiteral("&Refresh Lists"), this);
    Command4_->setObjectName(QStringLiteral("Command4"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::make_buddy_label(this, QStringLiteral("Select( &5 )"), Combo2_), 0, 0);
    grid->addWidget(Combo2_, 0, 1, 1, 3);
    b_.place(grid, 1, 3);
    grid->addWidget(Command1_, 6, 1);
    grid->addWidget(Command2_, 6, 2);
    grid->addWidget(Command4_, 6, 3);
    grid->addWidget(Label6_, 7, 0, 1, 4);

    set_hint(b_.Text1,
             QStringLiteral("Make changes to Group Name. CapsLock need not be used. Max Len - 50"));
    set_hint(b_.Combo1,
             QStringLiteral(" Select  'Primary Type / Group'. Use F4 to Open / Cose  list."));
    set_hint(b_.Check1, QStringLiteral("Press Space Bar to Check / Uncheck."));
    set_hint(Combo2_,
             QStringLiteral("Select Ledger Group to be modified. Use F4 to Open /Close list."));
    set_hint(Command1_, QStringLiteral("Press Enter / Space Bar to SAVE"));
    set_hint(Command2_,
             QStringLiteral("Press Enter / Space Bar to DELETE the selected Ledger Group"));
    set_hint(Command4_,
             QStringLiteral("Press Enter / Space Bar to reload all lists in this window"));
    b_.Check1->hide();

    new qb::ui::EntryConventions(this, Label6_);
    // This window's filter goes on Combo2_ after LedgerKeys is set up, and Qt calls the latest
    // filter first, so Enter reaches load() before earlier filters see it.
    auto* keys = new LedgerKeys(this, Label6_, TypedRule::LedgerGroup, Qt::cyan);
    keys->pass_through(Combo2_);
    Combo2_->installEventFilter(this);  // Enter loads the chosen group

    connect(b_.Combo1, qOverload<int>(&QComboBox::activated), this, [this] { under_chosen(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { save(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { remove(); });
    connect(Command4_, &QPushButton::clicked, this, [this] {
        Command4_->setEnabled(false);
        combo_fill();
        Command4_->setEnabled(true);
    });
    combo_fill();
}

bool led_grps_mod::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo2_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            load();
            // Enter is consumed here; other keys go on to the combo box for normal list handling.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void led_grps_mod::combo_fill() {
    read_or_say([this] {
        const auto groups = read_groups(data_file());
        Combo2_->clear();
        b_.Combo1->clear();
        for (const LedgerGroup& g : groups) {
            // The two tests are separate: a group can be offered as a parent without being open to
            // change. Each entry carries its code, which load(), save() and remove() read back.
            if (is_changeable_group(g.code)) Combo2_->addItem(g.name, g.code);
            if (!is_reserved_group(g.code)) b_.Combo1->addItem(g.name, g.code);
        }
    });
    // These resets run even when the read fails, so both lists end with no selection. save() then
    // refuses until a group is picked again, although loaded_code_ is untouched.
    Combo2_->setCurrentIndex(-1);
    b_.Combo1->setCurrentIndex(-1);
}

void led_grps_mod::under_chosen() { b_.under_chosen(pending_type_); }

void led_grps_mod::load() {
    if (Combo2_->currentIndex() < 0) return;
    std::optional<LedgerGroup> g;
    if (!read_or_say([&] { g = find_group(data_file(), Combo2_->currentData().toLongLong()); }))
        return;
    if (!g) {
        b_.Label3->clear();
        b_.Label4->clear();
        return;
    }
    loaded_code_ = g->code;
    b_.Text1->setText(g->name);
    // The parent is stored by name, so it is matched by its whole text, ignoring case. A parent
    // that isn't on offer gives -1, and save() then asks for one.
    b_.Combo1->setCurrentIndex(b_.Combo1->findText(g->d_type, Qt::MatchFixedString));
    if (b_.Combo1->currentIndex() >= 0) {
        // setCurrentIndex() doesn't emit activated, so the handler is called by hand to bring the
        // boxes in line with the parent.
        under_chosen();
    } else {
        b_.Label3->clear();
        b_.Label4->clear();
    }
    // This comes after under_chosen() so that the stored group has the last word on the check box.
    // It is shown for income and expense types only; its tick is set either way, but save()
    // ignores it while hidden.
    b_.Check1->setVisible(is_income_or_expense(g->p_type));
    b_.Check1->setChecked(g->eff_pl);
    b_.Text1->setEnabled(true);
    b_.Combo1->setEnabled(true);
    b_.Check1->setEnabled(true);
    b_.Text1->setFocus();
}

void led_grps_mod::clear_entries() {
    b_.Text1->clear();
    Combo2_->setCurrentIndex(-1);
    b_.Combo1->setCurrentIndex(-1);
    b_.Label3->clear();
    b_.Label4->clear();
    b_.Check1->setChecked(false);
    b_.Check1->hide();
    // A zero code makes save() refuse until load() has run again.
    loaded_code_ = 0;
}

void led_grps_mod::save() {
    auto invalid = [](QWidget* focus) {
        msg::show(t::kInvalidData, QString());
        focus->setFocus();
    };
    // The checks run from the top of the window down, and the first that fails shows the message
    // and takes the focus. A selected entry isn't enough: without Enter, loaded_code_ is still 0.
    if (Combo2_->currentIndex() < 0 || loaded_code_ == 0) return invalid(Combo2_);
    if (b_.Text1->text().isEmpty()) return invalid(b_.Text1);
    if (b_.Combo1->currentIndex() < 0) return invalid(b_.Combo1);
    Command1_->setEnabled(false);
    // The group to change is the one load() put in the boxes, because Combo2_ stays enabled and
    // may show another entry by now. The parent goes along both as text and as code.
    const LedgerOutcome o = modify_group(
        data_file(), loaded_code_,
        {b_.Text1->text(), b_.Combo1->currentText(), b_.Combo1->currentData().toLongLong(),
         !b_.Check1->isHidden() && b_.Check1->isChecked()});
    Command1_->setEnabled(true);
    if (!show_outcome(o)) {
        QWidget* focus = o.focus == LedgerFocus::Under    ? static_cast<QWidget*>(b_.Combo1)
                         : o.focus == LedgerFocus::Select ? static_cast<QWidget*>(Combo2_)
                                                          : b_.Text1;
        focus->setFocus();
        return;
    }
    // Clearing waits for success, so a refused change keeps the user's input.
    clear_entries();
    combo_fill();
    Combo2_->setFocus();
}

void led_grps_mod::remove() {
    if (Combo2_->currentIndex() < 0) {
        msg::show(t::kInvalidGroupSelection, QString());
        Combo2_->setFocus();
        return;
    }
    // The code is taken before anything is removed, since it is needed again to find the same
    // group in the parent list.
    const qint64 code = Combo2_->currentData().toLongLong();
    Command2_->setEnabled(false);
    const LedgerOutcome check = check_group_delete(data_file(), code);
    // The question appears only if the check passes, and Yes is its preset answer. Each refusal
    // falls through to the end, where the button is enabled again and the focus returns to the
    // list.
    if (show_outcome(check) && msg::ask_yes(t::kDeleteGroupQuestion, t::kTitleConfirmation,
                                            msg::Answer::Yes, msg::Icon::None)) {
        if (show_outcome(delete_group(data_file(), code))) {
            // The deleted group is taken out of both lists by hand, so they needn't be read again.
            // It must also leave the parent list, or a later group could be placed under it.
            Combo2_->removeItem(Combo2_->currentIndex());
            b_.Combo1->removeItem(b_.Combo1->findData(code));
            b_.Text1->clear();
            b_.Check1->hide();
            b_.Combo1->setCurrentIndex(-1);
            // Removing the current entry can make Qt select a neighbour; -1 keeps a second press
            // of the button from aiming at that one.
            Combo2_->setCurrentIndex(-1);
            loaded_code_ = 0;
        }
    }
    Command2_->setEnabled(true);
    Combo2_->setFocus();
}

}  // namespace qb::masters::ledger_ui

QB_REGISTER_WINDOW(led_grps_mod, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::ledger_ui::led_grps_mod, main);
})
