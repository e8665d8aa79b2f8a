#pragma once
// Golden files: a text compared with the file that holds what it should be.
// With QB_UPDATE_GOLDEN=1 the file is written instead (its folder made).

#include <QString>

namespace qb::testing {

void expect_golden_file(const QString& path, const QString& actual);

}  // namespace qb::testing
