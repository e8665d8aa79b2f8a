// Products: the duplicate rules, the checks of both SAVE buttons, the levels
// kept on modify, and delete refused while a batch exists.
#include "masters/products.h"

#include <gtest/gtest.h>

#include "masters/products_store.h"
#include "masters/products_text.h"
#include "support/shop.h"

using namespace qb::masters;
namespace t = qb::masters::products_text;

namespace {

// Members are built in the order they are declared, so shop has to stay first: maker and category
// insert their rows through it while the fixture is being constructed. GoogleTest builds a new
// fixture for each test, so rows left by one test do not reach the next.
struct ProductsTest : ::testing::Test {
    qb::testing::Shop shop;
    qint64 maker = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    qint64 category = shop.add_category(QStringLiteral("VAT 5%"));

    // Gives an entry that passes the checks of both SAVE buttons, so a test changes just the box
    // it is about. The date is fixed, which lets tests compare the stored date with a constant.
    ProductEntry entry(const QString& name, const QString& packing) const {
        ProductEntry e;
        e.name = name;
        e.packing = packing;
        e.min_stock = QStringLiteral("0");
        e.order_level = QStringLiteral("0");
        e.created = QDate(2005, 3, 1);
        e.manufacturer = maker;
        e.category = category;
        return e;
    }
    // Counts by SQL on the file itself, so a save that reports success without writing a row is
    // noticed.
    qint64 count() const {
        return shop.value(QStringLiteral("SELECT count(*) FROM medicines")).toLongLong();
    }
};

}  // namespace

// There is a space on each side of the arrows here, while the equivalents window writes its own
// labels without spaces.
TEST(ProductLabel, IsTheNameInCapitalsAndThePacking) {
    EXPECT_EQ(product_label(QStringLiteral("Vitamin C"), QStringLiteral("10")),
              QStringLiteral("VITAMIN C >> 10"));
}

