/*
 * Builds and runs the SQL that reads, writes, locks and registers rows of inventory, with lookups
 * in medicines and the ledger tables and voucher rows in daybok. Most writers turn a record into a
 * column list, append the key values and run one statement, while readers hand rows back
 * uninterpreted. The stages of a batch live in its row: op is its kind, srno above 0 marks an
 * unsaved entry, a nonzero purchased is the lock and sup_code -1 means N.P. Registration stamps
 * the batch, which sets srno to 0 and clears the lock. Updates mostly report a row count or
 * position, which the caller must check before committing.
 */
#include "purchases/stock_store.h"

#include <QStringList>

namespace qb::purchases::store {

using db::Database;

namespace {

// Column names and values of a batch write; names are fixed here, values bound.
struct Columns {
    // The name at one position belongs to the value at the same position. Values of a WHERE clause
    // are pushed after the last add(), so values may end up longer than names; pushed earlier,
    // they would shift every placeholder behind them.
    QStringList names;
    db::Params values;
    void add(const char* name, const QVariant& v) {
        names << QString::fromLatin1(name);
        values.push_back(v);
    }
    // "name = ?, ..." for an UPDATE of these columns
    QString assignments() const {
        QStringList sets;
        for (const QString& n : names) sets << n + QStringLiteral(" = ?");
        return sets.join(QStringLiteral(", "));
    }
};

// The fields of the line itself and of the document it belongs to, shared by a
// new batch and one rewritten in place; the rest is each writer's own.
template <typename W>
Columns line_columns(const W& w) {
    // One template serves BatchWrite and BatchRewrite because both use the same member names, so a
    // field read here must exist in both structs.
    Columns c;
    c.add("mcode", w.mcode);
    c.add("batch", w.batch);
    c.add("exp_dt", w.exp_dt);
    c.add("pur_sqty", w.pur_sqty);
    c.add("pur_fqty", w.pur_fqty);
    c.add("pur_rate", QVariant::fromValue(w.pur_rate));
    c.add("sale_rate", w.sale_rate);
    c.add("mrp", QVariant::fromValue(w.mrp));
    c.add("unit_mrp", QVariant::fromValue(w.mrp));
    c.add("unit_rate", QVariant::fromValue(w.unit_rate));
    c.add("a_sqty", w.a_sqty);
    c.add("packing", w.packing);
    c.add("extra1", w.extra1);
    c.add("ch_vat", w.ch_vat);
    c.add("usercode", w.usercode);
    // Every write through here sets t_sqty back to 0, a rewrite in place included, so a caller
    // that still needs the old count has to read it first.
    c.add("t_sqty", 0.0);
    // An empty optional keeps its column out of the SQL altogether. Binding a null instead would
    // wipe the stored value on an UPDATE and bypass the table's default on an INSERT.
    if (w.srno) c.add("srno", *w.srno);
    if (w.pur_bill_no) c.add("pur_bill_no", *w.pur_bill_no);
    if (w.del_note_no) c.add("del_note_no", *w.del_note_no);
    if (w.pur_bill_dt) c.add("pur_bill_dt", *w.pur_bill_dt);
    if (w.prno) c.add("prno", *w.prno);
    if (w.vdate) c.add("vdate", *w.vdate);
    if (w.tax_type2) c.add("tax_type2", *w.tax_type2);
    if (w.tax_type3) c.add("tax_type3", *w.tax_type3);
    return c;
}

Columns columns_of(const BatchWrite& w) {
    Columns c = line_columns(w);
    c.add("scheme", w.scheme);
    c.add("sup_code", w.sup_code);
    // Only a lock is written; without one the column is left out, so a new row takes the table's
    // default and an adjusted N.P. batch keeps its present state. rewrite_batch differs: it writes
    // the column both ways.
    if (w.locked) c.add("purchased", -1);
    c.add("bar_code", w.bar_code);
    if (w.tax_type1) c.add("tax_type1", *w.tax_type1);
    c.add("op", w.op);
    if (w.ex_long) c.add("ex_long", *w.ex_long);
    if (w.sale_bill) c.add("sale_bill", *w.sale_bill);
    if (w.sale_date) c.add("sale_date", *w.sale_date);
    if (w.sale_type) c.add("sale_type", *w.sale_type);
    return c;
}

}  // namespace

void write_rack(Database& db, qint64 mcode, const QString& rack) {
    const QString r = rack.trimmed();
    // A blank box must not erase the rack already stored, so text of spaces only counts as empty
    // too.
    if (r.isEmpty()) return;
    db.exec(QStringLiteral("UPDATE medicines SET ext2 = ? WHERE mcode = ?"), {r, mcode});
}

std::optional<QString> product_rack(Database& db, qint64 mcode) {
    const auto r =
        db.query_one(QStringLiteral("SELECT ext2 FROM medicines WHERE mcode = ?"), {mcode});
    if (!r) return std::nullopt;
    return r->text(QStringLiteral("ext2"));
}

std::optional<QString> product_packing(Database& db, qint64 mcode) {
    const auto r =
        db.query_one(QStringLiteral("SELECT packing FROM medicines WHERE mcode = ?"), {mcode});
    if (!r) return std::nullopt;
    return r->text(QStringLiteral("packing"));
}

std::optional<db::Row> batch(Database& db, qint64 counter) {
    return db.query_one(QStringLiteral("SELECT * FROM inventory WHERE counter = ?"), {counter});
}

db::Rows np_batches(Database& db, qint64 mcode) {
    return db.query(QStringLiteral("SELECT counter, batch, exp_dt, t_sqty FROM inventory "
                                   "WHERE mcode = ? AND sup_code = -1 ORDER BY counter"),
                    {mcode});
}

namespace {

// Inserts one row of the named columns; the new row's id.
qint64 insert_columns(Database& db, const QString& table, const Columns& c) {
    // One mark per name: the columns vno and amount give "(vno, amount) VALUES (?, ?)". The values
    // must therefore match the names one to one, with no key value appended. Table and column
    // names go into the SQL as text and have to be fixed strings of this code.
    QStringList marks;
    for (int i = 0; i < c.names.size(); ++i) marks << QStringLiteral("?");
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, c.names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            c.values);
    // Read straight after the INSERT, before another insert on the same connection can replace the
    // id.
    return db.last_insert_id();
}

}  // namespace

