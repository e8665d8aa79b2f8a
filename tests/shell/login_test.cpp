#include "shell/login.h"

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/password.h"
#include "core/schema/schema.h"
#include "held_file.h"
#include "shell/messages.h"
#include "support/company_fixture.h"
#include "support/temp_dir.h"

using namespace qb;
using namespace qb::shell;

namespace {

class LoginTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = qb::testing::make_company(dir_, QStringLiteral("City Medicals"));
        auto db = db::open_with_retry(file_, db::OpenMode::Exclusive);
        db->exec(QStringLiteral("UPDATE users SET password = ?, logged = 0 WHERE userid = 1"),
                 {hash_password(QStringLiteral("Boss1"))});
        db->exec(QStringLiteral("INSERT INTO users (userid, \"user\", password, logged) "
                                "VALUES (2, 'clerk', ?, 0)"),
                 {hash_password(QStringLiteral("Secret"))});
        db->exec(
            QStringLiteral("UPDATE super SET password = '7', pasword_tax = '4', "
                           "max_cash_bno = 0"));
        db->close();
        sec_ = schema::create_database(dir_.file(QStringLiteral("report.sec")),
                                       schema::rights_tables());
        sec_->exec(QStringLiteral("INSERT INTO menu (\"user\", comid) VALUES (2, 7)"));
        sec_.reset();
    }
    void exec(const QString& sql, const db::Params& p = {}) {
        auto db = db::open_with_retry(file_, db::OpenMode::Exclusive);
        db->exec(sql, p);
    }
    QVariant scalar(const QString& sql, const db::Params& p = {}) {
        auto db = db::open_with_retry(file_, db::OpenMode::SharedReadOnly);
        return db->scalar(sql, p);
    }
    // The whole OK press; `second` answers the second-login question.
    LoginOutcome login(const QString& name, const QString& password, bool second = false,
                       bool* asked = nullptr) {
        CheckedUser u;
        LoginOutcome o = check_user(file_, name, password, u);
        if (!o.ok) return o;
        return finish_login(
            file_, dir_.path(), u,
            [&] {
                if (asked) *asked = true;
                return second;
            },
            module1());
    }
    qb::testing::TempProgramDir dir_;
    QString file_;
    std::unique_ptr<db::Database> sec_;
};

}  // namespace

