// The customer listing: which layout each choice runs, and what the five
// layouts list from a small register.
#include <gtest/gtest.h>

#include <QDir>

#include "core/report/formula.h"
#include "core/report/report_control.h"
#include "masters/customer_list.h"
#include "masters/customers.h"
#include "support/golden.h"
#include "support/shop.h"

using namespace qb::masters::people;
namespace report = qb::report;

namespace {

// Checks the customer listing in two steps: first the layout file and the control settings for
// each format and mode, then the rendered text. prepare_customer_list fills a ReportControl,
// report::render turns it into a document, and to_text makes the plain text that is compared with
// a golden file under QB_GOLDEN_DIR. The second test needs the layouts copied into the shop's
// folder and the print date set before it renders.
void expect_golden(const QString& name, const QString& actual) {
    qb::testing::expect_golden_file(QDir(QStringLiteral(QB_GOLDEN_DIR)).filePath(name), actual);
}

// The order matters: the first test pairs this array with its families by index.
const CustomerListFormat kFormats[] = {CustomerListFormat::Name, CustomerListFormat::Citywise,
                                       CustomerListFormat::Medicinewise,
                                       CustomerListFormat::Duration, CustomerListFormat::Type};
const DisplayMode kModes[] = {DisplayMode::Screen, DisplayMode::PrintPreview, DisplayMode::Printer};

}  // namespace

TEST(CustomerListTest, EachFormatAndModeRunsItsLayoutOnTheCompanyFile) {
    const char* families[] = {"cust_name", "cust_city", "cust_med", "cust_dur", "cust_type"};
    // One control serves all fifteen runs, so whatever prepare_customer_list failed to reset would
    // carry over. A surviving filter on code 1 would cut the listing down to one customer.
    report::ReportControl control;
    control.selection_formula = QStringLiteral("{customers.code} = 1");  // left by an earlier run
    control.formulas[0] = QStringLiteral("hd='Old'");
    for (int f = 0; f < 5; ++f) {
        for (DisplayMode m : kModes) {
            // Only Screen has a layout of its own: cust_name_v.qrb on screen, cust_name.qrb for
            // both print preview and printer.
            const QString file =
                QString::fromLatin1(families[f]) +
                (m == DisplayMode::Screen ? QStringLiteral("_v.qrb") : QStringLiteral(".qrb"));
            EXPECT_EQ(customer_list_layout(kFormats[f], m), file);
            prepare_customer_list(control, kFormats[f], m, QStringLiteral("/shop"),
                                  QStringLiteral("/shop/a.qdt"));
            EXPECT_EQ(control.report_file_name, QStringLiteral("/shop/") + file);
            EXPECT_EQ(control.data_files,
                      (std::map<int, QString>{{0, QStringLiteral("/shop/a.qdt")}}));
            EXPECT_TRUE(control.selection_formula.isEmpty());
            EXPECT_TRUE(control.formulas.empty());
            EXPECT_EQ(control.destination,
                      m == DisplayMode::Printer ? report::kToPrinter : report::kToPreview);
        }
    }
}

TEST(CustomerListTest, TheFiveLayoutsListTheRegister) {
    qb::testing::Shop shop;
    // Fixed, so that output depending on the print date matches the golden files on whatever day
    // the test runs.
    report::set_print_date(QDate(2024, 6, 1));
    shop.copy_layouts();
    struct Member {
        const char *name, *type, *city, *phone;
        QDate dt2;
    };
    // Two members share Pune and RETAIL, and one name starts in lower case, so any grouping or
    // sorting a layout does has something to show.
    const Member members[] = {
        {"Ravi Kumar", "RETAIL", "Pune", "98200", QDate(2024, 5, 2)},
        {"asha Rao", "STAFF", "Mumbai", "-", QDate(2023, 1, 15)},
        {"Bina Shah", "RETAIL", "Pune", "22001", QDate(2024, 1, 1)},
    };
    std::vector<qint64> codes;
    for (const Member& m : members) {
        Customer c;
        c.name = QString::fromLatin1(m.name);
        c.type = QString::fromLatin1(m.type);
        c.city = QString::fromLatin1(m.city);
        c.phone = QString::fromLatin1(m.phone);
        c.dt2 = m.dt2;
        codes.push_back(add_customer(shop.file(), c).code);
    }
    const qint64 crocin = shop.add_product(QStringLiteral("Crocin"), QStringLiteral("10"));
    const qint64 dolo = shop.add_product(QStringLiteral("Dolo"), QStringLiteral("15"));
    // Ravi gets two care rows, asha one and Bina none, and Crocin is shared by two customers.
    ASSERT_TRUE(
        add_care_row(shop.file(), codes[0], crocin, QStringLiteral("2"), QStringLiteral("5")).ok);
    ASSERT_TRUE(
        add_care_row(shop.file(), codes[1], crocin, QStringLiteral("1"), QStringLiteral("20")).ok);
    ASSERT_TRUE(
        add_care_row(shop.file(), codes[0], dolo, QStringLiteral("3"), QStringLiteral("1")).ok);

    for (CustomerListFormat f : kFormats) {
        // PrintPreview is left out because it uses the same layout file as Printer.
        for (DisplayMode m : {DisplayMode::Screen, DisplayMode::Printer}) {
            report::ReportControl control;
            prepare_customer_list(control, f, m, shop.dir.path(), shop.file());
            QString error;
            const auto doc = report::render(control, &error);
            ASSERT_TRUE(doc) << error.toStdString();
            const QString name = customer_list_layout(f, m);
            // Cuts the four characters of ".qrb", so cust_name_v.qrb is compared with
            // cust_name_v.txt.
            expect_golden(name.left(name.size() - 4) + QStringLiteral(".txt"),
                          report::to_text(*doc));
        }
    }
}
