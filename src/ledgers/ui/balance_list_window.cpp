/*
 * Builds the opening and the closing balance list windows from one class, with a flag that picks
 * captions, names and the date box. Show gathers the choices in request(), lets run_balance_list
 * prepare the report control and runs the control if that went well. Otherwise it shows the
 * outcome and moves the focus to the field the outcome names. The opening list has no date box, so
 * code that touches meb1_ must test it for null first.
 */
#include "ledgers/ui/balance_list_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/module1.h"
#include "ledgers/balances_text.h"
#include "ledgers/ledger.h"
#include "ledgers/ui/print_window_kit.h"
#include "ui/date_box.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::ledgers {

namespace t = text;

namespace {

// Matched by index with criteria_: the constructor takes the captions from this order and
// request() maps the ticked button back through it.
const ListCriterion kCriteria[5] = {ListCriterion::Debit, ListCriterion::NonZero,
                                    ListCriterion::Credit, ListCriterion::Zero, ListCriterion::All};

}  // namespace

balance_list_window::balance_list_window(bool closing, QWidget* parent)
    : QWidget(parent), closing_(closing) {
    setObjectName(closing ? QStringLiteral("closbal_list") : QStringLiteral("opbal_list"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(closing ? t::kClosingListCaption : t::kOpeningListCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    if (closing) {
        meb1_ = ui::make_date_box(this, QStringLiteral("meb1"));
        form->addRow(t::kClosingAsOn, meb1_);
    }
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    form->addRow(QStringLiteral("Group"), Combo1_);

    auto* crit = new QGroupBox(QStringLiteral("Report Criteria ( &4 )"), this);
    auto* cl = new QVBoxLayout(crit);
    for (int i = 0; i < 5; ++i) {
        criteria_[i] = new QRadioButton(list_criterion_caption(closing, kCriteria[i]), crit);
        // The five buttons are named opt3 to opt7, for i from 0 to 4.
        criteria_[i]->setObjectName(QStringLiteral("opt%1").arg(3 + i));
        cl->addWidget(criteria_[i]);
    }
    // Index 4 is ListCriterion::All, so a new window leaves no balance out until the user narrows
    // the list.
    criteria_[4]->setChecked(true);
    lay->addWidget(crit);
    auto* modes = new QGroupBox(QStringLiteral("Display Mode ( &2 )"), this);
    auto* ml = new QHBoxLayout(modes);
    // Qt compares object names with regard to case, so the mixed spelling matters to whatever
    // looks a button up by name. The third name also differs between the two windows.
    const char* names[3] = {"Opt8", "opt9", closing ? "op10" : "opt10"};
    const char* captions[3] = {"Screen", "Print Preview", "Printer"};
    for (int i = 0; i < 3; ++i) {
        modes_[i] = new QRadioButton(QLatin1String(captions[i]), modes);
        modes_[i]->setObjectName(QLatin1String(names[i]));
        ml->addWidget(modes_[i]);
    }
    modes_[0]->setChecked(true);
    lay->addWidget(modes);

    auto* row = new QHBoxLayout;
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    auto* select =
        ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Select ( &5 )"));
    row->addWidget(Command1_);
    row->addWidget(select);
    lay->addLayout(row);
    connect(Command1_, &QPushButton::clicked, this, &balance_list_window::show_report);
    connect(select, &QPushButton::clicked, this, [this] { Combo1_->setFocus(); });

    // " ALL " and every group in capitals; nothing chosen.
    const Loaded<Choices> groups = ledgers::group_list(module1().data_file_path);
    if (groups.outcome.ok) {
        // Code 0 stands for all groups. It is a real choice, unlike index -1, for which request()
        // sets no group.
        Combo1_->addItem(t::kAllListed, 0);
        for (const Choice& c : groups.value) Combo1_->addItem(c.text.toUpper(), c.code);
    } else {
        ui::show_outcome(groups.outcome);
    }
    // Qt selects the first item when one is added to an empty list, so the choice has to be
    // cleared after the filling, not before.
    Combo1_->setCurrentIndex(-1);
    print_ui::install_keys(this);
}

ListRequest balance_list_window::request() const {
    ListRequest r;
    r.closing = closing_;
    if (Combo1_->currentIndex() >= 0)
        r.group = Choice{Combo1_->currentText(), Combo1_->currentData().toLongLong()};
    if (meb1_) r.date_text = meb1_->text();
    for (int i = 0; i < 5; ++i)
        if (criteria_[i]->isChecked()) r.criterion = kCriteria[i];
    // Screen is what remains when neither of the other two buttons is ticked.
    r.display = modes_[1]->isChecked()   ? ListDisplay::Preview
                : modes_[2]->isChecked() ? ListDisplay::Printer
                                         : ListDisplay::Screen;
    return r;
}

void balance_list_window::show_report() {
    const Module1& m = module1();
    // Show stays disabled while the list is prepared and run, so a second click cannot start
    // another run on the same control. It is enabled again before the outcome is looked at, so a
    // failure leaves it usable too.
    Command1_->setEnabled(false);
    const ListOutcome o = run_balance_list(request(), m.data_file_path, m.program_dir, crpt_);
    if (o.ok) crpt_.set_action(1);
    Command1_->setEnabled(true);
    if (o.ok) return;
    ui::show_outcome(o);
    // The focus moves only after the message has been shown, so that the user lands in the field
    // to correct.
    if (o.focus == ListField::Date && meb1_) meb1_->setFocus();
    if (o.focus == ListField::Group) Combo1_->setFocus();
}

void opbal_list::open(QWidget* main) {
    // Each of the two windows has its own static pointer, so an open opening list is not taken for
    // the closing one. It turns null when the window deletes itself on close.
    static QPointer<opbal_list> w;
    print_ui::open_once<opbal_list>(w, main, [] { return new opbal_list; });
}

void closbal_list::open(QWidget* main) {
    static QPointer<closbal_list> w;
    print_ui::open_once<closbal_list>(w, main, [] { return new closbal_list; });
}

}  // namespace qb::ledgers

QB_REGISTER_WINDOW(opbal_list, [](QWidget* main) { qb::ledgers::opbal_list::open(main); })
QB_REGISTER_WINDOW(closbal_list, [](QWidget* main) { qb::ledgers::closbal_list::open(main); })
