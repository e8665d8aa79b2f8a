/*
 * Runs the bill entry window for the different bill kinds, passing what the user enters to the
 * billing functions and showing what they return. A product chosen from the list or by code fills
 * the boxes, labels and batch lists; read_entry() gathers these again for ADD, so the labels carry
 * data as well as display it. The lines and the current slot live in the shared state_, and after
 * they change refresh_slot() or lines_changed() must bring the grid, totals and count into step.
 * Widgets that only some kinds have are null in the others and are tested before use. Saving,
 * reopening, copying, printing and stock transfer follow one pattern: build a context, call the
 * billing function, show its outcome, then place the focus.
 */
#include "billing/ui/bill_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "billing/bill_grid_keys.h"
#include "billing/billing_text.h"
#include "billing/kit_to_cash.h"
#include "billing/stock_transfer.h"
#include "billing/ui/bill_window_kit.h"
#include "billing/ui/express_inv.h"
#include "billing/ui/frmOptions.h"
#include "core/bill_arithmetic.h"
#include "core/dates.h"
#include "core/module1.h"
#include "core/text_rules.h"
#include "ui/choice_model.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/network_status.h"
#include "ui/window_kit.h"

namespace qb::billing {

namespace t = text;
using namespace bill_kit;

namespace {

// The ground of a kit window while its code box has the focus. The two greys below mark the shown
// slot's total and the totals of the other slots.
inline const QColor kCodeBoxColour(82, 148, 228);
inline const QColor kShownSlot(64, 64, 64);
inline const QColor kOtherSlot(128, 128, 128);

}  // namespace

BillWindow::BillWindow(BillKind kind, QWidget* parent)
    : QWidget(parent), config_(config_of(kind)), state_(std::make_unique<BillState>(kind)) {
    setObjectName(config_.name);
    setWindowTitle(config_.caption);
    // Qt deletes the window once a close is accepted, so it must be created with new, and a
    // pointer kept to it is dead after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // Built before the fields, so that it takes in only the fields named below.
    conventions_ = new ui::EntryConventions(this, nullptr, [this] {
        escape();
        return false;
    });
    start();
}

// Does the same set-up but leaves out start(), so whoever constructs the window this way must call
// start() before using it; until then no fields are built and no lists are loaded.
BillWindow::BillWindow(BillKind kind, QWidget* parent, Deferred)
    : QWidget(parent), config_(config_of(kind)), state_(std::make_unique<BillState>(kind)) {
    setObjectName(config_.name);
    setWindowTitle(config_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    conventions_ = new ui::EntryConventions(this, nullptr, [this] {
        escape();
        return false;
    });
}

// The order matters: build() comes first because fit_hint_line() is handed label35_, and load()
// comes last because it needs the finished widgets.
void BillWindow::start() {
    build();
    ui::fit_hint_line(label35_, this);
    load();
}

BillWindow::~BillWindow() = default;

// The event filter lets the window see the box's key and focus events before the box does, so a
// box made in some other way would miss that handling.
QLineEdit* BillWindow::box(const char* name, int max_length, const QString& hint) {
    QLineEdit* b = ui::make_box(this, QString::fromLatin1(name), max_length, hint);
    b->installEventFilter(this);
    return b;
}

QLabel* BillWindow::label(const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    return l;
}

QPushButton* BillWindow::button(const QString& name, const QString& caption, bool enabled) {
    QPushButton* b = ui::make_button(this, name, caption);
    b->setEnabled(enabled);
    b->installEventFilter(this);
    return b;
}

// ------------------------------------------------------------------ colours

void BillWindow::paint(const QColor& colour) {
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(frame1_)})
        ui::paint_back(w, colour);
}

void BillWindow::paint_own_colour() { paint(config_.back); }

// Stopping also shows label17_, since the timer may have been stopped in the dark half of a blink
// and the label would then stay hidden.
void BillWindow::blink(bool on) {
    if (on) {
        timer1_->start(500);
    } else {
        timer1_->stop();
        label17_->show();
    }
}

// ------------------------------------------------------------------ lists

void BillWindow::refresh() {
    // Each list has its own read flag. A list that could not be read keeps its former entries, and
    // those that were read are filled even when the outcome, shown afterwards, reports a failure.
    const WindowLists l =
        refresh_lists(module1().data_file_path, config_.kind, ui::status_line_retry(label14_));
    if (l.products_read) {
        // Every product held once in a list model, nothing chosen; the box
        // keeps its own width.
        ui::fill_shared({combo3_}, l.products);
        combo3_->setMinimumContentsLength(30);
    }
    if (l.doctors_read) {
        combo2_->clear();
        combo2_->addItems(l.doctors);
    }
    if (l.stations_read && combo7_) {
        combo7_->clear();
        combo7_->addItems(l.stations);
    }
    if (l.customers_read && combo6_) {
        combo6_->clear();
        // The account code travels as item data: save_as() reads it back as the bill's account and
        // fill_header() finds an account by it.
        for (const Choice& c : l.customers) combo6_->addItem(c.text, c.code);
    }
    show_outcome(l.outcome);
    focus_entry();
}

std::optional<qint64> BillWindow::chosen_product() const {
    const int i = combo3_->currentIndex();
    // Typing in an editable combo box changes its text but not its index. Comparing the two keeps
    // a product picked earlier from being taken for text typed over it; a mismatch counts as no
    // product.
    if (i < 0 || combo3_->itemText(i) != combo3_->currentText()) return std::nullopt;
    return combo3_->itemData(i).toLongLong();
}

