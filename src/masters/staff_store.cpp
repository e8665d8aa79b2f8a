#include "masters/staff_store.h"

#include "core/db/event.h"
#include "core/text_rules.h"
#include "masters/customers_text.h"

namespace qb::masters::people {

using db::Database;
using db::OpenMode;
using msg::Icon;

// ------------------------------------------------------------------ doctors

QStringList doctor_names(const QString& path) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly);
    QStringList out;
    for (const auto& r : db->query(QStringLiteral("SELECT doctors FROM doctors ORDER BY doctors")))
        out << r.text(QStringLiteral("doctors"));
    return out;
}

std::optional<Doctor> load_doctor(const QString& path, const QString& name) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly);
    auto r = db->query_one(QStringLiteral("SELECT * FROM doctors WHERE doctors = ?"), {name});
    if (!r) return std::nullopt;
    return Doctor{r->text(QStringLiteral("doctors")), r->text(QStringLiteral("address")),
                  r->text(QStringLiteral("phone")), r->text(QStringLiteral("speciality"))};
}

Outcome add_doctor(const QString& path, const Doctor& d) {
    const QString name = d.name.trimmed().toUpper();
    if (name.isEmpty())
        return Outcome::refuse(ctext::kInvalidData, QString(), Icon::None, Field::Name);
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive);
        if (db->query_one(QStringLiteral("SELECT doctors FROM doctors WHERE doctors = ?"), {name}))
            return Outcome::refuse(ctext::kDoctorExist, ctext::kTitleDuplicate, Icon::Critical,
                                   Field::Name);
        db::Transaction t(*db);
        db->exec(QStringLiteral("INSERT INTO doctors (doctors, address, phone, speciality) "
                                "VALUES (?, ?, ?, ?)"),
                 {name, stored_optional_text(d.address), stored_optional_text(d.phone),
                  stored_optional_text(d.speciality)});
        t.commit();
        return Outcome::done();
    } catch (const db::DbError& e) {
        return write_failed(e);
    }
}

Outcome modify_doctor(const QString& path, const QString& chosen, const Doctor& d) {
    const QString old_name = chosen.trimmed().toUpper();
    if (old_name.isEmpty())
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                               Icon::Information, Field::List);
    const QString name = d.name.trimmed().toUpper();
    if (name.isEmpty())
        return Outcome::refuse(ctext::kInvalidData, QString(), Icon::None, Field::Name);
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive);
        if (auto same = db->query_one(
                QStringLiteral("SELECT doctors FROM doctors WHERE doctors = ?"), {name});
            same &&
            same->text(QStringLiteral("doctors")).compare(old_name, Qt::CaseInsensitive) != 0)
            return Outcome::refuse(ctext::kDoctorExists, ctext::kTitleDuplicate, Icon::Critical,
                                   Field::Name);
        db::Transaction t(*db);
        const int changed =
            db->exec(QStringLiteral("UPDATE doctors SET doctors = ?, "
                                    "address = CASE WHEN ? = '' THEN address ELSE ? END, "
                                    "phone = CASE WHEN ? = '' THEN phone ELSE ? END, "
                                    "speciality = CASE WHEN ? = '' THEN speciality ELSE ? END "
                                    "WHERE doctors = ?"),
                     {name, d.address.trimmed(), d.address.trimmed(), d.phone.trimmed(),
                      d.phone.trimmed(), d.speciality.trimmed(), d.speciality.trimmed(), old_name});
        if (changed == 0)
            return Outcome::refuse(ctext::kDoctorNotFound, ctext::kTitleNotTraced, Icon::Critical,
                                   Field::List);
        t.commit();
        return Outcome::done();
    } catch (const db::DbError& e) {
        return write_failed(e);
    }
}

Outcome delete_doctor(const QString& path, const QString& chosen, const Confirm& confirm) {
    if (chosen.isEmpty()) return Outcome::cancelled();
    // Asked while the file is free, never under the lock.
    if (confirm && !confirm()) return Outcome::cancelled(Field::List);
    try {
        db::Event event(path);
        if (event.db().exec(QStringLiteral("DELETE FROM doctors WHERE doctors = ?"), {chosen}) == 0)
            return Outcome::refuse(ctext::kDoctorNotFound, ctext::kTitleNotTraced, Icon::Critical,
                                   Field::List);
        event.commit();
        return Outcome::done();
    } catch (const db::DbError& e) {
        return write_failed(e);
    }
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
    if (t.isEmpty()) return empty_value;
    auto c = Currency::parse(t);
    if (!c || c->raw() < 0) return std::nullopt;
    return c;
}

// How the salary is written: money where the column is declared as money,
// else its two-decimal text, which reads back as the same amount.
QVariant salary_value(Database& db, Currency salary) {
    if (db.declared_type(QStringLiteral("employee"), QStringLiteral("salary"))
            .startsWith(QStringLiteral("CURRENCY")))
        return QVariant::fromValue(salary);
    return salary.to_text2();
}

}  // namespace

