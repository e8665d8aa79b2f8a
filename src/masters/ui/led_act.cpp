/*
 * Builds the window that adds one ledger account; AccountForm holds the entry boxes, AccountPanel
 * the group description and the similar-names button. Choosing a type looks its group up in the
 * data file and shows the fields for that kind of group. Saving passes the form's entry to
 * add_account(): a refusal keeps what was typed and moves the focus to a box that fits the
 * outcome, while success clears the form, rereads the lists and returns to the name.
 */
#include "masters/ui/led_act.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include "core/currency.h"
#include "core/text_rules.h"
#include "masters/ledger_accounts.h"
#include "masters/ledger_text.h"
#include "masters/ui/ledger_account_form.h"
#include "masters/ui/ledger_account_panel.h"
#include "masters/ui/ledger_keys.h"
#include "masters/ui/ledger_window_support.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::masters::ledger_ui {

namespace t = ledger_text;
using qb::ui::set_hint;

led_act::led_act(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("led_act"));
    setWindowTitle(t::kAccountAddCaption);
    auto* grid = new QGridLayout(this);
    form_ = std::make_unique<AccountForm>(this, grid, 0, AccountWindow::Add);
    panel_ = std::make_unique<AccountPanel>(this);
    Command2_ = new QPushButton(QStringLiteral("&SAVE"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command3_ = new QPushButton(QStringLiteral("&Refresh List"), this);
    Command3_->setObjectName(QStringLiteral("Command3"));
    set_hint(panel_->Command1,
             QStringLiteral(
                 "Press Enter / Space Bar to list all the Ledger A/cs similar to this A/c name."));
    set_hint(Command2_, QStringLiteral(" Press  Enter / Space Bar  to SAVE. "));
    set_hint(Command3_,
             QStringLiteral("Press Enter / Space Bar to reload all lists in this window."));
    panel_->place(grid, {Command2_, Command3_});
    panel_->apply_keys(this, *form_);
    form_->hide_all();

    QLineEdit* opening = form_->opening;
    // textEdited fires for typing but not for setText(), so the reformatting in eventFilter()
    // can't set off this jump. Only the text left of the cursor is tested: typing the last 0 of
    // 12.50 matches and moves the focus to the side list, while 12.5 doesn't.
    connect(opening, &QLineEdit::textEdited, this, [opening, this] {
        static const QRegularExpression two_decimals(QStringLiteral("\\.\\d\\d$"));
        if (two_decimals.match(opening->text().left(opening->cursorPosition())).hasMatch())
            form_->side->setFocus();
    });
    opening->installEventFilter(this);
    form_->edit(AccountField::CreditAmount)->installEventFilter(this);
    form_->side->installEventFilter(this);

    connect(form_->type, qOverload<int>(&QComboBox::activated), this,
            [this] { show_fields_for_group(); });
    connect(panel_->Command1, &QPushButton::clicked, this, [this] { show_similar(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { save_ledger_account(); });
    connect(Command3_, &QPushButton::clicked, this, [this] { refresh_lists(); });
    refresh_lists();
}

// Defaulted here because unique_ptr needs the full AccountForm and AccountPanel types to delete
// them, and the header only declares them.
led_act::~led_act() = default;

bool led_act::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Of the three watched widgets only the two amount boxes are line edits, so leaving the
        // side list formats nothing.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            box->setText(money_box_text(box->text(), QStringLiteral("#######0.00")));
    }
    // A zero opening amount needs no side, so the focus moves on. The zero-delay timer lets the
    // current focus change finish first, and side as its context drops the call if that widget is
    // destroyed before then.
    if (watched == form_->side && event->type() == QEvent::FocusIn &&
        val(form_->opening->text()) == 0)
        QTimer::singleShot(0, form_->side, [this] { qb::ui::focus_next(form_->side); });
    return QWidget::eventFilter(watched, event);
}

void led_act::refresh_lists() {
    read_or_say([this] { form_->fill_lists(read_account_lists(data_file())); });
    form_->combo(AccountField::CustType)->setCurrentIndex(0);
}

void led_act::show_fields_for_group() {
    if (form_->type->currentIndex() < 0) panel_->Label15->clear();
    std::optional<LedgerGroup> g;
    // The lookup goes by the group's name. A failed read or an unknown name returns before the
    // fields change.
    if (!read_or_say([&] { g = find_group(data_file(), form_->type->currentText()); }) || !g)
        return;
    group_ = g;
    panel_->Label15->setText(account_group_description(*g, AccountWindow::Add));
    form_->show_kind(field_kind(*g), g->parent);
}

void led_act::show_similar() { panel_->show_similar(*form_); }

void led_act::save_ledger_account() {
    Command2_->setEnabled(false);
    const LedgerOutcome o = add_account(data_file(), form_->entry());
    Command2_->setEnabled(true);
    // clear() comes after this return, so a refused entry can be corrected in place. An outcome
    // that names none of the four boxes tested here sends the focus to the name.
    if (!show_outcome(o)) {
        QWidget* focus = o.focus == LedgerFocus::Area          ? form_->boxes[AccountField::Area]
                         : o.focus == LedgerFocus::AccountType ? static_cast<QWidget*>(form_->type)
                         : o.focus == LedgerFocus::Opening     ? form_->opening
                         : o.focus == LedgerFocus::CreditAmount
                             ? static_cast<QWidget*>(form_->edit(AccountField::CreditAmount))
                             : form_->name;
        focus->setFocus();
        return;
    }
    form_->clear();
    panel_->Label15->clear();
    refresh_lists();
    form_->name->setFocus();
}

}  // namespace qb::masters::ledger_ui

QB_REGISTER_WINDOW(led_act, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::ledger_ui::led_act, main, true);
})
