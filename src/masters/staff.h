#pragma once
// Doctors (keyed by their upper-cased name) and employees (the sales men,
// numbered by the data file). Every write is one event (one exclusive open,
// one transaction); the reads throw db::DbError when the file cannot be read.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "core/currency.h"
#include "core/db/database.h"
#include "masters/people_outcome.h"
#include "masters/people_records.h"

namespace qb::masters::people {

// Asked before the data file is opened; true goes on.
using Confirm = std::function<bool()>;

// ------------------------------------------------------------------ doctors

// Every doctor's name, alphabetical.
QStringList doctor_names(const QString& path);
std::optional<Doctor> load_doctor(const QString& path, const QString& name);
Outcome add_doctor(const QString& path, const Doctor& d);
// Rewrites the doctor chosen under `chosen` (empty: none chosen); an emptied
// optional box keeps the stored value.
Outcome modify_doctor(const QString& path, const QString& chosen, const Doctor& d);
// Deletes the doctor `chosen` after `confirm` says yes. Nothing happens for an
// empty name; a No answer gives a cancelled outcome.
Outcome delete_doctor(const QString& path, const QString& chosen, const Confirm& confirm);

// ---------------------------------------------------------------- employees

Choices employee_names(const QString& path);
std::optional<Employee> load_employee(const QString& path, qint64 code);
// Adds an employee; the new number (the sales man's id) is in the outcome.
Outcome add_employee(const QString& path, const Employee& e, const db::RetryPolicy& retry = {});
// Rewrites the employee `code` (nullopt: none chosen); e_id takes the number.
Outcome modify_employee(const QString& path, std::optional<qint64> code, const Employee& e);
// Deletes the employee after `confirm`, unless a bill line names him as its sales man.
Outcome delete_employee(const QString& path, std::optional<qint64> code, const Confirm& confirm);

}  // namespace qb::masters::people
