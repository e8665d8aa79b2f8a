/*
 * Runs the window that shows, unfolds and prints a balance sheet or profit-and-loss account. Show
 * stores a StatementRun in run_ and copies its two grids into upper_ and lower_, the working rows
 * that Explore and Hide change and show_grid then redraws. Print works from run_ alone, so it
 * needs a successful Show first. clicked_grid_ remembers which grid was pressed last, and the
 * window title decides which statement is built.
 */
#include "ledgers/ui/Breports.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/module1.h"
#include "ledgers/balances_text.h"
#include "ledgers/ui/print_window_kit.h"
#include "ui/date_box.h"
#include "ui/entry_conventions.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::ledgers {

namespace t = text;

namespace {

// Since the window deletes itself on close, a plain pointer would be left dangling; QPointer turns
// null when the window goes.
QPointer<Breports>& open_window() {
    static QPointer<Breports> w;
    return w;
}

// Fifteen twips make one pixel at 96 dots per inch. The division drops the remainder: 1900 twips
// give 126 pixels.
int px(int twips) { return twips / 15; }

QTableWidget* make_grid(QWidget* parent, const QString& name, int columns) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setColumnCount(columns);
    // Headings come as row 0 of the data, so the table's own headers would only repeat or crowd
    // them.
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

void set_cell(QTableWidget* g, int row, int column, const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    // The table takes ownership of the item and deletes the one it replaces, so redrawing the same
    // cell does not leak.
    g->setItem(row, column, item);
}

}  // namespace

