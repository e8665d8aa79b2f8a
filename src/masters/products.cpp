/*
 * Puts the rules of the product windows between their boxes and the SQL in the store. Lists and
 * loads open the file, run one store function and let a db::DbError pass to the caller. Saving
 * first trims the entry and checks the boxes without opening the file, then runs the checks that
 * need stored data and the write itself inside one write_event. Deleting is handed to
 * delete_unused_record with the product's own statements and refusal.
 */
#include "masters/products.h"

#include "core/db/event.h"
#include "core/text_rules.h"
#include "masters/categories_store.h"
#include "masters/manufacturers_store.h"
#include "masters/products_store.h"
#include "masters/products_text.h"
#include "masters/unused_record_delete.h"

namespace qb::masters {

namespace t = products_text;

namespace {

// `read` is one of the store's list functions; it fills its list while the handle opened here is
// still alive.
template <typename Read>
Choices read_choices(const QString& data_file, Read read) {
    auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
    return read(*db);
}

// Checks common to both SAVE buttons, after the name: packing, manufacturer,
// category and the date of creation.
std::optional<Outcome> check_entry(const ProductEntry& e) {
    // The first box that fails decides the message and the focus, so the order of these checks is
    // the order in which the user is led through the boxes.
    if (val(e.packing) <= 0)
        return Outcome::refuse(t::kInvalidData, t::kTitleInvalidData, msg::Icon::Information,
                               Field::Packing);
    if (!e.manufacturer)
        return Outcome::refuse(t::kInvalidSelection, t::kTitleInvalidData, msg::Icon::Information,
                               Field::Manufacturer);
    if (!e.category)
        return Outcome::refuse(t::kInvalidSelection, t::kTitleInvalidData, msg::Icon::Information,
                               Field::Category);
    if (!e.created.isValid())
        return Outcome::refuse(t::kInvalidDate, t::kTitleInvalidData, msg::Icon::Information,
                               Field::Date);
    return std::nullopt;
}

// The entry with its name and packing trimmed, as they are stored and compared.
ProductEntry trimmed(ProductEntry e) {
    // Trimming comes before the empty check and the search for duplicates: a name of blanks counts
    // as empty, and "Abc " meets a stored "Abc".
    e.name = e.name.trimmed();
    e.packing = e.packing.trimmed();
    return e;
}

}  // namespace

Choices manufacturer_choices(const QString& data_file) {
    return read_choices(data_file, store::manufacturer_choices);
}

Choices category_choices(const QString& data_file) {
    return read_choices(data_file, store::category_choices);
}

Choices product_choices(const QString& data_file) {
    return read_choices(data_file, store::product_choices);
}

Outcome save_product(const QString& data_file, const ProductEntry& entry) {
    const ProductEntry e = trimmed(entry);
    if (e.name.isEmpty())
        return Outcome::refuse(t::kInvalidData, QString(), msg::Icon::None, Field::Name);
    if (auto refusal = check_entry(e)) return *refusal;
    return db::write_event(data_file, [&](db::Database& db) {
        // The search runs in the same event as the insert, so both work on one open of the file.
        if (!store::same_products(db, e.name, e.packing).empty())
            return Outcome::refuse(t::kMedicineExists, t::kTitleDuplicate, msg::Icon::Information,
                                   Field::Name);
        store::insert_product(db, e);
        return Outcome::done();
    });
}

std::optional<ProductRecord> load_product(const QString& data_file, qint64 code) {
    auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
    return store::product(*db, code);
}

Outcome modify_product(const QString& data_file, qint64 code, const ProductEntry& entry) {
    const ProductEntry e = trimmed(entry);
    if (e.name.isEmpty())
        return Outcome::refuse(t::kInvalidData, t::kTitleInvalidData, msg::Icon::Information,
                               Field::Name);
    if (auto refusal = check_entry(e)) return *refusal;
    return db::write_event(data_file, [&](db::Database& db) {
        const std::vector<qint64> same = store::same_products(db, e.name, e.packing);
        // Two or more matches are refused even when `code` is among them. For product 7, a result
        // of {7} or {} goes on, {3} is refused below, and {3, 7} is refused here.
        if (same.size() >= 2)
            return Outcome::refuse(t::kTwoMedicines, QString(), msg::Icon::None, Field::None);
        if (same.size() == 1 && same.front() != code)
            return Outcome::refuse(t::kProductExists, t::kTitlePlain, msg::Icon::Information,
                                   Field::None);
        // An UPDATE that matches no row is not an error in SQL, so without this check a product
        // that has gone would be answered as saved.
        if (!store::product_exists(db, code))
            return Outcome::refuse(t::kUnableToRetrieve, t::kTitleDataNotFound, msg::Icon::Critical,
                                   Field::Select);
        store::update_product(db, code, e);
        return Outcome::done();
    });
}

Outcome delete_product(const QString& data_file, qint64 code,
                       const std::function<bool()>& confirm) {
    // The refusal is built beforehand and handed over together with the statements that look for
    // stock batches and delete the product.
    return delete_unused_record(
        data_file, code,
        {store::product_use(), Outcome::refuse(t::kMedicineInInventory, t::kTitleRegret,
                                               msg::Icon::Information, Field::None)},
        confirm);
}

}  // namespace qb::masters
