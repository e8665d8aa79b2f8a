/*
 * Builds the criteria form for one of eight stock windows from a table row, then turns what the
 * user picked into a report run. The constructor lays the controls out in order, hooks up the key
 * handling and fills the lists from the data file. Controls that a window lacks stay null, so the
 * later code tests either the pointer or the kind before it uses them. Show reads the controls
 * into a request, has it planned, and either shows the refusal and moves the focus to the field it
 * names, or loads the run into the report control and starts it. The registrations at the end lead
 * to open(), which keeps one live window per kind.
 */
#include "reports/stock/ui/stock_criteria.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "core/module1.h"
#include "core/text_rules.h"
#include "reports/stock/stock_as_on.h"
#include "reports/stock/stock_lists.h"
#include "reports/stock/stock_text.h"
#include "reports/stock/ui/stock_window_kit.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/frm_wait.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::stock_reports {

namespace t = text;

namespace {

// What sets the eight windows apart.
struct Kind {
    StockWindow kind;
    const char* name;
    const char* caption;
    // Where this is null, build_groups() leaves opt2_ null and request() cannot ask for
    // Group::Supplier.
    const char* supplier_option;  // caption of opt2; null: none
    const char* maker_option;     // caption of opt3; null: none
    const char* list_label;       // label of Combo2 where it is a window's only list
    // False for stk_min alone: opt7_, opt8_ and opt9_ then stay null and request() keeps its
    // default detail.
    bool formats;                 // the "Report Format" options
    bool record_option;           // with the disabled "Record"
};

// Rows are found by their kind, so their order is free, except that the first row also serves as
// the fallback of kind_of().
const Kind kKinds[] = {
    {StockWindow::Plain, "stk_rptnew", "Stock Now", "Supplier", "Manufacturer", nullptr, true,
     true},
    {StockWindow::Valued, "stk_now", "Stock Now With Value", "Supplier", "Manufacturer", nullptr,
     true, true},
    {StockWindow::Category, "stk_rptnew_cat", "Stock Now - CATEGORYWISE", "Supplier", "Category",
     "Select ( &5 )", true, true},
    {StockWindow::Rack, "stk_rptnew_rack", "Stock Now Rackwise", nullptr, nullptr,
     "Select Rack ( &5 )", true, false},
    {StockWindow::Kit, "stk_rpt_kit", "Stock Now Available In Kits", "Kit Name", "Manufacturer",
     nullptr, true, true},
    {StockWindow::MinStock, "stk_min", "Stock Less Than Minimum Stock", nullptr, "Manufacturer",
     nullptr, false, false},
    {StockWindow::InputDate, "stk_now_betw", "Stock Now WRT Input Date", "Supplier", "Manufacturer",
     nullptr, true, false},
    {StockWindow::AsOn, "stk_rpt_as_on", "Stock As On Given Date", "Supplier", "Manufacturer",
     nullptr, true, false},
};

// Searches the table by kind. A kind without a row gets the settings of the first one, so a new
// window needs its own row or it opens looking like "Stock Now".
const Kind& kind_of(StockWindow w) {
    for (const Kind& k : kKinds)
        if (k.kind == w) return k;
    return kKinds[0];
}

// The open window of each kind (a quick-menu or menu opening brings it back).
std::map<StockWindow, QPointer<StockCriteria>>& open_windows() {
    // The window deletes itself on closing and the QPointer then turns null by itself. The map
    // entry stays and is used again by the next open().
    static std::map<StockWindow, QPointer<StockCriteria>> m;
    return m;
}

}  // namespace

