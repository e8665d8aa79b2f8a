// The product list: layout name, title and selection for every combination of
// options, and the refusals.
#include <gtest/gtest.h>

#include "masters/product_list.h"
#include "masters/products_text.h"
#include "support/shop.h"

using namespace qb::masters;
namespace t = qb::masters::products_text;

// Planning needs no shop file: the picks carry the names and codes, and the result is plain text.
TEST(ProductList, LayoutTitleAndSelectionFollowTheOptions) {
    const ListPick all = ListPick::all();
    // The selection finds a manufacturer by name but a category by code. The 7 of the category
    // therefore shows up in the expected texts, and the 3 given here does not.
    const ListPick cipla = ListPick::one(QStringLiteral("Cipla"), 3);
    const ListPick vat = ListPick::one(QStringLiteral("VAT 5%"), 7);
    const QString both = QStringLiteral("{manufacturers.man_name}='Cipla' and {medicines.category}=7");
    // Month and day are padded to two digits, so 1 April 2004 becomes 2004,04,01.
    const QString dates = QStringLiteral("{medicines.prod_dt} in date(2004,04,01) to date(2005,03,31)");
    struct Case {
        ListPick maker;
        ListPick category;
        bool alphabetical;
        bool dated;
        const char* layout;
        const char* title;
        QString selection;
    };
    // The expected names follow a pattern. "d_" is put in front when the date is ticked, and
    // "alp_" marks alphabetical order except for a single manufacturer, which has one layout for
    // both orders. With manufacturer and category both chosen, the general layout is used and the
    // selection alone narrows the list.
    const Case cases[] = {
        {all, all, true, false, "alp_med_list.qrb", "hd = 'List Of Products.'", QString()},
        {all, all, false, false, "med_list.qrb", "hd = 'List Of Products.'", QString()},
        {cipla, all, true, false, "med_list_man.qrb",
         "hd = 'List of Products Manufactured By Cipla.'",
         QStringLiteral("{manufacturers.man_name}='Cipla'")},
        {cipla, all, false, true, "d_med_list_man.qrb",
         "hd = 'List of Products Manufactured By Cipla.'",
         dates + QStringLiteral(" and {manufacturers.man_name}='Cipla'")},
        {all, vat, true, false, "alp_med_list_cat.qrb", "hd = 'List Of Products Of Category VAT 5%.'",
         QStringLiteral("{medicines.category}=7")},
        {all, vat, false, true, "d_med_list_cat.qrb", "hd = 'List Of Products Of Category VAT 5%.'",
         dates + QStringLiteral(" and {medicines.category}=7")},
        {cipla, vat, true, false, "alp_med_list.qrb",
         "hd = 'List of Products Manufactured By Cipla, Of Category VAT 5%.'", both},
        {cipla, vat, false, false, "med_list.qrb",
         "hd = 'List of Products Manufactured By Cipla, Of Category VAT 5%.'", both},
        {all, all, true, true, "d_alp_med_list.qrb", "hd = 'List Of Products.'", dates},
        {all, vat, true, true, "d_alp_med_list_cat.qrb",
         "hd = 'List Of Products Of Category VAT 5%.'",
         dates + QStringLiteral(" and {medicines.category}=7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ProductListRequest r;
        r.manufacturer = c.maker;
        r.category = c.category;
        r.alphabetical = c.alphabetical;
        r.by_creation_date = c.dated;
        // Set for undated cases as well, whose expected selection has no date part.
        r.from = QDate(2004, 4, 1);
        r.to = QDate(2005, 3, 31);
        const auto run = plan_product_list(r, nullptr);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->layout, QString::fromUtf8(c.layout));
        EXPECT_EQ(run->title, QString::fromUtf8(c.title));
        // Where a date applies it comes first, with the manufacturer or category added after
        // "and".
        EXPECT_EQ(run->selection, c.selection);
    }
}

TEST(ProductList, AQuoteInAManufacturerNameStaysInsideTheText) {
    ProductListRequest r;
    // A single quote would end the text literal in the middle of the name and spoil the rest of
    // the formula.
    r.manufacturer = ListPick::one(QStringLiteral("D'Souza"), 1);
    r.category = ListPick::all();
    const auto run = plan_product_list(r, nullptr);
    ASSERT_TRUE(run);
    // The quote is doubled in both places, selection and title, since both put the name between
    // single quotes.
    EXPECT_EQ(run->selection, QStringLiteral("{manufacturers.man_name}='D''Souza'"));
    EXPECT_EQ(run->title, QStringLiteral("hd = 'List of Products Manufactured By D''Souza.'"));
}

// The dates matter only if they are asked for, so the last case runs with two empty ones.
TEST(ProductList, RefusesMissingChoicesAndDatesOnlyWhenTheDateIsTicked) {
    struct Case {
        const char* what;
        ListPick maker;
        ListPick category;
        bool dated;
        QDate from;
        QDate to;
        QString message;  // empty: runs
        Field focus;
    };
    const ListPick all = ListPick::all();
    // A pick made without all() or one() means nothing was chosen. It is not the same as all and
    // must be refused.
    const ListPick none;
    const QDate d(2005, 1, 1);
    // In the first case both picks are missing, which fixes the order of the checks: the
    // manufacturer is reported before the category.
    const Case cases[] = {
        {"no manufacturer", none, none, false, d, d, t::kInvalidData, Field::Manufacturer},
        {"no category", all, none, false, d, d, t::kInvalidData, Field::Category},
        {"empty from", all, all, true, QDate(), d, t::kInvalidDate, Field::From},
        {"bad to", all, all, true, d, QDate(), t::kInvalidDate, Field::To},
        {"dates ignored", all, all, false, QDate(), QDate(), QString(), Field::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProductListRequest r{c.maker, c.category, true, c.dated, c.from, c.to};
        Outcome refusal;
        const auto run = plan_product_list(r, &refusal);
        // A case with an empty message is expected to run, so one field states both outcomes.
        EXPECT_EQ(run.has_value(), c.message.isEmpty());
        if (run) {
            // Everything is chosen and the date is not ticked, so there is nothing to filter by.
            // The continue skips the checks on a refusal that was not made.
            EXPECT_TRUE(run->selection.isEmpty());
            continue;
        }
        EXPECT_EQ(refusal.message.text, c.message);
        EXPECT_EQ(refusal.message.title, t::kTitleInvalidData);
        EXPECT_EQ(refusal.focus, c.focus);
    }
}

TEST(ProductList, ChoicesAreRefusedWithoutManufacturers) {
    qb::testing::Shop shop;
    // A category is present, so the refusal can only be due to the missing manufacturers.
    shop.add_category(QStringLiteral("VAT 5%"));
    Outcome refusal;
    EXPECT_FALSE(product_list_choices(shop.file(), &refusal));
    EXPECT_EQ(refusal.message.text, t::kNoManufacturer);
    EXPECT_EQ(refusal.message.title, QStringLiteral("Quorbel : DATA NOT TRACED."));
    EXPECT_EQ(refusal.message.icon, qb::msg::Icon::Critical);
    // One manufacturer is enough to turn the refusal into a result. The same file is asked again,
    // so nothing else has changed.
    shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    const auto c = product_list_choices(shop.file(), &refusal);
    // Ends the test if there is still no result, before it is read below.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->manufacturers.size(), 1u);
    EXPECT_EQ(c->categories.size(), 1u);
}
