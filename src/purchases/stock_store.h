#pragma once
// The SQL of the stock-input windows. Every function takes an open data file;
// the caller opens it (exclusively for writes) and holds the transaction.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/outcome.h"
#include "purchases/purchase_records.h"

namespace qb::purchases::store {

// The fields a line entry writes into a batch. Optional ones are left as they
// are (the table's default on a new row) when empty.
struct BatchWrite {
    qint64 mcode = 0;
    QString batch;
    QDate exp_dt;
    double pur_sqty = 0;
    double pur_fqty = 0;
    Currency pur_rate;
    QString extra1;
    double sale_rate = 0;
    double ch_vat = 0;
    Currency mrp;
    Currency unit_rate;
    double a_sqty = 0;
    QString scheme;
    short op = 0;
    QString packing;
    qint64 sup_code = 0;
    qint64 usercode = 0;
    qint64 bar_code = 0;
    std::optional<qint64> srno;
    std::optional<QDate> vdate;
    std::optional<int> tax_type1;
    std::optional<int> tax_type2;
    std::optional<int> tax_type3;
    // A line added to a registered document loaded for change.
    std::optional<qint64> prno;
    std::optional<QString> pur_bill_no;
    std::optional<QString> del_note_no;
    std::optional<QDate> pur_bill_dt;
    bool locked = false;
    // A credit note's line: accounted, and the sold bill it refers to.
    std::optional<int> ex_long;
    std::optional<qint64> sale_bill;
    std::optional<QDate> sale_date;
    std::optional<int> sale_type;
};

// Writes the trimmed rack into the product; an empty rack leaves it.
void write_rack(db::Database& db, qint64 mcode, const QString& rack);
// The product's rack; nullopt when the product is gone.
std::optional<QString> product_rack(db::Database& db, qint64 mcode);
// The product's packing text; nullopt when the product is gone.
std::optional<QString> product_packing(db::Database& db, qint64 mcode);
std::optional<db::Row> batch(db::Database& db, qint64 counter);
// A product's N.P. batches (sold before they were bought), in key order.
db::Rows np_batches(db::Database& db, qint64 mcode);
// A new batch; returns its key.
qint64 insert_batch(db::Database& db, const BatchWrite& w);
// Turns an existing batch (an N.P. batch taken up) into the line; t_sqty
// becomes 0. Only rows still N.P. are changed; returns the rows changed.
int adjust_np_batch(db::Database& db, qint64 counter, const BatchWrite& w);
int delete_batch(db::Database& db, qint64 counter);
int unlock_batch(db::Database& db, qint64 counter);

// Earlier inputs of a product: purchases only, newest bill date first
// (purchase); purchases in key order (conversion); every input in key order
// (delivery note, opening stock).
enum class HistoryKind { PurchasesNewestFirst, Purchases, Everything };
db::Rows history(db::Database& db, qint64 mcode, HistoryKind kind);

// Lists: products by name (all, or not discontinued), suppliers (accounts of
// groups under the supplier root) by name, one account by code.
db::Rows products(db::Database& db, bool all);
db::Rows suppliers(db::Database& db);
// A supplier's batches with short-supplied packs (val(scheme) above 0), of
// every kind, stock and lock: mname, packing, scheme, pur_bill_no, pur_bill_dt.
db::Rows short_supplied_batches(db::Database& db, qint64 supplier);
std::optional<Choice> account(db::Database& db, qint64 code);

// ---- MODIFY of a line

// What MODIFY writes into a batch it rewrites in place. Fields left empty stay
// as they are; the key, the bar code and the rest are never touched.
struct BatchRewrite {
    qint64 mcode = 0;
    QString batch;
    QDate exp_dt;
    double pur_sqty = 0;
    double pur_fqty = 0;
    Currency pur_rate;
    double sale_rate = 0;
    Currency mrp;
    std::optional<QString> scheme;
    Currency unit_rate;
    double a_sqty = 0;
    QString packing;
    QString extra1;
    std::optional<QDate> vdate;
    double ch_vat = 0;
    std::optional<int> tax_type1;
    std::optional<int> tax_type2;
    std::optional<int> tax_type3;
    qint64 usercode = 0;
    std::optional<short> op;
    // the document the batch belongs to
    std::optional<qint64> srno;
    std::optional<qint64> sup_code;
    std::optional<qint64> prno;
    std::optional<QString> pur_bill_no;
    std::optional<QString> del_note_no;
    std::optional<QDate> pur_bill_dt;
    bool locked = false;
};
// Rewrites the batch; returns the rows changed (0: it is gone).
int rewrite_batch(db::Database& db, qint64 counter, const BatchRewrite& w);

// ---- registered documents, unsaved entries, locks

// A supplier's registered documents with at least one unlocked batch: the
// register number (prno), the number (fbn) and date (fbd) of the document's
// first unlocked batch. Purchases by latest bill date; notes by register number.
enum class DocumentKind { Purchases, NotesNewestFirst, NotesOldestFirst };
db::Rows previous_documents(db::Database& db, DocumentKind kind, qint64 supplier);
// The batches of a registered purchase bill in key order, each with its
// product's name (m_name) and rack (m_rack); a batch whose product is gone
// has them null.
db::Rows bill_batches(db::Database& db, qint64 prno, qint64 supplier, const QString& bill_no);
// A product's unlocked opening stock in key order, with the product's name.
db::Rows opening_stock(db::Database& db, qint64 mcode);
// Sets or clears the lock (purchased) of the batches by key; returns the rows changed.
int set_locks(db::Database& db, const std::vector<qint64>& counters, bool locked);
// Every row of a purchase voucher in key order.
db::Rows pr_voucher(db::Database& db, qint64 vno);
// Every N.P. batch: the product's code (mc), name and packing run together
// (product) and the units sold from it (sqty), by product code.
db::Rows np_list(db::Database& db);
// The serials (sno) of a user's unsaved entries of one kind, ascending.
db::Rows unsaved_serials(db::Database& db, short op, qint64 user);
// The lines of an unsaved entry of one kind in key order, with the product's
// name (m_name) and packing (m_packing).
db::Rows entry_lines(db::Database& db, qint64 srno, short op);
// The entry's lines of that kind taken over by the user; returns the rows changed.
int take_over_lines(db::Database& db, qint64 srno, short op, qint64 user);

// ---- registration of a purchase bill

// What SAVE writes into each batch of the bill.
struct BatchStamp {
    qint64 prno = 0;
    qint64 sup_code = 0;
    QString pur_bill_no;
    QDate pur_bill_dt;
    bool accounted = false;  // ex_long 1
    bool on_mrp = false;     // mrp_inv 1
};
// Stamps the batches in order and frees them. Only a batch that still belongs
// to the bill is stamped: on a new bill an unsaved purchase batch (srno above
// 0), on a loaded one a purchase batch locked under `loaded_prno`. Returns the
// position of the first batch that is not, -1 when all were stamped.
int stamp_purchase_batches(db::Database& db, const std::vector<qint64>& counters,
                           const BatchStamp& stamp, std::optional<qint64> loaded_prno);

// ---- registration of a delivery note, opening stock, a conversion

// What a note's or opening stock's registration writes into one batch: the
// number, srno 0 and the lock cleared always; the note's identity only on a
// delivery note.
struct NoteStamp {
    qint64 prno = 0;
    std::optional<qint64> sup_code;
    std::optional<QString> del_note_no;
    std::optional<QDate> pur_bill_dt;
    std::optional<bool> on_mrp;
};
// Returns the rows changed (0: the batch is gone).
int stamp_note_batch(db::Database& db, qint64 counter, const NoteStamp& stamp);
// The conversion: each batch, still a delivery-note batch under the lock,
// becomes a registered purchase and is freed. Returns the position of the
// first batch that is not such a batch, -1 when all were stamped.
int stamp_converted_batches(db::Database& db, const std::vector<qint64>& counters,
                            const BatchStamp& stamp);
// The batches of a registered delivery note of the supplier in key order, with
// the product's name (m_name).
db::Rows note_batches(db::Database& db, qint64 prno, qint64 supplier);

// Writes one row of a purchase voucher.
qint64 insert_pr_row(db::Database& db, const PrRow& r);
// Rewrites the row with that key; returns the rows changed (0: it is gone).
int rewrite_pr_row(db::Database& db, qint64 rec_counter, const PrRow& r);
// A purchase voucher's rows (recact, payact, amount, add2_amt) in key order.
db::Rows pr_rows(db::Database& db, qint64 vno);

}  // namespace qb::purchases::store
