/*
 * Runs the ordering window around a grid that is filled from the database, edited in place and
 * stored as an order. press_show fills the grid, press_process gathers its cells into rows and
 * stores them, and press_print offers the resulting number. The committed quantities live in the
 * grid cells, so the methods pass data to one another through cell and set_cell. open_editor lays
 * the text box over a cell only while list_shown_ is -1, which a successful press_show sets. A
 * listing also locks the supplier until press_new_order.
 */
#include "purchases/ui/orders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

#include "core/module1.h"
#include "core/report/formula.h"
#include "core/text_rules.h"
#include "purchases/orders.h"
#include "purchases/purchases_text.h"
#include "purchases/ui/frmshort_sup.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::purchases {

namespace {

namespace col = order_col;

// A twip is 1/1440 inch, so at 96 dots per inch a pixel is 15 twips. Integer division drops the
// remainder: 3500 gives 233 and 1450 gives 96.
int px(int twips) { return twips / 15; }

// Only the three quantity columns take the text box; open_editor hides it on the others.
bool editor_column(int c) { return c == col::kOrd1 || c == col::kOrd2 || c == col::kOrd3; }

}  // namespace

orders::orders(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("orders"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text::kOrdersCaption);
    auto* root = new QVBoxLayout(this);
    auto* banner = new QLabel(text::kOrdersBanner, this);
    banner->setObjectName(QStringLiteral("Label1"));
    banner->setAlignment(Qt::AlignCenter);
    root->addWidget(banner);

    auto* criteria =
        new QGroupBox(QStringLiteral("Criteria for listing low stock medicines"), this);
    auto* crit = new QVBoxLayout(criteria);
    auto* top = new QHBoxLayout;
    Combo1_ = ui::make_list(criteria, QStringLiteral("Combo1"), true);
    Combo1_->setMinimumWidth(px(3500));
    Command1_ =
        ui::make_button(criteria, QStringLiteral("Command1"), QStringLiteral("Show ( &1 )"));
    top->addWidget(Combo1_, 1);
    top->addWidget(Command1_);
    crit->addLayout(top);
    // Shown as they stand; no operation reads them.
    auto* prefs = new QHBoxLayout;
    auto* option2 = new QRadioButton(
        QStringLiteral("Medicines with selected suppliers listed under following preference"),
        criteria);
    option2->setObjectName(QStringLiteral("Option2"));
    option2->setChecked(true);
    prefs->addWidget(option2);
    const char* names[] = {"C1", "C2", "C3"};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(QStringLiteral("Preference%1").arg(i + 1), criteria);
        c->setObjectName(QString::fromLatin1(names[i]));
        c->setChecked(i == 0);
        prefs->addWidget(c);
    }
    crit->addLayout(prefs);
    auto* check1 = new QCheckBox(
        QStringLiteral("Include medicines for which order is placed and have low stock level?"),
        criteria);
    check1->setObjectName(QStringLiteral("Check1"));
    check1->setChecked(true);
    crit->addWidget(check1);
    auto* checks = new QHBoxLayout;
    Check2_ = new QCheckBox(QStringLiteral("All Products"), criteria);
    Check2_->setObjectName(QStringLiteral("Check2"));
    Check3_ = new QCheckBox(QStringLiteral("Use Manufacturer               As Base "), criteria);
    Check3_->setObjectName(QStringLiteral("Check3"));
    Check3_->setChecked(true);
    Check4_ = new QCheckBox(text::kHideUnmarked, criteria);
    Check4_->setObjectName(QStringLiteral("Check4"));
    for (QCheckBox* c : {Check2_, Check3_, Check4_}) checks->addWidget(c);
    crit->addLayout(checks);
    root->addWidget(criteria);

    G1_ = new QTableWidget(1, col::kCount, this);
    G1_->setObjectName(QStringLiteral("G1"));
    G1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G1_->setSelectionMode(QAbstractItemView::SingleSelection);
    G1_->verticalHeader()->hide();
    G1_->setHorizontalHeaderLabels(
        {QStringLiteral("Medicine"), QStringLiteral("Pack"), QStringLiteral("S. L"),
         QStringLiteral("Stk"), QStringLiteral("Supplier 1"), QStringLiteral("Ord1"),
         QStringLiteral("Supplier 2"), QStringLiteral("Ord2"), QStringLiteral("Supplier3"),
         QStringLiteral("Ord3"), QString(), QString(), QString(), QString(), QString(), QString()});
    // Columns 10 to 13 get width 0 and, above, an empty heading. The loop bound below is the
    // length of this array, so the two must change together.
    const int widths[] = {1800, 300, 500, 400, 1450, 400, 1450, 400, 1450, 400, 0, 0, 0, 0, 500};
    for (int c = 0; c < 15; ++c) G1_->setColumnWidth(c, px(widths[c]));
    ui::fit_columns(G1_);
    root->addWidget(G1_, 1);
    // The editor is a child of the viewport rather than of the grid, because visualRect in
    // open_editor returns viewport coordinates.
    Text1_ = new QLineEdit(G1_->viewport());
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->hide();

    auto* buttons = new QHBoxLayout;
    Command3_ = ui::make_button(this, QStringLiteral("Command3"), QStringLiteral("Process &Order"));
    auto* print = ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("&Print Order"));
    auto* fresh = ui::make_button(this, QStringLiteral("Command4"), QStringLiteral("New Order"));
    auto* shortlist =
        ui::make_button(this, QStringLiteral("Command5"), QStringLiteral("Show Short List ( &5 )"));
    auto* sales =
        ui::make_button(this, QStringLiteral("Command6"), QStringLiteral("Show Previous Sales"));
    auto* suppliers = ui::make_button(this, QStringLiteral("Command7"),
                                      QStringLiteral("Auto Update Sup (Productwise)"));
    for (QPushButton* b : {Command3_, print, fresh, shortlist, sales, suppliers})
        buttons->addWidget(b);
    root->addLayout(buttons);

    connect(Command1_, &QPushButton::clicked, this, &orders::press_show);
    connect(Command3_, &QPushButton::clicked, this, &orders::press_process);
    connect(print, &QPushButton::clicked, this, &orders::press_print);
    connect(fresh, &QPushButton::clicked, this, &orders::press_new_order);
    connect(sales, &QPushButton::clicked, this, &orders::press_previous_sales);
    connect(suppliers, &QPushButton::clicked, this, &orders::press_update_suppliers);
    connect(shortlist, &QPushButton::clicked, this,
            [this] { frmshort_sup::open_for(this, Combo1_->currentText()); });
    connect(Check4_, &QCheckBox::toggled, this, &orders::hide_unmarked);
    // Mouse, keys and setCurrentCell all arrive here, so moving the current cell is what opens the
    // editor.
    connect(G1_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { open_editor(row, column); });
    connect(G1_, &QTableWidget::cellClicked, this, [this](int, int column) {
        if (column == col::kMarked) show_total();
    });
    ui::on_key(Text1_, [this](int key, const QString&) { return editor_key(key); });
    // The callback brings no modifiers, yet grid_key needs them to tell the keypad's plus from the
    // main one, so they are asked of the application.
    ui::on_key(G1_, [this](int key, const QString&) {
        return grid_key(key, QApplication::keyboardModifiers());
    });

    // Load: the supplier accounts, the first chosen.
    const OrderSuppliers list = order_suppliers(module1().data_file_path);
    ui::show_outcome(list.outcome);
    for (const Choice& c : list.suppliers) Combo1_->addItem(c.text, c.code);
    Combo1_->setCurrentIndex(Combo1_->count() > 0 ? 0 : -1);
    list_shown_ = 0;
    resize(px(13500), px(8000));
    // Enter moves on and Esc closes the window, from every field but the cell
    // editor, whose keys are its own (Esc still reaches the window).
    auto* keys = new ui::EntryConventions(this, nullptr);
    keys->enter_moves_on_everywhere();
    Text1_->removeEventFilter(keys);
}

