/*
 * Holds the SQL for manufacturers and for the supplier accounts they may prefer. One table pairs
 * each text column with its field in ManufacturerEntry, and insert, update and load all loop over
 * it, so the three stay in step. Blanks are treated differently by the two writes: an insert
 * leaves the column to its default, an update leaves the stored text alone. Suppliers are kept as
 * account codes in three columns, where 0 stands for no choice and becomes nullopt on loading.
 */
#include "masters/manufacturers_store.h"

#include "masters/store_rows.h"

namespace qb::masters::store {

namespace {

// The parent group of the supplier account groups.
constexpr int kSupplierParent = 23;

// The text columns of a manufacturer and the box each comes from.
struct TextColumn {
    // Goes straight into the SQL text, so it must be a fixed column name; the box's content is
    // bound as a value instead.
    const char* column;
    // A pointer to member: `e.*(c.box)` reaches the matching field of whichever entry is at hand.
    QString ManufacturerEntry::*box;
};
// A text column added here is at once inserted, updated and loaded, so it must exist in the
// manufacturers table.
constexpr TextColumn kTextColumns[] = {
    {"man_name", &ManufacturerEntry::name},        {"man_addr1", &ManufacturerEntry::addr1},
    {"man_addr2", &ManufacturerEntry::addr2},      {"man_city", &ManufacturerEntry::city},
    {"man_state", &ManufacturerEntry::state},      {"man_pin", &ManufacturerEntry::pin},
    {"man_phone", &ManufacturerEntry::phone},      {"man_contact", &ManufacturerEntry::contact},
    {"man_lis1", &ManufacturerEntry::licence1},    {"man_lis2", &ManufacturerEntry::licence2},
    {"man_st_no", &ManufacturerEntry::st_no},      {"man_cst_no", &ManufacturerEntry::cst_no},
    {"shortname", &ManufacturerEntry::short_name},
};
// The position is the link: entry i belongs to suppliers[i] and supplier_names[i].
const char* const kSupplierColumns[] = {"sup1", "sup2", "sup3"};

}  // namespace

Choices manufacturer_choices(db::Database& db) {
    return choices(db,
                   QStringLiteral("SELECT man_name, man_code FROM manufacturers ORDER BY man_name"),
                   QStringLiteral("man_name"), QStringLiteral("man_code"));
}

// A manufacturer saved with a blank state holds "-", which the query keeps out of the list.
QStringList manufacturer_states(db::Database& db) {
    return column_texts(db,
                        QStringLiteral("SELECT DISTINCT man_state FROM manufacturers "
                                       "WHERE man_state <> '-' ORDER BY man_state"),
                        QStringLiteral("man_state"));
}

QStringList manufacturer_cities(db::Database& db) {
    return column_texts(db,
                        QStringLiteral("SELECT DISTINCT man_city FROM manufacturers "
                                       "WHERE man_city <> '-' ORDER BY man_city"),
                        QStringLiteral("man_city"));
}

// An account counts as a supplier when its group's parent is kSupplierParent. Groups added deeper
// down qualify too, since insert_group copies the parent value from the group above. The query
// sets no order.
Choices supplier_choices(db::Database& db) {
    Choices out;
    for (const db::Row& r :
         db.query(QStringLiteral("SELECT ledger_acts.name AS n, ledger_acts.code AS c "
                                 "FROM ledger_acts, ledger_grps "
                                 "WHERE ledger_grps.code = ledger_acts.type "
                                 "AND ledger_grps.parent = ?"),
                  {kSupplierParent}))
        out.push_back({r.text(QStringLiteral("n")).toUpper(), r.integer(QStringLiteral("c"))});
    return out;
}

// The row with code `self` is left out, and NOCASE makes "ACME" clash with "Acme".
bool manufacturer_name_taken(db::Database& db, const QString& name, qint64 self) {
    return db
        .query_one(QStringLiteral("SELECT man_code FROM manufacturers WHERE man_name = ? "
                                  "COLLATE NOCASE AND man_code <> ?"),
                   {name, self})
        .has_value();
}

bool short_name_taken(db::Database& db, const QString& short_name, qint64 self) {
    return db
        .query_one(QStringLiteral("SELECT man_code FROM manufacturers WHERE shortname = ? "
                                  "COLLATE NOCASE AND man_code <> ?"),
                   {short_name, self})
        .has_value();
}

// Columns and values must grow together, as they are matched by position. Name "Acme", short name
// "AC" and only a second supplier, 57, give man_name, shortname, sup2 with "Acme", "AC", 57.
void insert_manufacturer(db::Database& db, const ManufacturerEntry& e) {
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
    insert_row(db, QStringLiteral("manufacturers"), cols, values);
}

void update_manufacturer(db::Database& db, qint64 code, const ManufacturerEntry& e) {
    QStringList sets;
    db::Params values;
    for (const TextColumn& c : kTextColumns) {
        const QString v = (e.*(c.box)).trimmed();
        if (v.isEmpty()) continue;  // an emptied box keeps the stored text
        sets << QString::fromLatin1(c.column) + QStringLiteral(" = ?");
        values.push_back(v);
    }
    // Unlike the texts, the supplier columns are written each time, so a cleared preference is
    // stored as 0: 57 followed by two empty choices writes 57, 0, 0. It also means the SET list is
    // never empty.
    for (int i = 0; i < 3; ++i) {
        sets << QString::fromLatin1(kSupplierColumns[i]) + QStringLiteral(" = ?");
        values.push_back(e.suppliers[static_cast<size_t>(i)].value_or(0));
    }
    // Must be added last, because the WHERE placeholder follows those of the SET list.
    values.push_back(code);
    db.exec(QStringLiteral("UPDATE manufacturers SET %1 WHERE man_code = ?")
                .arg(sets.join(QStringLiteral(", "))),
            values);
}

std::optional<ManufacturerRecord> manufacturer(db::Database& db, qint64 code) {
    const auto r =
        db.query_one(QStringLiteral("SELECT * FROM manufacturers WHERE man_code = ?"), {code});
    if (!r) return std::nullopt;
    ManufacturerRecord m;
    m.code = code;
    for (const TextColumn& c : kTextColumns)
        m.entry.*(c.box) = r->text(QString::fromLatin1(c.column));
    for (int i = 0; i < 3; ++i) {
        const qint64 sup = r->integer(QString::fromLatin1(kSupplierColumns[i]));
        // Reverses the 0 written by update_manufacturer, so an empty preference loads as no
        // choice.
        m.entry.suppliers[static_cast<size_t>(i)] = sup ? std::optional<qint64>(sup) : std::nullopt;
        if (!sup) continue;
        // If the account no longer exists, the name stays empty but the code is kept in the entry.
        if (const auto acc = db.query_one(
                QStringLiteral("SELECT name AS supplier FROM ledger_acts WHERE code = ?"), {sup}))
            m.supplier_names[static_cast<size_t>(i)] = acc->text(QStringLiteral("supplier"));
    }
    return m;
}

// Both statements take the manufacturer's code as their one parameter. A single medicine is enough
// to block the deletion, hence LIMIT 1.
RecordUse manufacturer_use() {
    return {QStringLiteral("SELECT mcode FROM medicines WHERE manufacturer = ? LIMIT 1"),
            QStringLiteral("DELETE FROM manufacturers WHERE man_code = ?")};
}

}  // namespace qb::masters::store
