/*
 * Holds the SQL of the rebuilds and the new year, run on the caller's handle and so inside the
 * caller's transaction. The cost per unit is worked out by the billing code, which UPDATE
 * statements reach through a registered SQL function. The new-year functions depend on their
 * order: unsaved_bills reads what empty_documents deletes, and accounts reads the balances that
 * reset_year sets to 0 and set_opening then fills.
 */
#include "year/year_store.h"

#include <sqlite3.h>

#include "billing/batch_list.h"
#include "billing/bill_document.h"
#include "billing/bill_kinds.h"
#include "year/year_text.h"

namespace qb::year::store {

namespace {

QString text_of(sqlite3_value* v) {
    const auto* p = sqlite3_value_text(v);
    // The length is asked after the text, because sqlite3_value_text may convert the value to
    // UTF-8 and so change its size. A NULL gives a null string.
    return p ? QString::fromUtf8(reinterpret_cast<const char*>(p), sqlite3_value_bytes(v))
             : QString();
}

// unit_cost(op, pur_rate, extra1, pur_sqty, pur_fqty, packing): the batch's
// cost per unit by the billing's rule, as stored money.
void unit_cost_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    static const db::StoredValue money(QStringLiteral("CURRENCY"));
    // An exception must not pass through SQLite's C code; it becomes an SQL error, which fails the
    // statement that called the function.
    try {
        billing::BatchCostInput in;
        in.op = sqlite3_value_int(argv[0]);
        const QVariant rate = money(argv[1]);
        // A NULL rate counts as 0, as NULL quantities do below through sqlite3_value_double.
        in.pur_rate = rate.isNull() ? Currency{} : rate.value<Currency>();
        in.extra1 = text_of(argv[2]);
        in.pur_sqty = sqlite3_value_double(argv[3]);
        in.pur_fqty = sqlite3_value_double(argv[4]);
        in.packing = text_of(argv[5]);
        sqlite3_result_int64(ctx, billing::batch_unit_cost(in).raw());
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// The function belongs to one connection, so each caller registers it before its UPDATE. The count
// of 6 must match the places read from argv.
void register_unit_cost(db::Database& db) {
    db.create_function("unit_cost", 6, unit_cost_function);
}

}  // namespace

int tax_mode(db::Database& db) {
    const QVariant v = db.scalar(QStringLiteral("SELECT sales_tax FROM super LIMIT 1"));
    return v.isNull() ? 0 : v.toInt();
}

int delete_bill_postings(db::Database& db) {
    return db.exec(QStringLiteral(
        "DELETE FROM daybok WHERE vouctype = 'SR' AND due_dt IS NULL AND bill_dt IS NULL"));
}

void for_each_credit_line(db::Database& db, int tax_mode,
                          const std::function<void(const CreditLine&)>& line) {
    // The number's index gives the lines in number order and, within a bill,
    // in the order of their keys: no sort. The columns are read by place.
    db::Statement st(db, QStringLiteral("SELECT inv_no_credit, inv_date, vno, code, rate, sqty, "
                                        "mrp, vat_tax, vat_amt, tax_rate, packing FROM bills "
                                        "WHERE inv_no_credit > 0 ORDER BY inv_no_credit, count"));
    // One object is filled again for each row, so a callback that needs a line later has to copy
    // it.
    CreditLine l;
    while (st.step()) {
        l.number = st.integer(0);
        l.date = st.date(1);
        l.vno = st.integer(2);
        l.code = st.integer(3);
        // The 4 is the place of rate in the SELECT, where the amount's columns begin; moving a
        // column there changes what is read here.
        l.amount = billing::stored_line_amount(st, 4, tax_mode);
        line(l);
    }
}

bool has_stock_input(db::Database& db) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM inventory LIMIT 1")).isNull();
}

int write_line_costs(db::Database& db) {
    register_unit_cost(db);
    // A sold line without a matching batch is not joined and keeps its pc. COALESCE is needed
    // because a NULL in either quantity would make the sum NULL and leave the batch out: 10 and
    // NULL count as 10. Batches with op 1 pass without either test.
    return db.exec(QStringLiteral(
        "UPDATE bills SET pc = unit_cost(i.op, i.pur_rate, i.extra1, i.pur_sqty, i.pur_fqty, "
        "i.packing) FROM inventory AS i WHERE bills.invt_ref = i.counter AND (i.op = 1 OR "
        "(COALESCE(i.pur_sqty, 0) + COALESCE(i.pur_fqty, 0) <> 0 AND val(i.packing) <> 0))"));
}

int mark_opening_batches(db::Database& db, const QDate& day) {
    // The day itself is not included: for 01/04/2011 a batch of 31/03/2011 gets -1 and one of
    // 01/04/2011 gets 0. A batch without a date gets 0 too, since a comparison with NULL is not
    // true.
    return db.exec(QStringLiteral("UPDATE inventory SET ex_bool = CASE WHEN vdate < ? THEN -1 "
                                  "ELSE 0 END WHERE op = 1"),
                   {day});
}

int mark_purchase_batches(db::Database& db) {
    // Writes both values, so a batch whose voucher has since gone from the journal loses its mark.
    return db.exec(
        QStringLiteral("UPDATE inventory SET ex_bool = CASE WHEN EXISTS (SELECT 1 FROM daybok "
                       "WHERE daybok.vouctype = 'PR' AND daybok.vno = inventory.prno) THEN -1 "
                       "ELSE 0 END WHERE op = 0"));
}

// Carrying the stock does not need these rows: carry_stock works out what a delivery note sold
// from the batch alone.
void empty_documents(db::Database& db) {
    db.exec(QStringLiteral("DELETE FROM daybok"));
    db.exec(QStringLiteral("DELETE FROM bills"));
}

std::vector<UnsavedBill> unsaved_bills(db::Database& db) {
    std::vector<UnsavedBill> out;
    // The LEFT JOIN keeps lines whose user is no longer listed, with an empty name. Grouping by
    // user as well gives two entries when two users hold lines of one kind and serial.
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT b.op AS op, b.srno AS srno, COALESCE(u.user, '') AS who, COUNT(*) AS n "
             "FROM bills AS b LEFT JOIN users AS u ON u.userid = b.userid WHERE b.srno > 0 "
             "GROUP BY b.op, b.srno, b.userid ORDER BY b.op, b.srno")))
        out.push_back({static_cast<int>(r.integer(QStringLiteral("op"))),
                       r.integer(QStringLiteral("srno")), r.text(QStringLiteral("who")),
                       r.integer(QStringLiteral("n"))});
    return out;
}

