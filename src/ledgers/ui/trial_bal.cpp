/*
 * Gathers a period, a group, a criterion and a display mode, and runs the trial balance from them.
 * request() turns the state of the controls into a TrialRequest, fill_trial_bal uses it to prepare
 * the report control, and show_report starts the report only if that succeeds. The criterion
 * buttons and the table of criteria share one index, which both the constructor and request() rely
 * on. open() keeps a single window and brings it forward when asked again.
 */
#include "ledgers/ui/trial_bal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "ledgers/ledgers_text.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::ledgers {

namespace t = text;

namespace {

// The window deletes itself on closing and the QPointer then reads as null, so open() can build a
// new one.
QPointer<trial_bal>& open_window() {
    static QPointer<trial_bal> w;
    return w;
}

// The order here is the order of the buttons. Index 0 is also the default, so moving
// NonZeroClosing would change what is checked at the start.
const TrialCriterion kCriteria[5] = {TrialCriterion::NonZeroClosing,
                                     TrialCriterion::WithTransactions, TrialCriterion::All,
                                     TrialCriterion::DebitClosing, TrialCriterion::CreditClosing};

}  // namespace

trial_bal::trial_bal(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("trial_bal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kTrialCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    tex2_ = ui::make_date_box(this, QStringLiteral("tex2"));
    form->addRow(QStringLiteral("From"), tex1_);
    form->addRow(QStringLiteral("To"), tex2_);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    form->addRow(QStringLiteral("Group"), Combo1_);

    auto* crit = new QGroupBox(QStringLiteral("Report Criteria ( &4 )"), this);
    auto* cl = new QVBoxLayout(crit);
    for (int i = 0; i < 5; ++i) {
        criteria_[i] = new QRadioButton(criterion_caption(kCriteria[i]), crit);
        // Gives the names Option5 to Option9 for i from 0 to 4; Option1, Option2 and Option10
        // belong to the display mode.
        criteria_[i]->setObjectName(QStringLiteral("Option%1").arg(5 + i));
        cl->addWidget(criteria_[i]);
    }
    criteria_[0]->setChecked(true);
    lay->addWidget(crit);
    // Radio buttons exclude each other within one parent, so a second group box keeps the display
    // mode independent of the criterion.
    auto* modes = new QGroupBox(QStringLiteral("Display Mode ( &2 )"), this);
    auto* ml = new QHBoxLayout(modes);
    Option10_ = new QRadioButton(QStringLiteral("Screen"), modes);
    Option10_->setObjectName(QStringLiteral("Option10"));
    Option1_ = new QRadioButton(QStringLiteral("Print Preview"), modes);
    Option1_->setObjectName(QStringLiteral("Option1"));
    Option2_ = new QRadioButton(QStringLiteral("Printer"), modes);
    Option2_->setObjectName(QStringLiteral("Option2"));
    for (QRadioButton* o : {Option10_, Option1_, Option2_}) ml->addWidget(o);
    Option1_->setChecked(true);
    lay->addWidget(modes);

    auto* row = new QHBoxLayout;
    auto* show = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    auto* select =
        ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Select ( &5 )"));
    row->addWidget(show);
    row->addWidget(select);
    lay->addLayout(row);
    connect(show, &QPushButton::clicked, this, &trial_bal::show_report);
    connect(select, &QPushButton::clicked, this, [this] { Combo1_->setFocus(); });

    const Loaded<Choices> groups = ledgers::group_list(module1().data_file_path);
    // A failed read and an empty list each give their own message and leave Combo1_ without
    // entries, so request() then carries no group.
    if (!groups.outcome.ok) {
        ui::show_outcome(groups.outcome);
    } else if (groups.value.empty()) {
        msg::show(t::kNoGroups, msg::title(t::kDataNotTraced), msg::Buttons::Ok,
                  msg::Icon::Critical);
    } else {
        // The entry for all groups goes in first with code 0 and is selected below, so Show works
        // without a choice being made.
        Combo1_->addItem(t::kAllGroups, 0);
        for (const Choice& c : groups.value) Combo1_->addItem(c.text, c.code);
        Combo1_->setCurrentIndex(0);
    }
    // Placed after the last control is made, because the filter reaches only children that already
    // exist.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Reads the controls without judging them: the dates go as text, and a missing group is left unset
// for fill_trial_bal to deal with.
TrialRequest trial_bal::request() const {
    TrialRequest r;
    if (Combo1_->currentIndex() >= 0)
        r.group = Choice{Combo1_->currentText(), Combo1_->currentData().toLongLong()};
    r.from_text = tex1_->text();
    r.to_text = tex2_->text();
    // One button is checked from the constructor on and the buttons are exclusive, so exactly one
    // pass sets the criterion.
    for (int i = 0; i < 5; ++i)
        if (criteria_[i]->isChecked()) r.criterion = kCriteria[i];
    // Preview is the fallback when neither Screen nor Printer is checked.
    r.display = Option10_->isChecked()  ? TrialDisplay::Screen
                : Option2_->isChecked() ? TrialDisplay::Printer
                                        : TrialDisplay::Preview;
    return r;
}

// The display choice travels inside the request, so the same action starts the report in each
// mode. After a refusal the message comes first, then the focus goes to the field named;
// TrialField::None leaves it alone.
void trial_bal::show_report() {
    const Module1& m = module1();
    const TrialOutcome o = fill_trial_bal(request(), m.data_file_path, m.program_dir, crpt_);
    if (!o.ok) {
        ui::show_outcome(o);
        switch (o.focus) {
            case TrialField::Group:
                Combo1_->setFocus();
                break;
            case TrialField::From:
                tex1_->setFocus();
                break;
            case TrialField::To:
                tex2_->setFocus();
                break;
            case TrialField::None:
                break;
        }
        return;
    }
    crpt_.set_action(1);
}

// Sees a key before the control does, so Enter moves on instead of pressing a button. Key_Return
// and Key_Enter are the main and the keypad key, and both are handled.
bool trial_bal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        ui::close_window_frame(this);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // from a button too: Space presses it
        if (auto* w = qobject_cast<QWidget*>(watched)) ui::focus_next(w);
        return true;
    }
    return false;
}

void trial_bal::open(QWidget* main) {
    QPointer<trial_bal>& w = open_window();
    if (w) {
        w->show();
        w->raise();
        w->activateWindow();
        return;
    }
    // Made without a parent; show_in_main takes care of placing it in the main window.
    w = new trial_bal;
    ui::show_in_main(w, main);
}

}  // namespace qb::ledgers

QB_REGISTER_WINDOW(trial_bal, [](QWidget* main) { qb::ledgers::trial_bal::open(main); })
