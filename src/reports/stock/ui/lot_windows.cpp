/*
 * Builds a family of Qt report windows on one shared base. Each constructor lays out controls,
 * puts the common key filter on them and, where the window has lists, fills those from the company
 * data file. The Show button gathers the controls into a plan, which comes back as a run or a
 * refusal; a refusal is shown and moves the focus, a run goes to the window's own report control.
 * Excess and prd_sal_stk also fill a scratch file between plan and run, while the bank and VAT
 * statements run without a refusal step. The registrations at the end open windows through
 * open_once, at most one per name.
 */
#include "reports/stock/ui/lot_windows.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "core/module1.h"
#include "core/program_dir.h"
#include "reports/stock/advance_lists.h"
#include "reports/stock/stock_text.h"
#include "reports/stock/ui/stock_window_kit.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::stock_reports {

namespace t = text;

// ------------------------------------------------------------------ common

LotWindow::LotWindow(const QString& name, const QString& caption) {
    setObjectName(name);
    // Closing deletes the window, which also clears the QPointer that open_once keeps, so the next
    // opening builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    root_ = new QVBoxLayout(this);
}

void LotWindow::keys_first() {
    // findChildren searches the whole tree below the window, so controls inside group boxes are
    // covered too. It sees just what exists now: a control made after this call gets no Enter or
    // Esc handling.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Keys are tried in order: an open drop-down keeps its own keys, then own_key may take one, then
// Esc and Enter get their common meaning. Returning true stops the key from reaching the control,
// false lets the control handle it as usual.
bool LotWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || ui::in_open_list(watched)) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (own_key(watched, key)) return true;
    if (key == Qt::Key_Escape) {
        ui::close_window_frame(this);
        return true;
    }
    // Return is the main key and Enter the one on the keypad; both must be tested for them to act
    // alike.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                // A push button outside a dialog reacts to Space but not to Enter, so the click is
                // made here.
                b->click();
                return true;
            }
            ui::focus_next(w);
        }
        // Enter is swallowed even when the focus was only moved, so the control left behind does
        // not act on it as well.
        return true;
    }
    return false;
}

// The names and captions run in the fixed order screen, preview, printer. A null first name leaves
// out the screen option, but its caption must keep its place in the list, because captions are
// looked up by position.
void LotWindow::display_frame(const QString& caption, const char* const names[3],
                              const QStringList& captions, bool none) {
    QGroupBox* frame = option_frame(this, caption, root_);
    screen_ =
        names[0] ? add_option(frame, QString::fromLatin1(names[0]), captions.value(0)) : nullptr;
    preview_ = add_option(frame, QString::fromLatin1(names[1]), captions.value(1));
    printer_ = add_option(frame, QString::fromLatin1(names[2]), captions.value(2));
    // With `none` set or without a screen option, nothing is checked at first.
    if (!none && screen_) screen_->setChecked(true);
}

// The null tests cover windows that never made a display frame. Screen is the answer there, and
// also when no option is checked.
Display LotWindow::display() const {
    if (printer_ && printer_->isChecked()) return Display::Printer;
    if (preview_ && preview_->isChecked()) return Display::Preview;
    return Display::Screen;
}

ListChoice LotWindow::chosen(const QComboBox* list) {
    ListChoice c = list_choice(list);
    // An editable list can keep its current entry while other text is typed over it. If the entry
    // is "ABC" and the box reads "ABCD", the two differ and the result is an empty choice instead
    // of the stale "ABC". The comparison is exact, so a difference in case counts too.
    if (!c.none() && list->isEditable() && list->currentText() != c.text) return {};
    return c;
}

// The paths are read from module1 at each run and not kept from the constructor. The load has to
// come before the action, which starts the report with whatever the control holds by then.
void LotWindow::run(const StockRun& r, const QString& scratch) {
    const Module1& m = module1();
    load_run(r, crpt_, m.data_file_path, m.program_file(r.layout), scratch);
    crpt_.set_action(1);
}

void LotWindow::refuse(const Outcome& o) {
    ui::show_outcome(o);
    // The base field() returns null, so a window that does not override it shows the message and
    // leaves the focus alone.
    if (QWidget* f = field(o.focus)) f->setFocus();
}

