#include "shell/repair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/db/database.h"
#include "shell/messages.h"

namespace qb::shell {

QString safety_copy_path(const QString& program_dir) {
    return QDir(program_dir).filePath(QStringLiteral("backup/corrupted"));
}

namespace {

QString quote(const QString& name) {
    QString n = name;
    n.replace(QChar(u'"'), QStringLiteral("\"\""));
    return QStringLiteral("\"") + n + QStringLiteral("\"");
}

// True when `sql`, read from the damaged file, is one CREATE TABLE, CREATE
// INDEX or CREATE VIEW statement and nothing more. The text comes from a file
// that may have been made to harm: anything else is never run.
bool is_single_create(db::Database& db, const QString& sql) {
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+(TABLE|(UNIQUE\\s+)?INDEX|VIEW)\\s"),
        QRegularExpression::CaseInsensitiveOption);
    return create.match(sql).hasMatch() && db.is_single_statement(sql);
}

// Recreates one object of the damaged file's schema, when it is a single
// CREATE statement; false when it was refused or failed.
bool recreate(db::Database& out, const QString& sql) {
    if (!is_single_create(out, sql)) return false;
    try {
        out.exec(sql);
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

// Copies every table that can be read, row by row where a table is damaged.
// The schema is recreated while the damaged file is not attached, so no
// statement from it can reach that file.
void salvage_into(const QString& damaged, const QString& fresh) {
    auto out = db::Database::create(fresh);
    db::Rows objects;
    {
        auto in = db::Database::open(damaged, db::OpenMode::Shared);
        objects = in->query(QStringLiteral(
            "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE "
            "'sqlite_%' ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 ELSE 2 END"));
    }
    auto is_table = [](const db::Row& o) {
        return o.text(QStringLiteral("type")) == QStringLiteral("table");
    };
    QStringList tables;
    for (const db::Row& o : objects)
        if (is_table(o) && recreate(*out, o.text(QStringLiteral("sql"))))
            tables << o.text(QStringLiteral("name"));
    out->exec(QStringLiteral("ATTACH DATABASE ? AS damaged"), {damaged});
    for (const QString& name : tables) {
        try {
            const QString t = quote(name);
            out->exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM damaged.%1").arg(t));
        } catch (const db::DbError&) {
            // what cannot be read is left behind
        }
    }
    out->exec(QStringLiteral("DETACH DATABASE damaged"));
    for (const db::Row& o : objects)
        if (!is_table(o)) recreate(*out, o.text(QStringLiteral("sql")));
}

}  // namespace

Repair repair_company_file(const QString& program_dir, const QString& data_file) {
    Repair r;
    auto failed = [&](const QString& what, const QString& detail) {
        r.outcome = Outcome::refuse(what + detail, msg::title(QStringLiteral("REGRET")),
                                    msg::Icon::Critical);
        return r;
    };
    auto rectified = [&] {
        r.outcome = Outcome::done_saying(text::plain_box(text::kRectified));
        return r;
    };
    const QString copy = safety_copy_path(program_dir);
    QDir(program_dir).mkpath(QStringLiteral("backup"));
    QFile::remove(copy);
    QFile src(data_file);
    if (!src.copy(copy)) return failed(text::kSafetyCopyFailed, src.errorString());
    // A file that is no database has nothing to repair; a write to it would
    // only make it an empty database.
    if (!db::has_database_header(data_file))
        return failed(text::kRepairFailed, QStringLiteral("the file is not a database"));

    QStringList problems;
    try {
        auto db = db::Database::open(data_file, db::OpenMode::Exclusive);
        problems = db->integrity_check();
    } catch (const db::DbError& e) {
        if (e.is_busy()) {
            r.held_elsewhere = e.message();
            r.outcome = Outcome::refuse(text::plain_box(text::kRepairLocked));
            return r;
        }
        problems << e.message();
    }
    if (problems == QStringList{QStringLiteral("ok")}) return rectified();

    const QString fresh = data_file + QStringLiteral(".repair");
    QFile::remove(fresh);
    try {
        try {
            auto db = db::Database::open(data_file, db::OpenMode::Shared);
            db->vacuum_into(fresh);
        } catch (const db::DbError&) {
            QFile::remove(fresh);
            salvage_into(data_file, fresh);
        }
        QStringList check;
        {
            auto db = db::Database::open(fresh, db::OpenMode::SharedReadOnly);
            check = db->integrity_check();
        }
        if (check != QStringList{QStringLiteral("ok")}) {
            QFile::remove(fresh);
            return failed(text::kRepairFailed, check.join(QStringLiteral("; ")));
        }
    } catch (const db::DbError& e) {
        QFile::remove(fresh);
        return failed(text::kRepairFailed, e.message());
    }
    // The damaged file is kept in the safety copy; the sound one takes its place.
    if (!QFile::remove(data_file) || !QFile::rename(fresh, data_file))
        return failed(text::kRepairFailed,
                      QStringLiteral("the repaired file could not replace the damaged one"));
    return rectified();
}

}  // namespace qb::shell
