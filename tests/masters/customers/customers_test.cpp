// The customer register, the customer types and the care lists.
#include "masters/customers.h"

#include <gtest/gtest.h>

#include "masters/customers_text.h"
#include "support/shop.h"

using namespace qb::masters::people;
namespace ctext = qb::masters::ctext;

namespace {

// Exercises the customer, customer type and care row functions on a shop's file and compares the
// Outcome they return: ok, the message and the field to focus. member() supplies a customer with a
// name, a type and a date, the three things add_customer insists on, so a test can spoil one of
// them at a time. After a refusal the tests read rows or counts back to see that the file is
// unchanged. The codes returned by the add calls are the keys for the later load, modify and care
// row calls.
Customer member(const QString& name, const QString& type = QStringLiteral("RETAIL")) {
    Customer c;
    c.name = name;
    c.type = type;
    c.dt2 = QDate(2024, 6, 1);
    return c;
}

// GoogleTest builds a new fixture object for each test, so a test starts with its own shop and the
// row counts below include only what that test added.
class CustomersTest : public ::testing::Test {
  protected:
    qb::testing::Shop shop;
};

}  // namespace

TEST_F(CustomersTest, AddRefusesMissingNameDateOrTypeAndWritesNothing) {
    struct Case {
        Customer c;
        QString text;
        Field focus;
    };
    // Three spaces rather than an empty name: a name counts as missing once it is trimmed to
    // nothing.
    Customer no_name = member(QStringLiteral("   "));
    Customer no_date = member(QStringLiteral("Ravi"));
    no_date.dt2 = QDate();
    Customer no_type = member(QStringLiteral("Ravi"), QString());
    // Every case has a single fault, so the focus field shows which check refused it. The date has
    // a text of its own, while name and type share one and differ only in the focus.
    const Case cases[] = {{no_name, ctext::kInvalidData, Field::Name},
                          {no_date, ctext::kInvalidDate, Field::Date},
                          {no_type, ctext::kInvalidData, Field::Type}};
    for (const Case& k : cases) {
        const Outcome o = add_customer(shop.file(), k.c);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, k.text);
        EXPECT_EQ(o.message.title, ctext::kTitleInvalidData);
        EXPECT_EQ(o.focus, k.focus);
    }
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM customers")), 0);
}

TEST_F(CustomersTest, AddStoresTrimmedFieldsWithDashForEmptyOnesAndRefusesANameInAnyCase) {
    // The outer spaces must be gone in the stored row. The apostrophe would end the literal early
    // in a statement that put the name between single quotes.
    Customer c = member(QStringLiteral("  Ravi O'Neil  "));
    c.city = QStringLiteral(" Pune ");
    c.e_mail = QStringLiteral("ravi@example.com");
    const Outcome o = add_customer(shop.file(), c);
    ASSERT_TRUE(o.ok) << o.message.text.toStdString();
    // Reads the table directly by the new code, so that the "-" stored for the untouched addr1 is
    // seen as it stands in the file.
    auto row =
        shop.open()->query_one(QStringLiteral("SELECT * FROM customers WHERE code = ?"), {o.code});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(QStringLiteral("Name")), QStringLiteral("Ravi O'Neil"));
    EXPECT_EQ(row->text(QStringLiteral("city")), QStringLiteral("Pune"));
    EXPECT_EQ(row->text(QStringLiteral("e_mail")), QStringLiteral("ravi@example.com"));
    EXPECT_EQ(row->text(QStringLiteral("addr1")), QStringLiteral("-"));
    EXPECT_EQ(row->text(QStringLiteral("Type")), QStringLiteral("RETAIL"));
    EXPECT_EQ(row->date(QStringLiteral("dt2")), QDate(2024, 6, 1));

    // Differs from the stored name only in case, which is enough to be a duplicate.
    const Outcome again = add_customer(shop.file(), member(QStringLiteral("RAVI o'neil")));
    EXPECT_EQ(again.message.text, ctext::kMemberExists);
    EXPECT_EQ(again.message.title, ctext::kTitleDuplicate);
    EXPECT_EQ(again.focus, Field::Name);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM customers")), 1);

    // The pick lists leave "-" out.
    const CustomerPickLists lists = customer_pick_lists(shop.file());
    EXPECT_EQ(lists.cities, QStringList{QStringLiteral("Pune")});
    EXPECT_TRUE(lists.states.isEmpty());
}