namespace {

// Shows the window and brings it to the front; `fresh` closes an open one
// first, so that it opens anew.
template <typename W, typename... A>
void open_once(const QString& name, QWidget* main, bool fresh, A... args) {
    // Each combination of window class and argument types gets its own map. The two expiry windows
    // share a class and thus a map, and only the name keeps their entries apart.
    static std::map<QString, QPointer<QWidget>> open;
    QPointer<QWidget>& w = open[name];
    if (w && fresh) {
        ui::close_window_frame(w);
        // Deletion on close is deferred until control returns to the event loop, so the pointer
        // would still be set here. Without this reset the next test would bring the closing window
        // to the front instead of making a new one.
        w = nullptr;
    }
    if (w) {
        bring_to_front(w);
        return;
    }
    // The constructor fills the lists and shows any message about missing data before the window
    // itself appears.
    w = new W(args...);
    ui::show_in_main(w, main);
}

// Object names in the order display_frame expects: screen, preview, printer. The numbers in them
// do not follow that order, so sorting them would swap preview and printer.
const char* const kDisplayNames[3] = {"Option1", "Option7", "Option6"};

// The button does no selecting itself; it moves the focus to the list. Its caption's "&5" makes
// Alt+5 a shortcut to the list.
QComboBox* list_with_button(QWidget* parent, QVBoxLayout* root, bool editable) {
    auto* row = new QHBoxLayout;
    auto* list = ui::make_list(parent, QStringLiteral("Combo1"), editable);
    auto* select =
        ui::make_button(parent, QStringLiteral("Command2"), QStringLiteral("Select ( &5 )"));
    QObject::connect(select, &QPushButton::clicked, list, [list] { list->setFocus(); });
    row->addWidget(list, 1);
    row->addWidget(select);
    root->addLayout(row);
    return list;
}

QPushButton* show_button(LotWindow* w, QVBoxLayout* root) {
    auto* show = ui::make_button(w, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    // show_report is virtual, so this one connection runs the report of whichever window is passed
    // in.
    QObject::connect(show, &QPushButton::clicked, w, [w] { w->show_report(); });
    root->addWidget(show);
    return show;
}

void note(QWidget* w, QVBoxLayout* root, const QString& text) {
    auto* l = new QLabel(text, w);
    l->setObjectName(QStringLiteral("Label1"));
    l->setWordWrap(true);
    root->addWidget(l);
}

// The first entry is stored with code 0, ahead of the entries read from the file. Adding to an
// empty combo box makes that entry current, so callers wanting nothing chosen set the index to -1
// afterwards.
void fill(QComboBox* list, const QString& first, const Choices& c) {
    list->clear();
    list->addItem(first, 0);
    for (const Choice& x : c) list->addItem(x.text, x.code);
}

}  // namespace

// ------------------------------------------------------------------ excess

excess::excess() : LotWindow(QStringLiteral("excess"), t::kExcessCaption) {
    Combo1_ = list_with_button(this, root_, true);
    display_frame(
        QStringLiteral("Display Mode ( &2 )"), kDisplayNames,
        {QStringLiteral("&Screen"), QStringLiteral("Print Pre&view"), QStringLiteral("&Printer")});
    show_button(this, root_);
    note(this, root_, t::kExcessNote);
    // A list that cannot be read counts as empty, which leaves the kAll entry alone in the box and
    // shows no message.
    fill(Combo1_, t::kAll,
         in_capitals(
             read_master_list(module1().data_file_path, MasterList::Makers).value_or(Choices{})));
    Combo1_->setCurrentIndex(0);
    keys_first();
}

// Whatever field a refusal names, the list is the only input here that can take the focus.
QWidget* excess::field(Field) { return Combo1_; }

void excess::show_report() {
    Outcome refusal;
    // Planning comes first, so a refused choice costs no scratch fill. A failed fill is reported
    // the same way as a refusal and stops before the report control is touched.
    const auto plan = plan_excess(chosen(Combo1_), display(), &refusal);
    if (!plan) return refuse(refusal);
    const Module1& m = module1();
    const ScratchFill f = fill_excess_stock(m.data_file_path, m.program_dir, chosen(Combo1_).code,
                                            QDate::currentDate());
    if (!f.outcome.ok) return refuse(f.outcome);
    // The report control lives as long as the window, so data files left from an earlier press are
    // dropped before the new run is loaded.
    crpt_.data_files.clear();
    run(*plan, f.scratch);
}

// ---------------------------------------------------------- products not sold

prod_not_sold::prod_not_sold() : LotWindow(QStringLiteral("prod_not_sold"), t::kNotSoldCaption) {
    auto* form = new QFormLayout;
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    form->addRow(QStringLiteral("Since"), tex1_);
    root_->addLayout(form);
    QGroupBox* by = option_frame(this, QStringLiteral("Report Criteria"), root_);
    // No pointer to this option is kept: show_report takes alphabetical as the case where neither
    // opt2 nor opt3 is checked. Detail below works the same way against opt9.
    add_option(by, QStringLiteral("opt1"), QStringLiteral("Alphabetical"))->setChecked(true);
    opt2_ = add_option(by, QStringLiteral("opt2"), QStringLiteral("Supplier"));
    opt3_ = add_option(by, QStringLiteral("opt3"), QStringLiteral("Manufacturer"));
    auto* lists = new QFormLayout;
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), true);
    Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), true);
    lists->addRow(QStringLiteral("Supplier"), Combo1_);
    lists->addRow(QStringLiteral("Manufacturer"), Combo2_);
    root_->addLayout(lists);
    QGroupBox* format = option_frame(this, QStringLiteral("Report Format"), root_);
    add_option(format, QStringLiteral("opt7"), QStringLiteral("Detail"))->setChecked(true);
    opt9_ = add_option(format, QStringLiteral("opt9"), QStringLiteral("Summary"));
    const char* const names[3] = {"opt4", "opt5", "opt6"};
    display_frame(
        QStringLiteral("Display Mode"), names,
        {QStringLiteral("Screen"), QStringLiteral("Print Preview"), QStringLiteral("Printer")});
    show_button(this, root_);
    // The clicked signal comes from a user's choice and not from setChecked, so checking an option
    // in code would leave the focus where it is.
    connect(opt2_, &QRadioButton::clicked, Combo1_, [this] { Combo1_->setFocus(); });
    connect(opt3_, &QRadioButton::clicked, Combo2_, [this] { Combo2_->setFocus(); });
    keys_first();
    // keys_first has already installed this filter. Installing it again does not call it twice; Qt
    // moves it ahead of the filters installed on the list before.
    Combo1_->installEventFilter(this);
    ui::drop_open_on_focus(Combo1_);

    // Loading: the manufacturers, then the suppliers.
    const QString file = module1().data_file_path;
    const Choices makers = read_master_list(file, MasterList::Makers).value_or(Choices{});
    // The manufacturer list gets its kAll entry even when nothing was read, whereas the supplier
    // list below stays empty in that case.
    fill(Combo2_, t::kAll, makers);
    Combo2_->setCurrentIndex(-1);
    const auto unavailable = [](const QString& text) {
        msg::show(text, msg::title(t::kDataUnavailable), msg::Buttons::Ok, msg::Icon::Critical);
    };
    if (makers.empty()) unavailable(t::kNoManufacturerList);
    const Choices suppliers = read_master_list(file, MasterList::Suppliers).value_or(Choices{});
    if (suppliers.empty()) {
        unavailable(t::kNoSupplierList);
    } else {
        fill(Combo1_, t::kAll, suppliers);
        // Index 1 puts opening stock right after kAll and before the suppliers. Both special
        // entries carry code 0, so the code alone cannot tell them apart.
        Combo1_->insertItem(1, t::kOpeningStock, 0);
        Combo1_->setCurrentIndex(-1);
    }
}

