/*
 * Checks what was typed for doctors and employees, then runs the staff store's reads and writes
 * against the data file at the given path. A read opens its own shared handle for one store call.
 * A write refuses bad input before the file is opened, then makes the checks that depend on stored
 * rows and the change itself inside one db::write_event, so both see the same data. A refusal
 * comes back as an Outcome with the message and the field to focus, and showing it is left to the
 * caller.
 */
#include "masters/staff.h"

#include "core/db/event.h"
#include "masters/customers_text.h"
#include "masters/staff_store.h"

namespace qb::masters::people {

using msg::Icon;

namespace {

// The handle lives as a temporary in the caller's return statement, so it closes once the store's
// answer is built. That answer must hold its own values and nothing that points into the database.
std::unique_ptr<db::Database> open_to_read(const QString& path) {
    return db::open_with_retry(path, db::OpenMode::SharedReadOnly);
}

}  // namespace

// ------------------------------------------------------------------ doctors

QStringList doctor_names(const QString& path) { return store::doctor_names(*open_to_read(path)); }

std::optional<Doctor> load_doctor(const QString& path, const QString& name) {
    return store::doctor(*open_to_read(path), name);
}

Outcome add_doctor(const QString& path, const Doctor& d) {
    // Trimmed and upper-cased before both the check and the insert, so " abc " and "ABC" are one
    // doctor.
    const QString name = d.name.trimmed().toUpper();
    if (name.isEmpty())
        return Outcome::refuse(ctext::kInvalidData, QString(), Icon::None, Field::Name);
    // The name check and the insert share one event, so no other writer can take the name between
    // them.
    return db::write_event(path, [&](db::Database& db) {
        if (store::doctor_named(db, name))
            return Outcome::refuse(ctext::kDoctorExist, ctext::kTitleDuplicate, Icon::Critical,
                                   Field::Name);
        store::insert_doctor(db, name, d);
        return Outcome::done();
    });
}

Outcome modify_doctor(const QString& path, const QString& chosen, const Doctor& d) {
    // Both names are brought to key form: the old one finds the row, the new one becomes its key.
    const QString old_name = chosen.trimmed().toUpper();
    if (old_name.isEmpty())
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                               Icon::Information, Field::List);
    const QString name = d.name.trimmed().toUpper();
    if (name.isEmpty())
        return Outcome::refuse(ctext::kInvalidData, QString(), Icon::None, Field::Name);
    return db::write_event(path, [&](db::Database& db) {
        // A doctor may keep his own name: with old_name ABC, typing "abc" finds ABC itself and
        // goes on, while typing "xyz" is refused when XYZ is already stored.
        if (const auto same = store::doctor_named(db, name);
            same && same->compare(old_name, Qt::CaseInsensitive) != 0)
            return Outcome::refuse(ctext::kDoctorExists, ctext::kTitleDuplicate, Icon::Critical,
                                   Field::Name);
        // No changed row means old_name is not stored, for example because the doctor was deleted
        // after the list was read.
        if (store::update_doctor(db, old_name, name, d) == 0)
            return Outcome::refuse(ctext::kDoctorNotFound, ctext::kTitleNotTraced, Icon::Critical,
                                   Field::List);
        return Outcome::done();
    });
}

// An empty `confirm` asks nothing and goes on to the delete. The doctor may vanish while the
// question is open, so the row count decides the outcome.
Outcome delete_doctor(const QString& path, const QString& chosen, const Confirm& confirm) {
    if (chosen.isEmpty()) return Outcome::cancelled();
    // Asked while the file is free, never under the lock.
    if (confirm && !confirm()) return Outcome::cancelled(Field::List);
    return db::write_event(path, [&](db::Database& db) {
        if (store::delete_doctor(db, chosen) == 0)
            return Outcome::refuse(ctext::kDoctorNotFound, ctext::kTitleNotTraced, Icon::Critical,
                                   Field::List);
        return Outcome::done();
    });
}

// ---------------------------------------------------------------- employees

