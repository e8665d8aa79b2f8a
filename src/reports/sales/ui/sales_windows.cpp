/*
 * Builds the sales report, bill-wise and VAT register windows, and turns their controls into
 * report runs. Each comes as an ordinary window and a twin, one class told apart by a flag that
 * sets the name and colour and reaches the request, directly or through the filter. The shared
 * base handles the keys, the closing flag and the reading of the display mode. A press fills a
 * request, which passes its checks in order and stops with a message at the first that fails; what
 * remains becomes a plan for run_sales_plan, run with the window's crpt_.
 */
#include "reports/sales/ui/sales_windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/report/formula.h"
#include "reports/sales/sales_text.h"
#include "reports/sales/ui/register_criteria.h"
#include "ui/choice_model.h"
#include "ui/date_box.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::sales_reports {

namespace t = text;

namespace {

using ui::add_option;
using ui::option_frame;

// Replaces the window's own colour in each twin, so the two can be told apart when both are open.
const QColor kTwinBack(255, 224, 192);
const QColor kBoxFocusBack(67, 151, 197);

void set_back(QWidget* w, const QColor& back) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    w->setPalette(p);
    // Without this a child widget does not paint its own background, and the colour set in the
    // palette would not show.
    w->setAutoFillBackground(true);
}

// The caller makes the date boxes first, because it keeps them as members and gives them their
// names; this places them between their labels.
QHBoxLayout* period_row(QWidget* w, QVBoxLayout* lay, ui::DateBox* from, ui::DateBox* to) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(t::kFrom, w));
    row->addWidget(from);
    row->addWidget(new QLabel(t::kTo, w));
    row->addWidget(to);
    row->addStretch();
    lay->addLayout(row);
    return row;
}

}  // namespace

// ---------------------------------------------------------------- shared

SalesCriteria::SalesCriteria(const QString& name, const QString& caption, const QColor& back,
                             bool twin, QWidget* parent)
    : QWidget(parent), twin_(twin) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    // The colour handed in by the derived class counts for the ordinary window alone.
    set_back(this, twin ? kTwinBack : back);
    // Derived constructors cast layout() to QVBoxLayout, so it has to be of this type and in place
    // before they run.
    new QVBoxLayout(this);
}

// Puts one handler on the window and on the controls that exist at the time of the call. It
// therefore belongs after the last control is made; one added later would miss Enter and Esc.
void SalesCriteria::take_keys() {
    const auto keys = [this](int key, const QString&) {
        if (key == Qt::Key_Escape) {
            ui::close_window_frame(this);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter steps to the next control even from a button, so a report is not started by
            // pressing Enter through the window.
            focusNextChild();
            return true;
        }
        return false;
    };
    for (QWidget* w : findChildren<QWidget*>()) ui::on_key(w, keys);
    ui::on_key(this, keys);
}

// Preview is the fallback and its option is not passed in. It is static and takes the buttons as
// arguments because the windows name their mode options differently.
DisplayMode SalesCriteria::mode_of(const QRadioButton* screen, const QRadioButton* printer) {
    if (screen->isChecked()) return DisplayMode::Screen;
    if (printer->isChecked()) return DisplayMode::Printer;
    return DisplayMode::Preview;
}

