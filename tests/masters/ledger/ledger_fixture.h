/*
 * Gives a ledger test its own company database: set-up makes the file and publishes its path
 * through module1(), and each query helper opens a fresh shared connection, so a check reads what
 * was stored in the file.
 */
#pragma once
// A company file made from the template, named in the shared state.

#include <gtest/gtest.h>

#include "core/db/database.h"
#include "core/module1.h"
#include "support/company_fixture.h"

namespace qb::testing {

class LedgerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        file = make_company(dir, QStringLiteral("Ledger"));
        module1().data_file_path = file;
    }
    std::unique_ptr<db::Database> open() { return db::Database::open(file, db::OpenMode::Shared); }
    db::Row row(const QString& sql, const db::Params& p = {}) {
        auto r = open()->query_one(sql, p);
        // EXPECT does not end the test: a missing row is reported with its SQL, and the caller
        // goes on with an empty Row.
        EXPECT_TRUE(r.has_value()) << qPrintable(sql);
        return r.value_or(db::Row{});
    }
    db::Row group(const QString& name) {
        return row(QStringLiteral("SELECT * FROM ledger_grps WHERE Name = ?"), {name});
    }
    db::Row account(qint64 code) {
        return row(QStringLiteral("SELECT * FROM ledger_acts WHERE code = ?"), {code});
    }
    void exec(const QString& sql, const db::Params& p = {}) { open()->exec(sql, p); }

    TempProgramDir dir;
    QString file;
};

}  // namespace qb::testing
