#include "core/program_dir.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtMath>

#include "core/db/database.h"
#include "core/password.h"
#include "core/schema/schema.h"
#include "core/schema/template.h"

namespace qb {

namespace {

const std::vector<schema::Table>& scratch_tables(ScratchDb which) {
    switch (which) {
        case ScratchDb::Report: return schema::report_tables();
        case ScratchDb::Orders: return schema::orders_tables();
        default: return schema::temp_tables();
    }
}

QString safe_host_name() {
    QString host = QSysInfo::machineHostName();
    QString out;
    for (QChar c : host)
        out += (c.isLetterOrNumber() || c == u'-' || c == u'_') ? c : QChar(u'_');
    return out.isEmpty() ? QStringLiteral("station") : out;
}

}  // namespace

QString scratch_file_name(ScratchDb which) {
    switch (which) {
        case ScratchDb::Report: return QStringLiteral("report.mdb");
        case ScratchDb::Orders: return QStringLiteral("orders.mdb");
        default: return QStringLiteral("temp.mdb");
    }
}

QString scratch_dir(const QString& program_dir) {
    return QDir(program_dir).filePath(QStringLiteral("scratch/%1-%2")
                                          .arg(safe_host_name())
                                          .arg(QCoreApplication::applicationPid()));
}

QString scratch_db_path(const QString& program_dir, ScratchDb which) {
    const QString dir = scratch_dir(program_dir);
    const QString path = QDir(dir).filePath(scratch_file_name(which));
    if (QFileInfo::exists(path)) return path;
    if (!QDir().mkpath(dir))
        throw db::DbError(QStringLiteral("cannot make the folder ") + dir, QString(), 14, 14);
    // Made under a temporary name and moved in whole, so a half-made file is never used.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    schema::create_database(part, scratch_tables(which)).reset();
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        if (!QFileInfo::exists(path))
            throw db::DbError(QStringLiteral("cannot make ") + path, QString(), 14, 14);
    }
    return path;
}

QByteArray splash_wave() {
    constexpr int rate = 22050;
    constexpr int samples = rate;  // one second
    constexpr double tone = 880.0;
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    const quint32 data_bytes = samples * 2;
    s.writeRawData("RIFF", 4);
    s << quint32(36 + data_bytes);
    s.writeRawData("WAVE", 4);
    s.writeRawData("fmt ", 4);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
      << quint16(16);
    s.writeRawData("data", 4);
    s << data_bytes;
    for (int i = 0; i < samples; ++i) {
        // A short fade in and out keeps the tone from clicking.
        const double edge = qMin(1.0, qMin(i, samples - i) / (rate * 0.05));
        const double v = 0.4 * edge * qSin(2.0 * M_PI * tone * i / rate);
        s << qint16(qRound(v * 32767.0));
    }
    return out;
}

QString lay_out_program_dir(const QString& dir, const QString& super_password,
                            const QString& layouts_dir) {
    if (super_password.isEmpty()) return QStringLiteral("the super user's password is empty");
    QDir target(dir);
    QStringList files{schema::kTemplateFileName, kRightsFileName, kClockFileName, kSplashFileName};
    QStringList layouts;
    const QDir source(layouts_dir);
    if (!layouts_dir.isEmpty() && source.exists())
        layouts = source.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The folder's documentation is for developers, not for the program directory.
    layouts.removeIf([](const QString& f) { return f.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive); });
    files << layouts;
    for (const QString& f : files)
        if (QFileInfo::exists(target.filePath(f)))
            return QStringLiteral("%1 already exists; nothing was changed").arg(target.filePath(f));
    if (!QDir().mkpath(dir)) return QStringLiteral("cannot make the folder ") + dir;

    QStringList made;
    auto undo = [&] {
        for (const QString& f : made) QFile::remove(target.filePath(f));
    };
    try {
        const QString qdt = target.filePath(schema::kTemplateFileName);
        made << schema::kTemplateFileName;
        schema::make_template(qdt);
        {
            auto db = db::Database::open(qdt, db::OpenMode::Exclusive);
            db->exec(QStringLiteral("UPDATE users SET password = ? WHERE userid = ?"),
                     {hash_password(super_password), schema::kSuperUserId});
        }
        made << kRightsFileName;
        schema::create_database(target.filePath(kRightsFileName), schema::rights_tables()).reset();
        made << kClockFileName;
        {
            auto clock = schema::create_database(target.filePath(kClockFileName), schema::clock_tables());
            clock->exec(QStringLiteral("INSERT INTO emit (jkl) VALUES ('00:00')"));
        }
    } catch (const std::exception& e) {
        undo();
        return QString::fromUtf8(e.what());
    }
    for (const QString& f : layouts) {
        made << f;
        if (!QFile::copy(source.filePath(f), target.filePath(f))) {
            undo();
            return QStringLiteral("cannot copy the layout ") + f;
        }
    }
    made << kSplashFileName;
    QFile wave(target.filePath(kSplashFileName));
    if (!wave.open(QIODevice::NewOnly) || wave.write(splash_wave()) < 0) {
        undo();
        return QStringLiteral("cannot write ") + kSplashFileName;
    }
    return QString();
}

QString grant_rights(const QString& program_dir, int user_id, int company_id, const QStringList& rights) {
    const QString path = QDir(program_dir).filePath(kRightsFileName);
    if (!QFileInfo::exists(path)) return path + QStringLiteral(" does not exist");
    const QStringList& all = schema::rights_columns();
    QStringList chosen;
    for (const QString& r : rights) {
        auto it = std::find_if(all.begin(), all.end(), [&](const QString& c) {
            return c.compare(r, Qt::CaseInsensitive) == 0;
        });
        if (it == all.end()) return QStringLiteral("no such right: ") + r;
        chosen << *it;
    }
    if (rights.isEmpty()) chosen = all;
    try {
        auto db = db::Database::open(path, db::OpenMode::Exclusive);
        db::Transaction txn(*db);
        db->exec(QStringLiteral("DELETE FROM menu WHERE \"user\" = ? AND comid = ?"), {user_id, company_id});
        QStringList cols{QStringLiteral("\"user\""), QStringLiteral("comid")};
        QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
        db::Params values{user_id, company_id};
        for (const QString& c : all) {
            cols << u'"' + c + u'"';
            marks << QStringLiteral("?");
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
