/*
 * Builds one window class for two reports, receivables and payables, with the kind given at
 * construction deciding the object name, the captions and how the first list entry is read.
 * load_list fills the choice box once; show_report then packs the controls into a request, has it
 * checked, fills the bills under a wait notice and hands the run to the report control. Each stage
 * can stop the run with a message and a field to focus. The registrations at the end open each
 * kind under its own name.
 */
#include "vouchers/ui/pen_bills.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/frm_wait.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "vouchers/ui/open_once.h"

namespace qb::vouchers {

namespace {

// Returns the pointer with its own type, so a control can be created, named and assigned in one
// expression.
template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

pen_bills::pen_bills(Pending which, QWidget* parent) : QWidget(parent), which_(which) {
    const bool receivables = which == Pending::Receivables;
    // These two names must match the ones in the registrations below, since open_once looks an
    // open window up by name.
    setObjectName(receivables ? QStringLiteral("pen_bills") : QStringLiteral("pen_bills_pay"));
    setWindowTitle(QStringLiteral("Pending Bills"));

    label7_ = named(new QLabel(receivables ? QStringLiteral("KNOW    YOUR    RECEIVABLES")
                                           : QStringLiteral("KNOW   YOUR   PAYABLES"),
                               this),
                    "Label7");
    QFont banner = label7_->font();
    banner.setBold(true);
    banner.setPointSize(banner.pointSize() + 4);
    label7_->setFont(banner);
    label7_->setAlignment(Qt::AlignCenter);
    auto* label2 = named(new QLabel(QStringLiteral("Select ( &5 )"), this), "Label2");
    combo2_ = named(new QComboBox(this), "Combo2");
    label2->setBuddy(combo2_);
    auto* label1 = named(
        new QLabel(receivables ? QStringLiteral("Due Date1 <=") : QStringLiteral("Due Date <="),
                   this),
        "Label1");
    mtext1_ = ui::make_date_box(this, QStringLiteral("mtext1"));
    label1->setBuddy(mtext1_);

    auto* mode = new QGroupBox(QStringLiteral("Display Mode ( &2 )"), this);
    option3_ = named(new QRadioButton(QStringLiteral("Screen"), mode), "Option3");
    option2_ = named(new QRadioButton(QStringLiteral("Printer"), mode), "Option2");
    option1_ = named(new QRadioButton(QStringLiteral("Print Preview"), mode), "Option1");
    auto* ml = new QVBoxLayout(mode);
    for (QRadioButton* o : {option3_, option2_, option1_}) ml->addWidget(o);
    auto* format = new QGroupBox(QStringLiteral("Report Format ( &4 )"), this);
    option5_ = named(new QRadioButton(QStringLiteral("Partywise "), format), "Option5");
    option6_ = named(new QRadioButton(QStringLiteral("Summary"), format), "Option6");
    auto* fl = new QVBoxLayout(format);
    fl->addWidget(option5_);
    fl->addWidget(option6_);
    // Radio buttons exclude each other only within one parent, so the two group boxes hold
    // independent choices. Each starts with one button checked, and show_report can count on that.
    option3_->setChecked(true);
    option6_->setChecked(true);
    command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label7_, 0, 0, 1, 2);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(combo2_, 1, 1);
    grid->addWidget(label1, 2, 0);
    grid->addWidget(mtext1_, 2, 1);
    grid->addWidget(mode, 3, 0);
    grid->addWidget(format, 3, 1);
    grid->addWidget(command1_, 4, 0, 1, 2);

    const QList<QWidget*> order{combo2_,  mtext1_,  option3_, option2_,
                                option1_, option5_, option6_, command1_};
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    // Comes after the last control is made, as widgets created later would miss the filter and
    // with it Esc and Enter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, &pen_bills::show_report);
    load_list();
}

void pen_bills::load_list() {
    const PendingLists lists = pending_lists(which_, module1().data_file_path);
    if (lists.outcome.has_message()) msg::show(lists.outcome.message);
    combo2_->clear();
    for (const Choice& c : lists.entries) combo2_->addItem(c.text, c.code);
    // The first entry is preselected; an empty list gives -1, and show_report then leaves the
    // chosen entry unset.
    combo2_->setCurrentIndex(combo2_->count() > 0 ? 0 : -1);
}

void pen_bills::focus(PendingField f) {
    // A field that is neither of these leaves the focus where it is.
    if (f == PendingField::Group) combo2_->setFocus();
    if (f == PendingField::Date) mtext1_->setFocus();
}

void pen_bills::show_report() {
    PendingRequest r;
    r.which = which_;
    const int i = combo2_->currentIndex();
    if (i >= 0) r.chosen = Choice{combo2_->itemText(i), combo2_->itemData(i).toLongLong()};
    // Only receivables read position 0 as all. With i = 0 a receivables request has all set, while
    // a payables request treats the same position as an ordinary entry with its own code.
    r.all = which_ == Pending::Receivables && i == 0;
    r.due_text = mtext1_->text();
    r.summary = option6_->isChecked();
    // Printer is what remains when neither Screen nor Print Preview is checked.
    r.display = option3_->isChecked()   ? Display::Screen
                : option1_->isChecked() ? Display::Preview
                                        : Display::Printer;
    // Checked before the bills are filled, so a refused request puts up no wait notice and does no
    // data work.
    if (auto refusal = check_pending(r)) {
        msg::show(refusal->message);
        focus(refusal->focus);
        return;
    }
    PendingResult res;
    {
        // The notice lives only in this block, so it is gone before a message or the report
        // appears; the result is declared outside to outlive it.
        const ui::WaitNotice wait(window());
        res = fill_pending_bills(r, module1().data_file_path, module1().program_dir);
    }
    if (!res.outcome.ok) {
        // A failed fill may carry no message; the focus still moves to the field it names.
        if (res.outcome.has_message()) msg::show(res.outcome.message);
        focus(res.outcome.focus);
        return;
    }
    prepare_pending(crpt1_, res.run);
    crpt1_.set_action(1);
}

bool pen_bills::eventFilter(QObject* watched, QEvent* event) {
    // Taken before the control sees the key, so Enter moves on even from the Show button instead
    // of pressing it.
    if (report_window_key(this, event)) return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace qb::vouchers

QB_REGISTER_WINDOW(pen_bills, [](QWidget* main) {
    // Both kinds are the same class, so only the name tells them apart: receivables and payables
    // can be open side by side, each once.
    qb::vouchers::open_once<qb::vouchers::pen_bills>(QStringLiteral("pen_bills"), main, [] {
        return new qb::vouchers::pen_bills(qb::vouchers::Pending::Receivables);
    });
})
QB_REGISTER_WINDOW(pen_bills_pay, [](QWidget* main) {
    qb::vouchers::open_once<qb::vouchers::pen_bills>(QStringLiteral("pen_bills_pay"), main, [] {
        return new qb::vouchers::pen_bills(qb::vouchers::Pending::Payables);
    });
})
