#pragma once
// All SQL of the bill windows. Every function takes an open data file; the
// logic opens it (shared for lists, exclusively for a line) and calls these.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/db/numbering.h"

namespace qb::billing::store {

// ---- lists of the window

// Products not discontinued, by name: mname, mcode, packing.
db::Rows products_for_sale(db::Database& db);
QStringList doctors(db::Database& db);
QStringList stations(db::Database& db);
// Accounts whose group descends from the credit customers' root group: code, name.
db::Rows credit_customers(db::Database& db);
// Name and packing of the products whose name matches a LIKE pattern (escape '\').
db::Rows products_like(db::Database& db, const QString& pattern);

// ---- a product and its batches

std::optional<db::Row> product(db::Database& db, qint64 mcode);
std::optional<QString> manufacturer_name(db::Database& db, qint64 man_code);
// Units available over all batches of the product; nullopt when it has none.
std::optional<double> product_stock(db::Database& db, qint64 mcode);
// The other products of an equivalence group: mcode, mname, packing.
db::Rows group_products(db::Database& db, qint64 group);
// Composition text of a product; empty when it has none.
QString composition(db::Database& db, qint64 mcode);

// The batch columns a batch list is made of (the cost and the purchase
// reference are computed from them).
// Batches offered for sale: units available, not locked, not N.P.; earliest expiry first.
db::Rows stock_batches(db::Database& db, qint64 mcode);
// Every N.P. batch of the product, earliest expiry first.
db::Rows np_batches(db::Database& db, qint64 mcode);
// Batches with stock, free, carrying the bar code.
db::Rows batches_by_bar_code(db::Database& db, qint64 code);
// The product of a sold-out batch carrying the bar code.
std::optional<qint64> sold_out_product_of_code(db::Database& db, qint64 code);

// ---- one line (inside the line's exclusive open and transaction)

std::optional<db::Row> batch(db::Database& db, qint64 counter);
void set_available_units(db::Database& db, qint64 counter, double a_sqty);
void set_np_units_sold(db::Database& db, qint64 counter, double t_sqty);
// The quick batch edit's four fields.
void set_batch_details(db::Database& db, qint64 counter, const QString& batch, Currency unit_rate,
                       const QDate& exp_dt, double ch_vat);

struct NewNpBatch {
    int op = 3;  // the bills' (3) or the debit note's (4)
    qint64 mcode = 0;
    QDate expiry;
    Currency unit_rate;
    QString batch;
};
qint64 add_np_batch(db::Database& db, const NewNpBatch& b);

struct LineRow {
    int op = 0;
    std::optional<db::Numbered> number_column;  // modify mode: the kind's number column
    qint64 bill_no = 0;                         // written there in modify mode
    qint64 srno = 0;                            // otherwise the entry serial
    QDate inv_date;
    qint64 medcode = 0;
    double sqty = 0;
    QString batch;
    qint64 invt_ref = 0;
    bool np = false;
    QDate exp_dt;
    Currency rate;
    qint64 userid = 0;
    std::optional<QString> discount;  // bills.mrp
    QDateTime time;
    double vat_tax = 0;
    std::optional<Currency> cost;  // bills.pc, per unit
    std::optional<QString> ptime;
    // The columns of a sale, left empty on a debit note's line.
    bool sale_columns = true;
    int tax_rate = 0;
    Currency mrp;  // bills.vat_amt, per pack
    qint64 packing = 0;
    qint64 sales_boy = 0;
    int bill_id = 0;
};
// Adds the line; returns its key (count).
qint64 add_line(db::Database& db, const LineRow& line);

// Whether an account is in the ledger.
bool account_exists(db::Database& db, qint64 code);

// ---- a bill's lines (inside the event's exclusive open and transaction)

// The line of each key, in the order given; nullopt where no row has the key.
std::vector<std::optional<db::Row>> lines_by_count(db::Database& db,
                                                   const std::vector<qint64>& counts);
std::optional<db::Row> line(db::Database& db, qint64 count);
void delete_line(db::Database& db, qint64 count);
void set_line_units(db::Database& db, qint64 count, double sqty);
// The lines of a saved bill (its kind's number column) or of an unsaved one
// (its serial), in the order they were added.
db::Rows lines_of_bill(db::Database& db, db::Numbered column, qint64 number);
db::Rows lines_of_serial(db::Database& db, qint64 srno);
// Gives a line added to a saved bill the bill's header as its other lines
// hold it: the customer, address, phone, doctor, account, voucher and clock
// stamp.
void carry_bill_header(db::Database& db, qint64 count, db::Numbered column, qint64 number);
// Takes a line over for a user, and for a window's kind when given.
void set_line_owner(db::Database& db, qint64 count, qint64 userid, std::optional<int> op = {});

// What SAVE writes on each line of the bill. Texts left empty are not written.
struct SavedFields {
    db::Numbered number_column = db::Numbered::CashBillNo;
    qint64 number = 0;
    QDate inv_date;
    QString cuscode;
    std::optional<qint64> code;  // credit: the customer's account
    QString ad1;
    QString ad2;
    QString phone;
    QString doctor;
    QString ptime;
    qint64 userid = 0;
    std::optional<qint64> vno;  // credit: the SR voucher
    // A kit made a cash bill: the new kind, and the kit's number column set to 0.
    std::optional<int> op;
    std::optional<db::Numbered> cleared_column;
};
void stamp_lines(db::Database& db, const std::vector<qint64>& counts, const SavedFields& f);

// ---- the credit bill's sales entry in the journal

struct SalesPosting {
    qint64 vno = 0;
    QDate date;
    Currency amount;
    qint64 recact = 0;
    QString billno;
};
void delete_sales_posting(db::Database& db, qint64 vno);
void add_sales_posting(db::Database& db, const SalesPosting& p);
// Adds many postings through one statement (the year's rebuild of them all).
class SalesPostings {
  public:
    explicit SalesPostings(db::Database& db);
    void add(const SalesPosting& p);

