/*
 * Creates the files the program works with: scratch databases for each running process, and a
 * complete program directory at setup. Both are built under a temporary name and renamed into
 * place when finished, so a reader never meets a half-made result. scratch_db_path reports failure
 * by throwing DbError, while lay_out_program_dir and grant_rights return the reason as text, empty
 * on success. grant_rights works on the rights file that the setup has made.
 */
#include "core/program_dir.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QtMath>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/db/database.h"
#include "core/password.h"
#include "core/schema/schema.h"
#include "core/schema/template.h"

namespace qb {

namespace {

const std::vector<schema::Table>& scratch_tables(ScratchDb which) {
    switch (which) {
        case ScratchDb::Report:
            return schema::report_tables();
        case ScratchDb::Orders:
            return schema::orders_tables();
        case ScratchDb::LedgerView:
            return schema::ledger_view_tables();
        default:
            return schema::temp_tables();
    }
}

// Makes the host name usable as part of a folder name: "PC 1.shop" becomes "PC_1_shop".
QString safe_host_name() {
    QString host = QSysInfo::machineHostName();
    QString out;
    for (QChar c : host) out += (c.isLetterOrNumber() || c == u'-' || c == u'_') ? c : QChar(u'_');
    return out.isEmpty() ? QStringLiteral("station") : out;
}

}  // namespace

QString scratch_file_name(ScratchDb which) {
    switch (which) {
        case ScratchDb::Report:
            return QStringLiteral("report.mdb");
        case ScratchDb::Orders:
            return QStringLiteral("orders.mdb");
        case ScratchDb::LedgerView:
            return QStringLiteral("ledger_view.mdb");
        default:
            return QStringLiteral("temp.mdb");
    }
}

// A process id is unique on one machine only, so the host name is added for stations that share a
// program directory.
QString scratch_dir(const QString& program_dir) {
    return QDir(program_dir)
        .filePath(QStringLiteral("scratch/%1-%2")
                      .arg(safe_host_name())
                      .arg(QCoreApplication::applicationPid()));
}

QString scratch_db_path(const QString& program_dir, ScratchDb which) {
    const QString dir = scratch_dir(program_dir);
    const QString path = QDir(dir).filePath(scratch_file_name(which));
    // A file from an earlier call is returned with its contents; the tables are created only the
    // first time.
    if (QFileInfo::exists(path)) return path;
    if (!QDir().mkpath(dir))
        throw db::DbError(QStringLiteral("cannot make the folder ") + dir, QString(), 14, 14);
    // Made under a temporary name and moved in whole, so a half-made file is never used.
    const QString part = path + QStringLiteral(".part");
    // Clears what an interrupted run may have left under the temporary name.
    QFile::remove(part);
    // The handle is dropped at once so that the database is closed before the file is renamed.
    schema::create_database(part, scratch_tables(which)).reset();
    // QFile::rename does not overwrite. If it fails because the file has appeared in the meantime,
    // that file is used and only the part is removed.
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        if (!QFileInfo::exists(path))
            throw db::DbError(QStringLiteral("cannot make ") + path, QString(), 14, 14);
    }
    return path;
}

