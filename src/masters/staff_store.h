#pragma once
// The SQL of the doctors (keyed by their upper-cased name) and the employees
// (the sales men, numbered by the data file). Every function takes an open
// handle and never opens the file itself; names reach SQL only as bound values.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/currency.h"
#include "core/db/database.h"
#include "core/outcome.h"
#include "masters/people_records.h"

namespace qb::masters::people {

// The salary as the box shows it: money with two decimals, or the stored text
// when an older file holds something that is not a number.
QString salary_text(const QVariant& stored);

namespace store {

// Every doctor's name, alphabetical.
QStringList doctor_names(db::Database& db);
std::optional<Doctor> doctor(db::Database& db, const QString& name);
// The stored name of the doctor called `name`; nullopt when there is none.
std::optional<QString> doctor_named(db::Database& db, const QString& name);
// `name` is the key as stored (upper-cased); blank optional boxes store "-".
void insert_doctor(db::Database& db, const QString& name, const Doctor& d);
// Renames the doctor `old_name`; an empty optional box keeps the stored
// value. Answers how many rows changed (0: the doctor is gone).
int update_doctor(db::Database& db, const QString& old_name, const QString& name, const Doctor& d);
int delete_doctor(db::Database& db, const QString& name);

// Every employee by name, carrying his number.
Choices employee_names(db::Database& db);
std::optional<Employee> employee(db::Database& db, qint64 code);
// Another employee than `self` (0: any) has exactly this name.
bool employee_name_taken(db::Database& db, const QString& name, qint64 self);
// Answers the new number.
qint64 insert_employee(db::Database& db, const Employee& e, Currency salary);
// e_id takes the number; an invalid leaving date keeps the stored one.
// Answers how many rows changed (0: the employee is gone).
int update_employee(db::Database& db, qint64 code, const Employee& e, Currency salary);
// A bill line names the employee as its sales man.
bool employee_in_bills(db::Database& db, qint64 code);
void delete_employee(db::Database& db, qint64 code);

}  // namespace store
}  // namespace qb::masters::people