void SalesCriteria::closeEvent(QCloseEvent* event) {
    // The window lives on briefly after closing, until its deferred deletion. reopen reads this
    // flag and makes a fresh window in that time.
    closing_ = true;
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- Sales Reports

SalesReportsWindow::SalesReportsWindow(bool twin, QWidget* parent)
    : SalesCriteria(twin ? QStringLiteral("salesreports1") : QStringLiteral("salesreports"),
                    t::kSalesReports, QColor(138, 187, 125), twin, parent) {
    // The constructor makes the controls, then hooks up the keys, then loads. That order matters:
    // take_keys must find the controls, and load fills lists that have to exist.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    tex_ = ui::make_date_box(this, QStringLiteral("tex"));
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    period_row(this, lay, tex_, tex1_);

    auto* buttons = new QHBoxLayout;
    Command2_ = ui::make_button(this, QStringLiteral("Command2"), t::kCashSalesButton);
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), t::kCreditSalesButton);
    Command3_ = ui::make_button(this, QStringLiteral("Command3"), t::kCounterSalesButton);
    Command6_ = ui::make_button(this, QStringLiteral("Command6"), t::kDebitNoteButton);
    for (QPushButton* b : {Command2_, Command1_, Command3_, Command6_}) buttons->addWidget(b);
    lay->addLayout(buttons);
    // There is no separate Show button: the button pressed names the kind of sale and starts the
    // report at once with the settings as they stand.
    connect(Command2_, &QPushButton::clicked, this, [this] { run_kind(SalesKind::Cash); });
    connect(Command1_, &QPushButton::clicked, this, [this] { run_kind(SalesKind::Credit); });
    connect(Command3_, &QPushButton::clicked, this, [this] { run_kind(SalesKind::Counter); });
    connect(Command6_, &QPushButton::clicked, this, [this] { run_kind(SalesKind::Debit); });

    QGroupBox* format = option_frame(this, t::kFormatFrame, lay);
    Option4_ = add_option(format, QStringLiteral("Option4"), t::kDetailed);
    Option5_ = add_option(format, QStringLiteral("Option5"), t::kSummaryBillwise);
    Option6_ = add_option(format, QStringLiteral("Option6"), t::kSummaryDaywise);
    // Day-wise is available in both forms of the window, so the starting choice stays valid when
    // the detailed option is disabled for the twin.
    Option6_->setChecked(true);
    // The Reference twin has no detailed listing.
    Option4_->setEnabled(!twin);
    QGroupBox* modes = option_frame(this, t::kModeFrame, lay);
    Option7_ = add_option(modes, QStringLiteral("Option7"), t::kScreen);
    Option8_ = add_option(modes, QStringLiteral("Option8"), t::kPreviewKey);
    Option9_ = add_option(modes, QStringLiteral("Option9"), t::kPrinterKey);
    Option8_->setChecked(true);

    auto* checks = new QHBoxLayout;
    C2_ = new QCheckBox(t::kDraftPrint, this);
    C2_->setObjectName(QStringLiteral("C2"));
    Check1_ = new QCheckBox(t::kEnableOptions, this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    checks->addWidget(C2_);
    checks->addWidget(Check1_);
    checks->addStretch();
    lay->addLayout(checks);

    Frame1_ = new QGroupBox(t::kOptionsFrame, this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(Frame1_);
    // Makes one line of an option and its list, and stores both through the references into the
    // members. The row is returned so that the patient line can take its extra button. All the
    // options have Frame1_ as parent, which makes them exclude one another.
    const auto option_row = [&](QRadioButton*& option, const char* name, const QString& caption,
                                QComboBox*& list, const char* list_name) {
        auto* row = new QHBoxLayout;
        option = new QRadioButton(caption, Frame1_);
        option->setObjectName(QString::fromLatin1(name));
        list = ui::make_list(Frame1_, QString::fromLatin1(list_name), true);
        list->setMinimumContentsLength(30);
        row->addWidget(option);
        row->addWidget(list, 1);
        options->addLayout(row);
        return row;
    };
    option_row(Option1_, "Option1", t::kMedicine, Combo2_, "Combo2");
    option_row(Option2_, "Option2", t::kDoctor, Combo3_, "Combo3");
    QHBoxLayout* patients = option_row(Option3_, "Option3", t::kPatient, Combo1_, "Combo1");
    Command4_ = ui::make_button(Frame1_, QStringLiteral("Command4"), t::kPick);
    patients->addWidget(Command4_);
    Option1_->setChecked(true);
    // Agrees with Check1_, which starts unticked. From here on the toggled signal keeps the
    // frame's state in step with the box.
    Frame1_->setEnabled(false);
    lay->addWidget(Frame1_);
    connect(Check1_, &QCheckBox::toggled, Frame1_, &QWidget::setEnabled);
    connect(Command4_, &QPushButton::clicked, this, [this] { pick(); });

    take_keys();
    load();
}

void SalesReportsWindow::load() {
    // Leaving here means the dates are not set to today and the product and doctor lists stay
    // empty.
    if (module1().counter_hidden == kTrue) {
        // After Reset Menu: no counter sales, and nothing more of the load.
        Command3_->hide();
        return;
    }
    // Both ends start at today, so the first period offered is a single day.
    tex_->set_date(QDate::currentDate());
    tex1_->set_date(QDate::currentDate());
    Loaded<SalesLists> lists = sales_lists(module1().data_file_path);
    // One outcome covers both lists. Loading goes on after it is shown, and the lists are filled
    // with whatever was returned.
    ui::show_outcome(lists.outcome);
    ui::fill_shared({Combo2_}, lists.value.products);
    Combo3_->clear();
    QStringList& doctors = lists.value.doctors;
    doctors.sort(Qt::CaseInsensitive);
    Combo3_->addItems(doctors);
    // Adding to an empty list selects its first item, so the selection and the text are cleared;
    // otherwise the first doctor would look chosen.
    Combo3_->setCurrentIndex(-1);
    Combo3_->setEditText(QString());
}

// The patients are read when the button is pressed, not when the window opens. If the reading
// fails, the names already in the list stay, because the list is cleared after the check.
void SalesReportsWindow::pick() {
    Loaded<QStringList> patients = patient_list(module1().data_file_path);
    if (!patients.outcome.ok) {
        ui::show_outcome(patients.outcome);
        return;
    }
    QStringList& names = patients.value;
    names.sort(Qt::CaseInsensitive);
    Combo1_->clear();
    Combo1_->addItems(names);
    Combo1_->setCurrentIndex(-1);
    Combo1_->setEditText(QString());
}

// Moves to the field a refusal names; None leaves the focus where it is.
void SalesReportsWindow::focus(SalesField f) {
    switch (f) {
        case SalesField::From:
            tex_->setFocus();
            break;
        case SalesField::To:
            tex1_->setFocus();
            break;
        case SalesField::Products:
            Combo2_->setFocus();
            break;
        case SalesField::Doctors:
            Combo3_->setFocus();
            break;
        case SalesField::Patients:
            Combo1_->setFocus();
            break;
        case SalesField::None:
            break;
    }
}

// The checks run from the dates, through the question whether the period holds lines of this kind,
// to the full plan. An empty period is thus reported before any refusal that plan_sales would
// give.
void SalesReportsWindow::run_kind(SalesKind kind) {
    SalesRequest r;
    r.kind = kind;
    r.from_text = tex_->text();
    r.to_text = tex1_->text();
    // The options exclude one another, so testing two settles the third: with neither Detailed nor
    // Billwise checked, the format is Daywise.
    r.format = Option4_->isChecked()   ? SalesFormat::Detailed
               : Option5_->isChecked() ? SalesFormat::Billwise
                                       : SalesFormat::Daywise;
    r.mode = mode_of(Option7_, Option9_);
    r.draft = C2_->isChecked();
    // The option, product, doctor and patient are filled in even when the box is unticked; this
    // flag records whether the user switched them on.
    r.options = Check1_->isChecked();
    r.option = Option2_->isChecked()   ? SalesOption::Doctor
               : Option3_->isChecked() ? SalesOption::Patient
                                       : SalesOption::Medicine;
    r.product = ui::chosen_code(Combo2_);
    // Doctor and patient go in as the text in the box, so a typed name counts, whereas the product
    // goes in as the code of the chosen entry.
    r.doctor = Combo3_->currentText();
    r.patient = Combo1_->currentText();
    // Read at the press; the twin never filters.
    r.filter = !twin_ && module1().report_filter == kTrue;

    SalesOutcome refusal;
    const auto period = check_sales_dates(r, &refusal);
    if (!period) {
        ui::show_outcome(refusal);
        focus(refusal.focus);
        return;
    }
    // Needs the dates already parsed by check_sales_dates, not the text from the boxes.
    const Loaded<PeriodLines> found =
        period_lines(module1().data_file_path, kind, period->from, period->to);
    if (!found.outcome.ok) {
        ui::show_outcome(found.outcome);
        return;
    }
    // Reading succeeded, but there is nothing to print. The message depends on the kind and on the
    // value found, and the focus stays put.
    if (found.value != PeriodLines::Listed) {
        ui::show_outcome(nothing_to_list(kind, found.value));
        return;
    }
    // The same refusal object serves again; it was not needed by the date check, which passed.
    const auto plan = plan_sales(r, *period, &refusal);
    if (!plan) {
        ui::show_outcome(refusal);
        focus(refusal.focus);
        return;
    }
    run_sales_plan(*plan, crpt_, module1().data_file_path, module1().program_file(plan->layout));
}

void SalesReportsWindow::open(bool twin, QWidget* main) {
    // Both forms share one map of open windows, so the name keeps them apart and lets each be open
    // once at the same time.
    reopen<SalesReportsWindow>(
        twin ? QStringLiteral("salesreports1") : QStringLiteral("salesreports"), main,
        [twin] { return new SalesReportsWindow(twin); });
}

// ---------------------------------------------------------------- bill-wise

BilwiseWindow::BilwiseWindow(bool twin, QWidget* parent)
    : SalesCriteria(twin ? QStringLiteral("sales_bilwise1") : QStringLiteral("sales_bilwise"),
                    t::kBilwiseCaption, QColor(153, 162, 196), twin, parent) {
    auto* lay = static_cast<QVBoxLayout*>(layout());
    auto* row = new QHBoxLayout;
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 0);
    Text2_ = ui::make_box(this, QStringLiteral("Text2"), 0);
    row->addWidget(new QLabel(t::kBillNo, this));
    row->addWidget(new QLabel(t::kFrom, this));
    row->addWidget(Text1_);
    row->addWidget(new QLabel(t::kTo, this));
    row->addWidget(Text2_);
    lay->addLayout(row);
    for (QLineEdit* box : {Text1_, Text2_}) {
        ui::select_all_on_focus(box);
        // The filter colours these two boxes; the window's keys are attached separately by
        // take_keys.
        box->installEventFilter(this);
    }
    QGroupBox* kinds = option_frame(this, t::kBilwiseCriteriaFrame, lay);
    Option4_ = add_option(kinds, QStringLiteral("Option4"), t::kCashSales);
    Option5_ = add_option(kinds, QStringLiteral("Option5"), t::kCreditSales);
    Option4_->setChecked(true);
    QGroupBox* format = option_frame(this, t::kFormatFrame, lay);
    Option1_ = add_option(format, QStringLiteral("Option1"), t::kBillwise);
    Option2_ = add_option(format, QStringLiteral("Option2"), t::kDaywise);
    Option3_ = add_option(format, QStringLiteral("Option3"), t::kSummary);
    Option1_->setChecked(true);
    QGroupBox* modes = option_frame(this, t::kModeFrame, lay);
    Option7_ = add_option(modes, QStringLiteral("Option7"), t::kScreen);
    Option8_ = add_option(modes, QStringLiteral("Option8"), t::kPreviewKey);
    Option9_ = add_option(modes, QStringLiteral("Option9"), t::kPrinterKey);
    Option8_->setChecked(true);
    Command2_ = ui::make_button(this, QStringLiteral("Command2"), t::kShow);
    connect(Command2_, &QPushButton::clicked, this, [this] { show_report(); });
    lay->addWidget(Command2_);
    take_keys();

    // The highest cash bill number as To.
    const auto highest = highest_bill_number(module1().data_file_path, BilwiseKind::Cash);
    ui::show_outcome(highest.outcome);
    // With no number found, To stays empty.
    if (highest.value) Text2_->setText(QString::number(*highest.value));
}

