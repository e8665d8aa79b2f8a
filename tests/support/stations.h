#pragma once
// Other stations a test starts on its data file: helper programs built next
// to the tests, each printing one line per piece of work it finished.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace qb::testing {

// Starts the helper program `helper` with `args`.
std::unique_ptr<QProcess> start_station(const QString& helper, const QStringList& args);

// Waits for the station to end well; answers the lines it printed.
QList<QByteArray> station_lines(QProcess& station);

// Lets the station print `lines` lines (or twenty seconds pass) and kills it,
// as a station that dies in the middle of its work.
void kill_after_lines(QProcess& station, int lines);

}  // namespace qb::testing
