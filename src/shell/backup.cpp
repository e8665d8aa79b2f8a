#include "shell/backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/program_dir.h"

namespace qb::shell {

namespace {

// A company name is a file name: it may not climb out of the target folder.
bool is_plain_name(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           name != QStringLiteral(".") && name != QStringLiteral("..");
}

BackupResult failed(const QString& error, const QString& target) {
    BackupResult r;
    r.status = BackupResult::Status::Failed;
    r.error = error;
    r.target = target;
    return r;
}

void remove_partial(const QString& tmp) {
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-journal"));
}

}  // namespace

QString hard_disk_backup_path(const QString& program_dir, const QString& company_name) {
    return QDir(program_dir).filePath(kBackupFolderName + u'/' + company_name);
}

BackupResult backup_file(const QString& data_file, const QString& target,
                         const db::RetryPolicy& policy) {
    const QString tmp = target + QStringLiteral(".part");
    remove_partial(tmp);
    QString error;
    try {
        // The read lock is held from the open to the end of the copy.
        auto source = db::open_with_retry(data_file, db::OpenMode::SharedReadOnly, policy);
        if (!source) return failed(QStringLiteral("the data file is in use"), target);
        error = source->copy_pages_to(tmp);
        source->close();
    } catch (const db::DbError& e) {
        error = e.message();
    }
    if (error.isEmpty() &&
        std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) != 0)
        error = QString::fromLocal8Bit(std::strerror(errno));
    if (!error.isEmpty()) {
        remove_partial(tmp);
        return failed(error, target);
    }
    BackupResult r;
    r.status = BackupResult::Status::Done;
    r.target = target;
    return r;
}

BackupResult backup_to_hard_disk(const QString& program_dir, const QString& company_name,
                                 const QString& data_file, const db::RetryPolicy& policy) {
    const QString target = hard_disk_backup_path(program_dir, company_name);
    if (!is_plain_name(company_name)) return failed(QStringLiteral("invalid company name"), target);
    // A fresh or older program directory may lack the folder; when it cannot be
    // made, the copy says why.
    QDir(program_dir).mkpath(kBackupFolderName);
    return backup_file(data_file, target, policy);
}

BackupResult backup_to_drive(const platform::Drive& drive, const QString& company_name,
                             const QString& data_file, const db::RetryPolicy& policy) {
    const QString target = QDir(drive.root).filePath(company_name);
    if (!platform::takes_backup(drive)) {
        BackupResult r;
        r.status = BackupResult::Status::WrongDrive;
        r.target = target;
        return r;
    }
    if (!is_plain_name(company_name)) return failed(QStringLiteral("invalid company name"), target);
    return backup_file(data_file, target, policy);
}

}  // namespace qb::shell
