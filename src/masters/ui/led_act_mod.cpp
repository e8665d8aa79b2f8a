/*
 * Edits or deletes one existing ledger account. Enter in the Combo4_ list runs load(), which reads
 * the account by its code, fills the form, remembers the code in loaded_code_ and disables the
 * list. Saving and deleting work on that remembered code and enable the list again through
 * reopen_list() once they succeed. A locked account keeps its name and type boxes disabled, and
 * clear_boxes() lifts that lock together with the code.
 */
#include "masters/ui/led_act_mod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "core/currency.h"
#include "core/messages.h"
#include "core/text_rules.h"
#include "masters/ledger_accounts.h"
#include "masters/ledger_codes.h"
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
using F = AccountField;
using qb::ui::set_hint;

led_act_mod::led_act_mod(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("led_act_mod"));
    setWindowTitle(t::kAccountModCaption);
    auto* grid = new QGridLayout(this);
    Combo4_ = new QComboBox(this);
    Combo4_->setObjectName(QStringLiteral("Combo4"));
    Combo4_->setEditable(true);
    Combo4_->setInsertPolicy(QComboBox::NoInsert);
    set_hint(Combo4_, QStringLiteral("Select 'Name' to modify. Use F4 to Open / Close list."));
    grid->addWidget(ui::make_buddy_label(this, QStringLiteral("Select( &5 )"), Combo4_), 0, 0);
    grid->addWidget(Combo4_, 0, 1, 1, 3);
    // The form starts at grid row 1 because the account list takes row 0.
    form_ = std::make_unique<AccountForm>(this, grid, 1, AccountWindow::Modify);
    panel_ = std::make_unique<AccountPanel>(this);
    Command5_ = new QPushButton(QStringLiteral("&SAVE"), this);
    Command5_->setObjectName(QStringLiteral("Command5"));
    Command4_ = new QPushButton(QStringLiteral("&DELETE"), this);
    Command4_->setObjectName(QStringLiteral("Command4"));
    Command3_ = new QPushButton(QStringLiteral("&Refresh Lists"), this);
    Command3_->setObjectName(QStringLiteral("Command3"));
    set_hint(Command5_, QStringLiteral(" Press  Enter / Space Bar to SAVE. "));
    set_hint(Command4_,
             QStringLiteral("Press Enter / Space Bar to DELETE the selected Ledger A/c ."));
    set_hint(Command3_, QStringLiteral("Press Enter / Space to Reload all lists in this window."));
    panel_->place(grid, {Command5_, Command4_, Command3_});
    LedgerKeys* keys = panel_->apply_keys(this, *form_);
    keys->pass_through(Combo4_);
    form_->hide_all();
    // Qt runs the filter installed last first, so this window sees the keys and focus events of
    // these widgets ahead of filters put on them earlier.
    Combo4_->installEventFilter(this);
    form_->opening->installEventFilter(this);
    form_->edit(F::CreditAmount)->installEventFilter(this);
    form_->side->installEventFilter(this);
    form_->type->installEventFilter(this);
    // The Account Type list drops open as soon as it has the focus.
    qb::ui::drop_open_on_focus(form_->type);

    // activated and textEdited come from user actions, not from setCurrentIndex() or setText(), so
    // load() can fill the form without starting a lookup here. loading_ also holds both handlers
    // off for as long as it is set.
    connect(form_->type, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!loading_) show_fields_for_group();
    });
    connect(form_->name, &QLineEdit::textEdited, this, [this] {
        if (!loading_) show_similar();
    });
    connect(panel_->Command1, &QPushButton::clicked, this, [this] { show_similar(); });
    connect(Command5_, &QPushButton::clicked, this, [this] { save(); });
    connect(Command4_, &QPushButton::clicked, this, [this] { delete_ledger_account(); });
    connect(Command3_, &QPushButton::clicked, this, [this] { refresh_lists(); });
    refresh_lists();
}

led_act_mod::~led_act_mod() = default;

bool led_act_mod::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo4_) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Returning true consumes the Enter key, so the combo box doesn't handle it as
                // well.
                load();
                return true;
            }
        }
        // A search in load() that finds no entry returns with loading_ still set; leaving the list
        // resets it.
        if (event->type() == QEvent::FocusOut) loading_ = false;
    } else if (event->type() == QEvent::FocusOut && watched == form_->opening) {
        form_->opening->setText(
            money_box_text(form_->opening->text(), QStringLiteral("######0.00")));
    } else if (event->type() == QEvent::FocusOut && watched == form_->edit(F::CreditAmount)) {
        auto* box = form_->edit(F::CreditAmount);
        box->setText(money_box_text(box->text(), QStringLiteral("#######0.00")));
    } else if (event->type() == QEvent::FocusIn && watched == form_->side &&
               val(form_->opening->text()) == 0) {
        // With a zero opening amount the side has no meaning and is skipped. The move waits for
        // the event loop so that it doesn't interrupt the focus change being delivered.
        QTimer::singleShot(0, form_->side, [this] { qb::ui::focus_next(form_->side); });
    }
    return QWidget::eventFilter(watched, event);
}