namespace {

Outcome salary_refused() {
    return Outcome::refuse(ctext::kInvalidDataBlank, ctext::kTitleInvalidDataLeadingBlank,
                           Icon::Information, Field::Salary);
}

// The typed salary as money: empty text is `empty_value`; text that is not an
// amount of money, or a negative one, is nullopt.
std::optional<Currency> salary_of(const QString& typed, std::optional<Currency> empty_value) {
    const QString t = typed.trimmed();
    // The caller picks what blank means: add_employee passes nullopt, so a blank is refused just
    // like "abc" or "-5", while modify_employee passes a zero amount. A typed 0 is accepted by
    // both.
    if (t.isEmpty()) return empty_value;
    auto c = Currency::parse(t);
    if (!c || c->raw() < 0) return std::nullopt;
    return c;
}

}  // namespace

Choices employee_names(const QString& path) { return store::employee_names(*open_to_read(path)); }

std::optional<Employee> load_employee(const QString& path, qint64 code) {
    return store::employee(*open_to_read(path), code);
}

// The checks run in the order name, salary, jdate, and the first to fail is the one reported.
// `retry` goes to write_event alone and has no part in the checks.
Outcome add_employee(const QString& path, const Employee& e, const db::RetryPolicy& retry) {
    if (e.name.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidData, Icon::Information,
                               Field::Name);
    const auto salary = salary_of(e.salary, std::nullopt);
    if (!salary) return salary_refused();
    if (!e.jdate.isValid())
        return Outcome::refuse(ctext::kInvalidDate, ctext::kTitleInvalidData, Icon::Information,
                               Field::Date);
    return db::write_event(
        path,
        [&](db::Database& db) {
            // 0 leaves nobody out of the search, as the new employee has no number yet.
            if (store::employee_name_taken(db, e.name.trimmed(), 0))
                return Outcome::refuse(ctext::kEmployeeExistsAdd, ctext::kTitleDuplicate,
                                       Icon::Information, Field::Name);
            return Outcome::done(store::insert_employee(db, e, *salary));
        },
        retry);
}

// Here jdate is checked before the salary, so when both are wrong the date is reported.
Outcome modify_employee(const QString& path, std::optional<qint64> code, const Employee& e) {
    if (!code)
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                               Icon::Information, Field::List);
    if (e.name.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidDataBlank, ctext::kTitleInvalidData,
                               Icon::Information, Field::Name);
    if (!e.jdate.isValid())
        return Outcome::refuse(ctext::kInvalidDate, ctext::kTitleInvalidData, Icon::Information,
                               Field::Date);
    // The salary may be emptied here: no salary is nought.
    const auto salary = salary_of(e.salary, Currency());
    if (!salary) return salary_refused();
    return db::write_event(path, [&](db::Database& db) {
        // The employee's own number is left out of the search, so saving under an unchanged name
        // is no duplicate.
        if (store::employee_name_taken(db, e.name.trimmed(), *code))
            return Outcome::refuse(ctext::kEmployeeExistsMod, ctext::kTitleDuplicate,
                                   Icon::Information, Field::Name);
        if (store::update_employee(db, *code, e, *salary) == 0)
            return Outcome::refuse(ctext::kEmployeeNotFound, ctext::kTitleNotTraced,
                                   Icon::Information, Field::List);
        return Outcome::done(*code);
    });
}

Outcome delete_employee(const QString& path, std::optional<qint64> code, const Confirm& confirm) {
    if (!code)
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                               Icon::Information, Field::List);
    // Asked while the file is free; the bills are checked under the lock.
    if (confirm && !confirm()) return Outcome::cancelled(Field::List);
    return db::write_event(path, [&](db::Database& db) {
        // Checked in the same event as the delete, so no bill can start to name the employee in
        // between.
        if (store::employee_in_bills(db, *code))
            return Outcome::refuse(ctext::kEmployeeInBills, ctext::kTitleRegret, Icon::Information,
                                   Field::List);
        // No row count comes back here, so an employee who is already gone also ends in done.
        store::delete_employee(db, *code);
        return Outcome::done(*code);
    });
}

}  // namespace qb::masters::people