// Clears what the previous product left in the entry fields. product_chosen() keeps the rack and
// the bar code for a credit bill; code_box_focused() clears them for every kind.
void BillWindow::empty_product_fields(bool keep_rack_and_code) {
    for (QLineEdit* b : {text5_, text7_, text8_, text10_, text11_, text4_}) b->clear();
    for (QLabel* l : {label12_, label24_, label30_, label21_, label40_, label19_}) l->clear();
    if (!keep_rack_and_code) {
        text9_->clear();
        label28_->clear();
    }
    command9_->setEnabled(false);
}

// The N.P. list belongs to one product: it is emptied whenever the product
// changes, and only the batch listing fills it again.
void BillWindow::empty_np_list() {
    combo1_->clear();
    combo1_->setEditText(QString());
    // np_chosen() uses the position in combo1_ as an index into these rows, so the two must be
    // emptied and filled together.
    state_->np_batch_rows.clear();
    blink(false);
}

void BillWindow::product_chosen() {
    paint_own_colour();
    // The rows in state_->batch_rows stay until the next listing, but an empty combo4_ has no
    // current index, so read_entry() takes no batch from them.
    combo4_->clear();
    empty_np_list();
    g3_->hide();
    empty_product_fields(config_.kind == BillKind::Credit);
    text14_->clear();
}

// Drives the copying of a bill, one line each time the product list gets the focus. The quantity
// to enter appears as the caption of command3_, the product is selected and its batches are
// listed; the user then completes the line. When no row is left the caption goes back to its
// arrow.
void BillWindow::product_list_focused() {
    if (label43_) label43_->hide();
    if (state_->copy_in_progress) {
        if (const auto row = next_copy_row(*state_)) {
            command3_->setText(row->quantity);
            const int i = combo3_->findText(row->product, Qt::MatchFixedString);
            // The index is set before the text because setting it to -1 empties the edit field. A
            // product no longer in the list thus still shows its name, while chosen_product()
            // returns nothing for it.
            combo3_->setCurrentIndex(i);
            if (i < 0) combo3_->setEditText(row->product);
            list_batches();
            return;
        }
        command3_->setText(QStringLiteral(">.."));
    }
}

void BillWindow::grid_clicked(int row) {
    const BillLines& lines = state_->lines;
    const QString rack = lines.cell(row, col::kRack);
    if (!rack.isEmpty())
        g1_->setToolTip(lines.cell(row, col::kProduct).toUpper() +
                        QStringLiteral(" available at rack No : ") + rack);
    if (lines.line_rows() == 1) {
        focus_entry();
        return;
    }
    g1_->selectRow(row);
}

// Lists the batches of the chosen product. The result comes in parts that may be present or not,
// and each part is shown on its own, so a listing that ends in a refusal can still show the
// product, its stock or its substitutes.
void BillWindow::list_batches() {
    blink(false);
    for (QLineEdit* b : {text7_, text5_}) b->clear();
    for (QLabel* l : {label12_, label24_, label30_, label21_, label40_}) l->clear();
    BatchListOptions o;
    o.show_substitutes = is_set(module1().show_substitutes);
    // A window without this check box takes the rate from the batch listing's other rule, as the
    // option is then false.
    o.rate_from_purchase = check1_ && check1_->isChecked();
    const BatchListing l =
        billing::list_batches(module1().data_file_path, config_.kind, chosen_product(), o, ask_yes);
    if (l.substitutes) {
        g3_->setRowCount(0);
        for (const Substitute& s : *l.substitutes) {
            const int r = g3_->rowCount();
            g3_->insertRow(r);
            g3_->setItem(r, 0, new QTableWidgetItem(s.product));
            g3_->setItem(r, 1, new QTableWidgetItem(s.composition));
            // An empty cell means the substitute has no stock figure, which is different from a
            // stock of 0.
            g3_->setItem(r, 2,
                         new QTableWidgetItem(s.stock ? QString::number(*s.stock) : QString()));
        }
        g3_->show();
        g3_->raise();
    }
    if (l.product_read) {
        text10_->setText(l.product.name);
        text11_->setText(QString::number(l.product.stock_level));
        text12_->setText(QString::number(l.product.mcode));
        text9_->setText(l.product.rack);
        state_->units_per_pack = l.product.units_per_pack;
        if (l.product.manufacturer) label20_->setText(*l.product.manufacturer);
    }
    // The batches are replaced on success and also when the listing got as far as the total stock
    // or the N.P. batches. Adding to an empty combo box selects its first item, so signals are
    // blocked during the filling and the index is then set to -1, leaving the choice to the user.
    if (l.outcome.ok || l.total_stock || l.np_listed) {
        const QSignalBlocker block(combo4_);
        combo4_->clear();
        for (const BatchRow& b : l.batches) combo4_->addItem(b.batch, b.counter);
        combo4_->setCurrentIndex(-1);
        state_->batch_rows = l.batches;
    }
    if (l.np_listed) {
        combo1_->clear();
        for (const NpBatchRow& b : l.np_batches) combo1_->addItem(b.batch, b.counter);
        combo1_->setCurrentIndex(-1);
        combo1_->setEditText(QString());
        state_->np_batch_rows = l.np_batches;
        blink(!l.np_batches.empty());
    }
    if (l.total_stock) label19_->setText(t::kTotalStock + QString::number(*l.total_stock));
    // A black ground is the low stock signal. It has to come after product_chosen() has painted
    // the window's own colour, or it would be painted over.
    if (l.below_stock_level) paint(Qt::black);
    show_outcome(l.outcome);
    // While the code box stands in place of the product list, the focus is left where it is and
    // not sent to a hidden widget.
    if (l.outcome.focus == Field::ProductList && !combo3_->isVisible()) return;
    focus_field(l.outcome.focus);
}

