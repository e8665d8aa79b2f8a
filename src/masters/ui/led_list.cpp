/*
 * Lets the user choose a listing of ledger accounts and sends it to preview or printer. Each
 * format except "All" has its own combo box to narrow the listing, and format_chosen() keeps just
 * that one enabled. refresh_lists() fills the four boxes from the data file and then calls
 * format_chosen() to set their selections again. show_report() turns the options into a format and
 * an optional value for listing_run(), then starts the report control.
 */
#include "masters/ui/led_list.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "masters/ledger_listings.h"
#include "masters/ledger_text.h"
#include "masters/ui/ledger_window_support.h"
#include "ui/entry_conventions.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::masters::ledger_ui {

namespace t = ledger_text;
using qb::ui::set_hint;

namespace {

// Returns the pointer it was given with its own type, so a widget can be created, named and
// assigned in one expression. Without a hint no property is set, and the constructor then leaves
// that widget out of the hint filter.
template <typename W>
W* named(W* w, const char* name, const char* hint = nullptr) {
    w->setObjectName(QString::fromLatin1(name));
    if (hint) set_hint(w, QString::fromLatin1(hint));
    return w;
}

// Refills a list with its first entry and the values; a query that found
// nothing leaves the list as it was, unless `always` empties it.
void refill(QComboBox* c, const QString& first, const QStringList& values, bool always) {
    // A box that has never been filled stays at zero entries, so format_chosen() gives it index -1
    // and show_report() sends an empty value for it.
    if (values.isEmpty() && !always) return;
    c->clear();
    c->addItem(first);
    c->addItems(values);
}

}  // namespace

led_list::led_list(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("led_list"));
    setWindowTitle(t::kListingCaption);
    Option1_ = named(new QRadioButton(QStringLiteral("All"), this), "Option1",
                     "Select this option to get a list of all Ledger A/cs in Alphabetical Order");
    Option2_ = named(new QRadioButton(QStringLiteral("Areawise"), this), "Option2",
                     "Select this option to get a list of  Ledger A/cs grouped by their Area ( All "
                     "/ Selected ). ");
    Option3_ = named(new QRadioButton(QStringLiteral("Citywise"), this), "Option3",
                     "Select this option to get a list of  Ledger A/cs grouped by their City ( All "
                     "/ Selected ). ");
    Option4_ = named(new QRadioButton(QStringLiteral("Discountwise ( %)"), this), "Option4",
                     "Select this option to get a list of  Ledger A/cs grouped by their default "
                     "Discount %. ( All / Selected ). ");
    Option5_ = named(new QRadioButton(QStringLiteral("Groupwise"), this), "Option5",
                     "Select this option to get a list of  Ledger A/cs grouped by their Type ( All "
                     "/ Selected ). ");
    Combo1_ = named(
        new QComboBox(this), "Combo1",
        "Select 'All' to get all Cities / a 'City Name' to get Ledger A/cs of this City Only");
    Combo2_ = named(
        new QComboBox(this), "Combo2",
        "Select 'All' to get all Areas / an 'Area Name' to get Ledger A/cs of this Area Only");
    Combo3_ = named(new QComboBox(this), "Combo3",
                    "Select 'All' to get all Discount Values / a 'Discount %' to get Ledger A/cs "
                    "of this 'Discount %' Only");
    Combo4_ = named(
        new QComboBox(this), "Combo4",
        "Select 'All' to get all Groups / a 'Group Name' to get Ledger A/cs of this Group Only");
    Check1_ = named(new QCheckBox(QStringLiteral("List with Discount"), this), "Check1",
                    "Check this to get the Ledger A/c list with the Discount % offered to the "
                    "Party. Use Space Bar to Check / Uncheck.");
    Option40_ = named(new QRadioButton(QStringLiteral("Print Preview"), this), "Option40");
    Option50_ = named(new QRadioButton(QStringLiteral("Print"), this), "Option50");
    Command1_ = named(new QPushButton(QStringLiteral("Show ( &1 )"), this), "Command1");
    Command2_ = named(new QPushButton(QStringLiteral("&Refresh Lists"), this), "Command2");
    Label1_ = named(new QLabel(this), "Label1");

    auto* formats = new QGroupBox(QStringLiteral("Report Format ( &4 )"), this);
    auto* fl = new QGridLayout(formats);
    // Adding a widget to this layout makes the group box its parent. Radio buttons exclude each
    // other among siblings, so the formats and the two display modes keep separate choices.
    fl->addWidget(Option1_, 0, 0);
    fl->addWidget(Check1_, 0, 1);
    fl->addWidget(Option2_, 1, 0);
    fl->addWidget(Combo2_, 1, 1);
    fl->addWidget(Option3_, 2, 0);
    fl->addWidget(Combo1_, 2, 1);
    fl->addWidget(Option4_, 3, 0);
    fl->addWidget(Combo3_, 3, 1);
    fl->addWidget(Option5_, 4, 0);
    fl->addWidget(Combo4_, 4, 1);
    auto* mode = new QGroupBox(QStringLiteral("Display Mode ( &2 )"), this);
    auto* ml = new QVBoxLayout(mode);
    ml->addWidget(Option40_);
    ml->addWidget(Option50_);
    auto* layout = new QGridLayout(this);
    layout->addWidget(formats, 0, 0, 1, 2);
    layout->addWidget(mode, 1, 0, 1, 2);
    layout->addWidget(Command1_, 2, 0);
    layout->addWidget(Command2_, 2, 1);
    layout->addWidget(Label1_, 3, 0, 1, 2);
    auto* format_group = new QButtonGroup(this);
    for (QRadioButton* o : {Option1_, Option2_, Option3_, Option4_, Option5_})
        format_group->addButton(o);
    // Checked before the signals are connected, so this doesn't call format_chosen() while the
    // lists are still empty.
    Option1_->setChecked(true);
    Option40_->setChecked(true);

    new qb::ui::EntryConventions(this, Label1_);
    // The hints must be set before this loop, because only widgets that already carry one are
    // watched.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->property("hint").isNull()) w->installEventFilter(this);
    // A change of format emits toggled twice, once for the button going off and once for the one
    // going on; testing the flag runs the handler once, when the new button is checked.
    for (QRadioButton* o : {Option1_, Option2_, Option3_, Option4_, Option5_})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) format_chosen();
        });
    connect(Command1_, &QPushButton::clicked, this, [this] { show_report(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { refresh_lists(); });
    ui::fit_hint_line(Label1_, this);
    refresh_lists();
    format_chosen();
}

bool led_list::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Buttons show their hints too; the check box's shows when it is clicked.
    if (w && event->type() == QEvent::FocusIn && w != Check1_ && !qobject_cast<QComboBox*>(w))
        Label1_->setText(w->property("hint").toString());
    if (w == Check1_ && event->type() == QEvent::MouseButtonPress)
        Label1_->setText(w->property("hint").toString());
    // Leaving a watched widget, combo boxes included, empties the line so that no old hint stays
    // behind.
    if (w && event->type() == QEvent::FocusOut) Label1_->clear();
    return QWidget::eventFilter(watched, event);
}