bool prod_not_sold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Combo1_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The supplier list shows it has the focus in light cyan and drops open.
        const bool in = event->type() == QEvent::FocusIn;
        // Starting from the list's own palette keeps its other colours. On losing the focus the
        // list takes the window's background colour, not the base colour it had before it was
        // first entered.
        QPalette p = Combo1_->palette();
        p.setColor(QPalette::Base, in ? QColor(128, 255, 255) : palette().color(QPalette::Window));
        Combo1_->setPalette(p);
        // The focus event is only observed; returning true would keep the list from processing its
        // own focus change.
        return false;
    }
    return LotWindow::eventFilter(watched, event);
}

QWidget* prod_not_sold::field(Field f) {
    switch (f) {
        case Field::Suppliers:
            return Combo1_;
        case Field::Makers:
            return Combo2_;
        default:
            // A refusal naming neither list puts the focus on the date.
            return tex1_;
    }
}

void prod_not_sold::show_report() {
    NotSoldRequest r;
    r.by = opt2_->isChecked()   ? NotSoldBy::Supplier
           : opt3_->isChecked() ? NotSoldBy::Maker
                                : NotSoldBy::Alphabetical;
    r.summary = opt9_->isChecked();
    r.display = display();
    // Both lists are passed whatever the grouping, so the plan sees the grouping and the choices
    // together.
    r.suppliers = chosen(Combo1_);
    r.makers = chosen(Combo2_);
    r.since = tex1_->date();
    Outcome refusal;
    const auto plan = plan_not_sold(r, &refusal);
    if (!plan) return refuse(refusal);
    run(*plan);
}