// Shows the batch at this position of combo4_, which must match the order of state_->batch_rows.
// An index outside the rows means no batch, and the N.P. list may take the focus again; a valid
// one closes it to the focus, so that a line is not led to both lists.
void BillWindow::batch_chosen(int index) {
    if (index < 0 || index >= static_cast<int>(state_->batch_rows.size())) {
        if (label43_) label43_->hide();
        combo1_->setFocusPolicy(Qt::StrongFocus);
        return;
    }
    const BatchRow& b = state_->batch_rows[static_cast<size_t>(index)];
    text7_->setText(format_expiry(b.expiry));
    // The debit note returns a batch at its cost per unit.
    text5_->setText(config_.kind == BillKind::Debit
                        ? format_mask(b.cost, QStringLiteral("##########0.00"))
                        : QString::number(b.rate.to_double()));
    label12_->setText(format_mask(b.mrp, QStringLiteral("#######0.00")));
    text8_->setText(QString::number(b.units));
    label24_->setText(b.purchase_ref);
    label30_->setText(b.purchase_date.toString(QStringLiteral("dd/MM/yyyy")));
    label40_->setText(format_mask(b.cost, QStringLiteral("##########0.00")));
    // read_entry() takes the line's VAT from this label, so the "0" put here in the mode without
    // VAT also reaches the new line and not only the screen.
    label21_->setText(module1().tax_mode == kTaxModeNoVat
                          ? QStringLiteral("0")
                          : format_mask(b.vat, QStringLiteral("##########0.00")));
    label28_->setText(QString::number(b.bar_code));
    if (label43_) label43_->setVisible(b.ex_long == 0);
    combo1_->setFocusPolicy(Qt::NoFocus);
}

void BillWindow::np_chosen(int index) {
    if (index < 0 || index >= static_cast<int>(state_->np_batch_rows.size())) return;
    const NpBatchRow& b = state_->np_batch_rows[static_cast<size_t>(index)];
    text7_->setText(format_expiry(b.expiry));
    text5_->setText(QString::number(b.rate.to_double()));
    label12_->setText(format_mask(b.mrp, QStringLiteral("#######0.00")));
    // For an N.P. batch text8_ shows the quantity sold, not stock. quantity_changed() compares
    // with this box only while combo4_ has a batch chosen, so the figure sets no limit here.
    text8_->setText(QString::number(b.sold));
}

// ------------------------------------------------------------------ the code box

void BillWindow::swap_entry() {
    // isVisible() is also false while the window itself is hidden, so the swap gives the right
    // result only once the window is on screen. read_entry() uses the same test on the code box to
    // set code_mode.
    const bool to_code = combo3_->isVisible();
    combo3_->setVisible(!to_code);
    code_box_->setVisible(to_code);
    if (to_code)
        code_box_->setFocus();
    else
        combo3_->setFocus();
}

// Starts a new entry by code: everything the last product filled in goes, rack and bar code
// included, so that no figure of it can reach the next line.
void BillWindow::code_box_focused() {
    code_box_->clear();
    paint(config_.kind == BillKind::Kits ? kCodeBoxColour : config_.back);
    combo4_->clear();
    empty_np_list();
    g3_->hide();
    empty_product_fields(false);
    if (label43_) label43_->hide();
    label35_->setText(t::kHintCode);
}

// Does for a bar code what list_batches() does for a chosen product, but goes further: it selects
// the first batch and moves on to the quantity. A code that is refused is wiped and the code box
// keeps the focus for another try.
void BillWindow::pick_by_code() {
    blink(false);
    for (QLineEdit* b : {text7_, text5_}) b->clear();
    for (QLabel* l : {label12_, label24_, label30_, label21_, label40_}) l->clear();
    empty_np_list();
    const CodePick p = pick_by_bar_code(module1().data_file_path, config_.kind, code_box_->text());
    if (!p.outcome.ok) {
        show_outcome(p.outcome);
        code_box_->clear();
        code_box_->setFocus();
        return;
    }
    text10_->setText(p.product.name);
    code_box_->setText(p.code_box);
    text11_->setText(QString::number(p.product.stock_level));
    text12_->setText(QString::number(p.product.mcode));
    text9_->setText(p.product.rack);
    state_->units_per_pack = p.product.units_per_pack;
    if (p.product.manufacturer) label20_->setText(*p.product.manufacturer);
    {
        const QSignalBlocker block(combo4_);
        combo4_->clear();
        for (const BatchRow& b : p.batches) combo4_->addItem(b.batch, b.counter);
        state_->batch_rows = p.batches;
    }
    // Reading front() relies on a successful pick bringing at least one batch; the selection of
    // batch 0 below rests on the same rule.
    if (label43_) label43_->setVisible(p.batches.front().ex_long == 0);
    label19_->setText(t::kTotalStock + QString::number(p.total_stock));
    if (p.below_stock_level) paint(Qt::black);
    text4_->setFocus();
    combo4_->setCurrentIndex(0);
    // Called directly because the blocked filling above already made item 0 current, so
    // setCurrentIndex(0) changes nothing and sends no signal. Without this call the rate, expiry
    // and stock boxes would stay empty.
    batch_chosen(0);
}

// Shows the products that match the text in the code box. The table is the one list_batches() uses
// for substitutes, so its headings are blanked and only the first column is filled.
void BillWindow::search_products() {
    if (!config_.product_search) return;
    const ProductSearch s = billing::search_products(module1().data_file_path, code_box_->text());
    using A = ProductSearch::Action;
    switch (s.action) {
        case A::Hide:
            g3_->hide();
            return;
        case A::Keep:
            return;
        case A::Fill:
        case A::Empty:
            g3_->setRowCount(0);
            g3_->setHorizontalHeaderLabels({QString(), QString(), QString()});
            for (const QString& row : s.rows) {
                const int r = g3_->rowCount();
                g3_->insertRow(r);
                g3_->setItem(r, 0, new QTableWidgetItem(row));
            }
            // An empty result clears the rows but leaves the table's visibility alone, so a table
            // already open stays open and one that is hidden stays hidden.
            if (s.action == A::Fill) g3_->show();
            return;
    }
}

