/*
 * Compares a text with its golden file, or rewrites that file when the environment asks for it.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qb::testing {

void expect_golden_file(const QString& path, const QString& actual) {
    QFile f(path);
    if (qEnvironmentVariableIntValue("QB_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(actual.toUtf8());
        // An update run compares nothing.
        return;
    }
    // A failed ASSERT leaves this function only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), actual.toStdString())
        << path.toStdString();
}

}  // namespace qb::testing
