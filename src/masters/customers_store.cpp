#include "masters/customers_store.h"

#include <cmath>

#include "core/text_rules.h"
#include "masters/customers_text.h"

namespace qb::masters::people {

using db::Database;
using db::OpenMode;
using msg::Icon;

Outcome write_failed(const db::DbError& e) { return Outcome::write_failed(e.message()); }

namespace {

// The boxes of a customer in field order, for the insert and the update.
db::Params customer_params(const Customer& c) {
    return {c.name.trimmed(),
            stored_optional_text(c.addr1),
            stored_optional_text(c.addr2),
            stored_optional_text(c.city),
            stored_optional_text(c.state),
            stored_optional_text(c.pin),
            stored_optional_text(c.phone),
            stored_optional_text(c.e_mail),
            stored_optional_text(c.tag1),
            stored_optional_text(c.tag2),
            c.type.trimmed(),
            c.dt2};
}

// The customer types by name, as every type list shows them.
std::vector<NamedCode> customer_types_in(Database& db) {
    std::vector<NamedCode> out;
    for (const auto& r : db.query(QStringLiteral("SELECT code, pre FROM pre ORDER BY pre")))
        out.push_back({r.text(QStringLiteral("pre")), r.integer(QStringLiteral("code"))});
    return out;
}

}  // namespace

// ------------------------------------------------------------------ customers

CustomerPickLists customer_pick_lists(const QString& path, const db::RetryPolicy& retry) {
    CustomerPickLists out;
    auto db = db::open_with_retry(path, OpenMode::Shared, retry);
    for (const auto& r : db->query(QStringLiteral(
             "SELECT DISTINCT State FROM customers WHERE State <> '-' ORDER BY State")))
        out.states << r.text(QStringLiteral("State"));
    for (const auto& r : db->query(
             QStringLiteral("SELECT DISTINCT city FROM customers WHERE city <> '-' ORDER BY city")))
        out.cities << r.text(QStringLiteral("city"));
    out.types = customer_types_in(*db);
    return out;
}

std::vector<NamedCode> customer_names(const QString& path, const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(path, OpenMode::Shared, retry);
    std::vector<NamedCode> out;
    for (const auto& r :
         db->query(QStringLiteral("SELECT Name, code FROM customers ORDER BY Name")))
        out.push_back({r.text(QStringLiteral("Name")), r.integer(QStringLiteral("code"))});
    return out;
}

std::optional<Customer> load_customer(const QString& path, qint64 code) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly);
    auto r = db->query_one(QStringLiteral("SELECT * FROM customers WHERE code = ?"), {code});
    if (!r) return std::nullopt;
    Customer c;
    c.name = r->text(QStringLiteral("Name"));
    c.type = r->text(QStringLiteral("Type"));
    c.addr1 = r->text(QStringLiteral("addr1"));
    c.addr2 = r->text(QStringLiteral("addr2"));
    c.city = r->text(QStringLiteral("city"));
    c.state = r->text(QStringLiteral("State"));
    c.pin = r->text(QStringLiteral("pin"));
    c.phone = r->text(QStringLiteral("phone"));
    c.e_mail = r->text(QStringLiteral("e_mail"));
    c.tag1 = r->text(QStringLiteral("tag1"));
    c.tag2 = r->text(QStringLiteral("tag2"));
    c.dt2 = r->date(QStringLiteral("dt2"));
    return c;
}

Outcome add_customer(const QString& path, const Customer& c, const db::RetryPolicy& retry) {
    if (c.name.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidData, Icon::Information,
                               Field::Name);
    if (!c.dt2.isValid())
        return Outcome::refuse(ctext::kInvalidDate, ctext::kTitleInvalidData, Icon::Information,
                               Field::Date);
    if (c.type.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidData, Icon::Information,
                               Field::Type);
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive, retry);
        if (db->query_one(QStringLiteral("SELECT code FROM customers WHERE Name = ?"),
                          {c.name.trimmed()}))
            return Outcome::refuse(ctext::kMemberExists, ctext::kTitleDuplicate, Icon::Information,
                                   Field::Name);
        db::Transaction t(*db);
        db->exec(QStringLiteral("INSERT INTO customers (Name, addr1, addr2, city, State, pin, "
                                "phone, e_mail, tag1, tag2, Type, dt2) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 customer_params(c));
        const qint64 code = db->last_insert_id();
        t.commit();
        return Outcome::done(code);
    } catch (const db::DbError& e) {
        return write_failed(e);
    }
}