  private:
    db::Statement insert_;
};
// Sets the amount of the SR voucher; returns the rows changed.
int set_sales_posting_amount(db::Database& db, qint64 vno, Currency amount);

// ---- the utilities of the window

// The user's unsaved bills of the given kinds: srno, op (one row per serial and kind).
db::Rows unsaved_bills(db::Database& db, qint64 userid, const std::vector<int>& ops);
// A saved bill's products for the copy replay: prod, sqty and the customer fields.
db::Rows copy_lines(db::Database& db, db::Numbered column, qint64 number);
// Distinct customer rows whose name matches a LIKE pattern (escape '\').
db::Rows customers_like(db::Database& db, const QString& pattern);
// Writes a product's minimum stock and rack; returns the rows changed.
int set_stock_level_and_rack(db::Database& db, qint64 mcode, double level, const QString& rack);

// ---- Find Bill (reads of any company file)

struct BillSearch {
    db::Numbered column = db::Numbered::CashBillNo;
    bool by_address = false;  // ad1 instead of cuscode
    QString pattern;          // LIKE pattern, escape '\'
    std::optional<QDate> from;
    std::optional<QDate> to;
    bool by_name = false;           // ordered by customer name, else newest first
    std::optional<qint64> product;  // one row per line of the product
};
// fbn, fdt, amt (units times rate, money), fcus, fdc, fph: one row per saved
// bill (the first line's fields), or per line when a product is given.
db::Rows search_bills(db::Database& db, const BillSearch& s);
// A saved bill's lines with their product names (null where the product is
// gone): prod, medcode, userid, time, count, cuscode, bno, qty, rate, amt, fbt.
db::Rows lines_to_show(db::Database& db, db::Numbered column, qint64 number);
QString user_name(db::Database& db, qint64 userid);
// Every product: mname, packing, mcode, by name.
db::Rows all_products(db::Database& db);

}  // namespace qb::billing::store
