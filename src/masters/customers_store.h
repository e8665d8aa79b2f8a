#pragma once
// The SQL of the customer register (customers), the customer types (pre) and
// the care lists (listings). Every function takes an open handle and never
// opens the file itself; names reach SQL only as bound values.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "core/outcome.h"

namespace qb::masters::people {

struct Customer {
    QString name;
    QString type;  // the chosen type's name; empty: none chosen
    QString addr1;
    QString addr2;
    QString city;
    QString state;
    QString pin;
    QString phone;
    QString e_mail;
    QString tag1;
    QString tag2;
    QDate dt2;  // invalid when the date box does not hold a date
};

struct CustomerType {
    qint64 code = 0;
    QString name;
    QString tag;
};

struct CareRow {
    qint64 count = 0;  // listings.Count
    QString product;   // the product's name
    double qty = 0;
    qint64 pick_day = 0;
};

struct CareDetails {
    bool found = false;  // the customer exists
    QString name, type, addr1, addr2, city, phone;
    std::vector<CareRow> rows;     // in the table's order, up to a missing product
    bool missing_product = false;  // a row names a product that has gone
};

namespace store {

// The distinct states and cities of the customers, without "-".
QStringList customer_states(db::Database& db);
QStringList customer_cities(db::Database& db);
// Every customer by name, carrying its code.
Choices customer_names(db::Database& db);
// Stored "-" comes back as "-".
std::optional<Customer> customer(db::Database& db, qint64 code);
bool customer_exists(db::Database& db, qint64 code);
// Another customer than `self` (0: any) has exactly this name.
bool customer_name_taken(db::Database& db, const QString& name, qint64 self);
// Blank optional boxes are stored as "-". Answers the new code.
qint64 insert_customer(db::Database& db, const Customer& c);
// Answers how many rows changed (0: the customer is gone).
int update_customer(db::Database& db, qint64 code, const Customer& c);

// Every type by name, carrying its code.
Choices customer_types(db::Database& db);
std::optional<CustomerType> customer_type(db::Database& db, qint64 code);
// Another type than `self` (0: any) has exactly this name.
bool type_name_taken(db::Database& db, const QString& name, qint64 self);
// Answers the new code.
qint64 insert_customer_type(db::Database& db, const QString& name, const QString& notes);
// Renames the type, and rewrites its notes when they are not empty; the
// customers of the old name (letter case aside) take the new one.
void rename_customer_type(db::Database& db, const CustomerType& old, const QString& name,
                          const QString& notes);

// Every product by name, listed as "mname >> packing".
Choices care_products(db::Database& db);
CareDetails care_details(db::Database& db, qint64 customer_code);
// Answers the new row's Count.
qint64 insert_care_row(db::Database& db, qint64 customer_code, qint64 mcode, double qty,
                       qint64 day);
// Answers how many rows went (0: it had gone already).
int delete_care_row(db::Database& db, qint64 count);

}  // namespace store
}  // namespace qb::masters::people