QString salary_text(const QVariant& stored) {
    if (stored.isNull()) return {};
    if (stored.metaType() == QMetaType::fromType<Currency>())
        return stored.value<Currency>().to_text2();
    const QString text = stored.toString().trimmed();
    if (auto c = Currency::parse(text)) return c->to_text2();
    return text;
}

std::vector<NamedCode> employee_names(const QString& path) {
    auto db = db::open_with_retry(path, OpenMode::Shared);
    std::vector<NamedCode> out;
    for (const auto& r : db->query(QStringLiteral("SELECT Name, code FROM employee ORDER BY Name")))
        out.push_back({r.text(QStringLiteral("Name")), r.integer(QStringLiteral("code"))});
    return out;
}

std::optional<Employee> load_employee(const QString& path, qint64 code) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly);
    auto r = db->query_one(QStringLiteral("SELECT * FROM employee WHERE code = ?"), {code});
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
    e.salary = salary_text(r->value(QStringLiteral("salary")));
    e.e_id = r->text(QStringLiteral("e_id"));
    e.ref = r->text(QStringLiteral("ref"));
    e.jdate = r->date(QStringLiteral("jdate"));
    e.ldate = r->date(QStringLiteral("ldate"));
    return e;
}

Outcome add_employee(const QString& path, const Employee& e, const db::RetryPolicy& retry) {
    if (e.name.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidData, Icon::Information,
                               Field::Name);
    const auto salary = salary_of(e.salary, std::nullopt);
    if (!salary) return salary_refused();
    if (!e.jdate.isValid())
        return Outcome::refuse(ctext::kInvalidDate, ctext::kTitleInvalidData, Icon::Information,
                               Field::Date);
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive, retry);
        if (db->query_one(QStringLiteral("SELECT code FROM employee WHERE Name = ?"),
                          {e.name.trimmed()}))
            return Outcome::refuse(ctext::kEmployeeExistsAdd, ctext::kTitleDuplicate,
                                   Icon::Information, Field::Name);
        db::Transaction t(*db);
        db->exec(
            QStringLiteral("INSERT INTO employee (Name, add1, add2, city, pin, ph, qulif, Exp, "
                           "salary, ref, jdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {e.name.trimmed(), stored_optional_text(e.add1), stored_optional_text(e.add2),
             stored_optional_text(e.city), stored_optional_text(e.pin), stored_optional_text(e.ph),
             stored_optional_text(e.qulif), stored_optional_text(e.exp), salary_value(*db, *salary),
             stored_optional_text(e.ref), e.jdate});
        const qint64 code = db->last_insert_id();
        t.commit();
        return Outcome::done(code);
    } catch (const db::DbError& err) {
        return write_failed(err);
    }
}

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
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive);
        if (db->query_one(
                QStringLiteral("SELECT Name, code FROM employee WHERE Name = ? AND code <> ?"),
                {e.name.trimmed(), *code}))
            return Outcome::refuse(ctext::kEmployeeExistsMod, ctext::kTitleDuplicate,
                                   Icon::Information, Field::Name);
        db::Transaction t(*db);
        const int changed = db->exec(
            QStringLiteral("UPDATE employee SET Name = ?, add1 = ?, add2 = ?, city = ?, pin = ?, "
                           "ph = ?, qulif = ?, Exp = ?, salary = ?, e_id = ?, ref = ?, jdate = ?, "
                           "ldate = COALESCE(?, ldate) WHERE code = ?"),
            {e.name.trimmed(), stored_optional_text(e.add1), stored_optional_text(e.add2),
             stored_optional_text(e.city), stored_optional_text(e.pin), stored_optional_text(e.ph),
             stored_optional_text(e.qulif), stored_optional_text(e.exp), salary_value(*db, *salary),
             QString::number(*code), stored_optional_text(e.ref), e.jdate,
             e.ldate.isValid() ? QVariant(e.ldate) : QVariant(), *code});
        if (changed == 0)
            return Outcome::refuse(ctext::kEmployeeNotFound, ctext::kTitleNotTraced,
                                   Icon::Information, Field::List);
        t.commit();
        return Outcome::done(*code);
    } catch (const db::DbError& err) {
        return write_failed(err);
    }
}

Outcome delete_employee(const QString& path, std::optional<qint64> code, const Confirm& confirm) {
    if (!code)
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                               Icon::Information, Field::List);
    // Asked while the file is free; the bills are checked under the lock.
    if (confirm && !confirm()) return Outcome::cancelled(Field::List);
    try {
        db::Event event(path);
        if (event.db().query_one(
                QStringLiteral("SELECT count FROM bills WHERE sales_boy = ? LIMIT 1"), {*code}))
            return Outcome::refuse(ctext::kEmployeeInBills, ctext::kTitleRegret, Icon::Information,
                                   Field::List);
        event.db().exec(QStringLiteral("DELETE FROM employee WHERE code = ?"), {*code});
        event.commit();
        return Outcome::done(*code);
    } catch (const db::DbError& err) {
        return write_failed(err);
    }
}

}  // namespace qb::masters::people
