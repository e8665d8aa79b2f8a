/*
 * Sets up a company file in a temporary program directory and fills it by direct SQL. The
 * constructor copies the template and points module1() at the copy, so code that takes its path
 * from there works on the file the helpers write. Each helper opens a connection of its own and
 * drops it on return, so none stays open between calls. add_sample() chains the helpers, handing
 * the key that one returns to the next.
 */
#include "support/shop.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "core/module1.h"
#include "core/text_rules.h"
#include "support/company_fixture.h"

namespace qb::testing {

namespace {
constexpr qint64 kSupplierGroup = 900;  // "Drug Suppliers", under the supplier root
constexpr qint64 kSupplierRoot = 23;    // Sundry Creditors
constexpr qint64 kSundryDebtors = 24;
}  // namespace

// dir is declared before file_, so the directory exists by the time the copy is made into it.
Shop::Shop() : file_(make_company(dir, QStringLiteral("shop"))) {
    // This state is shared, so with two shops alive it points at the one built last.
    module1().data_file_path = file_;
}

std::unique_ptr<db::Database> Shop::open() const {
    return db::Database::open(file_, db::OpenMode::Shared);
}

QVariant Shop::value(const QString& sql, const db::Params& params) const {
    return open()->scalar(sql, params);
}

qint64 Shop::count(const QString& sql, const db::Params& params) const {
    // A null value, or text that is not a number, comes out as 0.
    return value(sql, params).toLongLong();
}

qint64 Shop::add_maker(const QString& name, const QString& short_name, qint64 sup1) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO manufacturers (man_name, shortname, sup1) VALUES (?,?,?)"),
             {name, short_name, sup1});
    // The id belongs to the connection that did the insert, so db is kept and not opened afresh.
    return db->last_insert_id();
}

qint64 Shop::add_category(const QString& name) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO category (Name) VALUES (?)"), {name});
    return db->last_insert_id();
}

qint64 Shop::add_product(const QString& name, const QString& packing, qint64 maker, qint64 category,
                         qint64 group) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO medicines (mname, packing, manufacturer, category, com) "
                            "VALUES (?,?,?,?,?)"),
             {name, packing, maker, category, group});
    return db->last_insert_id();
}

qint64 Shop::add_customer(const QString& name) {
    auto db = open();
    db->exec(QStringLiteral("INSERT INTO customers (Name) VALUES (?)"), {name});
    return db->last_insert_id();
}

qint64 Shop::add_account(const QString& name, qint64 group) {
    // The code is chosen here and not by the database: the first account gets 5000, the second
    // 5001. Rows already in the table are not looked at, so accounts a test inserts itself must
    // keep clear of these codes.
    const qint64 code = next_account_++;
    open()->exec(QStringLiteral("INSERT INTO ledger_acts (code, Name, Type) VALUES (?,?,?)"),
                 {code, name, group});
    return code;
}

qint64 Shop::add_supplier(const QString& name) {
    // OR IGNORE skips the insert when it conflicts with an existing row, so each supplier can ask
    // for the group without checking for it.
    open()->exec(QStringLiteral("INSERT OR IGNORE INTO ledger_grps (code, Name, Parent) "
                                "VALUES (?, 'Drug Suppliers', ?)"),
                 {kSupplierGroup, kSupplierRoot});
    return add_account(name, kSupplierGroup);
}

qint64 Shop::add_debtor(const QString& name) { return add_account(name, kSundryDebtors); }

qint64 Shop::add_batch(const BatchRow& b) {
    const bool np = b.supplier == -1;
    // A figure of 0 or more is stored as given; a negative one asks for the computed stock. 10
    // paid and 1 free packs of "10" give 110 units, and an N.P. batch gives 0.
    const double units =
        b.units_on_hand >= 0 ? b.units_on_hand : (np ? 0.0 : (b.paid + b.free) * val(b.packing));
    auto db = open();
    // The values are bound by position, so the columns, the placeholders and the list below must
    // change together. t_sqty, srno and purchased are literal zeros without a placeholder, and mrp
    // is bound twice, for mrp and unit_mrp. bar_code becomes one more than the highest in the
    // table, or 1 in an empty one.
    db->exec(QStringLiteral(
                 "INSERT INTO inventory (mcode, batch, exp_dt, packing, pur_sqty, pur_fqty, "
                 "pur_rate, extra1, sale_rate, ch_vat, mrp, unit_mrp, unit_rate, a_sqty, t_sqty, "
                 "op, sup_code, srno, prno, vdate, pur_bill_dt, purchased, ex_long, bar_code) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?,?,0,?,?,?,0,?, "
                 "(SELECT COALESCE(MAX(bar_code), 0) + 1 FROM inventory))"),
             {b.product,
              b.batch,
              b.expiry,
              np ? QStringLiteral("1") : b.packing,
              np ? 0.0 : b.paid,
              np ? 0.0 : b.free,
              QVariant::fromValue(b.pur_rate),
              b.discount,
              b.purchase_vat,
              b.sale_vat,
              QVariant::fromValue(b.mrp),
              QVariant::fromValue(b.mrp),
              QVariant::fromValue(b.unit_rate),
              units,
              b.op,
              b.supplier,
              b.register_no,
              b.input_date,
              b.input_date,
              b.op == 0 && b.supplier > 0 ? 1 : 0});
    return db->last_insert_id();
}

