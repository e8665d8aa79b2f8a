#pragma once
// The shared clock in emit.mdb: one "hh:mm" stamp that the bill windows copy
// into each saved line. Every running main window moves it forward to its own
// time; a station whose clock is behind never sets it back. The stamp keeps
// its day too, so that after midnight the clock moves on to the new day.

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/db/database.h"

namespace qb::station {

struct ClockStamp {
    QString hhmm;  // "hh:mm", 24-hour
    QDate day;     // invalid when the file has never been stamped with a day
};

// The stamp; nullopt when emit.mdb or its row is missing or cannot be read.
std::optional<ClockStamp> read_shared_clock(const QString& program_dir,
                                            const db::RetryPolicy& policy = {});

// The tick: writes `now` when it is later than the stamp (full date and time,
// to the minute). Opens emit.mdb exclusively, retrying while another station
// holds it. True when it wrote; a missing file or row changes nothing.
bool advance_shared_clock(const QString& program_dir, const QDateTime& now,
                          const db::RetryPolicy& policy = {});

// The main window's load: puts the stamp back to 00:00 of no day, then
// applies the tick, so the stamp becomes this station's time even when it
// read later.
bool reset_shared_clock(const QString& program_dir, const QDateTime& now,
                        const db::RetryPolicy& policy = {});

}  // namespace qb::station
