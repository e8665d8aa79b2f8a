/*
 * Checks what the customer windows hand in and runs each request against the data file. A read
 * opens the file shared and read-only and keeps the handle for that one call. A write first makes
 * the tests that need no file, then enters db::write_event, where the duplicate or existence test
 * and the write use the same handle. A refusal carries the message, title, icon and field
 * concerned; a success carries the code or count of the row. The first test to fail decides the
 * message, so the order of the tests is part of the behaviour.
 */
#include "masters/customers.h"

#include <cmath>

#include "core/db/event.h"
#include "core/text_rules.h"
#include "masters/customers_store.h"
#include "masters/customers_text.h"
#include "masters/products_store.h"

namespace qb::masters::people {

using msg::Icon;

namespace {

// Callers that dereference the result directly hold the handle only to the end of that statement,
// so what they return must own its data.
std::unique_ptr<db::Database> open_to_read(const QString& path, const db::RetryPolicy& retry = {}) {
    return db::open_with_retry(path, db::OpenMode::SharedReadOnly, retry);
}

}  // namespace

// ------------------------------------------------------------------ customers

CustomerPickLists customer_pick_lists(const QString& path, const db::RetryPolicy& retry) {
    // The handle is named so that it outlives all three reads.
    auto db = open_to_read(path, retry);
    CustomerPickLists out;
    out.states = store::customer_states(*db);
    out.cities = store::customer_cities(*db);
    out.types = store::customer_types(*db);
    return out;
}

Choices customer_names(const QString& path, const db::RetryPolicy& retry) {
    return store::customer_names(*open_to_read(path, retry));
}

std::optional<Customer> load_customer(const QString& path, qint64 code) {
    return store::customer(*open_to_read(path), code);
}

Outcome add_customer(const QString& path, const Customer& c, const db::RetryPolicy& retry) {
    // Name, date and type are tested in this order, and the first failure returns before the file
    // is opened. A null date counts as invalid too.
    if (c.name.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidData, Icon::Information,
                               Field::Name);
    if (!c.dt2.isValid())
        return Outcome::refuse(ctext::kInvalidDate, ctext::kTitleInvalidData, Icon::Information,
                               Field::Date);
    if (c.type.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidData, Icon::Information,
                               Field::Type);
    return db::write_event(
        path,
        [&](db::Database& db) {
            // The name is compared trimmed because the insert stores it trimmed; otherwise " Rao"
            // would pass as different from "Rao".
            if (store::customer_name_taken(db, c.name.trimmed(), 0))
                return Outcome::refuse(ctext::kMemberExists, ctext::kTitleDuplicate,
                                       Icon::Information, Field::Name);
            return Outcome::done(store::insert_customer(db, c));
        },
        retry);
}

Outcome modify_customer(const QString& path, std::optional<qint64> code, const Customer& c,
                        const db::RetryPolicy& retry) {
    // This test has to come first: the event below reads *code, which needs a value.
    if (!code)
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                               Icon::Information, Field::List);
    // Type is tested before name here, the reverse of adding, so with both blank the refusal
    // points at the type.
    if (c.type.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                               Icon::Information, Field::Type);
    if (c.name.trimmed().isEmpty())
        return Outcome::refuse(ctext::kInvalidDataBlank, ctext::kTitleInvalidData,
                               Icon::Information, Field::Name);
    if (!c.dt2.isValid())
        return Outcome::refuse(ctext::kInvalidDate, ctext::kTitleInvalidData, Icon::Information,
                               Field::Date);
    return db::write_event(
        path,
        [&](db::Database& db) {
            // Passing the customer's own code lets it keep its name while a name held by another
            // row is refused.
            if (store::customer_name_taken(db, c.name.trimmed(), *code))
                return Outcome::refuse(ctext::kCustomerExists, ctext::kTitleDuplicate,
                                       Icon::Information, Field::Name);
            // No row changed means the customer has gone since it was chosen, so the save is
            // refused instead of being reported as done.
            if (store::update_customer(db, *code, c) == 0)
                return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidData,
                                       Icon::Information, Field::List);
            return Outcome::done(*code);
        },
        retry);
}

// ------------------------------------------------------------ customer types

Choices customer_types(const QString& path) { return store::customer_types(*open_to_read(path)); }

std::optional<CustomerType> load_customer_type(const QString& path, qint64 code) {
    return store::customer_type(*open_to_read(path), code);
}

namespace {
// Shared by adding and renaming, so both give the same refusal for the same limit.
Outcome type_name_too_long() {
    return Outcome::refuse(ctext::kTypeNameTooLong, ctext::kTitleInvalidData, Icon::Information,
                           Field::Name);
}
}  // namespace

