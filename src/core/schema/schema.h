#pragma once
// The one declaration of every table of the system, and the code that makes a
// data file from it. Every data file (the company file and its template, the
// rights file, the clock file and the scratch databases) is made from these
// lists; a table or column is added here and nowhere else.
//
// Column types are the declared types the data layer reads back: INTEGER,
// REAL, CURRENCY (money), DATE, YESNO and TEXT. Text columns compared without
// regard to case (names that must be unique whatever their case) carry
// COLLATE NOCASE.

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace qb::db {
class Database;
}

namespace qb::schema {

struct Column {
    QString name;
    QString type;            // INTEGER, REAL, CURRENCY, DATE, YESNO, TEXT
    QString default_sql;     // SQL literal, "" for none; kToday for the day the file is made
    bool nocase = false;     // COLLATE NOCASE
    bool autonumber = false; // INTEGER PRIMARY KEY AUTOINCREMENT
    bool primary_key = false;
    bool not_null = false;
    int upgrade_step = 0;    // > 0: added to an older file by that upgrade step
};

struct Index {
    QString name;
    QStringList columns;  // field names, or SQL expressions when `fields` is set
    bool unique = false;
    QStringList fields;   // an index on expressions: the fields they read
    // The fields the index needs in its table.
    const QStringList& needs() const { return fields.isEmpty() ? columns : fields; }
};

struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<Index> indexes;

    const Column* column(const QString& name) const;  // without case; nullptr if absent
};

// The default literal that stands for the day the file (or the column) is made.
inline const QString kToday = QStringLiteral("@today");

// The tables of each data file.
const std::vector<Table>& company_tables();  // the company file and Qorb.qdt
const std::vector<Table>& rights_tables();   // report.sec: menu
const std::vector<Table>& clock_tables();    // emit.mdb: emit
const std::vector<Table>& temp_tables();     // temp.mdb: bills, inventory, stk_rpt
const std::vector<Table>& report_tables();   // report.mdb: led_sum, trial_bal, bal_rows, ledger_acts
const std::vector<Table>& ledger_view_tables();  // ledger_view.mdb: led_sum of the ledger view
const std::vector<Table>& orders_tables();   // orders.mdb: orders

// One table of the company file by name (without case); nullptr if absent.
const Table* company_table(const QString& name);
// The rights columns of table menu, in the order the main window applies them.
const QStringList& rights_columns();

// CREATE TABLE statement for one table; kToday defaults become `made_on`.
QString create_table_sql(const Table& table, const QDate& made_on = QDate::currentDate());
QStringList create_index_sql(const Table& table);
// A column definition as ALTER TABLE ADD COLUMN takes it (no key, no AUTOINCREMENT).
QString column_definition(const Column& column, const QDate& made_on = QDate::currentDate());

// Creates the tables and their indexes in an open data file, in one transaction.
void create_tables(db::Database& db, const std::vector<Table>& tables,
                   const QDate& made_on = QDate::currentDate());
// Makes a new data file holding the tables; fails when the file exists.
std::unique_ptr<db::Database> create_database(const QString& path, const std::vector<Table>& tables);

// The stored queries of the company file: views where they take no parameter,
// named queries the data layer binds where they do. Replaces existing ones.
void create_stored_queries(db::Database& db);
// SQL of the stored queries, by name ("bil", "q1", "query3", ...).
QString stored_query_sql(const QString& name);
QStringList stored_query_names();

}  // namespace qb::schema