// Builds a one-second tone as a WAV file in memory: a 44-byte header, then 22050 mono samples of
// 16 bits, 44144 bytes in all.
QByteArray splash_wave() {
    constexpr int rate = 22050;
    constexpr int samples = rate;  // one second
    constexpr double tone = 880.0;
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // RIFF is little-endian, while QDataStream writes big-endian unless told otherwise.
    s.setByteOrder(QDataStream::LittleEndian);
    const quint32 data_bytes = samples * 2;
    // writeRawData puts down the four letters alone; streaming the text with << would add a length
    // in front.
    s.writeRawData("RIFF", 4);
    // The size field leaves out the first 8 bytes of the file: 36 more header bytes plus 44100 of
    // data give 44136.
    s << quint32(36 + data_bytes);
    s.writeRawData("WAVE", 4);
    s.writeRawData("fmt ", 4);
    // The format chunk in order: its length of 16, PCM, one channel, samples per second, bytes per
    // second (44100), bytes per sample frame, bits per sample.
    s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
      << quint16(16);
    s.writeRawData("data", 4);
    s << data_bytes;
    for (int i = 0; i < samples; ++i) {
        // A short fade in and out keeps the tone from clicking.
        const double edge = qMin(1.0, qMin(i, samples - i) / (rate * 0.05));
        // edge rises from 0 to 1 over the first 1102.5 samples and falls the same way at the end.
        // The factor 0.4 keeps the peak near 13107 out of 32767.
        const double v = 0.4 * edge * qSin(2.0 * M_PI * tone * i / rate);
        s << qint16(qRound(v * 32767.0));
    }
    return out;
}

namespace {

// A folder beside the program directory, hidden and uniquely named, in which
// a setup builds everything before it is moved into place. Removed again
// unless released.
class StagingDir {
  public:
    StagingDir(const QString& parent, const QString& name) {
        // mkdir fails on a name that is already taken, so a folder made by another setup is never
        // shared. After 100 failures path_ stays empty, and the caller has to check for that.
        for (int attempt = 0; attempt < 100 && path_.isEmpty(); ++attempt) {
            const QString p = QDir(parent).filePath(
                QStringLiteral(".%1.setup-%2")
                    .arg(name)
                    .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
            if (QDir().mkdir(p)) path_ = p;
        }
    }
    ~StagingDir() {
        if (!path_.isEmpty()) QDir(path_).removeRecursively();
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    StagingDir(const StagingDir&) = delete;
    StagingDir& operator=(const StagingDir&) = delete;
    const QString& path() const { return path_; }
    void release() { path_.clear(); }

  private:
    QString path_;
};

}  // namespace

// All checks on the password and the target come before the first write. From the staging folder
// on, every early return lets the StagingDir destructor remove what was built; a parent folder
// made on the way stays.
QString lay_out_program_dir(const QString& dir, const QString& super_password,
                            const QString& layouts_dir,
                            const std::function<void(const QString&)>& after_step) {
    if (super_password.isEmpty()) return QStringLiteral("the super user's password is empty");
    const QFileInfo info(QDir::cleanPath(QDir(dir).absolutePath()));
    const QString final_path = info.absoluteFilePath();
    if (info.exists()) {
        if (!info.isDir()) return final_path + QStringLiteral(" exists and is not a folder");
        // Hidden and system entries count as well, so a single dot file is enough to refuse the
        // folder.
        if (!QDir(final_path)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                 .isEmpty())
            return QStringLiteral("%1 is not empty; nothing was changed").arg(final_path);
    }
    QStringList layouts;
    const QDir source(layouts_dir);
    // A missing layouts folder is no error; the directory is then laid out without layouts.
    if (!layouts_dir.isEmpty() && source.exists())
        layouts = source.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The folder's documentation is for developers, not for the program directory.
    layouts.removeIf(
        [](const QString& f) { return f.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive); });