TEST_F(LoginTest, RefusalsCarryTheirMessageAndTitle) {
    struct Case {
        const char* name;
        const char* password;
        const QString& message;
        LoginFocus focus;
    } cases[] = {
        {"CLERK", "wrong", text::kInvalidPassword, LoginFocus::Password},
        {"CLERK", "secret", text::kInvalidPassword, LoginFocus::Password},
        {"NOBODY", "Secret", text::kInvalidUserName, LoginFocus::UserList},
    };
    for (const auto& c : cases) {
        const LoginOutcome o = login(QString::fromLatin1(c.name), QString::fromLatin1(c.password));
        EXPECT_FALSE(o.ok) << c.name << c.password;
        EXPECT_EQ(o.focus, c.focus) << c.name << c.password;
        EXPECT_EQ(o.message.text, c.message);
        EXPECT_EQ(o.message.title, QStringLiteral("Quorbel : INVALID DATA"));
        EXPECT_EQ(o.message.icon, msg::Icon::Critical);
        EXPECT_EQ(module1().user_id, 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT logged FROM users WHERE userid = 2")).toInt(), 0);
}

TEST_F(LoginTest, AClerkIsMatchedWithoutCaseMarkedAndGetsTheSettings) {
    const LoginOutcome o = login(QStringLiteral("CLERK"), QStringLiteral("Secret"));
    ASSERT_TRUE(o.ok) << o.message.text.toStdString();
    const Module1& m = module1();
    EXPECT_EQ(m.user_id, 2);
    EXPECT_EQ(m.user_name, QStringLiteral("clerk"));
    EXPECT_EQ(m.company_id, 7);
    EXPECT_EQ(m.vat_regime, 2);
    EXPECT_EQ(m.max_bill_items, 20);
    EXPECT_EQ(m.tips_text, text::kTips);
    ASSERT_TRUE(m.rights_row.has_value());
    EXPECT_EQ(scalar(QStringLiteral("SELECT logged FROM users WHERE userid = 2")).toInt(), 1);
}

TEST_F(LoginTest, ASecondLoginAsksAndNoKeepsHimOutWhileTheSuperUserIsNeverAsked) {
    exec(QStringLiteral("UPDATE users SET logged = 1"));
    bool asked = false;
    LoginOutcome o = login(QStringLiteral("CLERK"), QStringLiteral("Secret"), false, &asked);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(o.ok);
    EXPECT_FALSE(o.has_message());
    EXPECT_EQ(o.focus, LoginFocus::UserList);
    EXPECT_EQ(module1().user_id, 0);

    asked = false;
    o = login(QStringLiteral("CLERK"), QStringLiteral("Secret"), true, &asked);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(scalar(QStringLiteral("SELECT logged FROM users WHERE userid = 2")).toInt(), 1);

    asked = false;
    const QString super_name =
        scalar(QStringLiteral("SELECT \"user\" FROM users WHERE userid = 1")).toString();
    o = login(super_name.toUpper(), QStringLiteral("Boss1"), false, &asked);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(module1().user_id, 1);
}

TEST_F(LoginTest, TheSecondLoginQuestionLeavesTheFileFreeAndAMarkClearedMeanwhileIsSetAgain) {
    exec(QStringLiteral("UPDATE users SET logged = 1"));
    CheckedUser u;
    ASSERT_TRUE(check_user(file_, QStringLiteral("CLERK"), QStringLiteral("Secret"), u).ok);
    bool opened = false;
    const LoginOutcome o = finish_login(
        file_, dir_.path(), u,
        [&] {
            // Another station, while the question is open: one try must get the file.
            db::RetryPolicy once;
            once.max_tries = 1;
            once.on_busy = [](int) {};
            once.on_cleared = [] {};
            auto other = db::open_with_retry(file_, db::OpenMode::Exclusive, once);
            opened = other != nullptr;
            if (other) other->exec(QStringLiteral("UPDATE users SET logged = 0"));
            return true;
        },
        module1());
    EXPECT_TRUE(opened);
    ASSERT_TRUE(o.ok) << o.message.text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT logged FROM users WHERE userid = 2")).toInt(), 1);
}

TEST_F(LoginTest, WithoutARightsRowAClerkIsTurnedAwayAndUnmarked) {
    for (bool remove_file : {false, true}) {
        if (remove_file) {
            QFile::remove(dir_.file(QStringLiteral("report.sec")));
        } else {
            auto sec = db::open_with_retry(dir_.file(QStringLiteral("report.sec")),
                                           db::OpenMode::Exclusive);
            sec->exec(QStringLiteral("DELETE FROM menu"));
        }
        const LoginOutcome o = login(QStringLiteral("CLERK"), QStringLiteral("Secret"));
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message.text, text::kNoRights);
        EXPECT_EQ(o.message.title, QStringLiteral("Quorbel : SECURITY CHECK."));
        EXPECT_EQ(o.focus, LoginFocus::EndProgram);
        EXPECT_EQ(scalar(QStringLiteral("SELECT logged FROM users WHERE userid = 2")).toInt(), 0);
    }
    // The super user needs no row.
    const QString super_name =
        scalar(QStringLiteral("SELECT \"user\" FROM users WHERE userid = 1")).toString();
    EXPECT_TRUE(login(super_name, QStringLiteral("Boss1")).ok);
}

TEST_F(LoginTest, VatRegimeAndItemsPerBillFromTheSettings) {
    struct Case {
        QVariant tax;
        const char* stored;
        int regime;
        int items;
        int expected_items;
    } cases[] = {
        {QStringLiteral("0"), "4", 2, 0, 20},  {QStringLiteral(""), "4", 2, 35, 35},
        {QStringLiteral("5"), "5", 22, 0, 20}, {QStringLiteral("6"), "6", 222, 35, 35},
        {QVariant(), "4", 2, 0, 20},
    };
    for (const auto& c : cases) {
        reset_module1();
        exec(QStringLiteral("UPDATE super SET pasword_tax = ?, max_cash_bno = ?"),
             {c.tax, c.items});
        exec(QStringLiteral("UPDATE users SET logged = 0"));
        ASSERT_TRUE(login(QStringLiteral("CLERK"), QStringLiteral("Secret")).ok);
        EXPECT_EQ(module1().vat_regime, c.regime);
        EXPECT_EQ(module1().max_bill_items, c.expected_items);
        EXPECT_EQ(scalar(QStringLiteral("SELECT pasword_tax FROM super")).toString(),
                  QString::fromLatin1(c.stored));
    }
}

TEST_F(LoginTest, AClearTextPasswordOfAnOlderFileBecomesAHashAtItsFirstLogin) {
    exec(QStringLiteral("UPDATE users SET password = 'plain' WHERE userid = 2"));
    EXPECT_EQ(login(QStringLiteral("CLERK"), QStringLiteral("Plain")).message.text,
              text::kInvalidPassword);
    EXPECT_EQ(scalar(QStringLiteral("SELECT password FROM users WHERE userid = 2")).toString(),
              QStringLiteral("plain"));
    ASSERT_TRUE(login(QStringLiteral("CLERK"), QStringLiteral("plain")).ok);
    const QString stored =
        scalar(QStringLiteral("SELECT password FROM users WHERE userid = 2")).toString();
    EXPECT_TRUE(is_password_hash(stored));
    EXPECT_TRUE(verify_password(stored, QStringLiteral("plain")));
    exec(QStringLiteral("UPDATE users SET logged = 0"));
    EXPECT_TRUE(login(QStringLiteral("CLERK"), QStringLiteral("plain")).ok);
}

TEST_F(LoginTest, AnEmptyStoredPasswordIsNeverACredential) {
    exec(QStringLiteral("UPDATE users SET password = ''"));
    for (const char* name : {"SUPER", "CLERK"})
        EXPECT_EQ(login(QString::fromLatin1(name), QString()).message.text, text::kInvalidPassword)
            << name;
}

TEST(LoginCaption, ReadsAsTheMakerRunningForTheCompany) {
    EXPECT_EQ(
        main_window_caption(QStringLiteral("City Medicals"), QStringLiteral("clerk"),
                            QDate(2010, 4, 5)),
        QStringLiteral("Zandrik running for City Medicals. USER :CLERK.  05 Monday, April, 2010"));
}

TEST(LoginSettings, MissingFieldsOfAnOlderRecordHaveTheirFixedReadings) {
    // A record without the newer fields: three read as set, two as clear.
    db::Row old(std::make_shared<QStringList>(
                    QStringList{QStringLiteral("sales_tax"), QStringLiteral("max_cash_bno")}),
                {3, 0});
    Module1 m;
    apply_settings(old, m);
    EXPECT_EQ(m.tax_mode, 3);
    EXPECT_EQ(m.max_bill_items, 20);
    EXPECT_EQ(m.mrp_basis, kTrue);
    EXPECT_EQ(m.wholesale_layout, kTrue);
    EXPECT_EQ(m.no_tax_on, kTrue);
    EXPECT_EQ(m.batch_list_on, kFalse);
    EXPECT_EQ(m.restrict_vat, kFalse);
}

TEST_F(LoginTest, AFileHeldElsewhereThroughEveryTryHandsOverToTheRepair) {
    qb::testing::HeldFile holder(file_);
    ASSERT_TRUE(holder.held());
    db::RetryPolicy few;
    few.max_tries = 3;
    const LoginLoad held = load_login(file_, few);
    EXPECT_FALSE(held.outcome.ok);
    EXPECT_EQ(held.outcome.focus, LoginFocus::Repair);
    EXPECT_FALSE(held.outcome.has_message());
    EXPECT_TRUE(held.users.empty());
    holder.release();
    const LoginLoad free = load_login(file_, few);
    EXPECT_TRUE(free.outcome.ok);
    EXPECT_EQ(free.users.size(), 2u);
}