void led_act_mod::refresh_lists() {
    Command3_->setEnabled(false);
    read_or_say([this] {
        // The data is read before any list is touched, so a read that fails here leaves the old
        // entries in place.
        const AccountLists l = read_account_lists(data_file());
        const qint64 chosen =
            form_->type->currentIndex() >= 0 ? form_->type->currentData().toLongLong() : 0;
        form_->fill_lists(l);
        // Refilling loses the selection, so the chosen type is found again by its code, not by its
        // row, which may have moved. A code that is no longer listed gives -1, meaning no type is
        // selected.
        if (chosen > 0) form_->type->setCurrentIndex(form_->type->findData(chosen));
        Combo4_->clear();
        for (const CodedText& a : l.accounts) Combo4_->addItem(a.text, a.code);
        // An empty QComboBox selects the first item added to it, so the selection is removed
        // again. With index -1, save() and delete_ledger_account() pass code 0 instead of
        // loaded_code_.
        Combo4_->setCurrentIndex(-1);
        Combo4_->setEditText(QString());
    });
    Command3_->setEnabled(true);
}

void led_act_mod::load() {
    loading_ = true;
    // MatchFixedString compares the whole text without regard to case, so typing "cash" finds an
    // entry "CASH" but "cas" finds nothing.
    const int index = Combo4_->findText(Combo4_->currentText(), Qt::MatchFixedString);
    if (index < 0) {
        Combo4_->setFocus();
        return;
    }
    Combo4_->setCurrentIndex(index);
    const qint64 code = Combo4_->itemData(index).toLongLong();
    // While the data file is busy, the caption of the type box serves as the notice; on_cleared
    // puts its normal text back.
    db::RetryPolicy retry;
    retry.on_busy = [this](int) { form_->type_caption->setText(t::kNetworkBusy); };
    retry.on_cleared = [this] { form_->type_caption->setText(t::kAccountTypeCaption); };
    const AccountLoad l = load_account(data_file(), code, retry);
    // Nothing in the form, locked_ or loaded_code_ has changed yet, so a failed load leaves the
    // earlier state whole.
    if (!show_outcome(l.outcome) || !l.account) {
        Combo4_->setFocus();
        loading_ = false;
        return;
    }
    const AccountRecord& a = *l.account;
    // A lock covers the name and the type only; the remaining boxes can still be edited, which is
    // why the focus goes to the opening amount at the end.
    locked_ = a.locked();
    form_->name->setEnabled(!locked_);
    form_->type->setEnabled(!locked_);
    form_->type->setCurrentIndex(form_->type->findData(a.group.code));
    if (locked_ && form_->type->currentIndex() < 0) {
        form_->type->addItem(a.group.name, a.group.code);  // a reserved group is shown, not offered
        form_->type->setCurrentIndex(form_->type->count() - 1);
    }
    form_->name->setText(a.name);
    // The stored balance is one value, but the form shows it as an amount and a side, so
    // opening_shown() splits it for the two boxes.
    const OpeningShown shown = opening_shown(a.opbal);
    form_->opening->setText(shown.amount);
    form_->side->setCurrentIndex(form_->side->findText(shown.side));
    // A field may be a line edit or a combo box, and the accessor for the other sort gives null,
    // so one call serves both. For a combo box the text is set without selecting an entry, so a
    // stored value needn't be in the list.
    auto put = [&](AccountField f, const QString& v) {
        if (QLineEdit* e = form_->edit(f)) e->setText(v);
        if (QComboBox* c = form_->combo(f)) c->setEditText(v);
    };
    put(F::Address, a.addr1);
    put(F::Taluka, a.addr2);
    put(F::City, a.city);
    put(F::State, a.state);
    put(F::Pin, a.pin);
    put(F::Phone, a.ph);
    put(F::Fax, a.fax);
    put(F::Tin, a.kst);
    put(F::Cst, a.cst);
    put(F::Licence1, a.licence1);
    put(F::Licence2, a.licence2);
    put(F::Contact, a.contact);
    put(F::Area, a.lzone);
    put(F::Email, a.e_mail);
    put(F::Discount, QString::number(a.disc));
    put(F::CreditDays, QString::number(a.credit_lmt_days));
    put(F::CreditAmount, format_mask(a.credit_lmt_amt, QStringLiteral("#######0.00")));
    // Only "RT" selects the second entry; any other stored text, including an empty one, selects
    // the first.
    form_->combo(F::CustType)->setCurrentIndex(a.cus_type == QStringLiteral("RT") ? 1 : 0);
    form_->tick->setChecked(a.stop_billing);
    QComboBox* rep = form_->combo(F::SalesRep);
    // Codes above 0 are looked up in the list; 0 or less means no representative is selected.
    rep->setCurrentIndex(a.ex_num1 > 0 ? rep->findData(a.ex_num1) : -1);
    // The list stays disabled while the account is being edited, so no other entry can be picked
    // until reopen_list() runs.
    Combo4_->setEnabled(false);
    loaded_code_ = a.code;
    panel_->Label15->setText(account_group_description(a.group, AccountWindow::Modify));
    form_->show_kind(field_kind(a.group), a.group.parent);
    loading_ = false;
    (locked_ ? static_cast<QWidget*>(form_->opening) : form_->name)->setFocus();
}

