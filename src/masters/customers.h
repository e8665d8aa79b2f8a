#pragma once
// The customer register, the customer types and the customers' care lists.
//
// Every write is one event (one exclusive open, one transaction), so the
// duplicate test and the write it guards are one step that no other station
// can interleave. The reads throw db::DbError when the file cannot be read.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/db/database.h"
#include "masters/people_outcome.h"
#include "masters/people_records.h"

namespace qb::masters::people {

// ------------------------------------------------------------------ customers

// The pick lists of the customer windows.
struct CustomerPickLists {
    QStringList states;  // distinct, without "-"
    QStringList cities;  // distinct, without "-"
    Choices types;       // by name
};

// Reads the states, cities and types (one shared open).
CustomerPickLists customer_pick_lists(const QString& path, const db::RetryPolicy& retry = {});
// Every customer by name (item data: code).
Choices customer_names(const QString& path, const db::RetryPolicy& retry = {});
// One customer; nullopt when there is none under the code. Stored "-" comes back as "-".
std::optional<Customer> load_customer(const QString& path, qint64 code);

// Adds a customer: checks the boxes, then under the exclusive open refuses a
// name already used (letter case aside) and inserts. The code of the new row
// is in the outcome.
Outcome add_customer(const QString& path, const Customer& c, const db::RetryPolicy& retry = {});
// Rewrites the customer `code` (nullopt: none chosen).
Outcome modify_customer(const QString& path, std::optional<qint64> code, const Customer& c,
                        const db::RetryPolicy& retry = {});

// ------------------------------------------------------------ customer types

// Every type by name (item data: code).
Choices customer_types(const QString& path);
std::optional<CustomerType> load_customer_type(const QString& path, qint64 code);
// Adds a type: the name trimmed and upper-cased, unique.
Outcome add_customer_type(const QString& path, const QString& name, const QString& notes);
// Renames the type `code` (nullopt: none chosen) and rewrites its notes when
// they are not empty. The customers of the type take the new name with it.
Outcome modify_customer_type(const QString& path, std::optional<qint64> code, const QString& name,
                             const QString& notes);

// -------------------------------------------------------------- care lists

Choices care_products(const QString& path);
CareDetails care_details(const QString& path, qint64 customer_code);

// Checks the day and the quantity as typed (read by the leading-number rule),
// then the customer and product chosen, and adds the row. The new row's Count
// is in the outcome.
Outcome add_care_row(const QString& path, std::optional<qint64> customer_code,
                     std::optional<qint64> mcode, const QString& qty_text, const QString& day_text);
// Removes the row `count`; refused when it has gone meanwhile.
Outcome remove_care_row(const QString& path, qint64 count);

}  // namespace qb::masters::people
