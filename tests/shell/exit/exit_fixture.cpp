/*
 * Builds a throwaway company on disk and points the program's shared state at it, so that the code
 * under test finds its files as it would after a login. Reads and writes made for the tests open a
 * connection for one statement and drop it on return, leaving the file free for others. A child
 * process plays the second station: hold() starts it and waits for its lock, release() ends it.
 * The shared state and the program-ended flag are global, so the fixtures have to live one after
 * another.
 */
#include "exit_fixture.h"

#include <QDir>
#include <stdexcept>

#include "core/db/database.h"
#include "core/module1.h"
#include "core/schema/schema.h"
#include "ui/program_end.h"
#include "support/company_fixture.h"

namespace qb::testing {

ExitFixture::ExitFixture(int user_id) {
    company = make_company(dir, QStringLiteral("Firm"));
    {
        // The scope closes the connection before a test locks or copies the file.
        auto db = db::Database::open(company, db::OpenMode::Shared);
        db->exec(QStringLiteral("UPDATE super SET co_name = 'MEDIPLUS PHARMA', password = '7'"));
        db->exec(
            QStringLiteral("INSERT INTO users (userid, user, password, logged) VALUES "
                           "(2, 'CLERK', '', 1), (3, 'NIGHT', '', 1)"));
        db->exec(
            QStringLiteral("INSERT INTO inventory (mcode, batch, a_sqty, t_sqty, t_fqty, "
                           "purchased) VALUES (1, 'B1', 10, 4, 1, 1), (2, 'B2', 20, 6, 0, 1)"));
        db->exec(
            QStringLiteral("INSERT INTO bills (op, inv_no_cash, medcode, sqty, mod) VALUES "
                           "(1, 1, 1, 2, 1), (1, 2, 2, 3, 1)"));
        db->exec(QStringLiteral("CREATE TABLE t (v TEXT)"));
    }
    rights = dir.file(QStringLiteral("report.sec"));
    {
        auto sec = schema::create_database(rights, schema::rights_tables());
        // The value 7 in comid matches the number written to super above.
        sec->exec(QStringLiteral("INSERT INTO menu (user, comid) VALUES (2, 7), (3, 7)"));
    }
    Module1& m = module1();
    m.company_name = QStringLiteral("Firm");
    m.data_file_path = company;
    m.user_id = user_id;
    m.user_name = user_id == 1 ? QStringLiteral("SUPER") : QStringLiteral("clerk");
    ui::reset_program_ended();
}

ExitFixture::~ExitFixture() {
    // The second station has to stop while the directory still exists; the members are destroyed
    // only after this body.
    release();
    ui::reset_program_ended();
}

QVariant ExitFixture::value(const QString& sql) const {
    auto db = db::Database::open(company, db::OpenMode::Shared);
    return db->scalar(sql);
}

QVariant ExitFixture::rights_value(const QString& sql) const {
    auto db = db::Database::open(rights, db::OpenMode::Shared);
    return db->scalar(sql);
}

void ExitFixture::exec(const QString& sql, const db::Params& params) const {
    auto db = db::Database::open(company, db::OpenMode::Shared);
    db->exec(sql, params);
}

bool ExitFixture::clerk_logged() const {
    return value(QStringLiteral("SELECT logged FROM users WHERE userid = 2")).toBool();
}

void ExitFixture::make_backup_folder() const { QDir(dir.path()).mkpath(QStringLiteral("backup")); }

void ExitFixture::hold(const QString& mode, int hold_ms, bool write) {
    // There is one holder at a time, so a second call ends the first lock.
    release();
    holder_ = std::make_unique<QProcess>();
    QStringList args{company, mode, QString::number(hold_ms)};
    if (write) args << QStringLiteral("write");
    holder_->start(QStringLiteral(LOCK_HOLDER), args);
    // The wait covers the start, then up to 10 seconds for output, then the word itself. Without
    // it a test could reach the file before the lock is in place.
    if (!holder_->waitForStarted() || !holder_->waitForReadyRead(10000) ||
        !holder_->readLine().startsWith("LOCKED"))
        throw std::runtime_error("the second station did not take its lock");
}

void ExitFixture::release() {
    if (!holder_) return;
    // A holder whose time has run out may already have ended by itself. Otherwise waiting after
    // kill() makes sure that the process, and its lock with it, is gone on return.
    if (holder_->state() != QProcess::NotRunning) {
        holder_->kill();
        holder_->waitForFinished();
    }
    holder_.reset();
}

}  // namespace qb::testing