void led_act_mod::show_fields_for_group() {
    if (form_->type->currentIndex() < 0) {
        panel_->Label15->clear();
        return;
    }
    std::optional<LedgerGroup> g;
    // Here the group is found by the code stored with the entry. If it can't be read or found, the
    // description and the fields stay as they are.
    if (!read_or_say(
            [&] { g = find_group(data_file(), form_->type->currentData().toLongLong()); }) ||
        !g)
        return;
    panel_->Label15->setText(account_group_description(*g, AccountWindow::Modify));
    form_->show_kind(field_kind(*g), g->parent);
}

void led_act_mod::show_similar() { panel_->show_similar(*form_); }

void led_act_mod::reopen_list() {
    // Enabling has to come first, because a disabled widget can't take the focus.
    Combo4_->setEnabled(true);
    Combo4_->setFocus();
}

void led_act_mod::clear_boxes() {
    form_->clear();
    form_->hide_all();
    panel_->Label15->clear();
    panel_->Grid1->setRowCount(0);
    // With the code back at 0, nothing counts as loaded, even if an entry is later selected
    // without pressing Enter.
    loaded_code_ = 0;
    locked_ = false;
    form_->name->setEnabled(true);
    form_->type->setEnabled(true);
}

void led_act_mod::save() {
    // Code 0 stands for no account: either no entry is selected or none has been loaded. It is
    // passed on, and modify_account() decides the outcome.
    const qint64 code = Combo4_->currentIndex() >= 0 ? loaded_code_ : 0;
    const LedgerOutcome o = modify_account(data_file(), code, form_->entry());
    if (!show_outcome(o)) {
        switch (o.focus) {
            case LedgerFocus::Area:
                form_->boxes[F::Area]->setFocus();
                break;
            case LedgerFocus::AccountType:
                form_->type->setFocus();
                break;
            case LedgerFocus::Name:
                form_->name->setFocus();
                break;
            case LedgerFocus::Opening:
                form_->opening->setFocus();
                break;
            case LedgerFocus::CreditAmount:
                form_->edit(F::CreditAmount)->setFocus();
                break;
            // The remaining outcomes point to no box of the form, so the user is sent back to the
            // account list.
            default:
                reopen_list();
                break;
        }
        return;
    }
    clear_boxes();
    // The name may have changed, so the account list is read again, not patched.
    refresh_lists();
    reopen_list();
}

void led_act_mod::delete_ledger_account() {
    const qint64 code = Combo4_->currentIndex() >= 0 ? loaded_code_ : 0;
    // The check runs before the question, so the user isn't asked to confirm a deletion that would
    // be refused.
    const LedgerOutcome check = check_account_delete(data_file(), code);
    if (!show_outcome(check)) {
        // For the default account the list stays disabled and the account stays open for editing;
        // other refusals lead back to the list.
        if (check.message.text != t::kDefaultAccount) reopen_list();
        return;
    }
    if (!msg::ask_yes(t::kDeleteAccountQuestion, t::kTitleConfirmationSpelt, msg::Answer::No,
                      msg::Icon::Question)) {
        reopen_list();
        return;
    }
    if (show_outcome(delete_account(data_file(), code))) {
        // The entry is removed by its current index, so this must happen before the index is set
        // to -1. Qt may select a neighbour after a removal, hence the explicit reset.
        Combo4_->removeItem(Combo4_->currentIndex());
        Combo4_->setCurrentIndex(-1);
        Combo4_->setEditText(QString());
        clear_boxes();
    }
    reopen_list();
}

}  // namespace qb::masters::ledger_ui

QB_REGISTER_WINDOW(led_act_mod, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::ledger_ui::led_act_mod, main);
})
