// Categories: names in capitals and unique, tags kept when blank, the empty
// list, and delete refused while a product uses the category.
#include "masters/categories.h"

#include <gtest/gtest.h>

#include "masters/products_text.h"
#include "support/shop.h"

using namespace qb::masters;
namespace t = qb::masters::products_text;

// The calls share one file and build on each other: two of the four saves succeed, so the list
// further down holds exactly two names.
TEST(Categories, NamesAreStoredInCapitalsAndRefusedInAnyCase) {
    qb::testing::Shop shop;
    // The outer blanks and the small letters are there on purpose. "  vat 5% " has to come back
    // from the list as "VAT 5%", trimmed and in capitals.
    Outcome o = save_category(shop.file(), QStringLiteral("  vat 5% "), QStringLiteral("five"));
    ASSERT_TRUE(o.ok);
    // Differs from the stored name only in case, so a comparison that minds case would let a
    // second row in.
    o = save_category(shop.file(), QStringLiteral("Vat 5%"), QString());
    EXPECT_EQ(o.message.text, t::kCategoryExistsAdd);
    EXPECT_EQ(o.message.title, t::kTitleDuplicate);
    EXPECT_EQ(o.message.icon, qb::msg::Icon::Critical);
    // A name of blanks alone counts as no name at all. It gets the invalid data text with an empty
    // title, where a duplicate has a title of its own.
    o = save_category(shop.file(), QStringLiteral("   "), QString());
    EXPECT_EQ(o.message.text, t::kInvalidData);
    EXPECT_TRUE(o.message.title.isEmpty());
    ASSERT_TRUE(save_category(shop.file(), QStringLiteral("d'souza"), QString()).ok);  // stored as typed
    const CategoryList list = category_list(shop.file());
    ASSERT_TRUE(list.outcome.ok);
    EXPECT_FALSE(list.outcome.has_message());
    // Stops the test here if the size is wrong, before the entries are read by position.
    ASSERT_EQ(list.choices.size(), 2u);
    // Saved last but listed first: the list runs by name, not by order of saving.
    EXPECT_EQ(list.choices.at(0).text, QStringLiteral("D'SOUZA"));
    EXPECT_EQ(list.choices.at(1).text, QStringLiteral("VAT 5%"));
    const CategoryLoad rec = load_category(shop.file(), list.choices.at(1).code);
    ASSERT_TRUE(rec.outcome.ok);
    ASSERT_TRUE(rec.category);
    EXPECT_EQ(rec.category->tag, QStringLiteral("five"));
    // Reads the table itself, so the "-" is what was stored for a tag left blank and not something
    // added on loading.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT Tag FROM category WHERE code = ?"),
                         {list.choices.at(0).code})
                  .toString(),
              QStringLiteral("-"));
}

// The duplicate check on modify has to leave out the row being changed, yet still catch a name
// held by another row. Both sides are tried here.
TEST(Categories, ModifyKeepsItsOwnNameAndABlankTagKeepsTheStoredTag) {
    qb::testing::Shop shop;
    ASSERT_TRUE(save_category(shop.file(), QStringLiteral("VAT 5%"), QStringLiteral("five")).ok);
    ASSERT_TRUE(save_category(shop.file(), QStringLiteral("VAT 12.5%"), QString()).ok);
    const Choices list = category_list(shop.file()).choices;
    // The codes are taken by place in the sorted list. "VAT 12.5%" comes before "VAT 5%" because
    // the character 1 sorts before 5, although it was saved second.
    const qint64 twelve = list.at(0).code;
    const qint64 five = list.at(1).code;
    EXPECT_TRUE(modify_category(shop.file(), five, QStringLiteral("vat 5%"), QStringLiteral("new")).ok);
    // The tag is "new" by now. Had the blank been written, the load below would give a blank or
    // "-" instead.
    EXPECT_TRUE(modify_category(shop.file(), five, QStringLiteral("VAT 5%"), QStringLiteral(" ")).ok);
    EXPECT_EQ(load_category(shop.file(), five).category->tag, QStringLiteral("new"));
    // This name belongs to the other row, so the change is refused. Modify has its own duplicate
    // text, separate from the one used when adding.
    const Outcome o = modify_category(shop.file(), twelve, QStringLiteral("Vat 5%"), QString());
    EXPECT_EQ(o.message.text, t::kCategoryExists);
    EXPECT_EQ(o.focus, Field::Name);
    // A refused change must leave the row as it was.
    EXPECT_EQ(load_category(shop.file(), twelve).category->name, QStringLiteral("VAT 12.5%"));
}

TEST(Categories, EmptyListAndMissingCategoryAreReported) {
    qb::testing::Shop shop;
    const CategoryList list = category_list(shop.file());
    // An empty list counts as a failure and carries a message, so the caller has something to show
    // in place of an empty choice box.
    EXPECT_FALSE(list.outcome.ok);
    EXPECT_TRUE(list.choices.empty());
    EXPECT_EQ(list.outcome.message.text, t::kNothingToModify);
    EXPECT_EQ(list.outcome.message.title, t::kTitleNotTraced);
    EXPECT_EQ(list.outcome.focus, Field::Select);
    const CategoryLoad rec = load_category(shop.file(), 42);
    EXPECT_FALSE(rec.outcome.ok);
    EXPECT_FALSE(rec.category);
    EXPECT_EQ(rec.outcome.message.text, t::kCategoryCannotBeFound);
    // The answer given is yes, so the refusal can only come from the missing row. Its text differs
    // from the one load_category gives for the same code.
    const Outcome o = delete_category(shop.file(), 42, [] { return true; });
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message.text, t::kCategoryNotFound);
    EXPECT_EQ(o.message.icon, qb::msg::Icon::Critical);
}

TEST(Categories, DeleteIsRefusedWhileAnyProductUsesTheCategory) {
    qb::testing::Shop shop;
    const qint64 used = shop.add_category(QStringLiteral("VAT 5%"));
    const qint64 unused = shop.add_category(QStringLiteral("EXEMPT"));
    const qint64 p = shop.add_product(QStringLiteral("Zinc"), QStringLiteral("10"), 0, used);
    // A discontinued product still counts as using its category. Without this line the test would
    // pass even if delete looked at current products only.
    shop.open()->exec(QStringLiteral("UPDATE medicines SET discontinue = 1 WHERE mcode = ?"), {p});
    Outcome o = delete_category(shop.file(), used, [] { return true; });
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message.text, t::kCategoryInMedicines);
    EXPECT_EQ(o.message.title, t::kTitleRegret);
    // Answering no leaves ok false but sets no message. A caller must therefore ask has_message
    // before it shows anything, since ok alone does not tell a declined delete from a refused one.
    o = delete_category(shop.file(), unused, [] { return false; });
    EXPECT_FALSE(o.ok);
    EXPECT_FALSE(o.has_message());
    // Neither the refusal nor the declined delete removed a row.
    EXPECT_EQ(shop.value(QStringLiteral("SELECT count(*) FROM category")).toInt(), 2);
    o = delete_category(shop.file(), unused, [] { return true; });
    EXPECT_TRUE(o.ok);
    EXPECT_FALSE(o.has_message());
    EXPECT_EQ(shop.value(QStringLiteral("SELECT count(*) FROM category")).toInt(), 1);
}
