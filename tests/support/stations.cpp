/*
 * Runs helper programs as child processes: a test starts one, then either collects its output
 * after a clean exit or kills it partway through its work.
 */
#include "support/stations.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "support/temp_dir.h"

namespace qb::testing {

std::unique_ptr<QProcess> start_station(const QString& helper, const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->start(helper_path(helper), args);
    EXPECT_TRUE(p->waitForStarted(5000)) << helper.toStdString();
    return p;
}

QList<QByteArray> station_lines(QProcess& station) {
    EXPECT_TRUE(station.waitForFinished(60000));
    EXPECT_EQ(station.exitCode(), 0) << station.readAllStandardError().constData();
    QList<QByteArray> out = station.readAllStandardOutput().split('\n');
    out.removeAll(QByteArray());
    return out;
}

void kill_after_lines(QProcess& station, int lines) {
    QByteArray seen;
    QElapsedTimer t;
    t.start();
    // Newlines are counted over everything read so far, since one read may bring half a line or
    // several; more than `lines` may have been printed by the kill.
    while (seen.count('\n') < lines && t.elapsed() < 20000) {
        station.waitForReadyRead(50);
        seen += station.readAllStandardOutput();
    }
    station.kill();
    station.waitForFinished(5000);
}

}  // namespace qb::testing
