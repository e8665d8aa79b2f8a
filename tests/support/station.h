#pragma once
// The shared state of a station in the tests: its data file, its user, the
// year from April 2026 and 20 items a bill. The test shops set up their
// station with it, and so do the helper programs a test starts as a second
// station (they link no test support, hence a header alone).

#include <QDate>
#include <QString>

#include "core/module1.h"

namespace qb::testing {

inline void set_up_station(const QString& file, qint64 user) {
    Module1& m = module1();
    m.data_file_path = file;
    m.user_id = static_cast<decltype(m.user_id)>(user);
    m.fy_start = QDate(2026, 4, 1);
    m.fy_end = QDate(2027, 3, 31);
    m.max_bill_items = 20;
}

}  // namespace qb::testing