// ------------------------------------------------------------------ entry boxes

void BillWindow::rate_from_mrp() {
    const RateFromMrp r = billing::rate_from_mrp(module1().data_file_path, chosen_product(),
                                                 label12_->text(), text5_->text());
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        return;
    }
    text5_->setText(r.rate);
    // Only an accepted rate moves the focus on. After a refusal the typed rate stays in place to
    // be corrected.
    ui::focus_next(text5_);
}

// Holds the quantity to the stock of the chosen batch. With 10 in stock, 12 is greater, so the box
// is emptied and the hint names the 10; exactly 10 passes. The blocker keeps clear() from calling
// this method again.
void BillWindow::quantity_changed() {
    if (combo4_->currentIndex() >= 0 && val(text4_->text()) > val(text8_->text())) {
        const QString stock = text8_->text();
        const QSignalBlocker block(text4_);
        text4_->clear();
        label35_->setText(t::kHintStockLess + stock);
    } else {
        label35_->setText(t::kHintQuantity);
    }
}

// Turns the typed text into the current slot. Empty text, a value below 1 or one above kSlots
// gives slot 0, which means no slot, and wrong text is also wiped with signals blocked. A fraction
// is rounded, so 2.4 gives slot 2.
void BillWindow::slot_typed(const QString& s) {
    const double v = val(s);
    if (s.isEmpty() || v < 1 || v > kSlots) {
        if (!s.isEmpty()) {
            const QSignalBlocker block(text17_);
            text17_->clear();
        }
        state_->current_slot = 0;
        return;
    }
    state_->current_slot = static_cast<int>(std::lround(v));
    // Selecting the first character lets the next key replace it: with 3 in the box, typing 5
    // gives 5 and not 35.
    text17_->setSelection(0, 1);
}

// ------------------------------------------------------------------ slots and totals

void BillWindow::refresh_slot() {
    label33_->clear();
    total_->clear();
    BillLines& lines = state_->lines;
    const int slot = config_.has_slots ? state_->current_slot : 0;
    // Row 0 is left alone and the lines start at row 1. Lines of other slots are only hidden, so
    // they stay in the bill and come back when their slot is shown. Windows without slots ask for
    // slot 0.
    for (int r = 1; r < lines.rowCount(); ++r) g1_->setRowHidden(r, !lines.in_slot(r, slot));
    g1_->show();
    show_totals();
}

void BillWindow::choose_slot(int slot) {
    if (!text17_) return;
    text17_->setText(QString::number(slot));
    refresh_slot();
    state_->current_slot = slot;
    focus_entry();
}

// Shows the totals of the current slot. In a window with slots the shown one gets bold type at 11
// points and the others 9, but only its own label receives the new total; the others keep the
// total they last showed. With slot 0 the labels are not touched. The label arrays are used from
// index 1.
void BillWindow::show_totals() {
    const int slot = config_.has_slots ? state_->current_slot : 0;
    const QString total = format_mask(state_->lines.total(slot), QStringLiteral("#######0.00"));
    total_->setText(total);
    label33_->setText(format_mask(state_->lines.net_total(slot), QStringLiteral("##########0.00")));
    if (config_.has_slots && slot >= 1 && slot <= kSlots) {
        for (int i = 1; i <= kSlots; ++i) {
            QLabel* l = label38_[static_cast<size_t>(i)];
            QFont f = l->font();
            f.setBold(i == slot);
            f.setPointSize(i == slot ? 11 : 9);
            l->setFont(f);
            ui::paint_back(l, i == slot ? kShownSlot : kOtherSlot);
            // The shown slot's number is one dark block with its total; the
            // others stand on the light ground of a box, so that every number
            // reads beside its own total whatever the window's colour.
            QLabel* number = label41_[static_cast<size_t>(i)];
            QPalette np = number->palette();
            np.setColor(QPalette::Window,
                        i == slot ? kShownSlot : QApplication::palette().color(QPalette::Base));
            np.setColor(QPalette::WindowText, i == slot
                                                  ? QApplication::palette().color(QPalette::Window)
                                                  : QColor(128, 0, 0));
            number->setPalette(np);
        }
        label38_[static_cast<size_t>(slot)]->setText(total);
    }
    set_line_count();
}

void BillWindow::set_line_count() {
    const BillLines& lines = state_->lines;
    if (!config_.has_slots)
        label39_->setText(QStringLiteral("No of Items   ") + QString::number(lines.line_rows()));
    else
        label39_->setText(QStringLiteral("No of Items ") +
                          QString::number(lines.lines_in_slot(state_->current_slot)));
}

// ------------------------------------------------------------------ ADD

LineEntry BillWindow::read_entry() const {
    LineEntry e;
    // The code box and the product list take turns on screen, so the visible one tells how the
    // product was chosen.
    e.code_mode = code_box_->isVisible();
    e.product = chosen_product();
    e.product_name = text10_->text();
    // With no batch chosen the three batch fields keep their defaults; index 0 is a real batch.
    if (const int i = combo4_->currentIndex(); i >= 0) {
        e.batch_index = i;
        e.batch_id = combo4_->itemData(i).toLongLong();
        e.batch_text = combo4_->itemText(i);
    }
    e.np_text = combo1_->currentText();
    // The id is given only while the text still equals the chosen item. If the user typed over it,
    // np_text goes along without an id.
    if (const int i = combo1_->currentIndex(); i >= 0 && combo1_->itemText(i) == e.np_text)
        e.np_id = combo1_->itemData(i).toLongLong();
    e.expiry = text7_->text();
    e.rate = text5_->text();
    e.quantity = text4_->text();
    e.discount = text14_->text();
    if (salesman_) e.salesman = salesman_->text();
    e.bill_date = tex_->date();
    e.mrp = label12_->text();
    e.vat = label21_->text();
    e.cost = label40_->text();
    e.rack = text9_->text();
    e.mrp_basis = chk1_->isChecked();
    return e;
}

