/*
 * Runs the main window: it turns the menu tree into actions, opens the chosen windows in an MDI
 * area, and keeps a ticker strip and a shared clock going. The constructor only builds the
 * widgets; the first show event calls load(), which applies the rights and starts the clock. A
 * triggered action is looked up by name and goes through on_item(), which opens a window, prints,
 * or calls a command of this class. Names are the link throughout: actions_, menus_ and
 * find_window() all work by object name. Closing is refused until the program has been marked as
 * ended.
 */
#include "shell/ui/MDIForm1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/module1.h"
#include "shell/direct_prints.h"
#include "shell/login.h"
#include "shell/menu_settings.h"
#include "shell/messages.h"
#include "shell/rights.h"
#include "station/shared_clock.h"
#include "ui/network_status.h"
#include "ui/program_end.h"
#include "ui/report_preview.h"
#include "ui/window_registry.h"

namespace qb::shell {

namespace {

// Heights of the ticker strip, from the window's design measures in twips.
constexpr int kTwipsPerPixel = 15;
// Integer division drops the remainder: 286 / 15 gives 19 pixels, 252 / 15 gives 16, 6650 / 15
// gives 443 and 300 / 15 gives 20. The toggle limit must lie between the low and the high strip,
// as 20 does between 19 and 443, because the height alone tells which state the strip is in.
constexpr int kStripLow = 286 / kTwipsPerPixel;
constexpr int kListLow = 252 / kTwipsPerPixel;
constexpr int kStripHigh = 6650 / kTwipsPerPixel;
constexpr int kStripToggleLimit = 300 / kTwipsPerPixel;

// Both intervals are in milliseconds, as QTimer takes them.
constexpr int kTickerInterval = 1500;
constexpr int kClockInterval = 2000;

const QString kBack = QStringLiteral("BACK");

QString ticker_item(TickerKind kind) {
    switch (kind) {
        case TickerKind::Expiry:
            return menu::kExpiry;
        case TickerKind::Short:
            return menu::kShort;
        case TickerKind::Excess:
            return menu::kExcess;
    }
    // Reached only by a value outside the enum; callers test the action they look up, so an
    // unknown name is passed over.
    return {};
}

}  // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // From here on every window opens by the right of its menu item, whoever opens it.
    install_window_rights();

    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    Picture1_ = new QWidget(central);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    auto* strip_lay = new QHBoxLayout(Picture1_);
    strip_lay->setContentsMargins(0, 0, 0, 0);
    List1_ = new QListWidget(Picture1_);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setFixedHeight(kListLow);
    List1_->installEventFilter(this);
    // Mouse presses arrive at the viewport of a list, while focus events arrive at the list
    // itself, so both are watched.
    List1_->viewport()->installEventFilter(this);
    strip_lay->addWidget(List1_);
    Picture1_->setFixedHeight(kStripLow);
    Picture1_->hide();
    lay->addWidget(Picture1_);

    area_ = new QMdiArea(central);
    area_->setObjectName(QStringLiteral("area"));
    ui::set_report_preview_area(area_);
    lay->addWidget(area_, 1);

    Picture4_ = new QWidget(central);
    Picture4_->setObjectName(QStringLiteral("Picture4"));
    auto* p4 = new QHBoxLayout(Picture4_);
    p4->setContentsMargins(6, 2, 6, 2);
    auto* maker = new QLabel(text::kMaker, Picture4_);
    maker->setObjectName(QStringLiteral("Label1"));
    auto* slogan = new QLabel(QStringLiteral("  Experience  The  Best !"), Picture4_);
    slogan->setObjectName(QStringLiteral("Label2"));
    p4->addWidget(maker);
    p4->addWidget(slogan);
    p4->addStretch(1);
    lay->addWidget(Picture4_);
    setCentralWidget(central);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1_, &QTimer::timeout, this, &MDIForm1::scroll_ticker);
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(kClockInterval);
    connect(Timer2_, &QTimer::timeout, this, &MDIForm1::tick_clock);

    build_menus();
    // Alt pressed and let go alone opens the menu bar too: it reaches the bar
    // from windows that keep F10 for themselves.
    qApp->installEventFilter(this);
    reset_again_ = new QShortcut(QKeySequence(QStringLiteral("Alt+Backspace")), this);
    // Stays off until reset_menu() has hidden its items; before that the menu item itself is there
    // to be chosen.
    reset_again_->setEnabled(false);
    connect(reset_again_, &QShortcut::activated, this, &MDIForm1::reset_menu);

    module1().bill_print_format = 1;
    resize(1024, 720);
}

// ------------------------------------------------------------------ menus