Outcome modify_customer(const QString& path, std::optional<qint64> code, const Customer& c,
                        const db::RetryPolicy& retry) {
    if (!code)
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                               Icon::Information, Field::List);
    if (c.type.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                               Icon::Information, Field::Type);
    if (c.name.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidDataBlank, ctext::kTitleInvalidData,
                               Icon::Information, Field::Name);
    if (!c.dt2.isValid())
        return Outcome::refuse(ctext::kInvalidDate, ctext::kTitleInvalidData, Icon::Information,
                               Field::Date);
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive, retry);
        if (db->query_one(
                QStringLiteral("SELECT Name, code FROM customers WHERE Name = ? AND code <> ?"),
                {c.name.trimmed(), *code}))
            return Outcome::refuse(ctext::kCustomerExists, ctext::kTitleDuplicate,
                                   Icon::Information, Field::Name);
        db::Transaction t(*db);
        db::Params p = customer_params(c);
        p.push_back(*code);
        const int changed = db->exec(
            QStringLiteral("UPDATE customers SET Name = ?, addr1 = ?, addr2 = ?, city = ?, "
                           "State = ?, pin = ?, phone = ?, e_mail = ?, tag1 = ?, tag2 = ?, "
                           "Type = ?, dt2 = ? WHERE code = ?"),
            p);
        if (changed == 0)
            return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                                   Icon::Information, Field::List);
        t.commit();
        return Outcome::done(*code);
    } catch (const db::DbError& e) {
        return write_failed(e);
    }
}

// ------------------------------------------------------------ customer types

std::vector<NamedCode> customer_types(const QString& path) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly);
    return customer_types_in(*db);
}

std::optional<CustomerType> load_customer_type(const QString& path, qint64 code) {
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly);
    auto r = db->query_one(QStringLiteral("SELECT code, pre, Tag FROM pre WHERE code = ?"), {code});
    if (!r) return std::nullopt;
    return CustomerType{r->integer(QStringLiteral("code")), r->text(QStringLiteral("pre")),
                        r->text(QStringLiteral("Tag"))};
}

namespace {
Outcome type_name_too_long() {
    return Outcome::refuse(ctext::kTypeNameTooLong, ctext::kTitleInvalidData, Icon::Information,
                           Field::Name);
}
}  // namespace

Outcome add_customer_type(const QString& path, const QString& name, const QString& notes) {
    const QString type = name.trimmed().toUpper();
    if (type.isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidDataBare, Icon::Information,
                               Field::Name);
    if (type.size() > ctext::kTypeNameWidth) return type_name_too_long();
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive);
        if (db->query_one(QStringLiteral("SELECT code FROM pre WHERE pre = ?"), {type}))
            return Outcome::refuse(ctext::kPrefixExist, ctext::kTitleDuplicate, Icon::Critical,
                                   Field::Name);
        db::Transaction t(*db);
        db->exec(QStringLiteral("INSERT INTO pre (pre, Tag) VALUES (?, ?)"),
                 {type, stored_optional_text(notes)});
        const qint64 code = db->last_insert_id();
        t.commit();
        return Outcome::done(code);
    } catch (const db::DbError& e) {
        return write_failed(e);
    }
}

Outcome modify_customer_type(const QString& path, std::optional<qint64> code, const QString& name,
                             const QString& notes) {
    if (!code)
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidSelection,
                               Icon::Information, Field::List);
    const QString type = name.trimmed().toUpper();
    if (type.isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidData, Icon::Information,
                               Field::Name);
    if (type.size() > ctext::kTypeNameWidth) return type_name_too_long();
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive);
        if (db->query_one(QStringLiteral("SELECT code, pre FROM pre WHERE pre = ? AND code <> ?"),
                          {type, *code}))
            return Outcome::refuse(ctext::kPrefixExists, ctext::kTitleDuplicate, Icon::Critical,
                                   Field::Name);
        auto old = db->query_one(QStringLiteral("SELECT pre FROM pre WHERE code = ?"), {*code});
        if (!old)
            return Outcome::refuse(ctext::kCategoryNotFound, ctext::kTitleNotTraced,
                                   Icon::Information, Field::List);
        db::Transaction t(*db);
        if (notes.trimmed().isEmpty())
            db->exec(QStringLiteral("UPDATE pre SET pre = ? WHERE code = ?"), {type, *code});
        else
            db->exec(QStringLiteral("UPDATE pre SET pre = ?, Tag = ? WHERE code = ?"),
                     {type, notes.trimmed(), *code});
        // The customers of the type keep pointing at it under its new name.
        db->exec(QStringLiteral("UPDATE customers SET Type = ? WHERE Type = ? COLLATE NOCASE"),
                 {type, old->text(QStringLiteral("pre"))});
        t.commit();
        return Outcome::done(*code);
    } catch (const db::DbError& e) {
        return write_failed(e);
    }
}