// Changes colours and consumes nothing: the event goes on to the base class, so the box still gets
// its focus handling.
bool BilwiseWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QPalette p = box->palette();
        const bool in = event->type() == QEvent::FocusIn;
        p.setColor(QPalette::Base, in ? kBoxFocusBack : palette().color(QPalette::Base));
        p.setColor(QPalette::Text, in ? QColor(Qt::white) : palette().color(QPalette::Text));
        // On leaving, an empty palette removes the box's own colours so that it inherits the
        // window's again; the colours set in p matter on entry.
        box->setPalette(in ? p : QPalette());
    }
    return SalesCriteria::eventFilter(watched, event);
}

void BilwiseWindow::show_report() {
    BilwiseRequest r;
    // Cash and Billwise are the fallbacks of their groups, matching the options checked at the
    // start.
    r.kind = Option5_->isChecked() ? BilwiseKind::Credit : BilwiseKind::Cash;
    r.from_text = Text1_->text();
    r.to_text = Text2_->text();
    r.format = Option2_->isChecked()   ? BilwiseFormat::Daywise
               : Option3_->isChecked() ? BilwiseFormat::Summary
                                       : BilwiseFormat::Billwise;
    r.mode = mode_of(Option7_, Option9_);
    // Read at each press, so a change of the setting takes effect without reopening the window.
    // For the twin the result is false whatever the setting.
    r.filter = !twin_ && module1().report_filter == kTrue;
    BilwiseOutcome refusal;
    const auto numbers = check_bill_numbers(r, &refusal);
    if (!numbers) {
        // A refusal naming To sends the focus to Text2_; any other sends it to Text1_.
        ui::show_outcome(refusal);
        (refusal.focus == BilwiseField::To ? Text2_ : Text1_)->setFocus();
        return;
    }
    // Read afresh, since bills may have been added since the window opened and the kind may now be
    // Credit.
    const auto highest = highest_bill_number(module1().data_file_path, r.kind);
    if (!highest.outcome.ok) {
        ui::show_outcome(highest.outcome);
        return;
    }
    // The test gets the first number and the highest one, which may be absent; the last number
    // plays no part in it. A returned outcome means refusal.
    if (const auto o = bill_numbers_refused(r.kind, highest.value, numbers->first)) {
        ui::show_outcome(*o);
        return;
    }
    // plan_bilwise has no way to refuse here, so the numbers must have passed the checks above
    // before it is called.
    const SalesPlan plan = plan_bilwise(r, numbers->first, numbers->second);
    run_sales_plan(plan, crpt_, module1().data_file_path, module1().program_file(plan.layout));
}