void BillWindow::add_line() {
    // The qualified call is needed because this method hides the function of the same name. On a
    // refusal the boxes are left filled, so the user corrects the one that gets the focus and adds
    // again.
    AddContext c = add_context();
    const AddResult r = billing::add_line(*state_, read_entry(), c, ask_yes);
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        focus_field(r.outcome.focus);
        return;
    }
    line_shown(r.row);
}

void BillWindow::line_shown(int row) {
    label26_->setText(QString::number(state_->entry_srno));
    blink(false);
    refresh_slot();
    g1_->setRowHeight(row, 190 / kTwips);
    reset_entry();
}

// Empties the entry for the next line. The discount in text14_ is not cleared and so carries over
// to later lines, until the product changes or the bill is saved.
void BillWindow::reset_entry() {
    if (!config_.has_slots)
        combo3_->setCurrentIndex(-1);
    else
        combo3_->setEditText(QString());
    {
        const QSignalBlocker block(combo4_);
        combo4_->setCurrentIndex(-1);
    }
    for (QLineEdit* b : {text4_, text5_, text8_, text7_, code_box_}) {
        const QSignalBlocker block(b);
        b->clear();
    }
    combo1_->setCurrentIndex(-1);
    combo1_->setEditText(QString());
    // Undoes the NoFocus that batch_chosen() set. It must be done here because combo4_ was reset
    // with its signals blocked, so batch_chosen() does not hear of it.
    combo1_->setFocusPolicy(Qt::StrongFocus);
    for (QLabel* l : {label12_, label24_, label30_, label21_, label40_}) l->clear();
    if (label43_) label43_->hide();
    if (config_.restores_colour_after_line) paint_own_colour();
    g1_->verticalScrollBar()->setValue(g1_->verticalScrollBar()->value() + 1);
    focus_entry();
}

// ------------------------------------------------------------------ the document

namespace {

// With a status label, the waits for a locked file are reported there; without one, the retry
// policy of document_context() stays as it is.
DocumentContext context_for(BillKind kind, QLabel* status = nullptr) {
    DocumentContext c = document_context(kind);
    if (status) c.retry = ui::status_line_retry(status, ui::bill_window_status_texts());
    return c;
}

// The match ignores case. Text that is not in the list is put into the edit field after the index
// is set to -1, since that step would wipe it.
void select_text(QComboBox* box, const QString& text) {
    const int i = box->findText(text, Qt::MatchFixedString);
    box->setCurrentIndex(i);
    if (i < 0 && box->isEditable()) box->setEditText(text);
}

}  // namespace

// Handles a key pressed in the grid and returns true when the grid must not act on it too. F4 on a
// debit note shows no profit and is treated like the other keys: the current line is recomputed
// and the key goes on to the grid.
bool BillWindow::grid_key(QKeyEvent* k) {
    const int key = k->key();
    switch (key) {
        case Qt::Key_Escape:  // closing asks about unsaved lines
            ui::close_window_frame(this);
            return true;
        case Qt::Key_F4:
            if (config_.kind == BillKind::Debit) break;
            show_outcome(bill_profit(*state_, context_for(config_.kind, label14_)).outcome);
            return true;
        case Qt::Key_F8:
            focus_entry();
            return true;
        case Qt::Key_F10:
            if (command2_->isEnabled()) command2_->click();
            return true;
        case Qt::Key_Delete:
            // Delete with Ctrl removes nothing, yet the key is still used up here.
            if (!(k->modifiers() & Qt::ControlModifier)) remove_line(g1_->currentIndex().row());
            return true;
        default:
            break;
    }
    // Only the keys of the numeric keypad change quantities; plus, minus and slash on the main
    // keyboard count as ordinary keys.
    const bool keypad = k->modifiers() & Qt::KeypadModifier;
    const bool plus = keypad && key == Qt::Key_Plus;
    const bool minus = keypad && key == Qt::Key_Minus;
    const bool slash = keypad && key == Qt::Key_Slash;
    GridKeyResult r;
    r.current_row = g1_->currentIndex().row();
    std::optional<qint64> divisor;
    if (slash)
        divisor = divisor_of(msg::input({t::kDividePrompt, t::kTitleDivide, QStringLiteral("2")}));
    g1_->setUpdatesEnabled(false);
    if (plus || minus) {
        r = change_quantity(*state_, r.current_row, plus ? QuantityKey::Plus : QuantityKey::Minus,
                            context_for(config_.kind, label14_));
    } else if (divisor) {
        r = divide_quantities(*state_, *divisor, context_for(config_.kind, label14_));
    } else if (!slash) {
        state_->lines.recompute(r.current_row);
    }
    lines_changed();
    // Repainting is back on before the beeps and messages, so the grid behind a message box
    // already shows the new quantities.
    g1_->setUpdatesEnabled(true);
    for (int i = 0; i < r.beeps; ++i) {
        QApplication::beep();
        ++beeps_;
    }
    for (const msg::Message& m : r.messages) msg::show(m);
    if (!r.stopped && r.current_row >= 1) g1_->selectRow(r.current_row);
    return plus || minus || slash;  // other keys move the grid's cursor as well
}