void MDIForm1::build_menus() {
    for (const MenuItem& top : menu_tree()) {
        QMenu* m = menuBar()->addMenu(top.caption);
        // The menu and the action that stands for it in the bar are separate objects, so both get
        // the name. Menus are kept in menus_ and plain items in actions_, so item() does not find
        // a sub-menu.
        m->setObjectName(top.name);
        m->menuAction()->setObjectName(top.name);
        menus_.insert(top.name, m);
        add_items(m, top.items);
    }
}

void MDIForm1::add_items(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& it : items) {
        if (it.kind == MenuKind::Submenu) {
            QMenu* sub = menu->addMenu(it.caption);
            sub->setObjectName(it.name);
            sub->menuAction()->setObjectName(it.name);
            menus_.insert(it.name, sub);
            // Calls itself for each nested menu, so the tree may be of any depth; leaf items are
            // connected in the innermost call.
            add_items(sub, it.items);
            continue;
        }
        QAction* a = menu->addAction(it.caption);
        a->setObjectName(it.name);
        if (!it.shortcut.isEmpty()) a->setShortcut(QKeySequence(it.shortcut));
        a->setCheckable(it.checkable);
        a->setVisible(it.visible);
        // Copied into the lambda, because the loop's reference is gone by the time the action is
        // triggered. The entry is then looked up afresh by this name.
        const QString name = it.name;
        connect(a, &QAction::triggered, this, [this, name] {
            if (const MenuItem* m = find_menu_item(name)) on_item(*m);
        });
        actions_.insert(it.name, a);
    }
}

QAction* MDIForm1::item(const QString& name) const { return actions_.value(name, nullptr); }
QMenu* MDIForm1::submenu(const QString& name) const { return menus_.value(name, nullptr); }

void MDIForm1::choose(const QString& name) {
    QAction* a = item(name);
    // trigger() also flips the mark of a checkable item, so the handlers that read isChecked() see
    // the same state as after a click.
    if (a && a->isEnabled()) a->trigger();
}

void MDIForm1::apply_states() {
    const bool super = module1().is_super_user();
    for (const MenuItem* m : all_menu_items()) {
        QAction* a = item(m->name);
        // Sub-menus have no entry in actions_ and are passed over here.
        if (!a) continue;
        if (m->kind == MenuKind::Unreachable) {
            a->setVisible(false);
            a->setEnabled(false);
            continue;
        }
        const bool allowed = item_allowed(rights_, m->name, super);
        // An item whose window or command is not part of the program yet stays disabled.
        bool present = true;
        if (!m->opens.isEmpty()) present = ui::has_window(m->opens);
        // A command opens a window under its own name, so that name is tested instead of `opens`.
        if (m->kind == MenuKind::Command) present = ui::has_window(m->name);
        // The right shows in one of two ways: such an item disappears when it is not allowed,
        // while other items stay visible but grey. An allowed item of this kind whose window is
        // absent is visible and grey.
        if (m->hidden_by_right) {
            a->setVisible(allowed);
            a->setEnabled(present);
        } else {
            a->setEnabled(allowed && present);
        }
    }
}

// ------------------------------------------------------------------ load

void MDIForm1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // A window can be shown many times, for instance after being hidden; the load belongs to the
    // first time only.
    if (!loaded_) load();
}

void MDIForm1::load() {
    if (loaded_) return;
    // Set before the work starts, so that a second call made while the load is still running
    // returns at once.
    loaded_ = true;
    Module1& m = module1();
    station::reset_shared_clock(m.program_dir, QDateTime::currentDateTime(), ui::painting_retry());
    m.bill_print_format = 1;
    if (QMenu* ref = submenu(menu::kReference)) ref->menuAction()->setVisible(true);
    // apply_states() reads rights_, so the rights must be worked out first. The user's rights row
    // must already be in module1() when the window is first shown.
    rights_ = apply_rights(m.rights_row, m.is_super_user(), m);
    apply_states();
    // Started last, so the first advance comes one interval, 2000 ms, after the clock was reset.
    Timer2_->start();
}

void MDIForm1::tick_clock() {
    // Should another timeout arrive while a slow advance is still running, that tick is dropped
    // instead of starting a second advance inside the first.
    if (clock_busy_) return;
    clock_busy_ = true;
    station::advance_shared_clock(module1().program_dir, QDateTime::currentDateTime(),
                                  ui::painting_retry());
    clock_busy_ = false;
}

// ------------------------------------------------------------------ items