TEST_F(CustomersTest, ModifyKeepsItsOwnNameRefusesAnothersAndNeedsAChoice) {
    const qint64 ravi = add_customer(shop.file(), member(QStringLiteral("Ravi"))).code;
    ASSERT_TRUE(add_customer(shop.file(), member(QStringLiteral("Asha"))).ok);

    // The name is left as it was while type and phone change. The duplicate check must skip the
    // customer's own row, or no one could be saved without being renamed.
    Customer c = member(QStringLiteral("Ravi"), QStringLiteral("WHOLESALE"));
    c.phone = QStringLiteral("98200 12345");
    EXPECT_TRUE(modify_customer(shop.file(), ravi, c).ok);
    EXPECT_EQ(load_customer(shop.file(), ravi)->type, QStringLiteral("WHOLESALE"));
    EXPECT_EQ(load_customer(shop.file(), ravi)->phone, QStringLiteral("98200 12345"));

    struct Case {
        std::optional<qint64> code;
        Customer c;
        QString text;
        Field focus;
    };
    Customer no_name = member(QString());
    // The missing type and the missing choice share a text and are told apart by the focus. In the
    // last case "asha" meets the stored "Asha", so another customer's name is refused in any case
    // here too.
    const Case cases[] = {
        {std::nullopt, member(QStringLiteral("X")), ctext::kInvalidSelection, Field::List},
        {ravi, member(QStringLiteral("X"), QString()), ctext::kInvalidSelection, Field::Type},
        {ravi, no_name, ctext::kInvalidDataBlank, Field::Name},
        {ravi, member(QStringLiteral("asha")), ctext::kCustomerExists, Field::Name},
    };
    for (const Case& k : cases) {
        const Outcome o = modify_customer(shop.file(), k.code, k.c);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, k.text);
        EXPECT_EQ(o.focus, k.focus);
    }
    // The refused cases carried the names X, blank and asha, so finding Ravi shows that none of
    // them was written.
    EXPECT_EQ(load_customer(shop.file(), ravi)->name, QStringLiteral("Ravi"));
}

TEST_F(CustomersTest, TypesAreUpperCaseUniqueAndBoundedInWidth) {
    // Stored as RETAIL, trimmed and in upper case, which is what makes "Retail" below a duplicate.
    const Outcome added =
        add_customer_type(shop.file(), QStringLiteral(" retail "), QStringLiteral("walk-in"));
    ASSERT_TRUE(added.ok);
    struct Case {
        QString name;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("Retail"), ctext::kPrefixExist},
        {QStringLiteral("  "), ctext::kInvalidData},
        {QString(26, u'A'), ctext::kTypeNameTooLong},
    };
    for (const Case& k : cases)
        EXPECT_EQ(add_customer_type(shop.file(), k.name, {}).message.text, k.text);
    // The longest name allowed is 25 characters: 25 pass here, while 26 were refused in the table
    // above.
    EXPECT_TRUE(add_customer_type(shop.file(), QString(25, u'A'), {}).ok);
    // An apostrophe in a type name is kept and stored as typed.
    EXPECT_TRUE(add_customer_type(shop.file(), QStringLiteral("doctor's"), {}).ok);
    const auto types = customer_types(shop.file());
    // RETAIL, the 25 letters A and DOCTOR'S. The list comes sorted by name and not in the order of
    // adding: DOCTOR'S was added last but stands at index 1, between the As and RETAIL.
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[1].text, QStringLiteral("DOCTOR'S"));
    EXPECT_EQ(load_customer_type(shop.file(), added.code)->name, QStringLiteral("RETAIL"));
    EXPECT_EQ(load_customer_type(shop.file(), added.code)->tag, QStringLiteral("walk-in"));
}

TEST_F(CustomersTest, RenamingATypeCarriesTheNewNameToItsCustomers) {
    const qint64 retail =
        add_customer_type(shop.file(), QStringLiteral("RETAIL"), QStringLiteral("walk-in")).code;
    const qint64 staff = add_customer_type(shop.file(), QStringLiteral("STAFF"), {}).code;
    const qint64 ravi =
        add_customer(shop.file(), member(QStringLiteral("Ravi"), QStringLiteral("RETAIL"))).code;
    const qint64 asha =
        add_customer(shop.file(), member(QStringLiteral("Asha"), QStringLiteral("STAFF"))).code;

    // Unchanged name with emptied notes: saves, the notes stay.
    EXPECT_TRUE(modify_customer_type(shop.file(), retail, QStringLiteral("retail"), QString()).ok);
    EXPECT_EQ(load_customer_type(shop.file(), retail)->tag, QStringLiteral("walk-in"));

    // The new name is compared in any case with the other types, so "staff" collides with STAFF
    // and the type keeps the name RETAIL for the rename below.
    EXPECT_EQ(modify_customer_type(shop.file(), retail, QStringLiteral("staff"), {}).message.text,
              ctext::kPrefixExists);
    EXPECT_EQ(
        modify_customer_type(shop.file(), std::nullopt, QStringLiteral("X"), {}).message.title,
        ctext::kTitleInvalidSelection);

    // Customers hold the type by its name and not by its code, so the rename has to rewrite their
    // rows as well. Ravi goes from RETAIL to REGULAR, while Asha, whose type was not renamed,
    // keeps STAFF.
    ASSERT_TRUE(modify_customer_type(shop.file(), retail, QStringLiteral("regular"), {}).ok);
    EXPECT_EQ(load_customer(shop.file(), ravi)->type, QStringLiteral("REGULAR"));
    EXPECT_EQ(load_customer(shop.file(), asha)->type, QStringLiteral("STAFF"));
    // The customer still saves with its (renamed) type.
    Customer c = *load_customer(shop.file(), ravi);
    EXPECT_TRUE(modify_customer(shop.file(), ravi, c).ok);
    EXPECT_EQ(staff, load_customer_type(shop.file(), staff)->code);
}

