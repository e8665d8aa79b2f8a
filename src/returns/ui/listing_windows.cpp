/*
 * Builds the report windows for returns and carries the user's choices from them to the listing
 * logic. Each constructor lays out its frames with the base's build_ methods, calls watch_keys
 * once the fields exist, and only then loads any lists or starting dates. The show button gathers
 * the fields into a planning call. The base's run then either executes the plan on the window's
 * own crpt_ or shows the refusal and moves the focus to the field it names. Windows are opened
 * through reopen, which keeps one live window per name.
 */
#include "returns/ui/listing_windows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "core/dates.h"
#include "core/db/database.h"
#include "core/module1.h"
#include "returns/listing_text.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::returns {

namespace t = listing_text;
using listings::DisplayMode;
using listings::Field;
using listings::Format;
using listings::ListChoice;
using listings::NoteKind;

namespace {

// The account list of deb_lis while it has the focus.
const QColor kListFocusBack(128, 255, 255);

// The open window of each name: a second opening brings it to the front.
template <typename W, typename Make>
void reopen(const QString& name, QWidget* main, Make make) {
    // The map belongs to one instantiation, so each window class has its own. Credit and debit
    // windows of one class share a map and are kept apart by name. Entries are never erased: a
    // QPointer turns null when its window is deleted, and the entry is then filled again.
    static std::map<QString, QPointer<W>> open;
    QPointer<W>& w = open[name];
    // A closed window is deleted later, not at once, so the pointer can still be set for a window
    // on its way out. Without the closing() test, a reopening at that moment would bring up a
    // window about to vanish.
    if (w && !w->closing()) {
        ui::bring_to_front(w);
        return;
    }
    // w refers to the map entry itself, so this assignment is what makes the next call find the
    // window.
    w = make();
    ui::show_in_main(w, main);
}

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both must count.
bool is_enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The list's chosen entry: the first ("ALL") or another with its text and code.
std::optional<ListChoice> choice_of(const QComboBox* list) {
    // With nothing chosen the index is -1 and the answer is nullopt. Position alone marks the
    // first entry: index 0 gives a choice with the flag true, index 3 one with it false and that
    // entry's code and text. The order of the entries handed to fill therefore matters.
    const int i = list->currentIndex();
    if (i < 0) return std::nullopt;
    return ListChoice{i == 0, list->itemData(i).toLongLong(), list->itemText(i)};
}

// A combo box may make its first added entry current, which choice_of would read as the user
// picking it. The index is put back to -1 so that a choice exists only once somebody makes one.
// Refilling therefore also drops an earlier choice.
void fill(QComboBox* list, const Choices& entries) {
    list->clear();
    for (const Choice& c : entries) list->addItem(c.text, c.code);
    list->setCurrentIndex(-1);
}

QString caption_of(NoteKind k) {
    return k == NoteKind::Credit ? t::kCreditListing : t::kDebitListing;
}

}  // namespace

// ---------------------------------------------------------------- shared

ListingWindow::ListingWindow(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    // Closing frees the window, so no caller has to delete it; reopen relies on this to see its
    // pointer go null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    // Given `this`, the layout installs itself on the window. The cast in lay() is valid only
    // because it is a QVBoxLayout and stays in place.
    new QVBoxLayout(this);
}

QVBoxLayout* ListingWindow::lay() const { return static_cast<QVBoxLayout*>(layout()); }

void ListingWindow::build_modes(const QString& screen_name, const QString& preview_name,
                                const QString& printer_name, bool plain, DisplayMode start) {
    // The plain flag changes only the preview and printer captions; the screen option has one
    // caption for both cases. Must run before mode(), which reads the three buttons without a null
    // check.
    QGroupBox* frame = ui::option_frame(this, t::kModeFrame, lay());
    screen_ = ui::add_option(frame, screen_name, t::kScreen);
    preview_ = ui::add_option(frame, preview_name, plain ? t::kPreviewPlain : t::kPreview);
    printer_ = ui::add_option(frame, printer_name, plain ? t::kPrinterPlain : t::kPrinter);
    (start == DisplayMode::Screen    ? screen_
     : start == DisplayMode::Printer ? printer_
                                     : preview_)
        ->setChecked(true);
}

// Preview is the answer when neither of the other two is checked. Not for trn_note_list, which
// never calls build_modes and so has no buttons to ask.
DisplayMode ListingWindow::mode() const {
    if (screen_->isChecked()) return DisplayMode::Screen;
    if (printer_->isChecked()) return DisplayMode::Printer;
    return DisplayMode::Preview;
}