// ------------------------------------------------------- sales with stock

prd_sal_stk::prd_sal_stk() : LotWindow(QStringLiteral("prd_sal_stk"), t::kSalesStockCaption) {
    auto* form = new QFormLayout;
    // These lists are not editable, so their text cannot differ from their entry and show_report
    // reads them with list_choice directly.
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), false);
    Combo2_ = ui::make_list(this, QStringLiteral("Combo2"), false);
    tex_ = ui::make_date_box(this, QStringLiteral("tex"));
    tex1_ = ui::make_date_box(this, QStringLiteral("tex1"));
    form->addRow(ui::make_buddy_label(this, QStringLiteral("&Manufacturer"), Combo1_), Combo1_);
    form->addRow(ui::make_buddy_label(this, QStringLiteral("&Product"), Combo2_), Combo2_);
    form->addRow(QStringLiteral("From"), tex_);
    form->addRow(QStringLiteral("To"), tex1_);
    root_->addLayout(form);
    const char* const names[3] = {"Optscr", "Optprv", "Optprt"};
    display_frame(
        QStringLiteral("Display Mode"), names,
        {QStringLiteral("Screen"), QStringLiteral("Print Preview"), QStringLiteral("Printer")});
    show_button(this, root_);
    tex1_->set_date(QDate::currentDate());
    // This comes before the early returns below, so Enter and Esc work even when a list could not
    // be loaded.
    keys_first();

    const QString file = module1().data_file_path;
    const auto missing = [](const QString& text) {
        msg::show(text, msg::title(t::kDataNotFound), msg::Buttons::Ok, msg::Icon::Critical);
    };
    const Choices makers = read_master_list(file, MasterList::Makers).value_or(Choices{});
    if (makers.empty()) {
        missing(t::kNoManufacturersFound);
        // The window still opens, with both lists empty; the products are not tried without
        // manufacturers.
        return;
    }
    fill(Combo1_, t::kAll, makers);
    Combo1_->setCurrentIndex(-1);
    const Choices products = read_master_list(file, MasterList::Products).value_or(Choices{});
    if (products.empty()) {
        missing(t::kNoProductsFound);
        return;
    }
    fill(Combo2_, t::kAll, products);
    Combo2_->setCurrentIndex(-1);
}