void BilwiseWindow::open(bool twin, QWidget* main) {
    reopen<BilwiseWindow>(twin ? QStringLiteral("sales_bilwise1") : QStringLiteral("sales_bilwise"),
                          main, [twin] { return new BilwiseWindow(twin); });
}

// ---------------------------------------------------------------- VAT register

VatSalesWindow::VatSalesWindow(bool twin, QWidget* parent)
    : SalesCriteria(twin ? QStringLiteral("vat_sal1") : QStringLiteral("vat_sal"),
                    t::kVatSalesCaption, QColor(164, 225, 171), twin, parent) {
    // Unlike the other two windows, this one starts in Screen mode and loads nothing, so its date
    // boxes stay as make_date_box leaves them.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    tex2_ = ui::make_date_box(this, QStringLiteral("tex2"));
    period_row(this, lay, tex1_, tex2_);
    QGroupBox* format = option_frame(this, t::kFormatFrame, lay);
    Option1_ = add_option(format, QStringLiteral("Option1"), t::kBillwise);
    Option2_ = add_option(format, QStringLiteral("Option2"), t::kSummaryDaywise);
    Option1_->setChecked(true);
    QGroupBox* modes = option_frame(this, t::kVatModeFrame, lay);
    Optscr_ = add_option(modes, QStringLiteral("Optscr"), t::kScreen);
    Optprv_ = add_option(modes, QStringLiteral("Optprv"), t::kPreviewKey);
    Optprn_ = add_option(modes, QStringLiteral("Optprn"), t::kPrinterKey);
    Optscr_->setChecked(true);
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), t::kShow);
    connect(Command1_, &QPushButton::clicked, this, [this] { show_report(); });
    lay->addWidget(Command1_);
    take_keys();
}