void ListingWindow::build_dates(QBoxLayout* into, const QString& from_name, const QString& to_name,
                                const QString& from_label, const QString& to_label) {
    auto* row = new QHBoxLayout;
    // The boxes and labels are made children of the widget that the target layout sits on. For
    // note_list that is the dates_ frame, so disabling the frame disables both boxes. When the
    // layout is the window's own, the owner is the window.
    QWidget* owner = into->parentWidget() ? into->parentWidget() : this;
    from_ = ui::make_date_box(owner, from_name);
    to_ = ui::make_date_box(owner, to_name);
    row->addWidget(new QLabel(from_label, owner));
    row->addWidget(from_);
    row->addWidget(new QLabel(to_label, owner));
    row->addWidget(to_);
    row->addStretch();
    into->addLayout(row);
}

QPushButton* ListingWindow::build_show(const QString& name) {
    show_ = ui::make_button(this, name, t::kShow);
    lay()->addWidget(show_);
    return show_;
}

void ListingWindow::watch_keys(QWidget* except) {
    // The filter goes only on children that exist now, at any depth, so call this after the last
    // field is built. A field added later would miss the Enter and Esc handling, and the focus
    // colouring that some windows do in their eventFilter.
    keys_except_ = except;
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
}

void ListingWindow::refuse(const listings::ListingOutcome& o) {
    ui::show_outcome(o);
    // field is virtual, so the same refusal finds the right box in each window. A field the window
    // does not have gives null, and the focus stays where it was.
    if (QWidget* f = field(o.focus)) f->setFocus();
}

// Knows just the two dates, which every listing window has. Overrides map their own fields and
// hand the rest down to this one.
QWidget* ListingWindow::field(Field f) const {
    switch (f) {
        case Field::FromDate:
            return from_;
        case Field::ToDate:
            return to_;
        default:
            return nullptr;
    }
}

void ListingWindow::run(const std::optional<listings::ListingPlan>& plan,
                        const listings::ListingOutcome& refusal, int first_formula,
                        int last_formula) {
    // The caller passes both results of its planning call; the refusal is looked at only when
    // there is no plan.
    if (!plan) {
        refuse(refusal);
        return;
    }
    // Disabled for the length of the run, so that another press cannot start a second report on
    // the same crpt_ before this one returns.
    show_->setEnabled(false);
    // crpt_ lives as long as the window and is used again for each report. The formula range
    // decides what is emptied from the run before, so a plan that starts to use higher-numbered
    // formulas needs a wider range from its caller. The paths are read from module1() anew on each
    // run.
    listings::run_listing(*plan, crpt_, module1().data_file_path,
                          module1().program_file(plan->layout), first_formula, last_formula);
    show_->setEnabled(true);
}

// Sets accounts_, which dblist and deb_lis also keep as Combo1_: two pointers to one widget. The
// row is returned so that the caller can add to it, as dblist does with its refresh button. The
// list is left empty here.
QHBoxLayout* ListingWindow::build_account_list(const QString& select_name) {
    auto* row = new QHBoxLayout;
    accounts_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    accounts_->setMinimumContentsLength(30);
    QPushButton* select = ui::make_button(this, select_name, t::kSelect);
    connect(select, &QPushButton::clicked, this, [this] { accounts_->setFocus(); });
    row->addWidget(select);
    row->addWidget(accounts_, 1);
    lay()->addLayout(row);
    return row;
}

