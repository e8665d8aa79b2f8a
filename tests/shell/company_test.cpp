#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/db/database.h"
#include "shell/company.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

using namespace qb;
using namespace qb::shell;

namespace {
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
}  // namespace

TEST(CompanyList, ListsExactlyTheCompaniesWithoutTheTemplate) {
    qb::testing::TempProgramDir dir;
    for (const char* f : {"Qorb.qdt", "QORB2.qdt", "City Medicals.qdt", "Apex.qdt", "b.QDT",
                          "notes.txt", "Apex.qdt.bak"})
        touch(dir.file(QString::fromLatin1(f)));
    QStringList names = list_companies(dir.path());
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Apex"), QStringLiteral("City Medicals"),
                                  QStringLiteral("b")}));
}

TEST(CompanyName, TypedNamesComeOutInTitleCase) {
    EXPECT_EQ(company_name_as_typed(QStringLiteral("CITY MEDICAL STORES")),
              QStringLiteral("City Medical Stores"));
    EXPECT_EQ(company_name_as_typed(QStringLiteral("sri.ram")), QStringLiteral("Sri.Ram"));
    EXPECT_EQ(company_name_as_typed(QStringLiteral("abc ")), QStringLiteral("abc "));
}

TEST(CreateCompany, MakesTheFileFromTheTemplateWithTheFirmName) {
    qb::testing::TempProgramDir dir;
    qb::testing::make_template(dir);
    const CreateResult r = create_company(dir.path(), QStringLiteral("  Apex Pharma "), {});
    ASSERT_EQ(r.status, CreateResult::Status::Created) << r.message.toStdString();
    EXPECT_EQ(r.company, QStringLiteral("Apex Pharma"));
    auto db = db::open_with_retry(dir.file(QStringLiteral("Apex Pharma.qdt")),
                                  db::OpenMode::SharedReadOnly);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT co_name FROM super")).toString(),
              QStringLiteral("Apex Pharma"));
    EXPECT_TRUE(db->has_table(QStringLiteral("bills")));
}

TEST(CreateCompany, RefusesDuplicatesHostileNamesAndExistingFiles) {
    qb::testing::TempProgramDir dir;
    qb::testing::make_template(dir);
    touch(dir.file(QStringLiteral("hidden.qdt")));
    struct Case {
        const char* name;
        CreateResult::Status status;
    } cases[] = {
        {" apex ", CreateResult::Status::Duplicate},
        {"APEX", CreateResult::Status::Duplicate},
        {"../x", CreateResult::Status::UnsafeName},
        {"a/b", CreateResult::Status::UnsafeName},
        {"a\\b", CreateResult::Status::UnsafeName},
        {"..", CreateResult::Status::UnsafeName},
        {"", CreateResult::Status::UnsafeName},
        {"what?", CreateResult::Status::UnsafeName},
        {"Hidden", CreateResult::Status::FileExists},
        {"Qorbel", CreateResult::Status::FileExists},
    };
    for (const auto& c : cases) {
        const CreateResult r =
            create_company(dir.path(), QString::fromLatin1(c.name), {QStringLiteral("Apex")});
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_FALSE(r.message.isEmpty()) << c.name;
    }
    EXPECT_EQ(create_company(dir.path(), QStringLiteral(" apex "), {QStringLiteral("Apex")}).title,
              QStringLiteral(" Quorbel"));
    // Nothing appeared anywhere but the files the test made.
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("Qorb.qdt"), QStringLiteral("hidden.qdt")}));
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("../x.qdt"))));
    EXPECT_EQ(QFile(dir.file(QStringLiteral("hidden.qdt"))).size(), 0);
}
