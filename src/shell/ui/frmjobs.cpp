/*
 * Lists unfinished entries in a table that can be reloaded with the button and sorted by clicking
 * a column heading. show_entries refills the table from the data file, and sort_and_merge orders
 * it and joins equal neighbours into one tall cell. Both first remove the joins left by an earlier
 * sort, because spans belong to table positions and not to the data.
 */
#include "shell/ui/frmjobs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/admin_text.h"
#include "shell/ui/admin_window.h"
#include "shell/unfinished_entries.h"
#include "ui/network_status.h"
#include "ui/outcome_box.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace t = admin_text;

namespace {

// Stores the value with its own type instead of as text, so numbers sort as numbers: 2 comes
// before 10, where text would put 10 first.
QTableWidgetItem* cell(const QVariant& value) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    return item;
}

}  // namespace

frmjobs::frmjobs(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmjobs"));
    setWindowTitle(t::kJobsCaption);
    auto* lay = new QVBoxLayout(this);
    g1_ = new QTableWidget(0, 4, this);
    g1_->setObjectName(QStringLiteral("g1"));
    g1_->setHorizontalHeaderLabels({QStringLiteral("S.No"), QStringLiteral("User Name"),
                                    QStringLiteral("Type"), QStringLiteral("ID NO")});
    g1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g1_->verticalHeader()->hide();
    ui::fit_columns(g1_);
    lay->addWidget(g1_);
    Command1_ = new QPushButton(t::kShow, this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    lay->addWidget(Command1_);
    connect(Command1_, &QPushButton::clicked, this, &frmjobs::show_entries);
    connect(g1_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmjobs::sort_and_merge);
    for (QWidget* w : {static_cast<QWidget*>(g1_), static_cast<QWidget*>(Command1_)})
        w->installEventFilter(this);
    // The list is read while the window is being built, so an error box can appear before the
    // window does.
    show_entries();
}

// Handles keys for the table and the button: Esc closes the frame, F8 goes to the first row, and
// Enter moves from the table to the button. A second Enter then reloads the list.
bool frmjobs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        ui::close_window_frame(this);
        return true;
    }
    if (key == Qt::Key_F8) {
        g1_->setFocus();
        // On an empty table F8 just moves the focus.
        if (g1_->rowCount() > 0) g1_->selectRow(0);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (watched == Command1_) {
            Command1_->click();
        } else {
            Command1_->setFocus();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmjobs::show_entries() {
    g1_->clearSpans();
    g1_->setRowCount(0);
    const UnfinishedEntries list =
        list_unfinished_entries(module1().data_file_path, ui::status_line_retry(nullptr));
    // After a failed read the table stays empty, so old rows are not mistaken for current ones.
    if (!ui::show_outcome(list.outcome)) return;
    // The rows must exist before setItem is called, as the table has no place for an item outside
    // its size.
    g1_->setRowCount(static_cast<int>(list.rows.size()));
    int row = 0;
    for (const UnfinishedEntry& e : list.rows) {
        g1_->setItem(row, 0, cell(e.serial));
        g1_->setItem(row, 1, cell(e.user_name));
        g1_->setItem(row, 2, cell(e.kind));
        g1_->setItem(row, 3, cell(e.srno));
        ++row;
    }
}

void frmjobs::sort_and_merge(int column) {
    // Must come before sorting, or the old spans would cover rows that now hold other values.
    g1_->clearSpans();
    g1_->sortItems(column, Qt::AscendingOrder);
    // Equal neighbouring cells of the sorted column become one.
    const int rows = g1_->rowCount();
    // Walks the column in runs of equal values. For A, A, B the first run has start 0 and end 2
    // and gets a span of two rows; the next has start 2 and end 3 and gets none.
    for (int start = 0; start < rows;) {
        int end = start + 1;
        const QTableWidgetItem* first = g1_->item(start, column);
        // A missing item ends the run, so cells without data are never joined.
        while (end < rows && first && g1_->item(end, column) &&
               g1_->item(end, column)->data(Qt::DisplayRole) == first->data(Qt::DisplayRole))
            ++end;
        if (end - start > 1) g1_->setSpan(start, column, end - start, 1);
        // Continuing at the end of the run keeps spans from overlapping and moves on by at least
        // one row, so the loop ends.
        start = end;
    }
}

}  // namespace qb::shell

QB_REGISTER_WINDOW(frmjobs,
                   [](QWidget* main) { qb::ui::show_in_main(new qb::shell::frmjobs, main); });
