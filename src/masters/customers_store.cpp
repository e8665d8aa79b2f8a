/*
 * Turns customers, their types and their care lists into rows and back, on a handle the caller has
 * opened. A customer refers to its type by name, not by code, so renaming a type has to touch the
 * customers as well. A care row refers to its customer by id and to its product by mcode. The
 * tests for taken names and existing records stand apart from the writes, so the caller must run
 * test and write in one event for them to hold together.
 */
#include "masters/customers_store.h"

#include "core/text_rules.h"
#include "masters/store_rows.h"

namespace qb::masters::people::store {

namespace {

// The boxes of a customer in field order, for the insert and the update.
db::Params customer_params(const Customer& c) {
    // The values are bound by position, so this order must match the column lists of both the
    // INSERT and the UPDATE below. A new column has to be added in all three places; two text
    // values swapped here would land in each other's column without an error.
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

}  // namespace

// The dash stands for a box left blank, so it is no state to offer. A NULL state drops out as
// well, since comparing NULL with <> is never true.
QStringList customer_states(db::Database& db) {
    return masters::store::column_texts(
        db,
        QStringLiteral("SELECT DISTINCT State FROM customers WHERE State <> '-' "
                       "ORDER BY State"),
        QStringLiteral("State"));
}

QStringList customer_cities(db::Database& db) {
    return masters::store::column_texts(
        db, QStringLiteral("SELECT DISTINCT city FROM customers WHERE city <> '-' ORDER BY city"),
        QStringLiteral("city"));
}

Choices customer_names(db::Database& db) {
    return masters::store::choices(db,
                                   QStringLiteral("SELECT Name, code FROM customers ORDER BY Name"),
                                   QStringLiteral("Name"), QStringLiteral("code"));
}

std::optional<Customer> customer(db::Database& db, qint64 code) {
    auto r = db.query_one(QStringLiteral("SELECT * FROM customers WHERE code = ?"), {code});
    // The caller has to tell a missing customer from one with blank boxes, so no empty record is
    // returned here.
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

bool customer_exists(db::Database& db, qint64 code) {
    return db.query_one(QStringLiteral("SELECT code FROM customers WHERE code = ?"), {code})
        .has_value();
}

// With self 7, row 7 is passed over and another row of the same name still counts. The name is
// compared as given, so hand it over trimmed, the way customer_params stores it.
bool customer_name_taken(db::Database& db, const QString& name, qint64 self) {
    return db
        .query_one(QStringLiteral("SELECT code FROM customers WHERE Name = ? AND code <> ?"),
                   {name, self})
        .has_value();
}

qint64 insert_customer(db::Database& db, const Customer& c) {
    db.exec(QStringLiteral("INSERT INTO customers (Name, addr1, addr2, city, State, pin, "
                           "phone, e_mail, tag1, tag2, Type, dt2) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            customer_params(c));
    // Read straight after the insert on the same handle, before another insert can replace the
    // value.
    return db.last_insert_id();
}

int update_customer(db::Database& db, qint64 code, const Customer& c) {
    db::Params p = customer_params(c);
    // The code fills the thirteenth placeholder, the one in WHERE, so it must follow the twelve
    // boxes.
    p.push_back(code);
    return db.exec(QStringLiteral("UPDATE customers SET Name = ?, addr1 = ?, addr2 = ?, city = ?, "
                                  "State = ?, pin = ?, phone = ?, e_mail = ?, tag1 = ?, tag2 = ?, "
                                  "Type = ?, dt2 = ? WHERE code = ?"),
                   p);
}

Choices customer_types(db::Database& db) {
    return masters::store::choices(db, QStringLiteral("SELECT code, pre FROM pre ORDER BY pre"),
                                   QStringLiteral("pre"), QStringLiteral("code"));
}

std::optional<CustomerType> customer_type(db::Database& db, qint64 code) {
    auto r = db.query_one(QStringLiteral("SELECT code, pre, Tag FROM pre WHERE code = ?"), {code});
    if (!r) return std::nullopt;
    return CustomerType{r->integer(QStringLiteral("code")), r->text(QStringLiteral("pre")),
                        r->text(QStringLiteral("Tag"))};
}

bool type_name_taken(db::Database& db, const QString& name, qint64 self) {
    return db
        .query_one(QStringLiteral("SELECT code FROM pre WHERE pre = ? AND code <> ?"), {name, self})
        .has_value();
}

qint64 insert_customer_type(db::Database& db, const QString& name, const QString& notes) {
    // The name is written as given, already trimmed and in capitals from add_customer_type; only
    // the notes are put into stored form here.
    db.exec(QStringLiteral("INSERT INTO pre (pre, Tag) VALUES (?, ?)"),
            {name, stored_optional_text(notes)});
    return db.last_insert_id();
}

// old must be the type as it stood before this call: its code finds the type and its name finds
// the customers. Renaming WHOLESALE to TRADE also changes customers stored as "Wholesale". The two
// updates belong in one transaction, or a failure between them would leave customers under a name
// that no type has.
void rename_customer_type(db::Database& db, const CustomerType& old, const QString& name,
                          const QString& notes) {
    // Blank notes leave the Tag column out of the update, so the stored notes stay; this call
    // cannot clear them.
    if (notes.trimmed().isEmpty())
        db.exec(QStringLiteral("UPDATE pre SET pre = ? WHERE code = ?"), {name, old.code});
    else
        db.exec(QStringLiteral("UPDATE pre SET pre = ?, Tag = ? WHERE code = ?"),
                {name, notes.trimmed(), old.code});
    // The customers of the type keep pointing at it under its new name.
    db.exec(QStringLiteral("UPDATE customers SET Type = ? WHERE Type = ? COLLATE NOCASE"),
            {name, old.name});
}

Choices care_products(db::Database& db) {
    Choices out;
    // The packing is part of the label so that products of the same name can be told apart, while
    // the mcode carried with it identifies the choice.
    for (const auto& r :
         db.query(QStringLiteral("SELECT mname, mcode, packing FROM medicines ORDER BY mname")))
        out.push_back({r.text(QStringLiteral("mname")) + QStringLiteral(" >> ") +
                           r.text(QStringLiteral("packing")),
                       r.integer(QStringLiteral("mcode"))});
    return out;
}

// The customer and the care rows are read independently: for an unknown code found is not set and
// the boxes stay unfilled, but the listings are still queried.
CareDetails care_details(db::Database& db, qint64 customer_code) {
    CareDetails d;
    if (auto r = db.query_one(QStringLiteral("SELECT * FROM customers WHERE code = ?"),
                              {customer_code})) {
        d.found = true;
        d.name = r->text(QStringLiteral("Name"));
        d.type = r->text(QStringLiteral("Type"));
        d.addr1 = r->text(QStringLiteral("addr1"));
        d.addr2 = r->text(QStringLiteral("addr2"));
        d.city = r->text(QStringLiteral("city"));
        d.phone = r->text(QStringLiteral("phone"));
    }
    const db::Rows rows = db.query(
        QStringLiteral("SELECT * FROM listings WHERE id = ? ORDER BY Count"), {customer_code});
    for (const auto& r : rows) {
        // The care row holds only the product's number, so the name is looked up for each row.
        const QVariant product =
            db.scalar(QStringLiteral("SELECT mname FROM medicines WHERE mcode = ?"),
                      {r.integer(QStringLiteral("mcode"))});
        // The first row whose product has no name ends the list. With three rows and the second
        // one's product gone, only the first is returned, and missing_product tells the caller
        // that the list is cut short.
        if (product.isNull()) {
            d.missing_product = true;
            break;
        }
        d.rows.push_back({r.integer(QStringLiteral("Count")), product.toString(),
                          r.real(QStringLiteral("qty")), r.integer(QStringLiteral("pick_day"))});
    }
    return d;
}

// Neither the customer nor the product is tested here; add_care_row does that in the same event
// before it calls. The day is expected as a whole number from 1 to 31, already checked there.
qint64 insert_care_row(db::Database& db, qint64 customer_code, qint64 mcode, double qty,
                       qint64 day) {
    db.exec(QStringLiteral("INSERT INTO listings (id, mcode, qty, pick_day) VALUES (?, ?, ?, ?)"),
            {customer_code, mcode, qty, day});
    return db.last_insert_id();
}

int delete_care_row(db::Database& db, qint64 count) {
    // Count identifies the single care row, so other rows of the same customer and product stay.
    return db.exec(QStringLiteral("DELETE FROM listings WHERE Count = ?"), {count});
}

}  // namespace qb::masters::people::store
