/*
 * Ties the process-wide module1 state to the life of one temporary directory: set on construction,
 * reset on destruction, so two such objects must not overlap.
 */
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <stdexcept>

#include "core/module1.h"
#include "core/program_dir.h"

namespace qb::testing {

TempProgramDir::TempProgramDir() {
    reset_module1();
    module1().program_dir = dir_.path();
}

TempProgramDir::~TempProgramDir() { reset_module1(); }

LaidOutDir::LaidOutDir() {
    const QString err = lay_out_program_dir(path(), QStringLiteral("secret"),
                                            QStringLiteral(QB_TESTKIT_LAYOUTS_DIR));
    // Throwing stops the test before it runs on a half-made directory; the base destructor still
    // resets the state.
    if (!err.isEmpty()) throw std::runtime_error(err.toStdString());
}

QString helper_path(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace qb::testing
