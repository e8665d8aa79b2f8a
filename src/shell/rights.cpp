/*
 * Turns a user's rights row into decisions on menu items, modify flags and windows, with the menu
 * tree naming the column that guards each item. apply_rights works out a map of items once, and
 * item_allowed reads that map later; may_use_item and may_open_window test the row directly. The
 * super user passes every column test.
 */
#include "shell/rights.h"

#include "core/window_rights.h"
#include "shell/menu_tree.h"

namespace qb::shell {

namespace {

// Pairs a column with a pointer to a Module1 member, so one loop can fill all the flags.
struct ModifyRight {
    const char* column;
    Flag Module1::*flag;
};

// The modify rights in the order they are applied. ACC_cemod serves the contra
// and the credit voucher; ACC_purv the purchase voucher's menu item and its
// modify right. sal_couslmod and sal_dnmod guard nothing.
const ModifyRight kModifyRights[] = {
    {"ACC_rvmod", &Module1::may_mod_receipt},
    {"ACC_pvmod", &Module1::may_mod_payment},
    {"ACC_cemod", &Module1::may_mod_contra},
    {"ACC_jvmod", &Module1::may_mod_journal},
    {"ACC_cemod", &Module1::may_mod_credit_voucher},
    {"ACC_dvmod", &Module1::may_mod_debit_voucher},
    {"ACC_purv", &Module1::may_mod_purchase_voucher},
    {"ACC_svmod", &Module1::may_mod_sales_voucher},
    {"sal_cbmod", &Module1::may_mod_cash_bill},
    {"sal_crbmod", &Module1::may_mod_credit_bill},
    {"stkin_Purmod", &Module1::may_mod_purchase},
    {"stkin_delnmod", &Module1::may_mod_delivery_note},
    {"stkin_crnmod", &Module1::may_mod_credit_note},
    {"stkin_osmod", &Module1::may_mod_opening_stock},
    {"ut_condelnmod", &Module1::may_mod_dn_conversion},
};

}  // namespace

// Items without a right are left out of the map, and super_only is not considered here;
// item_allowed covers both.
QHash<QString, bool> apply_rights(const std::optional<db::Row>& row, bool super_user, Module1& m) {
    QHash<QString, bool> items;
    for (const MenuItem* item : all_menu_items()) {
        if (item->right.isEmpty()) continue;
        items.insert(item->name, super_user || station::grants(row, item->right));
    }
    // Each listed flag is assigned whether granted or not, so nothing lingers from an earlier
    // call.
    for (const ModifyRight& r : kModifyRights)
        m.*(r.flag) = flag(super_user || station::grants(row, QString::fromLatin1(r.column)));
    m.may_discount = flag(super_user);
    return items;
}

// super_only is tested before the empty right, otherwise a super-only item with no column would be
// open to everyone. A name absent from the map is refused.
bool item_allowed(const QHash<QString, bool>& rights, const QString& item, bool super_user) {
    const MenuItem* m = find_menu_item(item);
    if (!m) return false;
    if (m->super_only && !super_user) return false;
    if (m->right.isEmpty()) return true;
    return rights.value(item, false);
}

bool may_use_item(const MenuItem& item, const std::optional<db::Row>& row, bool super_user) {
    if (item.kind == MenuKind::Unreachable) return false;
    if (item.super_only && !super_user) return false;
    return item.right.isEmpty() || super_user || station::grants(row, item.right);
}

// One usable item is enough: if two items open a window and one is refused, the result is still
// true.
bool may_open_window(const QString& window, const std::optional<db::Row>& row, bool super_user) {
    bool guarded = false;
    for (const MenuItem* item : all_menu_items()) {
        const bool opens =
            item->opens == window || (item->kind == MenuKind::Command && item->name == window);
        if (!opens || item->kind == MenuKind::Unreachable) continue;
        if (may_use_item(*item, row, super_user)) return true;
        guarded = true;
    }
    // Reached with guarded set only when every item found was refused; a window with no counted
    // item is allowed.
    return !guarded;
}

// The row is read from module1() at each call, so a changed row takes effect without installing
// again.
void install_window_rights() {
    set_window_rights([](const QString& window) {
        const Module1& m = module1();
        return may_open_window(window, m.rights_row, m.is_super_user());
    });
}

}  // namespace qb::shell