bool ListingWindow::eventFilter(QObject* watched, QEvent* event) {
    // Keys typed into a dropped-down list are left alone, so that Enter can pick an entry there
    // and Esc can close the list without closing the window.
    if (event->type() == QEvent::KeyPress && watched != keys_except_ &&
        !ui::in_open_list(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            ui::close_window_frame(this);
            return true;
        }
        // Returning true keeps the key from the field. Enter on the show button therefore moves
        // the focus on as well and does not press it.
        if (is_enter(key)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ListingWindow::closeEvent(QCloseEvent* event) {
    // Set before the deferred deletion takes place, so that reopen can tell a closing window from
    // a usable one.
    closing_ = true;
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- note listings

note_list::note_list(NoteKind kind, QWidget* parent)
    : ListingWindow(
          kind == NoteKind::Credit ? QStringLiteral("crnote_list") : QStringLiteral("dbnote_list"),
          caption_of(kind), parent),
      kind_(kind) {
    // One class serves both notes; the kind picks the window name, the captions and, through
    // kind_, what is loaded and planned.
    const bool credit = kind == NoteKind::Credit;
    QGroupBox* format = ui::option_frame(this, t::kFormatFrame, lay());
    Option1_ = ui::add_option(format, QStringLiteral("Option1"),
                              credit ? t::kCreditNoWise : t::kDebitNoWise);
    Option2_ = ui::add_option(format, QStringLiteral("Option2"), t::kDaywise);
    Option5_ = ui::add_option(format, QStringLiteral("Option5"), t::kPartywise);
    Option6_ = ui::add_option(format, QStringLiteral("Option6"), t::kProductwise);
    Option2_->setChecked(true);
    QGroupBox* report = ui::option_frame(this, t::kReportFrame, lay());
    Option3_ = ui::add_option(report, QStringLiteral("Option3"), t::kDetail);
    Option4_ = ui::add_option(report, QStringLiteral("Option4"), t::kSummary);
    Option3_->setChecked(true);
    build_modes(QStringLiteral("Option7"), QStringLiteral("Option8"), QStringLiteral("Option9"),
                false, DisplayMode::Preview);

    numbers_ = ui::option_frame(this, credit ? t::kCreditNos : t::kDebitNos, lay());
    // The boxes are created inside numbers_, so enabling or disabling that frame covers both; the
    // party and product lists below are tied to their frames in the same way.
    Text1_ = ui::make_box(numbers_, QStringLiteral("Text1"), 0);
    Text2_ = ui::make_box(numbers_, QStringLiteral("Text2"), 0);
    numbers_->layout()->addWidget(new QLabel(t::kFrom, numbers_));
    numbers_->layout()->addWidget(Text1_);
    numbers_->layout()->addWidget(new QLabel(t::kTo, numbers_));
    numbers_->layout()->addWidget(Text2_);
    for (QLineEdit* box : {Text1_, Text2_}) ui::select_all_on_focus(box);

    dates_ = ui::option_frame(this, t::kDateFrame, lay());
    // The cast expects option_frame to give its frame a box layout; a grid or form layout there
    // would break it.
    build_dates(static_cast<QBoxLayout*>(dates_->layout()), QStringLiteral("tex1"),
                QStringLiteral("tex2"), t::kFrom, t::kToBlank);
    for (ui::DateBox* box : {from_, to_}) box->set_pads_on_leaving(true);

    party_ = ui::option_frame(this, t::kPartyFrame, lay());
    Combo1_ = ui::make_list(party_, QStringLiteral("Combo1"), false);
    Combo1_->setMinimumContentsLength(30);
    party_->layout()->addWidget(Combo1_);
    product_ = ui::option_frame(this, t::kProductFrame, lay());
    Combo2_ = ui::make_list(product_, QStringLiteral("Combo2"), false);
    Combo2_->setMinimumContentsLength(30);
    product_->layout()->addWidget(Combo2_);

    build_show(QStringLiteral("Command2"));
    connect(show_, &QPushButton::clicked, this, &note_list::show_report);
    // clicked comes from a press by the user and not from setChecked, so checking Option2_ above
    // does not run choose_format. That is why the starting state of the frames is set by hand
    // below; change the default format and those lines must change with it.
    connect(Option1_, &QRadioButton::clicked, this, [this] { choose_format(Format::NumberWise); });
    connect(Option2_, &QRadioButton::clicked, this, [this] { choose_format(Format::Daywise); });
    connect(Option5_, &QRadioButton::clicked, this, [this] { choose_format(Format::Partywise); });
    connect(Option6_, &QRadioButton::clicked, this, [this] { choose_format(Format::Productwise); });
    connect(Option3_, &QRadioButton::clicked, this, &note_list::detail_chosen);
    // At start only the date range is open.
    numbers_->setEnabled(false);
    party_->setEnabled(false);
    product_->setEnabled(false);
    watch_keys();
    load();
}

void note_list::load() {
    // Each part of the result is optional and is filled in only if it came back, so one missing
    // list does not hold up the others. The loader returns its messages instead of showing them,
    // and they appear last, when the fields already hold what could be read. The highest number
    // goes into the "to" box; the "from" box is not set.
    const listings::ListingLists lists =
        listings::load_listing_lists(kind_, module1().data_file_path);
    if (lists.products) fill(Combo2_, *lists.products);
    if (lists.dates) {
        from_->set_date(module1().fy_start);
        to_->set_date(QDate::currentDate());
    }
    if (lists.parties) fill(Combo1_, *lists.parties);
    if (lists.highest) Text2_->setText(*lists.highest);
    for (const msg::Message& m : lists.messages) msg::show(m);
}

void note_list::choose_format(Format f) {
    // frames_for holds the table of which frames a format opens.
    const listings::Frames frames = listings::frames_for(f);
    numbers_->setEnabled(frames.numbers);
    dates_->setEnabled(frames.dates);
    party_->setEnabled(frames.party);
    product_->setEnabled(frames.product);
    // Clears the list of the other grouping, so the request carries no product for Partywise and
    // no party for Productwise. The other two formats leave both lists as they are.
    if (f == Format::Partywise) Combo2_->setCurrentIndex(-1);
    if (f == Format::Productwise) Combo1_->setCurrentIndex(-1);
}

void note_list::detail_chosen() {
    // As laid out: Detail closes the number and date frames; what they hold
    // still selects.
    numbers_->setEnabled(false);
    // A click on any format, even the one already checked, runs choose_format again and sets the
    // frames afresh.
    dates_->setEnabled(false);
}

// Daywise, the starting format, is also the answer when none of the other three is checked.
Format note_list::format() const {
    if (Option1_->isChecked()) return Format::NumberWise;
    if (Option5_->isChecked()) return Format::Partywise;
    if (Option6_->isChecked()) return Format::Productwise;
    return Format::Daywise;
}

QWidget* note_list::field(Field f) const {
    switch (f) {
        case Field::FromNo:
            return Text1_;
        case Field::ToNo:
            return Text2_;
        case Field::Party:
            return Combo1_;
        case Field::Product:
            return Combo2_;
        default:
            return ListingWindow::field(f);
    }
}

bool note_list::eventFilter(QObject* watched, QEvent* event) {
    // These events arrive because watch_keys put the filter on both boxes. The base is still
    // called afterwards and lets focus events through, so the box itself also receives them.
    if (watched == Text1_ || watched == Text2_) {
        if (event->type() == QEvent::FocusIn)
            ui::paint_focus(static_cast<QWidget*>(watched), true);
        else if (event->type() == QEvent::FocusOut)
            static_cast<QWidget*>(watched)->setPalette(QPalette());
    }
    return ListingWindow::eventFilter(watched, event);
}

void note_list::show_report() {
    // Every field goes into the request, whether its frame is open or not. It is left to
    // plan_listing to decide from the format and the summary flag which of them count.
    listings::ListingRequest r;
    r.kind = kind_;
    r.format = format();
    r.summary = Option4_->isChecked();
    r.mode = mode();
    r.from_no = Text1_->text();
    r.to_no = Text2_->text();
    r.from_date = from_->text();
    r.to_date = to_->text();
    r.party = choice_of(Combo1_);
    r.product = choice_of(Combo2_);
    listings::ListingOutcome refusal;
    const auto plan = listings::plan_listing(r, &refusal);
    run(plan, refusal, 0, 20);
}

void note_list::open(NoteKind kind, QWidget* main) {
    // The two names are separate keys, so a credit and a debit listing can be open side by side,
    // but not two of the same kind.
    reopen<note_list>(
        kind == NoteKind::Credit ? QStringLiteral("crnote_list") : QStringLiteral("dbnote_list"),
        main, [kind] { return new note_list(kind); });
}

// ---------------------------------------------------------------- VAT return lists

vat_note_list::vat_note_list(NoteKind kind, QWidget* parent)
    : ListingWindow(kind == NoteKind::Credit ? QStringLiteral("vat_crnote_list")
                                             : QStringLiteral("vat_dbnote_list"),
                    caption_of(kind), parent),
      kind_(kind) {
    // Nothing is loaded from the data file here; the range starts as the beginning of the
    // financial year up to today. There is no override of field, as the dates are the only inputs
    // a refusal could point to.
    build_dates(lay(), QStringLiteral("tex1"), QStringLiteral("tex2"), t::kFrom, t::kToBlank);
    for (ui::DateBox* box : {from_, to_}) box->set_pads_on_leaving(true);
    build_modes(QStringLiteral("Option7"), QStringLiteral("Option8"), QStringLiteral("Option9"),
                false, DisplayMode::Preview);
    build_show(QStringLiteral("Command2"));
    connect(show_, &QPushButton::clicked, this, &vat_note_list::show_report);
    watch_keys();
    from_->set_date(module1().fy_start);
    to_->set_date(QDate::currentDate());
}

void vat_note_list::show_report() {
    listings::ListingOutcome refusal;
    const auto plan = listings::plan_vat_list(kind_, from_->text(), to_->text(), mode(), &refusal);
    run(plan, refusal, 0, 20);
}

void vat_note_list::open(NoteKind kind, QWidget* main) {
    reopen<vat_note_list>(kind == NoteKind::Credit ? QStringLiteral("vat_crnote_list")
                                                   : QStringLiteral("vat_dbnote_list"),
                          main, [kind] { return new vat_note_list(kind); });
}

// ---------------------------------------------------------------- transfer notes

trn_note_list::trn_note_list(QWidget* parent)
    : ListingWindow(QStringLiteral("trn_note_list"), t::kTransferList, parent) {
    // There is no mode frame, so show_report passes no display mode. The dates are not preset
    // either, unlike in the VAT lists.
    build_dates(lay(), QStringLiteral("tex1"), QStringLiteral("tex2"), t::kFromBlank, t::kTo);
    build_show(QStringLiteral("Command1"));
    connect(show_, &QPushButton::clicked, this, &trn_note_list::show_report);
    watch_keys();
}

void trn_note_list::show_report() {
    listings::ListingOutcome refusal;
    // This listing's formula range starts at 1, not 0, so formula 0 is not among those emptied
    // before the run.
    const auto plan = listings::plan_transfer_list(from_->text(), to_->text(), &refusal);
    run(plan, refusal, 1, 10);
}

void trn_note_list::open(QWidget* main) {
    reopen<trn_note_list>(QStringLiteral("trn_note_list"), main, [] { return new trn_note_list; });
}

// ---------------------------------------------------------------- dblist

dblist::dblist(QWidget* parent)
    : ListingWindow(QStringLiteral("dblist"), t::kDbListCaption, parent) {
    // Both pointers must be set before watch_keys and refresh_lists use Combo1_, and the refresh
    // comes last because it may show a message and moves the focus.
    QHBoxLayout* row = build_account_list(QStringLiteral("Command3"));
    Combo1_ = accounts_;
    QPushButton* refresh = ui::make_button(this, QStringLiteral("Command1"), t::kRefreshLists);
    connect(refresh, &QPushButton::clicked, this, &dblist::refresh_lists);
    row->addWidget(refresh);
    build_dates(lay(), QStringLiteral("tex1"), QStringLiteral("tex2"), t::kFrom, t::kTo);
    build_modes(QStringLiteral("Option6"), QStringLiteral("Option7"), QStringLiteral("Option8"),
                true, DisplayMode::Screen);
    build_show(QStringLiteral("Command2"));
    connect(show_, &QPushButton::clicked, this, &dblist::show_report);
    // The list keeps its own keys: Esc stays with it, Enter moves on.
    watch_keys(Combo1_);
    ui::drop_open_on_focus(Combo1_);  // on entry, not again when its own list closes
    refresh_lists();
}

void dblist::refresh_lists() {
    // A failed load returns before fill, so the old entries and the choice stay usable. An empty
    // result does go through fill, which clears the list before the message appears, so no stale
    // accounts remain on offer.
    const Loaded<Choices> listed = listings::dblist_accounts(module1().data_file_path);
    if (!listed.outcome.ok) {
        ui::show_outcome(listed.outcome);
        return;
    }
    const Choices& accounts = listed.value;
    fill(Combo1_, accounts);
    if (accounts.empty()) {
        msg::show(t::kNoAccountsCreated, t::not_traced_title(), msg::Buttons::Ok,
                  msg::Icon::Critical);
        return;
    }
    // Giving the list the focus also drops it open, through drop_open_on_focus set in the
    // constructor. Since fill has just dropped any choice, the user is taken straight to making a
    // new one.
    Combo1_->setFocus();
}

QWidget* dblist::field(Field f) const {
    return f == Field::Accounts ? Combo1_ : ListingWindow::field(f);
}

bool dblist::eventFilter(QObject* watched, QEvent* event) {
    // The base filter skips this list because it was passed to watch_keys as the exception, so its
    // Enter has to be handled here. Other keys and other fields go on to the base.
    if (watched == Combo1_ && event->type() == QEvent::KeyPress &&
        is_enter(static_cast<QKeyEvent*>(event)->key())) {
        focusNextChild();
        return true;
    }
    return ListingWindow::eventFilter(watched, event);
}

void dblist::show_report() {
    listings::ListingOutcome refusal;
    // With no account picked, choice_of hands over nullopt, which is distinct from the first entry
    // being picked; the planner receives that difference.
    const auto plan =
        listings::plan_dblist(from_->text(), to_->text(), choice_of(Combo1_), mode(), &refusal);
    run(plan, refusal, 0, 1);
}

void dblist::open(QWidget* main) {
    reopen<dblist>(QStringLiteral("dblist"), main, [] { return new dblist; });
}

// ---------------------------------------------------------------- deb_lis

deb_lis::deb_lis(QWidget* parent)
    : ListingWindow(QStringLiteral("deb_lis"), t::kDebitListing, parent) {
    build_account_list(QStringLiteral("Command2"));
    Combo1_ = accounts_;
    build_dates(lay(), QStringLiteral("mtext1"), QStringLiteral("mtext2"), t::kFrom, t::kTo);
    QGroupBox* format = ui::option_frame(this, t::kFormatFrame, lay());
    Option4_ = ui::add_option(format, QStringLiteral("Option4"), t::kSummary);
    Option5_ = ui::add_option(format, QStringLiteral("Option5"), t::kDetail);
    Option5_->setChecked(true);
    build_modes(QStringLiteral("Option1"), QStringLiteral("Option2"), QStringLiteral("Option3"),
                true, DisplayMode::Screen);
    build_show(QStringLiteral("Command1"));
    connect(show_, &QPushButton::clicked, this, &deb_lis::show_report);
    watch_keys();
    // Loaded only after the window is fully built and its keys are watched, because both early
    // returns below leave the constructor. The window then still opens, and Enter and Esc work in
    // it.
    const Loaded<Choices> listed = listings::deb_lis_accounts(module1().data_file_path);
    if (!listed.outcome.ok) {
        ui::show_outcome(listed.outcome);
        return;
    }
    const Choices& accounts = listed.value;
    // No account: Load stops with the list and the dates empty.
    if (accounts.empty()) return;
    fill(Combo1_, accounts);
    from_->set_date(module1().fy_start);
    to_->set_date(QDate::currentDate());
}

QWidget* deb_lis::field(Field f) const {
    return f == Field::Accounts ? Combo1_ : ListingWindow::field(f);
}

bool deb_lis::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo1_) {
        if (event->type() == QEvent::FocusIn) {
            // Works on a copy of the list's palette, so its other colours stay. Both roles are set
            // because styles differ in which one they paint a closed list with.
            QPalette p = Combo1_->palette();
            p.setColor(QPalette::Base, kListFocusBack);
            p.setColor(QPalette::Button, kListFocusBack);
            Combo1_->setPalette(p);
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Opening the drop-down takes the focus away with PopupFocusReason, and the colour is
            // kept for that case. On a real departure the empty palette removes the list's own
            // colours and it inherits again.
            Combo1_->setPalette(QPalette());
        }
    }
    return ListingWindow::eventFilter(watched, event);
}

void deb_lis::show_report() {
    listings::ListingOutcome refusal;
    // Option4_ alone decides between summary and detail, so Option5_ needs no reading.
    const auto plan = listings::plan_deb_lis(from_->text(), to_->text(), choice_of(Combo1_),
                                             Option4_->isChecked(), mode(), &refusal);
    run(plan, refusal, 0, 16);
}

void deb_lis::open(QWidget* main) {
    reopen<deb_lis>(QStringLiteral("deb_lis"), main, [] { return new deb_lis; });
}

}  // namespace qb::returns

namespace {
using qb::returns::listings::NoteKind;
}  // namespace

// These lines stand outside qb::returns, hence the full names and the using-declaration above for
// NoteKind. The two classes that serve both notes are registered once per kind, under the same
// names that their open() passes to reopen.
QB_REGISTER_WINDOW(crnote_list,
                   [](QWidget* main) { qb::returns::note_list::open(NoteKind::Credit, main); })
QB_REGISTER_WINDOW(dbnote_list,
                   [](QWidget* main) { qb::returns::note_list::open(NoteKind::Debit, main); })
QB_REGISTER_WINDOW(vat_crnote_list,
                   [](QWidget* main) { qb::returns::vat_note_list::open(NoteKind::Credit, main); })
QB_REGISTER_WINDOW(vat_dbnote_list,
                   [](QWidget* main) { qb::returns::vat_note_list::open(NoteKind::Debit, main); })
QB_REGISTER_WINDOW(trn_note_list, [](QWidget* main) { qb::returns::trn_note_list::open(main); })
QB_REGISTER_WINDOW(dblist, [](QWidget* main) { qb::returns::dblist::open(main); })
QB_REGISTER_WINDOW(deb_lis, [](QWidget* main) { qb::returns::deb_lis::open(main); })
