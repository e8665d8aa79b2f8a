/*
 * Checks that list_companies keeps files ending in qdt, in either case, drops the extension, and
 * leaves out Qorb and QORB2 as well as other kinds of file.
 */
#include "station/company_files.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/temp_dir.h"

using namespace qb;

TEST(CompanyList, ListsExactlyTheCompaniesWithoutTheTemplate) {
    qb::testing::TempProgramDir dir;
    for (const char* f : {"Qorb.qdt", "QORB2.qdt", "City Medicals.qdt", "Apex.qdt", "b.QDT",
                          "notes.txt", "Apex.qdt.bak"}) {
        QFile file(dir.file(QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList names = station::list_companies(dir.path());
    // Sorted because the order of the listing is not part of the check.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Apex"), QStringLiteral("City Medicals"),
                                  QStringLiteral("b")}));
}