Breports::Breports(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Breports"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(t::kBalanceSheet);

    auto* Label3 = new QLabel(QStringLiteral("Assets"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* Label4 = new QLabel(QStringLiteral("Liabilitites"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Grid1_ = make_grid(this, QStringLiteral("Grid1"), 4);
    Grid2_ = make_grid(this, QStringLiteral("Grid2"), 4);
    for (QTableWidget* g : {Grid1_, Grid2_}) {
        g->setColumnWidth(0, px(1900));
        g->setColumnWidth(1, px(3700));
        g->setColumnWidth(2, px(1200));
        // The fourth column carries the account code, which Explore needs but the user is not
        // shown.
        g->setColumnHidden(3, true);
    }
    // The headings and one empty row until the first Show.
    upper_ = lower_ = build_statement(StatementKind::BalanceSheet, BalancesAsOn{}).upper;
    show_grid(Grid1_, upper_);
    show_grid(Grid2_, lower_);
    Grid1_->setFixedSize(px(7200), px(3000));
    Grid2_->setFixedSize(px(7200), px(2760));
    Grid3_ = make_grid(this, QStringLiteral("Grid3"), 2);
    Grid3_->setRowCount(5);
    // Wide and high enough for its five rows of amounts without scrolling.
    const int column =
        std::max(px(1060), fontMetrics().horizontalAdvance(QStringLiteral("#########0.00")) + 8);
    const int row = fontMetrics().height() + 6;
    Grid3_->verticalHeader()->setDefaultSectionSize(row);
    Grid3_->setColumnWidth(0, column);
    Grid3_->setColumnWidth(1, column);
    Grid3_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid3_->setFixedSize(2 * column + 2 * Grid3_->frameWidth(), 5 * row + 2 * Grid3_->frameWidth());
    set_cell(Grid3_, 0, 0, QStringLiteral("Assets"), true);
    set_cell(Grid3_, 0, 1, QStringLiteral("Liabilities"), true);

    tex_ = ui::make_date_box(this, QStringLiteral("tex"));
    Command1_ = ui::make_button(this, QStringLiteral("Command1"), t::kShowFirst);
    Command2_ = ui::make_button(this, QStringLiteral("Command2"), QStringLiteral("Print"));
    auto* Command3 = ui::make_button(this, QStringLiteral("Command3"), QStringLiteral("Explore"));
    auto* Command4 = ui::make_button(this, QStringLiteral("Command4"), QStringLiteral("Hide"));
    // Print prints what this window built: nothing before the first Show.
    Command2_->setEnabled(false);
    auto* Text1 = new QPlainTextEdit(t::kStatementNotes, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFixedWidth(Grid3_->width());

    auto* left = new QVBoxLayout;
    left->addWidget(Label3);
    left->addWidget(Grid1_);
    left->addWidget(Label4);
    left->addWidget(Grid2_);
    auto* right = new QVBoxLayout;
    right->addWidget(Grid3_);
    auto* show_row = new QHBoxLayout;
    show_row->addWidget(tex_);
    show_row->addWidget(Command1_);
    right->addLayout(show_row);
    right->addWidget(Command2_);
    auto* fold_row = new QHBoxLayout;
    fold_row->addWidget(Command3);
    fold_row->addWidget(Command4);
    right->addLayout(fold_row);
    right->addWidget(Text1);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(left);
    lay->addLayout(right);

    connect(Command1_, &QPushButton::clicked, this, &Breports::show_statement);
    connect(Command2_, &QPushButton::clicked, this, &Breports::print);
    connect(Command3, &QPushButton::clicked, this, &Breports::explore_group);
    connect(Command4, &QPushButton::clicked, this, &Breports::hide_group);
    // Pressing a button says nothing about which grid is meant, so the last grid pressed is noted
    // here for Explore and Hide.
    connect(Grid1_, &QTableWidget::cellPressed, this, [this] { clicked_grid_ = 1; });
    connect(Grid2_, &QTableWidget::cellPressed, this, [this] { clicked_grid_ = 2; });
    print_ui::install_keys(this);
}

// The title serves as the window's state: any title other than kProfitAndLoss means the balance
// sheet. Changing the title therefore changes what the next Show builds, while a run already shown
// keeps its own kind.
StatementKind Breports::kind() const {
    return windowTitle() == t::kProfitAndLoss ? StatementKind::ProfitAndLoss
                                              : StatementKind::BalanceSheet;
}

// Redraws a table from its rows and puts the current cell back, so the user stays on the same
// group after unfolding or folding. If the table has shrunk past that row, say from 12 rows to 9
// with row 10 current, the old position is not restored.
void Breports::show_grid(QTableWidget* view, const Grid& rows) {
    const int row = view->currentRow(), column = view->currentColumn();
    view->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const GridRow& g = rows[static_cast<size_t>(r)];
        for (int c = 0; c < 4; ++c) set_cell(view, r, c, g.cells[static_cast<size_t>(c)], c == 2);
        // Rows without a height of their own are reset on purpose. Unfolding shifts the contents
        // down, and a table row that held a tall total would otherwise stay tall under an ordinary
        // account.
        if (g.height > 0)
            view->setRowHeight(r, px(g.height));
        else
            view->setRowHeight(r, view->verticalHeader()->defaultSectionSize());
    }
    if (row >= 0 && row < view->rowCount()) view->setCurrentCell(row, column);
}

void Breports::show_summary() {
    for (int r = 1; r <= 4; ++r)
        for (int c = 0; c < 2; ++c)
            set_cell(Grid3_, r, c,
                     run_ ? run_->statement.summary[static_cast<size_t>(r)][static_cast<size_t>(c)]
                          : QString(),
                     true);
}

void Breports::show_statement() {
    const QString caption = Command1_->text();
    Command1_->setText(t::kWait);
    // Lets the wait caption be painted before the reading blocks the window. User input is left
    // out so that a second click cannot start another Show inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Filled apart from run_, so that a refused or failed Show leaves the earlier figures, grids
    // and Print as they were.
    StatementRun run;
    const Module1& m = module1();
    const StatementOutcome o =
        build_balance_sheet(tex_->text(), m.fy_end, kind(), m.data_file_path, &run);
    if (!o.ok) {
        Command1_->setText(caption);  // a refused date leaves the button as it was
        ui::show_outcome(o);
        if (o.focus == StatementField::Date) tex_->setFocus();
        return;
    }
    run_ = std::move(run);
    // Copies, because Explore and Hide edit these rows while the run keeps the statement as it was
    // built. They are taken from run_, since the local run has been moved from.
    upper_ = run_->statement.upper;
    lower_ = run_->statement.lower;
    show_grid(Grid1_, upper_);
    show_grid(Grid2_, lower_);
    show_summary();
    Command2_->setEnabled(true);
    Command1_->setText(t::kShow);
}

// Must choose by the same test as chosen_rows, or a redraw would put one grid's rows into the
// other; every value but 1 means the lower grid.
QTableWidget* Breports::chosen_view() const { return clicked_grid_ == 1 ? Grid1_ : Grid2_; }
Grid& Breports::chosen_rows() { return clicked_grid_ == 1 ? upper_ : lower_; }

void Breports::explore_group() {
    QTableWidget* view = chosen_view();
    Grid& rows = chosen_rows();
    // Stands in before the first Show: it has no accounts, so a group that is found unfolds to
    // nothing.
    const StatementRun empty;
    const Outcome o =
        ledgers::explore(module1().data_file_path, run_ ? *run_ : empty, clicked_grid_ == 1 ? 1 : 2,
                         std::max(view->currentRow(), 0), std::max(view->currentColumn(), 0), rows);
    if (!ui::show_outcome(o)) return;
    show_grid(view, rows);
}

void Breports::hide_group() {
    QTableWidget* view = chosen_view();
    Grid& rows = chosen_rows();
    // Both row and column are passed, because the text of the current cell itself is looked up as
    // the group name; an amount or an empty cell does not stand for its group.
    const Outcome o = ledgers::hide(module1().data_file_path, std::max(view->currentRow(), 0),
                                    std::max(view->currentColumn(), 0), rows);
    if (!ui::show_outcome(o)) return;
    show_grid(view, rows);
}

void Breports::print() {
    // Guards the case the disabled button normally prevents. Once there is a run, its own date is
    // printed, even if the date box has been changed since.
    if (!run_) return;
    const Module1& m = module1();
    if (!ui::show_outcome(prepare_statement_print(*run_, m.data_file_path, m.program_dir, crpt_)))
        return;
    // Comes last, because the report reads the lines and settings that prepare_statement_print has
    // just put in place.
    crpt_.set_action(1);
}

void Breports::open(QWidget* main) {
    print_ui::open_once<Breports>(open_window(), main, [] { return new Breports; });
}

}  // namespace qb::ledgers

QB_REGISTER_WINDOW(Breports, [](QWidget* main) { qb::ledgers::Breports::open(main); })
