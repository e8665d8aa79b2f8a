#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/module1.h"

namespace qb::testing {

TempProgramDir::TempProgramDir() {
    reset_module1();
    module1().program_dir = dir_.path();
}

TempProgramDir::~TempProgramDir() { reset_module1(); }

QString helper_path(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace qb::testing
