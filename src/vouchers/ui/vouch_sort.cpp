/*
 * Lists the vouchers of one type, for one account or all of them, on twelve month tabs, and opens
 * the current row for modification. Enter in the account box runs list, which stores the rows by
 * month in rows_ and copies them into the tables through fill. Row r of a table is entry r of that
 * month in rows_, and opening and sorting both depend on this, so the two must change together.
 * Tabs and months are numbered differently; month_of_tab and tab_of_month convert between them.
 * The event filter drives the keys, the hover label and the pop-up menu.
 */
#include "vouchers/ui/vouch_sort.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "core/messages.h"
#include "ui/frm_wait.h"
#include "ui/window_kit.h"
#include "ui/window_registry.h"
#include "vouchers/ui/open_once.h"
#include "vouchers/ui/open_voucher.h"

namespace qb::vouchers {

namespace {

constexpr int kTwips = 15;  // twips per pixel

// Return is the main key, Enter the one on the keypad.
bool is_enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

vouch_sort::vouch_sort(QWidget* main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("vouch_sort"));
    setWindowTitle(sort_text::kCaption);
    // Closing destroys the window with its rows, so the next opening builds and loads everything
    // again.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come first: the calls below use the boxes and tables made here.
    build();
    load_accounts();
    combo1_->setCurrentIndex(0);
    empty_lists();
    combo2_->setCurrentIndex(combo2_->count() > 0 ? 0 : -1);
    sstab1_->setCurrentIndex(0);
}

void vouch_sort::build() {
    auto* root = new QGridLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Select  &Voucher Type"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // An entry's position here is its index in listed_types(), and list() looks the type up by
    // that position.
    for (const ListedType& t : listed_types()) combo1_->addItem(t.caption, t.type);
    label1->setBuddy(combo1_);
    auto* label2 = new QLabel(QStringLiteral("Select  &A/c"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setEditable(true);
    // Without this, Enter could add typed text as a new entry, and list() would then find it as if
    // it were an account.
    combo2_->setInsertPolicy(QComboBox::NoInsert);
    label2->setBuddy(combo2_);
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    // A picked position is used directly as a tab number in month_chosen, so the names have to be
    // in tab order.
    combo3_->addItems(month_names());
    l_ = new QLabel(this);
    l_->setObjectName(QStringLiteral("l"));
    root->addWidget(label1, 0, 0);
    root->addWidget(combo1_, 0, 1);
    root->addWidget(label2, 0, 2);
    root->addWidget(combo2_, 0, 3);
    root->addWidget(combo3_, 0, 4);

    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    for (int tab = 0; tab < 12; ++tab) {
        // The tables and rows_ are indexed by month, 1 to 12, not by tab; the object name carries
        // the month as well.
        const int month = month_of_tab(tab);
        auto* g = new QTableWidget(0, sort_col::kCount, sstab1_);
        g->setObjectName(QStringLiteral("G1(%1)").arg(month));
        QStringList headings;
        for (const SortColumn& c : sort_columns()) headings << c.heading;
        g->setHorizontalHeaderLabels(headings);
        g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (int c = 0; c < sort_col::kCount; ++c) {
            // Widths are in twips and 0 hides the column: 1500 becomes 1500 / 15 = 100 pixels.
            // Hidden columns are still filled.
            const int w = sort_columns().at(static_cast<size_t>(c)).width;
            if (w == 0)
                g->setColumnHidden(c, true);
            else
                g->setColumnWidth(c, w / kTwips);
        }
        ui::fit_columns(g);
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        // Tracking delivers mouse moves with no button held, which the hover label needs.
        g->setMouseTracking(true);
        g->viewport()->setMouseTracking(true);
        // Mouse events of a table arrive at its viewport, not at the table itself.
        g->viewport()->installEventFilter(this);
        // The menu is opened by the filter on the right button press, so Qt's own context menu
        // handling is turned off.
        g->setContextMenuPolicy(Qt::NoContextMenu);
        g1_.at(static_cast<size_t>(month)) = g;
        sstab1_->addTab(g, month_tab_captions().at(tab));
    }
    root->addWidget(sstab1_, 1, 0, 1, 5);
    root->addWidget(l_, 2, 0, 1, 5);

    nam_ = new QMenu(this);
    nam_->setObjectName(QStringLiteral("nam"));
    auto* sorta = nam_->addAction(QStringLiteral("Sort Ascending"));
    sorta->setObjectName(QStringLiteral("mnu_sorta"));
    auto* sortd = nam_->addAction(QStringLiteral("Sort Descending"));
    sortd->setObjectName(QStringLiteral("mnu_sortd"));
    auto* opv = nam_->addAction(QStringLiteral("Open Voucher"));
    opv->setObjectName(QStringLiteral("mnu_opv"));
    connect(sorta, &QAction::triggered, this, [this] { sort(true); });
    connect(sortd, &QAction::triggered, this, [this] { sort(false); });
    connect(opv, &QAction::triggered, this, &vouch_sort::open_current);

    // activated fires for the user's choices only, not for setCurrentIndex, so setting the boxes
    // from code runs neither of these handlers.
    connect(combo1_, qOverload<int>(&QComboBox::activated), this, [this] { empty_lists(); });
    connect(combo3_, qOverload<int>(&QComboBox::activated), this, &vouch_sort::month_chosen);

    // The labels' clicks, the keys, and the lists' mouse.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void vouch_sort::load_accounts() {
    const SortAccounts accounts = sort_accounts(voucher_context());
    if (accounts.outcome.has_message()) msg::show(accounts.outcome.message);
    // With no entries the box keeps what it has; after construction that means empty, and the
    // constructor selects -1.
    if (accounts.entries.empty()) return;
    combo2_->clear();
    for (const Choice& c : accounts.entries) combo2_->addItem(c.text, c.code);
}

// Clears the stored rows and the tables together to keep them in step. The tabs stay enabled or
// disabled as they were.
void vouch_sort::empty_lists() {
    for (int m = 1; m <= 12; ++m) {
        rows_.at(static_cast<size_t>(m)).clear();
        month_list(m)->setRowCount(0);
    }
    l_->clear();
}

void vouch_sort::disable_tabs() {
    for (int tab = 0; tab < 12; ++tab) sstab1_->setTabEnabled(tab, false);
}

// Rebuilds one month's table from rows_ in the same order; the table owns the new items and
// deletes the ones they replace.
void vouch_sort::fill(int month) {
    QTableWidget* g = month_list(month);
    const auto& rows = rows_.at(static_cast<size_t>(month));
    g->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < sort_col::kCount; ++c)
            g->setItem(r, c, new QTableWidgetItem(rows.at(static_cast<size_t>(r)).value(c)));
}

void vouch_sort::list() {
    // Looked up by text because the box is editable: typed text counts only when it equals an
    // entry. Position 0 asks for every account, position 5 for that entry's code, and -1 passes
    // neither, leaving the answer to the listing call.
    const int at = combo2_->findText(combo2_->currentText(), Qt::MatchExactly);
    std::optional<qint64> account;
    if (at >= 0) account = combo2_->itemData(at).toLongLong();
    const int type = combo1_->currentIndex();
    empty_lists();
    SortedListing listing;
    {
        // Painting is held back while the tables fill. It is switched on again after the ok
        // branch, so a failed listing does not leave them frozen.
        for (int m = 1; m <= 12; ++m) month_list(m)->setUpdatesEnabled(false);
        const ui::WaitNotice wait(main_ ? main_ : this);
        listing = list_sorted_vouchers(type >= 0 ? std::optional<int>(type) : std::nullopt, at == 0,
                                       at > 0 ? account : std::nullopt, voucher_context());
        if (listing.outcome.ok) {
            // Kept from the moment of listing, so a row opens under the type it was listed with.
            // It sits inside the ok branch because at() would throw for a type of -1.
            listed_type_ = listed_types().at(static_cast<size_t>(type)).type;
            rows_ = std::move(listing.months);
            for (int m = 1; m <= 12; ++m) fill(m);
        }
        for (int m = 1; m <= 12; ++m) month_list(m)->setUpdatesEnabled(true);
    }
    if (!listing.outcome.ok) {
        if (listing.outcome.has_message()) msg::show(listing.outcome.message);
        (listing.outcome.focus == SortField::Account ? combo2_ : combo1_)->setFocus();
        return;
    }
    // A month without vouchers gets a disabled tab, which month_chosen refuses to show.
    for (int m = 1; m <= 12; ++m)
        sstab1_->setTabEnabled(tab_of_month(m), !rows_.at(static_cast<size_t>(m)).empty());
    // Stays -1 when no month has rows; the focus then remains where it was. If only tabs 2 and 5
    // are enabled, first ends as 2.
    int first = -1;
    for (int tab = 0; tab < 12 && first < 0; ++tab)
        if (sstab1_->isTabEnabled(tab)) first = tab;
    if (first >= 0) {
        combo3_->setCurrentIndex(first);
        // Called by hand because setCurrentIndex above does not emit activated.
        month_chosen(first);
        combo3_->setFocus();
    }
}

void vouch_sort::month_chosen(int tab) {
    if (tab >= 0 && tab < 12 && sstab1_->isTabEnabled(tab)) sstab1_->setCurrentIndex(tab);
}

int vouch_sort::current_month() const { return month_of_tab(sstab1_->currentIndex()); }

QTableWidget* vouch_sort::current_list() const { return month_list(current_month()); }

void vouch_sort::focus_list() {
    QTableWidget* g = current_list();
    g->setFocus();
    // An empty list takes the focus without a current cell, and open_current then returns at once.
    if (g->rowCount() > 0) g->setCurrentCell(0, 0);
}

void vouch_sort::open_current() {
    QTableWidget* g = current_list();
    const auto& rows = rows_.at(static_cast<size_t>(current_month()));
    const int r = g->currentRow();
    // currentRow is -1 when no cell is current, so both ends are checked before rows_ is indexed.
    if (r < 0 || r >= static_cast<int>(rows.size())) return;  // voucher rows only
    const RowVoucher v = row_voucher(rows.at(static_cast<size_t>(r)));
    if (v.outcome.has_message()) {
        // The row cannot give its voucher: after the message the cursor goes back to the kVno cell
        // of that row.
        msg::show(v.outcome.message);
        g->setFocus();
        g->setCurrentCell(r, sort_col::kVno);
        return;
    }
    // A row whose number is 0 opens nothing and says nothing.
    if (v.vno == 0) return;
    // The table goes along as the caller, so it gets the focus back when the right to open is
    // missing.
    open_voucher_for_modify(v.vno, listed_type_, g, sorted_list_texts(), main_);
}

// Sorts the stored rows of the shown month and refills its table. Reordering the table alone would
// make open_current pick the wrong voucher. Other months keep their order.
void vouch_sort::sort(bool ascending) {
    const int month = current_month();
    auto& rows = rows_.at(static_cast<size_t>(month));
    if (rows.empty()) return;
    sort_month(rows, sort_column_, ascending);
    fill(month);
}

bool vouch_sort::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // The lists' viewports: the hover label and the pop-up menu.
    if (auto* g = qobject_cast<QTableWidget*>(w->parentWidget()); g && w == g->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const QTableWidgetItem* item = g->itemAt(at);
            l_->setText(item ? item->text() : QString());
        } else if (event->type() == QEvent::Leave) {
            l_->clear();
        } else if (event->type() == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // The column under the mouse is remembered now, as the menu's actions carry no
            // position of their own.
            sort_column_ = g->columnAt(at.x());
            nam_->popup(g->viewport()->mapToGlobal(at));
            // Taking the press keeps it from the table, so the current row stays put and Open
            // Voucher acts on that row, not on the one under the mouse.
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (w->objectName() == QStringLiteral("Label1")) combo1_->setFocus();
        if (w->objectName() == QStringLiteral("Label2")) combo2_->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // An editable box has its own line edit, so a key meant for the account can arrive at either
    // widget.
    const bool in_account = w == combo2_ || w == combo2_->lineEdit();
    auto* month = qobject_cast<QTableWidget*>(w);
    // Tested before the account branch, so Esc closes the window without first emptying the lists.
    if (key == Qt::Key_Escape) {
        ui::close_window_frame(this);
        return true;
    }
    if (in_account) {
        // Any key empties the lists; Enter lists afresh.
        empty_lists();
        for (int m = 1; m <= 12; ++m) month_list(m)->setUpdatesEnabled(false);
        // Old results no longer fit the account being typed, so every tab is shut until list()
        // enables the months that have rows.
        disable_tabs();
        combo3_->setCurrentIndex(-1);
        for (int m = 1; m <= 12; ++m) month_list(m)->setUpdatesEnabled(true);
        // Comes after the emptying, so the new listing starts from disabled tabs and no chosen
        // month.
        if (is_enter(key)) {
            list();
            return true;
        }
        if (key == Qt::Key_F8) {
            focus_list();
            return true;
        }
        return false;
    }
    if (month) {
        if (is_enter(key)) {
            open_current();
            return true;
        }
        // F8 goes from a list to the tab bar, and from the tab bar back to the list through the
        // test further down.
        if (key == Qt::Key_F8) {
            sstab1_->tabBar()->setFocus();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_F8 && (w == combo1_ || w == sstab1_ || w == sstab1_->tabBar())) {
        focus_list();
        return true;
    }
    // Reached by the type and month boxes and the tab bar: there Enter moves on as Tab does, while
    // in the account box and the lists it has been used already.
    if (is_enter(key)) {
        ui::focus_next(w);
        return true;
    }
    return false;
}

}  // namespace qb::vouchers

QB_REGISTER_WINDOW(vouch_sort, [](QWidget* main) {
    // main is captured because the window keeps it: vouchers are opened in it and the wait notice
    // is shown over it.
    qb::vouchers::open_once<qb::vouchers::vouch_sort>(
        QStringLiteral("vouch_sort"), main, [main] { return new qb::vouchers::vouch_sort(main); });
})