// Enter on the manufacturer list is taken before the common handling, because the next focus
// depends on the choice made. Other keys and controls are left to the base.
bool prd_sal_stk::own_key(QObject* watched, int key) {
    if (watched != Combo1_ || (key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
    maker_entered();
    return true;
}

void prd_sal_stk::maker_entered() {
    // The old products go first, so none from another manufacturer can remain. With no
    // manufacturer chosen the list stays empty and the focus stays put.
    Combo2_->clear();
    const ListChoice maker = list_choice(Combo1_);
    if (maker.none()) return;
    if (maker.all()) {
        // For all manufacturers the product list is left empty and disabled, which show_report
        // then reads as no product choice.
        Combo2_->setEnabled(false);
        ui::focus_next(Combo1_);
        return;
    }
    // The list may still be disabled from an earlier choice of all, and a disabled control cannot
    // take the focus, so enabling comes first.
    Combo2_->setEnabled(true);
    Combo2_->setFocus();
    const Choices products =
        read_maker_products(module1().data_file_path, maker.code).value_or(Choices{});
    fill(Combo2_, t::kAll, products);
    // Index 0 is the kAll entry. A manufacturer with three products gives four entries; one with
    // none still gives kAll, followed by the message.
    Combo2_->setCurrentIndex(0);
    if (products.empty())
        msg::show(t::kNoMedicinesFound, msg::title(t::kRegret), msg::Buttons::Ok,
                  msg::Icon::Information);
}

QWidget* prd_sal_stk::field(Field f) {
    switch (f) {
        case Field::Makers:
            return Combo1_;
        case Field::Products:
            return Combo2_;
        case Field::To:
            return tex1_;
        default:
            return tex_;
    }
}

void prd_sal_stk::show_report() {
    SalesStockRequest r;
    r.makers = list_choice(Combo1_);
    // The product list is empty after a choice of all manufacturers or a failed load, and an empty
    // choice is passed for it.
    r.products = Combo2_->count() == 0 ? ListChoice{} : list_choice(Combo2_);
    r.from = tex_->date();
    r.to = tex1_->date();
    // The plan gets each date both as a date and as the text in its box, while the scratch fill
    // below uses only the dates.
    r.from_text = tex_->text();
    r.to_text = tex1_->text();
    r.display = display();
    Outcome refusal;
    const auto plan = plan_sales_with_stock(r, &refusal);
    if (!plan) return refuse(refusal);
    const Module1& m = module1();
    const ScratchFill f = fill_sales_with_stock(m.data_file_path, m.program_dir, r.from, r.to);
    if (!f.outcome.ok) return refuse(f.outcome);
    run(*plan, f.scratch);
}

// ------------------------------------------------------------------ expiry

exp_rpt::exp_rpt(bool by_maker)
    : LotWindow(by_maker ? QStringLiteral("exp_man_rpt") : QStringLiteral("exp_rpt"),
                by_maker ? t::kExpiryMakerCaption : t::kExpiryCaption),
      by_maker_(by_maker) {
    // One class serves both expiry windows. by_maker_ decides the window name, the captions and
    // shortcuts, and whether the list holds manufacturers or suppliers.
    Combo1_ = list_with_button(this, root_, true);
    QGroupBox* frame = option_frame(this,
                                    by_maker ? QStringLiteral("List Drugs With Expiry Date ( &4 )")
                                             : QStringLiteral("List Drugs with Expiry Date ( &4 )"),
                                    root_);
    Option5_ = add_option(frame, QStringLiteral("Option5"),
                          by_maker ? QStringLiteral("&Equal to") : QStringLiteral("Equal to"));
    Option4_ = add_option(frame, QStringLiteral("Option4"),
                          by_maker ? QStringLiteral("&Less than") : QStringLiteral("Less than"));
    Option3_ =
        add_option(frame, QStringLiteral("Option3"),
                   by_maker ? QStringLiteral("&Greater than") : QStringLiteral("Greater than"));
    // Less than is also what show_report falls back to, so the preset and the fallback must change
    // together.
    Option4_->setChecked(true);
    tex1_ = new ui::DateBox(frame, ui::DateBox::Kind::Expiry);
    tex1_->setObjectName(QStringLiteral("tex1"));
    frame->layout()->addWidget(tex1_);
    display_frame(QStringLiteral("Display Mode ( &2 )"), kDisplayNames,
                  {by_maker ? QStringLiteral("&Screen") : QStringLiteral("Screen"),
                   QStringLiteral("Print Pre&view"), QStringLiteral("&Printer")});
    show_button(this, root_);
    note(this, root_, t::kUnitRateNote);
    keys_first();

    const QString file = module1().data_file_path;
    const auto list = read_master_list(file, by_maker ? MasterList::Makers : MasterList::Suppliers)
                          .value_or(Choices{});
    fill(Combo1_, t::kAll, in_capitals(list));
    // Nothing is chosen at first, so the kAll entry has to be picked deliberately.
    Combo1_->setCurrentIndex(-1);
    // The supplier list shows its own name until an entry is chosen.
    if (!by_maker) Combo1_->setEditText(QStringLiteral("Combo1"));
}

QWidget* exp_rpt::field(Field f) {
    if (f == Field::Month) return tex1_;
    return Combo1_;
}

void exp_rpt::show_report() {
    ExpiryRequest r;
    r.by_maker = by_maker_;
    r.list = chosen(Combo1_);
    // The checked button is found once, and both the comparison and its caption come from it, so
    // the two cannot disagree.
    QRadioButton* test = Option5_->isChecked()   ? Option5_
                         : Option3_->isChecked() ? Option3_
                                                 : Option4_;
    r.test = test == Option5_   ? ExpiryTest::Equal
             : test == Option3_ ? ExpiryTest::Greater
                                : ExpiryTest::Less;
    // The caption is taken as set on the button, so the manufacturer window passes its shortcut
    // mark too, as in "&Less than".
    r.test_caption = test->text();
    r.month = tex1_->text();
    r.display = display();
    Outcome refusal;
    const auto plan = plan_expiry(r, &refusal);
    if (!plan) return refuse(refusal);
    run(*plan);
}

// --------------------------------------------------------------- purchases

pur::pur() : LotWindow(QStringLiteral("pur"), t::kPurchasesCaption) {
    auto* form = new QFormLayout;
    meb1_ = ui::make_date_box(this, QStringLiteral("meb1"));
    meb2_ = ui::make_date_box(this, QStringLiteral("meb2"));
    for (ui::DateBox* b : {meb1_, meb2_}) {
        b->set_caret_step(false);
        b->set_moves_on(false);
        // Both dates start at today and the list starts at kAll, so pressing Show straight away
        // asks for a period of one day.
        b->set_date(QDate::currentDate());
        ui::select_all_on_focus(b);
    }
    form->addRow(QStringLiteral("From"), meb1_);
    form->addRow(QStringLiteral("To"), meb2_);
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), true);
    form->addRow(QStringLiteral("Supplier"), Combo1_);
    root_->addLayout(form);
    show_button(this, root_);
    keys_first();
    // Read shared: listing the suppliers locks no other station out.
    fill(
        Combo1_, t::kAll,
        in_capitals(
            read_master_list(module1().data_file_path, MasterList::Suppliers).value_or(Choices{})));
    Combo1_->setCurrentIndex(0);
}

