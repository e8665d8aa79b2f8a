// Equivalents groups and compositions: a new group, joining a group, two
// groups meeting, the compositions kept per product, and the facts list.
#include "masters/equivalents.h"

#include <gtest/gtest.h>

#include "masters/products_text.h"
#include "support/shop.h"

using namespace qb::masters;
namespace t = qb::masters::products_text;

namespace {
// GoogleTest builds a new fixture for each test, so each one starts with its own shop. The two
// helpers read the tables directly, which keeps the checks independent of the code under test.
struct EquivalentsTest : ::testing::Test {
    qb::testing::Shop shop;
    // A result of 0 means the product is in no group, as in the cases below.
    qint64 group(qint64 p) const {
        return shop.value(QStringLiteral("SELECT com FROM medicines WHERE mcode = ?"), {p}).toLongLong();
    }
    // Returns every row of the product in the order inserted, so comparing with a list of one text
    // also proves that no second row was added.
    QStringList compositions(qint64 p) const {
        QStringList out;
        for (const auto& r : shop.open()->query(
                 QStringLiteral("SELECT Description FROM compose WHERE Type = ? ORDER BY rowid"), {p}))
            out << r.text(QStringLiteral("Description"));
        return out;
    }
};
}  // namespace

TEST_F(EquivalentsTest, GroupsFormJoinAndMeet) {
    struct Case {
        const char* what;
        qint64 medicine_group;
        qint64 equivalent_group;
        qint64 expected;  // the group both end in
    };
    // The highest group in the file is 7, so a new group is 8.
    const Case cases[] = {
        {"both without a group", 0, 0, 8},
        {"medicine in group 5", 5, 0, 5},
        {"equivalent in group 7", 0, 7, 7},
        {"medicine 5 meets equivalent 7", 5, 7, 7},
    };
    // Each case builds its four products anew: two bystanders that hold groups 5 and 7, and the
    // pair to be linked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left. Its new group 8 or its extra members would otherwise
        // change the highest number and the groups that the next case starts from.
        shop.open()->exec(QStringLiteral("DELETE FROM medicines"));
        const qint64 five = shop.add_product(QStringLiteral("Five"), QStringLiteral("10"), 0, 0, 5);
        shop.add_product(QStringLiteral("Seven"), QStringLiteral("10"), 0, 0, 7);
        const qint64 m = shop.add_product(QStringLiteral("Med"), QStringLiteral("10"), 0, 0, c.medicine_group);
        const qint64 e = shop.add_product(QStringLiteral("Equi"), QStringLiteral("10"), 0, 0, c.equivalent_group);
        // The compositions are the same on both sides because only the groups matter here.
        ASSERT_TRUE(link_equivalents(shop.file(), m, QStringLiteral("Zinc 10mg"), e, QStringLiteral("Zinc 10mg")).ok);
        // In the last case the Medicine is in 5 and the equivalent in 7, and both end in 7: the
        // Medicine alone moves over.
        EXPECT_EQ(group(m), c.expected);
        EXPECT_EQ(group(e), c.expected);
        EXPECT_EQ(group(five), 5);  // the group the Medicine left keeps its members
    }
}

TEST_F(EquivalentsTest, CompositionsKeepOneRowPerProduct) {
    const qint64 a = shop.add_product(QStringLiteral("A"), QStringLiteral("10"));
    const qint64 b = shop.add_product(QStringLiteral("B"), QStringLiteral("10"));
    // An empty box appends nothing for a product without a row.
    ASSERT_TRUE(link_equivalents(shop.file(), a, QStringLiteral("Paracetamol 500"), b, QString()).ok);
    // Only the first product gets a row. The second had none and its box was empty, so nothing is
    // stored for it, not even a "-".
    EXPECT_EQ(compositions(a), QStringList{QStringLiteral("Paracetamol 500")});
    EXPECT_TRUE(compositions(b).isEmpty());
    // A stored row is changed in place, and an empty box turns it into "-".
    ASSERT_TRUE(link_equivalents(shop.file(), a, QString(), b, QStringLiteral("Paracetamol 650")).ok);
    // Had the second link added a row instead of changing the stored one, the list would be
    // "Paracetamol 500" followed by "-".
    EXPECT_EQ(compositions(a), QStringList{QStringLiteral("-")});
    EXPECT_EQ(compositions(b), QStringList{QStringLiteral("Paracetamol 650")});
}