// Keeps the flag and the look of the hint together: edit_batch() ignores a click unless the flag
// is set, and the underline and the hand tell the user when it is.
void BillWindow::set_hint_clickable(bool on) {
    hint_clickable_ = on;
    QFont f = label35_->font();
    f.setUnderline(on);
    label35_->setFont(f);
    if (on)
        label35_->setCursor(Qt::PointingHandCursor);
    else
        label35_->unsetCursor();
}

void BillWindow::edit_batch() {
    if (!hint_clickable_) return;
    const int i = combo4_->currentIndex();
    const std::optional<qint64> counter =
        i >= 0 ? std::optional<qint64>(combo4_->itemData(i).toLongLong()) : std::nullopt;
    const BatchEditOpening o =
        open_batch_edit(counter, context_for(config_.kind, label14_), caller_key(config_.kind));
    // A message does not mean refusal: it is shown first, and the batch window opens all the same
    // if the opening says so.
    if (o.outcome.has_message()) msg::show(o.outcome.message);
    if (!o.open) return;
    command3_->setFocus();
    express_inv::open_over(this, o.fields, caller_key(config_.kind));
}

void BillWindow::lines_changed() {
    if (state_->entry_srno == 0) label26_->clear();
    refresh_slot();
}

// A window with accounts shows the customer through combo6_, and a code missing from its list
// leaves no account chosen; a header without an account leaves the choice as it was. Other windows
// get the name in text6_.
void BillWindow::fill_header(const BillHeader& h) {
    if (combo6_ && h.account) {
        combo6_->setCurrentIndex(combo6_->findData(*h.account));
    } else if (!combo6_) {
        text6_->setText(h.customer);
    }
    text1_->setText(h.ad1);
    text2_->setText(h.ad2);
    text3_->setText(h.phone);
    select_text(combo2_, h.doctor);
}

void BillWindow::save() { save_as(false); }

void BillWindow::kit_to_cash() { save_as(true); }

// Both kinds of saving share this path. The outcome is shown first; then, unless the bill is to be
// reset, the lines and header stay for correction. A reset can also come without a saved bill, and
// the number kept for PRINT is then cleared.
void BillWindow::save_as(bool kit_cash) {
    BillHeader h;
    h.date = tex_->date();
    h.customer = text6_->text();
    h.ad1 = text1_->text();
    h.ad2 = text2_->text();
    h.phone = text3_->text();
    h.doctor = combo2_->currentText();
    if (combo6_ && combo6_->currentIndex() >= 0) {
        h.account = combo6_->currentData().toLongLong();
        h.account_name = combo6_->currentText();
    }
    const QString name = combo6_ ? h.account_name : h.customer.toUpper();
    const DocumentContext c = context_for(config_.kind, label14_);
    const SaveResult r =
        kit_cash ? billing::kit_to_cash(*state_, h, c, ask_yes) : save_bill(*state_, h, c, ask_yes);
    show_outcome(r.outcome);
    if (!r.reset) {
        lines_changed();  // the fetch check may have dropped lines
        focus_field(r.outcome.focus);
        return;
    }
    if (r.saved) {
        // Label2 keeps the number, for PRINT; a kit made a cash bill keeps
        // the kit print state, so that PRINT prints the cash bill.
        label2_->setText(QString::number(r.bill_no));
        if (!kit_cash) kit_print_ = 0;
        const int row =
            record_saved_bill(r.bill_no, name, format_mask(r.total, QStringLiteral("#######0.00")));
        // The "1" in column 3 marks a kit that became a cash bill. reprint() reads it to decide
        // whether that row can be printed.
        if (kit_cash) g2_->setItem(row, 3, new QTableWidgetItem(QStringLiteral("1")));
    } else {
        label2_->clear();
    }
    reset_after_save();
}

void BillWindow::run_print(const PrintChoice& choice, qint64 number) {
    if (!choice.refusal.isEmpty()) {
        msg::show(choice.refusal, qApp->applicationName(), msg::Buttons::Ok, msg::Icon::None);
        return;
    }
    // A choice with neither a refusal nor a print does nothing and says nothing; past this test
    // choice.print holds a value.
    if (!choice.print) return;
    const Outcome o =
        print_bill(*choice.print, number, context_for(config_.kind, label14_), crpt1_);
    show_outcome(o);
}

void BillWindow::print() {
    const Module1& m = module1();
    // A kit prints only as the cash bill it became, whose number Label2 shows.
    const bool kit_printable = kit_print_ != 0 && !state_->modify_mode;
    const PrintChoice choice = bill_print_of(config_.kind, PrintRun::Print, m.bill_print_format,
                                             m.wholesale_layout, kit_printable);
    const qint64 number = bill_number_in(label2_->text());
    run_print(choice, number);
    focus_entry();
}

void BillWindow::transfer() {
    const TransferInput in{combo7_->currentText(), transfer_no_->text()};
    const TransferResult r =
        transfer_bill_stock(config_.kind, in, context_for(config_.kind, label14_), ask_yes, [this] {
            command8_->setText(t::kTransferWaitCaption);
            // The transfer runs in this same call and keeps the event loop from painting, so the
            // button is repainted at once; setText() alone would show the wait caption too late.
            command8_->repaint();
        });
    // True once the question was answered Yes, even if the transfer then failed, so the wait
    // caption does not stay on the button.
    if (r.started) command8_->setText(t::kTransferAgainCaption);
    show_outcome(r.outcome);
    focus_field(r.outcome.focus);
}

void BillWindow::print_wholesale() {
    const Module1& m = module1();
    run_print(
        bill_print_of(config_.kind, PrintRun::Wholesale, m.bill_print_format, m.wholesale_layout),
        bill_number_in(label2_->text()));
    focus_entry();
}