QWidget* pur::field(Field f) {
    switch (f) {
        case Field::To:
            return meb2_;
        case Field::Suppliers:
            return Combo1_;
        default:
            return meb1_;
    }
}

// This window makes no display frame, so the request carries no display choice.
void pur::show_report() {
    PurchaseRequest r;
    r.from = meb1_->date();
    r.to = meb2_->date();
    r.suppliers = chosen(Combo1_);
    Outcome refusal;
    const auto plan = plan_purchases(r, &refusal);
    if (!plan) return refuse(refusal);
    run(*plan);
}

// ------------------------------------------------------------ statements

Stk_bank::Stk_bank() : LotWindow(QStringLiteral("Stk_bank"), t::kBankCaption) {
    QGroupBox* format = option_frame(this, QStringLiteral("Report Format ( &4 )"), root_);
    format->setObjectName(QStringLiteral("Frame1"));
    add_option(format, QStringLiteral("Opt1"), QStringLiteral("Alphabetical"));
    add_option(format, QStringLiteral("Option1"), QStringLiteral("Manufacturerwise"))
        ->setChecked(true);
    const char* const names[3] = {"Opt4", "Opt5", "Opt6"};
    display_frame(
        QStringLiteral("Display Mode ( &2 )"), names,
        {QStringLiteral("Screen"), QStringLiteral("Print Preview"), QStringLiteral("Printer")});
    auto* form = new QFormLayout;
    Text1_ = ui::make_box(this, QStringLiteral("Text1"), 0);
    form->addRow(QStringLiteral("Font Size"), Text1_);
    root_->addLayout(form);
    show_button(this, root_);
    keys_first();
}

// The plan here is a run and never a refusal. The font size goes in as typed, with no check in
// this window.
void Stk_bank::show_report() { run(plan_bank_statement(Text1_->text(), display())); }