qint64 insert_batch(Database& db, const BatchWrite& w) {
    const Columns c = columns_of(w);
    return insert_columns(db, QStringLiteral("inventory"), c);
}

int adjust_np_batch(Database& db, qint64 counter, const BatchWrite& w) {
    Columns c = columns_of(w);
    // The order follows the placeholders: first the SET values, then counter, then mcode.
    c.values.push_back(counter);
    c.values.push_back(w.mcode);
    // The WHERE clause sees the row as it was before the SET, so sup_code = -1 still tests the old
    // supplier although the same statement overwrites it. Once a real supplier is written, a
    // second call for that batch changes nothing and returns 0. The mcode test also keeps a batch
    // of another product from being turned into this line.
    return db.exec(QStringLiteral("UPDATE inventory SET %1 WHERE counter = ? AND mcode = ? "
                                  "AND sup_code = -1")
                       .arg(c.assignments()),
                   c.values);
}

int delete_batch(Database& db, qint64 counter) {
    // The key is the sole condition; neither the lock nor the kind of the batch is looked at here.
    return db.exec(QStringLiteral("DELETE FROM inventory WHERE counter = ?"), {counter});
}

int unlock_batch(Database& db, qint64 counter) {
    return db.exec(QStringLiteral("UPDATE inventory SET purchased = 0 WHERE counter = ?"),
                   {counter});
}

db::Rows history(Database& db, qint64 mcode, HistoryKind kind) {
    switch (kind) {
        case HistoryKind::PurchasesNewestFirst:
            // The counter settles the order of batches with the same bill date, so the lines of
            // one bill stay in key order.
            return db.query(QStringLiteral("SELECT * FROM inventory WHERE op = 0 AND mcode = ? "
                                           "ORDER BY pur_bill_dt DESC, counter"),
                            {mcode});
        case HistoryKind::Purchases:
            return db.query(
                QStringLiteral(
                    "SELECT * FROM inventory WHERE op = 0 AND mcode = ? ORDER BY counter"),
                {mcode});
        case HistoryKind::Everything:
            // Leaves the switch for the query below, which has no op condition and so returns
            // purchases, delivery notes, opening stock and any other kind together.
            break;
    }
    return db.query(QStringLiteral("SELECT * FROM inventory WHERE mcode = ? ORDER BY counter"),
                    {mcode});
}

db::Rows products(Database& db, bool all) {
    if (all)
        return db.query(
            QStringLiteral("SELECT mname, mcode, packing FROM medicines ORDER BY mname"));
    return db.query(
        QStringLiteral("SELECT mname, mcode, packing FROM medicines "
                       "WHERE NOT discontinue ORDER BY mname"));
}

