/*
 * Gathers the window's fields into a NewYearRequest, has check_request judge it and then runs
 * make_new_year directly from the button's click. The option buttons decide which fields show, and
 * choosing an old file fills in a proposed name and dates. The company names are read once, at
 * construction, and serve both lists and the request. Making a new file or closing the window ends
 * the program, and closeEvent first checks that it has not ended already.
 */
#include "year/ui/new_yr.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/dates.h"
#include "core/messages.h"
#include "core/module1.h"
#include "station/company_files.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/program_end.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "year/year_text.h"

namespace qb::year {

namespace t = text;

namespace {

// The mask keeps the slashes in place and takes digits alone, but it does not prove the text a
// date: 99/99/9999 fits it.
QLineEdit* date_box(QWidget* parent, const QString& name) {
    auto* box = ui::make_box(parent, name, 0);
    box->setInputMask(QStringLiteral("99/99/9999"));
    return box;
}

}  // namespace

new_yr::new_yr(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("new_yr"));
    // Deletion on close is also what empties the pointer kept in open, so that the next call there
    // builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kNewYearCaption);
    const Module1& m = module1();
    listed_ = station::list_companies(m.program_dir);

    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    Combo1_->addItems(listed_);
    Option1_ = new QRadioButton(t::kOption1, this);
    Option1_->setObjectName(QStringLiteral("Option1"));
    Option2_ = new QRadioButton(t::kOption2, this);
    Option2_->setObjectName(QStringLiteral("Option2"));
    Option3_ = new QRadioButton(t::kOption3, this);
    Option3_->setObjectName(QStringLiteral("Option3"));
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), station::kMaxCompanyNameBytes);
    tex1_ = date_box(this, QStringLiteral("tex1"));
    tex2_ = date_box(this, QStringLiteral("tex2"));
    Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), false);
    Combo2_->addItems(listed_);
    Check1_ = new QCheckBox(t::kVat2011, this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), t::kMake);
    l2_ = new QLabel(this);
    l2_->setObjectName(QStringLiteral("l2"));
    l2_->setFrameShape(QFrame::Panel);
    l2_->setFrameShadow(QFrame::Sunken);

    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(t::kOldFileLabel, this), 0, 0);
    lay->addWidget(Combo1_, 0, 1, 1, 3);
    lay->addWidget(Option1_, 1, 0, 1, 4);
    lay->addWidget(Option2_, 2, 0, 1, 4);
    lay->addWidget(Option3_, 3, 0, 1, 4);
    name_label_ = new QLabel(t::kNewFileLabel, this);
    lay->addWidget(name_label_, 4, 0);
    lay->addWidget(Text1_, 4, 1, 1, 3);
    // Shares its grid cell with Text1_; show_option keeps one of the two visible.
    lay->addWidget(Combo2_, 4, 1, 1, 3);
    from_label_ = new QLabel(t::kFromLabel, this);
    to_label_ = new QLabel(t::kToLabel, this);
    lay->addWidget(from_label_, 5, 0);
    lay->addWidget(tex1_, 5, 1);
    lay->addWidget(to_label_, 5, 2);
    lay->addWidget(tex2_, 5, 3);
    lay->addWidget(Check1_, 6, 0, 1, 4);
    lay->addWidget(Command1_, 7, 0, 1, 4);
    lay->addWidget(l2_, 8, 0, 1, 4);

    Combo1_->setEnabled(!listed_.isEmpty());
    Combo2_->setEnabled(!listed_.isEmpty());
    // Set before the signals are connected, so show_option is called by hand for the first
    // display.
    Option1_->setChecked(true);
    show_option();
    for (QRadioButton* o : {Option1_, Option2_, Option3_})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // A change of option toggles two buttons, one off and one on; acting on the second
            // alone redraws once.
            if (on) show_option();
        });
    connect(Combo1_, &QComboBox::currentIndexChanged, this, [this] { old_file_chosen(); });
    connect(Command1_, &QPushButton::clicked, this, &new_yr::make);
    ui::enter_presses(Command1_);
    new ui::EntryConventions(this, nullptr);
    if (!listed_.isEmpty()) {
        Combo1_->setCurrentIndex(0);
        // setCurrentIndex signals only a change, and a filled list may already stand at 0, so the
        // proposal is filled in by a direct call. A second run would give the same text.
        old_file_chosen();
    }
}