    // Everything is made in a staging folder and moved into place whole, so an
    // interrupted setup never leaves a directory that looks laid out (nor a
    // template whose super user has no password yet).
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent)) return QStringLiteral("cannot make the folder ") + parent;
    // Staging beside the target keeps both on one file system, which the final rename needs.
    StagingDir staging(parent, info.fileName());
    if (staging.path().isEmpty()) return QStringLiteral("cannot make a folder in ") + parent;
    const QDir target(staging.path());
    // Called after each finished item. A std::exception thrown by after_step is caught below and
    // ends the setup with its text.
    auto made = [&](const QString& f) {
        if (after_step) after_step(f);
    };
    try {
        const QString qdt = target.filePath(schema::kTemplateFileName);
        schema::make_template(qdt);
        {
            // The inner block closes the template before the step is reported and long before the
            // folder is moved.
            auto db = db::Database::open(qdt, db::OpenMode::Exclusive);
            db->exec(QStringLiteral("UPDATE users SET password = ? WHERE userid = ?"),
                     {hash_password(super_password), schema::kSuperUserId});
        }
        made(schema::kTemplateFileName);
        schema::create_database(target.filePath(kRightsFileName), schema::rights_tables()).reset();
        made(kRightsFileName);
        {
            auto clock =
                schema::create_database(target.filePath(kClockFileName), schema::clock_tables());
            clock->exec(QStringLiteral("INSERT INTO emit (jkl) VALUES ('00:00')"));
        }
        made(kClockFileName);
        for (const QString& f : layouts) {
            if (!QFile::copy(source.filePath(f), target.filePath(f)))
                return QStringLiteral("cannot copy the layout ") + f;
            made(f);
        }
        QFile wave(target.filePath(kSplashFileName));
        // NewOnly refuses an existing file, so a layout of the same name makes the setup fail
        // instead of being overwritten. flush() is tested because write() may only have filled a
        // buffer.
        if (!wave.open(QIODevice::NewOnly) || wave.write(splash_wave()) < 0 || !wave.flush())
            return QStringLiteral("cannot write ") + kSplashFileName;
        wave.close();
        made(kSplashFileName);
        if (!target.mkdir(kBackupFolderName))
            return QStringLiteral("cannot make the folder ") + kBackupFolderName;
        made(kBackupFolderName);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // rename() also replaces an empty folder of that name.
    if (std::rename(QFile::encodeName(staging.path()).constData(),
                    QFile::encodeName(final_path).constData()) != 0)
        return QStringLiteral("cannot move the laid-out folder to %1: %2")
            .arg(final_path, QString::fromLocal8Bit(std::strerror(errno)));
    // The folder now lives under its final name, so the destructor must no longer act on the
    // staging path.
    staging.release();
    return QString();
}

// Replaces the row for this user and company instead of adding to it: rights held before but not
// named now are lost. An empty list grants every right.
QString grant_rights(const QString& program_dir, int user_id, int company_id,
                     const QStringList& rights) {
    const QString path = QDir(program_dir).filePath(kRightsFileName);
    if (!QFileInfo::exists(path)) return path + QStringLiteral(" does not exist");
    const QStringList& all = schema::rights_columns();
    QStringList chosen;
    for (const QString& r : rights) {
        auto it = std::find_if(all.begin(), all.end(), [&](const QString& c) {
            return c.compare(r, Qt::CaseInsensitive) == 0;
        });
        if (it == all.end()) return QStringLiteral("no such right: ") + r;
        // Keeps the column's own spelling, not the caller's, because the exact-case contains()
        // below would otherwise miss a right typed in other letters.
        chosen << *it;
    }
    if (rights.isEmpty()) chosen = all;
    try {
        auto db = db::Database::open(path, db::OpenMode::Exclusive);
        // The delete and the insert are committed together, so the user's old row does not go
        // without the new one.
        db::Transaction txn(*db);
        db->exec(QStringLiteral("DELETE FROM menu WHERE \"user\" = ? AND comid = ?"),
                 {user_id, company_id});
        QStringList cols{QStringLiteral("\"user\""), QStringLiteral("comid")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        db::Params values{user_id, company_id};
        // cols, marks and values must grow in step, since the values are bound by position. The
        // names put into the statement come from rights_columns(), never from the caller's text.
        for (const QString& c : all) {
            cols << u'"' + c + u'"';
            marks << QStringLiteral("?");
            // Rights that were not chosen are written as false, so the row states a value for each
            // column.
            values.push_back(chosen.contains(c));
        }
        db->exec(QStringLiteral("INSERT INTO menu (%1) VALUES (%2)")
                     .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
        txn.commit();
    } catch (const db::DbError& e) {
        return e.message();
    }
    return QString();
}

}  // namespace qb
