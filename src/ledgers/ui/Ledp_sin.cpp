/*
 * Builds the window that prints one account's ledger and turns its boxes into a print request. The
 * constructor makes the widgets first and reads the accounts last, so a failed read or an empty
 * list still leaves a complete window behind the message. Show passes request() to print_single,
 * which fills the report control, and runs the control only when that succeeds.
 */
#include "ledgers/ui/Ledp_sin.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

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

QPointer<Ledp_sin>& open_window() {
    static QPointer<Ledp_sin> w;
    return w;
}

// Matched by index with the captions and formats_ in the constructor; a change of order in one
// must be made in the other.
const PrintFormat kFormats[3] = {PrintFormat::Summary, PrintFormat::Detailed,
                                 PrintFormat::DetailedNarration};

}  // namespace

Ledp_sin::Ledp_sin(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Ledp_sin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kSinglePrintCaption);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(t::kSinglePrintHeading, this));
    auto* form = new QFormLayout;
    lay->addLayout(form);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    form->addRow(QStringLiteral("Ledger A/c"), Combo1_);
    List1_ = print_ui::make_address_line(this, QStringLiteral("List1"));
    form->addRow(QString(), List1_);
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    tex2_ = ui::make_date_box(this, QStringLiteral("tex2"));
    form->addRow(QStringLiteral("From"), tex1_);
    form->addRow(QStringLiteral("To"), tex2_);

    auto* frame = new QGroupBox(QStringLiteral("Report Format ( &4 )"), this);
    auto* fl = new QVBoxLayout(frame);
    const char* captions[3] = {"Summary", "Detailed Without Narration", "Detailed With Narration"};
    for (int i = 0; i < 3; ++i) {
        formats_[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        formats_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        fl->addWidget(formats_[i]);
    }
    formats_[0]->setChecked(true);
    lay->addWidget(frame);

    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 0);
    Text1_->setText(QStringLiteral("1"));
    ui::select_all_on_focus(Text1_);
    // A start page that reads as 0 (empty, not a number, 0) is 1 at once.
    connect(Text1_, &QLineEdit::textChanged, this, [this](const QString& s) {
        // Setting the text fires this handler again, but "1" does not read as 0, so it stops
        // there. The "1" is left selected so that the next digit replaces it: clear the box, type
        // 7, and the page is 7, not 17.
        if (start_page_of(s) == 0) {
            Text1_->setText(QStringLiteral("1"));
            Text1_->selectAll();
        }
    });
    // The form was put in the layout before the format frame, so this late row still shows above
    // the frame, under the dates.
    form->addRow(QStringLiteral("Start Page No"), Text1_);
    auto* show = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    lay->addWidget(show);
    connect(show, &QPushButton::clicked, this, &Ledp_sin::show_report);

    print_ui::focus_colours(Combo1_);
    // Index and row can be equated because one loop fills both lists and neither changes
    // afterwards.
    connect(Combo1_, &QComboBox::currentIndexChanged, this,
            [this](int i) { List1_->setCurrentRow(i); });
    PrintLists lists;
    const Outcome read = read_print_lists(module1().data_file_path, &lists);
    if (!read.ok) {
        ui::show_outcome(read);
    } else if (lists.accounts.empty()) {
        msg::show(t::kNoPrintAccounts, msg::title(t::kMissingDataInformation), msg::Buttons::Ok,
                  msg::Icon::Critical);
    } else {
        for (const PrintAccount& a : lists.accounts) {
            Combo1_->addItem(a.name + u' ' + a.city.toUpper(), a.code);
            List1_->addItem(a.address);
        }
        Combo1_->setCurrentIndex(0);
        // Needed although the signal is connected: Qt picks index 0 as soon as the first account
        // is added, when List1 has no row yet, and the setCurrentIndex(0) above then changes
        // nothing and sends no signal.
        List1_->setCurrentRow(0);
        print_ui::fit_address_line(List1_);
        tex1_->set_date(lists.year_start);
        tex2_->set_date(QDate::currentDate());
    }
    print_ui::install_keys(this);
}

SinglePrintRequest Ledp_sin::request() const {
    SinglePrintRequest r;
    r.account = ui::chosen_code(Combo1_);
    r.from_text = tex1_->text();
    r.to_text = tex2_->text();
    for (int i = 0; i < 3; ++i)
        if (formats_[i]->isChecked()) r.format = kFormats[i];
    // A reading below 1 is raised to 1: 0 gives page 1, while 4 stays 4.
    r.start_page = std::max(1, start_page_of(Text1_->text()));
    return r;
}

void Ledp_sin::show_report() {
    const Module1& m = module1();
    const PrintOutcome o =
        print_single(request(), m.data_file_path, m.program_dir, m.fy_start, m.fy_end, crpt_);
    if (!o.ok) {
        // The start page slot is null because request() has already forced that value to at least
        // 1.
        print_ui::refuse(o, {Combo1_, tex1_, tex2_, nullptr});
        return;
    }
    crpt_.set_action(1);
}

void Ledp_sin::open(QWidget* main) {
    print_ui::open_once<Ledp_sin>(open_window(), main, [] { return new Ledp_sin; });
}

}  // namespace qb::ledgers

QB_REGISTER_WINDOW(Ledp_sin, [](QWidget* main) { qb::ledgers::Ledp_sin::open(main); })