// The steps depend on their order, as each reads columns or kinds that a later one overwrites. For
// a delivery note of 10 and 2 packs with packing 15, holding 100 units and with 5 in t_sqty,
// carried_sold becomes 12 * 15 - 100 + 5 = 85.
void carry_stock(db::Database& db, const QDate& input_day) {
    register_unit_cost(db);
    // A batch goes only when both quantities on hand are 0 or NULL; one with either left is
    // carried.
    db.exec(
        QStringLiteral("DELETE FROM inventory WHERE COALESCE(a_sqty, 0) = 0 AND "
                       "COALESCE(a_fqty, 0) = 0 AND COALESCE(op, 0) <> 4"));
    // A batch of no units per pack stays, at a cost of 0.
    db.exec(
        QStringLiteral("UPDATE inventory SET pur_rate = unit_cost(op, pur_rate, extra1, "
                       "pur_sqty, pur_fqty, packing) WHERE COALESCE(op, 0) NOT IN (1, 4)"));
    // An unconverted delivery note keeps the quantities its conversion bills,
    // so the units already sold from it, whose bill lines go, are kept apart:
    // all it took in less what it holds, plus what it sold while it was an
    // N.P. batch and not yet taken off.
    db.exec(QStringLiteral(
        "UPDATE inventory SET carried_sold = (COALESCE(pur_sqty, 0) + COALESCE(pur_fqty, 0)) * "
        "val(packing) - COALESCE(a_sqty, 0) + COALESCE(t_sqty, 0) WHERE op = 4"));
    // Comes after the rates, because unit_cost reads the bought quantities that are overwritten
    // here.
    db.exec(QStringLiteral("UPDATE inventory SET pur_sqty = a_sqty, pur_fqty = a_fqty, vdate = ?, "
                           "carried_sold = 0 WHERE COALESCE(op, 0) <> 4"),
            {input_day});
    // Comes last: a purchase batch given op 1 any earlier would be passed over by the rate step,
    // which also needs the old packing.
    db.exec(QStringLiteral("UPDATE inventory SET op = 1, packing = '1' WHERE op = 0"));
}