// Each case tries the same entry twice, first as a rename of Zinc and then as a new product. Every
// round has to start from the same three products, so an accepted rename is put back and an
// accepted new row is deleted.
TEST_F(ProductsTest, DuplicatesCompareNameAndPackingAsAPairWithoutCase) {
    shop.add_product(QStringLiteral("Abc"), QStringLiteral("110"), maker, category);
    shop.add_product(QStringLiteral("Vitamin C"), QStringLiteral("10"), maker, category);
    const qint64 other = shop.add_product(QStringLiteral("Zinc"), QStringLiteral("30"), maker, category);
    struct Case {
        const char* name;
        const char* packing;
        bool duplicate;
    };
    // In the first row "Abc1" with "10" and the stored "Abc" with "110" both join to "Abc110". A
    // check on the joined text would refuse it wrongly.
    const Case cases[] = {
        {"Abc1", "10", false},        // the joined texts agree, the pair does not
        {"Abc", "110", true},
        {"VITAMIN C", "10", true},
        {"vitamin c", "10", true},
        {"  Vitamin C ", " 10 ", true},  // compared trimmed
        {"Vitamin C", "20", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProductEntry e = entry(QString::fromUtf8(c.name), QString::fromUtf8(c.packing));
        // The modify window renames another product to the same name and packing.
        const Outcome modified = modify_product(shop.file(), other, e);
        EXPECT_EQ(modified.ok, !c.duplicate);
        if (c.duplicate) {
            // The two windows word the same refusal differently: modify uses kProductExists, add
            // uses kMedicineExists with the duplicate title and moves the focus to the name.
            EXPECT_EQ(modified.message.text, t::kProductExists);
            EXPECT_EQ(modified.message.title, QStringLiteral("Quorbel"));
        } else {
            // Put it back before the add window tries the same pair.
            ASSERT_TRUE(modify_product(shop.file(), other, entry(QStringLiteral("Zinc"), QStringLiteral("30"))).ok);
        }
        // Counted after the rename has been put back and just before the save, so the difference
        // comes from save_product alone: 3 stays 3 for a duplicate and becomes 4 otherwise.
        const qint64 before = count();
        const Outcome added = save_product(shop.file(), e);
        EXPECT_EQ(added.ok, !c.duplicate);
        EXPECT_EQ(count(), before + (c.duplicate ? 0 : 1));
        if (c.duplicate) {
            EXPECT_EQ(added.message.text, t::kMedicineExists);
            EXPECT_EQ(added.message.title, t::kTitleDuplicate);
            EXPECT_EQ(added.focus, Field::Name);
        }
        // New rows get higher codes than the last product arranged above, so this removes what an
        // accepted save added and leaves the three starting products.
        shop.open()->exec(QStringLiteral("DELETE FROM medicines WHERE mcode > ?"), {other});
    }
}

// Each case spoils one box of an otherwise valid entry, so the message, title and focus that come
// back belong to that one check.
TEST_F(ProductsTest, BothSaveButtonsCheckTheBoxesInOrder) {
    const qint64 code = shop.add_product(QStringLiteral("Zinc"), QStringLiteral("30"), maker, category);
    struct Case {
        const char* what;
        // Works on an entry built anew for each case, so the damage of one case is not carried
        // into the next.
        std::function<void(ProductEntry&)> spoil;
        QString message;
        QString add_title;  // the add window's empty name has no title of its own
        QString modify_title;
        Field focus;
    };
    // A name of spaces counts as empty, and a packing of "0" is refused just like an empty one. A
    // missing manufacturer or category is an invalid selection, not invalid data, though the title
    // is the same.
    const Case cases[] = {
        {"empty name", [](ProductEntry& e) { e.name = QStringLiteral("  "); }, t::kInvalidData,
         QString(), t::kTitleInvalidData, Field::Name},
        {"packing 0", [](ProductEntry& e) { e.packing = QStringLiteral("0"); }, t::kInvalidData,
         t::kTitleInvalidData, t::kTitleInvalidData, Field::Packing},
        {"packing empty", [](ProductEntry& e) { e.packing.clear(); }, t::kInvalidData,
         t::kTitleInvalidData, t::kTitleInvalidData, Field::Packing},
        {"no manufacturer", [](ProductEntry& e) { e.manufacturer.reset(); }, t::kInvalidSelection,
         t::kTitleInvalidData, t::kTitleInvalidData, Field::Manufacturer},
        {"no category", [](ProductEntry& e) { e.category.reset(); }, t::kInvalidSelection,
         t::kTitleInvalidData, t::kTitleInvalidData, Field::Category},
        {"no date", [](ProductEntry& e) { e.created = QDate(); }, t::kInvalidDate,
         t::kTitleInvalidData, t::kTitleInvalidData, Field::Date},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProductEntry e = entry(QStringLiteral("Iron"), QStringLiteral("10"));
        c.spoil(e);
        const Outcome add = save_product(shop.file(), e);
        EXPECT_FALSE(add.ok);
        EXPECT_EQ(add.message.text, c.message);
        EXPECT_EQ(add.message.title, c.add_title);
        EXPECT_EQ(add.focus, c.focus);
        // The code belongs to a product that exists, so the refusal comes from the entry and not
        // from a product that cannot be found.
        const Outcome mod = modify_product(shop.file(), code, e);
        EXPECT_FALSE(mod.ok);
        EXPECT_EQ(mod.message.text, c.message);
        EXPECT_EQ(mod.message.title, c.modify_title);
        EXPECT_EQ(mod.focus, c.focus);
    }
    // Six cases with two calls each were refused. One row still named Zinc shows that no call
    // inserted Iron and none renamed the product before its check failed.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT mname FROM medicines")).toString(), QStringLiteral("Zinc"));
}

// The first product leaves the rack unset and both levels at "0", the second fills all three. The
// columns are read by SQL, so the stored values are checked without going through load_product.
TEST_F(ProductsTest, SaveAppendsTheTrimmedProductAndLeavesDefaultsForEmptyBoxes) {
    ProductEntry e = entry(QStringLiteral(" Iron Folic "), QStringLiteral(" 15 "));
    ASSERT_TRUE(save_product(shop.file(), e).ok);
    // "Iron" is no duplicate of the stored "Iron Folic": names are compared whole, not by how they
    // begin.
    e = entry(QStringLiteral("Iron"), QStringLiteral("30"));
    e.min_stock = QStringLiteral("12");
    e.order_level = QStringLiteral("40");
    e.rack = QStringLiteral(" R2 ");
    ASSERT_TRUE(save_product(shop.file(), e).ok);

    auto db = shop.open();
    // Codes rise with each insert, so ordering by mcode puts the first product saved in rows[0].
    const auto rows = db->query(QStringLiteral("SELECT * FROM medicines ORDER BY mcode"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text(QStringLiteral("mname")), QStringLiteral("Iron Folic"));
    EXPECT_EQ(rows[0].text(QStringLiteral("packing")), QStringLiteral("15"));
    // The rack is kept in ext2, and a dash is stored when none was given.
    EXPECT_EQ(rows[0].text(QStringLiteral("ext2")), QStringLiteral("-"));
    EXPECT_EQ(rows[0].real(QStringLiteral("stock_Level")), 0);
    EXPECT_EQ(rows[0].integer(QStringLiteral("com")), 0);
    EXPECT_FALSE(rows[0].yes(QStringLiteral("discontinue")));
    EXPECT_EQ(rows[0].date(QStringLiteral("prod_dt")), QDate(2005, 3, 1));
    EXPECT_EQ(rows[0].integer(QStringLiteral("manufacturer")), maker);
    EXPECT_EQ(rows[0].integer(QStringLiteral("category")), category);
    EXPECT_EQ(rows[1].real(QStringLiteral("stock_Level")), 12);
    EXPECT_EQ(rows[1].real(QStringLiteral("order_Level")), 40);
    EXPECT_EQ(rows[1].text(QStringLiteral("ext2")), QStringLiteral("R2"));
}

// A level box that is empty or zero leaves the stored level alone, while a blank rack box replaces
// the stored rack. The two kinds of box must not be handled by one common rule.
TEST_F(ProductsTest, ModifyKeepsLevelsForZeroOrEmptyBoxesAndStoresADashForABlankRack) {
    struct Case {
        const char* box;
        double stored;
    };
    // Both levels start at 8. "00" is listed because a check for the exact text "0" would let it
    // through and store 0, while "25" shows that a real number does replace the 8.
    const Case cases[] = {{"", 8}, {"0", 8}, {"00", 8}, {"25", 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const qint64 code = shop.add_product(QStringLiteral("Zinc"), QStringLiteral("30"));
        // The rack starts as R1, so the dash read back later proves that the blank box overwrote
        // it.
        shop.open()->exec(QStringLiteral("UPDATE medicines SET stock_Level = 8, order_Level = 8, "
                                         "ext2 = 'R1' WHERE mcode = ?"),
                          {code});
        ProductEntry e = entry(QStringLiteral("Zinc Plus"), QStringLiteral("30"));
        e.min_stock = e.order_level = QString::fromUtf8(c.box);
        e.discontinued = true;
        ASSERT_TRUE(modify_product(shop.file(), code, e).ok);
        const auto p = load_product(shop.file(), code);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->stock_level, c.stored);
        EXPECT_EQ(p->order_level, c.stored);
        EXPECT_EQ(p->rack, QStringLiteral("-"));
        EXPECT_EQ(p->name, QStringLiteral("Zinc Plus"));
        EXPECT_TRUE(p->discontinued);
        EXPECT_EQ(p->created, QDate(2005, 3, 1));
        // Without this the next case would rename its Zinc to "Zinc Plus" with packing 30 while
        // the previous case's row still held that pair, and would be refused as a duplicate.
        shop.open()->exec(QStringLiteral("DELETE FROM medicines"));
    }
}

// The two products differ only in case, a state the SAVE buttons refuse to create, so the rows are
// put in directly.
TEST_F(ProductsTest, ModifyRefusesWhenTwoProductsShareTheNameOrTheProductIsGone) {
    const qint64 a = shop.add_product(QStringLiteral("Zinc"), QStringLiteral("30"));
    shop.add_product(QStringLiteral("ZINC"), QStringLiteral("30"));
    // The entry matches the product's own row and another one, which gives kTwoMedicines without a
    // title. In the duplicates test the pair belongs to one other product only, and the answer
    // there is kProductExists.
    Outcome o = modify_product(shop.file(), a, entry(QStringLiteral("zinc"), QStringLiteral("30")));
    EXPECT_EQ(o.message.text, t::kTwoMedicines);
    EXPECT_TRUE(o.message.title.isEmpty());
    // Keeping its own name saves; a product deleted meanwhile cannot be read.
    EXPECT_TRUE(modify_product(shop.file(), a, entry(QStringLiteral("Zinc"), QStringLiteral("60"))).ok);
    o = modify_product(shop.file(), 999, entry(QStringLiteral("Iron"), QStringLiteral("10")));
    EXPECT_EQ(o.message.text, t::kUnableToRetrieve);
    EXPECT_EQ(o.message.title, t::kTitleDataNotFound);
    EXPECT_EQ(o.message.icon, qb::msg::Icon::Critical);
    EXPECT_EQ(o.focus, Field::Select);
}

// A batch blocks the delete, a bill does not: the product named in the bills row below is deleted
// once the question is answered with yes.
TEST_F(ProductsTest, DeleteIsRefusedWhileAnyBatchExistsAndAsksBeforeDeleting) {
    const qint64 with_batch = shop.add_product(QStringLiteral("Zinc"), QStringLiteral("30"));
    shop.add_batch(with_batch, 0);  // no units left, still a batch
    const qint64 billed = shop.add_product(QStringLiteral("Iron"), QStringLiteral("10"));
    shop.open()->exec(QStringLiteral("INSERT INTO bills (medcode) VALUES (?)"), {billed});

    int asked = 0;
    // The callback counts the question and would agree to it. asked staying 0 shows that the batch
    // is looked for before the user is asked.
    Outcome o = delete_product(shop.file(), with_batch, [&] { return ++asked, true; });
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(o.message.text, t::kMedicineInInventory);
    EXPECT_EQ(o.message.title, t::kTitleRegret);
    EXPECT_EQ(o.focus, Field::None);  // the window leaves the focus where it was

    // A decline shows nothing and sends the focus back to the list.
    o = delete_product(shop.file(), billed, [&] { return ++asked, false; });
    EXPECT_FALSE(o.ok);
    EXPECT_FALSE(o.has_message());
    EXPECT_EQ(o.focus, Field::Select);
    EXPECT_EQ(count(), 2);
    o = delete_product(shop.file(), billed, [&] { return ++asked, true; });
    EXPECT_TRUE(o.ok);
    EXPECT_FALSE(o.has_message());
    // One question for the decline and one for the delete; the refused call added none.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(count(), 1);
}

// Zinc and "VAT 5%" are created before the entries that sort ahead of them, so a list in code
// order would fail here.
TEST_F(ProductsTest, ListsCarryTheirCodesInNameOrder) {
    const qint64 z = shop.add_product(QStringLiteral("Zinc"), QStringLiteral("30"));
    const qint64 a = shop.add_product(QStringLiteral("Aspirin"), QStringLiteral("10"));
    // A discontinued product stays in the list, so it can still be chosen and changed.
    shop.open()->exec(QStringLiteral("UPDATE medicines SET discontinue = 1 WHERE mcode = ?"), {a});
    const qint64 cat2 = shop.add_category(QStringLiteral("ANTIBIOTICS"));
    EXPECT_EQ(product_choices(shop.file()),
              (Choices{{QStringLiteral("ASPIRIN >> 10"), a}, {QStringLiteral("ZINC >> 30"), z}}));
    EXPECT_EQ(category_choices(shop.file()),
              (Choices{{QStringLiteral("ANTIBIOTICS"), cat2}, {QStringLiteral("VAT 5%"), category}}));
    // Makers are listed as they were typed, unlike products, whose labels are in capitals.
    EXPECT_EQ(manufacturer_choices(shop.file()), (Choices{{QStringLiteral("Cipla"), maker}}));
}
