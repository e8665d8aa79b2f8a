/*
 * Holds the SQL for the doctors and employee tables and turns rows into Doctor and Employee
 * records and back. The caller owns the handle and the event around it: a check such as
 * doctor_named or employee_in_bills protects the write that follows only when both run in one
 * transaction. Empty optionals and row counts tell the caller that a record is missing. Salaries
 * go in through salary_value and come out through salary_text, because the column may hold money
 * or text.
 */
#include "masters/staff_store.h"

#include "core/text_rules.h"
#include "masters/store_rows.h"

namespace qb::masters::people {

// A null gives an empty text and a Currency is formatted directly. Other values are tried as text:
// "1250.5" comes out as "1250.50", while "by hour" is no amount and is shown trimmed but otherwise
// as stored.
QString salary_text(const QVariant& stored) {
    if (stored.isNull()) return {};
    if (stored.metaType() == QMetaType::fromType<Currency>())
        return stored.value<Currency>().to_text2();
    const QString text = stored.toString().trimmed();
    if (auto c = Currency::parse(text)) return c->to_text2();
    return text;
}

namespace store {

namespace {

// How the salary is written: money where the column is declared as money,
// else its two-decimal text, which reads back as the same amount.
QVariant salary_value(db::Database& db, Currency salary) {
    // A prefix test, so a declared type with more after CURRENCY counts as money too. The open
    // file is asked at each write, as the column's type is not taken for granted.
    if (db.declared_type(QStringLiteral("employee"), QStringLiteral("salary"))
            .startsWith(QStringLiteral("CURRENCY")))
        return QVariant::fromValue(salary);
    return salary.to_text2();
}

}  // namespace

// ------------------------------------------------------------------ doctors

QStringList doctor_names(db::Database& db) {
    QStringList out;
    for (const auto& r : db.query(QStringLiteral("SELECT doctors FROM doctors ORDER BY doctors")))
        out << r.text(QStringLiteral("doctors"));
    return out;
}

// The name is bound as given, with no trimming or upper-casing, so it must arrive as it is stored.
std::optional<Doctor> doctor(db::Database& db, const QString& name) {
    auto r = db.query_one(QStringLiteral("SELECT * FROM doctors WHERE doctors = ?"), {name});
    if (!r) return std::nullopt;
    return Doctor{r->text(QStringLiteral("doctors")), r->text(QStringLiteral("address")),
                  r->text(QStringLiteral("phone")), r->text(QStringLiteral("speciality"))};
}

// Answers the stored spelling, not just yes or no, so that modify_doctor can tell the doctor being
// renamed from another one.
std::optional<QString> doctor_named(db::Database& db, const QString& name) {
    if (auto r =
            db.query_one(QStringLiteral("SELECT doctors FROM doctors WHERE doctors = ?"), {name}))
        return r->text(QStringLiteral("doctors"));
    return std::nullopt;
}

void insert_doctor(db::Database& db, const QString& name, const Doctor& d) {
    db.exec(QStringLiteral("INSERT INTO doctors (doctors, address, phone, speciality) "
                           "VALUES (?, ?, ?, ?)"),
            {name, stored_optional_text(d.address), stored_optional_text(d.phone),
             stored_optional_text(d.speciality)});
}

int update_doctor(db::Database& db, const QString& old_name, const QString& name, const Doctor& d) {
    // Each optional box is bound twice, first for the test and then as the new value, so the
    // values must stay in the order of the marks. A box of spaces trims to '' and keeps the
    // column, while "ENT" as the speciality replaces it.
    return db.exec(QStringLiteral("UPDATE doctors SET doctors = ?, "
                                  "address = CASE WHEN ? = '' THEN address ELSE ? END, "
                                  "phone = CASE WHEN ? = '' THEN phone ELSE ? END, "
                                  "speciality = CASE WHEN ? = '' THEN speciality ELSE ? END "
                                  "WHERE doctors = ?"),
                   {name, d.address.trimmed(), d.address.trimmed(), d.phone.trimmed(),
                    d.phone.trimmed(), d.speciality.trimmed(), d.speciality.trimmed(), old_name});
}

// The row count lets the caller tell a real delete from a name that was not found.
int delete_doctor(db::Database& db, const QString& name) {
    return db.exec(QStringLiteral("DELETE FROM doctors WHERE doctors = ?"), {name});
}

// ---------------------------------------------------------------- employees

Choices employee_names(db::Database& db) {
    return masters::store::choices(db,
                                   QStringLiteral("SELECT Name, code FROM employee ORDER BY Name"),
                                   QStringLiteral("Name"), QStringLiteral("code"));
}

std::optional<Employee> employee(db::Database& db, qint64 code) {
    auto r = db.query_one(QStringLiteral("SELECT * FROM employee WHERE code = ?"), {code});
    if (!r) return std::nullopt;
    Employee e;
    e.name = r->text(QStringLiteral("Name"));
    e.add1 = r->text(QStringLiteral("add1"));
    e.add2 = r->text(QStringLiteral("add2"));
    e.city = r->text(QStringLiteral("city"));
    e.pin = r->text(QStringLiteral("pin"));
    e.ph = r->text(QStringLiteral("ph"));
    e.qulif = r->text(QStringLiteral("qulif"));
    e.exp = r->text(QStringLiteral("Exp"));
    // Passed on as the raw value, because salary_text must see whether it is null, a Currency or
    // something else.
    e.salary = salary_text(r->value(QStringLiteral("salary")));
    e.e_id = r->text(QStringLiteral("e_id"));
    e.ref = r->text(QStringLiteral("ref"));
    e.jdate = r->date(QStringLiteral("jdate"));
    e.ldate = r->date(QStringLiteral("ldate"));
    return e;
}

// With self 7, row 7 having this name is no hit, but row 9 having it is. With self 0 no row is
// left out, as long as no employee carries the number 0.
bool employee_name_taken(db::Database& db, const QString& name, qint64 self) {
    return db
        .query_one(QStringLiteral("SELECT code FROM employee WHERE Name = ? AND code <> ?"),
                   {name, self})
        .has_value();
}

qint64 insert_employee(db::Database& db, const Employee& e, Currency salary) {
    // e_id and ldate are not written here; update_employee sets both.
    db.exec(QStringLiteral("INSERT INTO employee (Name, add1, add2, city, pin, ph, qulif, Exp, "
                           "salary, ref, jdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {e.name.trimmed(), stored_optional_text(e.add1), stored_optional_text(e.add2),
             stored_optional_text(e.city), stored_optional_text(e.pin), stored_optional_text(e.ph),
             stored_optional_text(e.qulif), stored_optional_text(e.exp), salary_value(db, salary),
             stored_optional_text(e.ref), e.jdate});
    // Must be read on the same handle right after the insert, before another insert changes it.
    return db.last_insert_id();
}

// A blank optional box overwrites the stored text with what stored_optional_text gives, unlike
// update_doctor, which keeps it. An invalid ldate is bound as null, so COALESCE falls back to the
// column. `code` is bound twice, as text for e_id and as a number for the WHERE, and both must
// keep their places in the list.
int update_employee(db::Database& db, qint64 code, const Employee& e, Currency salary) {
    return db.exec(
        QStringLiteral("UPDATE employee SET Name = ?, add1 = ?, add2 = ?, city = ?, pin = ?, "
                       "ph = ?, qulif = ?, Exp = ?, salary = ?, e_id = ?, ref = ?, jdate = ?, "
                       "ldate = COALESCE(?, ldate) WHERE code = ?"),
        {e.name.trimmed(), stored_optional_text(e.add1), stored_optional_text(e.add2),
         stored_optional_text(e.city), stored_optional_text(e.pin), stored_optional_text(e.ph),
         stored_optional_text(e.qulif), stored_optional_text(e.exp), salary_value(db, salary),
         QString::number(code), stored_optional_text(e.ref), e.jdate,
         e.ldate.isValid() ? QVariant(e.ldate) : QVariant(), code});
}

bool employee_in_bills(db::Database& db, qint64 code) {
    // One bill line settles the answer, so LIMIT 1 ends the search at the first.
    return db
        .query_one(QStringLiteral("SELECT count FROM bills WHERE sales_boy = ? LIMIT 1"), {code})
        .has_value();
}

// Does not look at the bills: the caller must ask employee_in_bills first, in the same event.
void delete_employee(db::Database& db, qint64 code) {
    db.exec(QStringLiteral("DELETE FROM employee WHERE code = ?"), {code});
}

}  // namespace store
}  // namespace qb::masters::people