// The first option is the fallback when neither of the other two buttons is checked.
NewYearOption new_yr::option() const {
    if (Option3_->isChecked()) return NewYearOption::CarryBalances;
    if (Option2_->isChecked()) return NewYearOption::WithBalances;
    return NewYearOption::NoBalances;
}

// Hidden boxes keep their contents and make still reads them into the request, so it is the option
// that tells which fields apply.
void new_yr::show_option() {
    const bool carry = option() == NewYearOption::CarryBalances;
    for (QWidget* w : std::initializer_list<QWidget*>{name_label_, Text1_, from_label_, tex1_,
                                                      to_label_, tex2_, Check1_})
        w->setVisible(!carry);
    Combo2_->setVisible(carry);
}

// Replaces whatever was typed in the name and date boxes. The dates come from the logged-in year,
// not from the chosen file: 01/04/2010 to 31/03/2011 proposes 01/04/2011 to 31/03/2012.
void new_yr::old_file_chosen() {
    if (Combo1_->currentIndex() < 0) return;
    const Module1& m = module1();
    const NewYearDefaults d = defaults_for(Combo1_->currentText(), m.fy_start, m.fy_end);
    Text1_->setText(d.name);
    tex1_->setText(format_dmy4(d.first));
    tex2_->setText(format_dmy4(d.last));
}

void new_yr::set_status(const QString& s) {
    l2_->setText(s);
    // Painted now: the work goes on without returning to the event loop.
    l2_->repaint();
}

void new_yr::make() {
    NewYearRequest r;
    r.program_dir = module1().program_dir;
    // A list with nothing chosen gives an empty name, which the request takes as none.
    r.old_company = Combo1_->currentIndex() >= 0 ? Combo1_->currentText() : QString();
    r.option = option();
    r.new_name = Text1_->text();
    r.first_day = tex1_->text();
    r.last_day = tex2_->text();
    r.new_company = Combo2_->currentIndex() >= 0 ? Combo2_->currentText() : QString();
    r.vat_2011 = Check1_->isChecked();
    r.listed = listed_;
    // Checked before any control is disabled, so after a refusal the user can correct the field
    // that gets the focus and press Make again.
    const NewYearOutcome checked = check_request(r);
    if (!checked.ok) {
        ui::show_outcome(checked);
        QWidget* focus = nullptr;
        switch (checked.focus) {
            case NewYearField::OldFile:
                focus = Combo1_;
                break;
            case NewYearField::NewName:
                focus = Text1_;
                break;
            case NewYearField::FirstDay:
                focus = tex1_;
                break;
            case NewYearField::LastDay:
                focus = tex2_;
                break;
            case NewYearField::NewFile:
                focus = Combo2_;
                break;
            case NewYearField::None:
                break;
        }
        if (focus) focus->setFocus();
        return;
    }
    // Keeps a second Make from starting while this one runs.
    Command1_->setEnabled(false);
    const bool carry = r.option == NewYearOption::CarryBalances;
    if (!carry) {
        set_status(t::kCreating);
        Combo1_->setEnabled(false);
        Text1_->setEnabled(false);
    }
    NewYearProgress progress;
    progress.status = [this](const QString& s) { set_status(s); };
    const NewYearResult res = make_new_year(r, ui::status_line_retry(l2_), progress);
    // Shown before the outcome, because the program ends right after the outcome's box when a file
    // was made.
    for (const msg::Message& notice : res.notices) msg::show(notice);
    ui::show_outcome(res.outcome);
    if (res.made) {
        ui::end_program();
        return;
    }
    // Only option 3 can be run again from the same window. After a failed option 1 or 2 the
    // button, the old-file list and the name box stay disabled.
    if (carry) Command1_->setEnabled(true);
}

void new_yr::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // The window is the last thing done before the program starts again.
    if (e->isAccepted() && !ui::program_ended()) ui::end_program();
}

void new_yr::open(QWidget* main) {
    // A QPointer turns null when its window is deleted, so a closed window is never brought to the
    // front; while one is open, no second is built.
    static QPointer<new_yr> w;
    if (w) {
        ui::bring_to_front(w);
        return;
    }
    w = new new_yr;
    ui::show_in_main(w, main);
}

}  // namespace qb::year

QB_REGISTER_WINDOW(new_yr, [](QWidget* main) { qb::year::new_yr::open(main); })