TEST_F(EquivalentsTest, LinkRefusesMissingChoicesAndTheSameProductTwice) {
    const qint64 a = shop.add_product(QStringLiteral("A"), QStringLiteral("10"));
    // std::nullopt stands for a box with nothing chosen. The focus names the box at fault,
    // Medicine here and EquiMedicine when the other side is missing.
    Outcome o = link_equivalents(shop.file(), std::nullopt, {}, a, {});
    EXPECT_EQ(o.message.text, t::kSelectProduct);
    EXPECT_EQ(o.focus, Field::Medicine);
    o = link_equivalents(shop.file(), a, {}, std::nullopt, {});
    EXPECT_EQ(o.focus, Field::EquiMedicine);
    // Both choices are valid products, so being the same one is the only ground for refusal.
    o = link_equivalents(shop.file(), a, QStringLiteral("x"), a, QStringLiteral("x"));
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message.text, t::kSameProductTwice);
    // A refused link must write nothing: no group of one member and no row with the text "x".
    EXPECT_EQ(group(a), 0);
    EXPECT_TRUE(compositions(a).isEmpty());
}

TEST_F(EquivalentsTest, ShowListsTheOtherMembersWithMakerAndComposition) {
    const qint64 maker = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    // This product exists but is in no group, which is reported as information. The unknown code
    // 999 below gets a different text.
    const qint64 lone = shop.add_product(QStringLiteral("Lone"), QStringLiteral("10"));
    EquivalentsShown s = show_equivalents(shop.file(), lone);
    EXPECT_EQ(s.message.message.text, t::kNoEquivalents);
    EXPECT_EQ(s.message.message.title, t::kTitleInformation);
    s = show_equivalents(shop.file(), 999);
    EXPECT_EQ(s.message.message.text, t::kProductNotInRecords);

    // Three products share group 3. Asking for the first must list the other two and leave out the
    // product asked about.
    const qint64 m = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"), maker, 0, 3);
    shop.add_product(QStringLiteral("Calpol"), QStringLiteral("15"), maker, 0, 3);
    const qint64 d = shop.add_product(QStringLiteral("Dolo"), QStringLiteral("10"), 0, 0, 3);
    // Only the first and third products get a composition. The second has no row, which is what
    // brings up the "not defined" text below.
    shop.open()->exec(QStringLiteral("INSERT INTO compose (Type, Description) VALUES (?, 'Para'), (?, 'Para 650')"),
                      {m, d});
    s = show_equivalents(shop.file(), m);
    EXPECT_TRUE(s.message.ok);
    // The composition of the product asked about is returned on its own, apart from the members.
    EXPECT_EQ(s.composition, QStringLiteral("Para"));
    ASSERT_EQ(s.members.size(), 2u);
    // Here the name is in capitals and joined to the second text without blanks.
    // composition_products keeps the name as stored and puts blanks around the ">>".
    EXPECT_EQ(s.members[0].product, QStringLiteral("CALPOL>>15"));
    EXPECT_EQ(s.members[0].manufacturer, QStringLiteral("Cipla"));
    EXPECT_EQ(s.members[0].composition, t::kNotDefined);
    EXPECT_EQ(s.members[1].product, QStringLiteral("DOLO>>10"));
    EXPECT_EQ(s.members[1].composition, QStringLiteral("Para 650"));
}

TEST_F(EquivalentsTest, CompositionSearchIgnoresOuterBlanksAndFactsSumEveryBatch) {
    const qint64 sup = shop.add_supplier(QStringLiteral("Medi Distributors"));
    const qint64 maker = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"), sup);
    const qint64 a = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"), maker);
    const qint64 b = shop.add_product(QStringLiteral("Calpol"), QStringLiteral("15"));
    const qint64 c = shop.add_product(QStringLiteral("Dolo"), QStringLiteral("10"));
    // The four rows differ on purpose: an exact text, one with outer blanks, one with two blanks
    // inside, and one whose product code 999 has no product.
    shop.open()->exec(QStringLiteral("INSERT INTO compose (Type, Description) VALUES "
                                     "(?, 'Para 500'), (?, '  Para 500 '), (?, 'Para  500'), (999, 'Para 500')"),
                      {a, b, c});
    // The search text has a trailing blank too. The first two rows match once outer blanks are
    // dropped, the third does not because inner blanks count, and the fourth is left out for want
    // of a product.
    EXPECT_EQ(composition_products(shop.file(), QStringLiteral("Para 500 ")),
              (Choices{{QStringLiteral("Crocin >> 10"), a}, {QStringLiteral("Calpol >> 15"), b}}));
    // Four rows make three texts: the exact text occurs twice and counts once, while the forms
    // with other blanks stay separate. Trimming them first would leave two.
    EXPECT_EQ(composition_texts(shop.file()).size(), 3);

    shop.add_batch(a, 10);
    shop.add_batch(a, 5);
    // The two batches of 10 and 5 are summed to 15. The supplier is not set on the product but
    // reached through its manufacturer.
    EXPECT_EQ(product_facts(shop.file(), a),
              (QStringList{QStringLiteral("A.Qty :15"), QStringLiteral("Manu :Cipla"),
                           QStringLiteral("Sup1 :Medi Distributors")}));
    // Without a batch the label stands alone, not followed by 0. value(0) gives an empty text when
    // the list is empty, so the check would fail instead of reading past the end.
    EXPECT_EQ(product_facts(shop.file(), b).value(0), QStringLiteral("A.Qty :"));
}