// The order of the build calls is the order on the screen, because each appends to the same
// vertical layout. All controls must exist before the event filters are installed and before
// refresh_lists() fills the combos.
StockCriteria::StockCriteria(StockWindow kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    const Kind& k = kind_of(kind);
    setObjectName(QString::fromLatin1(k.name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(k.caption));
    // The layout attaches itself to the window. The static casts of layout() in the build
    // functions rely on it being a QVBoxLayout.
    new QVBoxLayout(this);

    if (kind_ == StockWindow::AsOn) build_day();
    build_groups();
    if (kind_ == StockWindow::InputDate) build_dates();
    if (k.formats) build_formats();
    if (kind_ == StockWindow::Valued) build_rates();

    auto* lay = static_cast<QVBoxLayout*>(layout());
    QGroupBox* mode = option_frame(this, QStringLiteral("Display Mode ( &2 )"), lay);
    // Screen has no branch of its own in request(): with neither opt5_ nor opt6_ ticked, the
    // request keeps its default display.
    opt4_ = add_option(mode, QStringLiteral("opt4"), QStringLiteral("Screen"));
    opt5_ = add_option(mode, QStringLiteral("opt5"), QStringLiteral("Print Preview"));
    opt6_ = add_option(mode, QStringLiteral("opt6"), QStringLiteral("Printer"));
    opt4_->setChecked(true);

    if (kind_ == StockWindow::InputDate) {
        Label1_ = new QLabel(t::kNoteOpening, this);
        Label1_->setObjectName(QStringLiteral("Label1"));
        Label1_->setWordWrap(true);
        lay->addWidget(Label1_);
    }
    auto* row = new QHBoxLayout;
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    Command2_ = ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("&Refresh Lists"));
    row->addWidget(Command1_);
    row->addWidget(Command2_);
    lay->addLayout(row);
    connect(Command1_, &QPushButton::clicked, this, &StockCriteria::show_report);
    connect(Command2_, &QPushButton::clicked, this, &StockCriteria::refresh_lists);

    // request() reads disabled controls as well, so a kit run always asks for Display::Preview,
    // with the group and the detail left at their defaults.
    if (kind_ == StockWindow::Kit) {
        // Only the preset choices count: everything else is disabled.
        for (QRadioButton* o : {opt1_, opt7_, opt5_}) o->setChecked(true);
        for (QWidget* w : std::initializer_list<QWidget*>{opt2_, opt3_, opt8_, opt9_, opt4_, opt6_,
                                                          Combo1_, Combo2_})
            w->setEnabled(false);
    }

    // Qt calls the filter installed last first, which is why the order counts. The loop below
    // reaches just the widgets that exist by now, so a control created after it would miss the
    // Escape, Enter and typing rules.
    new ui::EntryConventions(this, nullptr);
    // Installed after the conventions, so this window's keys come first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);

    // Has to come before the "as on" presets, which can pick row 0 only in lists that are already
    // filled.
    refresh_lists();
    if (kind_ == StockWindow::AsOn) {
        // Today, and "ALL" in both lists.
        tex_->set_date(QDate::currentDate());
        for (QComboBox* list : {Combo1_, Combo2_})
            if (list->count() > 0) list->setCurrentIndex(0);
    }
}