void BillWindow::reprint(int row) {
    const auto cell = [this, row](int column) {
        const QTableWidgetItem* it = g2_->item(row, column);
        return it ? it->text() : QString();
    };
    g2_->setCurrentCell(row, 0);
    // An empty or absent cell in column 3 reads as no conversion, so an ordinary kit is not
    // offered as a cash bill.
    const bool converted_kit = config_.kind == BillKind::Kits && bill_number_in(cell(3)) != 0;
    const Module1& m = module1();
    const PrintChoice choice = bill_print_of(config_.kind, PrintRun::Reprint, m.bill_print_format,
                                             m.wholesale_layout, converted_kit);
    const qint64 number = bill_number_in(cell(0));
    // An unused row has no number, so a click on it just returns to the entry. A refusal has no
    // print set and is still shown, whatever the row holds.
    if (choice.print && number < 1) {
        focus_entry();
        return;
    }
    run_print(choice, number);
}

// Writes the bill into the first empty row. When the list is full the oldest row at the top goes
// and a new one is added at the end: with 10 full rows, row 0 is removed, 9 are left and the bill
// goes into row 9. The row is returned so that the caller can add the kit mark.
int BillWindow::record_saved_bill(qint64 number, const QString& name, const QString& total) {
    int row = -1;
    for (int r = 0; r < g2_->rowCount(); ++r) {
        const QTableWidgetItem* it = g2_->item(r, 0);
        if (!it || it->text().isEmpty()) {
            row = r;
            break;
        }
    }
    if (row < 0) {
        g2_->removeRow(0);
        row = g2_->rowCount();
        g2_->insertRow(row);
    }
    g2_->setItem(row, 0, new QTableWidgetItem(QString::number(number)));
    g2_->setItem(row, 1, new QTableWidgetItem(name));
    g2_->setItem(row, 2, new QTableWidgetItem(total));
    return row;
}

// Prepares the window for a new bill and takes back what modify() changed: the heading's colour,
// the disabled MODIFY button, the locked slot box and the greyed slot totals.
void BillWindow::reset_after_save() {
    const bool credit = config_.kind == BillKind::Credit;
    const Module1& m = module1();
    if (!credit) text14_->setFocusPolicy(Qt::StrongFocus);
    chk1_->setChecked(config_.kind == BillKind::Kits || is_set(m.mrp_basis));
    for (QLineEdit* b : {text6_, text1_, text2_, text3_, text14_}) b->clear();
    label33_->clear();
    total_->clear();
    combo1_->setCurrentIndex(-1);
    if (combo6_) combo6_->setCurrentIndex(-1);
    tex_->set_date(QDate::currentDate());
    tex_->setEnabled(true);
    QColor heading_colour(0, 128, 128);
    if (config_.kind == BillKind::Credit) heading_colour = QColor(64, 0, 64);
    if (config_.kind != BillKind::Counter) label16_->setText(heading_after_save(config_.kind));
    ui::paint_back(label16_, heading_colour);
    command12_->setEnabled(true);
    if (text17_) text17_->setEnabled(true);
    for (int i = 1; i <= kSlots; ++i)
        if (QLabel* l = label38_[static_cast<size_t>(i)]) l->setEnabled(true);
    lines_changed();
    // Must follow lines_changed(), which writes the count of items into this label again.
    label39_->clear();
    focus_entry();
}

void BillWindow::modify() {
    const ReopenResult r =
        reopen_bill(*state_, text13_->text(), context_for(config_.kind), ask_yes);
    // This can come with or without a loaded bill: the lines held so far are dropped from the grid
    // before the outcome is shown, and only a loaded bill goes on to fill the header.
    if (r.modify_locked) {
        command12_->setEnabled(false);
        state_->lines.clear();
        lines_changed();
    }
    show_outcome(r.outcome);
    if (!r.loaded) {
        focus_field(r.outcome.focus);
        return;
    }
    command12_->setEnabled(false);
    chk1_->setChecked(r.mrp_basis);
    fill_header(r.header);
    label2_->setText(QString::number(state_->modify_bill_no));
    // Setting this does not yet allow printing, as print() refuses while modify mode is on. An
    // ordinary save puts it back to 0, while turning the kit into a cash bill leaves it set, and
    // PRINT then works.
    if (config_.kind == BillKind::Kits) kit_print_ = state_->modify_bill_no;
    tex_->set_date(r.header.date);
    if (text17_) {
        const int slot = state_->current_slot;
        {
            const QSignalBlocker block(text17_);
            text17_->setText(QString::number(slot));
        }
        // A reopened bill stays in its own slot: the box is locked and the totals of the other
        // slots are greyed until the bill has been saved.
        text17_->setEnabled(false);
        for (int i = 1; i <= kSlots; ++i) label38_[static_cast<size_t>(i)]->setEnabled(i == slot);
    }
    ui::paint_back(label16_, QColor(247, 17, 120));
    label26_->clear();
    refresh_slot();
    focus_entry();
}

void BillWindow::clear_all() {
    const ClearResult r = clear_bill(*state_, context_for(config_.kind), ask_yes);
    show_outcome(r.outcome);
    if (!r.cleared) {
        focus_field(r.outcome.focus);
        return;
    }
    // While a bill is still being modified, clearing its lines does not end that, so another bill
    // cannot be reopened on top of it.
    if (!state_->modify_mode) {
        label26_->clear();
        command12_->setEnabled(true);
    }
    lines_changed();
    if (config_.kind != BillKind::Credit) text14_->setFocusPolicy(Qt::StrongFocus);
    if (config_.kind == BillKind::Cash || config_.kind == BillKind::Kits) paint_own_colour();
    focus_entry();
}

