#include "shell/backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/program_dir.h"
#include "shell/exit_text.h"
#include "shell/messages.h"

namespace qb::shell {

namespace {

// A company name is a file name: it may not climb out of the target folder.
bool is_plain_name(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           name != QStringLiteral(".") && name != QStringLiteral("..");
}

void remove_partial(const QString& tmp) {
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-journal"));
}

// Copies `data_file` to `target`: the system's or the engine's words when it
// failed, else nothing.
QString backup_file(const QString& data_file, const QString& target,
                    const db::RetryPolicy& policy) {
    const QString tmp = target + QStringLiteral(".part");
    remove_partial(tmp);
    QString error;
    try {
        // The read lock is held from the open to the end of the copy.
        auto source = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        if (!source) return QStringLiteral("the data file is in use");
        error = source->copy_pages_to(tmp);
        source->close();
    } catch (const db::DbError& e) {
        error = e.message();
    }
    if (error.isEmpty() &&
        std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) != 0)
        error = QString::fromLocal8Bit(std::strerror(errno));
    if (!error.isEmpty()) remove_partial(tmp);
    return error;
}

}  // namespace

QString hard_disk_backup_path(const QString& program_dir, const QString& company_name) {
    return QDir(program_dir).filePath(kBackupFolderName + u'/' + company_name);
}

Outcome backup_to_hard_disk(const QString& program_dir, const QString& company_name,
                            const QString& data_file, const db::RetryPolicy& policy) {
    QString error = QStringLiteral("invalid company name");
    if (is_plain_name(company_name)) {
        // A fresh or older program directory may lack the folder; when it cannot
        // be made, the copy says why.
        QDir(program_dir).mkpath(kBackupFolderName);
        error = backup_file(data_file, hard_disk_backup_path(program_dir, company_name), policy);
    }
    if (!error.isEmpty())
        return Outcome::refuse(text::plain_box(error + exit_text::kBackupNotDone));
    return Outcome::done_saying(text::plain_box(exit_text::kBackupDone));
}

Outcome backup_to_drive(const platform::Drive& drive, const QString& company_name,
                        const QString& data_file, const db::RetryPolicy& policy) {
    if (!platform::takes_backup(drive))
        return Outcome::refuse(exit_text::kWrongSelection, exit_text::kWrongSelectionTitle,
                               msg::Icon::Critical);
    const QString error =
        is_plain_name(company_name)
            ? backup_file(data_file, QDir(drive.root).filePath(company_name), policy)
            : QStringLiteral("invalid company name");
    if (!error.isEmpty()) return Outcome::refuse(text::plain_box(error));
    return Outcome::done_saying(text::plain_box(exit_text::kBurnComplete));
}

}  // namespace qb::shell
