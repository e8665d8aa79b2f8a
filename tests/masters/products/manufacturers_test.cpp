// Manufacturers: required and unique names, preferred suppliers, emptied
// boxes keeping stored text on modify, delete refused while a product uses it.
#include "masters/manufacturers.h"

#include <gtest/gtest.h>

#include "masters/products_text.h"
#include "support/shop.h"

using namespace qb::masters;
namespace t = qb::masters::products_text;

namespace {
// Fills in the two required names only. The other boxes stay as in a new entry, and a test sets
// those it needs.
ManufacturerEntry maker(const QString& name, const QString& short_name) {
    ManufacturerEntry e;
    e.name = name;
    e.short_name = short_name;
    return e;
}
}  // namespace

// Each case is tried twice, once as a new manufacturer and once as a change to the second one, so
// that both paths are held to the same rules.
TEST(Manufacturers, SaveAndModifyRefuseMissingOrTakenNamesWithoutCase) {
    qb::testing::Shop shop;
    const qint64 cipla = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    const qint64 ranbaxy = shop.add_maker(QStringLiteral("Ranbaxy"), QStringLiteral("RAN"));
    struct Case {
        const char* name;
        const char* short_name;
        QString message;  // empty: accepted
        Field focus;
    };
    // The accepted case has to come last, because it renames the second manufacturer for good.
    // Placed earlier, its name would already be taken when the "cip" case is added, and that case
    // would be refused on the name instead of the short name.
    const Case cases[] = {
        {"", "ZZ", t::kInvalidData, Field::Name},
        {"Zydus", "  ", t::kInvalidData, Field::ShortName},
        {"CIPLA", "ZZ", t::kMakerExists, Field::Name},
        {"Zydus", "cip", t::kShortNameExists, Field::ShortName},
        {"Zydus", "ZYD", QString(), Field::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ManufacturerEntry e = maker(QString::fromUtf8(c.name), QString::fromUtf8(c.short_name));
        const Outcome add = save_manufacturer(shop.file(), e);
        // Removes the row a successful save has just added, which has a code above the two made at
        // the start. Left in place, it would make the modify below fail as a duplicate of the same
        // entry.
        shop.open()->exec(QStringLiteral("DELETE FROM manufacturers WHERE man_code > ?"), {ranbaxy});
        // Ranbaxy renamed: the same checks, with the trailing blank of its message.
        const Outcome mod = modify_manufacturer(shop.file(), ranbaxy, e);
        EXPECT_EQ(add.ok, c.message.isEmpty());
        EXPECT_EQ(add.message.text, c.message);
        EXPECT_EQ(add.focus, c.focus);
        EXPECT_EQ(mod.ok, c.message.isEmpty());
        // Missing names give a slightly different text on modify than on save. The duplicate texts
        // are shared by both.
        EXPECT_EQ(mod.message.text,
                  c.message == t::kInvalidData ? t::kInvalidDataBlank : c.message);
        // Missing names leave the title empty, while a taken name or short name has one. An
        // accepted entry has no message, so it is skipped.
        if (!add.ok) {
            EXPECT_EQ(add.message.title.isEmpty(), c.message == t::kInvalidData);
        }
    }
    // Its own name and short name are no duplicates of itself.
    EXPECT_TRUE(modify_manufacturer(shop.file(), cipla, maker(QStringLiteral("cipla"), QStringLiteral("CIP"))).ok);
    // The rename from the accepted case is still there after the loop, so modify did write to the
    // row.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT man_name FROM manufacturers WHERE man_code = ?"),
                         {ranbaxy}).toString(),
              QStringLiteral("Zydus"));
}