// Creates the grouping options and the lists. The rack window returns early with Combo2_ alone, so
// opt1_, opt2_, opt3_ and Combo1_ stay null there; stk_min likewise has no Combo1_ and no opt2_.
void StockCriteria::build_groups() {
    const Kind& k = kind_of(kind_);
    auto* lay = static_cast<QVBoxLayout*>(layout());
    auto* lists = new QFormLayout;
    if (kind_ == StockWindow::Rack) {
        Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), false);
        lists->addRow(QString::fromLatin1(k.list_label), Combo2_);
        lay->addLayout(lists);
        return;
    }
    // The input-date window names its group options with a capital O.
    const QString o =
        kind_ == StockWindow::InputDate ? QStringLiteral("Opt") : QStringLiteral("opt");
    QGroupBox* groups = option_frame(this, QStringLiteral("Group By ( &5 )"), lay);
    opt1_ = add_option(groups, o + u'1', QStringLiteral("Alphabetical"));
    if (k.supplier_option && kind_ != StockWindow::MinStock)
        opt2_ = add_option(groups, o + u'2', QString::fromLatin1(k.supplier_option));
    if (k.maker_option) opt3_ = add_option(groups, o + u'3', QString::fromLatin1(k.maker_option));
    opt1_->setChecked(true);

    if (kind_ != StockWindow::MinStock) {
        Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
        lists->addRow(
            kind_ == StockWindow::Kit ? QStringLiteral("Kit") : QStringLiteral("Supplier"),
            Combo1_);
    }
    Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), false);
    lists->addRow(k.list_label ? QString::fromLatin1(k.list_label) : QStringLiteral("Manufacturer"),
                  Combo2_);
    if (kind_ == StockWindow::InputDate) {
        Combo3_ = ui::make_list(this, QStringLiteral("Combo3"), false);
        // request() casts the row number to InputKind, so the order of these texts must follow the
        // values of that enum, with "all" in row 0.
        Combo3_->addItems({t::kInputAll, t::kInputPurchases, t::kInputDeliveryNotes, t::kInputBoth,
                           t::kInputCreditNotes});
        lists->addRow(QStringLiteral("Input Through ( &6 )"), Combo3_);
    }
    lay->addLayout(lists);

    // The ticked opt3_ is for display here: request() skips it for this window and leaves the
    // group at its default.
    if (kind_ == StockWindow::Category) {
        // One grouping only; the supplier list is never filled.
        opt3_->setChecked(true);
        groups->setEnabled(false);
        Combo1_->setEnabled(false);
        Check1_ = new QCheckBox(QStringLiteral("Show With Value"), this);
        Check1_->setObjectName(QStringLiteral("Check1"));
        Check1_->setEnabled(false);
        lay->addWidget(Check1_);
        return;
    }
    // Pairs an option with its list; follow_tab_stop() in eventFilter() then acts on these pairs.
    if (opt2_ && Combo1_) tab_stop_while_focused(opt2_, Combo1_);
    if (opt3_) tab_stop_while_focused(opt3_, Combo2_);
    // Label1_ is created later in the constructor, which works because the lambdas read the member
    // at the click. setChecked() does not emit clicked, so the opening note stays until the user
    // picks something. With Alphabetical the note depends on the last click: kNote1 after the
    // option itself, kNote3 after a report format.
    if (kind_ == StockWindow::InputDate) {
        connect(opt1_, &QRadioButton::clicked, this, [this] { Label1_->setText(t::kNote1); });
        connect(opt2_, &QRadioButton::clicked, this, [this] { Label1_->setText(t::kNote4); });
        connect(opt3_, &QRadioButton::clicked, this, [this] { Label1_->setText(t::kNote2); });
    }
}

void StockCriteria::build_formats() {
    const Kind& k = kind_of(kind_);
    QGroupBox* formats =
        option_frame(this,
                     kind_ == StockWindow::InputDate ? QStringLiteral("Group By ( &5 )")
                                                     : QStringLiteral("Report Format ( &4 )"),
                     static_cast<QVBoxLayout*>(layout()));
    opt7_ = add_option(formats, QStringLiteral("opt7"), t::kFormatBatch);
    opt8_ = add_option(formats, QStringLiteral("opt8"), t::kFormatPacking);
    opt9_ = add_option(formats, QStringLiteral("opt9"), t::kFormatProduct);
    // No member keeps this button, so request() never looks at it.
    if (k.record_option)
        add_option(formats, QStringLiteral("opt10"), QStringLiteral("Record"))->setEnabled(false);
    // Batch is the request's default detail: request() tests opt8_ and opt9_ but not opt7_.
    opt7_->setChecked(true);
    if (kind_ == StockWindow::InputDate)
        for (QRadioButton* o : {opt7_, opt8_, opt9_})
            connect(o, &QRadioButton::clicked, this, &StockCriteria::set_note_for_group);
}