db::Rows suppliers(Database& db) {
    // Only one level of the group tree is matched: the account's own group must have 23 as its
    // direct parent. The aliases fix the key names under which callers read the two columns.
    return db.query(QStringLiteral(
        "SELECT ledger_acts.Name AS name, ledger_acts.code AS code FROM ledger_acts, ledger_grps "
        "WHERE ledger_acts.Type = ledger_grps.code AND ledger_grps.Parent = 23 "
        "ORDER BY ledger_acts.Name"));
}

db::Rows short_supplied_batches(Database& db, qint64 supplier) {
    // scheme is kept as text, so val() turns it into a number before the comparison: "2.5" is
    // listed, "0" is not. The inner join drops batches whose product no longer exists.
    return db.query(QStringLiteral("SELECT medicines.mname, medicines.packing, inventory.scheme, "
                                   "inventory.pur_bill_no, inventory.pur_bill_dt "
                                   "FROM medicines, inventory "
                                   "WHERE inventory.mcode = medicines.mcode "
                                   "AND inventory.sup_code = ? AND val(inventory.scheme) > 0 "
                                   "ORDER BY inventory.counter"),
                    {supplier});
}

std::optional<Choice> account(Database& db, qint64 code) {
    const auto r =
        db.query_one(QStringLiteral("SELECT code, Name FROM ledger_acts WHERE code = ?"), {code});
    if (!r) return std::nullopt;
    return Choice{r->text(QStringLiteral("Name")), r->integer(QStringLiteral("code"))};
}

// ---------------------------------------------------------------- MODIFY

int rewrite_batch(Database& db, qint64 counter, const BatchRewrite& w) {
    Columns c = line_columns(w);
    if (w.scheme) c.add("scheme", *w.scheme);
    if (w.sup_code) c.add("sup_code", *w.sup_code);
    // Written in both directions, so w.locked must hold the state the batch is to end in; left at
    // its default of false, it frees a batch that was locked.
    c.add("purchased", w.locked ? -1 : 0);
    if (w.tax_type1) c.add("tax_type1", *w.tax_type1);
    if (w.op) c.add("op", *w.op);
    // The key comes last because its placeholder stands after those of the SET list.
    c.values.push_back(counter);
    return db.exec(QStringLiteral("UPDATE inventory SET %1 WHERE counter = ?").arg(c.assignments()),
                   c.values);
}

// ---------------------------------------------------------------- documents and locks

db::Rows previous_documents(Database& db, DocumentKind kind, qint64 supplier) {
    // The first unlocked batch of each register number stands for its document.
    const bool purchases = kind == DocumentKind::Purchases;
    // The subquery picks one key per prno and the outer query reads that row. If register number
    // 12 has batches 40 (locked), 41 and 42, batch 41 supplies its number and date; a document
    // with all batches locked does not appear. The inserted column and sort order are fixed texts
    // chosen by kind.
    const QString sql =
        QStringLiteral(
            "SELECT i.prno AS purno, i.%1 AS fbn, i.pur_bill_dt AS fbd FROM inventory i "
            "WHERE i.counter IN (SELECT min(counter) FROM inventory WHERE op = ? AND "
            "sup_code = ? AND purchased = 0 GROUP BY prno) ORDER BY %2")
            .arg(purchases ? QStringLiteral("pur_bill_no") : QStringLiteral("del_note_no"),
                 purchases ? QStringLiteral("i.pur_bill_dt DESC, i.prno DESC")
                 : kind == DocumentKind::NotesNewestFirst ? QStringLiteral("i.prno DESC")
                                                          : QStringLiteral("i.prno"));
    // op 0 selects purchases and op 4 delivery notes; the supplier follows, as its placeholder
    // does in the subquery.
    return db.query(sql, {purchases ? 0 : 4, supplier});
}

db::Rows bill_batches(Database& db, qint64 prno, qint64 supplier, const QString& bill_no) {
    // The lock is not tested, so batches already locked for a change are returned as well. The
    // left join keeps a line whose product was deleted, so the bill still comes back whole.
    return db.query(QStringLiteral("SELECT inventory.*, medicines.mname AS m_name, "
                                   "medicines.ext2 AS m_rack FROM inventory LEFT JOIN medicines "
                                   "ON medicines.mcode = inventory.mcode WHERE inventory.op = 0 "
                                   "AND inventory.prno = ? AND inventory.sup_code = ? AND "
                                   "inventory.pur_bill_no = ? ORDER BY inventory.counter"),
                    {prno, supplier, bill_no});
}

