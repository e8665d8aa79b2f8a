/*
 * Describes the main window's menus as plain data and answers lookups on them. Small factory
 * functions make the items, build() nests them into eight top-level menus, and menu_tree() keeps
 * the one finished copy for the rest of the run. The lookups walk that copy and return pointers
 * into it, so it must never change after it is built. Two separate tables hold the item names
 * hidden by a menu reset and the cells of the short menu. Items, windows and rights are tied
 * together by name only, so a misspelt name compiles and simply matches nothing.
 */
#include "shell/menu_tree.h"

#include <functional>

namespace qb::shell {

namespace {

// A submenu carries no window, right or shortcut; only its items make it useful. The list is taken
// by value and moved in, which spares one more copy of the whole subtree.
MenuItem sub(const char* name, const char* caption, std::vector<MenuItem> items) {
    MenuItem m;
    m.name = QString::fromLatin1(name);
    m.caption = QString::fromLatin1(caption);
    m.kind = MenuKind::Submenu;
    m.items = std::move(items);
    return m;
}

// The only factory that fills both opens and how. The arguments after the window name are
// positional, so an item with a right has to spell out Show first, and one with a shortcut has to
// give its right too. An item with no right keeps an empty string there.
MenuItem win(const char* name, const char* caption, const char* opens, OpenHow how = OpenHow::Show,
             const char* right = "", const char* shortcut = "") {
    MenuItem m;
    m.name = QString::fromLatin1(name);
    m.caption = QString::fromLatin1(caption);
    m.opens = QString::fromLatin1(opens);
    m.kind = MenuKind::Window;
    m.how = how;
    m.right = QString::fromLatin1(right);
    m.shortcut = QString::fromLatin1(shortcut);
    return m;
}

// For items that are not plain windows: commands, prints and those of kind Local. It leaves opens
// empty; the few Local items that also name a window get it set by hand in build().
MenuItem item(MenuKind kind, const char* name, const char* caption, const char* right = "",
              const char* shortcut = "") {
    MenuItem m;
    m.name = QString::fromLatin1(name);
    m.caption = QString::fromLatin1(caption);
    m.kind = kind;
    m.right = QString::fromLatin1(right);
    m.shortcut = QString::fromLatin1(shortcut);
    return m;
}

// Takes an item by value, sets one flag and hands it back, so it can wrap any factory call. The
// flag is independent of right: mmtrouble has both, mmbackup has the flag alone.
MenuItem super_only(MenuItem m) {
    m.super_only = true;
    return m;
}

// Wraps an item in the same way as super_only. The four items that use it are the Local ones that
// switch a display on or off: expiry, short items, excess items and substitutes.
MenuItem checkable(MenuItem m) {
    m.checkable = true;
    return m;
}

// Stores a second window name next to opens, and the two may differ. VAT Sales opens vat_sal but
// names salesreports here, while Stock Now names its own window, stk_rptnew, in both.
MenuItem closing_first(MenuItem m, const char* window) {
    m.close_first = QString::fromLatin1(window);
    return m;
}

// Keeps an item in the tree with its name and caption but not visible. The lookups do not test
// visible, so find_menu_item and all_menu_items still return it.
MenuItem unreachable(const char* name, const char* caption) {
    MenuItem m = item(MenuKind::Unreachable, name, caption);
    m.visible = false;
    return m;
}

// Short names that keep the table below readable. They are declared after win(), which is why its
// default argument has to write OpenHow::Show in full.
const auto Show = OpenHow::Show;
const auto NoFront = OpenHow::ShowNoFront;
const auto Modal = OpenHow::Modal;
const auto Max = OpenHow::Maximised;
const auto TopLeft = OpenHow::TopLeft;
const auto Filter = OpenHow::Filter;
const auto Command = MenuKind::Command;
const auto Local = MenuKind::Local;
const auto Print = MenuKind::Print;

// Builds the whole tree, one push_back for each top-level menu, in the order the menus are listed.
// Items in a braced list are copied into their vector, so a deep item is copied once for each
// level above it; that is paid a single time, since menu_tree() calls this once. Names should stay
// unique across the tree, because a search by name stops at the first match. Captions need not:
// "Add New" occurs many times.
std::vector<MenuItem> build() {
    std::vector<MenuItem> t;

    // Made ahead of the list because no factory takes hidden_by_right as an argument. It is the
    // one item in the tree that sets this flag.
    MenuItem fin = win("mmfin", "Financial Year", "new_yr", Show, "sy_fin_year");
    fin.hidden_by_right = true;
    // Of kind Local yet with a window name. item() has no parameter for the window, so opens is
    // set on the finished item before it is copied into the System menu.
    MenuItem vat_ready = super_only(item(Local, "mmvatready", "For Vat Readiness"));
    vat_ready.opens = QStringLiteral("vat_ready");
    t.push_back(sub("mmsystem", "System",
                    {win("mmabout", "About Quorbel", "frmAbout", Modal),
                     super_only(item(Command, "mmtrouble", "Trouble Shooting", "Sy_tshoot")), fin,
                     win("mmjobs", "List of Unregistered Jobs", "frmjobs", Show, "Sy_unrjob"),
                     super_only(item(Command, "mmsetdata", "Set All Data Modifiable", "Sy_setmod")),
                     checkable(item(Local, "mms", "Show Expiry List", "Sy_explst")),
                     checkable(item(Local, "mmshortitem", "Show Short Item List", "Sy_shtitm")),
                     checkable(item(Local, "mme", "Show Excess Item List", "Sy_exsitm")),
                     super_only(item(Command, "mmbackup", "Backup")),
                     checkable(item(Local, "mmequi", "Display Substitutes", "Sy_sub")),
                     sub("mmusers", "Users",
                         {win("mmadus", "Add New", "user", Show, "Syu_add"),
                          win("mmusmod", "Modify", "usr_mod", Show, "Syu_mod"),
                          super_only(item(Command, "mmall", "Reset All Users", "Sy_resetuser"))}),
                     super_only(win("mmmaster", "Master's Details", "master", Modal)),
                     super_only(win("mmchrates", "Change Tax Rates", "ch_rates")), vat_ready,
                     super_only(item(Command, "mmchacc", "Change Accounts For VAT")),
                     super_only(win("mmclos", "Get Closing Balances", "clos")),
                     super_only(item(Command, "mmupcredit", "Update Credit Bills")),
                     item(Local, "mnu_exit", "E&xit")}));

    // One submenu for each kind of master record, usually with add, modify and list entries. The
    // lists for manufacturers, doctors and employees are Print items and name no window; those for
    // medicines and customers are windows. Print items need a matching value in DirectPrint, which
    // direct_print_of returns for them.
    t.push_back(sub("mminvmast", "Inventory Masters",
                    {sub("mmmanu", "Manufacturers",
                         {win("mmman", "Add New", "cre_man", TopLeft, "DMan_add"),
                          win("mmmod_man", "Modify", "mod_man", TopLeft, "DMan_mod"),
                          item(Print, "mnumanlist", "List", "DMan_manlst")}),
                     sub("mmmed", "Medicines",
                         {win("mmnew", "Add New", "cre_med", TopLeft, "DMed_add"),
                          win("mmmod", "Modify", "mod_med", TopLeft, "DMed_mod"),
                          win("mnu_med_lst", "List", "med_list", TopLeft, "DMed_lst")}),
                     sub("mmcat", "Category",
                         {win("mnu_cat_add", "Add New", "cat", TopLeft, "DCat_add"),
                          win("mnu_catmod", "Modify", "cat_mod", TopLeft, "DCat_mod")}),
                     sub("mmcust", "Customers",
                         {win("mnu_cusnew", "Add New", "cust", TopLeft, "DCus_add"),
                          win("mnu_cusmod", "Modify", "mod_cus", TopLeft, "DCus_mod"),
                          win("mnu_lst", "Listing", "cust_list", Show, "DCus_lst")}),
                     sub("mmctype", "Customer Type",
                         {win("mnuct_Add", "Add New", "pre", Show, "Dctp_add"),
                          win("mnuct_mod", "Modify", "Pre_mod", Show, "Dctp_mod")}),
                     sub("mmdoc", "Doctors",
                         {win("mmad", "Add New", "doctors", Show, "DDoc_add"),
                          win("mmmodd", "Modify", "doctors_mod", Show, "DDoc_mod"),
                          item(Print, "mnudoclist", "Listing", "DDoc_lst")}),
                     sub("mmemp", "Employee's",
                         {win("mn_empadd", "Add New", "emp_add", Show, "DEMP_ADD"),
                          win("mnu_empmod", "Modify", "emp_mod", Show, "DEMP_MOD"),
                          item(Print, "mnu_emplist", "Listing", "DEMP_LIST")})}));

    // Follows the pattern of the inventory masters: the ledger group list is a Print item, the
    // ledger account list a window.
    t.push_back(sub("mmaccmast", "Account Masters",
                    {sub("mmledgrp", "Ledger Groups",
                         {win("mnugrpn", "Add New", "led_grps_add", Show, "AMLG_add"),
                          win("mnu_grpm", "Modify", "led_grps_mod", Show, "AMLG_mod"),
                          item(Print, "mnu_grplst", "Listing", "AMLG_lst")}),
                     sub("mmledact", "Ledger A/c's",
                         {win("mmsup1", "Add New", "led_act", Max, "AMLA_add"),
                          win("mmsupmod", "Modify", "led_act_mod", Max, "AMLA_mod"),
                          win("mnumsuplist", "Listing", "led_list", Show, "AMLA_lst")})}));

    // The eight vouchers each have a right and a Ctrl+letter shortcut; Voucher Sorting has
    // neither. Each shortcut text occurs once in the whole tree. Nothing here checks for a
    // duplicate, and Qt treats a key sequence shared by two active actions as ambiguous, so look
    // through the other menus before adding one.
    t.push_back(sub("mmaccounts", "Accounts",
                    {win("mnu_rec", "Receipt Voucher", "rec_couch", Show, "ACC_rv", "Ctrl+R"),
                     win("mnu_pay", "Payment Voucher", "pay_couch", Show, "ACC_pv", "Ctrl+P"),
                     win("mnu_con", "Contra Entry", "contra_couch", Show, "ACC_ce", "Ctrl+N"),
                     win("mnujv", "Journal Voucher", "jv_couch", Show, "ACC_jv", "Ctrl+J"),
                     win("mnucr", "Credit Voucher", "cn_couch", Show, "ACC_cv", "Ctrl+C"),
                     win("mnudb", "Debit Voucher", "dn_couch", Show, "ACC_dv", "Ctrl+D"),
                     win("mnupur", "Purchase Voucher", "pr_couch", Show, "ACC_purv", "Ctrl+U"),
                     win("mnusal", "Sales Voucher", "sr_couch", Show, "ACC_sv", "Ctrl+S"),
                     win("mnu_vsort", "Voucher Sorting", "vouch_sort")}));

    // The function keys are spread over both stock submenus: F5 to F7 and Ctrl+F7 for input, F1 to
    // F3 and Ctrl+F1 for output. Ctrl+F6 is taken as well, by Convert Delivery Notes in the
    // Utility menu.
    t.push_back(
        sub("mminventory", "Inventory",
            {sub("mmstkin", "Stock Input",
                 {win("mmpur", "Purchases", "purchase", Max, "StkIn_pur", "F5"),
                  win("mmdel", "Delivery Notes", "del", Show, "StkIn_deln", "F6"),
                  win("mmcr", "Credit Note", "cr_note", Max, "StkIn_crn", "F7"),
                  win("mmop", "Opening Stock", "op_stk", Max, "StkIn_os", "Ctrl+F7")}),
             sub("mmstkout", "Stock Output",
                 {win("mmcash", "Cash Bill", "cashbill", Max, "Sal_cb", "F1"),
                  win("mmcounter", "Counter Bill", "counter", Show, "sal_cousl", "F2"),
                  win("mmdebit", "Debit notes", "debit", Max, "sal_dn", "F3"),
                  win("mmcredit", "Credit Bill", "creditbill", Max, "sal_crb", "Ctrl+F1"),
                  win("mmkits", "Ready Kits", "kits")}),
             win("mmconvert", "Convert", "convertsales", Show, "sy_convert"),
             win("mmshort", "Short Supplied Items", "frmshort_sup", Modal, "OM_shsupitem"),
             sub("mmordm", "Order Management",
                 {win("mmord3", "Order Processing", "orders", Show, "OM_ordpro"),
                  win("mmord", "Order List ( Based On Avg Sales )", "order_rpt", Show, "OM_ordlst"),
                  super_only(win("mmoms", "Trial Order Management", "oms1"))}),
             unreachable("mmitems", "Items Sold")}));

    // Profit / Loss and Balance Sheet name the same window, Breports, so opens cannot tell them
    // apart; the item's own name has to. Both are Local, and like vat_ready they get their window
    // by hand.
    MenuItem pl = item(Local, "mnu_PLacc", "Profit / Loss A/c", "RA_pl");
    pl.opens = QStringLiteral("Breports");
    MenuItem bs = item(Local, "mnu_BalSht", "Balance Sheet", "RA_bal");
    bs.opens = QStringLiteral("Breports");
    // The deepest menu, with four levels, for example Reports, Accounts, Day Book, Voucher
    // Listing. The five items opened with Filter are all here: VAT Sales, the regular and billwise
    // sales reports, and the two Stock Now reports. Three of them also name a window in
    // close_first; the billwise report and Stock Now With Value do not.
    t.push_back(sub(
        "mmreports", "Reports",
        {sub("mnu_racc", "Accounts",
             {sub("mnu_rdb", "Day Book",
                  {win("mnu_db", "Day book", "daybok", Show, "RAD_daybok"),
                   win("mnu_vlist", "Voucher Listing", "jv_list", Show, "RAD_vl"),
                   win("mnu_purReg", "Purchase Register", "pur_reg", Show, "RAD_pr"),
                   win("mnu_salReg", "Sales Register", "sal_list", Show, "RAD_sr")}),
              sub("mnu_rled", "Ledger Accounts",
                  {win("mnu_led", "Ledger", "ledger_sum", Show, "RALED_led"),
                   win("mnu_opBalList", "Opening Balance List", "opbal_list", Show, "RALED_opbal"),
                   win("mnu_clBalLst", "Closing Balance List", "closbal_list", Show,
                       "RALED_clbal")}),
              sub("mnu_rsa", "Statement Of Accounts",
                  {win("mnu_bdlrec", "Billwise Due List(Receivables)", "pen_bills", Show,
                       "RSA_billdueR"),
                   win("mnu_bdlpay", "Billwise Due List(Payables)", "pen_bills_pay", Show,
                       "RSA_billdueP")}),
              sub("mnu_rtar", "Tax Assessment Reports",
                  {win("mnu_p", "Purchase Register", "pur_tax_reg", Show, "RTAR_pur"),
                   win("mnu_sals", "Sale Register", "sal_tax_list", Show, "RTAR_sal"),
                   win("mnu_salRet", "Sales Returns", "sal_rtn_list", Show, "RTAR_salrtn")}),
              sub("mnu_rvat", "VAT Reports",
                  {closing_first(win("mmvsales", "VAT Sales", "vat_sal", Filter, "VATSAL"),
                                 "salesreports"),
                   win("vatpurtn", "VAT Purchase Returns", "vat_dbnote_list", Show, "VATpr"),
                   win("mmvatsalrtn", "VAT Sale Return", "vat_crnote_list", Show, "VATsr")}),
              win("mnu_trBal", "Trial Balance", "trial_bal", Show, "RA_trial"), pl, bs}),
         sub("mnu_rinv", "Inventory",
             {sub("mnu_rpur", "Purchases",
                  {win("mnu_stkpur", "Productwise Purchase Details", "Stock_Pur"),
                   win("mnu_dellis", "Delivery Note Listing", "del_lis")}),
              sub("mnu_rsal", "Sales",
                  {closing_first(win("mnu_salregular", "Regular", "salesreports", Filter),
                                 "salesreports"),
                   win("mnu_salbil", "Billwise", "sales_bilwise", Filter)}),
              sub("mnu_rexp", "Expiry Reports",
                  {win("mnu_expman", "Manufacturerwise", "exp_man_rpt"),
                   win("mnu_expsup", "Supplierwise", "exp_rpt")}),
              win("mmlist", "Credit Note Listing", "crnote_list", Show, "cr_lst"),
              win("mnu_db_lis", "Debit Note Listing", "dbnote_list", Show, "db_lst"),
              sub("mnu_rstk", "Stock",
                  {closing_first(win("mnu_stknow", "Stock Now", "stk_rptnew", Filter),
                                 "stk_rptnew"),
                   win("mnu_stknowval", "Stock Now With Value", "stk_now", Filter),
                   unreachable("mnu_stkcri_old", "Stock With Criteria"),
                   unreachable("mnu_stkcri_uprice_old", "Stock With Criteria ( Value On U. Price)"),
                   win("mnu_stkkit", "Stock In Kits", "stk_rpt_kit")})}),
         sub("mnu_radv", "Advance Reports",
             {win("mnu_revenue", "Revenue Details", "revenue"),
              win("mnu_excess", "Excess Stocks", "excess"),
              item(Print, "mmstkdis", "Stock Of Discontinued / Banned Products")}),
         sub("mnu_rledp", "Ledger Printing",
             {win("mmsin", "Single A/ c", "Ledp_sin", Show, "led_sin"),
              win("mmgrpl", "A/ cs of a Group ", "ledp_grp", Show, "led_grp"),
              win("mmallp", "All A/ cs", "Ledp_all", Show, "led_allac")})}));

    // Holds four of the nine Print items and a mix of windows, commands and Local items. Update
    // Product Cost is the only Command in the tree without the super-user mark; it relies on its
    // right, UT_upc, instead. Reset Menu and Menu are themselves among the names listed in
    // reset_menu_hides().
    t.push_back(
        sub("mmutility", "Utility",
            {item(Print, "mmreprint_cash", "Bill Reprint Cash Bill"),
             item(Print, "mmreprint_credit", "Bill Reprint Credit Bill"),
             sub("mnu_misc", "Miscellaneous",
                 {item(Print, "mmLstOph", "List Of Phone/Fax No/E-mail Address", "UT_phfax"),
                  win("mmMLab", "Mailing Lables", "mail_lab", Show, "UT_mail"),
                  win("mmsusers", "Super User Instructions", "s_users", NoFront),
                  item(Local, "mmsign", "Signature Options", "UT_sopt"),
                  item(Print, "mminmrp", "Incorrect MRP List")}),
             win("mmchkvat", "Check VAT Rates", "vat_rates"),
             sub("mnu_uinv", "Inventory",
                 {win("mmconv", "Convert Delivery Notes", "del_pur", Show, "UT_condeln", "Ctrl+F6"),
                  win("mmko", "Equivalents", "equi", NoFront, "UT_equi"),
                  win("mmcon", "Compositions", "contents", Show, "UT_comp", "Ctrl+K")}),
             win("mmcus", "Customer Care", "cus_care", Show, "UT_cuscare"),
             super_only(item(Command, "mmupdate", "Update Records")),
             item(Command, "mmpc", "Update Product Cost", "UT_upc"),
             item(Local, "mmrest", "Reset Menu", "UT_rmnu", "Alt+Backspace"),
             win("mmmenu", "Menu", "det_menu", Modal, "UT_mnu", "Ctrl+A")}));

    // Three sales windows here repeat a name from the Reports menu with a 1 added: salesreports1,
    // sales_bilwise1 and vat_sal1. They are different window names and open with Show, not Filter,
    // so a change to one entry does not carry over to its counterpart. Opening Stock is the only
    // item in this menu with a right.
    t.push_back(
        sub("mmref", "Reference",
            {sub("mmrsal", "Sales",
                 {win("mmrsal_reg", "Regular", "salesreports1"),
                  win("mmrsal_manf", "Manufacturerwise", "salmanfwise"),
                  win("mmrsal_batch", "Batchwise", "batch_sales"),
                  win("mmrsal_prd", "Productwise", "prd_sal_stk"),
                  win("mmrsal_doc", "Doctorwise", "saldocwise"),
                  win("mmrsal_cat", "Categorywise", "saltypewise"),
                  win("mmrsal_trn", "List Of Transfer Notes", "trn_note_list"),
                  win("mmrsal_emp", "Salesman", "salempwise"),
                  win("mmrsal_bil", "Billwise", "sales_bilwise1"),
                  win("mmrsal_vat", "VAT Sales", "vat_sal1")}),
             sub("mmrstk", "Stock",
                 {win("stk_bk", "Stock Statement For Bank", "Stk_bank"),
                  win("mmrstk_vat", "Stock Statement For VAT", "stk_VAT"),
                  win("mmstkrack", "Stock Now Rackwise", "stk_rptnew_rack"),
                  win("mmstkcat", "Stock Now Categorywise", "stk_rptnew_cat"),
                  win("mnustk_cri", "Stock With Criteria", "stk_cri"),
                  win("mnustk_cri_urate", "Stock With Criteria ( Unit Rate )", "stk_cri_sup_val"),
                  win("mmrstk_min", "Stock Less Than Minimum Stock", "stk_min"),
                  win("mmrstk_betw", "Stock Now WRT Input Date", "stk_now_betw"),
                  win("mmstop", "Opening Stock", "stkop", Show, "UT_stkst")}),
             win("mmrpur", "Purchases", "pur"), win("mmrsalcr", "Sales And Credit Notes", "sal_cr"),
             win("mmrnotsold", "Products Not Sold", "prod_not_sold"),
             super_only(item(Command, "mmremove", "Remove User Permissions"))}));
    return t;
}

// Visits an item before its children and each list from front to back, so the order is that of the
// menus read top to bottom. The recursion ends at items whose own list is empty. The callback
// cannot stop the walk.
void walk(const std::vector<MenuItem>& items, const std::function<void(const MenuItem&)>& f) {
    for (const MenuItem& m : items) {
        f(m);
        walk(m.items, f);
    }
}

}  // namespace

// The tree is built on the first call, and C++ guarantees that this happens once even if threads
// call it together. Later calls return the same object, which is what keeps the pointers from
// find_menu_item and all_menu_items valid until the program ends.
const std::vector<MenuItem>& menu_tree() {
    static const std::vector<MenuItem> tree = build();
    return tree;
}

// Compares names exactly, including case: "mnuct_Add" is found, "mnuct_add" is not. Submenus are
// found as well as leaf items, and an unknown name gives nullptr, so check the result before using
// it.
const MenuItem* find_menu_item(const QString& name) {
    const MenuItem* found = nullptr;
    walk(menu_tree(), [&](const MenuItem& m) {
        // The walk goes on after a match, so the test on found is what makes the first one win.
        // The item must be taken by reference: the address of a copy would be dead once the
        // callback returned.
        if (!found && m.name == name) found = &m;
    });
    return found;
}

// Flattens the tree into its leaf items in menu order. The vector belongs to the caller, but the
// items it points to stay in the shared tree and must not be deleted.
std::vector<const MenuItem*> all_menu_items() {
    std::vector<const MenuItem*> out;
    walk(menu_tree(), [&](const MenuItem& m) {
        // Only submenus are left out. Invisible and super-user items are included, so a caller
        // that wants to skip them has to test their flags.
        if (m.kind != MenuKind::Submenu) out.push_back(&m);
    });
    return out;
}

// Names of items in the tree, to be kept in step with build(). The list mixes levels: mmref is a
// whole top-level menu, and the five stock entries such as stk_bk lie inside it, while mmcounter,
// mmconvert, mmrest and mmmenu belong to other menus.
const std::vector<QString>& reset_menu_hides() {
    static const std::vector<QString> names{
        QStringLiteral("mmcounter"),  QStringLiteral("mmconvert"),        QStringLiteral("mmrest"),
        QStringLiteral("mnustk_cri"), QStringLiteral("mnustk_cri_urate"), QStringLiteral("stk_bk"),
        QStringLiteral("mmstkrack"),  QStringLiteral("mmstkcat"),         QStringLiteral("mmmenu"),
        QStringLiteral("mmref")};
    return names;
}

// The short menu as a sparse grid: row, column, caption and the window to open, with both
// positions counted from 1. A heading has an empty window. Grid positions that are not listed are
// blank.
const std::vector<ShortMenuCell>& short_menu_cells() {
    // In every group the first entry stands two rows below its heading, which leaves one blank
    // row: MEDICINES is in row 1 and its ADD NEW in row 3. The leading star and the spaces are
    // part of the caption.
    static const std::vector<ShortMenuCell> cells{
        {1, 1, QStringLiteral("MEDICINES "), {}},
        {3, 1, QStringLiteral("*    ADD NEW "), QStringLiteral("cre_med")},
        {4, 1, QStringLiteral("*    MODIFY "), QStringLiteral("mod_med")},
        {5, 1, QStringLiteral("*    LISTING "), QStringLiteral("med_list")},
        {11, 1, QStringLiteral("MANUFACTURERS "), {}},
        {13, 1, QStringLiteral("*    ADD NEW "), QStringLiteral("cre_man")},
        {14, 1, QStringLiteral("*    MODIFY "), QStringLiteral("mod_man")},
        {21, 1, QStringLiteral("STATEMENT OF A/C"), {}},
        {23, 1, QStringLiteral("*    DUE LIST ( REC ) "), QStringLiteral("pen_bills")},
        {24, 1, QStringLiteral("*    DUE LIST ( PAY ) "), QStringLiteral("pen_bills_pay")},

        {1, 2, QStringLiteral("LEDGER A/C"), {}},
        {3, 2, QStringLiteral("*    LEDGER "), QStringLiteral("ledger_sum")},
        {4, 2, QStringLiteral("*    OPENING BAL LIST "), QStringLiteral("opbal_list")},
        {5, 2, QStringLiteral("*    CLOSING BAL LIST"), QStringLiteral("closbal_list")},
        {11, 2, QStringLiteral("TAX ASSESSMENT REPORT"), {}},
        {13, 2, QStringLiteral("*    PURCHASE "), QStringLiteral("pur_tax_reg")},
        {14, 2, QStringLiteral("*    SALES "), QStringLiteral("sal_tax_list")},
        {15, 2, QStringLiteral("*    SALES RETURN"), QStringLiteral("sal_rtn_list")},
        {21, 2, QStringLiteral("ADVANCE REPORTS"), {}},
        {23, 2, QStringLiteral("*    REVENUE  DETAILS"), QStringLiteral("revenue")},
        {24, 2, QStringLiteral("*    EXCESS STOCK"), QStringLiteral("excess")},

        {1, 3, QStringLiteral("STOCK"), {}},
        {3, 3, QStringLiteral("*    STK NOW"), QStringLiteral("stk_rptnew")},
        {4, 3, QStringLiteral("*    STK NOW WITH VALUE"), QStringLiteral("stk_now")},
        {5, 3, QStringLiteral("*    STK NOW WITH CRITERIA"), QStringLiteral("stk_cri")},
        {6, 3, QStringLiteral("*    STK CRITERIA (UNIT RATE)"), QStringLiteral("stk_cri_val")},
        {7, 3, QStringLiteral("*    STK AS ON DATE"), QStringLiteral("stk_rpt_as_on")},
        {10, 3, QStringLiteral("SALES"), {}},
        {12, 3, QStringLiteral("*    SALES REPORT "), QStringLiteral("salesreports")},
        {13, 3, QStringLiteral("*    SALES MANFWISE "), QStringLiteral("salmanfwise")},
        {14, 3, QStringLiteral("*    SALES DOCTORWISE"), QStringLiteral("saldocwise")},
        {15, 3, QStringLiteral("*    SALES CATWISE"), QStringLiteral("saltypewise")},
        {20, 3, QStringLiteral("EXPIRY REPORTS"), {}},
        {22, 3, QStringLiteral("*    MANFWISE"), QStringLiteral("exp_man_rpt")},
        {23, 3, QStringLiteral("*    SUPPLIERWISE"), QStringLiteral("exp_rpt")},
    };
    return cells;
}

// Returns a cell for headings too, so a result other than nullptr does not yet mean there is a
// window to open. Row 3, column 1 gives cre_med; row 1, column 1 gives the MEDICINES heading with
// no window; row 2, column 1 gives nullptr, as does any position outside the grid.
const ShortMenuCell* short_menu_cell(int row, int column) {
    for (const ShortMenuCell& c : short_menu_cells())
        if (c.row == row && c.column == column) return &c;
    return nullptr;
}

}  // namespace qb::shell
