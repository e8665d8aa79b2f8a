// Every table of the system, declared once.

#include "core/schema/schema.h"

namespace qb::schema {

namespace {

// Column builders. Numbers default to 0 and texts to "-" (the mark of an empty
// optional text), unless a column says otherwise.
Column make(const QString& n, const char* type, const QString& def, int step = 0) {
    // Every column builder below ends here, directly or through another builder. Only name, type,
    // default and step are set. Flags such as autonumber, nocase, not_null and primary_key keep
    // what Column itself starts with, and callers switch them on afterwards on the returned value.
    Column c;
    c.name = n;
    c.type = QString::fromLatin1(type);
    // The default is SQL source, not a plain value, so a text default carries its own quotes:
    // "'-'" is a one-character text, while "0" is a number. A null string stands for a column with
    // no default.
    c.default_sql = def;
    // Step 0 marks a column with no step of its own. Across the company tables the numbers 1 to 50
    // are each used once, starting with manufacturers.old_code and ending with
    // inventory.carried_sold, so a new stepped column takes 51. Reusing a number would make two
    // columns claim the same step.
    c.upgrade_step = step;
    return c;
}
// The null default is deliberate: the value of a key comes from the autonumber flag set below, and
// the usual default of 0 would be wrong for a column that has to differ in each row.
Column key(const QString& n) {
    Column c = make(n, "INTEGER", QString());
    c.autonumber = true;
    return c;
}
// The step comes last and is optional, so integer("srno") has step 0 while integer("inv_no_kit",
// 33) belongs to step 33. The other numeric builders follow the same pattern.
Column integer(const QString& n, int step = 0) {
    return make(n, "INTEGER", QStringLiteral("0"), step);
}
Column real(const QString& n, int step = 0) { return make(n, "REAL", QStringLiteral("0"), step); }
// Same default as real(), but the declared type CURRENCY keeps amounts apart from quantities and
// rates of tax. Sums that must add exactly belong in this type and not in REAL.
Column money(const QString& n, int step = 0) {
    return make(n, "CURRENCY", QStringLiteral("0"), step);
}
// A flag left out of an insert is stored as 0, not as null. Where "never set" has to differ from
// "no", the result is passed through plain(), as menu_table() does.
Column yesno(const QString& n, int step = 0) { return make(n, "YESNO", QStringLiteral("0"), step); }
// A date has no default, so a row written without one holds null, never "-" or 0. Statements that
// sort or compare dates have to allow for that, as the expressions of inventory_bill_order do with
// coalesce.
Column date(const QString& n, int step = 0) { return make(n, "DATE", QString(), step); }
// A date whose default is the day the file, or the column, was made.
Column date_today(const QString& n, int step = 0) { return make(n, "DATE", kToday, step); }
// There is no step argument here, unlike the number and date builders. A text column that belongs
// to an upgrade step is therefore built with make() directly, as extra1 in ledger_acts and
// tshoot_code in super are. A replacement default must include its SQL quotes.
Column text(const QString& n, const QString& def = QStringLiteral("'-'")) {
    return make(n, "TEXT", def);
}
// For names that people type and look up. The default stays "-", so rows saved without a name all
// share that value, which matters wherever such a column is put under a unique index.
Column name_text(const QString& n) {
    Column c = text(n);
    c.nocase = true;
    return c;
}
// The column arrives by value, so clearing the default changes only this copy. The type, step and
// flags survive: plain(name_text(...)) in doctors_table() still has nocase set. An insert that
// omits such a column leaves null instead of "-" or 0.
Column plain(Column c) {  // no default at all
    c.default_sql.clear();
    return c;
}

// The order of cols matters: an index serves searches on its leading columns, so the column
// compared for equality goes first, then the one searched by range, then those carried along only
// to be read. With unique left out, repeated values are allowed.
Index index(const QString& name, QStringList cols, bool unique = false) {
    // The fourth member stays empty for an index on plain columns. Only inventory_bill_order,
    // which indexes expressions, fills it, and for that reason it is written out as an Index
    // instead of going through this helper.
    return Index{name, std::move(cols), unique, {}};
}

// ------------------------------------------------------------------ company file

Table bills_table() {
    // Several indexes start with the same column on purpose. bills_inv_date only finds lines by
    // day, while bills_day_sales also carries medcode, op and sqty so that a sum needs no visit to
    // the table. Dropping sqty from it, or fqty from bills_lot_day, would send each line read back
    // to the table. In bills_product_day the product comes first because it is matched exactly and
    // the day is a range.
    return Table{QStringLiteral("bills"),
                 {key(QStringLiteral("count")),
                  integer(QStringLiteral("op")),
                  integer(QStringLiteral("inv_no_cash")),
                  integer(QStringLiteral("inv_no_counter")),
                  integer(QStringLiteral("inv_no_credit")),
                  integer(QStringLiteral("inv_no_debit")),
                  integer(QStringLiteral("inv_no_kit"), 33),
                  date(QStringLiteral("inv_date")),
                  integer(QStringLiteral("srno")),
                  integer(QStringLiteral("userid")),
                  date(QStringLiteral("Time")),
                  text(QStringLiteral("ptime")),
                  integer(QStringLiteral("bill_id")),
                  integer(QStringLiteral("sales_boy")),
                  text(QStringLiteral("cuscode")),
                  text(QStringLiteral("ad1")),
                  text(QStringLiteral("ad2")),
                  text(QStringLiteral("phone")),
                  text(QStringLiteral("doctor")),
                  integer(QStringLiteral("code")),
                  integer(QStringLiteral("vno")),
                  yesno(QStringLiteral("transfer")),
                  integer(QStringLiteral("medcode")),
                  integer(QStringLiteral("invt_ref")),
                  text(QStringLiteral("batch")),
                  date(QStringLiteral("exp_dt")),
                  real(QStringLiteral("sqty")),
                  money(QStringLiteral("rate")),
                  text(QStringLiteral("mrp"), QStringLiteral("'0'")),
                  real(QStringLiteral("vat_tax")),
                  integer(QStringLiteral("tax_rate")),
                  money(QStringLiteral("vat_amt")),
                  money(QStringLiteral("pc")),
                  integer(QStringLiteral("packing"), 30),
                  integer(QStringLiteral("disc")),
                  real(QStringLiteral("fqty")),
                  text(QStringLiteral("dn_no")),
                  date(QStringLiteral("dn_date")),
                  yesno(QStringLiteral("mod"))},
                 {index(QStringLiteral("NewIndex"), {QStringLiteral("inv_no_kit")}),
                  index(QStringLiteral("bills_srno"), {QStringLiteral("srno")}),
                  // sales and registers of a period select the lines by date
                  index(QStringLiteral("bills_inv_date"), {QStringLiteral("inv_date")}),
                  // a product's lines from a day on (the products not sold since a day)
                  index(QStringLiteral("bills_product_day"),
                        {QStringLiteral("medcode"), QStringLiteral("inv_date")}),
                  // a period's units by product and kind summed from the index alone
                  index(QStringLiteral("bills_day_sales"),
                        {QStringLiteral("inv_date"), QStringLiteral("medcode"), QStringLiteral("op"),
                         QStringLiteral("sqty")}),
                  // the sales analyses list the doctors named on the lines
                  index(QStringLiteral("bills_doctor"), {QStringLiteral("doctor")}),
                  index(QStringLiteral("bills_invt_ref"), {QStringLiteral("invt_ref")}),
                  // stock as on a day sums each lot's lines up to the day from the index alone
                  index(QStringLiteral("bills_lot_day"),
                        {QStringLiteral("invt_ref"), QStringLiteral("inv_date"),
                         QStringLiteral("sqty"), QStringLiteral("fqty")}),
                  // "highest number plus one" at SAVE and every reprint look bills up by number
                  index(QStringLiteral("bills_inv_no_cash"), {QStringLiteral("inv_no_cash")}),
                  index(QStringLiteral("bills_inv_no_counter"), {QStringLiteral("inv_no_counter")}),
                  index(QStringLiteral("bills_inv_no_credit"), {QStringLiteral("inv_no_credit")}),
                  index(QStringLiteral("bills_inv_no_debit"), {QStringLiteral("inv_no_debit")}),
                  // a credit bill's lines name its sales posting
                  index(QStringLiteral("bills_vno"), {QStringLiteral("vno")}),
                  // the VAT rates of the bill lines, one seek per rate
                  index(QStringLiteral("bills_vat_tax"), {QStringLiteral("vat_tax")}),
                  // the sales reports list the names on the bills
                  index(QStringLiteral("bills_cuscode"), {QStringLiteral("cuscode")})}};
}

// The order of the columns does not follow their steps: sale_bill is 18, sale_date 20 and
// sale_type 19. Neither can be worked out from the other, so give a new column the next free step
// wherever it is placed. scratch_inventory_table() starts from this same list, so a change of
// columns here reaches the temporary table too.
Table inventory_table() {
    // In inventory_bill_order the second list holds the plain columns behind the three
    // expressions, in the same order. The expressions must stay written as the sorting statement
    // writes them, or the index no longer gives that order. With substr(..., 1, 10) a stored
    // "2024-03-05 00:00:00" sorts as "2024-03-05", and a lot with no bill date sorts as '' ahead
    // of the dated ones. The counter settles ties between lots of one bill.
    return Table{QStringLiteral("inventory"),
                 {key(QStringLiteral("counter")),
                  integer(QStringLiteral("mcode")),
                  text(QStringLiteral("batch")),
                  date(QStringLiteral("exp_dt")),
                  text(QStringLiteral("packing"), QStringLiteral("'1'")),
                  real(QStringLiteral("pur_sqty")),
                  real(QStringLiteral("pur_fqty")),
                  money(QStringLiteral("pur_rate")),
                  text(QStringLiteral("extra1"), QStringLiteral("'0'")),
                  real(QStringLiteral("sale_rate")),
                  real(QStringLiteral("ch_vat")),
                  money(QStringLiteral("mrp")),
                  money(QStringLiteral("unit_mrp")),
                  money(QStringLiteral("unit_rate")),
                  real(QStringLiteral("a_sqty")),
                  real(QStringLiteral("t_sqty")),
                  real(QStringLiteral("a_fqty")),
                  real(QStringLiteral("t_fqty")),
                  text(QStringLiteral("scheme"), QStringLiteral("'0'")),
                  integer(QStringLiteral("op")),
                  integer(QStringLiteral("sup_code")),
                  integer(QStringLiteral("srno")),
                  integer(QStringLiteral("usercode")),
                  integer(QStringLiteral("prno")),
                  text(QStringLiteral("pur_bill_no")),
                  date(QStringLiteral("pur_bill_dt")),
                  text(QStringLiteral("del_note_no")),
                  date(QStringLiteral("vdate")),
                  yesno(QStringLiteral("purchased")),
                  integer(QStringLiteral("mrp_inv"), 17),
                  integer(QStringLiteral("ex_long")),
                  yesno(QStringLiteral("ex_bool")),
                  integer(QStringLiteral("bar_code")),
                  text(QStringLiteral("bar_pre")),
                  integer(QStringLiteral("tax_type1"), 21),
                  integer(QStringLiteral("tax_type2"), 22),
                  integer(QStringLiteral("tax_type3"), 23),
                  text(QStringLiteral("cr_name")),
                  integer(QStringLiteral("sale_bill"), 18),
                  date(QStringLiteral("sale_date"), 20),
                  integer(QStringLiteral("sale_type"), 19),
                  real(QStringLiteral("med_pak")),
                  integer(QStringLiteral("tr_no")),
                  text(QStringLiteral("extra2"), QStringLiteral("'0'")),
                  money(QStringLiteral("row_amt")),
                  real(QStringLiteral("unit_tax")),
                  real(QStringLiteral("octroi")),
                  money(QStringLiteral("octroi_amt")),
                  real(QStringLiteral("ex_dbl1")),
                  real(QStringLiteral("ex_dbl2")),
                  // units sold from a delivery-note lot in earlier years: the
                  // new year drops their bill lines but keeps the lot's
                  // quantities, which its conversion bills
                  real(QStringLiteral("carried_sold"), 50)},
                 {index(QStringLiteral("bar_code"), {QStringLiteral("bar_code")}),
                  // a product's batches; with the units, a product's stock is summed from the index
                  index(QStringLiteral("inventory_mcode_units"),
                        {QStringLiteral("mcode"), QStringLiteral("a_sqty")}),
                  index(QStringLiteral("inventory_srno"), {QStringLiteral("srno")}),
                  // the expiry list reads the batches in stock expiring before a day,
                  // with their product and batch, from the index alone
                  index(QStringLiteral("inventory_expiry_lines"),
                        {QStringLiteral("exp_dt"), QStringLiteral("a_sqty"),
                         QStringLiteral("mcode"), QStringLiteral("batch")}),
                  index(QStringLiteral("inventory_vdate"), {QStringLiteral("vdate")}),
                  index(QStringLiteral("inventory_prno"), {QStringLiteral("prno")}),
                  index(QStringLiteral("inventory_supplier_op"),
                        {QStringLiteral("sup_code"), QStringLiteral("op")}),
                  // a kind's VAT rates are read from the index alone, one seek per rate
                  index(QStringLiteral("inventory_op_vat"),
                        {QStringLiteral("op"), QStringLiteral("ch_vat")}),
                  // the stock by input date reads the batches of a period of bill dates
                  index(QStringLiteral("inventory_bill_date"), {QStringLiteral("pur_bill_dt")}),
                  // a day's credit notes, set against its cash sales
                  index(QStringLiteral("inventory_op_bill_date"),
                        {QStringLiteral("op"), QStringLiteral("pur_bill_dt")}),
                  // reports list a kind's lots by bill date, bill number and entry:
                  // read in that order through the keys their statement sorts on
                  // (an empty date or number as ''), the first page comes without
                  // sorting every lot first
                  Index{QStringLiteral("inventory_bill_order"),
                        {QStringLiteral("coalesce(substr(pur_bill_dt, 1, 10), '')"),
                         QStringLiteral("coalesce(pur_bill_no, '')"),
                         QStringLiteral("coalesce(counter, 0)")},
                        false,
                        {QStringLiteral("pur_bill_dt"), QStringLiteral("pur_bill_no"),
                         QStringLiteral("counter")}}}};
}

// vouctype, chqno and adj1_vtype go through plain(), so a row saved without them holds null, while
// billno and narration hold "-". A test for "-" alone misses the first three, and a test for null
// alone misses the others.
Table daybok_table() {
    // daybok_vno exists beside daybok_voucher because an index on (vouctype, vno) cannot be
    // searched by vno alone. The two account indexes are a pair: an account may stand in recact or
    // in payact, so reading all its rows takes both, each narrowed by account, then by Date, with
    // amount carried along for the sum.
    return Table{QStringLiteral("daybok"),
                 {key(QStringLiteral("rec_counter")),
                  plain(text(QStringLiteral("vouctype"))),
                  integer(QStringLiteral("vno")),
                  date(QStringLiteral("Date")),
                  money(QStringLiteral("amount")),
                  integer(QStringLiteral("recact")),
                  integer(QStringLiteral("payact")),
                  text(QStringLiteral("billno")),
                  date(QStringLiteral("bill_dt")),
                  date(QStringLiteral("due_dt")),
                  plain(text(QStringLiteral("chqno"))),
                  date(QStringLiteral("chqdate")),
                  yesno(QStringLiteral("post")),
                  date(QStringLiteral("chq_clrd_dt")),
                  text(QStringLiteral("narration")),
                  integer(QStringLiteral("adj1")),
                  plain(text(QStringLiteral("adj1_vtype"))),
                  yesno(QStringLiteral("modify")),
                  money(QStringLiteral("add1_amt")),
                  money(QStringLiteral("add2_amt")),
                  money(QStringLiteral("add3_amt"), 34),
                  money(QStringLiteral("less1_amt")),
                  money(QStringLiteral("less2_amt")),
                  integer(QStringLiteral("party_act")),
                  integer(QStringLiteral("c_act")),
                  integer(QStringLiteral("userid")),
                  yesno(QStringLiteral("chqclr")),
                  integer(QStringLiteral("pr_sr_code"))},
                 {index(QStringLiteral("daybok_voucher"),
                        {QStringLiteral("vouctype"), QStringLiteral("vno")}),
                  // An account's rows of a period, and their sums, are read from these
                  // indexes alone; they replace the older daybok_recact and daybok_payact.
                  index(QStringLiteral("daybok_recact_date"),
                        {QStringLiteral("recact"), QStringLiteral("Date"), QStringLiteral("amount")}),
                  index(QStringLiteral("daybok_payact_date"),
                        {QStringLiteral("payact"), QStringLiteral("Date"), QStringLiteral("amount")}),
                  index(QStringLiteral("daybok_date"), {QStringLiteral("Date")}),
                  index(QStringLiteral("daybok_vno"), {QStringLiteral("vno")}),
                  // the rows that settle a bill name the bill's voucher
                  index(QStringLiteral("daybok_settled_bill"),
                        {QStringLiteral("adj1"), QStringLiteral("adj1_vtype")})}};
}

// Parent defaults to 0 like other integers, so a group saved without one reads 0 and not null.
// Only the key is indexed here; a search by Name reads the table through.
Table ledger_grps_table() {
    return Table{QStringLiteral("ledger_grps"),
                 {key(QStringLiteral("code")), name_text(QStringLiteral("Name")),
                  text(QStringLiteral("d_type")), text(QStringLiteral("p_type")),
                  integer(QStringLiteral("Parent")), yesno(QStringLiteral("eff_PL_act"))},
                 {}};
}

Table ledger_acts_table() {
    // This code is not built with key(): nothing numbers the accounts, so whoever inserts one
    // supplies the code. The default of 0 still applies when it is forgotten. The first such row
    // gets code 0, and the second is refused by the unique index PrimaryKey.
    Column code = integer(QStringLiteral("code"));
    // Set on the local column before it is copied into the list below; changing it after that
    // point would have no effect on the table. The flag is needed because a unique index by itself
    // lets several null codes in.
    code.not_null = true;
    // The five text columns with steps 39 to 43 call make() with "'-'" spelled out, since text()
    // takes no step. They end up with the same type and default as the other texts of this table.
    return Table{QStringLiteral("ledger_acts"),
                 {code,
                  name_text(QStringLiteral("Name")),
                  integer(QStringLiteral("Type")),
                  money(QStringLiteral("opbal")),
                  money(QStringLiteral("cur_opbal")),
                  money(QStringLiteral("closbal")),
                  money(QStringLiteral("tclosebal")),
                  date(QStringLiteral("op_dt")),
                  text(QStringLiteral("kst")),
                  text(QStringLiteral("cst")),
                  text(QStringLiteral("addr1")),
                  text(QStringLiteral("addr2")),
                  text(QStringLiteral("city")),
                  text(QStringLiteral("State")),
                  text(QStringLiteral("pin")),
                  text(QStringLiteral("ph")),
                  text(QStringLiteral("fax")),
                  text(QStringLiteral("e_mail")),
                  text(QStringLiteral("lzone")),
                  text(QStringLiteral("contact")),
                  text(QStringLiteral("licence1")),
                  text(QStringLiteral("licence2")),
                  real(QStringLiteral("disc")),
                  integer(QStringLiteral("credit_lmt_days")),
                  money(QStringLiteral("credit_lmt_amt")),
                  yesno(QStringLiteral("stop_billing")),
                  text(QStringLiteral("cus_type")),
                  integer(QStringLiteral("ex_num1")),
                  integer(QStringLiteral("old_code")),
                  integer(QStringLiteral("v5_code"), 35),
                  make(QStringLiteral("extra1"), "TEXT", QStringLiteral("'-'"), 39),
                  make(QStringLiteral("extra2"), "TEXT", QStringLiteral("'-'"), 40),
                  make(QStringLiteral("ex_text1"), "TEXT", QStringLiteral("'-'"), 41),
                  make(QStringLiteral("ex_text2"), "TEXT", QStringLiteral("'-'"), 42),
                  make(QStringLiteral("ex_text3"), "TEXT", QStringLiteral("'-'"), 43),
                  date(QStringLiteral("tdate"), 44),
                  integer(QStringLiteral("ex_num2"), 45),
                  integer(QStringLiteral("ex_num3"), 46),
                  integer(QStringLiteral("act"), 47),
                  yesno(QStringLiteral("bool2"), 48)},
                 {index(QStringLiteral("PrimaryKey"), {QStringLiteral("code")}, true),
                  index(QStringLiteral("ledger_acts_type"), {QStringLiteral("Type")})}};
}

// The ord1 to ord3 and sup1 to sup3 groups are fixed sets of three, with their dates and suppliers
// in matching columns (ord1, ord1dt, ord1_sup, ord1_plcd). A fourth would need a column in each
// group, each of the stepped ones with its own step.
Table medicines_table() {
    // The four dates built with date_today() are filled even when nobody enters them, so a value
    // in ord1dt does not by itself show that an order was placed. The rack is kept in ext2, which
    // the index medicines_rack names. ext1 starts as 'N' rather than "-".
    return Table{QStringLiteral("medicines"),
                 {key(QStringLiteral("mcode")),
                  name_text(QStringLiteral("mname")),
                  name_text(QStringLiteral("packing")),
                  integer(QStringLiteral("manufacturer")),
                  integer(QStringLiteral("category")),
                  text(QStringLiteral("ext1"), QStringLiteral("'N'")),
                  text(QStringLiteral("ext2")),
                  real(QStringLiteral("stock_Level")),
                  integer(QStringLiteral("com")),
                  real(QStringLiteral("order_Level")),
                  yesno(QStringLiteral("discontinue")),
                  integer(QStringLiteral("ord1"), 3),
                  integer(QStringLiteral("ord2"), 4),
                  integer(QStringLiteral("ord3"), 5),
                  date_today(QStringLiteral("ord1dt"), 6),
                  date_today(QStringLiteral("ord2dt"), 7),
                  date_today(QStringLiteral("ord3dt"), 8),
                  integer(QStringLiteral("ord1_sup"), 9),
                  integer(QStringLiteral("ord2_sup"), 10),
                  integer(QStringLiteral("ord3_sup"), 11),
                  integer(QStringLiteral("sup1"), 12),
                  integer(QStringLiteral("sup2"), 13),
                  integer(QStringLiteral("sup3"), 14),
                  integer(QStringLiteral("old_code"), 15),
                  date_today(QStringLiteral("prod_dt"), 16),
                  integer(QStringLiteral("ord1_plcd")),
                  integer(QStringLiteral("ord2_plcd")),
                  integer(QStringLiteral("ord3_plcd"))},
                 {index(QStringLiteral("medicines_mname"), {QStringLiteral("mname")}),
                  // the stock reports of one manufacturer, category or rack
                  index(QStringLiteral("medicines_manufacturer"), {QStringLiteral("manufacturer")}),
                  index(QStringLiteral("medicines_category"), {QStringLiteral("category")}),
                  index(QStringLiteral("medicines_rack"), {QStringLiteral("ext2")})}};
}

// Both man_name and shortname are name_text(), so both have nocase set. No index is declared
// beyond the key, and two manufacturers may therefore carry the same name.
Table manufacturers_table() {
    return Table{QStringLiteral("manufacturers"),
                 {key(QStringLiteral("man_code")), name_text(QStringLiteral("man_name")),
                  text(QStringLiteral("man_addr1")), text(QStringLiteral("man_addr2")),
                  text(QStringLiteral("man_city")), text(QStringLiteral("man_state")),
                  text(QStringLiteral("man_pin")), text(QStringLiteral("man_phone")),
                  text(QStringLiteral("man_contact")), text(QStringLiteral("man_lis1")),
                  text(QStringLiteral("man_lis2")), text(QStringLiteral("man_st_no")),
                  text(QStringLiteral("man_cst_no")), name_text(QStringLiteral("shortname")),
                  integer(QStringLiteral("sup1")), integer(QStringLiteral("sup2")),
                  integer(QStringLiteral("sup3")), integer(QStringLiteral("old_code"), 1)},
                 {}};
}

// old_code is a plain integer with default 0, apart from the autonumbered code. Rows that never
// had an old code all read 0, so a lookup by old_code has to leave 0 out or it matches them all.
Table category_table() {
    return Table{QStringLiteral("category"),
                 {key(QStringLiteral("code")), name_text(QStringLiteral("Name")),
                  text(QStringLiteral("Tag")), integer(QStringLiteral("old_code"), 2)},
                 {}};
}

// There is no key column, so a row can only be picked out by its contents. Type groups the
// descriptions and its index is not unique: many rows may share one Type, and the same Description
// may be stored twice.
Table compose_table() {
    return Table{QStringLiteral("compose"),
                 {integer(QStringLiteral("Type")), text(QStringLiteral("Description")),
                  integer(QStringLiteral("old_code"), 49)},
                 {index(QStringLiteral("compose_type"), {QStringLiteral("Type")})}};
}

// Customers have their own autonumbered codes, separate from the codes of ledger_acts. The same
// number can occur in both tables and mean different rows, so a code is only useful together with
// the table it came from.
Table customers_table() {
    return Table{
        QStringLiteral("customers"),
        {key(QStringLiteral("code")), name_text(QStringLiteral("Name")),
         text(QStringLiteral("addr1")), text(QStringLiteral("addr2")), text(QStringLiteral("city")),
         text(QStringLiteral("State")), text(QStringLiteral("pin")), text(QStringLiteral("phone")),
         text(QStringLiteral("e_mail")), text(QStringLiteral("tag1")), text(QStringLiteral("tag2")),
         text(QStringLiteral("Type")), date(QStringLiteral("dt2"))},
        {}};
}

// Count numbers the rows, while id, which is indexed but not unique, ties together the rows of one
// listing. Reading a listing means selecting by id, and emptying one by Count would remove a
// single line.
Table listings_table() {
    return Table{QStringLiteral("listings"),
                 {key(QStringLiteral("Count")), integer(QStringLiteral("id")),
                  integer(QStringLiteral("mcode")), real(QStringLiteral("qty")),
                  integer(QStringLiteral("pick_day"))},
                 {index(QStringLiteral("listings_id"), {QStringLiteral("id")})}};
}

// The table and one of its columns are both called "pre". Statements that join it with other
// tables read more clearly with the column qualified.
Table pre_table() {
    return Table{QStringLiteral("pre"),
                 {key(QStringLiteral("code")), name_text(QStringLiteral("pre")),
                  text(QStringLiteral("Tag"))},
                 {}};
}

Table doctors_table() {
    // plain() removes the "-" that name_text() brings, since a default on the primary key would
    // let a doctor be saved under "-" by accident, and a second one would then fail. Only the
    // default is cleared, so nocase remains.
    Column name = plain(name_text(QStringLiteral("doctors")));
    // The name itself identifies a doctor; there is no number to refer to. Lines in bills carry
    // the doctor as text, so renaming a row here does not change the bills already written under
    // the old name.
    name.primary_key = true;
    return Table{QStringLiteral("doctors"),
                 {name, text(QStringLiteral("address")), text(QStringLiteral("phone")),
                  text(QStringLiteral("speciality"))},
                 {}};
}

// The joining and leaving columns jdate and ldate have no default, so an employee saved without
// them holds null in both. Among the amounts only salary is CURRENCY.
Table employee_table() {
    return Table{
        QStringLiteral("employee"),
        {key(QStringLiteral("code")), name_text(QStringLiteral("Name")),
         text(QStringLiteral("add1")), text(QStringLiteral("add2")), text(QStringLiteral("city")),
         text(QStringLiteral("pin")), text(QStringLiteral("ph")), text(QStringLiteral("qulif")),
         text(QStringLiteral("Exp")), money(QStringLiteral("salary")), text(QStringLiteral("e_id")),
         text(QStringLiteral("ref")), date(QStringLiteral("jdate")), date(QStringLiteral("ldate"))},
        {}};
}

// Like customers, the representatives get autonumbered codes and a name with nocase set. Nothing
// here keeps two rows from having the same name.
Table reps_table() {
    return Table{QStringLiteral("reps"),
                 {key(QStringLiteral("code")), name_text(QStringLiteral("name")),
                  text(QStringLiteral("type"))},
                 {}};
}

// With neither a key nor an index, nothing stops the same computer being listed twice. A row is
// found by comparing Description or Path.
Table computers_table() {
    return Table{QStringLiteral("computers"),
                 {text(QStringLiteral("Description")), text(QStringLiteral("Path"))},
                 {}};
}

// This table has no key and no index, so nothing in the declaration limits it to one row; code
// that reads or updates its settings has to keep to one itself. The max_ counters start at 0.
// Steps again ignore position: batch_list is 26 although it stands before use_mrp with 25.
Table super_table() {
    return Table{QStringLiteral("super"),
                 {text(QStringLiteral("co_name")),
                  text(QStringLiteral("addr1")),
                  text(QStringLiteral("addr2")),
                  text(QStringLiteral("city")),
                  text(QStringLiteral("pin")),
                  text(QStringLiteral("phone")),
                  text(QStringLiteral("fax")),
                  text(QStringLiteral("e_mail")),
                  text(QStringLiteral("bst")),
                  text(QStringLiteral("cst")),
                  text(QStringLiteral("lis1")),
                  text(QStringLiteral("lis2")),
                  text(QStringLiteral("wish")),
                  date(QStringLiteral("dt1")),
                  date(QStringLiteral("dt2")),
                  integer(QStringLiteral("max_cash_bno")),
                  integer(QStringLiteral("batch_list"), 26),
                  integer(QStringLiteral("cont_vat"), 27),
                  yesno(QStringLiteral("use_mrp"), 25),
                  integer(QStringLiteral("sales_tax")),
                  yesno(QStringLiteral("unit_calc")),
                  yesno(QStringLiteral("un_acc"), 24),
                  yesno(QStringLiteral("no_tax"), 28),
                  integer(QStringLiteral("wh"), 31),
                  integer(QStringLiteral("use_trans"), 32),
                  text(QStringLiteral("pass_char"), QStringLiteral("'*'")),
                  text(QStringLiteral("password"), QStringLiteral("'0'")),
                  text(QStringLiteral("pasword_tax"), QStringLiteral("'4'")),
                  integer(QStringLiteral("ready")),
                  integer(QStringLiteral("package1"), 29),
                  integer(QStringLiteral("max_rec_vno")),
                  integer(QStringLiteral("max_pay_vno")),
                  integer(QStringLiteral("max_j_vno")),
                  integer(QStringLiteral("max_prno")),
                  integer(QStringLiteral("max_srno")),
                  integer(QStringLiteral("max_ce_vno")),
                  integer(QStringLiteral("max_cr_note_no")),
                  integer(QStringLiteral("max_db_note_no")),
                  make(QStringLiteral("tshoot_code"), "TEXT", QStringLiteral("''"), 36),
                  make(QStringLiteral("vatacc_code"), "TEXT", QStringLiteral("''"), 37),
                  make(QStringLiteral("vatprep_code"), "TEXT", QStringLiteral("''"), 38)},
                 {}};
}

Table users_table() {
    // The unique index makes user an identifier besides userid. Because name_text() defaults to
    // "-", a row inserted without a user name takes "-", and a second such row is refused.
    return Table{
        QStringLiteral("users"),
        {key(QStringLiteral("userid")), name_text(QStringLiteral("user")),
         text(QStringLiteral("password"), QStringLiteral("''")), yesno(QStringLiteral("logged"))},
        {index(QStringLiteral("users_user"), {QStringLiteral("user")}, true)}};
}

// One ono covers several rows, one for each product ordered, which is why o_ono is not unique. The
// quantity is REAL, so fractions are kept.
Table o_table() {
    return Table{QStringLiteral("o"),
                 {integer(QStringLiteral("ono")), integer(QStringLiteral("mcode")),
                  integer(QStringLiteral("supcode")), real(QStringLiteral("qty")),
                  date(QStringLiteral("Date"))},
                 {index(QStringLiteral("o_ono"), {QStringLiteral("ono")})}};
}

// Without a key, supcode may repeat and is not checked against any other table. It is an ordinary
// integer that defaults to 0.
Table suppliers_table() {
    return Table{QStringLiteral("suppliers"),
                 {name_text(QStringLiteral("supplier")), integer(QStringLiteral("supcode"))},
                 {}};
}

// Used twice: company_tables() and report_tables() both build this table, so a column added here
// appears in both places, and code that fills either one has to cope with it.
Table trial_bal_table() {
    return Table{QStringLiteral("trial_bal"),
                 {integer(QStringLiteral("code")), integer(QStringLiteral("Type")),
                  money(QStringLiteral("op_bal")), money(QStringLiteral("debit")),
                  money(QStringLiteral("credit"))},
                 {}};
}

// ------------------------------------------------------------------ other files

Table menu_table() {
    // The two fixed columns come first and the loop appends one flag for each name, so the right
    // at position i of rights_columns() is column i + 2 here. Adding a name to that list is enough
    // to extend the table. The index on user and company is not unique, so it does not prevent a
    // second row for the same pair.
    Table t{QStringLiteral("menu"),
            {integer(QStringLiteral("user")), integer(QStringLiteral("comid"))},
            {index(QStringLiteral("menu_user_company"),
                   {QStringLiteral("user"), QStringLiteral("comid")})}};
    // A right never set is empty (it disables its item), so no default.
    for (const QString& r : rights_columns()) t.columns.push_back(plain(yesno(r)));
    // By now each right is a YESNO column with its default cleared. Inserting only user and comid
    // therefore leaves every right null, and so disabled, until it is granted.
    return t;
}

Table emit_table() {
    // jkl_date: the day of the stamp, so that the clock moves on past midnight.
    return Table{
        QStringLiteral("emit"),
        {text(QStringLiteral("jkl"), QStringLiteral("'00:00'")), date(QStringLiteral("jkl_date"))},
        {}};
}

// It shares the name "bills" with the company table but has other columns, so the two cannot live
// in one file. company_table("bills") finds the company one; this one is reached only through
// temp_tables().
Table scratch_bills_table() {
    // The pending-bills reports' rows; amounts are money, so totals add exactly.
    return Table{
        QStringLiteral("bills"),
        {text(QStringLiteral("num")), date(QStringLiteral("bdate")), date(QStringLiteral("due_dt")),
         money(QStringLiteral("bamount")), money(QStringLiteral("nbamount")),
         money(QStringLiteral("ramount")), money(QStringLiteral("balamount")),
         text(QStringLiteral("Type")), money(QStringLiteral("net_bal")),
         text(QStringLiteral("zone")), integer(QStringLiteral("act"))},
        {}};
}

// ref is indexed without being unique, so a lookup by ref may return several rows. The two pairs
// t_sqty, t_fqty and b_sqty, b_fqty are REAL and start at 0, which lets a report add to them
// without first testing for null.
Table stk_rpt_table() {
    return Table{QStringLiteral("stk_rpt"),
                 {integer(QStringLiteral("ref")), integer(QStringLiteral("sup_code")),
                  integer(QStringLiteral("mcode")), integer(QStringLiteral("manu")),
                  text(QStringLiteral("batch")), date(QStringLiteral("Exp")),
                  text(QStringLiteral("packing")), real(QStringLiteral("t_sqty")),
                  real(QStringLiteral("t_fqty")), money(QStringLiteral("p_rate")),
                  real(QStringLiteral("disc")), real(QStringLiteral("b_sqty")),
                  real(QStringLiteral("b_fqty"))},
                 {index(QStringLiteral("stk_rpt_ref"), {QStringLiteral("ref")})}};
}

// Both report_tables() and ledger_view_tables() hold this table, so its columns have to serve the
// reports and the ledger view together. A column only one of them fills, such as run_bal or line,
// reads 0 in the rows of the other.
Table led_sum_table() {
    return Table{
        QStringLiteral("led_sum"),
        {date(QStringLiteral("Dat")), text(QStringLiteral("vtype")), money(QStringLiteral("debit")),
         money(QStringLiteral("credit")), text(QStringLiteral("billno")),
         text(QStringLiteral("chqno")), integer(QStringLiteral("recact")),
         integer(QStringLiteral("payact")), text(QStringLiteral("nar")),
         integer(QStringLiteral("vno")), integer(QStringLiteral("party_act")),
         integer(QStringLiteral("grp")), integer(QStringLiteral("pgcnt")),
         integer(QStringLiteral("pgnum")), yesno(QStringLiteral("Show")),
         // the ledger view's lines for its print: the running total after the
         // line, and the line's place in the ledger
         money(QStringLiteral("run_bal")), integer(QStringLiteral("line"))},
        {}};
}

// The statement's printed lines, as its window built them.
Table bal_rows_table() {
    // Passing QString() as the default leaves c0 to c2 without one, so a cell that the window did
    // not fill stays null and is not stored as "-". Rows have no key and no promised order: a
    // reader sorts by grid and then by line.
    return Table{QStringLiteral("bal_rows"),
                 {integer(QStringLiteral("grid")), integer(QStringLiteral("line")),
                  text(QStringLiteral("c0"), QString()), text(QStringLiteral("c1"), QString()),
                  text(QStringLiteral("c2"), QString()), date(QStringLiteral("as_on"))},
                 {}};
}

// The closing-balance list's copy of the accounts with this run's balances,
// under the company table's name so that the lists' selections read it.
Table listed_accounts_table() {
    // The six columns keep the names and types they have in the company's ledger_acts. A selection
    // written for the company table works here only while it stays within these six; one that
    // uses, say, lzone would fail until that column is added. There is no unique index, so the
    // code that fills it must not copy an account twice.
    return Table{QStringLiteral("ledger_acts"),
                 {integer(QStringLiteral("code")), name_text(QStringLiteral("Name")),
                  text(QStringLiteral("city")), integer(QStringLiteral("Type")),
                  money(QStringLiteral("opbal")), money(QStringLiteral("closbal"))},
                 {}};
}

// There is no key and no index, so one mcode may occur in several rows, and a total for a product
// has to sum them.
Table orders_table() {
    return Table{QStringLiteral("orders"),
                 {integer(QStringLiteral("mcode")), real(QStringLiteral("qty")),
                  real(QStringLiteral("num1")), real(QStringLiteral("num2"))},
                 {}};
}

Table scratch_inventory_table() {
    // The company table's name and fields without its indexes: the scratch
    // rows are emptied, written whole and read whole, and every index would
    // only be kept up to date for each row written.
    Table t = inventory_table();
    // inventory_table() returns a fresh value on each call, so emptying the list here leaves the
    // company table's indexes alone. The columns keep everything else, including the autonumber
    // flag on counter and the step numbers.
    t.indexes.clear();
    return t;
}

}  // namespace

// These names become columns of the menu table in this order, and they are also what rights are
// looked up by. Removing or respelling one changes that table, so code that reads the right must
// change with it. Spelling varies in case (Sy_sub, sy_convert, DEMP_ADD), which Table::column()
// ignores.
const QStringList& rights_columns() {
    // The pieces join into one string before the split, so each piece but the last must end in a
    // space. Without it "DDoc_add" and "DDoc_mod" would fuse into one column, DDoc_addDDoc_mod. A
    // doubled or trailing space is just as harmful: split() keeps empty parts, and each would
    // become a column with no name.
    static const QStringList cols =
        QStringLiteral(
            "Sy_unrjob Sy_setmod Sy_explst Sy_shtitm Sy_exsitm Sy_sub Syu_add Syu_mod Sy_resetuser "
            "Sy_tshoot sy_fin_year DMan_add DMan_mod DMan_manlst DMed_add DMed_mod DMed_lst "
            "DDoc_add "
            "DDoc_mod DDoc_lst DCat_add DCat_mod Dctp_add Dctp_mod DCus_add DCus_mod DCus_lst "
            "DEMP_ADD "
            "DEMP_MOD DEMP_LIST AMLG_add AMLG_mod AMLG_lst AMLA_add AMLA_mod AMLA_lst ACC_rv "
            "ACC_rvmod "
            "ACC_pv ACC_pvmod ACC_ce ACC_cemod ACC_jv ACC_jvmod ACC_cv ACC_dv ACC_dvmod ACC_purv "
            "ACC_sv "
            "ACC_svmod Sal_cb sal_cbmod sal_cousl sal_couslmod sal_crb sal_crbmod sal_dn sal_dnmod "
            "sy_convert OM_shsupitem StkIn_pur stkin_Purmod StkIn_deln stkin_delnmod StkIn_crn "
            "stkin_crnmod StkIn_os stkin_osmod OM_ordpro OM_ordlst RAD_daybok RAD_vl RAD_pr RAD_sr "
            "RALED_led RALED_opbal RALED_clbal RSA_billdueR RSA_billdueP RTAR_pur RTAR_sal "
            "RTAR_salrtn "
            "VATSAL VATpr VATsr RA_trial RA_pl RA_bal led_sin led_grp led_allac cr_lst db_lst "
            "UT_phfax "
            "UT_mail UT_condeln ut_condelnmod UT_sopt UT_stkst UT_equi UT_cuscare UT_upc UT_mnu "
            "UT_rmnu "
            "UT_comp")
            .split(u' ');
    return cols;
}

// A builder has no effect until it is listed here; a table left out is unknown to company_table()
// as well. The order of this list is the order in which callers walk the tables.
const std::vector<Table>& company_tables() {
    // Built on the first call and kept until the program ends, so the returned reference and the
    // pointers company_table() takes from it stay valid. As a const local static it is set up
    // once, even when several threads make the first call together, and cannot be changed
    // afterwards.
    static const std::vector<Table> t{super_table(),
                                      users_table(),
                                      ledger_grps_table(),
                                      ledger_acts_table(),
                                      reps_table(),
                                      medicines_table(),
                                      manufacturers_table(),
                                      category_table(),
                                      compose_table(),
                                      customers_table(),
                                      listings_table(),
                                      pre_table(),
                                      doctors_table(),
                                      employee_table(),
                                      inventory_table(),
                                      bills_table(),
                                      daybok_table(),
                                      computers_table(),
                                      o_table(),
                                      suppliers_table(),
                                      trial_bal_table()};
    return t;
}

const std::vector<Table>& rights_tables() {
    // Building this list calls menu_table(), which in turn calls rights_columns(). Both are local
    // statics filled on first use, so it does not matter which of the two functions is called
    // first.
    static const std::vector<Table> t{menu_table()};
    return t;
}
const std::vector<Table>& clock_tables() {
    static const std::vector<Table> t{emit_table()};
    return t;
}
// Two of these reuse company names, bills and inventory. Any code that handles tables by name must
// therefore know which list it is working from; the name alone does not tell the scratch table
// from the company's.
const std::vector<Table>& temp_tables() {
    static const std::vector<Table> t{scratch_bills_table(), scratch_inventory_table(),
                                      stk_rpt_table()};
    return t;
}
const std::vector<Table>& report_tables() {
    // trial_bal, bal_rows, ledger_acts: the trial balance's, the statement's
    // and the closing list's rows, private to this program.
    static const std::vector<Table> t{led_sum_table(), trial_bal_table(), bal_rows_table(),
                                      listed_accounts_table()};
    return t;
}
// A separate list with led_sum alone, for a caller that needs the ledger view's lines without the
// trial balance, statement and closing list tables that report_tables() adds.
const std::vector<Table>& ledger_view_tables() {
    static const std::vector<Table> t{led_sum_table()};
    return t;
}
// orders appears in this list alone, so company_table("orders") returns null.
const std::vector<Table>& orders_tables() {
    static const std::vector<Table> t{orders_table()};
    return t;
}

// Walks the list from the start and compares names without regard to case, so "BILLS" finds bills.
// Only company tables are searched: "menu" or "led_sum" gives null, and "inventory" gives the
// indexed company table, never the scratch one. The pointer belongs to the static list and must
// not be deleted.
const Table* company_table(const QString& name) {
    for (const Table& t : company_tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    // An unknown name is an ordinary answer and not an error, so a caller has to test the pointer
    // before using it.
    return nullptr;
}

// Works like company_table(), but within one table: column("date") on daybok finds "Date". The
// result points into this table's own columns, so it lasts only as long as the table does and is
// lost if columns are added. Do not call it on a temporary Table and keep the pointer.
const Column* Table::column(const QString& n) const {
    for (const Column& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    // Reached for a table with no columns as well as for a name that does not match.
    return nullptr;
}

}  // namespace qb::schema