// The position of a button in rates_ is its meaning: request() turns index i into Rate i + 1.
// Reordering the captions without the enum would value the stock at another rate.
void StockCriteria::build_rates() {
    auto* row = new QHBoxLayout;
    const std::pair<const char*, const char*> rates[] = {
        {"c1", "ON LANDED COST"}, {"c2", "ON MRP"}, {"c3", "ON SALES PRICE"}};
    for (const auto& [name, caption] : rates) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        b->setAutoDefault(false);
        row->addWidget(b);
        rates_.push_back(b);
    }
    // At most one is ticked; clicking the ticked one leaves none.
    for (QPushButton* b : rates_)
        connect(b, &QPushButton::clicked, this, [this, b](bool on) {
            // A click on the ticked button arrives with on == false and returns, which leaves all
            // three off. Clearing the others with setChecked() emits no clicked signal, so the
            // handlers do not set each other off.
            if (!on) return;
            for (QPushButton* other : rates_)
                if (other != b) other->setChecked(false);
        });
    // Opens with c2, "ON MRP", ticked: index 1, so request() gives Rate value 2.
    rates_[1]->setChecked(true);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void StockCriteria::build_dates() {
    auto* form = new QFormLayout;
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    tex2_ = ui::make_date_box(this, QStringLiteral("tex2"));
    form->addRow(QStringLiteral("Input Date Between"), tex1_);
    form->addRow(QStringLiteral("To "), tex2_);
    // Check1_ is a different box in the category window, "Show With Value". request() therefore
    // reads it for the input-date window alone.
    Check1_ = new QCheckBox(QStringLiteral("Valuate Including Free Qty"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    form->addRow(Check1_);
    static_cast<QVBoxLayout*>(layout())->addLayout(form);
}

void StockCriteria::build_day() {
    auto* form = new QFormLayout;
    tex_ = ui::make_date_box(this, QStringLiteral("tex"));
    form->addRow(QStringLiteral("As on Date"), tex_);
    static_cast<QVBoxLayout*>(layout())->addLayout(form);
}

// Follows a click on a report format, but picks the note by the grouping that is ticked at that
// moment.
void StockCriteria::set_note_for_group() {
    if (opt2_->isChecked())
        Label1_->setText(t::kNote4);
    else if (opt3_->isChecked())
        Label1_->setText(t::kNote2);
    else
        Label1_->setText(t::kNote3);
}

// Reads the lists anew from the data file and refills the combos. A list that comes back unset
// leaves its combo as it was, unless empty_first has cleared it. Runs from the constructor and
// from the Refresh button.
void StockCriteria::refresh_lists() {
    const StockLists lists = refresh_stock_lists(kind_, module1().data_file_path);
    // Neither pointer is tested, so empty_first may be set just for windows that have both combos.
    if (lists.empty_first) {
        Combo1_->clear();
        Combo2_->clear();
    }
    if (lists.makers) fill_with_all(Combo2_, *lists.makers, true);
    if (lists.suppliers) fill_with_all(Combo1_, *lists.suppliers, true);
    // The window's own list goes to Combo2_, for racks and categories, but kit names go to
    // Combo1_. Category entries are filled as coded, like makers and suppliers; racks and kits are
    // not.
    if (lists.list) {
        const bool coded = kind_ == StockWindow::Category;
        fill_with_all(kind_ == StockWindow::Kit ? Combo1_ : Combo2_, *lists.list, coded);
    }
    ui::show_outcome(lists.message);
    switch (kind_) {
        case StockWindow::Rack:
            // "ALL" after every refresh; a list left empty keeps no choice.
            if (Combo2_->count() > 0) Combo2_->setCurrentIndex(0);
            return;
        // The category and rack windows leave without moving the focus: the options are disabled
        // in the first and absent in the second.
        case StockWindow::Category:
            return;
        case StockWindow::InputDate:
            // A failed refresh keeps the kind of input the user had chosen.
            if (lists.message.ok) Combo3_->setCurrentIndex(0);
            break;
        default:
            break;
    }
    // After any other failure the focus stays where it is.
    if (lists.message.ok || lists.message.focus == Field::Alphabetical) focus(Field::Alphabetical);
}

// Starts from the defaults of StockRequest and overrides what the controls say. A control this
// window lacks leaves its field at the default. opt5_ and opt6_ need no test because the
// constructor creates them for all kinds.
StockRequest StockCriteria::request() const {
    StockRequest r;
    if (opt2_ && opt2_->isChecked()) r.group = Group::Supplier;
    if (opt3_ && opt3_->isChecked() && kind_ != StockWindow::Category) r.group = Group::Maker;
    if (opt8_ && opt8_->isChecked()) r.detail = Detail::ProductPacking;
    if (opt9_ && opt9_->isChecked()) r.detail = Detail::Product;
    if (opt5_->isChecked()) r.display = Display::Preview;
    if (opt6_->isChecked()) r.display = Display::Printer;
    // In the kit window Combo1_ holds kit names, so the chosen kit travels in r.suppliers.
    r.suppliers = list_choice(Combo1_);
    // Combo2_ holds makers in some windows and racks or categories in others, so its choice is
    // stored under both names.
    r.makers = list_choice(Combo2_);
    r.list = list_choice(Combo2_);
    // The category and rack windows report all stock.
    if (kind_ == StockWindow::Plain || kind_ == StockWindow::Valued)
        r.accounted_only = module1().report_filter != 0;
    // With c3 ticked, i is 2 and the rate becomes Rate value 3. With no button ticked, or in a
    // window without them, the default rate stays.
    for (size_t i = 0; i < rates_.size(); ++i)
        if (rates_[i]->isChecked()) r.rate = static_cast<Rate>(i + 1);
    if (Combo3_) {
        // A typed text counts as " ALL".
        const int i = Combo3_->currentIndex();
        // Row 2, for example, gives InputKind value 2; row 0 and the -1 of a text that is not in
        // the list both give All.
        r.input = i > 0 ? static_cast<InputKind>(i) : InputKind::All;
    }
    if (tex1_) r.from = tex1_->date();
    if (tex2_) r.to = tex2_->date();
    if (tex_) r.as_on = tex_->date();
    if (kind_ == StockWindow::InputDate) r.with_free = Check1_->isChecked();
    return r;
}

// Plans the run from the current controls and starts it. A refusal fills the Outcome instead of a
// run, and its focus field says which control the user should correct.
void StockCriteria::show_report() {
    Outcome refusal;
    const auto run = plan_stock_run(kind_, request(), &refusal);
    if (!run) {
        ui::show_outcome(refusal);
        focus(refusal.focus);
        return;
    }
    const Module1& m = module1();
    QString scratch;
    if (run->scratch_first) {
        // The day's stock is rebuilt first; a fill that finds nothing or
        // fails says so and runs no report.
        AsOnFill filled;
        {
            // The inner braces end the notice before the outcome box below can appear.
            const ui::WaitNotice wait(window());
            filled = fill_stock_as_on(m.data_file_path, m.program_dir, request().as_on);
        }
        if (!filled.outcome.ok) {
            ui::show_outcome(filled.outcome);
            return;
        }
        scratch = filled.scratch;
    }
    // crpt1_ is a member reused from run to run, so it has to be loaded afresh before set_action()
    // starts it.
    load_run(*run, crpt1_, m.data_file_path, m.program_file(run->layout), scratch);
    // Show stays disabled until set_action() returns, so a click meanwhile cannot start a second
    // run on the same report control.
    Command1_->setEnabled(false);
    crpt1_.set_action(1);
    Command1_->setEnabled(true);
}

// Most branches use their control without a test, so a plan must name just fields that its window
// has. Alphabetical is tested because refresh_lists() and plans can name it where no option
// exists.
void StockCriteria::focus(Field f) {
    switch (f) {
        case Field::Suppliers:
            Combo1_->setFocus();
            break;
        case Field::Makers:
        case Field::List:
            Combo2_->setFocus();
            break;
        case Field::From:
            tex1_->setFocus();
            break;
        case Field::To:
            tex2_->setFocus();
            break;
        case Field::Day:
            tex_->setFocus();
            break;
        case Field::Alphabetical:
            if (opt1_) opt1_->setFocus();
            break;
        // This form has no control for these fields; the focus stays where it is.
        case Field::None:
        case Field::Measure:
        case Field::Number:
        case Field::Products:
        case Field::Month:
            break;
    }
}

// Sees the events of the window and its controls before they do; returning true swallows an event.
// The order matters: tab stops first, then Escape and Enter, then the character rule for what is
// left.
bool StockCriteria::eventFilter(QObject* watched, QEvent* event) {
    // A list is a tab stop only while its group option has the focus.
    if (follow_tab_stop(watched, event)) return false;
    // Keys in an open drop-down list belong to the list, so Escape there does not close the
    // window.
    if (event->type() != QEvent::KeyPress || ui::in_open_list(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        ui::close_window_frame(this);
        return true;
    }
    // Enter moves on from buttons too, Show included, instead of pressing them.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (auto* w = qobject_cast<QWidget*>(watched)) ui::focus_next(w);
        return true;
    }
    // Arrows, function keys and the like carry no text and pass through untouched.
    if (key->text().size() != 1) return false;
    const QString typed = typed_character(TypedRule::ReportCriteria, key->text().at(0));
    if (typed == key->text()) return false;
    // An empty result drops the key. Otherwise the new character is sent as its own key press,
    // which comes through this filter again with key code 0. It passes the second time only if
    // typed_character() returns it unchanged, so the rule must map its own results to themselves.
    if (!typed.isEmpty()) {
        QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), typed);
        QCoreApplication::sendEvent(watched, &replaced);
    }
    return true;
}