void BillWindow::remove_line(int row) {
    const RemoveResult r = billing::remove_line(*state_, row, context_for(config_.kind));
    show_outcome(r.outcome);
    if (!r.removed) return;
    lines_changed();
    if (state_->lines.line_rows() == 1) {
        focus_entry();
    } else {
        g1_->setFocus();
        g1_->selectRow(1);
    }
}

void BillWindow::check_fetched() {
    const Outcome o = billing::check_fetched(*state_, context_for(config_.kind));
    show_outcome(o);
    // Done whatever the outcome, since the check may have dropped lines from the bill.
    lines_changed();
}

void BillWindow::get_unsaved_bills() {
    combo5_->clear();
    const UnsavedList l = list_unsaved_bills(*state_, context_for(config_.kind));
    show_outcome(l.outcome);
    combo5_->addItems(l.entries);
    focus_field(l.outcome.focus);
}

void BillWindow::take_over() {
    const int i = combo5_->currentIndex();
    const TakeOverResult r = billing::take_over(*state_, i >= 0 ? combo5_->itemText(i) : QString(),
                                                context_for(config_.kind), ask_yes);
    show_outcome(r.outcome);
    // Finished with the entry and loaded are separate answers: an entry can leave the list without
    // its lines having come into this window.
    if (r.entry_done && i >= 0) combo5_->removeItem(i);
    if (r.loaded) {
        chk1_->setChecked(r.mrp_basis);
        label26_->setText(QString::number(state_->entry_srno));
        if (text17_) {
            const QSignalBlocker block(text17_);
            text17_->setText(QString::number(state_->current_slot));
        }
        refresh_slot();
    }
    focus_field(r.outcome.focus);
}

void BillWindow::copy() {
    const CopyResult r = copy_bill(*state_, text13_->text(), context_for(config_.kind), ask_yes);
    show_outcome(r.outcome);
    if (!r.started) {
        focus_field(r.outcome.focus);
        return;
    }
    fill_header(r.header);
    // Only the header is filled here; the lines follow one at a time through
    // product_list_focused(). The product list must therefore be visible and get the focus, which
    // brings up the first line, even if the user was working with the code box.
    if (config_.kind != BillKind::Credit) {
        code_box_->hide();
        combo3_->show();
        combo3_->setFocus();
    } else {
        focus_entry();
    }
}

void BillWindow::pick() {
    DocumentContext c = document_context(config_.kind);
    c.retry = ui::status_line_retry(label14_);
    const PickResult r = pick_customers(text6_->text(), c);
    if (!r.outcome.ok) {
        show_outcome(r.outcome);
        focus_field(r.outcome.focus);
        return;
    }
    list1_->clear();
    // picked() takes the position in list1_ as an index into these rows, so both are replaced
    // together. After a failed search both keep the former result.
    pick_rows_ = r.rows;
    for (const PickRow& row : pick_rows_) list1_->addItem(row.text());
    list1_->show();
    list1_->raise();
    focus_field(r.outcome.focus);
}

void BillWindow::picked(int index) {
    if (index < 0 || index >= static_cast<int>(pick_rows_.size())) return;
    const PickRow& p = pick_rows_[static_cast<size_t>(index)];
    text6_->setText(p.name);
    text1_->setText(p.ad1);
    text2_->setText(p.ad2);
    text3_->setText(p.phone);
    select_text(combo2_, p.doctor);
}

void BillWindow::change_product() {
    // The arguments are the product's code, its stock level and its rack, in that order, from the
    // boxes list_batches() filled, with any changes typed since.
    show_outcome(billing::change_product(text12_->text(), text11_->text(), text9_->text(),
                                         context_for(config_.kind)));
}

// Shows the lines again one by one for checking. With 5 rows, row 1 stays, rows 2 to 4 are hidden,
// and the third tick shows row 4 and ends the run. A bill with one line has nothing to reveal.
// Rows of all slots appear, until refresh_slot() hides the others again.
void BillWindow::bill_check_mode() {
    const int last = state_->lines.rowCount() - 1;
    if (last < 2) return;
    for (int r = 2; r <= last; ++r) g1_->setRowHidden(r, true);
    g1_->setRowHidden(1, false);
    // The window takes no input while the lines come up one a second.
    setEnabled(false);
    checked_row_ = 2;
    check_timer_->start(1000);
}

void BillWindow::show_next_checked_row() {
    const int last = state_->lines.rowCount() - 1;
    if (checked_row_ <= last) {
        g1_->setRowHidden(checked_row_, false);
        g1_->setRowHeight(checked_row_, 228 / kTwips);
        ++checked_row_;
    }
    // Tested in the same tick that shows the last row, so the window takes input again at once and
    // not a second later.
    if (checked_row_ > last) {
        check_timer_->stop();
        setEnabled(true);
    }
}

void BillWindow::tips() {
    const msg::Message first{module1().tips_text + t::kNextMessage, t::kTitleSoftwares,
                             msg::Buttons::YesNo, msg::Icon::None, std::nullopt};
    if (msg::show(first) != msg::Answer::No)
        msg::show({t::kNoMoreMessages, t::kTitleSoftwares, msg::Buttons::Ok, msg::Icon::None,
                   std::nullopt});
}

// Closing asks only while the bill has lines, with No as the default answer; any refusal keeps the
// window and its lines.
void BillWindow::closeEvent(QCloseEvent* event) {
    if (!state_->lines.is_empty()) {
        const msg::Message q{t::kQuitUnsaved, t::kTitleCannotClose, msg::Buttons::YesNo,
                             msg::Icon::Question, msg::Answer::No};
        if (!ask_yes(q)) {
            event->ignore();
            focus_entry();
            return;
        }
    }
    // Qt deletes the closed window a little later, so the timers are stopped now and cannot fire
    // on it in between.
    timer1_->stop();
    check_timer_->stop();
    event->accept();
}

}  // namespace qb::billing
