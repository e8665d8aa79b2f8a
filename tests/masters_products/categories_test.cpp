// Categories: names in capitals and unique, tags kept when blank, the empty
// list, and delete refused while a product uses the category.
#include "masters/categories.h"

#include <gtest/gtest.h>

#include "masters/products_text.h"
#include "support/shop.h"

using namespace qb::masters;
namespace t = qb::masters::products_text;

// A category is compared and stored trimmed and in capitals, so "  vat 5% " is kept as "VAT 5%"
// and a later "Vat 5%" is refused.
TEST(Categories, NamesAreStoredInCapitalsAndRefusedInAnyCase) {
    qb::testing::Shop shop;
    Outcome o = save_category(shop.file(), QStringLiteral("  vat 5% "), QStringLiteral("five"));
    ASSERT_TRUE(o.ok);
    o = save_category(shop.file(), QStringLiteral("Vat 5%"), QString());
    EXPECT_EQ(o.message.text, t::kCategoryExistsAdd);
    EXPECT_EQ(o.message.title, t::kTitleDuplicate);
    EXPECT_EQ(o.message.icon, qb::msg::Icon::Critical);
    o = save_category(shop.file(), QStringLiteral("   "), QString());
    EXPECT_EQ(o.message.text, t::kInvalidData);
    EXPECT_TRUE(o.message.title.isEmpty());
    ASSERT_TRUE(save_category(shop.file(), QStringLiteral("d'souza"), QString()).ok);  // stored as typed
    // The last argument receives the message of a failure; null is passed where the test has no
    // use for one.
    const auto list = category_list(shop.file(), nullptr);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    // Saved second but listed first, as the list is in name order. The apostrophe is kept, and
    // only the letters change.
    EXPECT_EQ(list->at(0).text, QStringLiteral("D'SOUZA"));
    EXPECT_EQ(list->at(1).text, QStringLiteral("VAT 5%"));
    const auto rec = load_category(shop.file(), list->at(1).code, nullptr);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->tag, QStringLiteral("five"));
    // A category saved without a tag gets a dash in the column.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT Tag FROM category WHERE code = ?"), {list->at(0).code}).toString(),
              QStringLiteral("-"));
}

TEST(Categories, ModifyKeepsItsOwnNameAndABlankTagKeepsTheStoredTag) {
    qb::testing::Shop shop;
    ASSERT_TRUE(save_category(shop.file(), QStringLiteral("VAT 5%"), QStringLiteral("five")).ok);
    ASSERT_TRUE(save_category(shop.file(), QStringLiteral("VAT 12.5%"), QString()).ok);
    // The list sorts names as text, so "VAT 12.5%" comes before "VAT 5%": "1" is less than "5".
    const Choices list = *category_list(shop.file(), nullptr);
    const qint64 twelve = list.at(0).code;
    const qint64 five = list.at(1).code;
    // The name matches only the category's own row, which is no duplicate. The next call gives a
    // blank tag, and "new" must survive it.
    EXPECT_TRUE(modify_category(shop.file(), five, QStringLiteral("vat 5%"), QStringLiteral("new")).ok);
    EXPECT_TRUE(modify_category(shop.file(), five, QStringLiteral("VAT 5%"), QStringLiteral(" ")).ok);
    EXPECT_EQ(load_category(shop.file(), five, nullptr)->tag, QStringLiteral("new"));
    // Here the name belongs to the other category, so nothing is written and the old name is still
    // there afterwards.
    const Outcome o = modify_category(shop.file(), twelve, QStringLiteral("Vat 5%"), QString());
    EXPECT_EQ(o.message.text, t::kCategoryExists);
    EXPECT_EQ(o.focus, Field::Name);
    EXPECT_EQ(load_category(shop.file(), twelve, nullptr)->name, QStringLiteral("VAT 12.5%"));
}

TEST(Categories, EmptyListAndMissingCategoryAreReported) {
    qb::testing::Shop shop;
    Outcome o;
    // With no categories the call gives no list at all, together with a message, instead of an
    // empty list.
    EXPECT_FALSE(category_list(shop.file(), &o));
    EXPECT_EQ(o.message.text, t::kNothingToModify);
    EXPECT_EQ(o.message.title, t::kTitleNotTraced);
    EXPECT_FALSE(load_category(shop.file(), 42, &o));
    EXPECT_EQ(o.message.text, t::kCategoryCannotBeFound);
    // The callback agrees, yet the result is Refused because the code does not exist. Loading and
    // deleting report this with different texts.
    EXPECT_EQ(delete_category(shop.file(), 42, [] { return true; }, &o), DeleteResult::Refused);
    EXPECT_EQ(o.message.text, t::kCategoryNotFound);
    EXPECT_EQ(o.message.icon, qb::msg::Icon::Critical);
}

TEST(Categories, DeleteIsRefusedWhileAnyProductUsesTheCategory) {
    qb::testing::Shop shop;
    const qint64 used = shop.add_category(QStringLiteral("VAT 5%"));
    const qint64 unused = shop.add_category(QStringLiteral("EXEMPT"));
    const qint64 p = shop.add_product(QStringLiteral("Zinc"), QStringLiteral("10"), 0, used);
    // A discontinued product still counts as using its category.
    shop.open()->exec(QStringLiteral("UPDATE medicines SET discontinue = 1 WHERE mcode = ?"), {p});
    Outcome o;
    EXPECT_EQ(delete_category(shop.file(), used, [] { return true; }, &o), DeleteResult::Refused);
    EXPECT_EQ(o.message.text, t::kCategoryInMedicines);
    EXPECT_EQ(o.message.title, t::kTitleRegret);
    // Declining leaves the category in place; otherwise the next call on the same code could not
    // return Deleted.
    EXPECT_EQ(delete_category(shop.file(), unused, [] { return false; }, &o), DeleteResult::Declined);
    EXPECT_EQ(delete_category(shop.file(), unused, [] { return true; }, &o), DeleteResult::Deleted);
    EXPECT_EQ(shop.value(QStringLiteral("SELECT count(*) FROM category")).toInt(), 1);
}