void led_list::refresh_lists() {
    Command2_->setEnabled(false);
    read_or_say([this] {
        const ListingLists l = read_listing_lists(data_file());
        refill(Combo1_, t::kListAll, l.cities, false);
        refill(Combo2_, t::kListAll, l.areas, false);
        // The discount box is emptied even when no values are found, so an old percentage can't
        // remain on offer; the other three keep their entries in that case.
        refill(Combo3_, t::kListAllDiscounts, l.discounts, true);
        refill(Combo4_, t::kListAll, l.groups, false);
    });
    Command2_->setEnabled(true);
    // Refilling makes the first entry current, even in boxes that are disabled. This call puts
    // those back to -1 and also returns the active box to its first entry, so an earlier choice is
    // lost on refresh.
    format_chosen();
}

void led_list::format_chosen() {
    // The numbers don't run in step: Option2_ goes with Combo2_, but Option3_ with Combo1_ and
    // Option4_ with Combo3_. show_report() repeats the same pairs, so a change here must be made
    // there too.
    QComboBox* own = Option2_->isChecked()   ? Combo2_
                     : Option3_->isChecked() ? Combo1_
                     : Option4_->isChecked() ? Combo3_
                     : Option5_->isChecked() ? Combo4_
                                             : nullptr;
    for (QComboBox* c : {Combo1_, Combo2_, Combo3_, Combo4_}) {
        c->setEnabled(c == own);
        // With "Citywise" checked, Combo1_ is enabled at index 0 and the others go to -1 and look
        // blank. With "All", own is null and all four are disabled and blank.
        c->setCurrentIndex(c == own && c->count() > 0 ? 0 : -1);
    }
    Check1_->setEnabled(Option1_->isChecked());
}

void led_list::show_report() {
    ListingFormat format = ListingFormat::All;
    QComboBox* own = nullptr;
    // The comma operator makes both assignments part of the if. The options exclude each other, so
    // at most one of these lines applies.
    if (Option2_->isChecked()) format = ListingFormat::Areawise, own = Combo2_;
    if (Option3_->isChecked()) format = ListingFormat::Citywise, own = Combo1_;
    if (Option4_->isChecked()) format = ListingFormat::Discountwise, own = Combo3_;
    if (Option5_->isChecked()) format = ListingFormat::Groupwise, own = Combo4_;
    // Three cases are kept apart. "Areawise" at index 0 leaves chosen unset, which means no
    // narrowing; an entry "North" at index 3 gives "North"; index -1, as in an empty list, gives
    // an empty string.
    std::optional<QString> chosen;
    if (own && own->currentIndex() != 0)
        chosen = own->currentIndex() < 0 ? QString() : own->currentText();
    Command1_->setEnabled(false);
    // The control gets its report and destination here, so this must come before set_action().
    prepare_control(CrystalReport1_, listing_run(format, chosen, Check1_->isChecked()),
                    Option40_->isChecked() ? qb::report::kToPreview : qb::report::kToPrinter);
    CrystalReport1_.set_action(1);
    Command1_->setEnabled(true);
}

}  // namespace qb::masters::ledger_ui

// Each call creates a new window without a parent and hands it to show_in_main() together with the
// main window.
QB_REGISTER_WINDOW(led_list, [](QWidget* main) {
    qb::ui::show_in_main(new qb::masters::ledger_ui::led_list, main);
})
