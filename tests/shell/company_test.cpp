/*
 * Creates companies in temporary program directories and checks what ends up on disk: the new
 * file, its firm name, its number, and that refusals and failures leave nothing behind. The
 * template has to be in the directory before create_company is called, since the new file is made
 * from it. The names of existing companies are passed in as a list, while existing files and used
 * numbers are found in the directory itself. The last test carries a company's number on into the
 * rights file and logs in, check_user filling the user that finish_login then tests for rights.
 */
#include "shell/company.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>

#include "core/db/database.h"
#include "core/password.h"
#include "core/program_dir.h"
#include "core/schema/schema.h"
#include "shell/login.h"
#include "shell/messages.h"
#include "station/messages.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

using namespace qb;
using namespace qb::shell;

namespace {
// Makes an empty file, or empties one that exists. The QFile closes it on return.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Hidden files are included so that a leftover whose name starts with a dot is noticed too.
// Sorting makes the result comparable with a fixed list.
QStringList files_in(const QString& dir) {
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
}

// Files of this process may not grow past `bytes` while it lives: a full disk.
class DiskFull {
  public:
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default kills the process. Ignoring it
    // first makes the write fail with an error instead, as a full disk would. Only the soft limit
    // is lowered, because an ordinary process could not raise a lowered hard limit again.
    explicit DiskFull(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &was_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit small = was_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Undoes the steps in reverse, so the signal is ignored for as long as the small limit holds.
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &was_);
        signal(SIGXFSZ, old_handler_);
    }

  private:
    rlimit was_{};
    sighandler_t old_handler_;
};
}  // namespace

TEST(CompanyName, TypedNamesComeOutInTitleCase) {
    EXPECT_EQ(company_name_as_typed(QStringLiteral("CITY MEDICAL STORES")),
              QStringLiteral("City Medical Stores"));
    // A letter after a dot starts a new word just as one after a space does. The next case shows
    // that a name ending in a space comes back unchanged, "abc " and not "Abc ".
    EXPECT_EQ(company_name_as_typed(QStringLiteral("sri.ram")), QStringLiteral("Sri.Ram"));
    EXPECT_EQ(company_name_as_typed(QStringLiteral("abc ")), QStringLiteral("abc "));
}

TEST(CreateCompany, MakesTheFileFromTheTemplateWithTheFirmName) {
    qb::testing::TempProgramDir dir;
    qb::testing::make_template(dir);
    const NewCompany r = create_company(dir.path(), QStringLiteral("  Apex Pharma "), {});
    ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
    EXPECT_FALSE(r.outcome.has_message());
    EXPECT_EQ(r.company, QStringLiteral("Apex Pharma"));
    EXPECT_EQ(r.outcome.code, 1);
    // The trimmed name is used for the file, for the returned company and for co_name inside it.
    auto db = db::open_with_retry(dir.file(QStringLiteral("Apex Pharma.qdt")),
                                  db::OpenMode::SharedReadOnly);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT co_name FROM super")).toString(),
              QStringLiteral("Apex Pharma"));
    // The bills table shows that the template's tables came along.
    EXPECT_TRUE(db->has_table(QStringLiteral("bills")));
}

TEST(CreateCompany, RefusesDuplicatesHostileNamesAndExistingFiles) {
    qb::testing::TempProgramDir dir;
    qb::testing::make_template(dir);
    touch(dir.file(QStringLiteral("hidden.qdt")));
    struct Case {
        const char* name;
        const QString& message;
    } cases[] = {
        {" apex ", text::kDuplicateCompany},          {"APEX", text::kDuplicateCompany},
        {"../x", station::text::kInvalidCompanyName}, {"a/b", station::text::kInvalidCompanyName},
        {"a\\b", station::text::kInvalidCompanyName}, {"..", station::text::kInvalidCompanyName},
        {"", station::text::kInvalidCompanyName},     {"what?", station::text::kInvalidCompanyName},
        {"Hidden", text::kCompanyFileExists},         {"Qorbel", text::kCompanyFileExists},
    };
    for (const auto& c : cases) {
        // Every case gets the same list with Apex alone, so only the first two can be duplicates,
        // found without regard to case or outer spaces. "Hidden" is not in the list and is refused
        // because hidden.qdt lies in the directory, again whatever the case.
        const NewCompany r =
            create_company(dir.path(), QString::fromLatin1(c.name), {QStringLiteral("Apex")});
        EXPECT_FALSE(r.outcome.ok) << c.name;
        EXPECT_EQ(r.outcome.message.text, c.message) << c.name;
    }
    // A duplicate asks with OK and Cancel under the product's own title; the
    // other refusals are critical.
    const msg::Message duplicate =
        create_company(dir.path(), QStringLiteral(" apex "), {QStringLiteral("Apex")})
            .outcome.message;
    EXPECT_EQ(duplicate.title, QStringLiteral(" Quorbel"));
    EXPECT_EQ(duplicate.buttons, msg::Buttons::OkCancel);
    EXPECT_EQ(duplicate.icon, msg::Icon::None);
    const msg::Message unsafe =
        create_company(dir.path(), QStringLiteral("a/b"), {}).outcome.message;
    EXPECT_EQ(unsafe.title, QStringLiteral("Quorbel : INVALID DATA"));
    EXPECT_EQ(unsafe.buttons, msg::Buttons::Ok);
    EXPECT_EQ(unsafe.icon, msg::Icon::Critical);
    // Nothing appeared anywhere but the files the test made.
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    // The default sort is by character code, so the capital Q comes before the small h.
    EXPECT_EQ(files, (QStringList{QStringLiteral("Qorb.qdt"), QStringLiteral("hidden.qdt")}));
    // The name "../x" would have put its file one directory up, outside the listing above.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("../x.qdt"))));
    // The file was made empty, so any size above 0 would mean the template had been copied over
    // it.
    EXPECT_EQ(QFile(dir.file(QStringLiteral("hidden.qdt"))).size(), 0);
}

