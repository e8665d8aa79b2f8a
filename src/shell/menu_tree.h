#pragma once
// The main window's menu tree as data: every item with its caption, shortcut,
// rights column and what choosing it does. The window builds its menu bar
// from this; nothing here touches a widget.
//
// Names: every item and sub-menu has a name (the objectName of its action or
// menu). An item that opens a window names that window in `opens`; an item
// that runs a command of another part of the program is reached through the
// window registry under the item's own name.

#include <QString>
#include <vector>

namespace qb::shell {

// What choosing an item does.
enum class MenuKind {
    Submenu,      // holds items
    Window,       // opens the window `opens` through the registry, as `how` says
    Command,      // runs the command registered under the item's own name
    Local,        // handled by the main window itself (tickers, settings, exit, ...)
    Print,        // one of the main window's direct prints
    Unreachable,  // hidden and never shown
};

// How a window is shown.
enum class OpenHow {
    Show,         // modeless, brought to the front
    ShowNoFront,  // modeless, left behind the window in front
    Modal,        // the window's opener shows it modal
    Maximised,    // brought to the front and maximised
    TopLeft,      // brought to the front and moved to the top left corner
    Filter,       // report_filter set from unaccounted_on first, then shown
};

struct MenuItem {
    QString name;
    QString caption;
    QString shortcut;  // key sequence text ("F1", "Ctrl+R", "Alt+Backspace"), "" for none
    QString right;     // rights column of table menu, "" for none
    QString opens;     // window name (Window kind), "" otherwise
    MenuKind kind = MenuKind::Submenu;
    OpenHow how = OpenHow::Show;
    QString close_first;           // a window closed before the item opens its own
    bool checkable = false;        // carries a check mark
    bool hidden_by_right = false;  // the right hides the item instead of disabling it
    bool super_only = false;       // changes data across the company: the super user's alone
    bool visible = true;           // visible at design
    std::vector<MenuItem> items;   // sub-menu contents
};

// The top menus, in the order of the menu bar.
const std::vector<MenuItem>& menu_tree();
// An item or sub-menu by name; nullptr when there is none.
const MenuItem* find_menu_item(const QString& name);
// Every item (not sub-menus) of the tree, depth first, in menu order.
std::vector<const MenuItem*> all_menu_items();

// Names the main window handles itself.
namespace menu {
inline const QString kExit = QStringLiteral("mnu_exit");
inline const QString kExpiry = QStringLiteral("mms");
inline const QString kShort = QStringLiteral("mmshortitem");
inline const QString kExcess = QStringLiteral("mme");
inline const QString kSubstitutes = QStringLiteral("mmequi");
inline const QString kSignature = QStringLiteral("mmsign");
inline const QString kVatReadiness = QStringLiteral("mmvatready");
inline const QString kBalanceSheet = QStringLiteral("mnu_BalSht");
inline const QString kProfitLoss = QStringLiteral("mnu_PLacc");
inline const QString kResetMenu = QStringLiteral("mmrest");
inline const QString kShortMenu = QStringLiteral("mmmenu");
inline const QString kReference = QStringLiteral("mmref");
inline const QString kCounterBill = QStringLiteral("mmcounter");
inline const QString kFinancialYear = QStringLiteral("mmfin");
// The direct prints.
inline const QString kManufacturerList = QStringLiteral("mnumanlist");
inline const QString kDoctorList = QStringLiteral("mnudoclist");
inline const QString kEmployeeList = QStringLiteral("mnu_emplist");
inline const QString kLedgerGroupList = QStringLiteral("mnu_grplst");
inline const QString kPhoneList = QStringLiteral("mmLstOph");
inline const QString kDiscontinuedList = QStringLiteral("mmstkdis");
inline const QString kIncorrectMrpList = QStringLiteral("mminmrp");
inline const QString kCashBillReprint = QStringLiteral("mmreprint_cash");
inline const QString kCreditBillReprint = QStringLiteral("mmreprint_credit");
}  // namespace menu

// The items Reset Menu hides (the Reference menu among them).
const std::vector<QString>& reset_menu_hides();

// One cell of the short menu's grid.
struct ShortMenuCell {
    int row = 0;
    int column = 0;
    QString text;
    QString opens;  // "" for a heading
    bool heading() const { return opens.isEmpty(); }
};
inline constexpr int kShortMenuRows = 26;
inline constexpr int kShortMenuColumns = 4;
const std::vector<ShortMenuCell>& short_menu_cells();
// The cell at a place; nullptr for an empty cell.
const ShortMenuCell* short_menu_cell(int row, int column);

}  // namespace qb::shell