TEST(Manufacturers, BlankBoxesKeepTheDefaultAndEmptiedBoxesKeepStoredText) {
    qb::testing::Shop shop;
    const qint64 sup = shop.add_supplier(QStringLiteral("Medi Distributors"));
    // The blanks around the name must be gone when the record is loaded again.
    ManufacturerEntry e = maker(QStringLiteral(" Cipla "), QStringLiteral("CIP"));
    e.city = QStringLiteral("Mumbai");
    // Blanks alone count as an empty box, which a first save stores as "-".
    e.phone = QStringLiteral("  ");
    // Only the second of the three preferences is set, to show that it keeps its place and does
    // not move up.
    e.suppliers[1] = sup;
    ASSERT_TRUE(save_manufacturer(shop.file(), e).ok);
    // Needs no condition, as the file holds just one manufacturer.
    const qint64 code = shop.value(QStringLiteral("SELECT man_code FROM manufacturers")).toLongLong();
    auto rec = load_manufacturer(shop.file(), code);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->entry.name, QStringLiteral("Cipla"));
    EXPECT_EQ(rec->entry.phone, QStringLiteral("-"));
    EXPECT_EQ(rec->entry.city, QStringLiteral("Mumbai"));
    // Unset preferences come back as empty names, so the array has three entries whatever was
    // chosen.
    EXPECT_EQ(rec->supplier_names, (std::array<QString, 3>{QString(), QStringLiteral("Medi Distributors"), QString()}));

    // Starts from a new entry, so city and phone are empty, as if the user had cleared the boxes.
    ManufacturerEntry change = maker(QStringLiteral("Cipla Ltd"), QString());
    change.short_name = QStringLiteral("CIP");
    change.suppliers[0] = sup;  // preference 2 left without a choice
    ASSERT_TRUE(modify_manufacturer(shop.file(), code, change).ok);
    rec = load_manufacturer(shop.file(), code);
    EXPECT_EQ(rec->entry.name, QStringLiteral("Cipla Ltd"));
    EXPECT_EQ(rec->entry.city, QStringLiteral("Mumbai"));  // emptied box keeps it
    EXPECT_EQ(rec->entry.suppliers[0], sup);
    // Suppliers do not follow the rule for texts: a preference left without a choice is cleared,
    // where an emptied city keeps its stored value.
    EXPECT_FALSE(rec->entry.suppliers[1]);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT sup2 FROM manufacturers")).toInt(), 0);
}

TEST(Manufacturers, ListsOfferOnlySupplierAccountsAndNamedPlaces) {
    qb::testing::Shop shop;
    const qint64 sup = shop.add_supplier(QStringLiteral("Medi Distributors"));
    ManufacturerEntry e = maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    // State is filled and city is not, so one saved row tests both a place that is offered and one
    // that must not be.
    e.state = QStringLiteral("Goa");
    ASSERT_TRUE(save_manufacturer(shop.file(), e).ok);
    const ManufacturerLists l = manufacturer_lists(shop.file());
    // The supplier is offered in capitals, although it was added in mixed case. Comparing the
    // whole list also shows that no other account is in it.
    EXPECT_EQ(l.suppliers, (Choices{{QStringLiteral("MEDI DISTRIBUTORS"), sup}}));
    EXPECT_EQ(l.states, QStringList{QStringLiteral("Goa")});
    // The manufacturer was saved without a city, and its row must not put an entry for that into
    // the list.
    EXPECT_TRUE(l.cities.isEmpty());
    EXPECT_EQ(l.manufacturers.size(), 1u);
}

TEST(Manufacturers, DeleteIsRefusedWhileAProductUsesTheManufacturer) {
    qb::testing::Shop shop;
    const qint64 used = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    const qint64 unused = shop.add_maker(QStringLiteral("Ranbaxy"), QStringLiteral("RAN"));
    const qint64 p = shop.add_product(QStringLiteral("Zinc"), QStringLiteral("10"), used);
    // Marks the only product as discontinued. Its manufacturer must still be refused, since the
    // product row goes on pointing to it.
    shop.open()->exec(QStringLiteral("UPDATE medicines SET discontinue = 1 WHERE mcode = ?"), {p});
    Outcome o = delete_manufacturer(shop.file(), used, [] { return true; });
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message.text, t::kMakerInMedicines);
    EXPECT_EQ(o.message.title, t::kTitleRegret);
    // Puts the user back on the choice of manufacturer.
    EXPECT_EQ(o.focus, Field::Select);
    o = delete_manufacturer(shop.file(), unused, [] { return false; });
    EXPECT_FALSE(o.ok);
    // A declined delete is silent: ok is false, but there is nothing to show.
    EXPECT_FALSE(o.has_message());
    // Counts both rows before the confirmed delete, so the drop to 1 below is due to that call
    // alone.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT count(*) FROM manufacturers")).toInt(), 2);
    o = delete_manufacturer(shop.file(), unused, [] { return true; });
    EXPECT_TRUE(o.ok);
    EXPECT_FALSE(o.has_message());
    EXPECT_EQ(shop.value(QStringLiteral("SELECT count(*) FROM manufacturers")).toInt(), 1);
}
