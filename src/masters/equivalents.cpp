/*
 * Answers the requests of the equivalents and composition windows by opening the data file and
 * handing the handle to the functions in store, which hold the SQL. Reads go through a shared
 * read-only handle that lives for one call; the link runs as one write event. show_equivalents
 * turns a database error into a message, whereas the plain lists let it pass to the caller.
 */
#include "masters/equivalents.h"

#include "core/db/event.h"
#include "core/db/numbering.h"
#include "masters/equivalents_store.h"
#include "masters/products_text.h"

namespace qb::masters {

namespace t = products_text;

namespace {

// The caller owns the handle, and the file stays open until the pointer is destroyed. A failure to
// open leaves here as an exception.
std::unique_ptr<db::Database> open_to_read(const QString& data_file) {
    return db::open_with_retry(data_file, db::OpenMode::SharedReadOnly);
}

}  // namespace

Choices equivalents_products(const QString& data_file) {
    // The temporary handle lives until the end of this full expression, so it is still open while
    // the list is read.
    return store::equivalents_products(*open_to_read(data_file));
}

EquivalentsShown show_equivalents(const QString& data_file, qint64 medicine) {
    EquivalentsShown s;
    try {
        auto db = open_to_read(data_file);
        // Two different empties come back: nullopt for a product that is not in the table, and 0
        // for a product without a group. They lead to different messages.
        const auto group = store::equivalence_group(*db, medicine);
        if (!group) {
            s.message = Outcome::refuse(t::kProductNotInRecords, t::kTitleDataNotFound,
                                        msg::Icon::Information, Field::None);
            return s;
        }
        if (*group == 0) {
            s.message = Outcome::refuse(t::kNoEquivalents, t::kTitleInformation,
                                        msg::Icon::Information, Field::None);
            return s;
        }
        s.composition = store::composition(*db, medicine);
        // The product asked about is passed as the one to leave out. A member without a
        // composition row gets kNotDefined, while a stored "-" is shown as it is.
        for (const store::GroupMember& m : store::group_members(*db, *group, medicine))
            s.members.push_back({m.product, m.manufacturer,
                                 store::composition(*db, m.code).value_or(t::kNotDefined)});
    } catch (const db::DbError& err) {
        // What was read before the error stays in the result, so look at the message before using
        // the members.
        s.message = Outcome::read_failed(err.message());
    }
    return s;
}

Outcome link_equivalents(const QString& data_file, std::optional<qint64> medicine,
                         const QString& composition, std::optional<qint64> equivalent,
                         const QString& equivalent_composition) {
    // These three checks need no data, so a refused entry does not open the file. The last one
    // dereferences both values and must stay below the other two.
    if (!medicine)
        return Outcome::refuse(t::kSelectProduct, t::kTitleMissingData, msg::Icon::Information,
                               Field::Medicine);
    if (!equivalent)
        return Outcome::refuse(t::kSelectProduct, t::kTitleMissingData, msg::Icon::Information,
                               Field::EquiMedicine);
    if (*medicine == *equivalent)
        return Outcome::refuse(t::kSameProductTwice, t::kTitleInvalidData, msg::Icon::Information,
                               Field::EquiMedicine);
    return db::write_event(data_file, [&](db::Database& db) {
        // With the Medicine in group 4 and the equivalent in none, both end in 4. With groups 4
        // and 7, both end in 7. With no group on either side, both get the number drawn on the
        // next line.
        qint64 group = store::equivalence_group(db, *medicine).value_or(0);
        if (group == 0) group = db::next_number(db, db::Numbered::EquivalenceGroup);
        // An equivalent that already has a group keeps it; the Medicine joins it.
        if (const qint64 theirs = store::equivalence_group(db, *equivalent).value_or(0);
            theirs != 0)
            group = theirs;
        for (const qint64 code : {*equivalent, *medicine})
            store::set_equivalence_group(db, code, group);
        // Both compositions are stored inside the same event as the group, so the link and its
        // texts are written together.
        store::store_composition(db, *medicine, composition);
        store::store_composition(db, *equivalent, equivalent_composition);
        return Outcome::done();
    });
}

QStringList composition_texts(const QString& data_file) {
    return store::composition_texts(*open_to_read(data_file));
}

Choices composition_products(const QString& data_file, const QString& composition) {
    return store::composition_products(*open_to_read(data_file), composition);
}

QStringList product_facts(const QString& data_file, qint64 product) {
    const store::ProductFacts f = store::product_facts(*open_to_read(data_file), product);
    QStringList lines;
    // Without batches the line still appears, with nothing after its label, so the stock line is
    // the first one in the result.
    lines << t::kQtyLine + (f.stock ? QString::number(*f.stock) : QString());
    if (!f.manufacturer) return lines;
    lines << t::kMakerLine + *f.manufacturer;
    // The number in the label is that of the preference, not of the line: with the first one empty
    // and the second filled, the single supplier line carries 2.
    for (int i = 0; i < 3; ++i)
        if (const auto& name = f.suppliers[static_cast<size_t>(i)])
            lines << t::kSupplierLine.arg(i + 1) + *name;
    return lines;
}

}  // namespace qb::masters
