#include "masters/manufacturers_store.h"

#include "masters/products_text.h"
#include "masters/unused_record_delete.h"

namespace qb::masters {

namespace t = products_text;
using db::OpenMode;

namespace {

// The parent group of the supplier account groups.
constexpr int kSupplierParent = 23;

// The text columns of a manufacturer and the box each comes from.
struct TextColumn {
    const char* column;
    QString ManufacturerEntry::*box;
};
constexpr TextColumn kTextColumns[] = {
    {"man_name", &ManufacturerEntry::name},       {"man_addr1", &ManufacturerEntry::addr1},
    {"man_addr2", &ManufacturerEntry::addr2},     {"man_city", &ManufacturerEntry::city},
    {"man_state", &ManufacturerEntry::state},     {"man_pin", &ManufacturerEntry::pin},
    {"man_phone", &ManufacturerEntry::phone},     {"man_contact", &ManufacturerEntry::contact},
    {"man_lis1", &ManufacturerEntry::licence1},   {"man_lis2", &ManufacturerEntry::licence2},
    {"man_st_no", &ManufacturerEntry::st_no},     {"man_cst_no", &ManufacturerEntry::cst_no},
    {"shortname", &ManufacturerEntry::short_name},
};
const char* const kSupplierColumns[] = {"sup1", "sup2", "sup3"};

// Name and short name: required, and not another manufacturer's (letter case
// ignored). `self` is the manufacturer being changed, 0 for a new one.
std::optional<Outcome> check_names(db::Database* db, const ManufacturerEntry& e, qint64 self,
                                   const QString& empty_message) {
    if (!db) {
        if (e.name.trimmed().isEmpty())
            return Outcome::refuse(empty_message, QString(), Field::Name);
        if (e.short_name.trimmed().isEmpty())
            return Outcome::refuse(empty_message, QString(), Field::ShortName);
        return std::nullopt;
    }
    if (db->query_one(QStringLiteral("SELECT man_code FROM manufacturers WHERE man_name = ? "
                                     "COLLATE NOCASE AND man_code <> ?"),
                      {e.name.trimmed(), self}))
        return Outcome::refuse(t::kMakerExists, t::kTitleDuplicate, Field::Name);
    if (db->query_one(QStringLiteral("SELECT man_code FROM manufacturers WHERE shortname = ? "
                                     "COLLATE NOCASE AND man_code <> ?"),
                      {e.short_name.trimmed(), self}))
        return Outcome::refuse(t::kShortNameExists, t::kTitleDuplicate, Field::ShortName);
    return std::nullopt;
}

}  // namespace

ManufacturerLists manufacturer_lists(const QString& data_file, const db::RetryPolicy& retry) {
    ManufacturerLists l;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::Shared, retry);
        for (const db::Row& r : db->query(QStringLiteral(
                 "SELECT DISTINCT man_name, man_code FROM manufacturers ORDER BY man_name")))
            l.manufacturers.push_back(
                {r.text(QStringLiteral("man_name")), r.integer(QStringLiteral("man_code"))});
        for (const db::Row& r : db->query(QStringLiteral(
                 "SELECT DISTINCT man_state FROM manufacturers WHERE man_state <> '-' "
                 "ORDER BY man_state")))
            l.states << r.text(QStringLiteral("man_state"));
        for (const db::Row& r : db->query(QStringLiteral(
                 "SELECT DISTINCT man_city FROM manufacturers WHERE man_city <> '-' "
                 "ORDER BY man_city")))
            l.cities << r.text(QStringLiteral("man_city"));
        for (const db::Row& r : db->query(
                 QStringLiteral("SELECT ledger_acts.name AS n, ledger_acts.code AS c "
                                "FROM ledger_acts, ledger_grps "
                                "WHERE ledger_grps.code = ledger_acts.type "
                                "AND ledger_grps.parent = ?"),
                 {kSupplierParent}))
            l.suppliers.push_back({r.text(QStringLiteral("n")).toUpper(), r.integer(QStringLiteral("c"))});
    } catch (const db::DbError&) {
    }
    return l;
}

