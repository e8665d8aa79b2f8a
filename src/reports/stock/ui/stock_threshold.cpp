/*
 * Builds the criteria form for stock reports that compare a measure with a number the user types.
 * One class serves three windows, and a table row decides which lists, groupings and formats each
 * has. The constructor creates the controls, installs the key filter and fills the lists from the
 * data file. Show gathers the controls into a request; the plan made from it is either refused,
 * with a message and a focus move, or loaded into the report control and run. The rows of the
 * measure and comparison lists stand for positions in shared tables, so filling and reading must
 * use the same order.
 */
#include "reports/stock/ui/stock_threshold.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "core/module1.h"
#include "reports/stock/stock_text.h"
#include "reports/stock/ui/stock_window_kit.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::stock_reports {

namespace t = text;

namespace {

// What sets the three windows apart.
struct Kind {
    ThresholdWindow kind;
    const char* name;
    const char* caption;
    // Where it is null, measure_ stays null and request() sets the measure to UnitRate itself.
    const char* measure_list;  // the measure list's name; null: none
    const char* number;        // the number box at opening
    // The option names of the groupings (null: none), the formats and the
    // display modes.
    const char* groups[3];
    // Null means no grouping frame at all: by_maker_ and by_supplier_ stay null and request()
    // keeps its default group.
    const char* group_frame;
    // A null second name leaves packing_ null, so that window has no packing format to ask for.
    const char* formats[2];
    const char* format_captions[2];
    // Index into formats of the one ticked at opening: 1 opens stk_cri with "Product / Packing", 0
    // opens the others with their first format.
    int format_default;
    // In the order Screen, preview, printer; the constructor relies on these positions.
    const char* displays[3];
};

// The same control name can mean different things: Option1 is the Screen mode in stk_cri but the
// first report format in stk_cri_sup_val. Code that looks controls up by name has to know the
// window first.
const Kind kKinds[] = {
    {ThresholdWindow::Totals,
     "stk_cri",
     "Stock Report Criteria",
     "Combo2",
     "0",
     {nullptr, nullptr, nullptr},
     nullptr,
     {"Opt7", "Opt8"},
     {"Batchwise", "Product / Packing"},
     1,
     {"Option1", "Option2", "Option3"}},
    {ThresholdWindow::UnitRate,
     "stk_cri_val",
     "Stock Report Criteria ( Unit Rate )",
     nullptr,
     "0",
     {"Option4", "Option5", nullptr},
     "Report Criteria ( &7 )",
     {"Opt7", nullptr},
     {"Batchwise", nullptr},
     0,
     {"Option1", "Option2", "Option3"}},
    {ThresholdWindow::Lots,
     "stk_cri_sup_val",
     "Stock Now With Criteria Of Unit Rate",
     "Combo3",
     "",
     {"option4", "option5", "option6"},
     "Group By ( &5 )",
     {"Option1", "Option2"},
     {"Product, Packing, Batch", "Product, Packing"},
     0,
     {"Optscr", "Optprv", "Optprt"}},
};

// As in the stock-now windows, a kind without a row falls back to the first one.
const Kind& kind_of(ThresholdWindow w) {
    for (const Kind& k : kKinds)
        if (k.kind == w) return k;
    return kKinds[0];
}

// Closing deletes the window, which turns its QPointer null; the entry itself stays for the next
// opening.
std::map<ThresholdWindow, QPointer<StockThreshold>>& open_windows() {
    static std::map<ThresholdWindow, QPointer<StockThreshold>> m;
    return m;
}

}  // namespace

