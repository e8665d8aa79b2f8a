/*
 * Collects an account and a date range and hands them to a report control for output. The
 * constructor builds the controls, fills the account list from the data file and installs the key
 * handling last. Leaving a date box rewrites its text through eventFilter, so request() later
 * picks up the rewritten dates. show_report passes that request to print_book, then either runs
 * the report or shows the refusal and moves the focus.
 */
#include "ledgers/ui/daybok.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dates.h"
#include "core/module1.h"
#include "ledgers/ledgers_text.h"
#include "ledgers/ui/print_window_kit.h"
#include "ui/date_box.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::ledgers {

namespace t = text;

namespace {

// Deleting the window on close empties this pointer by itself, so the next open() makes a new
// window instead of reaching for a dead one.
QPointer<daybok>& open_window() {
    static QPointer<daybok> w;
    return w;
}

}  // namespace

daybok::daybok(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("daybok"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kBookCaption);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    Combo1_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
    form->addRow(ui::make_buddy_label(this, QStringLiteral("Select ( &5 )"), Combo1_), Combo1_);
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    tex2_ = ui::make_date_box(this, QStringLiteral("tex2"));
    form->addRow(QStringLiteral("From"), tex1_);
    form->addRow(QStringLiteral("To"), tex2_);
    // eventFilter casts whatever it watches to a DateBox without checking, so this filter belongs
    // on date boxes only.
    for (ui::DateBox* b : {tex1_, tex2_}) b->installEventFilter(this);

    auto* format = new QGroupBox(QStringLiteral("Report Format"), this);
    auto* fl = new QVBoxLayout(format);
    const std::pair<const char*, const char*> formats[3] = {
        {"Option1", "Summary"}, {"Option2", "Detailed"}, {"Option3", "Detailed With Narration"}};
    for (const auto& [name, caption] : formats) {
        auto* o = new QRadioButton(QString::fromLatin1(caption), format);
        o->setObjectName(QString::fromLatin1(name));
        // Only Option3 ends up checked and enabled, so the choice cannot be changed, and request()
        // carries no format.
        const bool narration = QLatin1String(name) == QLatin1String("Option3");
        o->setChecked(narration);
        o->setEnabled(narration);
        fl->addWidget(o);
    }
    lay->addWidget(format);
    // The book always opens in a preview: the display mode is read by nothing.
    auto* modes = new QGroupBox(QStringLiteral("Display Mode ( &2 )"), this);
    auto* ml = new QHBoxLayout(modes);
    auto* preview = new QRadioButton(QStringLiteral("Print Preview"), modes);
    preview->setObjectName(QStringLiteral("Option4"));
    preview->setChecked(true);
    auto* printer = new QRadioButton(QStringLiteral("Printer"), modes);
    printer->setObjectName(QStringLiteral("Option5"));
    ml->addWidget(preview);
    ml->addWidget(printer);
    lay->addWidget(modes);
    auto* show = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    lay->addWidget(show);
    connect(show, &QPushButton::clicked, this, &daybok::show_report);

    PrintLists lists;
    ui::show_outcome(read_print_lists(module1().data_file_path, &lists));
    for (const Choice& c : lists.cash_bank) Combo1_->addItem(c.text, c.code);
    // Adding to an empty combo box selects its first item; going back to -1 makes the user choose
    // an account.
    Combo1_->setCurrentIndex(-1);
    // Has to follow the creation of the controls, as the keys are attached to the children that
    // exist at this moment.
    print_ui::install_keys(this);
}

// Returns false even after rewriting the text, so the box still handles its own loss of focus.
bool daybok::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        auto* box = static_cast<ui::DateBox*>(watched);
        box->setText(pad_date_parts(box->displayText()));
    }
    return false;
}

BookRequest daybok::request() const {
    BookRequest r;
    // Without a chosen code the account stays unset. The dates go along as text and are not
    // checked here.
    if (const auto code = ui::chosen_code(Combo1_))
        r.account = Choice{Combo1_->currentText(), *code};
    r.from_text = tex1_->text();
    r.to_text = tex2_->text();
    return r;
}

void daybok::show_report() {
    const Module1& m = module1();
    const PrintOutcome o =
        print_book(request(), m.data_file_path, m.program_dir, m.fy_start, m.fy_end, crpt_);
    if (!o.ok) {
        // The last entry is null because this window has no start page field; a refusal naming it
        // would leave the focus where it is.
        print_ui::refuse(o, {Combo1_, tex1_, tex2_, nullptr});
        return;
    }
    crpt_.set_action(1);
}

void daybok::open(QWidget* main) {
    print_ui::open_once<daybok>(open_window(), main, [] { return new daybok; });
}

}  // namespace qb::ledgers

QB_REGISTER_WINDOW(daybok, [](QWidget* main) { qb::ledgers::daybok::open(main); })