Outcome save_manufacturer(const QString& data_file, const ManufacturerEntry& e,
                          const db::RetryPolicy& retry) {
    if (auto refusal = check_names(nullptr, e, 0, t::kInvalidData)) return *refusal;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::Exclusive, retry);
        db::Transaction txn(*db);
        if (auto refusal = check_names(db.get(), e, 0, t::kInvalidData)) return *refusal;
        QStringList cols;
        db::Params values;
        for (const TextColumn& c : kTextColumns) {
            const QString v = (e.*(c.box)).trimmed();
            if (v.isEmpty()) continue;  // the column keeps its default "-"
            cols << QString::fromLatin1(c.column);
            values.push_back(v);
        }
        for (int i = 0; i < 3; ++i) {
            if (!e.suppliers[static_cast<size_t>(i)]) continue;
            cols << QString::fromLatin1(kSupplierColumns[i]);
            values.push_back(*e.suppliers[static_cast<size_t>(i)]);
        }
        QStringList marks;
        for (qsizetype i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
        db->exec(QStringLiteral("INSERT INTO manufacturers (%1) VALUES (%2)")
                     .arg(cols.join(u','), marks.join(u',')),
                 values);
        txn.commit();
    } catch (const db::DbError& err) {
        return Outcome::failed(err.message());
    }
    return Outcome::done();
}

std::optional<ManufacturerRecord> load_manufacturer(const QString& data_file, qint64 code,
                                                    const db::RetryPolicy& retry) {
    try {
        auto db = db::open_with_retry(data_file, OpenMode::SharedReadOnly, retry);
        const auto r = db->query_one(
            QStringLiteral("SELECT * FROM manufacturers WHERE man_code = ?"), {code});
        if (!r) return std::nullopt;
        ManufacturerRecord m;
        m.code = code;
        for (const TextColumn& c : kTextColumns)
            m.entry.*(c.box) = r->text(QString::fromLatin1(c.column));
        for (int i = 0; i < 3; ++i) {
            const qint64 sup = r->integer(QString::fromLatin1(kSupplierColumns[i]));
            m.entry.suppliers[static_cast<size_t>(i)] =
                sup ? std::optional<qint64>(sup) : std::nullopt;
            if (!sup) continue;
            if (const auto acc = db->query_one(
                    QStringLiteral("SELECT name AS supplier FROM ledger_acts WHERE code = ?"),
                    {sup}))
                m.supplier_names[static_cast<size_t>(i)] = acc->text(QStringLiteral("supplier"));
        }
        return m;
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

Outcome modify_manufacturer(const QString& data_file, qint64 code, const ManufacturerEntry& e,
                            const db::RetryPolicy& retry) {
    if (auto refusal = check_names(nullptr, e, code, t::kInvalidDataBlank)) return *refusal;
    try {
        auto db = db::open_with_retry(data_file, OpenMode::Exclusive, retry);
        db::Transaction txn(*db);
        if (auto refusal = check_names(db.get(), e, code, t::kInvalidDataBlank)) return *refusal;
        QStringList sets;
        db::Params values;
        for (const TextColumn& c : kTextColumns) {
            const QString v = (e.*(c.box)).trimmed();
            if (v.isEmpty()) continue;  // an emptied box keeps the stored text
            sets << QString::fromLatin1(c.column) + QStringLiteral(" = ?");
            values.push_back(v);
        }
        for (int i = 0; i < 3; ++i) {
            sets << QString::fromLatin1(kSupplierColumns[i]) + QStringLiteral(" = ?");
            values.push_back(e.suppliers[static_cast<size_t>(i)].value_or(0));
        }
        values.push_back(code);
        db->exec(QStringLiteral("UPDATE manufacturers SET %1 WHERE man_code = ?")
                     .arg(sets.join(QStringLiteral(", "))),
                 values);
        txn.commit();
    } catch (const db::DbError& err) {
        return Outcome::failed(err.message());
    }
    return Outcome::done();
}

DeleteResult delete_manufacturer(const QString& data_file, qint64 code,
                                 const std::function<bool()>& confirm, Outcome* refusal,
                                 const db::RetryPolicy& retry) {
    return delete_unused_record(
        data_file, code,
        {QStringLiteral("SELECT mcode FROM medicines WHERE manufacturer = ? LIMIT 1"),
         Outcome::refuse(t::kMakerInMedicines, t::kTitleRegret, Field::Select),
         QStringLiteral("DELETE FROM manufacturers WHERE man_code = ?")},
        confirm, refusal, retry);
}

}  // namespace qb::masters