db::Rows opening_stock(Database& db, qint64 mcode) {
    return db.query(QStringLiteral("SELECT inventory.*, medicines.mname AS m_name FROM inventory "
                                   "LEFT JOIN medicines ON medicines.mcode = inventory.mcode "
                                   "WHERE inventory.op = 1 AND inventory.purchased = 0 AND "
                                   "inventory.mcode = ? ORDER BY inventory.counter"),
                    {mcode});
}

int set_locks(Database& db, const std::vector<qint64>& counters, bool locked) {
    // Prepared once and bound again for each key. The present lock is not checked, and a key
    // without a row adds nothing to the sum while the loop goes on.
    db::Statement st(db, QStringLiteral("UPDATE inventory SET purchased = ? WHERE counter = ?"));
    int changed = 0;
    for (qint64 c : counters) {
        st.bind_all({locked ? -1 : 0, c});
        changed += st.exec();
    }
    return changed;
}

db::Rows pr_voucher(Database& db, qint64 vno) {
    return db.query(QStringLiteral("SELECT * FROM daybok WHERE vouctype = 'PR' AND vno = ? "
                                   "ORDER BY rec_counter"),
                    {vno});
}

db::Rows np_list(Database& db) {
    // One row per batch, so a product with two N.P. batches appears twice in succession. Without
    // coalesce a null packing would make the whole joined text null and lose the name.
    return db.query(QStringLiteral(
        "SELECT medicines.mcode AS mc, medicines.mname || coalesce(medicines.packing, '') AS "
        "product, inventory.t_sqty AS sqty FROM inventory, medicines WHERE medicines.mcode = "
        "inventory.mcode AND inventory.sup_code = -1 ORDER BY medicines.mcode, inventory.counter"));
}

db::Rows unsaved_serials(Database& db, short op, qint64 user) {
    // All lines of an entry carry the same srno, hence DISTINCT. Registration sets srno to 0,
    // which is what takes an entry off this list.
    return db.query(QStringLiteral("SELECT DISTINCT srno AS sno FROM inventory WHERE srno > 0 "
                                   "AND op = ? AND usercode = ? ORDER BY srno"),
                    {op, user});
}

db::Rows entry_lines(Database& db, qint64 srno, short op) {
    // m_packing keeps the product's packing apart from the batch's own packing column, which
    // inventory.* already brings along. The user is not a condition, so another user's entry can
    // be read before it is taken over.
    return db.query(QStringLiteral("SELECT inventory.*, medicines.mname AS m_name, "
                                   "medicines.packing AS m_packing FROM inventory LEFT JOIN "
                                   "medicines ON medicines.mcode = inventory.mcode WHERE "
                                   "inventory.srno = ? AND inventory.op = ? ORDER BY "
                                   "inventory.counter"),
                    {srno, op});
}

int take_over_lines(Database& db, qint64 srno, short op, qint64 user) {
    // Stamped batches have srno 0, so without srno > 0 a call with serial 0 would assign every
    // registered batch of that kind to the user.
    return db.exec(
        QStringLiteral("UPDATE inventory SET usercode = ? WHERE srno = ? AND op = ? AND srno > 0"),
        {user, srno, op});
}

// ---------------------------------------------------------------- registration

