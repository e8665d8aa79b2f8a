/*
 * Shows a modal grid of shortcuts and opens the window the user picks. The static open runs the
 * dialog; fill builds the cells from short_menu_cell, paint_current moves the highlight, and
 * activate stores the choice in chosen_ and ends the dialog. A click and Enter both end in
 * activate, so the same checks hold for mouse and keyboard.
 */
#include "shell/ui/det_menu.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/menu_tree.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace {

const QColor kCurrent(192, 192, 255);
const QColor kHeading(64, 0, 64);
// Divides the column widths given in twips: 2800 becomes 186 pixels and 3200 becomes 213.
constexpr int kTwipsPerPixel = 15;

}  // namespace

det_menu::det_menu(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("det_menu"));
    setWindowTitle(QStringLiteral("Short Menu"));
    auto* lay = new QVBoxLayout(this);
    Label1_ = new QLabel(QStringLiteral("Short M e n u"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1_->font();
    f.setBold(true);
    f.setPointSize(14);
    Label1_->setFont(f);
    Label1_->setAlignment(Qt::AlignCenter);
    lay->addWidget(Label1_);

    Grid1_ = new QTableWidget(kShortMenuRows, kShortMenuColumns, this);
    Grid1_->setObjectName(QStringLiteral("Grid1"));
    Grid1_->horizontalHeader()->hide();
    Grid1_->verticalHeader()->hide();
    Grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1_->setSelectionMode(QAbstractItemView::NoSelection);
    Grid1_->setShowGrid(false);
    const int widths[kShortMenuColumns] = {10, 2800, 3200, 3220};
    // The first column, 10 twips wide, would come to 0 by integer division, so it is raised to 1
    // pixel.
    for (int c = 0; c < kShortMenuColumns; ++c)
        Grid1_->setColumnWidth(c, std::max(1, widths[c] / kTwipsPerPixel));
    ui::fit_columns(Grid1_);
    Grid1_->installEventFilter(this);
    lay->addWidget(Grid1_);
    connect(Grid1_, &QTableWidget::cellClicked, this, &det_menu::activate);
    // Connected before fill, so that the first setCurrentCell there already paints its cell.
    connect(Grid1_, &QTableWidget::currentCellChanged, this, &det_menu::paint_current);
    resize(660, 560);
    fill();
}

void det_menu::fill() {
    for (int r = 0; r < kShortMenuRows; ++r) {
        for (int c = 0; c < kShortMenuColumns; ++c) {
            // An item is made for empty cells too, because paint_current can colour a cell only if
            // it has an item.
            auto* it = new QTableWidgetItem;
            it->setBackground(Qt::white);
            if (const ShortMenuCell* cell = short_menu_cell(r, c)) {
                it->setText(cell->text);
                // An item the user may not open is shown as a disabled menu item is.
                if (!cell->heading() && !ui::may_open_window(cell->opens))
                    it->setForeground(Qt::gray);
                if (cell->heading()) {
                    QFont f = it->font();
                    f.setPointSize(8);
                    f.setUnderline(true);
                    it->setFont(f);
                    it->setForeground(kHeading);
                }
            }
            Grid1_->setItem(r, c, it);
        }
    }
    // Must come after the loops: the signal it raises paints the starting cell, which needs its
    // item in place.
    Grid1_->setCurrentCell(3, 1);
}

// Restores the cell being left to white and colours the one entered. On the first move there is no
// previous cell (-1, -1), so item returns null and that half is skipped.
void det_menu::paint_current(int row, int column, int previous_row, int previous_column) {
    if (QTableWidgetItem* p = Grid1_->item(previous_row, previous_column))
        p->setBackground(Qt::white);
    if (QTableWidgetItem* c = Grid1_->item(row, column)) c->setBackground(kCurrent);
}

void det_menu::activate(int row, int column) {
    const ShortMenuCell* cell = short_menu_cell(row, column);
    // Headings, empty cells, windows not part of the program and windows the
    // user may not open do nothing.
    if (!cell || cell->heading() || !ui::may_open_window(cell->opens)) return;
    // Only the name is kept here; open shows the window once exec has returned.
    chosen_ = cell->opens;
    accept();
}

// Sees the grid's keys before the grid does. Enter is consumed even on a heading or an empty cell,
// so it never travels on to the dialog.
bool det_menu::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Grid1_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate(Grid1_->currentRow(), Grid1_->currentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void det_menu::open(QWidget* main) {
    QString window;
    {
        det_menu d(main);
        d.exec();
        // The name is copied out because chosen returns a reference into the dialog, which is
        // destroyed at the end of this block. After Esc it is still empty and nothing is opened.
        window = d.chosen();
    }
    // The short menu is closed first, then the window is shown.
    if (!window.isEmpty()) ui::open_window(window, main);
}

}  // namespace qb::shell

QB_REGISTER_WINDOW(det_menu, [](QWidget* main) { qb::shell::det_menu::open(main); })