Outcome add_customer_type(const QString& path, const QString& name, const QString& notes) {
    // The name is brought to its stored form before any test: " retail " becomes "RETAIL", and the
    // length and duplicate tests then see exactly what will be written.
    const QString type = name.trimmed().toUpper();
    if (type.isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidDataBare, Icon::Information,
                               Field::Name);
    // A name exactly as long as the width still passes.
    if (type.size() > ctext::kTypeNameWidth) return type_name_too_long();
    return db::write_event(path, [&](db::Database& db) {
        if (store::type_name_taken(db, type, 0))
            return Outcome::refuse(ctext::kPrefixExist, ctext::kTitleDuplicate, Icon::Critical,
                                   Field::Name);
        return Outcome::done(store::insert_customer_type(db, type, notes));
    });
}

Outcome modify_customer_type(const QString& path, std::optional<qint64> code, const QString& name,
                             const QString& notes) {
    if (!code)
        return Outcome::refuse(ctext::kInvalidSelection, ctext::kTitleInvalidSelection,
                               Icon::Information, Field::List);
    // Same form as when adding, so a renamed type compares and stores alike.
    const QString type = name.trimmed().toUpper();
    if (type.isEmpty())
        return Outcome::refuse(ctext::kInvalidData, ctext::kTitleInvalidData, Icon::Information,
                               Field::Name);
    if (type.size() > ctext::kTypeNameWidth) return type_name_too_long();
    return db::write_event(path, [&](db::Database& db) {
        if (store::type_name_taken(db, type, *code))
            return Outcome::refuse(ctext::kPrefixExists, ctext::kTitleDuplicate, Icon::Critical,
                                   Field::Name);
        // The stored row is read inside the event and before the rename, because its old name is
        // what finds the customers to be changed with it.
        const auto old = store::customer_type(db, *code);
        if (!old)
            return Outcome::refuse(ctext::kCategoryNotFound, ctext::kTitleNotTraced,
                                   Icon::Information, Field::List);
        store::rename_customer_type(db, *old, type, notes);
        return Outcome::done(*code);
    });
}

// -------------------------------------------------------------- care lists

Choices care_products(const QString& path) { return store::care_products(*open_to_read(path)); }

CareDetails care_details(const QString& path, qint64 customer_code) {
    return store::care_details(*open_to_read(path), customer_code);
}

Outcome add_care_row(const QString& path, std::optional<qint64> customer_code,
                     std::optional<qint64> mcode, const QString& qty_text,
                     const QString& day_text) {
    // The range is tested before rounding, so the rounded day cannot leave 1 to 31: "30.6" passes
    // and becomes 31, while "31.4" and "0.9" are refused.
    const double day = val(day_text);
    if (day < 1 || day > 31)
        return Outcome::refuse(ctext::kInvalidDataStop, ctext::kTitleInvalidDataNoColon,
                               Icon::Critical, Field::Day);
    const double qty = val(qty_text);
    // Written as a negated test so that a value that is not a number would be refused along with
    // zero and negatives.
    if (!(qty > 0))
        return Outcome::refuse(ctext::kInvalidDataStop, ctext::kTitleInvalidDataNoColon,
                               Icon::Critical, Field::Quantity);
    // Both refusals are built once because each is used twice: when nothing was chosen, and when
    // the chosen record turns out to be gone inside the event.
    const Outcome no_customer = Outcome::refuse(
        ctext::kSelectCustomer, ctext::kTitleInvalidDataStop, Icon::Critical, Field::List);
    const Outcome no_product = Outcome::refuse(ctext::kSelectProduct, ctext::kTitleInvalidDataStop,
                                               Icon::Critical, Field::Product);
    if (!customer_code) return no_customer;
    if (!mcode) return no_product;
    return db::write_event(path, [&](db::Database& db) {
        // Both must still exist: a row is never written for a customer or
        // product that is not there.
        if (!store::customer_exists(db, *customer_code)) return no_customer;
        // The product test lives in the outer masters::store; a bare store here means the people
        // one.
        if (!masters::store::product_exists(db, *mcode)) return no_product;
        // The quantity keeps its fraction, but the day is rounded to a whole number, halves
        // upward: 7.5 is stored as 8.
        return Outcome::done(store::insert_care_row(db, *customer_code, *mcode, qty,
                                                    static_cast<qint64>(std::lround(day))));
    });
}

Outcome remove_care_row(const QString& path, qint64 count) {
    return db::write_event(path, [&](db::Database& db) {
        // No row deleted means the row had already gone, which is refused so that the window does
        // not report a removal it did not make.
        if (store::delete_care_row(db, count) == 0)
            return Outcome::refuse(ctext::kRequiredDataNotFound, ctext::kTitleNotFoundStop,
                                   Icon::Critical, Field::None);
        return Outcome::done(count);
    });
}

}  // namespace qb::masters::people
