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
#include "masters/people_records.h"

namespace qb::masters::people::store {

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

}  // namespace qb::masters::people::store
