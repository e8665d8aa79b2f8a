#pragma once
// Compares a text with its golden file in tests/vat/golden; with
// QB_UPDATE_GOLDEN=1, writes the file instead.

#include <QString>

#include "support/golden.h"

namespace qb::testing {

inline void expect_golden(const QString& name, const QString& actual) {
    expect_golden_file(QStringLiteral(QB_GOLDEN_DIR "/") + name + QStringLiteral(".txt"), actual);
}

}  // namespace qb::testing
