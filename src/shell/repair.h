#pragma once
// Repair of a company data file that cannot be opened or read: a safety copy
// first, then a check, and a copy of what can be read into a fresh file that
// replaces the damaged one only when it passes the check.

#include <QString>

namespace qb::shell {

struct RepairResult {
    enum class Status { Rectified, Locked, SafetyCopyFailed, Failed };
    Status status = Status::Failed;
    QString detail;  // the engine's or the file system's words
};

// The safety copy: <program_dir>/backup/corrupted.
QString safety_copy_path(const QString& program_dir);

RepairResult repair_company_file(const QString& program_dir, const QString& data_file);

}  // namespace qb::shell
