#pragma once
// Compares a text with its golden file in tests/vat/golden; with
// QB_UPDATE_GOLDEN set, writes the file instead.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

namespace qb::testing {

inline void expect_golden(const QString& name, const QString& actual) {
    const QString path = QStringLiteral(QB_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("QB_UPDATE_GOLDEN")) {
        QDir().mkpath(QStringLiteral(QB_GOLDEN_DIR));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()), actual) << name.toStdString();
}

}  // namespace qb::testing
