/*
 * Reads and writes the rows of category through a handle the caller has opened. The name test and
 * the write that follows it are separate statements, so they hold together only when the caller
 * runs both in one exclusive event. Names and tags go in exactly as given.
 */
#include "masters/categories_store.h"

#include "masters/store_rows.h"

namespace qb::masters::store {

// With self 5, row 5 does not count as a match, so a category can be saved again under its own
// name.
bool category_name_taken(db::Database& db, const QString& name, qint64 self) {
    return db
        .query_one(
            QStringLiteral("SELECT code FROM category WHERE Name = ? COLLATE NOCASE AND code <> ?"),
            {name, self})
        .has_value();
}

void insert_category(db::Database& db, const QString& name, const QString& tag) {
    // Only a tag of no characters counts as blank here; one made of spaces would be written, so
    // trim it before the call.
    if (!tag.isEmpty())
        db.exec(QStringLiteral("INSERT INTO category (Name, Tag) VALUES (?, ?)"), {name, tag});
    else
        db.exec(QStringLiteral("INSERT INTO category (Name) VALUES (?)"), {name});
}

void update_category(db::Database& db, qint64 code, const QString& name, const QString& tag) {
    if (!tag.isEmpty())
        db.exec(QStringLiteral("UPDATE category SET Name = ?, Tag = ? WHERE code = ?"),
                {name, tag, code});
    else
        db.exec(QStringLiteral("UPDATE category SET Name = ? WHERE code = ?"), {name, code});
}

Choices category_choices(db::Database& db) {
    return choices(db, QStringLiteral("SELECT code, name FROM category ORDER BY name"),
                   QStringLiteral("name"), QStringLiteral("code"));
}

std::optional<CategoryRecord> category(db::Database& db, qint64 code) {
    const auto r =
        db.query_one(QStringLiteral("SELECT code, name, tag FROM category WHERE code = ?"), {code});
    if (!r) return std::nullopt;
    return CategoryRecord{code, r->text(QStringLiteral("name")), r->text(QStringLiteral("tag"))};
}

RecordUse category_use() {
    // The order must follow the fields of RecordUse: use test, delete, existence test. One product
    // is enough to refuse, hence LIMIT 1.
    return {QStringLiteral("SELECT category FROM medicines WHERE category = ? LIMIT 1"),
            QStringLiteral("DELETE FROM category WHERE code = ?"),
            QStringLiteral("SELECT code FROM category WHERE code = ?")};
}

}  // namespace qb::masters::store