namespace {

// Stamps the batches in order; `owned` is what a batch must still be to
// belong to the document. The position of the first batch that is not, -1
// when all were stamped.
int stamp_batches(Database& db, const std::vector<qint64>& counters, const BatchStamp& stamp,
                  const QString& sets, const QString& owned, std::optional<qint64> owner) {
    // The ownership test reads the row before this update, although the SET changes the very
    // columns it tests. That makes a repeated key fail: on a new bill, counters 7, 9, 7 stamp the
    // first two, then find srno 0 on the third and return position 2.
    db::Statement st(db, QStringLiteral("UPDATE inventory SET prno = ?, sup_code = ?, "
                                        "pur_bill_no = ?, pur_bill_dt = ?, ex_long = ?, srno = 0, "
                                        "mrp_inv = ?, purchased = 0") +
                             sets + QStringLiteral(" WHERE counter = ? AND ") + owned);
    for (size_t i = 0; i < counters.size(); ++i) {
        db::Params p{stamp.prno,        stamp.sup_code,          stamp.pur_bill_no,
                     stamp.pur_bill_dt, stamp.accounted ? 1 : 0, stamp.on_mrp ? 1 : 0,
                     counters[i]};
        // The owner is bound last and must be given exactly when the ownership text holds a
        // placeholder of its own; otherwise the number of values would not match.
        if (owner) p.push_back(*owner);
        st.bind_all(p);
        // Stops at once, with the earlier batches already stamped inside the open transaction. The
        // caller has to roll back on any result other than -1, or the document stays half
        // registered.
        if (st.exec() != 1) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int stamp_purchase_batches(Database& db, const std::vector<qint64>& counters,
                           const BatchStamp& stamp, std::optional<qint64> loaded_prno) {
    // A loaded bill is matched by its old register number, while the number written comes from the
    // stamp. A line added to it passes only if it was inserted locked and with that prno.
    return stamp_batches(db, counters, stamp, QString(),
                         loaded_prno ? QStringLiteral("op = 0 AND purchased <> 0 AND prno = ?")
                                     : QStringLiteral("op = 0 AND srno > 0"),
                         loaded_prno);
}

int stamp_converted_batches(Database& db, const std::vector<qint64>& counters,
                            const BatchStamp& stamp) {
    // Setting op to 0 turns the note's batch into a purchase. del_note_no is not among the stamped
    // columns, so the batch keeps the number of the note it came from.
    return stamp_batches(db, counters, stamp, QStringLiteral(", op = 0"),
                         QStringLiteral("op = 4 AND purchased <> 0"), std::nullopt);
}

int stamp_note_batch(Database& db, qint64 counter, const NoteStamp& stamp) {
    Columns c;
    c.add("prno", stamp.prno);
    c.add("srno", 0);
    c.add("purchased", 0);
    if (stamp.sup_code) c.add("sup_code", *stamp.sup_code);
    if (stamp.del_note_no) c.add("del_note_no", *stamp.del_note_no);
    if (stamp.pur_bill_dt) c.add("pur_bill_dt", *stamp.pur_bill_dt);
    // An empty on_mrp leaves mrp_inv as it is, whereas one holding false writes 0.
    if (stamp.on_mrp) c.add("mrp_inv", *stamp.on_mrp ? 1 : 0);
    db::Params p = c.values;
    p.push_back(counter);
    return db.exec(QStringLiteral("UPDATE inventory SET %1 WHERE counter = ?").arg(c.assignments()),
                   p);
}

db::Rows note_batches(Database& db, qint64 prno, qint64 supplier) {
    return db.query(QStringLiteral("SELECT inventory.*, medicines.mname AS m_name FROM inventory "
                                   "LEFT JOIN medicines ON medicines.mcode = inventory.mcode "
                                   "WHERE inventory.op = 4 AND inventory.prno = ? AND "
                                   "inventory.sup_code = ? ORDER BY inventory.counter"),
                    {prno, supplier});
}

namespace {

// The fields of a PR row; add2_amt and add3_amt only where the row carries them.
Columns columns_of(const PrRow& r) {
    Columns c;
    // The voucher readers filter on this same type, so a row written with another one would not be
    // found by them.
    c.add("vouctype", QStringLiteral("PR"));
    c.add("vno", r.vno);
    c.add("Date", r.date);
    c.add("amount", QVariant::fromValue(r.amount));
    c.add("recact", r.recact);
    c.add("payact", r.payact);
    c.add("billno", r.billno);
    c.add("bill_dt", r.bill_dt);
    c.add("due_dt", r.due_dt);
    c.add("narration", r.narration);
    // On a rewrite, an amount that is empty here keeps the figure already stored; clearing it
    // takes an explicit zero.
    if (r.add2_amt) c.add("add2_amt", QVariant::fromValue(*r.add2_amt));
    if (r.add3_amt) c.add("add3_amt", QVariant::fromValue(*r.add3_amt));
    return c;
}

}  // namespace

qint64 insert_pr_row(Database& db, const PrRow& r) {
    const Columns c = columns_of(r);
    return insert_columns(db, QStringLiteral("daybok"), c);
}

int rewrite_pr_row(Database& db, qint64 rec_counter, const PrRow& r) {
    Columns c = columns_of(r);
    c.values.push_back(rec_counter);
    // The row is found by its key alone, and its voucher number is overwritten with the one in the
    // record.
    return db.exec(
        QStringLiteral("UPDATE daybok SET %1 WHERE rec_counter = ?").arg(c.assignments()),
        c.values);
}

db::Rows pr_rows(Database& db, qint64 vno) {
    return db.query(QStringLiteral("SELECT recact, payact, amount, add2_amt FROM daybok "
                                   "WHERE vno = ? AND vouctype = 'PR' ORDER BY rec_counter"),
                    {vno});
}

}  // namespace qb::purchases::store