void MDIForm1::on_item(const MenuItem& m) {
    // Only local items leave the switch by break and are matched by name below; the other kinds
    // are finished inside it. A local item with no matching name does nothing.
    switch (m.kind) {
        case MenuKind::Window:
            open_item_window(m);
            return;
        case MenuKind::Command:
            ui::open_window(m.name, this);
            return;
        case MenuKind::Print:
            if (const auto p = direct_print_of(m.name)) run_direct_print(*p, crpt1_, module1());
            return;
        case MenuKind::Submenu:
        case MenuKind::Unreachable:
            return;
        case MenuKind::Local:
            break;
    }
    if (m.name == menu::kExit) {
        close();
    } else if (m.name == menu::kExpiry) {
        toggle_ticker(TickerKind::Expiry);
    } else if (m.name == menu::kShort) {
        toggle_ticker(TickerKind::Short);
    } else if (m.name == menu::kExcess) {
        toggle_ticker(TickerKind::Excess);
    } else if (m.name == menu::kSubstitutes) {
        // The action has toggled its mark already.
        module1().show_substitutes = flag(item(m.name)->isChecked());
    } else if (m.name == menu::kSignature) {
        signature_options();
    } else if (m.name == menu::kVatReadiness) {
        vat_readiness();
    } else if (m.name == menu::kBalanceSheet) {
        statement(true);
    } else if (m.name == menu::kProfitLoss) {
        statement(false);
    } else if (m.name == menu::kResetMenu) {
        reset_menu();
    }
}

void MDIForm1::open_item_window(const MenuItem& m) {
    // Closed before the opening, so that the new window starts fresh and is not mistaken for the
    // old one.
    if (!m.close_first.isEmpty()) close_window(m.close_first);
    if (m.how == OpenHow::Filter) {
        Module1& s = module1();
        // Set before the window opens, so that it is in place when the window is built. Whatever
        // is not exactly kTrue becomes kFalse.
        s.report_filter = s.unaccounted_on == kTrue ? kTrue : kFalse;
    }
    if (!ui::open_window(m.opens, this)) return;
    place(m.opens, m.how);
    if (m.name == QStringLiteral("mnu_salregular")) {
        if (QWidget* w = find_window(m.opens)) w->setWindowTitle(QStringLiteral("Sales Reports"));
    }
}

