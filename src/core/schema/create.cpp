// Making data files from the declaration, and the stored queries.

#include <QFileInfo>

#include "core/db/database.h"
#include "core/schema/schema.h"

namespace qb::schema {

namespace {

// Builds SQL text from the declared tables and runs it to make a data file, and holds the text of
// the stored queries. Each column becomes one definition, the definitions are joined into a CREATE
// TABLE, and a table's indexes follow it inside the same transaction. Identifiers are
// double-quoted with inner quotes doubled, while types, defaults and index expressions go in as
// written, so the declaration must hold valid SQL there. The stored queries are fixed texts chosen
// by name and handed to the data layer one by one.
QString quote(const QString& name) {
    QString n = name;
    n.replace(QChar(u'"'), QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// The day is written in as a quoted literal such as '2024-03-05', so rows inserted months later
// still default to the day the file or column was made. Other defaults are spliced in unchanged: a
// text default must bring its own quotes.
QString default_literal(const Column& c, const QDate& made_on) {
    if (c.default_sql == kToday) return u'\'' + made_on.toString(Qt::ISODate) + u'\'';
    return c.default_sql;
}

// A column may set autonumber or primary_key but not both, and one column per table at most may
// set either: each writes its own PRIMARY KEY, and SQLite refuses a table with two.
QString definition(const Column& c, const QDate& made_on, bool with_key) {
    QString s = quote(c.name) + u' ' + c.type;
    if (with_key && c.autonumber) s += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (with_key && c.primary_key) s += QStringLiteral(" PRIMARY KEY");
    if (c.not_null) s += QStringLiteral(" NOT NULL");
    const QString def = default_literal(c, made_on);
    if (!def.isEmpty()) s += QStringLiteral(" DEFAULT ") + def;
    if (c.nocase) s += QStringLiteral(" COLLATE NOCASE");
    return s;
}

}  // namespace

// The key is left out because SQLite cannot add a PRIMARY KEY column to an existing table. A
// not_null column also needs a non-null default here, or SQLite refuses it once the table has
// rows.
QString column_definition(const Column& column, const QDate& made_on) {
    return definition(column, made_on, false);
}

// There is no IF NOT EXISTS, so running this against a file that already has the table is an
// error, unlike the index statements.
QString create_table_sql(const Table& table, const QDate& made_on) {
    QStringList cols;
    for (const Column& c : table.columns) cols << definition(c, made_on, true);
    return QStringLiteral("CREATE TABLE ") + quote(table.name) + QStringLiteral(" (") +
           cols.join(QStringLiteral(", ")) + u')';
}

QStringList create_index_sql(const Table& table) {
    QStringList out;
    for (const Index& ix : table.indexes) {
        QStringList cols;
        // With `fields` set the entries are expressions; quoted, lower(x) would be read as the
        // name of a column instead of a call.
        for (const QString& c : ix.columns) cols << (ix.fields.isEmpty() ? quote(c) : c);
        // All four values go to one arg() call, which fills the places in a single pass, so a
        // percent sign in a name is not taken for a place. An existing index of the same name is
        // kept even if its columns differ.
        out << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), quote(ix.name),
                        quote(table.name), cols.join(QStringLiteral(", ")));
    }
    return out;
}

void create_tables(db::Database& db, const std::vector<Table>& tables, const QDate& made_on) {
    db::Transaction txn(db);
    for (const Table& t : tables) {
        db.exec(create_table_sql(t, made_on));
        for (const QString& sql : create_index_sql(t)) db.exec(sql);
    }
    txn.commit();
}

// "Today" defaults take the day of this call, as no date is passed on. The caller owns the open
// database returned.
std::unique_ptr<db::Database> create_database(const QString& path, const std::vector<Table>& tables) {
    auto db = db::Database::create(path);
    create_tables(*db, tables);
    return db;
}

// ------------------------------------------------------------------ stored queries

namespace {

// Sales after a date, per product; the products-not-sold report gives `dt`.
const char* kBil =
    "SELECT inventory.mcode AS mcode, inventory.a_sqty AS a_sqty, bills.inv_date AS inv_date "
    "FROM inventory, bills WHERE inventory.mcode = bills.medcode AND bills.inv_date > :dt";

// Stock units now of one product, for the order queries.
const char* kStockOf =
    "(SELECT COALESCE(SUM(s.a_sqty), 0) FROM inventory s WHERE s.mcode = medicines.mcode)";

// The last purchase rate per pack of one product, for the order queries.
const char* kCostOf =
    "(SELECT c.pur_rate FROM inventory c WHERE c.mcode = medicines.mcode AND c.op = 0 "
    "ORDER BY c.counter DESC LIMIT 1)";

// The base name goes in unquoted and must be a table the FROM clause joins. A product whose
// manufacturer is not found has null suppliers under "manufacturers" and drops out at the WHERE,
// while a supplier code without a ledger account only leaves its name null. Stock is 0 for a
// product without batches, but cost is null when no batch has op = 0.
QString order_query(const QString& base) {
    // `base` is the table holding the preference suppliers: the product itself
    // or its manufacturer.
    return QStringLiteral(
               "SELECT medicines.mname AS mname, medicines.packing AS packing, "
               "medicines.stock_Level AS stock_Level, %2 AS sumofa_sqty, "
               "a1.Name AS L1, a2.Name AS l2, a3.Name AS l3, medicines.order_Level AS order_Level, "
               "%1.sup1 AS c1, %1.sup2 AS c2, %1.sup3 AS c3, medicines.mcode AS mccode, "
               "%3 AS \"cost [CURRENCY]\" "
               "FROM medicines "
               "LEFT JOIN manufacturers ON manufacturers.man_code = medicines.manufacturer "
               "LEFT JOIN ledger_acts a1 ON a1.code = %1.sup1 "
               "LEFT JOIN ledger_acts a2 ON a2.code = %1.sup2 "
               "LEFT JOIN ledger_acts a3 ON a3.code = %1.sup3 "
               "WHERE (%1.sup1 = :s1 OR %1.sup2 = :s2 OR %1.sup3 = :s3) "
               "ORDER BY medicines.mname")
        .arg(base, QLatin1String(kStockOf), QLatin1String(kCostOf));
}

}  // namespace

// Each name here needs a branch in stored_query_sql(), or an empty text is defined for it.
QStringList stored_query_names() {
    return {QStringLiteral("bil"),    QStringLiteral("q1"),     QStringLiteral("query3"),
            QStringLiteral("query4"), QStringLiteral("query6"), QStringLiteral("query7")};
}

// The name is lowercased first, so the literals compared with it must be lower case. An unknown
// name gives a null string.
QString stored_query_sql(const QString& name) {
    const QString n = name.toLower();
    // Gives one row per pair of batch and bill: three batches and two later bills of a product
    // make six rows, so a_sqty must not be summed over it.
    if (n == u"bil") return QLatin1String(kBil);
    // The left join leaves bil.mcode null just for batches that matched no sale, so each batch
    // kept appears once. With a null `dt` no sale matches and every batch is returned.
    if (n == u"q1")
        // Stock batches of the products with no sale after `dt`.
        return QStringLiteral(
                   "SELECT inventory.mcode AS mcode, inventory.a_sqty AS a_sqty, inventory.mrp AS mrp, "
                   "inventory.pur_bill_dt AS pur_bill_dt, inventory.pur_bill_no AS pur_bill_no, "
                   "inventory.batch AS batch, inventory.exp_dt AS exp_dt, "
                   "inventory.sup_code AS sup_code "
                   "FROM inventory LEFT JOIN (%1) AS bil ON inventory.mcode = bil.mcode "
                   "WHERE bil.mcode IS NULL")
            .arg(QLatin1String(kBil));
    // The batch is looked up with :s1 alone, so all three parameters must carry the same supplier
    // for mark and batch to belong together. A product with no batch from :s1 is left out, since
    // MAX gives null and the join finds nothing.
    if (n == u"query3")
        // Products ordered from a supplier (order-placed marks), with the
        // supplier's latest batch of each.
        return QStringLiteral(
                   "SELECT medicines.mcode AS mcode, medicines.mname AS mname, "
                   "medicines.packing AS packing, medicines.stock_Level AS stock, "
                   "%1 AS sumofa_sqty, inventory.scheme AS scheme, "
                   "inventory.pur_bill_no AS pur_bill_no, inventory.pur_bill_dt AS pur_bill_dt "
                   "FROM medicines JOIN inventory ON inventory.counter = "
                   "(SELECT MAX(b.counter) FROM inventory b WHERE b.mcode = medicines.mcode "
                   "AND b.sup_code = :s1) "
                   "WHERE (medicines.ord1_plcd <> 0 AND medicines.sup1 = :s1) "
                   "OR (medicines.ord2_plcd <> 0 AND medicines.sup2 = :s2) "
                   "OR (medicines.ord3_plcd <> 0 AND medicines.sup3 = :s3) "
                   "ORDER BY medicines.mname")
            .arg(QLatin1String(kStockOf));
    // Same query, two sources of preference: query4 reads sup1 to sup3 from the manufacturer's
    // row, query7 from the product's own.
    if (n == u"query4") return order_query(QStringLiteral("manufacturers"));
    if (n == u"query7") return order_query(QStringLiteral("medicines"));
    // Suppliers with equal totals, say 100 + 10 and 110 + 0, are ordered by their highest counter,
    // larger first.
    if (n == u"query6")
        // The suppliers a product was bought from, most bought first.
        return QStringLiteral(
            "SELECT sup_code AS sup FROM inventory WHERE mcode = :p AND sup_code > 0 AND op = 0 "
            "GROUP BY sup_code ORDER BY SUM(pur_sqty + pur_fqty) DESC, MAX(counter) DESC");
    return QString();
}

// The order of definition does not matter: q1 holds the text of bil inline instead of naming it.
void create_stored_queries(db::Database& db) {
    for (const QString& name : stored_query_names()) db.define_query(name, stored_query_sql(name));
}

}  // namespace qb::schema
