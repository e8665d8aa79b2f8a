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
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->setMaxLength(50);
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Check1_ = new QCheckBox(QStringLiteral("Does it afftect gross profit ?"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Label3_ = new QLabel(this);
    Label3_->setObjectName(QStringLiteral("Label3"));
    Label4_ = new QLabel(this);
    Label4_->setObjectName(QStringLiteral("Label4"));
    Label5_ = new QLabel(this);
    Label5_->setObjectName(QStringLiteral("Label5"));
    Command1_ = new QPushButton(QStringLiteral("&SAVE"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command2_ = new QPushButton(QStringLiteral("&Refresh Lists"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    grid->addWidget(Text1_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Under"), this), 1, 0);
    grid->addWidget(Combo1_, 1, 1, 1, 2);
    grid->addWidget(Label3_, 2, 1, 1, 2);
    grid->addWidget(Label4_, 3, 1, 1, 2);
    grid->addWidget(Check1_, 4, 1, 1, 2);
    grid->addWidget(Command1_, 5, 1);
    grid->addWidget(Command2_, 5, 2);
    grid->addWidget(Label5_, 6, 0, 1, 3);

    set_hint(Text1_,
             QStringLiteral("Type New Group Name. CapsLock need not be used. Max Len - 50"));
    set_hint(Combo1_,
             QStringLiteral(" Select  'Primary Type / Group'. Use F4 to Open / Close list"));
    set_hint(Check1_, QStringLiteral(" Press Space Bar to Check \\ Uncheck"));
    set_hint(Command1_, QStringLiteral("Press Enter / Space to SAVE"));
    set_hint(Command2_, QStringLiteral("Press Enter / Space to Reload all lists in this window."));
    Check1_->hide();

    new qb::ui::EntryConventions(this, Label5_);
    auto* keys = new LedgerKeys(this, Label5_, TypedRule::LedgerGroup, QColor(96, 191, 163));
    keys->name_box(Text1_, false);

    connect(Combo1_, qOverload<int>(&QComboBox::activated), this, [this] { under_chosen(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { save(); });
    connect(Command2_, &QPushButton::clicked, this, [this] {
        combo_fill();
        Text1_->setFocus();
    });
    combo_fill();
}

void led_grps_add::combo_fill() {
    guarded_read([this] {
        const auto groups = read_groups(data_file());
        Combo1_->clear();
        for (const LedgerGroup& g : groups)
            if (!is_reserved_group(g.code)) Combo1_->addItem(g.name, g.code);
    });
    Combo1_->setCurrentIndex(-1);
}

void led_grps_add::under_chosen() {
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

void led_grps_add::save() {
    Command1_->setEnabled(false);
    const LedgerOutcome o = add_group(data_file(), {Text1_->text(), Combo1_->currentText(), 0,
                                                    !Check1_->isHidden() && Check1_->isChecked()});
    Command1_->setEnabled(true);
    if (!show_outcome(o)) {
        (o.focus == LedgerFocus::Under ? static_cast<QWidget*>(Combo1_) : Text1_)->setFocus();
        return;
    }
    Text1_->clear();
    Combo1_->setCurrentIndex(-1);
    Label3_->clear();
    Label4_->clear();
    Check1_->setChecked(false);
    Check1_->hide();
    pending_type_.clear();
    combo_fill();
    Text1_->setFocus();
}

}  // namespace qb::masters::ledger_ui

QB_REGISTER_WINDOW(led_grps_add, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::ledger_ui::led_grps_add, main);
})