void Shop::add_batch(qint64 product, double units) {
    open()->exec(QStringLiteral("INSERT INTO inventory (mcode, a_sqty) VALUES (?,?)"),
                 {product, units});
}

const Sample& Shop::add_sample() {
    // A filled product key marks the sample as written; a second run would add the rows again and
    // lose the first keys.
    if (sample_.crocin != 0) throw std::logic_error("add_sample() called twice");
    Sample& s = sample_;
    // The order follows the keys: the maker row needs the supplier's code, and the products need
    // the maker's.
    s.supplier = add_supplier(QStringLiteral("Medi Distributors"));
    s.debtor = add_debtor(QStringLiteral("Ravi Stores"));
    s.customer = add_customer(QStringLiteral("Anita Rao"));
    s.maker = add_maker(QStringLiteral("Micro Labs"), QStringLiteral("MICRO"), s.supplier);
    s.crocin = add_product(QStringLiteral("Crocin 500"), QStringLiteral("10"), s.maker);
    s.dolo = add_product(QStringLiteral("Dolo 650"), QStringLiteral("15"), s.maker);
    s.zincovit = add_product(QStringLiteral("Zincovit"), QStringLiteral("15"), s.maker);

    // Packing stays at its default "10", so the stock comes to (10 + 1) x 10 = 110 units.
    BatchRow crocin;
    crocin.product = s.crocin;
    crocin.batch = QStringLiteral("CR101");
    crocin.expiry = QDate(2027, 3, 1);
    crocin.paid = 10;
    crocin.free = 1;
    crocin.pur_rate = Currency::from_units(10);
    crocin.purchase_vat = 5;
    crocin.mrp = Currency::from_units(15);
    crocin.unit_rate = Currency::parse(QStringLiteral("1.43")).value();
    crocin.supplier = s.supplier;
    crocin.register_no = 1;
    s.crocin_bought = add_batch(crocin);

    BatchRow opening;
    opening.product = s.crocin;
    opening.batch = QStringLiteral("CR090");
    opening.expiry = QDate(2026, 12, 1);
    // With packing "1" the quantity counts units and not packs, so 40 x 1 = 40 are on hand.
    opening.packing = QStringLiteral("1");
    opening.paid = 40;
    opening.pur_rate = Currency::parse(QStringLiteral("0.85")).value();
    opening.mrp = Currency::from_units(15);
    opening.unit_rate = Currency::parse(QStringLiteral("1.43")).value();
    opening.op = 1;
    opening.register_no = 1;
    s.crocin_opening = add_batch(opening);

    BatchRow dolo;
    dolo.product = s.dolo;
    dolo.batch = QStringLiteral("DL77");
    dolo.expiry = QDate(2027, 8, 1);
    dolo.packing = QStringLiteral("15");
    dolo.paid = 5;
    dolo.pur_rate = Currency::from_units(30);
    dolo.discount = QStringLiteral("10.00");
    dolo.purchase_vat = 5;
    dolo.mrp = Currency::from_units(45);
    dolo.unit_rate = Currency::parse(QStringLiteral("2.86")).value();
    dolo.supplier = s.supplier;
    dolo.register_no = 2;
    s.dolo_bought = add_batch(dolo);

    // No quantity is set: add_batch stores 0 on hand and 0 sold, which agrees with the stock rule
    // while no line draws on the batch.
    BatchRow np;
    np.product = s.dolo;
    np.batch = QStringLiteral("DLNP");
    np.op = 3;
    np.supplier = -1;
    np.unit_rate = Currency::parse(QStringLiteral("2.86")).value();
    s.dolo_np = add_batch(np);
    return s;
}

void Shop::copy_layouts() const {
    const QDir src(QStringLiteral(QB_TESTKIT_LAYOUTS_DIR));
    // Only files directly in the folder are taken, and one already present in the program
    // directory is left as it is.
    for (const QString& f : src.entryList(QDir::Files))
        QFile::copy(src.filePath(f), QDir(dir.path()).filePath(f));
}

}  // namespace qb::testing