void VatSalesWindow::show_report() {
    VatRequest r;
    r.from_text = tex1_->text();
    r.to_text = tex2_->text();
    r.format = Option2_->isChecked() ? VatFormat::Daywise : VatFormat::Billwise;
    r.mode = mode_of(Optscr_, Optprn_);
    // The twin flag goes into the request itself, where the other windows use it to switch the
    // filter off.
    r.twin = twin_;
    SalesOutcome refusal;
    // One call covers the checks and the planning, so a missing plan is the single way to be
    // refused, and the focus goes to From unless To is named.
    const auto plan = plan_vat_register(r, &refusal);
    if (!plan) {
        ui::show_outcome(refusal);
        (refusal.focus == SalesField::To ? tex2_ : tex1_)->setFocus();
        return;
    }
    run_sales_plan(*plan, crpt_, module1().data_file_path, module1().program_file(plan->layout));
}

void VatSalesWindow::open(bool twin, QWidget* main) {
    reopen<VatSalesWindow>(twin ? QStringLiteral("vat_sal1") : QStringLiteral("vat_sal"), main,
                           [twin] { return new VatSalesWindow(twin); });
}

}  // namespace qb::sales_reports

namespace {
using qb::sales_reports::BilwiseWindow;
using qb::sales_reports::SalesReportsWindow;
using qb::sales_reports::VatSalesWindow;
}  // namespace

// The names come in pairs: the plain one opens the ordinary window with false, the one ending in 1
// opens the twin with true.
QB_REGISTER_WINDOW(salesreports, [](QWidget* main) { SalesReportsWindow::open(false, main); })
QB_REGISTER_WINDOW(salesreports1, [](QWidget* main) { SalesReportsWindow::open(true, main); })
QB_REGISTER_WINDOW(sales_bilwise, [](QWidget* main) { BilwiseWindow::open(false, main); })
QB_REGISTER_WINDOW(sales_bilwise1, [](QWidget* main) { BilwiseWindow::open(true, main); })
QB_REGISTER_WINDOW(vat_sal, [](QWidget* main) { VatSalesWindow::open(false, main); })
QB_REGISTER_WINDOW(vat_sal1, [](QWidget* main) { VatSalesWindow::open(true, main); })