// WA_DeleteOnClose deletes the window later, from the event loop, so the QPointer in
// open_windows() is still set for a while. The flag tells open() not to bring back a window that
// is on its way out.
void StockCriteria::closeEvent(QCloseEvent* event) {
    closing_ = true;
    QWidget::closeEvent(event);
}

// The subscript adds a null entry the first time a kind is opened. Replacing the pointer of a
// closing window deletes nothing; that window goes by its own deferred delete.
void StockCriteria::open(StockWindow kind, QWidget* main) {
    QPointer<StockCriteria>& w = open_windows()[kind];
    if (w && !w->closing_) {
        bring_to_front(w);
        return;
    }
    w = new StockCriteria(kind);
    ui::show_in_main(w, main);
}

}  // namespace qb::stock_reports

namespace {
using qb::stock_reports::StockCriteria;
using qb::stock_reports::StockWindow;
}  // namespace

// The registered names match the name column of kKinds, which is also the object name of the
// window. A new kind needs both a row there and a registration here.
QB_REGISTER_WINDOW(stk_rptnew, [](QWidget* main) { StockCriteria::open(StockWindow::Plain, main); })
QB_REGISTER_WINDOW(stk_now, [](QWidget* main) { StockCriteria::open(StockWindow::Valued, main); })
QB_REGISTER_WINDOW(stk_rptnew_cat,
                   [](QWidget* main) { StockCriteria::open(StockWindow::Category, main); })
QB_REGISTER_WINDOW(stk_rptnew_rack,
                   [](QWidget* main) { StockCriteria::open(StockWindow::Rack, main); })
QB_REGISTER_WINDOW(stk_rpt_kit, [](QWidget* main) { StockCriteria::open(StockWindow::Kit, main); })
QB_REGISTER_WINDOW(stk_min, [](QWidget* main) { StockCriteria::open(StockWindow::MinStock, main); })
QB_REGISTER_WINDOW(stk_now_betw,
                   [](QWidget* main) { StockCriteria::open(StockWindow::InputDate, main); })
QB_REGISTER_WINDOW(stk_rpt_as_on,
                   [](QWidget* main) { StockCriteria::open(StockWindow::AsOn, main); })