// The name may sit on the MDI frame or on the widget inside it; the inner widget is returned when
// there is one. MDI children are found even while hidden, which reset_menu() relies on, but
// top-level windows only while visible.
QWidget* MDIForm1::find_window(const QString& name) const {
    for (QMdiSubWindow* s : area_->subWindowList()) {
        if (s->objectName() == name) return s->widget() ? s->widget() : s;
        if (s->widget() && s->widget()->objectName() == name) return s->widget();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void MDIForm1::close_window(const QString& name) {
    QWidget* w = find_window(name);
    if (!w) return;
    // The frame has to go, not just its content, so the parent is tested. A top-level window has
    // no such parent and is simply closed.
    if (auto* s = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        s->close();
        // Gone at once, so that the fresh window opened next is the one found.
        if (area_->subWindowList().contains(s)) area_->removeSubWindow(s);
        // Deletion waits for the event loop, so that a handler of the closing window that is still
        // running does not lose its object.
        s->deleteLater();
    } else {
        w->close();
    }
}

void MDIForm1::place(const QString& window, OpenHow how) {
    QWidget* w = find_window(window);
    if (!w) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* frame = sub ? static_cast<QWidget*>(sub) : w;
    switch (how) {
        case OpenHow::ShowNoFront:
        case OpenHow::Modal:
            // Returns before raise() below, so these windows keep the place and the stacking order
            // they opened with.
            return;
        case OpenHow::Maximised:
            frame->showMaximized();
            break;
        case OpenHow::TopLeft:
            frame->move(0, 0);
            break;
        case OpenHow::Show:
        case OpenHow::Filter:
            break;
    }
    frame->raise();
    if (sub) area_->setActiveSubWindow(sub);
}

// ------------------------------------------------------------------ ticker

void MDIForm1::toggle_ticker(TickerKind kind) {
    const QString own = ticker_item(kind);
    QAction* mine = item(own);
    // The action has toggled its own mark: unmarked now means it was marked.
    if (mine && !mine->isChecked()) {
        Picture1_->hide();
        Timer1_->stop();
        return;
    }
    for (TickerKind k : {TickerKind::Expiry, TickerKind::Short, TickerKind::Excess}) {
        // setChecked() does not emit triggered, so changing the other marks does not run this
        // method again.
        if (QAction* a = item(ticker_item(k))) a->setChecked(k == kind);
    }
    List1_->clear();
    List1_->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: white; }")
                              .arg(ticker_colour(kind).name()));
    if (kind != TickerKind::Expiry) Picture1_->show();

    // Read on a worker thread: the window keeps painting meanwhile, also while
    // another station holds the file.
    const TickerList list = ticker_list_while(
        kind, module1().data_file_path, QDate::currentDate(),
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    List1_->addItems(list.lines);
    if (kind == TickerKind::Expiry) {
        // A notice or a failure is left standing still with its first line current; only a real
        // expiry list is set scrolling.
        if (list.empty_notice || list.failed) {
            Timer1_->stop();
            if (List1_->count() > 0) List1_->setCurrentRow(0);
        } else {
            Timer1_->start(kTickerInterval);
        }
        Picture1_->show();
    }
}

void MDIForm1::scroll_ticker() {
    const int n = List1_->count();
    // Also keeps the remainder below from dividing by zero.
    if (n == 0) return;
    // Wraps around, and starts correctly from no current row: with three lines the rows run from
    // -1 to 0, 1, 2 and back to 0.
    const int next = (List1_->currentRow() + 1) % n;
    List1_->setCurrentRow(next);
    List1_->scrollToItem(List1_->item(next), QAbstractItemView::PositionAtTop);
}

void MDIForm1::open_menu_bar() {
    for (QAction* a : menuBar()->actions())
        if (a->isVisible() && a->isEnabled() && a->menu()) {
            menuBar()->setActiveAction(a);
            return;
        }
}

void MDIForm1::keyPressEvent(QKeyEvent* e) {
    // F10 with a modifier, such as Shift+F10, keeps its usual handling.
    if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier) {
        open_menu_bar();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Installed on the application as well as on the list and its viewport, so events of those two can
// pass here twice. The focus branches give the same result when repeated; the right-click branch
// must not run twice and therefore uses up its event.
bool MDIForm1::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride ||
        type == QEvent::KeyRelease) {
        // A key is seen again by each parent it is handed on to, and a key
        // that makes a shortcut comes only as its shortcut override.
        if (!watched->isWidgetType()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Holding a key down sends repeats, which say nothing new about whether Alt was pressed
        // alone.
        if (k->isAutoRepeat()) return false;
        if (type != QEvent::KeyRelease) {
            // Alt down sets the flag and another key clears it: Alt, then F, then letting go of
            // Alt opens nothing, while Alt pressed and let go alone opens the menu bar.
            alt_alone_ = k->key() == Qt::Key_Alt && (k->modifiers() & ~Qt::AltModifier) == 0;
        } else if (k->key() == Qt::Key_Alt && alt_alone_) {
            // Cleared before the menu opens, because the same release is seen again at the parent
            // widgets.
            alt_alone_ = false;
            // The filter sees keys of the whole application, so the bar opens only when this
            // window is active and no popup or modal window is in front.
            if (QApplication::activeWindow() == this && !QApplication::activePopupWidget() &&
                !QApplication::activeModalWidget())
                open_menu_bar();
        }
        return false;
    }
    if (watched == List1_ && e->type() == QEvent::FocusIn) {
        // The list holds still while the user is in it; losing the focus shrinks the strip again
        // and restarts the scrolling.
        Timer1_->stop();
    } else if (watched == List1_ && e->type() == QEvent::FocusOut) {
        Picture1_->setFixedHeight(kStripLow);
        List1_->setFixedHeight(kListLow);
        Timer1_->start(kTickerInterval);
    } else if ((watched == List1_ || watched == List1_->viewport()) &&
               e->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // At 19 pixels the strip is below the limit of 20 and grows to 443; at 443 it goes back to
        // 19. The list needs its own fixed height changed too, since the layout cannot stretch it.
        if (Picture1_->height() < kStripToggleLimit) {
            Picture1_->setFixedHeight(kStripHigh);
            List1_->setFixedHeight(kStripHigh);
        } else {
            Picture1_->setFixedHeight(kStripLow);
            List1_->setFixedHeight(kListLow);
        }
        // Using up the event keeps the second filter from seeing it, which would switch the strip
        // straight back.
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

// ------------------------------------------------------------------ commands of the window

void MDIForm1::reset_menu() {
    QAction* counter = item(menu::kCounterBill);
    // Works in two directions: while Counter Bill is hidden a call only shows that item again, and
    // otherwise the hiding below is carried out. isVisible() is the item's own setting here, not
    // whether its menu is open at the moment.
    if (counter && !counter->isVisible()) {
        counter->setVisible(true);
        return;
    }
    module1().counter_hidden = kTrue;
    // The sales reports are loaded (hidden) when not open, so that their
    // counter-sales button goes too.
    QWidget* sales = find_window(QStringLiteral("salesreports"));
    if (!sales && ui::open_window(QStringLiteral("salesreports"), this))
        sales = find_window(QStringLiteral("salesreports"));
    if (sales) {
        // Hides the button itself, so it stays away when this same window is shown again later.
        if (QWidget* c3 = sales->findChild<QWidget*>(QStringLiteral("Command3"))) c3->hide();
        auto* sub = qobject_cast<QMdiSubWindow*>(sales->parentWidget());
        (sub ? static_cast<QWidget*>(sub) : sales)->hide();
    }
    if (QWidget* c = find_window(QStringLiteral("counter"))) {
        // The MDI frame is hidden where there is one; hiding only the content would leave an empty
        // frame in the area.
        auto* sub = qobject_cast<QMdiSubWindow*>(c->parentWidget());
        (sub ? static_cast<QWidget*>(sub) : c)->hide();
    }
    for (const QString& name : reset_menu_hides()) {
        // A name in the list may belong to an item or to a sub-menu, so both tables are tried; the
        // one without it gives nullptr.
        if (QAction* a = item(name)) a->setVisible(false);
        if (QMenu* m = submenu(name)) m->menuAction()->setVisible(false);
    }
    // The shortcut still reaches Reset Menu once its item is hidden, to bring
    // Counter Bill back.
    reset_again_->setEnabled(true);
}

void MDIForm1::signature_options() {
    const auto typed = msg::input({QString(), msg::kProduct, QStringLiteral("1"), false});
    // No value means no answer was given, and the print format stays as it was. An answer that
    // signature_option() turns down also leaves it alone and brings the notice.
    if (!typed) return;
    if (const auto n = signature_option(*typed)) {
        module1().bill_print_format = *n;
    } else {
        msg::show(kSelectSignature, QString());
    }
}

void MDIForm1::vat_readiness() {
    // The access code is asked by the VAT preparation window itself.
    ui::open_window(QStringLiteral("vat_ready"), this);
}

void MDIForm1::statement(bool balance_sheet) {
    const QString name = QStringLiteral("Breports");
    // Both statements share one window, so an open one is closed first; otherwise choosing Profit
    // And Loss after Balance Sheet could meet the other statement's window.
    close_window(name);
    if (!ui::open_window(name, this)) return;
    QWidget* w = find_window(name);
    if (!w) return;
    const QString left = balance_sheet ? QStringLiteral("Assets") : QStringLiteral("Expense");
    w->setWindowTitle(balance_sheet ? QStringLiteral("Balance Sheet")
                                    : QStringLiteral("Profit And Loss Account"));
    if (auto* l3 = w->findChild<QLabel*>(QStringLiteral("Label3"))) l3->setText(left);
    if (auto* l4 = w->findChild<QLabel*>(QStringLiteral("Label4")))
        l4->setText(balance_sheet ? QStringLiteral("Liabilitites") : QStringLiteral("Income"));
    if (auto* g = w->findChild<QTableWidget*>(QStringLiteral("Grid3"))) {
        // setItem() needs the cell to exist, so the grid is grown to at least one row and two
        // columns, and a larger grid keeps its size. The table takes ownership of the new items.
        if (g->rowCount() < 1) g->setRowCount(1);
        if (g->columnCount() < 2) g->setColumnCount(2);
        g->setItem(0, 0, new QTableWidgetItem(left));
        g->setItem(0, 1,
                   new QTableWidgetItem(balance_sheet ? QStringLiteral("Liabilities")
                                                      : QStringLiteral("Income")));
    }
    place(name, OpenHow::Show);
}

// ------------------------------------------------------------------ closing

void MDIForm1::closeEvent(QCloseEvent* e) {
    // Once the program has ended, a further close goes straight through without opening the exit
    // window again.
    if (ui::program_ended()) {
        e->accept();
        return;
    }
    // Refused first and accepted only at the end, so that a cancelled exit leaves this window
    // open.
    e->ignore();
    if (ui::has_window(kBack)) {
        // The exit window ends the program or comes back here.
        ui::open_window(kBack, this);
    } else {
        Module1& m = module1();
        // Without an exit window the logged-in mark is cleared here, before the program ends. With
        // no data file open there is no mark to clear.
        if (!m.data_file_path.isEmpty()) clear_logged_mark(m.data_file_path, m.user_name);
        ui::end_program();
    }
    // Read again after the exit window has had its turn; if the program has not ended by now, the
    // close stays refused.
    if (ui::program_ended()) e->accept();
}

}  // namespace qb::shell