TEST(CreateCompany, AFailureRemovesWhatItMadeAndSaysWhy) {
    qb::testing::TempProgramDir dir;
    qb::testing::make_template(dir);
    NewCompany full;
    {
        // The inner block ends the limit before the checks and before the next company is tried.
        // The limit of 16 KiB lets the copy begin but not finish, so there is a partial file to
        // remove.
        DiskFull disk(16 * 1024);
        full = create_company(dir.path(), QStringLiteral("Apex"), {});
    }
    EXPECT_FALSE(full.outcome.ok);
    EXPECT_TRUE(
        full.outcome.message.text.startsWith(QStringLiteral("THE COMPANY COULD NOT BE CREATED: ")));
    // The fixed text before the reason is 34 characters long, counting the space after the colon.
    EXPECT_GT(full.outcome.message.text.size(), 34) << "the reason follows";
    EXPECT_EQ(files_in(dir.path()), QStringList{QStringLiteral("Qorb.qdt")});

    // With .qdt the file name would have 254 characters. It is refused with its own message
    // instead of the general one for a failed creation.
    const NewCompany long_name = create_company(dir.path(), QString(250, u'a'), {});
    EXPECT_EQ(long_name.outcome.message.text, station::text::kCompanyNameTooLong);
    EXPECT_EQ(files_in(dir.path()), QStringList{QStringLiteral("Qorb.qdt")});
    EXPECT_TRUE(station::list_companies(dir.path()).isEmpty());
}

// Rights rows are keyed on user id and company number, and user ids restart in
// each company file: a grant for one company must not let anyone into another.
TEST(CreateCompany, EachCompanyGetsItsOwnNumberAndAGrantIsForThatCompanyAlone) {
    qb::testing::TempProgramDir dir;
    qb::testing::make_template(dir);
    // reset() drops the returned connection at once, so the rights file is free for the calls that
    // follow.
    schema::create_database(dir.file(kRightsFileName), schema::rights_tables()).reset();
    for (const char* name : {"Apex", "Bolt"}) {
        // The list of existing names is empty both times, so the second company can get number 2
        // only from what is already in the directory.
        const NewCompany r = create_company(dir.path(), QString::fromLatin1(name), {});
        ASSERT_TRUE(r.outcome.ok) << r.outcome.message.text.toStdString();
        auto db = db::open_with_retry(station::company_file(dir.path(), r.company),
                                      db::OpenMode::Exclusive);
        // Both files get the same clerk with the same id and password. Only the company number can
        // then tell the two logins apart.
        db->exec(QStringLiteral("INSERT INTO users (userid, \"user\", password, logged) "
                                "VALUES (2, 'clerk', ?, 0)"),
                 {hash_password(QStringLiteral("pw"))});
    }
    const auto apex = find_company(dir.path(), QStringLiteral(" APEX"));
    const auto bolt = find_company(dir.path(), QStringLiteral("bolt"));
    ASSERT_TRUE(apex && bolt);
    EXPECT_EQ(apex->number, 1);
    EXPECT_EQ(bolt->number, 2);
    // A company is found by its number typed as text as well as by its name.
    EXPECT_EQ(find_company(dir.path(), QStringLiteral("2"))->name, u"Bolt");
    EXPECT_FALSE(find_company(dir.path(), QStringLiteral("3")));
    // An empty string means the grant was stored. The row is for user 2 in company 1; nothing is
    // stored for user 2 in company 2.
    ASSERT_EQ(grant_rights(dir.path(), 2, apex->number), QString());

    // Returns the message of whichever step stopped the login, or an empty string when both went
    // through. The name is typed in capitals, so it has to match "clerk" without case.
    auto log_in = [&](const QString& company) {
        CheckedUser u;
        const QString file = station::company_file(dir.path(), company);
        LoginOutcome o = check_user(file, QStringLiteral("CLERK"), QStringLiteral("pw"), u);
        if (!o.ok) return o.message.text;
        return finish_login(
                   file, dir.path(), u, [] { return true; }, module1())
            .message.text;
    };
    EXPECT_EQ(log_in(QStringLiteral("Apex")), QString());
    EXPECT_EQ(log_in(QStringLiteral("Bolt")), text::kNoRights);

    // A company made later keeps clear of every number that keys a rights row.
    ASSERT_EQ(grant_rights(dir.path(), 2, 9), QString());
    // The companies hold 1 and 2, but a rights row names 9, so the next number is 10. With 3 the
    // count would in time reach 9, and that company would start with someone else's grant.
    EXPECT_EQ(next_company_number(dir.path()), 10);
}
