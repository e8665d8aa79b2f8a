// The ten product list layouts run with the window's title and selection and
// list exactly the products chosen.
#include <gtest/gtest.h>

#include <QDir>

#include "core/report/report_control.h"
#include "masters/product_list.h"
#include "support/shop.h"

using namespace qb::masters;

// Goes the whole way from the options to the printed text: plan_product_list picks layout, title
// and selection, the report is rendered from them, and the text is searched for product names.
TEST(ProductListLayouts, EachLayoutListsTheChosenProducts) {
    qb::testing::Shop shop;
    const qint64 cipla = shop.add_maker(QStringLiteral("Cipla"), QStringLiteral("CIP"));
    const qint64 zydus = shop.add_maker(QStringLiteral("Zydus"), QStringLiteral("ZYD"));
    const qint64 vat = shop.add_category(QStringLiteral("VAT 5%"));
    const qint64 free = shop.add_category(QStringLiteral("EXEMPT"));
    struct Product {
        const char* name;
        qint64 maker;
        qint64 category;
        QDate created;
    };
    // Each pairing of manufacturer and category has exactly one product, so every filter gives a
    // different set. The second product is dated 2003, before the period used below, and drops out
    // of the dated lists.
    const Product products[] = {
        {"Crocin", cipla, vat, QDate(2004, 5, 1)},
        {"Azithral", cipla, free, QDate(2003, 1, 1)},
        {"Dolo", zydus, vat, QDate(2004, 6, 1)},
        {"Becosules", zydus, free, QDate(2005, 2, 1)},
    };
    for (const Product& p : products) {
        const qint64 code = shop.add_product(QString::fromUtf8(p.name), QStringLiteral("10"),
                                             p.maker, p.category);
        // The creation date is set afterwards, because the add_product call here passes none.
        shop.open()->exec(QStringLiteral("UPDATE medicines SET prod_dt = ? WHERE mcode = ?"),
                          {p.created, code});
    }
    const ListPick all = ListPick::all();
    const ListPick one_maker = ListPick::one(QStringLiteral("Cipla"), cipla);
    const ListPick one_category = ListPick::one(QStringLiteral("VAT 5%"), vat);
    struct Case {
        ListPick maker;
        ListPick category;
        bool alphabetical;
        bool dated;
        QStringList listed;
    };
    // The names are in order of entry even for the alphabetical cases, since only presence is
    // checked, not sequence.
    const Case cases[] = {
        {all, all, false, false, {"Crocin", "Azithral", "Dolo", "Becosules"}},
        {all, all, true, false, {"Crocin", "Azithral", "Dolo", "Becosules"}},
        {one_maker, all, true, false, {"Crocin", "Azithral"}},
        {all, one_category, false, false, {"Crocin", "Dolo"}},
        {all, one_category, true, false, {"Crocin", "Dolo"}},
        {all, all, false, true, {"Crocin", "Dolo", "Becosules"}},
        {all, all, true, true, {"Crocin", "Dolo", "Becosules"}},
        {one_maker, all, false, true, {"Crocin"}},
        {all, one_category, false, true, {"Crocin", "Dolo"}},
        {all, one_category, true, true, {"Crocin", "Dolo"}},
        {one_maker, one_category, true, true, {"Crocin"}},
    };
    QStringList layouts_seen;
    for (const Case& c : cases) {
        // The period is passed in every case. Where the date is not ticked it must have no effect,
        // which is why the product of 2003 is still expected there.
        ProductListRequest r{c.maker, c.category, c.alphabetical, c.dated, QDate(2004, 4, 1),
                             QDate(2005, 3, 31)};
        const auto run = plan_product_list(r, nullptr);
        ASSERT_TRUE(run);
        SCOPED_TRACE(run->layout.toStdString());
        layouts_seen << run->layout;
        qb::report::ReportControl crpt;
        // QB_LAYOUTS_DIR comes from the build and points to the folder that holds the layouts.
        crpt.report_file_name = QDir(QStringLiteral(QB_LAYOUTS_DIR)).filePath(run->layout);
        crpt.data_files[0] = shop.file();
        crpt.formulas[0] = run->title;
        crpt.selection_formula = run->selection;
        QString error;
        const auto doc = qb::report::render(crpt, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        const QString text = qb::report::to_text(*doc);
        // Counting the records catches a product listed twice, which a search for its name would
        // miss.
        EXPECT_EQ(doc->records, c.listed.size()) << text.toStdString();
        // Checks both ways: a chosen product has to appear and any other must be absent.
        for (const Product& p : products)
            EXPECT_EQ(text.contains(QString::fromUtf8(p.name)), c.listed.contains(QString::fromUtf8(p.name)))
                << p.name;
        // The title is a formula such as hd = 'List Of Products.', and section takes the part
        // between the first two quotes. This works because no name used here has a quote in it.
        EXPECT_TRUE(text.contains(run->title.section(u'\'', 1, 1)));
    }
    layouts_seen.removeDuplicates();
    // Eleven cases reach ten layouts: one manufacturer together with one category uses the general
    // layout again.
    EXPECT_EQ(layouts_seen.size(), 10);
}