// A cell that has no item reads as an empty string, so callers need no null check and a number
// taken from it is 0.
QString orders::cell(int row, int column) const {
    const QTableWidgetItem* i = G1_->item(row, column);
    return i ? i->text() : QString();
}

// An existing item keeps its alignment and background, as only its text changes. A new item
// belongs to the table once it is set.
void orders::set_cell(int row, int column, const QString& text) {
    if (QTableWidgetItem* i = G1_->item(row, column)) {
        i->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(column == col::kName || column == col::kSup1 || column == col::kSup2 ||
                                   column == col::kSup3
                               ? Qt::AlignLeft | Qt::AlignVCenter
                               : Qt::AlignRight | Qt::AlignVCenter);
    G1_->setItem(row, column, item);
}

// clearContents deletes the items, and the row colouring with them, but leaves the headings in
// place.
void orders::reset_grid() {
    Text1_->hide();
    G1_->clearContents();
    G1_->setRowCount(1);
}

// Setting list_shown_ to 0 first keeps open_editor from showing the text box while the grid is
// emptied and refilled. When the listing fails, the grid stays empty and the method returns before
// the supplier and the Show button are locked.
void orders::press_show() {
    list_shown_ = 0;
    reset_grid();
    // 0 stands for no supplier chosen. It is still passed on, and the outcome of the listing
    // decides whether that is acceptable.
    const qint64 supplier = ui::chosen_code(Combo1_).value_or(0);
    const OrderListing found = list_for_order(module1().data_file_path, supplier,
                                              Check3_->isChecked(), Check2_->isChecked());
    if (!found.outcome.ok) {
        ui::show_outcome(found.outcome);
        if (supplier == 0) Combo1_->setFocus();
        return;
    }
    // Locked so that the supplier read later by press_process is the one this list was made for.
    Combo1_->setEnabled(false);
    G1_->setUpdatesEnabled(false);
    // At least one row is kept, so that the first quantity cell selected below exists even for an
    // empty result.
    G1_->setRowCount(std::max<int>(1, static_cast<int>(found.rows.size())));
    for (int r = 0; r < static_cast<int>(found.rows.size()); ++r)
        for (int c = 0; c < col::kCount; ++c) set_cell(r, c, found.rows[static_cast<size_t>(r)][c]);
    G1_->setUpdatesEnabled(true);
    G1_->scrollToTop();
    list_shown_ = -1;
    // Qt reports a current-cell change only when the cell differs. Going to -1 first makes the
    // next call fire even if the first quantity cell was already current; open_editor ignores the
    // negative row.
    G1_->setCurrentCell(-1, -1);
    G1_->setCurrentCell(0, col::kOrd1);
    Command3_->setEnabled(true);
    Command1_->setEnabled(false);
}

void orders::open_editor(int row, int column) {
    if (row < 0) return;
    // Scrolling comes before measuring: visualRect gives the cell's place at the present scroll
    // position, so the other order could put the box where the cell used to be.
    G1_->scrollTo(G1_->model()->index(row, column));
    if (list_shown_ != -1 || !editor_column(column)) {
        Text1_->hide();
        return;
    }
    Text1_->setGeometry(G1_->visualRect(G1_->model()->index(row, column)));
    Text1_->raise();
    Text1_->setText(cell(row, column));
    Text1_->show();
    Text1_->setFocus();
    Text1_->selectAll();
}

// Works out the target cell first and commits only if there is one, with -1 marking a move off the
// grid. Moving the current cell at the end opens the editor there through open_editor. Other keys
// return false, so ordinary typing goes on to the box.
bool orders::editor_key(int key) {
    const int row = G1_->currentRow();
    const int column = G1_->currentColumn();
    int to_row = row, to_column = column;
    switch (key) {
        case Qt::Key_Down:
            // With 3 rows, row 1 moves to 2, while row 2 finds 3 < 3 false and gets -1.
            to_row = row + 1 < G1_->rowCount() ? row + 1 : -1;
            break;
        case Qt::Key_Up:
            to_row = row > 0 ? row - 1 : -1;
            break;
        case Qt::Key_Right:
            // The quantity columns lie two apart with a supplier between them, so Right goes from
            // kOrd1 to kOrd2 to kOrd3 and stops there.
            to_column = column < col::kOrd3 ? column + 2 : -1;
            break;
        case Qt::Key_Left:
            to_column = column > col::kOrd1 ? column - 2 : -1;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;  // only an arrow key commits the quantity
        default:
            return false;
    }
    if (to_row < 0 || to_column < 0) return true;  // nothing committed at the edge
    set_cell(row, column, Text1_->text());
    // The first quantity and the cost feed this value, whichever quantity was edited. When no
    // value comes back, the old text stays.
    if (const auto v = approximate_value(cell(row, col::kOrd1), cell(row, col::kCost)))
        set_cell(row, col::kMarked, *v);
    Text1_->hide();
    G1_->setCurrentCell(to_row, to_column);
    return true;
}

// Handles keys while the grid itself has the focus. Enter in the marked column shows the total,
// and the keypad's plus and minus in the level column change the product's stock level by one.
bool orders::grid_key(int key, Qt::KeyboardModifiers modifiers) {
    const int row = G1_->currentRow();
    const int column = G1_->currentColumn();
    if (row < 0) return false;
    if (column == col::kMarked && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        show_total();
        return true;
    }
    if (column != col::kLevel) return false;
    switch (key) {
        case Qt::Key_Escape:  // closes the window
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return false;  // moving about the grid
        default:
            break;
    }
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Plus and minus on the main keyboard lack the keypad modifier and give 0, as do the other
    // keys that get this far.
    const double delta = keypad && key == Qt::Key_Plus    ? 1
                         : keypad && key == Qt::Key_Minus ? -1
                                                          : 0;
    // A row without a product, such as the blank one left by reset_grid, reads as 0 and never
    // reaches the database.
    const qint64 product = cell(row, col::kProduct).toLongLong();
    if (product == 0) return true;
    const LevelChange c = change_stock_level(module1().data_file_path, product, delta);
    ui::show_outcome(c.outcome);
    // The cell shows the level handed back by the call, not its old text plus delta, and is left
    // alone when none comes back.
    if (c.level) set_cell(row, col::kLevel, number_text(*c.level));
    return true;
}

// Runs over the full row count, so rows hidden by hide_unmarked are passed to the total too.
void orders::show_total() {
    QStringList marked;
    for (int r = 0; r < G1_->rowCount(); ++r) marked << cell(r, col::kMarked);
    msg::show(total_value_text(marked), QString());
}

// The caption names what the next click will do. Rows are hidden, not removed, so press_process
// still reads them. Visibility is worked out at the toggle, and later edits do not update it.
void orders::hide_unmarked(bool hide) {
    Check4_->setText(hide ? text::kShowAll : text::kHideUnmarked);
    for (int r = 0; r < G1_->rowCount(); ++r)
        G1_->setRowHidden(r, hide && unmarked(cell(r, col::kMarked), cell(r, col::kStock)));
}

void orders::press_previous_sales() {
    const std::optional<QString> answer =
        msg::input({text::kDaysQuestion, msg::kProduct, QStringLiteral("10")});
    const auto days = days_answer(answer);
    if (!days) return;
    QStringList products;
    // Blank rows are included, so that position r in this list is row r of the grid when the sold
    // figures are written back.
    for (int r = 0; r < G1_->rowCount(); ++r) products << cell(r, col::kProduct);
    const PreviousSales s =
        previous_sales(module1().data_file_path, products, *days, QDate::currentDate());
    if (!s.outcome.ok) {
        ui::show_outcome(s.outcome);
        return;
    }
    // The sold quantities replace what editor_key wrote in this column, and the heading then shows
    // the number of days as typed.
    for (int r = 0; r < static_cast<int>(s.sold.size()); ++r)
        set_cell(r, col::kMarked, number_text(s.sold[static_cast<size_t>(r)]));
    G1_->setHorizontalHeaderItem(col::kMarked, new QTableWidgetItem(*answer));
    if (!msg::ask_yes(text::kMarkLowQuestion, msg::kProduct, msg::Answer::Yes, msg::Icon::None))
        return;
    for (int r = 0; r < G1_->rowCount(); ++r) {
        // The comparison is strict: stock 4 against 10 sold is coloured, stock 10 against 10 sold
        // is not.
        if (!(val(cell(r, col::kStock)) < val(cell(r, col::kMarked)))) continue;
        for (int c = 0; c < col::kCount; ++c) {
            // A background needs an item to hold it, so a cell without one gets an empty item
            // first.
            if (!G1_->item(r, c)) set_cell(r, c, QString());
            G1_->item(r, c)->setBackground(QColor(82, 148, 228));
        }
    }
    G1_->scrollToTop();
}

// Takes the grid rows, hidden and blank ones too, and pairs three quantities with three supplier
// codes by position. It reads cells, so a number still in Text1_ counts only after an arrow key
// has committed it.
void orders::press_process() {
    std::vector<OrderRow> rows;
    for (int r = 0; r < G1_->rowCount(); ++r)
        rows.push_back(
            OrderRow{cell(r, col::kProduct),
                     {cell(r, col::kOrd1), cell(r, col::kOrd2), cell(r, col::kOrd3)},
                     {cell(r, col::kCode1), cell(r, col::kCode2), cell(r, col::kCode3)}});
    const qint64 supplier = ui::chosen_code(Combo1_).value_or(0);
    const Outcome o = process_order(module1().data_file_path, supplier, rows, QDate::currentDate());
    if (!o.ok) {
        ui::show_outcome(o);
        return;
    }
    // Kept as the number press_print offers. Disabling the button stops the same list from being
    // stored twice; the next successful press_show enables it again.
    current_ono_ = o.code;
    Command3_->setEnabled(false);
}

// Another order's number can be typed over the one offered, which is 0 until this window has
// stored an order. An answer that yields no number ends the method without a message.
void orders::press_print() {
    const auto number = order_number_answer(
        msg::input({text::kOrderNumberQuestion, msg::kProduct, QString::number(current_ono_)}));
    if (!number) return;
    const Module1& m = module1();
    crystal_report1_.data_files.clear();
    crystal_report1_.data_files[0] = m.data_file_path;
    crystal_report1_.report_file_name = m.program_file(text::kSupOrdersLayout);
    crystal_report1_.clear_formulas(0, 10);
    crystal_report1_.selection_formula =
        QStringLiteral("{o.ono}=") + report::number_literal(static_cast<double>(*number));
    crystal_report1_.destination = report::kToPreview;
    crystal_report1_.set_action(1);
}

void orders::press_new_order() {
    Text1_->clear();
    reset_grid();
    G1_->setHorizontalHeaderItem(col::kMarked, new QTableWidgetItem(QString()));
    Combo1_->setEnabled(true);
    Combo1_->setFocus();
    Command1_->setEnabled(true);
    // If the box was checked, this fires hide_unmarked(false), which makes hidden rows visible
    // again.
    Check4_->setChecked(false);
    Check4_->setText(text::kHideUnmarked);
}

void orders::press_update_suppliers() {
    // No is the preset answer, so a stray Enter does not start the update.
    if (!msg::ask_yes(text::kAutoUpdateQuestion, msg::kProduct, msg::Answer::No, msg::Icon::None))
        return;
    ui::show_outcome(update_preference_suppliers(module1().data_file_path));
}

}  // namespace qb::purchases

QB_REGISTER_WINDOW(orders,
                   [](QWidget* main) { qb::ui::show_in_main(new qb::purchases::orders, main); })
