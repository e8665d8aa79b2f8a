/*
 * Holds the SQL behind the bill windows: products and batches, the lines in `bills`, and the sales
 * postings in `daybok`. Lines enter through add_line, usually under a serial (srno), and
 * stamp_lines later gives them a bill number and sets the serial to 0, so a positive srno marks an
 * unsaved line. Each function does one step on the caller's connection and none opens a
 * transaction, so a caller that changes stock, lines and postings together must wrap them itself.
 * Column names put into the SQL come from fixed code, while values are bound as parameters.
 */
#include "billing/bill_store.h"

#include "billing/bill_kinds.h"

namespace qb::billing::store {

namespace {

// Shared by the three batch queries so that their rows have the same columns in the same order.
// The text ends without a space; each query starts its next piece with one.
const QString kBatchColumns = QStringLiteral(
    "counter, batch, exp_dt, unit_rate, a_sqty, mrp, pur_bill_no, del_note_no, pur_bill_dt, op, "
    "pur_rate, extra1, pur_sqty, pur_fqty, packing, sale_rate, ch_vat, mcode, ex_long, bar_code, "
    "t_sqty, sup_code");

QStringList first_column_texts(db::Database& db, const QString& sql) {
    QStringList out;
    for (const db::Row& r : db.query(sql)) out << r.at(0).toString();
    return out;
}

}  // namespace

// A product whose discontinue is NULL is left out too, since NOT NULL is not true in SQL.
// all_products lists everything.
db::Rows products_for_sale(db::Database& db) {
    return db.query(QStringLiteral(
        "SELECT mname, mcode, packing FROM medicines WHERE NOT discontinue ORDER BY mname"));
}

QStringList doctors(db::Database& db) {
    return first_column_texts(db, QStringLiteral("SELECT doctors FROM doctors"));
}

QStringList stations(db::Database& db) {
    return first_column_texts(db, QStringLiteral("SELECT Description FROM computers"));
}

// An account is found through its group: its Type must match a group whose Parent is 24. One whose
// Type matches no group does not appear.
db::Rows credit_customers(db::Database& db) {
    return db.query(
        QStringLiteral("SELECT ledger_acts.code, ledger_acts.Name FROM ledger_acts, ledger_grps "
                       "WHERE ledger_grps.code = ledger_acts.Type AND ledger_grps.Parent = ?"),
        {24});
}

// The caller builds the pattern, wildcards included; a literal % or _ in the search text must come
// with a backslash before it.
db::Rows products_like(db::Database& db, const QString& pattern) {
    return db.query(QStringLiteral("SELECT mname, packing FROM medicines WHERE mname LIKE ? "
                                   "ESCAPE '\\' ORDER BY mname"),
                    {pattern});
}

std::optional<db::Row> product(db::Database& db, qint64 mcode) {
    return db.query_one(QStringLiteral("SELECT * FROM medicines WHERE mcode = ?"), {mcode});
}

std::optional<QString> manufacturer_name(db::Database& db, qint64 man_code) {
    const QVariant v = db.scalar(
        QStringLiteral("SELECT man_name FROM manufacturers WHERE man_code = ?"), {man_code});
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

// SUM over no rows is NULL, so nullopt means the product has no batch with a quantity, while 0
// means it has some and they add up to nothing. Batches holding 10 and 5 give 15.
std::optional<double> product_stock(db::Database& db, qint64 mcode) {
    const QVariant v =
        db.scalar(QStringLiteral("SELECT SUM(a_sqty) FROM inventory WHERE mcode = ?"), {mcode});
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

db::Rows group_products(db::Database& db, qint64 group) {
    return db.query(
        QStringLiteral("SELECT mcode, mname, packing FROM medicines WHERE com = ? ORDER BY mcode"),
        {group});
}

// compose.Type holds the product code here. A product without an entry gives an empty text.
QString composition(db::Database& db, qint64 mcode) {
    return db.scalar(QStringLiteral("SELECT Description FROM compose WHERE Type = ?"), {mcode})
        .toString();
}

// The batch that expires first comes first, and the lower counter decides between equal dates.
// sup_code > -1 keeps the N.P. batches out; np_batches lists those.
db::Rows stock_batches(db::Database& db, qint64 mcode) {
    return db.query(QStringLiteral("SELECT ") + kBatchColumns +
                        QStringLiteral(" FROM inventory WHERE mcode = ? AND a_sqty > 0 AND "
                                       "purchased = 0 AND sup_code > -1 ORDER BY exp_dt, counter"),
                    {mcode});
}

// There is no test on a_sqty, because add_np_batch does not fill it; units sold from these batches
// are kept in t_sqty.
db::Rows np_batches(db::Database& db, qint64 mcode) {
    return db.query(QStringLiteral("SELECT ") + kBatchColumns +
                        QStringLiteral(" FROM inventory WHERE mcode = ? AND sup_code = -1 "
                                       "ORDER BY exp_dt, counter"),
                    {mcode});
}

// Looks across products and has no sup_code test, unlike stock_batches; the order is by counter,
// not by expiry.
db::Rows batches_by_bar_code(db::Database& db, qint64 code) {
    return db.query(QStringLiteral("SELECT ") + kBatchColumns +
                        QStringLiteral(" FROM inventory WHERE bar_code = ? AND a_sqty > 0 AND "
                                       "purchased = 0 ORDER BY counter"),
                    {code});
}

// A hit says only that some batch with this code stands at 0; another with the same code may still
// have stock, so ask batches_by_bar_code first. With several hits no order decides which product
// is named.
std::optional<qint64> sold_out_product_of_code(db::Database& db, qint64 code) {
    const QVariant v = db.scalar(
        QStringLiteral("SELECT mcode FROM inventory WHERE bar_code = ? AND a_sqty = 0"), {code});
    if (v.isNull()) return std::nullopt;
    return v.toLongLong();
}

std::optional<db::Row> batch(db::Database& db, qint64 counter) {
    return db.query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"), {counter});
}

// Writes the new balance, not the change: selling 3 from 10 means passing 7. The caller must read
// the old balance and write the new one under the same lock, or a sale made in between is
// overwritten.
void set_available_units(db::Database& db, qint64 counter, double a_sqty) {
    db.exec(QStringLiteral("UPDATE inventory SET a_sqty = ? WHERE counter = ?"), {a_sqty, counter});
}

// The N.P. counterpart of set_available_units, likewise a new total and not a difference.
void set_np_units_sold(db::Database& db, qint64 counter, double t_sqty) {
    db.exec(QStringLiteral("UPDATE inventory SET t_sqty = ? WHERE counter = ?"), {t_sqty, counter});
}

// All four columns are written every time, so a caller changing one must pass the present values
// of the others.
void set_batch_details(db::Database& db, qint64 counter, const QString& batch, Currency unit_rate,
                       const QDate& exp_dt, double ch_vat) {
    db.exec(QStringLiteral("UPDATE inventory SET batch = ?, unit_rate = ?, exp_dt = ?, ch_vat = ? "
                           "WHERE counter = ?"),
            {batch, QVariant::fromValue(unit_rate), exp_dt, ch_vat, counter});
}

// The sup_code of -1 is what makes np_batches find the row and stock_batches skip it. The op comes
// from the caller, as the bills and the debit note file their N.P. batches under different values.
qint64 add_np_batch(db::Database& db, const NewNpBatch& b) {
    db.exec(QStringLiteral("INSERT INTO inventory (mcode, sup_code, exp_dt, unit_rate, batch, op, "
                           "packing) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {b.mcode, -1, b.expiry, QVariant::fromValue(b.unit_rate), b.batch, b.op,
             QStringLiteral("1")});
    return db.last_insert_id();
}

// Builds the INSERT from the columns this line really has, so a column left out takes the table's
// default instead of an explicit NULL. The names in cols and the values in vals are matched by
// position alone and must grow in step.
qint64 add_line(db::Database& db, const LineRow& l) {
    QStringList cols{
        QStringLiteral("op"),     QStringLiteral("inv_date"), QStringLiteral("medcode"),
        QStringLiteral("sqty"),   QStringLiteral("batch"),    QStringLiteral("invt_ref"),
        QStringLiteral("exp_dt"), QStringLiteral("rate"),     QStringLiteral("userid"),
        QStringLiteral("Time"),   QStringLiteral("vat_tax")};
    // Same order as the eleven names above; moving one without the other would store values in the
    // wrong columns.
    db::Params vals{l.op,     l.inv_date, l.medcode, l.sqty,
                    l.batch,  l.invt_ref, l.exp_dt,  QVariant::fromValue(l.rate),
                    l.userid, l.time,     l.vat_tax};
    const auto add = [&](const char* column, const QVariant& v) {
        cols << QString::fromLatin1(column);
        vals.push_back(v);
    };
    // The column names mislead here: the discount is stored in `mrp`, and the M.R.P. further down
    // in `vat_amt`. Code reading the line back must follow the same mapping.
    if (l.discount) add("mrp", *l.discount);
    if (l.cost) add("pc", QVariant::fromValue(*l.cost));
    if (l.sale_columns) {
        add("tax_rate", l.tax_rate);
        add("vat_amt", QVariant::fromValue(l.mrp));
        add("packing", l.packing);
        add("sales_boy", l.sales_boy);
        add("bill_id", l.bill_id);
    }
    // A line gets either a bill number or a serial, never both. With a number it joins a saved
    // bill at once; with a serial it waits for stamp_lines.
    if (l.number_column) {
        // The column comes from the fixed list of numbered columns.
        cols << QString::fromLatin1(db::numbered_column(*l.number_column).column);
        vals.push_back(l.bill_no);
    } else {
        add("srno", l.srno);
    }
    // Only N.P. lines write disc, as a mark of 1; it is not the discount.
    if (l.np) add("disc", 1);
    if (l.ptime) add("ptime", *l.ptime);
    // One mark for each column collected: a line with no optional parts has the eleven fixed
    // columns plus srno, so twelve marks.
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO bills (") + cols.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                QStringLiteral(")"),
            vals);
    return db.last_insert_id();
}

bool account_exists(db::Database& db, qint64 code) {
    return db.query_one(QStringLiteral("SELECT code FROM ledger_acts WHERE code = ?"), {code})
        .has_value();
}

}  // namespace qb::billing::store

namespace qb::billing::store {

namespace {

// A numbered column of bills, from the fixed list of numbered columns.
QString number_column(db::Numbered column) {
    // A column name cannot be bound as a parameter, so it has to become part of the SQL text;
    // taking an enumerator instead of a string limits it to known columns.
    return QString::fromLatin1(db::numbered_column(column).column);
}

}  // namespace

// The result has one entry for each count asked for, in the same order, so callers can pair them
// by index; a line that no longer exists gives nullopt in its place. The statement is prepared
// once for all of them.
std::vector<std::optional<db::Row>> lines_by_count(db::Database& db,
                                                   const std::vector<qint64>& counts) {
    std::vector<std::optional<db::Row>> out;
    out.reserve(counts.size());
    db::Statement st(db, QStringLiteral("SELECT * FROM bills WHERE count = ?"));
    for (const qint64 c : counts) {
        st.bind(1, c);
        if (st.step())
            out.emplace_back(st.row());
        else
            out.emplace_back(std::nullopt);
        // Frees the statement for the next bind, after the row has been taken from it.
        st.reset();
    }
    return out;
}

std::optional<db::Row> line(db::Database& db, qint64 count) {
    return db.query_one(QStringLiteral("SELECT * FROM bills WHERE count = ?"), {count});
}

// Removes the line alone. Giving its units back to the batch is a separate call to
// set_available_units or set_np_units_sold.
void delete_line(db::Database& db, qint64 count) {
    db.exec(QStringLiteral("DELETE FROM bills WHERE count = ?"), {count});
}

// Changes the line's units and not the batch's; the caller adjusts the stock by the difference.
void set_line_units(db::Database& db, qint64 count, double sqty) {
    db.exec(QStringLiteral("UPDATE bills SET sqty = ? WHERE count = ?"), {sqty, count});
}

// An unused number gives an empty result, which print_bill uses to tell that there is no such
// bill. Ordering by count keeps the lines in a stable order.
db::Rows lines_of_bill(db::Database& db, db::Numbered column, qint64 number) {
    return db.query(QStringLiteral("SELECT * FROM bills WHERE ") + number_column(column) +
                        QStringLiteral(" = ? ORDER BY count"),
                    {number});
}

// Meant for serials above 0: stamp_lines sets srno to 0 on saving, so asking for 0 would bring
// back lines of saved bills.
db::Rows lines_of_serial(db::Database& db, qint64 srno) {
    return db.query(QStringLiteral("SELECT * FROM bills WHERE srno = ? ORDER BY count"), {srno});
}

// Without an op the line keeps its kind; with one, a line taken over from another kind of window
// becomes this window's.
void set_line_owner(db::Database& db, qint64 count, qint64 userid, std::optional<int> op) {
    if (op)
        db.exec(QStringLiteral("UPDATE bills SET userid = ?, op = ? WHERE count = ?"),
                {userid, *op, count});
    else
        db.exec(QStringLiteral("UPDATE bills SET userid = ? WHERE count = ?"), {userid, count});
}

// Copies customer, account, voucher and time to a line from the bill's first other line, by lowest
// count. The line itself is excluded, since it already carries the number and could otherwise be
// its own source. The EXISTS test repeats the same search: on a bill with no other line the
// subquery would yield NULLs and wipe the line's fields, so then nothing is updated. The search
// text appears twice, hence the parameters number, count, count, number, count.
void carry_bill_header(db::Database& db, qint64 count, db::Numbered column, qint64 number) {
    const QString c = number_column(column);
    const QString first = QStringLiteral("FROM bills AS b WHERE b.") + c +
                          QStringLiteral(" = ? AND b.count <> ? ORDER BY b.count LIMIT 1");
    db.exec(QStringLiteral("UPDATE bills SET (cuscode, ad1, ad2, phone, doctor, code, vno, ptime) "
                           "= (SELECT b.cuscode, b.ad1, b.ad2, b.phone, b.doctor, b.code, b.vno, "
                           "b.ptime ") +
                first + QStringLiteral(") WHERE count = ? AND EXISTS (SELECT 1 ") + first +
                QStringLiteral(")"),
            {number, count, count, number, count});
}

// Turns unsaved lines into a numbered bill, or renews the header of a saved one. The SQL depends
// only on f, so it is built and prepared once and then run for each count. Every optional part
// adds its text and its value together, which keeps the marks and values in the same order. It
// does not report a count that matches no line.
void stamp_lines(db::Database& db, const std::vector<qint64>& counts, const SavedFields& f) {
    QString sql = QStringLiteral("UPDATE bills SET ") + number_column(f.number_column) +
                  QStringLiteral(" = ?, inv_date = ?, ptime = ?, userid = ?, srno = 0");
    db::Params vals{f.number, f.inv_date, f.ptime, f.userid};
    const auto optional_text = [&](const char* column, const QString& v) {
        if (v.isEmpty()) return;  // an empty box keeps what the line holds
        sql += QStringLiteral(", ") + QLatin1String(column) + QStringLiteral(" = ?");
        vals.push_back(v);
    };
    optional_text("cuscode", f.cuscode);
    optional_text("ad1", f.ad1);
    optional_text("ad2", f.ad2);
    optional_text("phone", f.phone);
    optional_text("doctor", f.doctor);
    // The account, the voucher and the kind are left as the lines hold them when not given, the
    // same way as the empty texts.
    if (f.code) {
        sql += QStringLiteral(", code = ?");
        vals.push_back(*f.code);
    }
    if (f.vno) {
        sql += QStringLiteral(", vno = ?");
        vals.push_back(*f.vno);
    }
    if (f.op) {
        sql += QStringLiteral(", op = ?");
        vals.push_back(*f.op);
    }
    // For a bill that moves to another number column: the old number goes to 0 in the same
    // statement, so the lines are not found under both numbers.
    if (f.cleared_column)
        sql += QStringLiteral(", ") + number_column(*f.cleared_column) + QStringLiteral(" = 0");
    sql += QStringLiteral(" WHERE count = ?");
    // Reserves the last place for the count, matching the final mark in the WHERE. It must come
    // after all optional values; the loop then overwrites just this entry.
    vals.emplace_back();
    db::Statement st(db, sql);
    for (const qint64 c : counts) {
        vals.back() = c;
        st.bind_all(vals);
        st.exec();
    }
}

// The voucher type is tested as well as the number, so that entries of other types with the same
// vno stay.
void delete_sales_posting(db::Database& db, qint64 vno) {
    db.exec(QStringLiteral("DELETE FROM daybok WHERE vno = ? AND vouctype = 'SR'"), {vno});
}

namespace {
// One text for both the single insert and the prepared one, so the two cannot drift apart. Its six
// marks are filled in order by sales_posting_values.
const QString& sales_posting_sql() {
    static const QString sql = QStringLiteral(
        "INSERT INTO daybok (vouctype, vno, Date, amount, recact, payact, "
        "billno) VALUES ('SR', ?, ?, ?, ?, ?, ?)");
    return sql;
}
// The credited account is fixed to credit sales; the receiving account comes from the posting.
db::Params sales_posting_values(const SalesPosting& p) {
    return {p.vno, p.date, QVariant::fromValue(p.amount), p.recact, kAcctCreditSales, p.billno};
}
}  // namespace

void add_sales_posting(db::Database& db, const SalesPosting& p) {
    db.exec(sales_posting_sql(), sales_posting_values(p));
}

// Prepares the insert once for adding many postings in a row; the database must outlive this
// object. For a single posting add_sales_posting does the same work.
SalesPostings::SalesPostings(db::Database& db) : insert_(db, sales_posting_sql()) {}

void SalesPostings::add(const SalesPosting& p) {
    insert_.bind_all(sales_posting_values(p));
    insert_.exec();
}

// Changes the amount only: the posting's date, accounts and bill number stay as first written.
int set_sales_posting_amount(db::Database& db, qint64 vno, Currency amount) {
    return db.exec(QStringLiteral("UPDATE daybok SET amount = ? WHERE vno = ? AND vouctype = 'SR'"),
                   {QVariant::fromValue(amount), vno});
}

// The IN list gets one mark for each kind, so two kinds give "IN (?, ?)", and the user id goes
// first in the values because its mark comes first. A serial whose lines have two different kinds
// appears twice, once with each op.
db::Rows unsaved_bills(db::Database& db, qint64 userid, const std::vector<int>& ops) {
    QStringList marks;
    db::Params vals{userid};
    for (const int op : ops) {
        marks << QStringLiteral("?");
        vals.push_back(op);
    }
    return db.query(QStringLiteral("SELECT DISTINCT srno, op FROM bills WHERE srno > 0 AND "
                                   "userid = ? AND op IN (") +
                        marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY srno, op"),
                    vals);
}

// The plain join drops lines whose product is no longer in medicines, since such a line has no
// name to copy; lines_to_show keeps them.
db::Rows copy_lines(db::Database& db, db::Numbered column, qint64 number) {
    return db.query(
        QStringLiteral("SELECT medicines.mname || ' >> ' || medicines.packing AS prod, "
                       "bills.sqty AS sqty, bills.cuscode AS cuscode, bills.ad1 AS ad1, "
                       "bills.ad2 AS ad2, bills.phone AS phone, bills.doctor AS doctor "
                       "FROM bills, medicines WHERE bills.medcode = medicines.mcode AND bills.") +
            number_column(column) + QStringLiteral(" = ? ORDER BY bills.count"),
        {number});
}

// DISTINCT works on all five columns together: a customer billed with two phone numbers appears
// twice. The pattern follows the same backslash rule as products_like.
db::Rows customers_like(db::Database& db, const QString& pattern) {
    return db.query(QStringLiteral("SELECT DISTINCT cuscode, ad1, ad2, doctor, phone FROM bills "
                                   "WHERE cuscode LIKE ? ESCAPE '\\'"),
                    {pattern});
}

// The rack is stored in the column ext2. Both values are written each time, so pass the present
// one for whichever is not changing.
int set_stock_level_and_rack(db::Database& db, qint64 mcode, double level, const QString& rack) {
    return db.exec(QStringLiteral("UPDATE medicines SET stock_Level = ?, ext2 = ? WHERE mcode = ?"),
                   {level, rack, mcode});
}

// Answers in two shapes. With a product, each matching line is a row with its own amount, newest
// first, and by_name has no effect. Without one, lines are grouped by bill number and summed: 2
// units at 10.00 and 3 at 5.00 show as 35.00. Only lines with a number above 0 in the chosen
// column take part, which leaves out unsaved lines. Filters act on lines before the grouping, so a
// bill's sum covers its matching lines only.
db::Rows search_bills(db::Database& db, const BillSearch& s) {
    const QString c = QStringLiteral("bills.") + number_column(s.column);
    const QString field =
        s.by_address ? QStringLiteral("bills.ad1") : QStringLiteral("bills.cuscode");
    // Values are pushed in the order their marks appear in the WHERE: pattern, the two dates, then
    // the product.
    db::Params vals{s.pattern};
    QString where = field + QStringLiteral(" LIKE ? ESCAPE '\\'");
    // The date range counts only when both ends are given; with one alone, all dates are searched.
    if (s.from && s.to) {
        // Both days whole, whether a date carries a time or not.
        where += QStringLiteral(" AND bills.inv_date >= ? AND bills.inv_date < ?");
        vals.push_back(*s.from);
        // The end is the day after the last one, compared with "less than", so an entry late on
        // the last day still counts.
        vals.push_back(s.to->addDays(1));
    }
    where += QStringLiteral(" AND ") + c + QStringLiteral(" > 0");
    if (s.product) {
        where += QStringLiteral(" AND bills.medcode = ?");
        vals.push_back(*s.product);
        return db.query(
            QStringLiteral("SELECT ") + c +
                QStringLiteral(
                    " AS fbn, bills.inv_date AS fdt, number_to_money(bills.sqty * "
                    "money_to_number(bills.rate)) AS \"amt [CURRENCY]\", bills.cuscode "
                    "AS fcus, bills.doctor AS fdc, bills.phone AS fph FROM bills WHERE ") +
                where + QStringLiteral(" ORDER BY bills.inv_date DESC, bills.count"),
            vals);
    }
    // The bare columns come from the bill's first line (the row of MIN(count)).
    return db.query(
        QStringLiteral("SELECT ") + c +
            QStringLiteral(" AS fbn, MIN(bills.count) AS first_line, bills.inv_date AS fdt, "
                           "number_to_money(SUM(bills.sqty * money_to_number(bills.rate))) AS "
                           "\"amt [CURRENCY]\", bills.cuscode AS fcus, bills.doctor AS fdc, "
                           "bills.phone AS fph FROM bills WHERE ") +
            where + QStringLiteral(" GROUP BY ") + c +
            (s.by_name ? QStringLiteral(" ORDER BY fcus, first_line")
                       : QStringLiteral(" ORDER BY fdt DESC, fbn DESC")),
        vals);
}

// The LEFT JOIN keeps a line whose product has been deleted, with an empty name, so the lines
// shown still add up to the bill. Rates are stored as money, so each is converted to a number
// before multiplying and the product is converted back.
db::Rows lines_to_show(db::Database& db, db::Numbered column, qint64 number) {
    const QString c = QStringLiteral("bills.") + number_column(column);
    return db.query(
        QStringLiteral(
            "SELECT medicines.mname AS prod, bills.medcode AS medcode, bills.userid AS "
            "userid, bills.Time AS time, bills.count AS count, bills.cuscode AS cuscode, ") +
            c +
            QStringLiteral(" AS bno, bills.sqty AS qty, bills.rate AS rate, "
                           "number_to_money(money_to_number(bills.rate) * bills.sqty) AS "
                           "\"amt [CURRENCY]\", bills.batch AS fbt FROM bills LEFT JOIN medicines "
                           "ON medicines.mcode = bills.medcode WHERE ") +
            c + QStringLiteral(" = ? ORDER BY bills.count"),
        {number});
}

// An unknown user id gives an empty text, not an error.
QString user_name(db::Database& db, qint64 userid) {
    return db.scalar(QStringLiteral("SELECT user FROM users WHERE userid = ?"), {userid})
        .toString();
}

// Includes discontinued products, which products_for_sale hides.
db::Rows all_products(db::Database& db) {
    return db.query(QStringLiteral("SELECT mname, packing, mcode FROM medicines ORDER BY mname"));
}

}  // namespace qb::billing::store
