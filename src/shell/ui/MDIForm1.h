#pragma once
// The main window: one multiple-document window that holds every other window.
// Its menu bar is built from the menu tree; at load it applies the user's
// rights, resets the shared clock and starts the clock; a ticker strip shows
// the expiry, short and excess lists; closing it hands over to the exit window.

#include <QHash>
#include <QMainWindow>

#include "core/report/report_control.h"
#include "shell/menu_tree.h"
#include "shell/tickers.h"

class QAction;
class QKeyEvent;
class QListWidget;
class QMdiArea;
class QMenu;
class QShortcut;
class QTimer;

namespace qb::shell {

class MDIForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit MDIForm1(QWidget* parent = nullptr);
    QMdiArea* area() const { return area_; }

    // The load: rights, the shared clock and its timer. Runs once, when the
    // window is first shown (tests may call it earlier).
    void load();
    bool loaded() const { return loaded_; }

    // A menu item's action or a sub-menu's menu by name; nullptr when absent.
    QAction* item(const QString& name) const;
    QMenu* submenu(const QString& name) const;
    // Runs an item as choosing it does (when it is enabled).
    void choose(const QString& name);

    QListWidget* ticker() const { return List1_; }
    QWidget* strip() const { return Picture1_; }
    QTimer* ticker_timer() const { return Timer1_; }
    QTimer* clock_timer() const { return Timer2_; }
    report::ReportControl& report_control() { return crpt1_; }

    // An open window by its given name: an MDI child or a top-level window.
    QWidget* find_window(const QString& name) const;

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // F10 that no window took opens the menu bar.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // Opens the first menu of the bar that can be chosen, for the arrow keys.
    void open_menu_bar();
    void build_menus();
    void add_items(QMenu* menu, const std::vector<MenuItem>& items);
    void apply_states();
    void on_item(const MenuItem& m);
    void open_item_window(const MenuItem& m);
    void place(const QString& window, OpenHow how);
    void close_window(const QString& name);
    void toggle_ticker(TickerKind kind);
    void scroll_ticker();
    void tick_clock();
    void reset_menu();
    void signature_options();
    void vat_readiness();
    void statement(bool balance_sheet);

    QMdiArea* area_;
    QWidget* Picture1_ = nullptr;
    QListWidget* List1_ = nullptr;
    QWidget* Picture4_ = nullptr;
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QShortcut* reset_again_ = nullptr;  // Alt+Backspace once Reset Menu is hidden
    report::ReportControl crpt1_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, bool> rights_;
    bool loaded_ = false;
    bool clock_busy_ = false;
    bool alt_alone_ = false;  // Alt is down and no other key came with it
};

}  // namespace qb::shell