stk_VAT::stk_VAT() : LotWindow(QStringLiteral("stk_VAT"), t::kVatCaption) {
    // The order of this table sets both the order of the buttons and their names, Command1 to
    // Command5. Inserting a statement in the middle renames the buttons after it.
    const VatStatement all[] = {VatStatement::Purchases, VatStatement::PreviousYear,
                                VatStatement::DeliveryNotes, VatStatement::DeliveryNotesBlank,
                                VatStatement::PreviousYearBlank};
    int n = 1;
    for (VatStatement s : all) {
        auto* b =
            ui::make_button(this, QStringLiteral("Command%1").arg(n++), vat_statement_caption(s));
        // The statement is captured by value, since the loop variable is gone by the time the
        // button is pressed.
        connect(b, &QPushButton::clicked, this, [this, s] { show_statement(s); });
        root_->addWidget(b);
    }
    // There is no screen option here, and the empty caption below holds its place. Neither
    // remaining option is checked at first.
    const char* const names[3] = {nullptr, "opt5", "opt6"};
    display_frame(QStringLiteral("Display Mode ( &2 )"), names,
                  {QString(), QStringLiteral("Print Preview"), QStringLiteral("Printer")}, true);
    keys_first();
}

// Only the printer option is asked, so leaving both options unchecked has the same effect as
// choosing preview.
void stk_VAT::show_statement(VatStatement s) { run(plan_vat_statement(s, printer_->isChecked())); }

stkop::stkop() : LotWindow(QStringLiteral("stkop"), t::kOpeningCaption) {
    auto* form = new QFormLayout;
    Combo1_ = ui::make_list(this, QStringLiteral("Combo1"), true);
    form->addRow(ui::make_buddy_label(this, QStringLiteral("Select ( &5 )"), Combo1_), Combo1_);
    root_->addLayout(form);
    QGroupBox* format = option_frame(this, QStringLiteral("Report Format  ( &4 )"), root_);
    format->setObjectName(QStringLiteral("Frame1"));
    // Only this option is kept, because the other one is simply its being unchecked.
    Option2_ = add_option(format, QStringLiteral("Option2"), t::kWithSold);
    add_option(format, QStringLiteral("Option3"), t::kWithoutSold);
    Option2_->setChecked(true);
    display_frame(
        QStringLiteral("Display Mode ( &2 )"), kDisplayNames,
        {QStringLiteral("&Screen"), QStringLiteral("Print Pre&view"), QStringLiteral("&Printer")});
    show_button(this, root_);
    keys_first();
    fill(Combo1_, t::kAllIndented,
         in_capitals(
             read_master_list(module1().data_file_path, MasterList::Makers).value_or(Choices{})));
    Combo1_->setCurrentIndex(0);
}

QWidget* stkop::field(Field) { return Combo1_; }

void stkop::show_report() {
    Outcome refusal;
    // The second argument is true for the report with the sold quantity and false for the one
    // without.
    const auto plan =
        plan_opening_stock(chosen(Combo1_), Option2_->isChecked(), display(), &refusal);
    if (!plan) return refuse(refusal);
    run(*plan);
}

}  // namespace qb::stock_reports

namespace {
namespace sr = qb::stock_reports;
}

// The flag after `main` decides what happens when the window is already open: false brings it
// forward with its entries intact, true (Stk_bank and stk_VAT) closes it and opens a new one.
QB_REGISTER_WINDOW(excess, [](QWidget* main) { sr::open_once<sr::excess>("excess", main, false); })
QB_REGISTER_WINDOW(prod_not_sold, [](QWidget* main) {
    sr::open_once<sr::prod_not_sold>("prod_not_sold", main, false);
})
QB_REGISTER_WINDOW(prd_sal_stk, [](QWidget* main) {
    sr::open_once<sr::prd_sal_stk>("prd_sal_stk", main, false);
})
QB_REGISTER_WINDOW(exp_rpt,
                   [](QWidget* main) { sr::open_once<sr::exp_rpt>("exp_rpt", main, false, false); })
QB_REGISTER_WINDOW(exp_man_rpt, [](QWidget* main) {
    // The last argument selects the manufacturer form of exp_rpt. Its own name lets it stay open
    // beside the supplier form.
    sr::open_once<sr::exp_rpt>("exp_man_rpt", main, false, true);
})
QB_REGISTER_WINDOW(pur, [](QWidget* main) { sr::open_once<sr::pur>("pur", main, false); })
QB_REGISTER_WINDOW(Stk_bank,
                   [](QWidget* main) { sr::open_once<sr::Stk_bank>("Stk_bank", main, true); })
QB_REGISTER_WINDOW(stk_VAT,
                   [](QWidget* main) { sr::open_once<sr::stk_VAT>("stk_VAT", main, true); })
QB_REGISTER_WINDOW(stkop, [](QWidget* main) { sr::open_once<sr::stkop>("stkop", main, false); })