void reset_year(db::Database& db, const QDate& first, const QDate& last) {
    db.exec(QStringLiteral("UPDATE super SET dt1 = ?, dt2 = ?, max_rec_vno = 0, max_pay_vno = 0, "
                           "max_j_vno = 0, max_prno = 0, max_srno = 0, max_ce_vno = 0, "
                           "max_cr_note_no = 0, max_db_note_no = 0"),
            {first, last});
    // Bound as Currency and not as a plain 0, so that the columns receive a money value.
    const QVariant zero = QVariant::fromValue(Currency{});
    db.exec(
        QStringLiteral("UPDATE ledger_acts SET closbal = ?, cur_opbal = ?, opbal = ?, op_dt = ?"),
        {zero, zero, zero, first});
}

std::vector<Account> accounts(db::Database& db) {
    std::vector<Account> out;
    // An inner join would drop an account whose group is gone, and its balance would be missing
    // from any total made from this list.
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT a.code AS code, a.Name AS Name, g.p_type AS p_type, a.opbal AS opbal, "
             "a.closbal AS closbal FROM ledger_acts AS a LEFT JOIN ledger_grps AS g ON g.code = "
             "a.Type ORDER BY a.code")))
        out.push_back({r.integer(QStringLiteral("code")), r.text(QStringLiteral("Name")),
                       r.text(QStringLiteral("p_type")), r.currency(QStringLiteral("opbal")),
                       r.currency(QStringLiteral("closbal"))});
    return out;
}

void set_opening(db::Database& db, qint64 code, Currency opening, Currency closing,
                 const QDate& op_dt) {
    const QVariant o = QVariant::fromValue(opening);
    // Without a valid date the stored op_dt is left as it is. A code that no account has changes
    // no row and raises no error.
    if (op_dt.isValid())
        db.exec(QStringLiteral("UPDATE ledger_acts SET opbal = ?, cur_opbal = ?, closbal = ?, "
                               "op_dt = ? WHERE code = ?"),
                {o, o, QVariant::fromValue(closing), op_dt, code});
    else
        db.exec(QStringLiteral(
                    "UPDATE ledger_acts SET opbal = ?, cur_opbal = ?, closbal = ? WHERE code = ?"),
                {o, o, QVariant::fromValue(closing), code});
}

std::vector<double> sale_rates(db::Database& db) {
    std::vector<double> out;
    // Rounded before DISTINCT, so 13.5 and 13.501 come out as one rate. A batch without a rate
    // counts as 0, and the list runs from lowest to highest.
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT DISTINCT ROUND(COALESCE(ch_vat, 0), 2) AS rate FROM inventory ORDER BY 1")))
        out.push_back(r.real(QStringLiteral("rate")));
    return out;
}

void apply_vat_2011_names(db::Database& db) {
    // Prepared once and bound again for each account; an account the file does not have is passed
    // over.
    db::Statement up(db,
                     QStringLiteral("UPDATE ledger_acts SET Name = ?, addr1 = ? WHERE code = ?"));
    for (const auto& a : text::kVat2011Accounts) {
        up.bind_all({QString::fromLatin1(a.name), QString::fromLatin1(a.heading), a.code});
        up.exec();
    }
    db.exec(QStringLiteral("UPDATE super SET pasword_tax = ?"), {text::kVat2011Regime});
    // From here on these batches cannot be told from opening stock. carry_stock has to run before
    // this, since its rate step leaves opening stock out.
    db.exec(QStringLiteral("UPDATE inventory SET op = ? WHERE op = ?"),
            {billing::kInOpeningStock, billing::kInCreditNote});
}

}  // namespace qb::year::store