StockThreshold::StockThreshold(ThresholdWindow kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    const Kind& k = kind_of(kind);
    setObjectName(QString::fromLatin1(k.name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(k.caption));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    lay->addLayout(form);

    if (k.measure_list) {
        measure_ = ui::make_list(this, QString::fromLatin1(k.measure_list), false);
        // request() finds the measure by row number in threshold_measures(), so the captions must
        // go in unsorted and complete.
        for (const auto& [m, caption] : threshold_measures(kind)) measure_->addItem(caption);
        // Totals starts on its first measure. Lots starts at -1, nothing chosen, and request()
        // then leaves the measure at its default.
        measure_->setCurrentIndex(kind == ThresholdWindow::Totals ? 0 : -1);
        form->addRow(QStringLiteral("Criteria"), measure_);
        // Members of esc_inert_ swallow Escape, so the key does not close the window from them.
        esc_inert_.push_back(measure_);
    }
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    for (const auto& [c, caption] : threshold_comparisons(kind)) List1_->addItem(caption);
    List1_->setCurrentRow(0);
    List1_->setMaximumHeight(80);
    form->addRow(QStringLiteral("Comparison"), List1_);
    esc_inert_.push_back(List1_);
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 0);
    Text1_->setText(QString::fromLatin1(k.number));
    ui::select_all_on_focus(Text1_);
    form->addRow(
        kind == ThresholdWindow::Totals ? QStringLiteral("Value") : QStringLiteral("Unit Rate"),
        Text1_);

    if (k.group_frame) {
        QGroupBox* g = option_frame(this, QString::fromLatin1(k.group_frame), lay);
        // No pointer to Alphabetical is kept: when neither other grouping is ticked, the request's
        // default group stands.
        option(g, k.groups[0], "Alphabetical")->setChecked(true);
        by_maker_ = option(g, k.groups[1], "Manufacturerwise");
        if (k.groups[2]) by_supplier_ = option(g, k.groups[2], "Supplierwise");
    }
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    form->addRow(ui::make_buddy_label(this, QStringLiteral("Select ( &5 )"), Combo1_), Combo1_);
    if (kind == ThresholdWindow::Totals) {
        auto* select =
            ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Select ( F12 )"));
        connect(select, &QPushButton::clicked, this, &StockThreshold::select_maker);
        // List2_ exists in the Totals window alone, and both request() and the F12 key test it for
        // that. takeItem() hands the entry over without freeing it, hence the delete in the
        // double-click handler.
        List2_ = new QListWidget(this);
        List2_->setObjectName(QStringLiteral("List2"));
        List2_->setMaximumHeight(100);
        form->addRow(select, List2_);
        // A double click takes the entry off the chosen list.
        connect(List2_, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { delete List2_->takeItem(List2_->row(item)); });
    }
    // This block must stay above the format and display options. findChildren() then finds just
    // the three grouping options; further down it would also catch the others, and a click on
    // "Screen" would disable Check1_.
    if (kind == ThresholdWindow::Lots) {
        Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), false);
        form->addRow(QStringLiteral("Supplier"), Combo2_);
        esc_inert_.push_back(Combo2_);
        Check1_ = new QCheckBox(QStringLiteral("&Group By Manufacturer"), this);
        Check1_->setObjectName(QStringLiteral("Check1"));
        Check1_->setEnabled(false);
        lay->addWidget(Check1_);
        // Only "Supplierwise" groups by manufacturer within a supplier; the
        // tick stays while the box is disabled.
        for (QRadioButton* o : findChildren<QRadioButton*>())
            connect(o, &QRadioButton::clicked, this,
                    [this, o] { Check1_->setEnabled(o == by_supplier_); });
        // A list is a tab stop only while its grouping has the focus.
        tab_stop_while_focused(by_maker_, Combo1_);
        tab_stop_while_focused(by_supplier_, Combo2_);
    }

    QGroupBox* formats = option_frame(this, QStringLiteral("Report Format ( &4 )"), lay);
    for (int i = 0; i < 2; ++i)
        if (k.formats[i]) {
            QRadioButton* o = option(formats, k.formats[i], k.format_captions[i]);
            o->setChecked(i == k.format_default);
            // Remembers the second format; if it is not ticked, request() keeps the default
            // detail.
            if (i == 1) packing_ = o;
        }
    QGroupBox* modes = option_frame(this, QStringLiteral("Display Mode ( &2 )"), lay);
    option(modes, k.displays[0], "Screen")->setChecked(true);
    preview_ = option(modes, k.displays[1], "Print  Preview");
    printer_ = option(modes, k.displays[2], "Printer");
    if (kind == ThresholdWindow::Totals) {
        auto* note = new QLabel(t::kMrpNote, this);
        note->setObjectName(QStringLiteral("Label3"));
        lay->addWidget(note);
    }

    auto* row = new QHBoxLayout;
    Command4_ = ui::make_button(this, QStringLiteral("Command4"), QStringLiteral("Show ( &1 )"));
    auto* refresh =
        ui::make_button(this, QStringLiteral("Command5"), QStringLiteral("&Refresh Lists"));
    row->addWidget(Command4_);
    row->addWidget(refresh);
    lay->addLayout(row);
    connect(Command4_, &QPushButton::clicked, this, &StockThreshold::show_report);
    connect(refresh, &QPushButton::clicked, this, &StockThreshold::refresh_lists);

    // The window's own filter goes in after the conventions because Qt runs the latest filter
    // first. Controls have to be created above this point to be covered by it.
    new ui::EntryConventions(this, nullptr);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
    refresh_lists();
}

