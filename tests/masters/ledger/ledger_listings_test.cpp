// The listings and labels: the runs the windows make, rendered from a small
// company file, including names that hold an apostrophe.
#include "masters/ledger_listings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/report/document.h"
#include "core/report/report_control.h"
#include "ledger_fixture.h"
#include "masters/ledger_accounts.h"

using namespace qb::masters;

namespace {

class LedgerListings : public qb::testing::LedgerFixture {
  protected:
    void SetUp() override {
        // The base set-up must come first: it makes the company file that exec() opens below.
        LedgerFixture::SetUp();
        const QDir src(QStringLiteral(QB_LAYOUTS_DIR));
        // The runs are rendered from layout files, so the listing and label layouts are copied
        // into the temporary program directory before a test starts.
        for (const QString& f :
             src.entryList({QStringLiteral("led_*"), QStringLiteral("mail_lab*")}))
            QFile::copy(src.filePath(f), dir.file(f));
        // A small chart: only these accounts, in two cities and areas.
        exec(QStringLiteral("DELETE FROM ledger_acts"));
        // The accounts are picked for their edges: Pune and pune differ only in case, "-" stands
        // for no city or area, some discounts are 0, and one name holds an apostrophe.
        add(QStringLiteral("O'Brien Traders"), 24, QStringLiteral("Pune"), QStringLiteral("Camp"),
            5);
        add(QStringLiteral("Asha Medicals"), 24, QStringLiteral("pune"), QStringLiteral("Kothrud"),
            0);
        add(QStringLiteral("Bharat Agencies"), 23, QStringLiteral("Nashik"), QStringLiteral("-"),
            2.5);
        add(QStringLiteral("Rent"), 30, QStringLiteral("-"), QStringLiteral("-"), 0);
        exec(
            QStringLiteral("INSERT INTO ledger_grps (Name, d_type, p_type, Parent) "
                           "VALUES ('Doctor''s Clinics', 'Sundry Debtors', 'Asset', 24)"));
        // The insert above leaves the code to the database, so the new group is found as the one
        // with the highest code.
        add(QStringLiteral("Dr. Rao"),
            open()->scalar(QStringLiteral("SELECT max(code) FROM ledger_grps")).toLongLong(),
            QStringLiteral("Nashik"), QStringLiteral("Camp"), 0);
    }
    void add(const QString& name, qint64 type, const QString& city, const QString& area,
             double disc) {
        // The counter is static and runs on from test to test: the first set-up in a process uses
        // codes 1 to 5, the next 6 to 10. Codes stay unique within a file, but no test may count
        // on a particular one.
        static int code = 0;
        exec(QStringLiteral(
                 "INSERT INTO ledger_acts (code, Name, Type, city, lzone, disc, addr1, ph) "
                 "VALUES (?, ?, ?, ?, ?, ?, 'Main Road', '2456')"),
             {++code, name, type, city, area, disc});
    }
    // The document's text, without the page footer.
    QString render(const ReportRun& run) {
        qb::report::ReportControl c;
        // Setting this first makes every render check that prepare_control clears old formulas. If
        // it stayed, the discount column would print in listings that did not ask for it.
        c.formulas[1] = QStringLiteral("dis=1");  // left by an earlier run
        prepare_control(c, run, qb::report::kToPreview);
        QString error;
        const auto doc = qb::report::render(c, &error);
        EXPECT_TRUE(doc.has_value()) << qPrintable(error);
        // A failed render has been reported already. Empty text is returned so that the document
        // is not dereferenced and the caller's own checks still run.
        const QString text = doc ? qb::report::to_text(*doc) : QString();
        if (qEnvironmentVariableIsSet("QB_SHOW_LISTINGS")) qInfo("%s", qPrintable(text));
        return text;
    }
    static int lines_with(const QString& text, const QString& part) {
        int n = 0;
        for (const QString& l : text.split(u'\n'))
            if (l.contains(part)) ++n;
        return n;
    }
};

TEST_F(LedgerListings, EveryFormatPrintsItsAccountsUnderItsTitle) {
    // Without a chosen value a format prints all its groups, each under a heading; with one it
    // prints only the matching accounts and names the value in the title. The last row is a group
    // name full of quotes: it must be matched as plain text and find nothing, since read as part
    // of the condition it would let every account through.
    struct Case {
        ListingFormat format;
        std::optional<QString> chosen;
        const char* title;
        QStringList in;
        QStringList out;
    } cases[] = {
        {ListingFormat::All,
         std::nullopt,
         "List Of Ledger A/cs Sorted On Their Names.",
         {"Asha Medicals", "O'Brien Traders", "Rent"},
         {}},
        {ListingFormat::Areawise,
         std::nullopt,
         "List Of Ledger A/cs Grouped By Their Area.",
         {"Area : Camp", "Area : Kothrud", "Dr. Rao"},
         {}},
        {ListingFormat::Areawise,
         QStringLiteral("Camp"),
         "List Of Ledger A/cs In Camp.",
         {"O'Brien Traders", "Dr. Rao"},
         {"Asha Medicals", "Rent"}},
        {ListingFormat::Citywise,
         QStringLiteral("Nashik"),
         "List of Ledger A/cs in Nashik.",
         {"Bharat Agencies", "Dr. Rao"},
         {"O'Brien Traders"}},
        {ListingFormat::Discountwise,
         std::nullopt,
         "List Of Ledger A/cs Grouped By Their Discount ( % ).",
         {"Discount : 2.50 %", "Discount : 5.00 %", "Rent"},
         {}},
        {ListingFormat::Discountwise,
         QStringLiteral("2.5"),
         "List Of Ledger A/cs Having Discount 2.5 % .",
         {"Bharat Agencies"},
         {"O'Brien Traders", "Rent"}},
        {ListingFormat::Groupwise,
         QStringLiteral("Doctor's Clinics"),
         "List Of Ledger A/cs Of Type Doctor's Clinics.",
         {"Dr. Rao"},
         {"Asha Medicals"}},
        {ListingFormat::Groupwise,
         QStringLiteral("x' or '1'='1"),
         "List Of Ledger A/cs Of Type x' or '1'='1.",
         {},
         {"Dr. Rao", "Rent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QString text = render(listing_run(c.format, c.chosen, false));
        // Counts lines instead of using contains(), so a title printed twice fails as well as a
        // missing one.
        EXPECT_EQ(lines_with(text, QString::fromLatin1(c.title)), 1) << qPrintable(text);
        for (const QString& name : c.in)
            EXPECT_TRUE(text.contains(name)) << qPrintable(name + u'\n' + text);
        for (const QString& name : c.out)
            EXPECT_FALSE(text.contains(name)) << qPrintable(name + u'\n' + text);
    }
}

TEST_F(LedgerListings, TheDiscountColumnPrintsOnlyWhenAsked) {
    const QString with = render(listing_run(ListingFormat::All, std::nullopt, true));
    const QString without = render(listing_run(ListingFormat::All, std::nullopt, false));
    // O'Brien Traders has the discount of 5. The name-sorted listing has no discount headings, so
    // 5.00 can only come from the column.
    EXPECT_TRUE(with.contains(QStringLiteral("5.00")));
    EXPECT_FALSE(without.contains(QStringLiteral("5.00")));
}

TEST_F(LedgerListings, ListsOfferOnlyValuesInUse) {
    const ListingLists l = read_listing_lists(file);
    // Values are offered exactly as stored, so both spellings of Pune appear, while the "-" of
    // Rent is left out. In the same way a discount of 0 is not offered, and 5 is written without
    // decimals.
    EXPECT_EQ(l.cities, QStringList({QStringLiteral("Nashik"), QStringLiteral("Pune"),
                                     QStringLiteral("pune")}));
    EXPECT_EQ(l.areas, QStringList({QStringLiteral("Camp"), QStringLiteral("Kothrud")}));
    EXPECT_EQ(l.discounts, QStringList({QStringLiteral("2.5"), QStringLiteral("5")}));
    EXPECT_TRUE(l.groups.contains(QStringLiteral("Doctor's Clinics")));
    // The label list differs from the listing's: cities are put in capitals and merged, so Pune
    // and pune become one entry.
    EXPECT_EQ(read_label_cities(file),
              QStringList({QStringLiteral("NASHIK"), QStringLiteral("PUNE")}));
}

TEST_F(LedgerListings, LabelsOfOneCityTakeEveryCaseOfItsName) {
    const QString all = render(labels_run(std::nullopt));
    // PUNE is the form read_label_cities offers, but no account stores it so. The run has to
    // ignore case to find both Pune and pune.
    const QString pune = render(labels_run(QStringLiteral("PUNE")));
    for (const char* name : {"Asha Medicals", "O'Brien Traders"}) {
        EXPECT_TRUE(all.contains(QString::fromLatin1(name)));
        EXPECT_TRUE(pune.contains(QString::fromLatin1(name))) << qPrintable(pune);
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Dr. Rao")));
    EXPECT_FALSE(pune.contains(QStringLiteral("Dr. Rao")));
    // No account is in this city. The apostrophe must still give a run that renders, with no
    // labels from other cities.
    EXPECT_FALSE(render(labels_run(QStringLiteral("O'NEIL"))).contains(QStringLiteral("Medicals")));
}

}  // namespace
