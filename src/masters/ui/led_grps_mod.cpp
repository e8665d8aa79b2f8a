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
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setMaxLength(50);
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Check1_ = new QCheckBox(QStringLiteral("Does it affect gross profit ?"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Label3_ = new QLabel(this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label4_ = new QLabel(this);
    Label4_->setObjectName(QStringLiteral("Label4"));
    Label6_ = new QLabel(this);
    Label6_->setObjectName(QStringLiteral("Label6"));
    Command1_ = new QPushButton(QStringLiteral("&SAVE"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command2_ = new QPushButton(QStringLiteral("&DELETE"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command4_ = new QPushButton(QStringLiteral("&Refresh Lists"), this);
    Command4_->setObjectName(QStringLiteral("Command4"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Select( &5 )"), this), 0, 0);
    grid->addWidget(Combo2_, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 1, 0);
    grid->addWidget(Text1_, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Under"), this), 2, 0);
    grid->addWidget(Combo1_, 2, 1, 1, 3);
    grid->addWidget(Label3_, 3, 1, 1, 3);
    grid->addWidget(Label4_, 4, 1, 1, 3);
    grid->addWidget(Check1_, 5, 1, 1, 3);
    grid->addWidget(Command1_, 6, 1);
    grid->addWidget(Command2_, 6, 2);
    grid->addWidget(Command4_, 6, 3);
    grid->addWidget(Label6_, 7, 0, 1, 4);

    set_hint(Text1_,
             QStringLiteral("Make changes to Group Name. CapsLock need not be used. Max Len - 50"));
    set_hint(Combo1_,
             QStringLiteral(" Select  'Primary Type / Group'. Use F4 to Open / Cose  list."));
    set_hint(Check1_, QStringLiteral("Press Space Bar to Check / Uncheck."));
    set_hint(Combo2_,
             QStringLiteral("Select Ledger Group to be modified. Use F4 to Open /Close list."));
    set_hint(Command1_, QStringLiteral("Press Enter / Space Bar to SAVE"));
    set_hint(Command2_,
             QStringLiteral("Press Enter / Space Bar to DELETE the selected Ledger Group"));
    set_hint(Command4_,
             QStringLiteral("Press Enter / Space Bar to reload all lists in this window"));
    Check1_->hide();

    new qb::ui::EntryConventions(this, Label6_);
    auto* keys = new LedgerKeys(this, Label6_, TypedRule::LedgerGroup, Qt::cyan);
    keys->pass_through(Combo2_);
    Combo2_->installEventFilter(this);  // Enter loads the chosen group

    connect(Combo1_, qOverload<int>(&QComboBox::activated), this, [this] { under_chosen(); });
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
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void led_grps_mod::combo_fill() {
    guarded_read([this] {
        const auto groups = read_groups(data_file());
        Combo2_->clear();
        Combo1_->clear();
        for (const LedgerGroup& g : groups) {
            if (is_changeable_group(g.code)) Combo2_->addItem(g.name, g.code);
            if (!is_reserved_group(g.code)) Combo1_->addItem(g.name, g.code);
        }
    });
    Combo2_->setCurrentIndex(-1);
    Combo1_->setCurrentIndex(-1);
}

void led_grps_mod::under_chosen() {
    std::optional<LedgerGroup> found;
    if (!guarded_read([&] { found = find_group(data_file(), Combo1_->currentText()); })) return;
    const GroupDescription d = describe_under(found);
    Label3_->setText(d.line1);
    Label4_->setText(d.line2);
    if (const auto choice = choose_under(found)) {
        pending_type_ = choice->pending_type;
        Check1_->setVisible(choice->show_box);
        if (choice->tick) Check1_->setChecked(*choice->tick);
    }
}

void led_grps_mod::load() {
    if (Combo2_->currentIndex() < 0) return;
    std::optional<LedgerGroup> g;
    if (!guarded_read([&] { g = find_group(data_file(), Combo2_->currentData().toLongLong()); }))
        return;
    if (!g) {
        Label3_->clear();
        Label4_->clear();
        return;
    }
    loaded_code_ = g->code;
    Text1_->setText(g->name);
    Combo1_->setCurrentIndex(Combo1_->findText(g->d_type, Qt::MatchFixedString));
    if (Combo1_->currentIndex() >= 0) {
        under_chosen();
    } else {
        Label3_->clear();
        Label4_->clear();
    }
    Check1_->setVisible(is_income_or_expense(g->p_type));
    Check1_->setChecked(g->eff_pl);
    Text1_->setEnabled(true);
    Combo1_->setEnabled(true);
    Check1_->setEnabled(true);
    Text1_->setFocus();
}

void led_grps_mod::clear_entries() {
    Text1_->clear();
    Combo2_->setCurrentIndex(-1);
    Combo1_->setCurrentIndex(-1);
    Label3_->clear();
    Label4_->clear();
    Check1_->setChecked(false);
    Check1_->hide();
    loaded_code_ = 0;
}

void led_grps_mod::save() {
    auto invalid = [](QWidget* focus) {
        msg::show(t::kInvalidData, QString());
        focus->setFocus();
    };
    if (Combo2_->currentIndex() < 0 || loaded_code_ == 0) return invalid(Combo2_);
    if (Text1_->text().isEmpty()) return invalid(Text1_);
    if (Combo1_->currentIndex() < 0) return invalid(Combo1_);
    Command1_->setEnabled(false);
    const LedgerOutcome o =
        modify_group(data_file(), loaded_code_,
                     {Text1_->text(), Combo1_->currentText(), Combo1_->currentData().toLongLong(),
                      !Check1_->isHidden() && Check1_->isChecked()});
    Command1_->setEnabled(true);
    if (!show_outcome(o)) {
        QWidget* focus = o.focus == LedgerFocus::Under    ? static_cast<QWidget*>(Combo1_)
                         : o.focus == LedgerFocus::Select ? static_cast<QWidget*>(Combo2_)
                                                          : Text1_;
        focus->setFocus();
        return;
    }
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
    const qint64 code = Combo2_->currentData().toLongLong();
    Command2_->setEnabled(false);
    const LedgerOutcome check = check_group_delete(data_file(), code);
    if (show_outcome(check) && msg::ask_yes(t::kDeleteGroupQuestion, t::kTitleConfirmation,
                                            msg::Answer::Yes, msg::Icon::None)) {
        if (show_outcome(delete_group(data_file(), code))) {
            Combo2_->removeItem(Combo2_->currentIndex());
            Combo1_->removeItem(Combo1_->findData(code));
            Text1_->clear();
            Check1_->hide();
            Combo1_->setCurrentIndex(-1);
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
