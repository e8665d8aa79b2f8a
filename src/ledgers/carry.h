#pragma once
// Carrying last year's figures into the current company file: every account
// that remembers its old code takes the old account's closing balance (its
// balance over every row of the old journal) as its opening balance, and
// every product that remembers its old code takes the old product's rack.
//
// The old file is only read: opened read-only, never made or written. Its
// figures are read first, one pass per side; then the current file's rows
// are written in one event, wholly or not at all.

#include <QString>

#include "core/outcome.h"

namespace qb::ledgers {

enum class CarryKind { ClosingBalances, Racks };

// `old_file` is the file chosen in the window (empty: none chosen).
Outcome carry_from_old_file(CarryKind kind, const QString& old_file, const QString& data_file);

}  // namespace qb::ledgers
