#include "masters/categories_store.h"

#include "core/db/database.h"
#include "masters/products_text.h"
#include "masters/unused_record_delete.h"

namespace qb::masters {

namespace t = products_text;
using db::OpenMode;

namespace {
// A category of this name other than `self` (0: any).
bool name_taken(db::Database& db, const QString& name, qint64 self) {
    return db
        .query_one(QStringLiteral(
                       "SELECT code FROM category WHERE Name = ? COLLATE NOCASE AND code <> ?"),
                   {name, self})
        .has_value();
}
}  // namespace

Outcome save_category(const QString& data_file, const QString& name, const QString& tag) {
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty()) return Outcome::refuse(t::kInvalidData, QString(), Field::Name);
    try {
        auto db = db::open_with_retry(data_file, OpenMode::Exclusive);
        db::Transaction txn(*db);
        if (name_taken(*db, n, 0))
            return Outcome::refuse(t::kCategoryExistsAdd, t::kTitleDuplicate, Field::Name,
                                   msg::Icon::Critical);
        if (const QString g = tag.trimmed(); !g.isEmpty())
            db->exec(QStringLiteral("INSERT INTO category (Name, Tag) VALUES (?, ?)"), {n, g});
        else
            db->exec(QStringLiteral("INSERT INTO category (Name) VALUES (?)"), {n});
        txn.commit();
    } catch (const db::DbError& err) {
        return Outcome::failed(err.message());
    }
    return Outcome::done();
}

std::optional<Choices> category_list(const QString& data_file, Outcome* refusal) {
    Choices out;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        for (const db::Row& r :
             db->query(QStringLiteral("SELECT code, name, tag FROM category ORDER BY name")))
            out.push_back({r.text(QStringLiteral("name")), r.integer(QStringLiteral("code"))});
    } catch (const db::DbError& err) {
        if (refusal) *refusal = Outcome::failed(err.message());
        return std::nullopt;
    }
    if (out.empty()) {
        if (refusal)
            *refusal = Outcome::refuse(t::kNothingToModify, t::kTitleNotTraced, Field::Select);
        return std::nullopt;
    }
    return out;
}

std::optional<CategoryRecord> load_category(const QString& data_file, qint64 code,
                                            Outcome* refusal) {
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly);
        if (const auto r = db->query_one(
                QStringLiteral("SELECT code, name, tag FROM category WHERE code = ?"), {code}))
            return CategoryRecord{code, r->text(QStringLiteral("name")),
                                  r->text(QStringLiteral("tag"))};
    } catch (const db::DbError& err) {
        if (refusal) *refusal = Outcome::failed(err.message());
        return std::nullopt;
    }
    if (refusal)
        *refusal = Outcome::refuse(t::kCategoryCannotBeFound, t::kTitleNotTraced, Field::Select);
    return std::nullopt;
}

Outcome modify_category(const QString& data_file, qint64 code, const QString& name,
                        const QString& tag) {
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty()) return Outcome::refuse(t::kInvalidData, QString(), Field::Name);
    try {
        auto db = db::open_with_retry(data_file, OpenMode::Exclusive);
        db::Transaction txn(*db);
        if (name_taken(*db, n, code))
            return Outcome::refuse(t::kCategoryExists, t::kTitleDuplicate, Field::Name,
                                   msg::Icon::Critical);
        if (const QString g = tag.trimmed(); !g.isEmpty())
            db->exec(QStringLiteral("UPDATE category SET Name = ?, Tag = ? WHERE code = ?"),
                     {n, g, code});
        else
            db->exec(QStringLiteral("UPDATE category SET Name = ? WHERE code = ?"), {n, code});
        txn.commit();
    } catch (const db::DbError& err) {
        return Outcome::failed(err.message());
    }
    return Outcome::done();
}

DeleteResult delete_category(const QString& data_file, qint64 code,
                             const std::function<bool()>& confirm, Outcome* refusal) {
    return delete_unused_record(
        data_file, code,
        {QStringLiteral("SELECT category FROM medicines WHERE category = ? LIMIT 1"),
         Outcome::refuse(t::kCategoryInMedicines, t::kTitleRegret, Field::Select),
         QStringLiteral("DELETE FROM category WHERE code = ?"),
         QStringLiteral("SELECT code FROM category WHERE code = ?"),
         Outcome::refuse(t::kCategoryNotFound, t::kTitleNotTraced, Field::None,
                         msg::Icon::Critical)},
        confirm, refusal);
}

}  // namespace qb::masters
