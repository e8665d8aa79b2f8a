/*
 * Adds, lists, loads, changes and deletes category records in a data file. Names are trimmed and
 * put in upper case before they are compared or stored, so both writing functions work on one
 * form. Reads open the file shared and read-only and turn a database error into an outcome.
 * Refusals carry the field they concern, so a caller can tell where to send the user.
 */
#include "masters/categories.h"

#include "core/db/event.h"
#include "masters/categories_store.h"
#include "masters/products_text.h"
#include "masters/unused_record_delete.h"

namespace qb::masters {

namespace t = products_text;

// " Syrup " is stored as "SYRUP", while the tag is only trimmed and keeps its case. An empty name,
// or one of blanks alone, is refused before any write begins.
Outcome save_category(const QString& data_file, const QString& name, const QString& tag) {
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty())
        return Outcome::refuse(t::kInvalidData, QString(), msg::Icon::None, Field::Name);
    return db::write_event(data_file, [&](db::Database& db) {
        // The duplicate check and the insert run in the same write event. The 0 stands where
        // modify_category passes a code, as a new record has none yet.
        if (store::category_name_taken(db, n, 0))
            return Outcome::refuse(t::kCategoryExistsAdd, t::kTitleDuplicate, msg::Icon::Critical,
                                   Field::Name);
        store::insert_category(db, n, tag.trimmed());
        return Outcome::done();
    });
}

CategoryList category_list(const QString& data_file) {
    CategoryList out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        out.choices = store::category_choices(*db);
    } catch (const db::DbError& err) {
        out.outcome = Outcome::read_failed(err.message());
        return out;
    }
    // An empty list counts as a refusal, so callers can tell from the outcome alone that there is
    // nothing to choose.
    if (out.choices.empty())
        out.outcome = Outcome::refuse(t::kNothingToModify, t::kTitleNotTraced,
                                      msg::Icon::Information, Field::Select);
    return out;
}

CategoryLoad load_category(const QString& data_file, qint64 code) {
    CategoryLoad out;
    try {
        auto db = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
        out.category = store::category(*db, code);
    } catch (const db::DbError& err) {
        out.outcome = Outcome::read_failed(err.message());
        return out;
    }
    // The read worked but found no record with this code, which is reported differently from a
    // failed read.
    if (!out.category)
        out.outcome = Outcome::refuse(t::kCategoryCannotBeFound, t::kTitleNotTraced,
                                      msg::Icon::Information, Field::Select);
    return out;
}

Outcome modify_category(const QString& data_file, qint64 code, const QString& name,
                        const QString& tag) {
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty())
        return Outcome::refuse(t::kInvalidData, QString(), msg::Icon::None, Field::Name);
    return db::write_event(data_file, [&](db::Database& db) {
        // The record's own code goes along so the check can tell it from another record with the
        // same name, as when only the tag is changed.
        if (store::category_name_taken(db, n, code))
            return Outcome::refuse(t::kCategoryExists, t::kTitleDuplicate, msg::Icon::Critical,
                                   Field::Name);
        store::update_category(db, code, n, tag.trimmed());
        return Outcome::done();
    });
}

// Supplies what is particular to categories: where they may be in use, and the refusals for one in
// use and one not found. The shared routine does the rest and receives the caller's confirm.
Outcome delete_category(const QString& data_file, qint64 code,
                        const std::function<bool()>& confirm) {
    return delete_unused_record(data_file, code,
                                {store::category_use(),
                                 Outcome::refuse(t::kCategoryInMedicines, t::kTitleRegret,
                                                 msg::Icon::Information, Field::Select),
                                 Outcome::refuse(t::kCategoryNotFound, t::kTitleNotTraced,
                                                 msg::Icon::Critical, Field::None)},
                                confirm);
}

}  // namespace qb::masters
