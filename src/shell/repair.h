#pragma once
// Repair of a company data file that cannot be opened or read: a safety copy
// first, then a check, and a copy of what can be read into a fresh file that
// replaces the damaged one only when it passes the check.

#include <QString>
#include <optional>

#include "core/outcome.h"

namespace qb::shell {

struct Repair {
    // Done says "RECTIFIED DATABASE. CLOSE THIS AND LOG ON."; a file held by
    // another station gives the locked-database advice; any other failure says
    // what kept the file from being copied aside or repaired.
    Outcome outcome;
    // When another station held the file: the engine's words, shown before the
    // outcome's box.
    std::optional<QString> held_elsewhere;
};

// The safety copy: <program_dir>/backup/corrupted.
QString safety_copy_path(const QString& program_dir);

Repair repair_company_file(const QString& program_dir, const QString& data_file);

}  // namespace qb::shell
