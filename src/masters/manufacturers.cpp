/*
 * Adds, loads, changes and deletes manufacturers, turning each broken rule into a refusal that
 * names the box to focus. A save checks for blank boxes first, without opening the data file, and
 * then checks for duplicates inside the write event, on the same handle that does the writing. A
 * refusal returns before the store's insert or update is reached. The reads open the file shared
 * and read-only for the length of one call.
 */
#include "masters/manufacturers.h"

#include "core/db/event.h"
#include "masters/manufacturers_store.h"
#include "masters/products_text.h"
#include "masters/unused_record_delete.h"

namespace qb::masters {

namespace t = products_text;

namespace {

// Name and short name are required.
std::optional<Outcome> check_blank(const ManufacturerEntry& e, const QString& empty_message) {
    // The name is tested first, so with both boxes blank the focus goes to Name. Spaces alone
    // count as blank.
    if (e.name.trimmed().isEmpty())
        return Outcome::refuse(empty_message, QString(), msg::Icon::None, Field::Name);
    if (e.short_name.trimmed().isEmpty())
        return Outcome::refuse(empty_message, QString(), msg::Icon::None, Field::ShortName);
    return std::nullopt;
}

// Neither is another manufacturer's (letter case ignored). `self` is the
// manufacturer being changed, 0 for a new one.
std::optional<Outcome> check_taken(db::Database& db, const ManufacturerEntry& e, qint64 self) {
    // Compares the trimmed text because the store trims before it writes: " Acme " is checked, and
    // stored, as "Acme".
    if (store::manufacturer_name_taken(db, e.name.trimmed(), self))
        return Outcome::refuse(t::kMakerExists, t::kTitleDuplicate, msg::Icon::Information,
                               Field::Name);
    if (store::short_name_taken(db, e.short_name.trimmed(), self))
        return Outcome::refuse(t::kShortNameExists, t::kTitleDuplicate, msg::Icon::Information,
                               Field::ShortName);
    return std::nullopt;
}

}  // namespace

ManufacturerLists manufacturer_lists(const QString& data_file, const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
    ManufacturerLists l;
    l.manufacturers = store::manufacturer_choices(*db);
    l.states = store::manufacturer_states(*db);
    l.cities = store::manufacturer_cities(*db);
    l.suppliers = store::supplier_choices(*db);
    return l;
}

Outcome save_manufacturer(const QString& data_file, const ManufacturerEntry& e,
                          const db::RetryPolicy& retry) {
    if (auto refusal = check_blank(e, t::kInvalidData)) return *refusal;
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            // A new manufacturer has no code yet; 0 means no existing row is passed over in the
            // search.
            if (auto refusal = check_taken(db, e, 0)) return *refusal;
            store::insert_manufacturer(db, e);
            return Outcome::done();
        },
        retry);
}

std::optional<ManufacturerRecord> load_manufacturer(const QString& data_file, qint64 code,
                                                    const db::RetryPolicy& retry) {
    auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, retry);
    return store::manufacturer(*db, code);
}

Outcome modify_manufacturer(const QString& data_file, qint64 code, const ManufacturerEntry& e,
                            const db::RetryPolicy& retry) {
    // Needed although the update skips empty boxes: without it, clearing the name would report
    // success while the old name stayed.
    if (auto refusal = check_blank(e, t::kInvalidDataBlank)) return *refusal;
    return db::write_event(
        data_file,
        [&](db::Database& db) {
            // Its own code is passed so that saving with the name unchanged is not refused as a
            // duplicate of itself.
            if (auto refusal = check_taken(db, e, code)) return *refusal;
            store::update_manufacturer(db, code, e);
            return Outcome::done();
        },
        retry);
}

Outcome delete_manufacturer(const QString& data_file, qint64 code,
                            const std::function<bool()>& confirm, const db::RetryPolicy& retry) {
    // The store supplies the two statements, one to look for a product using the manufacturer and
    // one to delete it; the refusal for the first case is built here beforehand.
    return delete_unused_record(
        data_file, code,
        {store::manufacturer_use(), Outcome::refuse(t::kMakerInMedicines, t::kTitleRegret,
                                                    msg::Icon::Information, Field::Select)},
        confirm, retry);
}

}  // namespace qb::masters