// -------------------------------------------------------------- care lists

std::vector<ProductChoice> care_products(const QString& path) {
    auto db = db::open_with_retry(path, OpenMode::Shared);
    std::vector<ProductChoice> out;
    for (const auto& r :
         db->query(QStringLiteral("SELECT mname, mcode, packing FROM medicines ORDER BY mname")))
        out.push_back({r.text(QStringLiteral("mname")) + QStringLiteral(" >> ") +
                           r.text(QStringLiteral("packing")),
                       r.integer(QStringLiteral("mcode"))});
    return out;
}

CareDetails care_details(const QString& path, qint64 customer_code) {
    CareDetails d;
    auto db = db::open_with_retry(path, OpenMode::SharedReadOnly);
    if (auto r = db->query_one(QStringLiteral("SELECT * FROM customers WHERE code = ?"),
                               {customer_code})) {
        d.found = true;
        d.name = r->text(QStringLiteral("Name"));
        d.type = r->text(QStringLiteral("Type"));
        d.addr1 = r->text(QStringLiteral("addr1"));
        d.addr2 = r->text(QStringLiteral("addr2"));
        d.city = r->text(QStringLiteral("city"));
        d.phone = r->text(QStringLiteral("phone"));
    }
    const db::Rows rows = db->query(
        QStringLiteral("SELECT * FROM listings WHERE id = ? ORDER BY Count"), {customer_code});
    for (const auto& r : rows) {
        const QVariant product =
            db->scalar(QStringLiteral("SELECT mname FROM medicines WHERE mcode = ?"),
                       {r.integer(QStringLiteral("mcode"))});
        if (product.isNull()) {
            d.missing_product = true;
            break;
        }
        d.rows.push_back({r.integer(QStringLiteral("Count")), product.toString(),
                          r.real(QStringLiteral("qty")), r.integer(QStringLiteral("pick_day"))});
    }
    return d;
}

Outcome add_care_row(const QString& path, std::optional<qint64> customer_code,
                     std::optional<qint64> mcode, const QString& qty_text,
                     const QString& day_text) {
    const double day = val(day_text);
    if (day < 1 || day > 31)
        return Outcome::refuse(ctext::kInvalidDataStop, ctext::kTitleInvalidDataNoColon,
                               Icon::Critical, Field::Day);
    const double qty = val(qty_text);
    if (!(qty > 0))
        return Outcome::refuse(ctext::kInvalidDataStop, ctext::kTitleInvalidDataNoColon,
                               Icon::Critical, Field::Quantity);
    const Outcome no_customer = Outcome::refuse(
        ctext::kSelectCustomer, ctext::kTitleInvalidDataStop, Icon::Critical, Field::List);
    const Outcome no_product = Outcome::refuse(ctext::kSelectProduct, ctext::kTitleInvalidDataStop,
                                               Icon::Critical, Field::Product);
    if (!customer_code) return no_customer;
    if (!mcode) return no_product;
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive);
        // Both must still exist: a row is never written for a customer or product that is not
        // there.
        if (!db->query_one(QStringLiteral("SELECT code FROM customers WHERE code = ?"),
                           {*customer_code}))
            return no_customer;
        if (!db->query_one(QStringLiteral("SELECT mcode FROM medicines WHERE mcode = ?"), {*mcode}))
            return no_product;
        db::Transaction t(*db);
        db->exec(
            QStringLiteral("INSERT INTO listings (id, mcode, qty, pick_day) VALUES (?, ?, ?, ?)"),
            {*customer_code, *mcode, qty, static_cast<qint64>(std::lround(day))});
        const qint64 count = db->last_insert_id();
        t.commit();
        return Outcome::done(count);
    } catch (const db::DbError& e) {
        return write_failed(e);
    }
}

Outcome remove_care_row(const QString& path, qint64 count) {
    try {
        auto db = db::open_with_retry(path, OpenMode::Exclusive);
        db::Transaction t(*db);
        if (db->exec(QStringLiteral("DELETE FROM listings WHERE Count = ?"), {count}) == 0)
            return Outcome::refuse(ctext::kRequiredDataNotFound, ctext::kTitleNotFoundStop,
                                   Icon::Critical, Field::None);
        t.commit();
        return Outcome::done(count);
    } catch (const db::DbError& e) {
        return write_failed(e);
    }
}

}  // namespace qb::masters::people