TEST_F(CustomersTest, CareRowsCheckDayBeforeQuantityAndNeedACustomerAndAProduct) {
    const qint64 ravi = add_customer(shop.file(), member(QStringLiteral("Ravi"))).code;
    const qint64 crocin = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    // Quantity and day are text, because add_care_row takes them as typed and does the parsing
    // itself. That is how "abc" can be tried as a quantity.
    struct Case {
        std::optional<qint64> customer, product;
        const char* qty;
        const char* day;
        QString text;  // empty: added
        Field focus;
    };
    // Days run from 1 to 31: 0 and 32 are refused, and both ends are accepted in the last two
    // cases. A code that matches no row, such as ravi + 100, gets the same answer as no choice at
    // all.
    const Case cases[] = {
        {ravi, crocin, "2", "0", ctext::kInvalidDataStop, Field::Day},
        {ravi, crocin, "2", "32", ctext::kInvalidDataStop, Field::Day},
        {ravi, crocin, "0", "32", ctext::kInvalidDataStop, Field::Day},  // the day first
        {ravi, crocin, "0", "5", ctext::kInvalidDataStop, Field::Quantity},
        {ravi, crocin, "abc", "5", ctext::kInvalidDataStop, Field::Quantity},
        {std::nullopt, crocin, "2", "5", ctext::kSelectCustomer, Field::List},
        {ravi, std::nullopt, "2", "5", ctext::kSelectProduct, Field::Product},
        {ravi + 100, crocin, "2", "5", ctext::kSelectCustomer, Field::List},
        {ravi, crocin + 100, "2", "5", ctext::kSelectProduct, Field::Product},
        {ravi, crocin, "2", "1", QString(), Field::None},
        {ravi, crocin, "1.5", "31", QString(), Field::None},
    };
    for (const Case& k : cases) {
        const Outcome o = add_care_row(shop.file(), k.customer, k.product,
                                       QString::fromLatin1(k.qty), QString::fromLatin1(k.day));
        EXPECT_EQ(o.message.text, k.text) << k.qty << " " << k.day;
        // An empty text stands for success, so one column gives both the expected message and the
        // expected ok.
        EXPECT_EQ(o.ok, k.text.isEmpty());
        EXPECT_EQ(o.focus, k.focus);
    }
    const CareDetails d = care_details(shop.file(), ravi);
    // Only the last two cases were stored. Index 1 is the one with quantity 1.5 on day 31, so
    // fractions survive the round trip.
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.rows[1].product, QStringLiteral("Crocin"));
    EXPECT_EQ(d.rows[1].qty, 1.5);
    EXPECT_EQ(d.rows[1].pick_day, 31);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM listings")), 2);
}

TEST_F(CustomersTest, CareDetailsStopAtAMissingProductAndDelReportsARowGoneMeanwhile) {
    const qint64 ravi = add_customer(shop.file(), member(QStringLiteral("Ravi"))).code;
    const qint64 a = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    const qint64 b = shop.add_product(QStringLiteral("Dolo"), QStringLiteral("15"));
    const qint64 c = shop.add_product(QStringLiteral("Zincovit"), QStringLiteral("15"));
    for (qint64 m : {a, b, c}) ASSERT_TRUE(add_care_row(shop.file(), ravi, m, "1", "3").ok);
    // Deletes the product behind the back of the care functions, leaving its care row pointing at
    // a code that no longer exists.
    shop.open()->exec(QStringLiteral("DELETE FROM medicines WHERE mcode = ?"), {b});

    const CareDetails d = care_details(shop.file(), ravi);
    EXPECT_TRUE(d.found);
    EXPECT_TRUE(d.missing_product);
    // The listing ends at the gap and does not skip it: Crocin comes before Dolo and is shown,
    // while Zincovit comes after it and is left out although its product still exists.
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.rows[0].product, QStringLiteral("Crocin"));

    // count is the key that remove_care_row takes to find the row, not a quantity.
    const qint64 first = d.rows[0].count;
    EXPECT_TRUE(remove_care_row(shop.file(), first).ok);
    const Outcome again = remove_care_row(shop.file(), first);
    EXPECT_EQ(again.message.text, ctext::kRequiredDataNotFound);
    EXPECT_EQ(again.message.title, ctext::kTitleNotFoundStop);
    // Three rows were added and one removed. The repeated removal took nothing, and the two rows
    // that care_details did not show are still in the table.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM listings")), 2);

    const auto products = care_products(shop.file());
    // Dolo was deleted above, so two products remain. The text joins the two arguments of
    // add_product with " >> ".
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].text, QStringLiteral("Crocin >> 10"));
}