QRadioButton* StockThreshold::option(QWidget* parent, const char* name, const char* caption) {
    return add_option(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
}

// Makers go to Combo1_ in all three windows. Combo2_ exists only for Lots, so the other kinds must
// come back without suppliers. A list that is not returned leaves its combo unchanged.
void StockThreshold::refresh_lists() {
    const ThresholdLists lists = refresh_threshold_lists(kind_, module1().data_file_path);
    if (lists.makers) fill_with_all(Combo1_, *lists.makers);
    if (lists.suppliers) fill_with_all(Combo2_, *lists.suppliers);
    ui::show_outcome(lists.message);
    // Lots keeps the focus where it was, as does a failed refresh.
    if (lists.message.ok && kind_ != ThresholdWindow::Lots) Combo1_->setFocus();
}

// Adds the choice of Combo1_ to the chosen list, which holds either the single "all" entry or
// separate makers, never both. Say two makers are listed: choosing "all" clears them and leaves
// one entry; choosing a maker next clears "all" and leaves that maker. Choosing the same maker
// twice lists it twice.
void StockThreshold::select_maker() {
    const ListChoice c = list_choice(Combo1_);
    if (c.none()) {
        ui::show_outcome(Outcome::refuse(t::kInvalidSelection, msg::title(t::kInvalidSelection),
                                         msg::Icon::Information, Field::Makers));
        Combo1_->setFocus();
        return;
    }
    if (c.all() || all_chosen_) List2_->clear();
    all_chosen_ = c.all();
    // Giving List2_ as the parent appends the item and makes the list its owner. The code is
    // stored beside the text for request() to read back.
    auto* item = new QListWidgetItem(c.text, List2_);
    item->setData(Qt::UserRole, c.code);
}

// Starts from the defaults and overrides them from the controls this window has; null pointers
// mark the ones it lacks.
ThresholdRequest StockThreshold::request() const {
    ThresholdRequest r;
    if (measure_ && measure_->currentIndex() >= 0)
        r.measure = threshold_measures(kind_)[static_cast<size_t>(measure_->currentIndex())].first;
    if (kind_ == ThresholdWindow::UnitRate) r.measure = Measure::UnitRate;
    const auto comparisons = threshold_comparisons(kind_);
    const int row = List1_->currentRow();
    // currentRow() is -1 when no row is current; the first comparison then counts, the same one
    // the form opens with.
    if (row >= 0) {
        r.comparison = comparisons[static_cast<size_t>(row)].first;
        r.comparison_text = comparisons[static_cast<size_t>(row)].second;
    } else {
        r.comparison = comparisons.front().first;
        r.comparison_text = comparisons.front().second;
    }
    r.number = Text1_->text();
    if (by_maker_ && by_maker_->isChecked()) r.group = Group::Maker;
    if (by_supplier_ && by_supplier_->isChecked()) r.group = Group::Supplier;
    // The tick survives a change of grouping, so this can be true while the group is not Supplier;
    // the two must be read together.
    r.by_maker = Check1_ && Check1_->isChecked();
    // The kind is tested before packing_ because the unit-rate window has no second format and its
    // pointer is null.
    if (kind_ == ThresholdWindow::Totals && packing_->isChecked())
        r.detail = Detail::ProductPacking;
    if (kind_ == ThresholdWindow::Lots && packing_->isChecked()) r.detail = Detail::ProductPacking;
    if (preview_->isChecked()) r.display = Display::Preview;
    if (printer_->isChecked()) r.display = Display::Printer;
    r.makers = list_choice(Combo1_);
    r.suppliers = list_choice(Combo2_);
    if (List2_) {
        // Passes on the position, the text and the stored code of each chosen entry, in list
        // order.
        for (int i = 0; i < List2_->count(); ++i)
            r.chosen.push_back(
                {i, List2_->item(i)->text(), List2_->item(i)->data(Qt::UserRole).toLongLong()});
        // Double-clicking the "all" entry away does not reset all_chosen_, so an empty list must
        // not count as everything chosen.
        r.all_chosen = all_chosen_ && List2_->count() > 0;
    }
    return r;
}

// Nothing is loaded or started when the plan refuses; the message comes first, then the focus
// moves to the field to correct.
void StockThreshold::show_report() {
    Outcome refusal;
    const auto run = plan_threshold(kind_, request(), &refusal);
    if (!run) {
        ui::show_outcome(refusal);
        focus(refusal.focus);
        return;
    }
    const Module1& m = module1();
    load_run(*run, crpt1_, m.data_file_path, m.program_file(run->layout));
    // Keeps a second click from starting another run on the same report control before
    // set_action() returns.
    Command4_->setEnabled(false);
    crpt1_.set_action(1);
    Command4_->setEnabled(true);
}

// Moves the focus for the three fields listed; any other leaves it alone. The measure list is
// tested because the unit-rate window has none.
void StockThreshold::focus(Field f) {
    switch (f) {
        case Field::Measure:
            if (measure_) measure_->setFocus();
            break;
        case Field::Makers:
            Combo1_->setFocus();
            break;
        case Field::Number:
            Text1_->setFocus();
            break;
        default:
            break;
    }
}

// Handles the window's keys ahead of the entry conventions and the controls. Returning true ends
// the event here; keys not named below go on to them.
bool StockThreshold::eventFilter(QObject* watched, QEvent* event) {
    if (follow_tab_stop(watched, event)) return false;
    if (event->type() != QEvent::KeyPress || ui::in_open_list(watched)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // F12 does what the Select button does, but just while the focus is in the maker list of the
    // Totals window.
    if (key->key() == Qt::Key_F12 && watched == Combo1_ && List2_) {
        select_maker();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        // The ancestor test also covers widgets inside a listed control, which may be the ones
        // that receive the key.
        for (QWidget* w : esc_inert_)
            if (w == watched || w->isAncestorOf(qobject_cast<QWidget*>(watched))) return true;
        ui::close_window_frame(this);
        return true;
    }
    // Enter always moves to the next control, even from a button, and is kept from the control
    // itself.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (auto* w = qobject_cast<QWidget*>(watched)) ui::focus_next(w);
        return true;
    }
    return false;
}

// An open window is brought forward with its entries intact; otherwise a new one is created and
// remembered before it is shown.
void StockThreshold::open(ThresholdWindow kind, QWidget* main) {
    QPointer<StockThreshold>& w = open_windows()[kind];
    if (w) {
        bring_to_front(w);
        return;
    }
    w = new StockThreshold(kind);
    ui::show_in_main(w, main);
}

}  // namespace qb::stock_reports

namespace {
using qb::stock_reports::StockThreshold;
using qb::stock_reports::ThresholdWindow;
}  // namespace

// These names repeat the name column of kKinds, so the registry and the windows' object names
// agree.
QB_REGISTER_WINDOW(stk_cri,
                   [](QWidget* main) { StockThreshold::open(ThresholdWindow::Totals, main); })
QB_REGISTER_WINDOW(stk_cri_val,
                   [](QWidget* main) { StockThreshold::open(ThresholdWindow::UnitRate, main); })
QB_REGISTER_WINDOW(stk_cri_sup_val,
                   [](QWidget* main) { StockThreshold::open(ThresholdWindow::Lots, main); })
